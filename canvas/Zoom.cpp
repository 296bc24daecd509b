// The zoom factor: requests, the 1 ms step that applies them about the zoom
// anchor, and the elastic return into MinZoom..MaxZoom after a pinch.
#include "canvas/ruVexGlidepane.h"

#include <cmath>
#include <optional>

using framework::Max;
using framework::Min;
using framework::New;
using framework::Round;
using framework::Timer;
using framework::ToInteger;

namespace {
constexpr double kMinimumZoom = 0.001;
// Far beyond any real use, and small enough that every view coordinate of an
// Int32-sized layer stays an exact double (2^31 x 10^6 < 2^53).
constexpr double kMaximumZoom = 1e6;
constexpr double kRequestApplied = -1;

// Every factor that reaches the layout lies in the supported range; a request
// below the minimum (zero and negatives too) asks for the minimum.
double withinSupportedRange(double factor) { return Min(kMaximumZoom, Max(kMinimumZoom, factor)); }

// The factor rounded to three decimals.
double roundedZoom(double factor) { return withinSupportedRange(Round(factor * 1000) / 1000); }

void armSingleShot(Timer& timer) {
    if (timer.Mode() != Timer::ModeSingle) timer.setMode(Timer::ModeSingle);
}
} // namespace

// While fingers rest on the trackpad the limits are lifted, so a pinch can go
// past them; the snap-back brings the factor back afterwards.
double ruVexGlidepane::limitedZoomRequest(double factor) const {
    double request = factor;
    if (MinZoom > -1 && !touching() && factor < MinZoom) request = MinZoom;
    if (MaxZoom > -1 && !touching() && factor > MaxZoom) request = MaxZoom;
    return withinSupportedRange(request);
}

void ruVexGlidepane::setZoom(double factor) {
    if (std::isnan(factor)) return; // asks for no factor at all
    // Compared after limiting, so the "nothing pending" values of NewZoom never
    // swallow a request.
    const double request = limitedZoomRequest(factor);
    if (request == NewZoom) return;
    NewZoom = request;
    armSingleShot(*ZoomTimer);
}

void ruVexGlidepane::zoomTimerRun(Timer&) {
    const bool wasVectorMode = isVectorMode();
    ZoomTimer->setMode(Timer::ModeOff);
    if (!zoomRequestPending()) return;
    const double z = roundedZoom(NewZoom);
    if (z == mZoom) return; // NewZoom keeps the request: asking it again is ignored
    mZoom = z;
    NewZoom = kRequestApplied;

    if (mbounds && mScrollingLayerSize) {
        fitLayerToZoom(z);
        if (IsClosed()) return; // a Scrolled handler closed the control
        zooming = true;
        if (isVectorMode() != wasVectorMode) Refresh(); // the drawing path changed
        Invalidate();
    }

    // Full quality again 100 ms after the last step.
    ReRenderZoomTimer->setMode(Timer::ModeOff);
    ReRenderZoomTimer->setMode(Timer::ModeSingle);
    LastBounds = nullptr;
    ZoomChanged.Raise();
}

// Keeps the anchor's layer point under ZoomMousePoint, except that the layer's
// left or top is never made positive; an axis on which the layer fits the view
// is left to AdjustBounds, which centres it.
void ruVexGlidepane::fitLayerToZoom(double z) {
    const DoubleRectRef r = mbounds->Clone();
    r->setWidth(mScrollingLayerSize->Width * z);
    r->setHeight(mScrollingLayerSize->Height * z);

    if (!mZoomPoint) {
        // The layer point under the view's centre at the new factor.
        setZoomPoint(New<framework::Point>(ToInteger((Width() / 2.0 - mbounds->left()) / z),
                                           ToInteger((Height() / 2.0 - mbounds->top()) / z)));
    }
    if (mZoomPoint && ZoomMousePoint) {
        if (Width() < r->width()) r->setLeft(Min(0, ZoomMousePoint->X - mZoomPoint->X * z));
        if (Height() < r->height()) r->setTop(Min(0, ZoomMousePoint->Y - mZoomPoint->Y * z));
    }
    setScrollBounds(r);
    AdjustBounds();
}

// Each tick closes 30 % of the gap to the limit, at least 0.01, and ends at
// the limit it snaps to. The limits are taken as the zoom can reach them:
// within the supported range and rounded as factors are, a lower limit above
// the upper one giving way to it (as in the Zoom setter); so a fixed zoom or
// an unreachable limit still ends the snap-back. The range test looks at the
// factor applied before this tick, so the timer stops on the tick after the
// factor entered the range.
void ruVexGlidepane::ZoomSnapBackTimerRun(Timer&) {
    const double z = mZoom;
    const double upper = MaxZoom > 0 ? roundedZoom(MaxZoom) : kMaximumZoom;
    const double lower = MinZoom > 0 ? Min(roundedZoom(MinZoom), upper) : kMinimumZoom;
    if (!touching()) {
        std::optional<double> request;
        if (MinZoom > 0) request = z < lower ? Min(lower, z + Max(0.01, (lower - z) * 0.3)) : z;
        if (MaxZoom > 0 && z > upper) request = Max(upper, z - Max(0.01, (z - upper) * 0.3));
        if (request) NewZoom = *request;
    }
    armSingleShot(*ZoomTimer);
    if ((MinZoom <= 0 || z >= lower) && (MaxZoom <= 0 || z <= upper)) ZoomSnapBackTimer->setMode(Timer::ModeOff);
}
