// Wheel and trackpad scrolling: both roads end in one scroll step that offers
// the input to the subclass and otherwise feeds the kinetic velocities; the
// layer itself moves only in the kinetic steps.
#include "canvas/ruVexGlidepane.h"

#include "framework/System.h"

#include <cmath>

using framework::Max;
using framework::Min;
using framework::Timer;
using framework::ToInteger;

namespace {
constexpr int kNoMomentum = native::NSEventPhaseNone;
constexpr int kMomentumBegan = native::NSEventPhaseBegan;
constexpr int kMomentumContinues = native::NSEventPhaseChanged;
constexpr int kMomentumEnded = native::NSEventPhaseEnded;

constexpr double kMomentumCarry = 0.9;
constexpr double kWheelLineHeight = 20; // layer units a line of a mouse wheel scrolls

enum class VelocityRule { Cumulative, Momentum, KeepFaster };

// The velocity after a delta: added up, not slower than 0.9 x the velocity
// the previous step left, or the faster of velocity and delta.
double fedVelocity(VelocityRule rule, double velocity, double lastVelocity, double delta) {
    if (rule == VelocityRule::Cumulative) return velocity + delta;
    const double floor = rule == VelocityRule::Momentum ? kMomentumCarry * lastVelocity : velocity;
    if (delta < 0) return Min(floor, delta);
    if (delta > 0) return Max(floor, delta);
    return velocity;
}

// What the scroll step needs to know of one axis.
struct WheelAxis {
    double offset;
    int maxOffset;
    bool notifiedPast;
    double layerStart;
    double layerLength;
    int viewLength;
};

// A resting finger feeds every axis; otherwise a delta that would pull the
// layer further past an edge it is already beyond does not, and only a layer
// that spans the view is fed.
bool feedsAxis(const WheelAxis& a, double delta, bool touching) {
    if (touching) return true;
    const bool furtherPast =
        a.notifiedPast && ((a.offset <= 0 && delta < 0) || (a.offset >= a.maxOffset && delta > 0));
    if (furtherPast) return false;
    return a.layerStart < 1 && a.layerStart + a.layerLength > a.viewLength - 1;
}

// A delta that is not a finite number moves nothing.
double finiteOrZero(double v) { return std::isfinite(v) ? v : 0; }
} // namespace

bool ruVexGlidepane::Event_MouseWheel(int x, int y, int deltaX, int deltaY) {
    return DoScrollWheel(x, y, deltaX * 0.5 * Zoom(), deltaY * 0.5 * Zoom(), kNoMomentum);
}

void ruVexGlidepane::SwipeGesture(void* view, void*, void* event) {
    forCanvasOf(view, [&](ruVexGlidepane& canvas) {
        if (!event) return;
        const auto& scroll = *static_cast<const native::NSEvent*>(event);
        const auto& trackingView = *static_cast<const native::NSView*>(view);

        const int phase = scroll.momentumPhase;
        native::NSPoint at = trackingView.convertPointFromWindow(scroll.locationInWindow);
        at.y = float(canvas.Height() - double(at.y)); // top-down, as the canvas counts
        // Natively positive deltas point toward the start.
        if (!scroll.hasPreciseScrollingDeltas) {
            canvas.DoScrollWheel(at.x, at.y, canvas.wheelFeed(-scroll.deltaX, canvas.XVelocity),
                                 canvas.wheelFeed(-scroll.deltaY, canvas.YVelocity), phase);
            return;
        }
        // Below 100 % the finger moves the content by view pixels.
        const double scale = Min(1, canvas.Zoom());
        const double dx = -(scale * scroll.deltaX);
        const double dy = -(scale * scroll.deltaY);
        canvas.DoScrollWheel(at.x, at.y, dx, dy, phase);
    });
}

// A mouse wheel moves the content by rows: each line a row of 20 layer units,
// the glide that follows included. A kinetic glide of velocity v at this
// friction covers v / share pixels (share = Friction / 200 of the velocity
// goes per tick), so a notch adds its distance x share to a glide that goes
// its way, and a quick burst adds up; against the motion it starts afresh.
// Cumulative scrolling adds the velocity up itself.
double ruVexGlidepane::wheelFeed(double lines, double velocity) const {
    const double distance = lines * kWheelLineHeight * Zoom();
    const double share = Friction > 0 ? Min(1, Friction / 200) : 1;
    const double added = finiteOrZero(distance * share);
    const bool sameWay = (velocity > 0 && added > 0) || (velocity < 0 && added < 0);
    return sameWay && !CumulativeScrolling ? velocity + added : added;
}

bool ruVexGlidepane::DoScrollWheel(double x, double y, double dx, double dy, int phase) {
    if (phase == kMomentumBegan || phase == kMomentumEnded) return false;
    if (framework::System::MouseDown()) return true;
    dx = finiteOrZero(dx);
    dy = finiteOrZero(dy);

    // An overscroll left behind at rest is settled before anything new starts.
    if (XOffset < 0 && XVelocity == 0 && MoverStateX == 0 && !mtouching) XOffset = 0;
    if (YOffset < 0 && YVelocity == 0 && MoverStateY == 0 && !mtouching) YOffset = 0;

    const int deltaX = ToInteger(dx);
    const int deltaY = ToInteger(dy);
    if (MouseWheelOverlayLayer.Raise(ToInteger(x), ToInteger(y), deltaX, deltaY)) return true;
    const double zoom = zoomDivisor();
    if (MouseWheelScrollingLayer.Raise(x / zoom - mbounds->left() / zoom, y / zoom - mbounds->top() / zoom,
                                       deltaX, deltaY))
        return true;

    if (mtouching) {
        XOffset += dx / 2;
        YOffset += dy / 2;
    }

    const auto startMotion = [this] {
        LastMS = -1; // the next kinetic tick counts as exactly one period
        if (MoverTimerX->Mode() == Timer::ModeOff) MoverTimerX->setMode(Timer::ModeMultiple);
    };
    const DoubleRectRef layer = mbounds;

    const WheelAxis vertical{YOffset,      MaxYOffset, NotifiedScrollPastY, layer->top(), layer->height(),
                             Height()};
    if (feedsAxis(vertical, dy, mtouching)) {
        const VelocityRule rule = CumulativeScrolling && phase != kMomentumContinues ? VelocityRule::Cumulative
                                  : phase == kMomentumContinues                      ? VelocityRule::Momentum
                                                                                     : VelocityRule::KeepFaster;
        YVelocity = fedVelocity(rule, YVelocity, lastyvelocity, dy);
        startMotion();
    }
    lastyvelocity = YVelocity;

    const WheelAxis horizontal{XOffset,      MaxXOffset, NotifiedScrollPastX, layer->left(), layer->width(),
                               Width()};
    if (feedsAxis(horizontal, dx, mtouching)) {
        const VelocityRule rule = CumulativeScrolling && phase == kNoMomentum ? VelocityRule::Cumulative
                                  : phase == kMomentumContinues               ? VelocityRule::Momentum
                                                                              : VelocityRule::KeepFaster;
        XVelocity = fedVelocity(rule, XVelocity, lastxvelocity, dx);
        startMotion();
    }
    lastxvelocity = XVelocity;

    // An overscroll that the delta points away from ends at once.
    if (!mtouching) {
        if (layer->top() > 0 && dy > 0) YOffset = 0;
        if (layer->top() + layer->height() < Height() && dy < 0) YOffset = layer->height() - Height();
        if (layer->left() > 0 && dx > 0) XOffset = 0;
        if (layer->left() + layer->width() < Width() && dx < 0) XOffset = layer->width() - Width();
    }
    return true;
}
