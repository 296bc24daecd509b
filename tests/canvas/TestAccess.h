#pragma once
// White-box access to the canvas and its scrollbars for the canvas tests.
// Each area of the canvas adds its accessors in its own section.
#include "canvas/ruVexGlidepane.h"
#include "canvas/ruVexScrollerClass.h"

#include <vector>

class ruVexGlidepaneTestAccess {
public:
    using DoubleRectRef = ruVexGeometry::DoubleRectRef;
    using RectArray = std::vector<DoubleRectRef>;

    // ---- dirty-rectangle queues and the refresh pass ----
    static RectArray& scrollingQueue(ruVexGlidepane& c) { return c.InvalidRegionsScrolling; }
    static RectArray& dragQueue(ruVexGlidepane& c) { return c.InvalidRegionsDrag; }
    static RectArray& staticQueue(ruVexGlidepane& c) { return c.InvalidRegionsStatic; }
    static RectArray& viewQueue(ruVexGlidepane& c) { return c.InvalidRegions; }
    static framework::Ref<framework::Timer>& refreshTimer(ruVexGlidepane& c) { return c.RefreshTimer; }
    static void invalidateScrolling(ruVexGlidepane& c, double x, double y, double w, double h) {
        c.invalidateScrolling(x, y, w, h);
    }
    static void invalidateArea(ruVexGlidepane& c, const DoubleRectRef& area) { c.invalidateArea(area); }

    // ---- stored fields ----
    static DoubleRectRef& bounds(ruVexGlidepane& c) { return c.mbounds; }
    static double& zoom(ruVexGlidepane& c) { return c.mZoom; }
    static framework::Int32& renderMode(ruVexGlidepane& c) { return c.mrenderMode; }
    static framework::Ref<framework::Size>& lastBounds(ruVexGlidepane& c) { return c.LastBounds; }
    static framework::Ref<ruVexScrollerClass>& scrollH(ruVexGlidepane& c) { return c.ScrollH; }
};
