/*
 * Draws the canvas in layers, from the background up to the scrollbars, for the screen or into a
 * picture. The Redraw methods fill a cache by raising a paint event into a picture, whose handle
 * is first an image and becomes a layer once a pass supplies a native context. A request that
 * meets an image, or comes from inside a paint handler, waits in the cache's pending requests.
 * Each pass therefore converts the images and settles the waiting requests before it draws. When
 * the layers are drawn directly, the paint events are raised during the pass instead.
 */
#include "canvas/ruVexGlidepane.h"

#include "framework/Numbers.h"

#include <QScopedValueRollback>
#include <algorithm>
#include <utility>

using framework::New;
using framework::Picture;
using framework::Rect;
using framework::ToInteger;
using native::CFTypeRef;
using native::CGInterpolationQuality;
using native::CGPoint;
using native::CGRect;
using ruVexGeometry::DoubleRect;
using ruVexGeometry::DoubleRectRef;

namespace {

native::CFTypeID imageTypeID() {
    static const native::CFTypeID id = native::CGImageGetTypeID();
    return id;
}

// The same handle field holds an image at one time and a layer at another, so the type is asked at
// run time. The handle is tested first because CFGetTypeID must not be given null.
bool isImage(const native::CFHandle& handle) {
    return handle && native::CFGetTypeID(handle.get()) == imageTypeID();
}

// Any other native object a handle field holds is a layer.
bool isLayer(const native::CFHandle& handle) { return handle && !isImage(handle); }

// A top-down rectangle in the native bottom-up coordinates of a target targetHeight high.
CGRect flipped(double left, double top, double width, double height, double targetHeight) {
    // The native y names the lower edge: top 10 and height 20 in a target 100 high give y = 100 -
    // 10 - 20 = 70.
    return {float(left), float(targetHeight - top - height), float(width), float(height)};
}
CGRect flipped(const DoubleRect& r, double targetHeight) {
    return flipped(r.left(), r.top(), r.width(), r.height(), targetHeight);
}
CGRect flipped(const Rect& r, double targetHeight) {
    return flipped(r.Left, r.Top, r.Width, r.Height, targetHeight);
}

// The handle must already be a layer. The redraw methods ensure that by testing for an empty
// handle and returning early for an image.
bool hasSize(const native::CFHandle& layer, int width, int height) {
    const native::CGSize size = native::CGLayerGetSize(layer.get());
    return size.width == float(width) && size.height == float(height);
}

// Stretches the layer to rect, which is how the zoom is applied. An empty handle or one that is
// still an image draws nothing, so callers need no test of their own.
void drawLayer(CFTypeRef context, const CGRect& rect, const native::CFHandle& layer) {
    if (isLayer(layer)) native::CGContextDrawLayerInRect(context, rect, layer.get());
}

// Draws at the layer's own size, with point as its lower left corner.
void drawLayerAt(CFTypeRef context, CGPoint point, const native::CFHandle& layer) {
    if (isLayer(layer)) native::CGContextDrawLayerAtPoint(context, point, layer.get());
}

// One native transparency group, closed also when a paint handler throws, so
// the context is left balanced.
class TransparencyGroup {
public:
    TransparencyGroup(CFTypeRef context, const CGRect& bounds) : mContext(context) {
        native::CGContextBeginTransparencyLayerWithRect(mContext, bounds);
    }
    ~TransparencyGroup() { native::CGContextEndTransparencyLayer(mContext); }
    TransparencyGroup(const TransparencyGroup&) = delete;
    TransparencyGroup& operator=(const TransparencyGroup&) = delete;

private:
    CFTypeRef mContext;
};

// Restores the context on every way out, so the interpolation quality and fill colour set during a
// pass do not reach later drawing.
class SavedGraphicsState {
public:
    explicit SavedGraphicsState(CFTypeRef context) : mContext(context) { native::CGContextSaveGState(mContext); }
    ~SavedGraphicsState() { native::CGContextRestoreGState(mContext); }
    SavedGraphicsState(const SavedGraphicsState&) = delete;
    SavedGraphicsState& operator=(const SavedGraphicsState&) = delete;

private:
    CFTypeRef mContext;
};

class FlagScope {
public:
    // The earlier value is put back rather than false, so an inner scope does not clear the flag
    // for the outer one.
    explicit FlagScope(bool& flag) : mFlag(flag), mWas(flag) { mFlag = true; }
    ~FlagScope() { mFlag = mWas; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& mFlag;
    bool mWas;
};

} // namespace

// Counts the paint events now on the stack. While the count is above 0, waitsForPaintEvent and
// settleCache postpone redraws, so no second paint event starts from a redraw inside a handler. It
// is a count because a handler may render into a picture and so raise another event; the rollback
// also runs when a handler throws.
template <class Event, class... Args>
bool ruVexGlidepane::raisePaintEvent(const Event& event, Args&&... args) {
    const QScopedValueRollback<int> raised(mPaintEventsRaised, mPaintEventsRaised + 1);
    return event.Raise(std::forward<Args>(args)...);
}

// Worked out once, after AdjustBounds, and shared by all areas of a pass, so that they are painted
// against the same layer position.
struct ruVexGlidepane::PassGeometry {
    DoubleRectRef bounds;   // the layer rectangle, kept alive for the pass
    CGRect layerRect;        // bounds, flipped against the target
    CGRect visibleLayerRect; // the visible part of the layer, flipped
};

// ---- interpolation and view areas ----

void ruVexGlidepane::SetInterpolationQuality(CFTypeRef context, bool interpolate, bool final) {
    if (!context) return;
    const bool still = XVelocity == 0 && YVelocity == 0;
    CGInterpolationQuality quality = CGInterpolationQuality::None;
    // With interpolate set, final gives High whatever moves. Otherwise High needs both no zoom in
    // progress and zero velocity, and a zooming or moving canvas gets Low. Without interpolate the
    // quality stays None.
    if (interpolate && (final || !zooming) && (final || still)) quality = CGInterpolationQuality::High;
    else if (interpolate) quality = CGInterpolationQuality::Low;
    native::CGContextSetInterpolationQuality(context, quality);
}

bool ruVexGlidepane::ShouldInterpolate(bool interpolate, bool final) {
    const bool still = XVelocity == 0 && YVelocity == 0;
    // Asking has a side effect: once zoom and motion are at rest the failure mark is cleared,
    // before the answer is formed, so this same call can already say yes. While the mark stands
    // the answer is no, even for final.
    if (!zooming && still) FailedRenderTime = false;
    return !FailedRenderTime && interpolate && (final || !zooming) && (final || still);
}

void ruVexGlidepane::ReRenderZoom(framework::Timer&) {
    // The scaled copy was made for an earlier zoom. Dropping it and ending the zoom state lets the
    // next pass build one at the size the zoom came to rest on.
    ScrollingImageScaled.reset();
    zooming = false;
    framework::Canvas::Invalidate(true);
}

DoubleRectRef ruVexGlidepane::ViewArea() const { return New<DoubleRect>(0, 0, Width(), Height(), 0); }

DoubleRectRef ruVexGlidepane::LayerArea() const {
    return New<DoubleRect>(0, 0, mScrollingLayerSize->Width, mScrollingLayerSize->Height, 0);
}

// In view coordinates. Less than a pixel may be left when the layer lies outside the view, which
// RedrawDragLayerCG tests for.
DoubleRectRef ruVexGlidepane::ViewableScrollingArea() const { return mbounds->Intersection(ViewArea()); }

int ruVexGlidepane::BackingScale() { return ToInteger(devicePixelRatioF()); }

// ---- native picture and layer handles ----

CFTypeRef ruVexGlidepane::pictureToOSType(const Ref<Picture>& p) {
    // The picture must not be nil. The callers here put the returned handle straight into a
    // CFHandle, which then owns it.
    Picture& picture = *p;
    if (picture.HasAlphaChannel()) return picture.CopyOSHandle(0);
    if (!picture.Mask(true)) {
        // Without a mask to work with, the pixels go through a new picture of the same size and
        // the handle comes from that copy.
        const auto copy = New<Picture>(picture.Width(), picture.Height());
        copy->Graphics()->DrawPicture(p, 0, 0);
        return copy->CopyOSHandle(0);
    }
    if (!picture.Mask(false)) picture.Mask(true)->Graphics()->FillRect(0, 0, picture.Width(), picture.Height());
    return picture.CopyOSHandle(0);
}

void ruVexGlidepane::CGImageToCGLayer(native::CFHandle& handle, CFTypeRef context) {
    // Empty handles and finished layers return here, so each pass can call this without checking
    // what it holds.
    if (!isImage(handle)) return;
    const CFTypeRef image = handle.get();
    const float width = float(native::CGImageGetWidth(image));
    const float height = float(native::CGImageGetHeight(image));
    native::CFHandle layer(native::CGLayerCreateWithContext(context, {width, height}));
    if (!layer) return; // no layer of that size: the image stays as it is
    native::CGContextDrawImage(native::CGLayerGetContext(layer.get()), {0, 0, width, height}, image);
    // Comes last because the assignment gives up the image that the line before still draws from.
    handle = std::move(layer);
}

// ---- layer caches ----

bool ruVexGlidepane::layerCacheFits() const {
    const framework::Size& size = *mScrollingLayerSize;
    // The product is widened before multiplying: 50000 by 50000 is 2,500,000,000, more than a
    // 32-bit int can hold.
    return Picture::CanMake(size.Width, size.Height) &&
           static_cast<long long>(size.Width) * size.Height <= MaxLayerCachePixels;
}

// When true, the paint handlers draw into the pass's own context at the current zoom, and the
// scrolling cache is not kept.
bool ruVexGlidepane::drawsLayersDirectly() const { return isVectorMode() || !layerCacheFits(); }

// The waiting requests go together with the cache they were meant for; an area repaint has no use
// without pixels to repaint into.
void ruVexGlidepane::dropScrollingCache() {
    RenderImage.reset();
    PendingScrollingAreas = {};
}

void ruVexGlidepane::dropDragCache() {
    RenderDrag.reset();
    PendingDragAreas = {};
}

void ruVexGlidepane::dropStaticCache() {
    RenderOverlay.reset();
    PendingStaticAreas = {};
}

// Brings one cache up to date before it is drawn: first a waiting rebuild of the whole layer, then
// the waiting areas. It ends with a layer unless the cache is empty or no layer could be created.
void ruVexGlidepane::settleCache(native::CFHandle& cache, PendingRequests& pending,
                                 void (ruVexGlidepane::*redraw)(const DoubleRectRef&), CFTypeRef context) {
    // A render into a picture started by a paint handler: what waits goes on waiting.
    if (mPaintEventsRaised > 0) {
        // The conversion raises no event, so the render in progress can still draw the cache with
        // the content it has.
        CGImageToCGLayer(cache, context);
        return;
    }
    // Taken out before the redraw runs, so a new request made by the paint handler is stored for
    // later and not wiped afterwards.
    if (const DoubleRectRef whole = std::exchange(pending.whole, nullptr)) {
        // The redraw must find the cache empty: an image would make it wait again, and a layer of
        // the right size would be repainted in place.
        cache.reset();
        (this->*redraw)(whole);
    }
    // A waiting request may find the layer resized and rebuild it as an image
    // again; one more round turns that into a layer for this pass as well.
    for (int round = 0; round < 2; ++round) {
        // Say areas A and B wait and the layer was resized. In round one A rebuilds the cache as
        // an image, so B has to wait again; round two converts that image and repaints B.
        CGImageToCGLayer(cache, context);
        // Without a layer the areas stay in the queue, since redrawing them now could only queue
        // them again.
        if (!isLayer(cache) || pending.areas.empty()) break;
        // The list is moved out because a redraw may add to pending.areas while this loop runs
        // over it.
        const RectArray waiting = std::exchange(pending.areas, {});
        for (const DoubleRectRef& area : waiting) (this->*redraw)(area);
    }
    CGImageToCGLayer(cache, context);
}

void ruVexGlidepane::settleCaches(CFTypeRef context) {
    settleCache(RenderOverlay, PendingStaticAreas, &ruVexGlidepane::RedrawStaticLayerCG, context);
    settleCache(RenderImage, PendingScrollingAreas, &ruVexGlidepane::RedrawScollingLayerCG, context);
    settleCache(RenderDrag, PendingDragAreas, &ruVexGlidepane::RedrawDragLayerCG, context);
}

// True means the request has been stored and the caller must return without painting. An existing
// cache gets the area queued; a missing one gets a request for the whole layer, which makes the
// queued areas needless.
bool ruVexGlidepane::waitsForPaintEvent(const native::CFHandle& cache, PendingRequests& pending,
                                        const DoubleRectRef& area, const DoubleRectRef& wholeLayer) {
    if (mPaintEventsRaised == 0) return false;
    if (cache) {
        waitForCache(pending, area, wholeLayer);
    } else {
        // No cache to repaint in place (one being rebuilt, or none yet): rebuilt whole.
        pending.areas.clear();
        pending.whole = wholeLayer;
    }
    // Waiting requests are settled by a pass, so one is asked for here.
    invalidateArea(ViewArea());
    return true;
}

// Paints one area into a buffer picture and copies that into the layer. A false result means the
// layer was left as it was, because the handler declined or the cache is no longer a layer.
bool ruVexGlidepane::repaintInPlace(native::CFHandle& cache, Ref<Picture>& buffer, const Rect& pixels,
                                    const std::function<bool(Graphics&)>& paint) {
    // The buffer is kept between calls and replaced only when the size differs. A redraw from
    // inside the handler cannot reach it, because callers go through waitsForPaintEvent first.
    if (!buffer || buffer->Width() != pixels.Width || buffer->Height() != pixels.Height)
        buffer = New<Picture>(pixels.Width, pixels.Height);
    Graphics& bufferGraphics = *buffer->Graphics();
    // A reused buffer still holds the pixels of the last repaint.
    bufferGraphics.ClearRect(0, 0, pixels.Width, pixels.Height);
    if (!paint(bufferGraphics)) return false;
    // A handler may have dropped the cache (a new render mode, a layer too large).
    if (!isLayer(cache)) return false;

    const CFTypeRef layerContext = native::CGLayerGetContext(cache.get());
    // Flipped against the layer's own height: pixels at top 100, 50 high, in a layer 500 high land
    // at y = 350.
    const CGRect target = flipped(pixels, native::CGLayerGetSize(cache.get()).height);
    // Drawing an image blends it over what is there, so without clearing, old pixels would show
    // through the transparent parts of the new ones.
    native::CGContextClearRect(layerContext, target);
    const native::CFHandle image(pictureToOSType(buffer));
    native::CGContextDrawImage(layerContext, target, image.get());
    return true;
}

// Either rebuilds the whole cache as an image or repaints one area of the existing layer. The
// checks before that drop the cache when layers are drawn directly, ignore areas under one pixel,
// and store requests that cannot be met yet.
void ruVexGlidepane::RedrawScollingLayerCG(const DoubleRectRef& area) {
    if (drawsLayersDirectly()) {
        dropScrollingCache();
        return;
    }
    const Rect pixels = *area->ToRect();
    // Written as a negated comparison so that a NaN size is turned away too.
    if (!(area->width() >= 1) || !(area->height() >= 1)) return;
    // An image cannot be drawn into, so the area waits until a pass has made it a layer.
    if (isImage(RenderImage)) {
        waitForCache(PendingScrollingAreas, area, LayerArea());
        return;
    }
    if (waitsForPaintEvent(RenderImage, PendingScrollingAreas, area, LayerArea())) return;

    const framework::Size& size = *mScrollingLayerSize;
    // Besides a missing or wrongly sized cache, an area for which no buffer picture can be made
    // also leads to a full rebuild.
    const bool rebuild = !RenderImage || !hasSize(RenderImage, size.Width, size.Height) ||
                         !Picture::CanMake(pixels.Width, pixels.Height);
    if (rebuild) {
        // Emptied before the event is raised, so a redraw requested by the handler finds no cache
        // and is stored as a rebuild of the whole layer.
        dropScrollingCache();
        const auto picture = New<Picture>(size.Width, size.Height);
        raisePaintEvent(PaintScrollingLayer, *picture->Graphics(), nullptr, LayerArea(), 1, 0, 0);
        RenderImage.reset(pictureToOSType(picture));
        return;
    }
    repaintInPlace(RenderImage, BufferImage, pixels, [&](Graphics& g) {
        // The last two arguments tell the handler which layer pixel lies at the buffer's top left
        // corner. If it answers false, the old pixels stay.
        return raisePaintEvent(PaintScrollingLayer, g, nullptr, area, 1, pixels.Left, pixels.Top);
    });
}

void ruVexGlidepane::RedrawDragLayerCG(const DoubleRectRef& area) {
    if (!UseDragLayer || !layerCacheFits()) {
        dropDragCache();
        return;
    }
    const Rect pixels = *area->ToRect();
    if (isImage(RenderDrag)) {
        waitForCache(PendingDragAreas, area, LayerArea());
        return;
    }
    // Nothing is painted, and the request is not kept, while less than one pixel of the layer is
    // in view.
    const DoubleRectRef visible = ViewableScrollingArea();
    if (pixels.Width < 1 || pixels.Height < 1 || !(visible->width() >= 1) || !(visible->height() >= 1)) return;
    if (waitsForPaintEvent(RenderDrag, PendingDragAreas, area, LayerArea())) return;

    const framework::Size& size = *mScrollingLayerSize;
    const bool rebuild = !RenderDrag || !hasSize(RenderDrag, size.Width, size.Height) ||
                         !Picture::CanMake(pixels.Width, pixels.Height);
    const auto pixelArea = New<DoubleRect>(pixels.Left, pixels.Top, pixels.Width, pixels.Height, 0);
    if (rebuild) {
        dropDragCache();
        const auto picture = New<Picture>(size.Width, size.Height);
        raisePaintEvent(PaintDragLayer, *picture->Graphics(), nullptr, pixelArea, 1, 0, 0);
        RenderDrag.reset(pictureToOSType(picture));
        return;
    }
    const bool kept = repaintInPlace(RenderDrag, dragbufferimage, pixels, [&](Graphics& g) {
        return raisePaintEvent(PaintDragLayer, g, nullptr, pixelArea, 1, pixels.Left, pixels.Top);
    });
    // Unlike the scrolling layer, a handler that answers false leaves no old drag content behind:
    // the cache goes, and the next redraw builds a new one.
    if (!kept) dropDragCache();
}

// This cache has the size of the view, not of the scrolling layer, so scrolling and zooming leave
// it valid.
void ruVexGlidepane::RedrawStaticLayerCG(const DoubleRectRef& area) {
    if (!UseOverlayLayer) {
        dropStaticCache();
        return;
    }
    const Rect pixels = *area->ToRect();
    if (isImage(RenderOverlay)) {
        waitForCache(PendingStaticAreas, area, ViewArea());
        return;
    }
    if (waitsForPaintEvent(RenderOverlay, PendingStaticAreas, area, ViewArea())) return;

    const int width = Width();
    const int height = Height();
    // An empty area does not force a rebuild by itself, but a missing or wrongly sized cache is
    // rebuilt even for one.
    const bool rebuild = !RenderOverlay || !hasSize(RenderOverlay, width, height) ||
                         (pixels.Width >= 1 && pixels.Height >= 1 && !Picture::CanMake(pixels.Width, pixels.Height));
    if (rebuild) {
        dropStaticCache();
        if (!Picture::CanMake(width, height)) return; // a control without area has nothing to cache
        const auto picture = New<Picture>(width, height);
        raisePaintEvent(PaintOverlayLayer, *picture->Graphics(), nullptr, New<Rect>(0, 0, width, height), 1, 0, 0);
        RenderOverlay.reset(pictureToOSType(picture));
        return;
    }
    if (pixels.Width < 1 || pixels.Height < 1) return; // nothing to repaint
    repaintInPlace(RenderOverlay, BufferImageAbsolute, pixels, [&](Graphics& g) {
        raisePaintEvent(PaintOverlayLayer, g, nullptr, New<Rect>(pixels), 1, area->left(), area->top());
        return true; // the static layer always takes the buffer
    });
}

// ---- the compositor ----

void ruVexGlidepane::PaintCocoa(Graphics& g, const std::vector<Ref<Rect>>& areas) {
    const bool resized = Height() != oldheight || Width() != oldwidth;
    // Stored before any event is raised, so a paint started from a Resizing handler does not count
    // as a second resize.
    oldheight = Height();
    oldwidth = Width();
    if (resized) {
        Resizing.Raise();
        // The tiled layer was made for the old width and height; buildBackgroundTiles makes it
        // again below.
        CGBGPattern.reset();
        if (RenderOverlay) RedrawStaticLayer();
    }

    const CFTypeRef context = g.Handle(Graphics::HandleTypeCGContextRef);
    {
        const SavedGraphicsState saved(context);
        // These conversions need the context of a pass and must precede the drawing, as the draw
        // helpers skip anything that is still an image.
        CGImageToCGLayer(mImage, context);
        CGImageToCGLayer(mBackdropImage, context);
        CGImageToCGLayer(mOverlayImage, context);
        settleCaches(context);

        // After the re-fit, so the bounds of the visible layer are this pass's.
        AdjustBounds();
        PassGeometry pass;
        pass.bounds = mbounds;
        pass.layerRect = flipped(*pass.bounds, g.Height());
        pass.visibleLayerRect = flipped(*ViewableScrollingArea(), g.Height());
        SetInterpolationQuality(context, false, true);
        buildBackgroundTiles(context);

        // An empty list stands for the whole control.
        if (areas.empty()) paintArea(context, g, New<Rect>(0, 0, Width(), Height()), pass);
        for (const Ref<Rect>& area : areas) paintArea(context, g, area, pass);
    }
    if (resized) Resized.Raise();
}

bool ruVexGlidepane::isPattern(const Ref<Picture>& p) { return p && p->Width() > 0 && p->Height() > 0; }

std::optional<framework::Color> ruVexGlidepane::plainBackground() const {
    // Yields a colour only when there is no pattern and the colour's Alpha is 0, which paintArea
    // fills as fully opaque. Other colours go through the tile, which carries their alpha.
    if (isPattern(pBackgroundPattern) || !mBackgroundColor || mBackgroundColor->Alpha() != 0) return std::nullopt;
    return mBackgroundColor;
}

void ruVexGlidepane::buildBackgroundTiles(CFTypeRef context) {
    // A finished tile layer is kept until a resize or a new pattern drops it, so most passes stop
    // here.
    if (!isImage(mBackgroundPattern) || CGBGPattern || plainBackground()) return;
    const int tileHeight = native::CGImageGetHeight(mBackgroundPattern.get());
    if (tileHeight < 1) return; // an empty tile has nothing to repeat
    // The smallest multiple of the tile height above the control's height.
    const double layerHeight = double(Height()) + tileHeight - Height() % tileHeight;
    // A control 250 high with a tile of 100 gets 250 + 100 - 50 = 300; one 200 high also gets 300.
    // Being a whole multiple, the layer has a tile edge at its top.
    CGBGPattern.reset(native::CGLayerCreateWithContext(context, {float(Width()), float(layerHeight)}));
    if (!CGBGPattern)
        return;
    native::CGContextDrawTiledImage(native::CGLayerGetContext(CGBGPattern.get()), BGTileRect,
                                    mBackgroundPattern.get());
}

void ruVexGlidepane::paintArea(CFTypeRef context, Graphics& g, const Ref<Rect>& area, const PassGeometry& pass) {
    // Limits everything below to the area, so the layers can be drawn whole without touching
    // pixels outside it.
    const TransparencyGroup group(context, flipped(*area, Height()));

    if (const std::optional<framework::Color> plain = plainBackground()) {
        // The tiles' pixels over the control (cut to the rectangle by its
        // group), without reading a bitmap of the control's size.
        native::CGContextSetRGBFillColor(context, plain->Red() / 255.0f, plain->Green() / 255.0f,
                                         plain->Blue() / 255.0f, 1);
        native::CGContextFillRect(context, {0, 0, float(Width()), float(Height())});
    } else if (CGBGPattern) {
        // Lines up the layer's top with the control's: for heights 250 and 300 it starts at y =
        // -50, and the surplus falls below the lower edge.
        drawLayerAt(context, {0, float(Height() - native::CGLayerGetSize(CGBGPattern.get()).height)}, CGBGPattern);
    }
    drawLayerAt(context, {0, 0}, mBackdropImage);

    // At zoom 1 the layers are drawn pixel for pixel and need no interpolation. The setting is
    // taken back after the scrolling content, so the fixed layers stay sharp.
    if (mZoom != 1) SetInterpolationQuality(context, mInterpolation, false);
    paintScrollingContent(context, g, area, pass);
    SetInterpolationQuality(context, false, true);

    drawLayerAt(context, {0, 0}, RenderOverlay);
    drawLayerAt(context, {0, 0}, mOverlayImage);
    if (BuiltInScrollers) paintScrollbars(context, area);
}

void ruVexGlidepane::paintScrollingContent(CFTypeRef context, Graphics& g, const Ref<Rect>& area,
                                           const PassGeometry& pass) {
    const DoubleRect& bounds = *pass.bounds;
    if (drawsLayersDirectly()) {
        drawLayer(context, pass.layerRect, mImage);
        const Rect& r = *area;
        // The area in layer units: with the layer's left at -100, zoom 2 and an area starting at
        // 50, it is (50 + 100) / 2 = 75. It is set even if the layer turns out not to touch the
        // area.
        RelativeArea = New<DoubleRect>((r.Left - bounds.left()) / mZoom, (r.Top - bounds.top()) / mZoom,
                                       r.Width / mZoom, r.Height / mZoom, 0);
        if (!bounds.Overlaps(area)) return;
        // Keeps what the handlers draw inside the visible part of the layer.
        const TransparencyGroup group(context, pass.visibleLayerRect);
        // The layer coordinate at the view's left edge: a left of -100 at zoom 2 gives 50.
        const double originX = -bounds.left() / mZoom;
        const double originY = -bounds.top() / mZoom;
        if (PaintScrollingLayer.IsAttached())
            raisePaintEvent(PaintScrollingLayer, g, nullptr, RelativeArea, mZoom, originX, originY);
        if (PaintDragLayer.IsAttached())
            raisePaintEvent(PaintDragLayer, g, nullptr, RelativeArea, mZoom, originX, originY);
        return;
    }

    // A copy pays off only once the zoom has settled. During a zoom the size changes from step to
    // step, so the image is scaled directly.
    if (mZoom < 1 && !zooming) {
        if (isLayer(mImage) && !ScrollingImageScaled) buildScaledScrollingImage(context, bounds);
        // Without a copy (one that large cannot be made) the image is scaled here.
        drawLayer(context, pass.layerRect, ScrollingImageScaled ? ScrollingImageScaled : mImage);
    } else {
        drawLayer(context, pass.layerRect, mImage);
    }
    drawLayer(context, pass.layerRect, RenderImage);
    drawLayer(context, pass.layerRect, RenderDrag);
}

void ruVexGlidepane::buildScaledScrollingImage(CFTypeRef context, const DoubleRect& bounds) {
    const float width = float(bounds.width());
    const float height = float(bounds.height());
    // The bounds already include the zoom, so the copy later needs no further scaling. If it
    // cannot be created the field stays empty and the next area tries again.
    ScrollingImageScaled.reset(native::CGLayerCreateWithContext(context, {width, height}));
    if (!ScrollingImageScaled) return;
    const CFTypeRef copyContext = native::CGLayerGetContext(ScrollingImageScaled.get());
    // The copy has its own context, which does not share the quality set on the target.
    SetInterpolationQuality(copyContext, mInterpolation, false);
    native::CGContextDrawLayerInRect(copyContext, {0, 0, width, height}, mImage.get());
}

void ruVexGlidepane::paintScrollbars(CFTypeRef context, const Ref<Rect>& area) {
    SetInterpolationQuality(context, true, true);
    // The vertical bar comes second and so covers the horizontal one where they meet.
    for (const Ref<ruVexScrollerClass>& bar : {ScrollH, ScrollV}) {
        if (bar && bar->Opacity() > 0 && bar->Bounds->Overlaps(area)) bar->DrawInto(context, 0, Height());
    }
    SetInterpolationQuality(context, mInterpolation, false);
}

// ---- rendering into a picture ----

void ruVexGlidepane::RenderToGraphics(Graphics& g, bool scrolling, bool drag, bool overlay) {
    RenderCocoa(g, scrolling, drag, overlay);
}

// The picture takes the larger extent per axis: a layer of 800 by 3000 with a control of 1000 by
// 600 gives 1000 by 3000. Sides over 32766 are cut, not scaled, and with all three flags false the
// result is nil.
framework::Ref<Picture> ruVexGlidepane::Snapshot(bool scrolling, bool drag, bool overlay) {
    constexpr int largestSide = 32766;
    int width = 0;
    int height = 0;
    if (scrolling || drag) {
        width = ScrollingLayerWidth();
        height = ScrollingLayerHeight();
    }
    if (overlay) {
        width = std::max(width, Width());
        height = std::max(height, Height());
    }
    width = std::min(width, largestSide);
    height = std::min(height, largestSide);
    // Too small to hold a pixel, or too large for any picture: nothing to hand back.
    if (width < 1 || height < 1 || !Picture::CanMake(width, height)) return nullptr;
    const auto picture = New<Picture>(width, height);
    RenderToGraphics(*picture->Graphics(), scrolling, drag, overlay);
    return picture;
}

void ruVexGlidepane::RenderCocoa(Graphics& g, bool scrolling, bool drag, bool overlay) {
    const int targetWidth = g.Width();
    const int targetHeight = g.Height();
    // Puts the overlay's top at the picture's top: in a target 3000 high, a control 600 high
    // starts at y = 2400.
    const CGPoint overlayPoint{0, float(targetHeight - Height())};
    const CFTypeRef context = g.Handle(Graphics::HandleTypeCGContextRef);

    CGImageToCGLayer(mImage, context);
    CGImageToCGLayer(mOverlayImage, context);
    // Inside a paint handler this only converts the cache, so the picture shows the content from
    // before the waiting redraws.
    settleCache(RenderImage, PendingScrollingAreas, &ruVexGlidepane::RedrawScollingLayerCG, context);
    settleCache(RenderDrag, PendingDragAreas, &ruVexGlidepane::RedrawDragLayerCG, context);

    const FlagScope rendering(mRenderingIntoPicture);
    const DoubleRectRef area = New<DoubleRect>(0, 0, targetWidth, targetHeight, 0);
    const CGRect whole{0, 0, float(targetWidth), float(targetHeight)};
    // Layer content at scale 1, the layer's top-left on the target's.
    const CGRect layerRect = flipped(0, 0, ScrollingLayerWidth(), ScrollingLayerHeight(), targetHeight);
    const TransparencyGroup group(context, whole);
    if (drawsLayersDirectly()) {
        if (scrolling) drawLayer(context, layerRect, mImage);
        // Gathers the handlers' drawing into one group that is then laid over the image as a
        // whole.
        const TransparencyGroup events(context, whole);
        if (scrolling && PaintScrollingLayer.IsAttached())
            raisePaintEvent(PaintScrollingLayer, g, nullptr, area, 1, 0, 0);
        if (drag && PaintDragLayer.IsAttached()) raisePaintEvent(PaintDragLayer, g, nullptr, area, 1, 0, 0);
    } else {
        if (scrolling) drawLayer(context, layerRect, mImage);
        if (scrolling) drawLayer(context, layerRect, RenderImage);
        if (drag) drawLayer(context, layerRect, RenderDrag);
    }
    if (overlay) drawLayerAt(context, overlayPoint, mOverlayImage);
}
