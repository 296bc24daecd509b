// Kinetic scrolling: the 20 ms mover timer glides the layer by the axis
// velocities, damps them by friction, and lets the layer overshoot an end and
// spring back.
#include "canvas/ruVexGlidepane.h"

#include "framework/System.h"

#include <algorithm>
#include <cmath>

using framework::Int32;
using framework::Max;
using framework::Min;
using framework::Timer;

namespace {
constexpr Int32 kAtRest = 0;
constexpr Int32 kMoving = 1;
constexpr Int32 kPastEnd = 2;

constexpr double kMaxMotionMultiplier = 10;
constexpr double kRestSpeed = 0.01;
constexpr double kOvershootDamping = 0.5; // velocity kept per tick past an end
constexpr double kSpringBack = 0.1;       // share of the overshoot closed per tick

// One axis of the motion, as references into the canvas's fields.
struct Axis {
    double& offset;
    double& velocity;
    const Int32& maxOffset;
    Int32& state;
    bool& notifiedPast;
    const framework::Event<void(bool)>& scrolledPast;
    double viewLength;
    double layerLength;
    bool vertical;
};

struct Motion {
    double friction;
    double multiplier;
    bool scrollPast;
    bool touching;
};

bool withinRange(const Axis& a) { return 0 <= a.offset && a.offset <= a.maxOffset; }

// Ticks late by elapsed/period move further, capped at ten periods.
double motionMultiplier(double elapsedMicroseconds, int periodMilliseconds) {
    const double elapsedSeconds = elapsedMicroseconds / 1e6;
    const double periodSeconds = periodMilliseconds / 1e3;
    return Min(kMaxMotionMultiplier, Max(0, elapsedSeconds / periodSeconds)); // a NaN ratio gives 0
}

// Within range the velocity moves the layer and friction damps it, never
// reversing it; past an end only a resting finger moves it.
void glide(Axis& a, const Motion& m) {
    if (withinRange(a)) {
        a.offset += a.velocity * m.multiplier;
        const double k = 1 - (m.friction / 100 / 2) * Max(1, m.multiplier);
        a.velocity = a.velocity > 0 ? Max(0, a.velocity * k) : Min(0, a.velocity * k);
    } else if (m.touching) {
        a.offset += a.velocity;
        a.velocity = 0;
    }
}

void announceOvershoot(Axis& a, bool atStart) {
    a.notifiedPast = true;
    a.scrolledPast.Raise(atStart);
}

void pastStart(Axis& a, const Motion& m) {
    if (!m.scrollPast) {
        a.velocity = 0;
        a.offset = 0;
        a.state = kAtRest;
        return;
    }
    if (-1 <= a.offset && a.notifiedPast) {
        a.offset = 0;
        a.state = kAtRest;
        return;
    }
    if (!a.notifiedPast && !m.touching) announceOvershoot(a, true);
    a.velocity *= kOvershootDamping;
    if (!m.touching) a.offset *= 1 - kSpringBack;
    a.state = kPastEnd;
}

void pastEnd(Axis& a, const Motion& m) {
    const double end = a.maxOffset;
    if (!m.scrollPast) {
        a.velocity = 0;
        a.offset = end;
        a.state = kAtRest;
        return;
    }
    const bool closeEnoughToSnap = a.vertical ? a.offset < end + 1 : a.offset <= end + 2;
    if (closeEnoughToSnap && a.notifiedPast) {
        a.offset = end;
        a.state = kAtRest;
        return;
    }
    if (!a.notifiedPast) announceOvershoot(a, false);
    a.velocity *= kOvershootDamping;
    if (!m.touching) a.offset += (end - a.offset) * kSpringBack;
    a.state = kPastEnd;
}

void handleEnds(Axis& a, const Motion& m) {
    if (a.layerLength <= a.viewLength + 1) {
        // At most a pixel to scroll leaves no room to overshoot: the motion
        // stops at the end it passed, so the axis can come to rest.
        if (!withinRange(a)) {
            a.offset = std::clamp(a.offset, 0.0, double(a.maxOffset));
            a.velocity = 0;
        }
        return;
    }
    if (a.offset < 0) {
        // A finger holds the layer where it is past its top.
        if (!(a.vertical && m.touching)) pastStart(a, m);
    } else if (a.offset > a.maxOffset) {
        pastEnd(a, m);
    } else {
        a.notifiedPast = false;
    }
}

void moveAxis(Axis& a, const Motion& m) {
    a.state = kMoving;
    if (a.maxOffset == 0) {
        a.velocity = 0;
        a.offset = 0;
        a.state = kAtRest;
    }
    glide(a, m);
    handleEnds(a, m);
}

Int32 settle(Axis& a) {
    if (-kRestSpeed < a.velocity && a.velocity < kRestSpeed && (withinRange(a) || a.maxOffset == 0)) {
        a.velocity = 0;
        a.state = kAtRest;
    }
    return a.state;
}
} // namespace

int ruVexGlidepane::timerrrunX() {
    Axis axis{XOffset,     XVelocity,       MaxXOffset,       MoverStateX, NotifiedScrollPastX,
              ScrollPastX, double(Width()), mbounds->width(), false};
    moveAxis(axis, Motion{Friction, MotionMultiplier, ScrollPast, mtouching});
    if (mbounds->left() != -XOffset) {
        DoubleRectRef r = mbounds->Clone();
        r->setLeft(-XOffset);
        setScrollBounds(r);
    }
    return settle(axis);
}

int ruVexGlidepane::timerrrunY() {
    Axis axis{YOffset,     YVelocity,        MaxYOffset,        MoverStateY, NotifiedScrollPastY,
              ScrollPastY, double(Height()), mbounds->height(), true};
    moveAxis(axis, Motion{Friction, MotionMultiplier, ScrollPast, mtouching});
    if (mbounds->top() != -YOffset) {
        DoubleRectRef r = mbounds->Clone();
        r->setTop(-YOffset);
        setScrollBounds(r);
    }
    return settle(axis);
}

void ruVexGlidepane::DoMoveBounds(Timer& sender) {
    const double now = framework::System::Microseconds();
    MotionMultiplier = LastMS > 0 ? motionMultiplier(now - LastMS, sender.Period()) : 1;
    LastMS = now;

    // Whether an axis is due is judged on the layer as it was before either step.
    const bool horizontalGap = mbounds->left() > 0 || mbounds->right() < Width();
    const bool verticalGap = mbounds->top() > 0 || mbounds->bottom() < Height();

    bool moving = false;
    if (horizontalGap || XVelocity != 0 || MoverStateX == kPastEnd) moving = timerrrunX() != kAtRest;
    if (verticalGap || YVelocity != 0 || MoverStateY == kPastEnd) moving = (timerrrunY() != kAtRest) || moving;
    if (IsClosed()) return; // a Scrolled handler closed the control: its timer and bars are gone

    if (!moving) {
        MoverTimerX->setMode(Timer::ModeOff);
        if (YVelocity == 0 && !MouseInScrollerV) ScrollV->Hide(false);
        if (XVelocity == 0 && !MouseInScrollerH) ScrollH->Hide(false);
    } else {
        if (YVelocity != 0 || MouseInScrollerV) ScrollV->Show(true);
        if (XVelocity != 0 || MouseInScrollerH) ScrollH->Show(true);
    }

    thumbsFollowLayer();
    setZoomPoint(nullptr);
    Invalidate();
}
