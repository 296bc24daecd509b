#pragma once
// A canvas that counts its own repaint requests: Refresh (every layer rebuilt)
// and Invalidate (the whole view queued), then does what the canvas does.
#include "canvas/ruVexGlidepane.h"

class RepaintCountingCanvas : public ruVexGlidepane {
public:
    using ruVexGlidepane::ruVexGlidepane;
    int refreshes = 0;
    int invalidations = 0;
    void Refresh() override {
        ++refreshes;
        ruVexGlidepane::Refresh();
    }
    void Invalidate() override {
        ++invalidations;
        ruVexGlidepane::Invalidate();
    }
};
