/*
 * Decides whether the layers are drawn directly or from cached bitmaps, and holds helpers for
 * clipping, interpolation and pictures. Mode and zoom are judged together, so two of the modes
 * change their answer when the zoom crosses 1. Going over to direct drawing drops the scrolling
 * and drag caches, while going back queues the whole scrolling layer for the refresh pass. That
 * pass asks the same question for its scrolling and drag entries and skips their re-rendering in
 * direct mode.
 */
#include "canvas/ruVexGlidepane.h"

#include "framework/Numbers.h"

#include <algorithm>

using framework::ToInteger;

namespace {

// The part of a that lies inside b; an empty result has no width or height.
framework::Rect intersection(const framework::Rect& a, const framework::Rect& b) {
    const framework::Int32 left = std::max(a.Left, b.Left);
    const framework::Int32 top = std::max(a.Top, b.Top);
    const framework::Int32 right = std::min(a.Right(), b.Right());
    const framework::Int32 bottom = std::min(a.Bottom(), b.Bottom());
    // Areas that miss each other give a negative difference, which becomes 0. Lefts 10 and 0 with
    // rights 60 and 40 leave a width of 40 - 10 = 30.
    return {left, top, std::max(0, framework::SaturatingSubtract(right, left)),
            std::max(0, framework::SaturatingSubtract(bottom, top))};
}

native::CGInterpolationQuality quality(bool high) {
    return high ? native::CGInterpolationQuality::High : native::CGInterpolationQuality::None;
}

} // namespace

bool ruVexGlidepane::isVectorMode() const {
    switch (mrenderMode) {
    case RenderModeVector: return true;
    // A zoom of exactly 1 counts as zoomed in, so one of these two modes is direct at any ordinary
    // zoom.
    case RenderModeVectorZoomedIn: return mZoom >= 1;
    case RenderModeVectorZoomedOut: return mZoom < 1;
    default: return false; // bitmap, and any code not known
    }
}

void ruVexGlidepane::setrenderMode(int mode) {
    if (mode == mrenderMode) return;
    mrenderMode = mode;
    // Reads the mode just stored, so the assignment has to come first.
    if (isVectorMode()) {
        dropScrollingCache();
        dropDragCache();
    } else {
        invalidateScrolling(0, 0, ScrollingLayerWidth(), ScrollingLayerHeight());
        framework::Canvas::Refresh(true);
    }
    Invalidate();
    // The timer is null once Event_Close has released it.
    if (RefreshTimer) RefreshTimer->setMode(framework::Timer::ModeSingle);
}

// Calls come in pairs on one context: clip true saves the state and narrows it, clip false
// restores it. The two unnamed offsets have no effect.
void ruVexGlidepane::ClipGraphics(Graphics& g, int left, int top, int, int, int width, int height, bool clip) {
    const framework::Rect area = intersection({left, top, width, height}, {0, 0, g.Width(), g.Height()});
    void* context = g.Handle(Graphics::HandleTypeCGContextRef);
    if (!clip) {
        native::CGContextRestoreGState(context);
        return;
    }
    // Core Graphics counts y from the bottom: in a 200 high surface, an area at top 20 with height
    // 50 starts at 200 - 20 - 50 = 130.
    const CGRect flipped{float(area.Left), float(g.Height() - area.Top - area.Height), float(area.Width),
                         float(area.Height)};
    // Saved before clipping, or the later restore would not lift the clip.
    native::CGContextSaveGState(context);
    native::CGContextClipToRect(context, flipped);
}

void ruVexGlidepane::SetInterpolationQuality(Graphics& g, bool interpolate, bool final) {
    native::CGContextSetInterpolationQuality(g.Handle(Graphics::HandleTypeCGContextRef),
                                             quality(ShouldInterpolate(interpolate, final)));
}

void ruVexGlidepane::OSDrawPicture(Graphics& g, const Ref<framework::Picture>& p, double x, double y,
                                   double width, double height, double sourceX, double sourceY,
                                   double sourceWidth, double sourceHeight, bool interpolate, bool) {
    if (!p) return;
    // Written as negations so that a NaN size counts as not positive too.
    if (!(width > 0) || !(height > 0) || !(sourceWidth > 0) || !(sourceHeight > 0)) return;
    // Follows the caller's flag directly, without asking ShouldInterpolate, and the setting stays
    // on the context after the picture is drawn.
    native::CGContextSetInterpolationQuality(g.Handle(Graphics::HandleTypeCGContextRef), quality(interpolate));
    g.DrawPicture(p, ToInteger(x), ToInteger(y), ToInteger(width), ToInteger(height), ToInteger(sourceX),
                  ToInteger(sourceY), ToInteger(sourceWidth), ToInteger(sourceHeight));
}

bool ruVexGlidepane::wantsDefaultClipping(void*, void*) { return false; }
