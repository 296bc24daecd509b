// Trackpad gestures and touches as the tracking view delivers them: pinch to
// zoom about the pointer, rotate reported to the owner, and resting fingers,
// which lift the zoom limits and hold kinetic motion.
#include "canvas/ruVexGlidepane.h"

#include <cmath>

using framework::Max;
using framework::New;
using framework::Timer;
using framework::ToInteger;

namespace {
// A message to nil answers 0, so a missing event reads as type 0 and is ignored.
int eventType(const void* event) { return event ? static_cast<const native::NSEvent*>(event)->type : 0; }

const native::NSEvent& eventOf(void* event) { return *static_cast<const native::NSEvent*>(event); }
} // namespace

ruVexGlidepane::NSPoint ruVexGlidepane::eventLocationInView(void* view, const native::NSEvent& event) const {
    const native::NSPoint local = static_cast<native::NSView*>(view)->convertPointFromWindow(event.locationInWindow);
    return {local.x, static_cast<float>(Height() - static_cast<double>(local.y))};
}

// ---- pinch ----

void ruVexGlidepane::ZoomGesture(void* view, void*, void* event) {
    forCanvasOf(view, [&](ruVexGlidepane& canvas) {
        if (eventType(event) != native::NSEventTypeMagnify) return;
        canvas.DoMagnify(eventOf(event).magnification, canvas.eventLocationInView(view, eventOf(event)));
    });
}

void ruVexGlidepane::DoMagnify(double magnification, NSPoint location) {
    // A corrupt event carries no gesture step.
    if (!std::isfinite(magnification) || !std::isfinite(location.x) || !std::isfinite(location.y)) return;
    const double layerX = (location.x - mbounds->left()) / Zoom();
    const double layerY = (location.y - mbounds->top()) / Zoom();
    if (Magnify.Raise(magnification, layerX, layerY)) return;

    // Written directly: the anchor's view position is the pointer itself, not
    // what the ZoomPoint setter would compute.
    mZoomPoint = New<framework::Point>(ToInteger(layerX), ToInteger(layerY));
    ZoomMousePoint = New<framework::Point>(ToInteger(location.x), ToInteger(location.y));

    // Steps that arrive before the zoom step compound on the pending request.
    const double base = zoomRequestPending() ? NewZoom : Zoom();
    setZoom(Max(0.3, 1 + magnification) * base);
}

// ---- rotate ----

void ruVexGlidepane::RotateGesture(void* view, void*, void* event) {
    forCanvasOf(view, [&](ruVexGlidepane& canvas) {
        if (eventType(event) != native::NSEventTypeRotate) return;
        canvas.DoRotate(eventOf(event).rotation, canvas.eventLocationInView(view, eventOf(event)));
    });
}

void ruVexGlidepane::DoRotate(double rotation, NSPoint location) {
    if (!Rotate.IsAttached()) return;
    Rotate.Raise(rotation, (location.x - mbounds->left()) / Zoom(), (location.y - mbounds->top()) / Zoom());
}

// ---- touches ----

void ruVexGlidepane::TouchBegan(void* view, void*, void*) {
    forCanvasOf(view, [](ruVexGlidepane& canvas) { canvas.settouching(true); });
}

// Fingers are not counted: the first touches-ended message ends the touch.
void ruVexGlidepane::TouchEnded(void* view, void*, void*) {
    forCanvasOf(view, [](ruVexGlidepane& canvas) {
        canvas.settouching(false);
        const double zoom = canvas.Zoom();
        const bool limited = canvas.MaxZoom > 0 || canvas.MinZoom >= 0;
        if (limited && (zoom > canvas.MaxZoom || zoom < canvas.MinZoom))
            canvas.ZoomSnapBackTimer->setMode(Timer::ModeMultiple);
    });
}

// Landing fingers stop kinetic motion inside the scroll range but let a
// spring-back past an end go on; leaving fingers resume motion.
void ruVexGlidepane::settouching(bool b) {
    mtouching = b;
    if (b) {
        const bool inRange = 0 <= XOffset && XOffset <= MaxXOffset && 0 <= YOffset && YOffset <= MaxYOffset;
        if (MoverTimerX->Mode() != Timer::ModeOff && inRange) {
            XVelocity = 0;
            YVelocity = 0;
        }
    } else {
        MoverTimerX->setMode(Timer::ModeMultiple);
    }
}
