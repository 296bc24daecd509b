// Edge auto-scroll: while a press is dragged beyond an edge toward which the
// layer can still scroll, a 20 ms timer scrolls the layer by the pointer's
// distance beyond the edge and raises the drag events in place of the
// framework's.
#include "canvas/ruVexGlidepane.h"

#include "framework/System.h"

using framework::Int32;
using framework::Max;
using framework::Min;
using framework::Timer;
using framework::ToInteger;

namespace {
constexpr double kMaxStep = 40; // pixels beyond an edge one step uses, per axis

struct ViewPoint {
    double x;
    double y;
};

// The pointer in view pixels, read afresh; it may lie outside the view.
ViewPoint pointerInView(const framework::Canvas& canvas) {
    return {double(canvas.MouseX()) - canvas.Left(), double(canvas.MouseY()) - canvas.Top()};
}

// The new start of one axis of the layer for a pointer at p (view pixels,
// clamped): toward the start never past 0, toward the end one pixel short.
double scrolledStart(double start, double end, Int32 p, int viewLength, Int32 maxOffset) {
    if (p < 0 && start < 0) return Min(0, start - p);
    if (p > viewLength && viewLength < end) return Max(1.0 - maxOffset, start - (p - double(viewLength)));
    return start;
}
} // namespace

bool ruVexGlidepane::CheckEdgeScroll() {
    const ViewPoint p = pointerInView(*this);
    if (MouseDownOverlay) return false; // a press of the static layer never auto-scrolls

    const DoubleRect& r = *mbounds;
    const bool beyondScrollableEdge = (p.x < 0 && r.left() < 0) || (p.y < 0 && r.top() < 0) ||
                                      (p.x > Width() && Width() + 1.0 < r.right()) ||
                                      (p.y > Height() && Height() + 1.0 < r.bottom());
    if (beyondScrollableEdge && DragScrollTimer->Mode() == Timer::ModeOff)
        DragScrollTimer->setMode(Timer::ModeMultiple);
    return beyondScrollableEdge;
}

void ruVexGlidepane::doEdgeScroll() {
    const ViewPoint p = pointerInView(*this);
    const Int32 dx = ToInteger(Min(Width() + kMaxStep, Max(-kMaxStep, p.x)));
    const Int32 dy = ToInteger(Min(Height() + kMaxStep, Max(-kMaxStep, p.y)));
    // A pointer over a scrollbar belongs to the bar.
    if (MouseInScrollerH || MouseInScrollerV) return;
    if (!ScrollOnEdgeDrag) return;

    DoubleRectRef r = mbounds->Clone();
    r->setLeft(scrolledStart(r->left(), r->right(), dx, Width(), MaxXOffset));
    r->setTop(scrolledStart(r->top(), r->bottom(), dy, Height(), MaxYOffset));
    if (*r == *mbounds) return;

    AdjustBounds();
    XOffset = -r->left();
    YOffset = -r->top();

    // The clamped pointer's layer point in the new rectangle.
    const double zoom = zoomDivisor();
    MouseDragScrollingLayer.Raise(dx / zoom - r->left() / zoom, dy / zoom - r->top() / zoom);
    setScrollBounds(r); // the thumbs follow
    if (IsClosed()) return; // a Scrolled handler closed the control
    setZoomPoint(nullptr);
    Invalidate();
}

void ruVexGlidepane::DragScrollTimerRun(Timer& t) {
    if (!CheckEdgeScroll()) {
        t.setMode(Timer::ModeOff);
        return;
    }
    if (framework::System::MouseDown()) {
        doEdgeScroll();
        return;
    }
    // The button went up beyond the edge: the press ends here, unless the
    // framework's release came first and cleared the flags. They are cleared
    // before raising, so a handler that lets the release through raises nothing more.
    const bool scrollingLayerHeldPress = MouseDownScrolling;
    MouseDownScrolling = false;
    MouseDownOverlay = false;
    t.setMode(Timer::ModeOff);
    if (scrollingLayerHeldPress) {
        const ViewPoint p = pointerInView(*this);
        const double zoom = zoomDivisor();
        MouseUpScrollingLayer.Raise(p.x / zoom - mbounds->left() / zoom, p.y / zoom - mbounds->top() / zoom);
    }
}
