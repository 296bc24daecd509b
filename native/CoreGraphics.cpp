/*
 * Draws contexts, layers and images with QPainter and QImage behind opaque, reference-counted
 * handles. A handle is cast back with a run-time type check, and the context calls do nothing when
 * it is null or of the wrong kind. A context flips rectangles to a top-left origin and keeps two
 * stacks, saved states and open transparency groups; each group notes the state depth at its
 * start, so a restore cannot cross it. A buffered group swaps the current painter until its End.
 */
#include "native/CoreGraphics.h"

#include <QPaintDevice>
#include <QtMath>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace native {

namespace {
// Raised by make and lowered by the last CFRelease. The context inside a layer is not made through
// make, so it is not counted.
int gLiveObjects = 0;

template <class T>
T* as(CFTypeRef object) {
    // The void pointer must go back to CFObject first, the type make stored it as; only then can
    // dynamic_cast tell the real kind.
    auto* base = static_cast<CFObject*>(object);
    return base ? dynamic_cast<T*>(base) : nullptr;
}

template <class T, class... Args>
CFTypeRef make(Args&&... args) {
    ++gLiveObjects;
    return static_cast<CFObject*>(new T(std::forward<Args>(args)...));
}

CGContext* contextOf(CFTypeRef context) { return as<CGContext>(context); }

// Default, Medium and High all smooth; None and Low pick the nearest pixel.
bool smooth(CGInterpolationQuality quality) {
    return quality != CGInterpolationQuality::None && quality != CGInterpolationQuality::Low;
}

// Native sizes are single precision; a non-finite or huge one never reaches
// an integer conversion.
int pixels(float value) {
    // Fractions are dropped, unlike in wholePixels: 12.7 gives 12, and 0.5 gives 0.
    if (!std::isfinite(value) || value <= 0) return 0;
    return static_cast<int>(std::min(value, 32767.0f));
}

// A bitmap side for a native size: whole pixels, rounded up.
int wholePixels(double value) { return static_cast<int>(std::ceil(value)); }

// The size of a device in the coordinates its painter starts with.
QSizeF logicalSize(const QPaintDevice* device) {
    if (!device) return {};
    // An image 200 pixels wide at device pixel ratio 2 is 100 wide to its painter, so raw pixel
    // sizes would be too large here.
    if (device->devType() == QInternal::Image) return static_cast<const QImage*>(device)->deviceIndependentSize();
    return QSizeF(device->width(), device->height());
}
} // namespace

bool CanMakeBitmap(double width, double height) {
    if (!std::isfinite(width) || !std::isfinite(height) || width <= 0 || height <= 0) return false;
    // Limits apply after rounding up, so 0.2 counts as one pixel. The product is taken in double,
    // where it cannot overflow an int: 8192 by 8192 just meets the pixel limit, while 8193 by 8192
    // fails.
    const double w = std::ceil(width), h = std::ceil(height);
    return w <= kMaxBitmapSide && h <= kMaxBitmapSide && w * h <= double(kMaxBitmapPixels);
}

// ---- contexts ----

QRectF CGContext::ToQt(const CGRect& r) const {
    // With a height of 100, a rectangle at y 10 and 20 high has its top at 100 - 10 - 20 = 70.
    return QRectF(r.x, mHeight - r.y - r.height, r.width, r.height);
}

void CGContext::setInterpolation(CGInterpolationQuality quality) {
    mInterpolation = quality;
    mPainter->setRenderHint(QPainter::SmoothPixmapTransform, smooth(quality));
}

void CGContext::Save() {
    // The painter's stack and mSaved grow and shrink together. Opacity, clip and blend mode are
    // kept by the painter, the rest by the entry.
    mPainter->save();
    mSaved.push_back({mInterpolation, mFillColor});
}

void CGContext::Restore() {
    // Unbalanced, or reaching past the open group's start: nothing to restore.
    if (mSaved.size() <= (mLayers.empty() ? 0 : mLayers.back().savedStates)) return;
    mPainter->restore();
    mInterpolation = mSaved.back().interpolation;
    mFillColor = mSaved.back().fillColor;
    mSaved.pop_back();
}

// A group composited as it is drawn: alpha 1, source-over.
bool CGContext::drawsStraightThrough() const {
    // Opacity and blend mode are read when the group begins; changing them inside it does not
    // alter how this group is composited, but decides how a nested one is.
    return !mBufferEveryGroup && mPainter->opacity() == 1.0 &&
           mPainter->compositionMode() == QPainter::CompositionMode_SourceOver;
}

void CGContext::BeginTransparencyLayer(const CGRect& rect) {
    QPaintDevice* device = mPainter->device();
    const qreal ratio = device ? device->devicePixelRatioF() : 1.0;
    // The group covers rect where it lies on the target, in whole device pixels.
    const QRectF onDevice = mPainter->transform().mapRect(ToQt(rect)) & QRectF(QPointF(0, 0), logicalSize(device));
    // Grows outward to whole units, so a span from 10.25 to 20.5 becomes 10 to 21 and partly
    // covered edges stay inside.
    const QRect bounds = onDevice.toAlignedRect();
    // An empty group draws nothing, whatever it would be composited with.
    if (bounds.isEmpty() || drawsStraightThrough()) beginStraightThrough(rect, bounds.isEmpty());
    else beginBuffered(rect, bounds, ratio);
}

void CGContext::beginStraightThrough(const CGRect& rect, bool empty) {
    // This save is on the painter alone and not in mSaved, so a caller's Restore cannot undo the
    // group's clip; EndTransparencyLayer takes it back. An empty group is pushed too, which keeps
    // Begin and End paired.
    mPainter->save();
    if (empty) mPainter->setClipRect(QRectF(), Qt::ReplaceClip);
    else mPainter->setClipRect(ToQt(rect), Qt::IntersectClip);
    mLayers.push_back({mPainter, nullptr, nullptr, {}, mSaved.size()});
}

void CGContext::beginBuffered(const CGRect& rect, const QRect& bounds, qreal ratio) {
    TransparencyLayer layer;
    layer.outer = mPainter;
    layer.origin = bounds.topLeft();
    layer.savedStates = mSaved.size();
    // Bounds are in logical units, the buffer in pixels: 11 units at ratio 1.5 are 16.5, so 17
    // pixels.
    layer.buffer = takeBuffer(QSize(qCeil(bounds.width() * ratio), qCeil(bounds.height() * ratio)), ratio);
    layer.painter = std::make_unique<QPainter>(layer.buffer.get());
    layer.painter->setRenderHints(mPainter->renderHints());
    // The shift comes after the outer transform: with bounds starting at (50, 30), a point that
    // lands on (60, 40) in the target lands on (10, 10) in the buffer. The new painter starts at
    // opacity 1 and source-over, so the outer alpha is applied once, at End.
    layer.painter->setTransform(mPainter->transform() * QTransform::fromTranslate(-bounds.x(), -bounds.y()));
    // The clip region is given in the painter's own coordinates, so the transform has to be set
    // before it.
    if (mPainter->hasClipping()) layer.painter->setClipRegion(mPainter->clipRegion());
    layer.painter->setClipRect(ToQt(rect), Qt::IntersectClip);
    mLayers.push_back(std::move(layer));
    // The painter lives on the heap, so this pointer holds when mLayers grows and moves its
    // entries.
    mPainter = mLayers.back().painter.get();
}

void CGContext::EndTransparencyLayer() {
    if (mLayers.empty()) return;
    while (mSaved.size() > mLayers.back().savedStates) Restore();
    TransparencyLayer layer = std::move(mLayers.back());
    mLayers.pop_back();
    // States left open were restored above, while mPainter was still the group's painter; from
    // here on drawing goes to the outer one.
    mPainter = layer.outer;
    if (!layer.buffer) {
        mPainter->restore();
        // The painter's restore also rolled back its smoothing hint, so the context's current
        // quality is applied again.
        setInterpolation(mInterpolation);
        return;
    }
    // Drawing must be finished before the buffer is read, and the painter closed before the buffer
    // is kept for reuse.
    layer.painter->end();
    setInterpolation(mInterpolation);
    mPainter->save();
    // The buffer already holds transformed pixels and origin is in device coordinates, so the
    // transform must not apply twice. The outer clip, opacity and blend mode still do.
    mPainter->resetTransform();
    mPainter->drawImage(layer.origin, *layer.buffer);
    mPainter->restore();
    keepBuffer(std::move(layer.buffer));
}

std::unique_ptr<QImage> CGContext::takeBuffer(QSize pixels, qreal ratio) {
    std::unique_ptr<QImage> buffer;
    // Size and ratio must both match exactly. The buffer leaves the list while in use, so a nested
    // group of the same size gets another one.
    const auto spare = std::find_if(mSpareBuffers.begin(), mSpareBuffers.end(), [&](const auto& image) {
        return image->size() == pixels && image->devicePixelRatio() == ratio;
    });
    if (spare != mSpareBuffers.end()) {
        buffer = std::move(*spare);
        mSpareBuffers.erase(spare);
    } else {
        buffer = std::make_unique<QImage>(pixels, QImage::Format_ARGB32_Premultiplied);
        buffer->setDevicePixelRatio(ratio);
    }
    // A reused buffer holds the last group's pixels and a new QImage is uninitialised, so both
    // need clearing.
    buffer->fill(Qt::transparent);
    return buffer;
}

// A few buffers are kept, the most recent ones: nested groups of one size
// need one each, and a paint's rectangles seldom change size from frame to frame.
void CGContext::keepBuffer(std::unique_ptr<QImage> buffer) {
    constexpr std::size_t kSpareBuffers = 2;
    // Buffers are added at the back, so the front one has been kept longest.
    if (mSpareBuffers.size() == kSpareBuffers) mSpareBuffers.erase(mSpareBuffers.begin());
    mSpareBuffers.push_back(std::move(buffer));
}

// ---- layers ----

CGLayer::CGLayer(int width, int height)
    : mImage(std::max(width, 1), std::max(height, 1), QImage::Format_ARGB32_Premultiplied) {
    mImage.fill(Qt::transparent);
    // The painter points at mImage, so the image must outlive the context. Its height is what the
    // context flips rectangles against.
    mContext = std::make_unique<CGContext>(std::make_unique<QPainter>(&mImage), mImage.height());
}

CGLayer::~CGLayer() {
    if (mContext) mContext->Painter().end();
}

// ---- foundation ----

void CFRelease(CFTypeRef object) {
    auto* base = static_cast<CFObject*>(object);
    // Null is an error here, while CFRetain and CFGetTypeID accept it; CFHandle tests for null
    // before it calls.
    if (!base) throw std::invalid_argument("CFRelease of a null object");
    if (base->Release()) {
        --gLiveObjects;
        delete base;
    }
}

CFTypeRef CFRetain(CFTypeRef object) {
    if (auto* base = static_cast<CFObject*>(object)) base->Retain();
    return object;
}

CFTypeID CFGetTypeID(CFTypeRef object) {
    auto* base = static_cast<CFObject*>(object);
    // Zero matches none of the type constants, which start at 1.
    return base ? base->TypeID() : 0;
}

CFTypeID CGImageGetTypeID() { return kCGImageTypeID; }
CFTypeID CGLayerGetTypeID() { return kCGLayerTypeID; }
int LiveObjectCount() { return gLiveObjects; }

// ---- images ----

CFTypeRef CGImageCreateFromQImage(const QImage& image) {
    // A deep copy: the source may still be painted on.
    return make<CGImage>(image.convertToFormat(QImage::Format_ARGB32_Premultiplied).copy());
}

int CGImageGetWidth(CFTypeRef image) {
    auto* img = as<CGImage>(image);
    return img ? img->Image().width() : 0;
}

int CGImageGetHeight(CFTypeRef image) {
    auto* img = as<CGImage>(image);
    return img ? img->Image().height() : 0;
}

// ---- layers ----

CFTypeRef CGLayerCreateWithContext(CFTypeRef context, CGSize size) {
    // The context is only checked for its kind; its scale is not used, so a 10.2 by 5 layer is 11
    // by 5 pixels.
    if (!contextOf(context) || !CanMakeBitmap(size.width, size.height)) return nullptr;
    return make<CGLayer>(wholePixels(size.width), wholePixels(size.height));
}

CFTypeRef CGLayerGetContext(CFTypeRef layer) {
    auto* l = as<CGLayer>(layer);
    // The layer owns this context through its own pointer, so releasing the handle would delete it
    // while the layer still holds it.
    return l ? static_cast<CFObject*>(&l->Context()) : nullptr;
}

CGSize CGLayerGetSize(CFTypeRef layer) {
    auto* l = as<CGLayer>(layer);
    return l ? l->Size() : CGSize{};
}

// ---- contexts ----

void CGContextSaveGState(CFTypeRef context) {
    if (auto* c = contextOf(context)) c->Save();
}

void CGContextRestoreGState(CFTypeRef context) {
    if (auto* c = contextOf(context)) c->Restore();
}

void CGContextClipToRect(CFTypeRef context, CGRect rect) {
    // Intersecting means a clip can only shrink; a wider one comes back by restoring a saved
    // state.
    if (auto* c = contextOf(context)) c->Painter().setClipRect(c->ToQt(rect), Qt::IntersectClip);
}

void CGContextSetInterpolationQuality(CFTypeRef context, CGInterpolationQuality quality) {
    if (auto* c = contextOf(context)) c->setInterpolation(quality);
}

void CGContextBeginTransparencyLayerWithRect(CFTypeRef context, CGRect rect) {
    if (auto* c = contextOf(context)) c->BeginTransparencyLayer(rect);
}

void CGContextEndTransparencyLayer(CFTypeRef context) {
    if (auto* c = contextOf(context)) c->EndTransparencyLayer();
}

void CGContextDrawLayerInRect(CFTypeRef context, CGRect rect, CFTypeRef layer) {
    auto* c = contextOf(context);
    auto* l = as<CGLayer>(layer);
    if (!c || !l) return;
    c->Painter().drawImage(c->ToQt(rect), l->Image());
}

void CGContextDrawLayerAtPoint(CFTypeRef context, CGPoint point, CFTypeRef layer) {
    auto* c = contextOf(context);
    auto* l = as<CGLayer>(layer);
    if (!c || !l) return;
    // This is the rounded-up pixel size, so the image is not stretched by the call itself.
    const CGSize size = l->Size();
    c->Painter().drawImage(c->ToQt({point.x, point.y, size.width, size.height}), l->Image());
}

void CGContextDrawImage(CFTypeRef context, CGRect rect, CFTypeRef image) {
    auto* c = contextOf(context);
    auto* img = as<CGImage>(image);
    if (!c || !img) return;
    c->Painter().drawImage(c->ToQt(rect), img->Image());
}

void CGContextDrawTiledImage(CFTypeRef context, CGRect tile, CFTypeRef image) {
    auto* c = contextOf(context);
    auto* img = as<CGImage>(image);
    // A side below 1 would be cut to 0 pixels and leave no tile to repeat.
    if (!c || !img || tile.width < 1 || tile.height < 1) return;
    const QRectF tileRect = c->ToQt(tile);
    QImage scaled = img->Image().scaled(pixels(tile.width), pixels(tile.height), Qt::IgnoreAspectRatio,
                                        Qt::SmoothTransformation);
    QBrush brush(scaled);
    // Starts the pattern at the tile's top-left corner; from there it repeats both ways over the
    // filled area.
    brush.setTransform(QTransform::fromTranslate(tileRect.left(), tileRect.top()));
    QPainter& painter = c->Painter();
    // Without a clip the whole target is filled, its bounds mapped back through the inverse
    // transform because fillRect will apply the transform again.
    const QRectF area = painter.hasClipping()
                            ? painter.clipBoundingRect()
                            : painter.transform().inverted().mapRect(QRectF(QPointF(0, 0), logicalSize(painter.device())));
    painter.fillRect(area, brush);
}

void CGContextClearRect(CFTypeRef context, CGRect rect) {
    auto* c = contextOf(context);
    if (!c) return;
    QPainter& painter = c->Painter();
    const auto mode = painter.compositionMode();
    // Painting a transparent colour with source-over would change nothing; Clear mode erases what
    // is there. The earlier mode is put back afterwards.
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.fillRect(c->ToQt(rect), Qt::transparent);
    painter.setCompositionMode(mode);
}

void CGContextSetRGBFillColor(CFTypeRef context, float red, float green, float blue, float alpha) {
    // NaN is tested first because clamp would let it through; 1.5 becomes 1 and -0.2 becomes 0.
    const auto unit = [](float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); };
    if (auto* c = contextOf(context))
        c->setFillColor(QColor::fromRgbF(unit(red), unit(green), unit(blue), unit(alpha)));
}

void CGContextFillRect(CFTypeRef context, CGRect rect) {
    if (auto* c = contextOf(context)) c->Painter().fillRect(c->ToQt(rect), c->FillColor());
}

void CGContextSetAlpha(CFTypeRef context, float alpha) {
    // Replaces the current opacity instead of multiplying it. A value below 1 makes the next group
    // buffered.
    if (auto* c = contextOf(context)) c->Painter().setOpacity(std::clamp(alpha, 0.0f, 1.0f));
}

} // namespace native
