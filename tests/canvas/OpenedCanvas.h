#pragma once
// A host widget with one opened canvas, the system's scroll-bar preference
// answered by the test. A layer size given here is set before the canvas
// opens, as a window's layout would.
#include "canvas/ruVexGlidepane.h"
#include "framework/Shell.h"

#include <QSize>
#include <QString>
#include <QWidget>

struct OpenedCanvas {
    explicit OpenedCanvas(QString preference = "1\n", QSize size = {400, 300}, QSize layerBeforeOpen = {}) {
        framework::Shell::SetRunner([preference](const QString&) { return preference; });
        host.resize(size);
        canvas = new ruVexGlidepane(&host);
        canvas->resize(size);
        if (!layerBeforeOpen.isEmpty())
            canvas->setScrollingLayerSize(framework::New<framework::Size>(layerBeforeOpen.width(),
                                                                           layerBeforeOpen.height()));
        canvas->OpenControl();
        framework::Shell::SetRunner(nullptr);
    }
    QWidget host;
    ruVexGlidepane* canvas = nullptr;
};
