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
    static void invalidateDrag(ruVexGlidepane& c, double x, double y, double w, double h) {
        c.invalidateDrag(x, y, w, h);
    }
    static void invalidateArea(ruVexGlidepane& c, const DoubleRectRef& area) { c.invalidateArea(area); }

    // ---- construction, opening and closing ----
    static bool hideScrollers(ruVexGlidepane& c) { return c.HideScrollers; }
    static double newZoom(ruVexGlidepane& c) { return c.NewZoom; }
    static std::vector<framework::Ref<framework::Timer>> timers(ruVexGlidepane& c) {
        return {c.MoverTimerX, c.RefreshTimer, c.DragScrollTimer, c.ZoomTimer, c.ZoomSnapBackTimer,
                c.ReRenderZoomTimer};
    }
    static framework::Ref<ruVexScrollerClass>& scrollV(ruVexGlidepane& c) { return c.ScrollV; }
    static native::CFHandle& renderImage(ruVexGlidepane& c) { return c.RenderImage; }
    static native::CFHandle& backgroundPatternLayer(ruVexGlidepane& c) { return c.CGBGPattern; }
    static framework::Ref<framework::Dictionary> registry() { return ruVexGlidepane::cocoaRefs; }
    static native::Class trackingClass() { return ruVexGlidepane::MyCocoaSubclass; }
    static ruVexGlidepane* canvasForView(void* view) { return ruVexGlidepane::canvasForView(view); }

    // ---- stored fields ----
    static DoubleRectRef& bounds(ruVexGlidepane& c) { return c.mbounds; }
    static double& zoom(ruVexGlidepane& c) { return c.mZoom; }
    static framework::Int32& renderMode(ruVexGlidepane& c) { return c.mrenderMode; }
    static framework::Ref<framework::Size>& lastBounds(ruVexGlidepane& c) { return c.LastBounds; }
    static framework::Ref<ruVexScrollerClass>& scrollH(ruVexGlidepane& c) { return c.ScrollH; }
};

// ---- the overlay scrollbar ----
class ruVexScrollerClassTestAccess {
public:
    static int AvailableRange(const ruVexScrollerClass& bar) { return bar.AvailableRange(); }
    static int Scrollength(const ruVexScrollerClass& bar) { return bar.Scrollength(); }
    static void setVisible(ruVexScrollerClass& bar, bool v) { bar.setVisible(v); }
    static const framework::Ref<framework::Picture>& Rendering(const ruVexScrollerClass& bar) {
        return bar.Rendering;
    }
};
