#include "native/CoreGraphics.h"

#include <QPaintDevice>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace native {

namespace {
int gLiveObjects = 0;

template <class T>
T* as(CFTypeRef object) {
    auto* base = static_cast<CFObject*>(object);
    return base ? dynamic_cast<T*>(base) : nullptr;
}

template <class T, class... Args>
CFTypeRef make(Args&&... args) {
    ++gLiveObjects;
    return static_cast<CFObject*>(new T(std::forward<Args>(args)...));
}

CGContext* contextOf(CFTypeRef context) { return as<CGContext>(context); }

bool smooth(CGInterpolationQuality quality) {
    return quality != CGInterpolationQuality::None && quality != CGInterpolationQuality::Low;
}

// Native sizes are single precision; a non-finite or huge one never reaches
// an integer conversion.
int pixels(float value) {
    if (!std::isfinite(value) || value <= 0) return 0;
    return static_cast<int>(std::min(value, 32767.0f));
}
} // namespace

// ---- contexts ----

QRectF CGContext::ToQt(const CGRect& r) const {
    return QRectF(r.x, mHeight - r.y - r.height, r.width, r.height);
}

void CGContext::setInterpolation(CGInterpolationQuality quality) {
    mInterpolation = quality;
    mPainter->setRenderHint(QPainter::SmoothPixmapTransform, smooth(quality));
}

void CGContext::Save() {
    mPainter->save();
    mSavedInterpolation.push_back(mInterpolation);
}

void CGContext::Restore() {
    if (mSavedInterpolation.empty()) return; // unbalanced: nothing to restore
    mPainter->restore();
    mInterpolation = mSavedInterpolation.back();
    mSavedInterpolation.pop_back();
}

void CGContext::BeginTransparencyLayer() {
    QPaintDevice* device = mPainter->device();
    const qreal ratio = device ? device->devicePixelRatioF() : 1.0;
    const QSize size = device ? QSize(int(device->width() * ratio), int(device->height() * ratio))
                              : QSize(1, 1);
    TransparencyLayer layer{QImage(size, QImage::Format_ARGB32_Premultiplied), mPainter, nullptr};
    layer.image.setDevicePixelRatio(ratio);
    layer.image.fill(Qt::transparent);
    layer.painter = std::make_unique<QPainter>(&layer.image);
    layer.painter->setTransform(mPainter->transform());
    if (mPainter->hasClipping()) layer.painter->setClipRegion(mPainter->clipRegion());
    layer.painter->setRenderHints(mPainter->renderHints());
    mLayers.push_back(std::move(layer));
    mPainter = mLayers.back().painter.get();
}

void CGContext::EndTransparencyLayer() {
    if (mLayers.empty()) return;
    TransparencyLayer layer = std::move(mLayers.back());
    mLayers.pop_back();
    layer.painter->end();
    mPainter = layer.outer;
    mPainter->save();
    mPainter->resetTransform();
    mPainter->setClipping(false);
    mPainter->drawImage(QPointF(0, 0), layer.image);
    mPainter->restore();
}

// ---- layers ----

CGLayer::CGLayer(int width, int height)
    : mImage(std::max(width, 1), std::max(height, 1), QImage::Format_ARGB32_Premultiplied) {
    mImage.fill(Qt::transparent);
    mContext = std::make_unique<CGContext>(std::make_unique<QPainter>(&mImage), mImage.height());
}

CGLayer::~CGLayer() {
    if (mContext) mContext->Painter().end();
}

// ---- foundation ----

void CFRelease(CFTypeRef object) {
    auto* base = static_cast<CFObject*>(object);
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
    if (!contextOf(context)) return nullptr;
    return make<CGLayer>(pixels(size.width), pixels(size.height));
}

CFTypeRef CGLayerGetContext(CFTypeRef layer) {
    auto* l = as<CGLayer>(layer);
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
    if (auto* c = contextOf(context)) c->Painter().setClipRect(c->ToQt(rect), Qt::IntersectClip);
}

void CGContextSetInterpolationQuality(CFTypeRef context, CGInterpolationQuality quality) {
    if (auto* c = contextOf(context)) c->setInterpolation(quality);
}

void CGContextBeginTransparencyLayerWithRect(CFTypeRef context, CGRect) {
    if (auto* c = contextOf(context)) c->BeginTransparencyLayer();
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

void CGContextDrawImage(CFTypeRef context, CGRect rect, CFTypeRef image) {
    auto* c = contextOf(context);
    auto* img = as<CGImage>(image);
    if (!c || !img) return;
    c->Painter().drawImage(c->ToQt(rect), img->Image());
}

void CGContextDrawTiledImage(CFTypeRef context, CGRect tile, CFTypeRef image) {
    auto* c = contextOf(context);
    auto* img = as<CGImage>(image);
    if (!c || !img || tile.width < 1 || tile.height < 1) return;
    const QRectF tileRect = c->ToQt(tile);
    QImage scaled = img->Image().scaled(pixels(tile.width), pixels(tile.height), Qt::IgnoreAspectRatio,
                                        Qt::SmoothTransformation);
    QBrush brush(scaled);
    brush.setTransform(QTransform::fromTranslate(tileRect.left(), tileRect.top()));
    QPainter& painter = c->Painter();
    QPaintDevice* device = painter.device();
    QRectF area = painter.hasClipping() ? painter.clipBoundingRect()
                                        : QRectF(0, 0, device ? device->width() : 0, device ? device->height() : 0);
    painter.fillRect(area, brush);
}

void CGContextClearRect(CFTypeRef context, CGRect rect) {
    auto* c = contextOf(context);
    if (!c) return;
    QPainter& painter = c->Painter();
    const auto mode = painter.compositionMode();
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.fillRect(c->ToQt(rect), Qt::transparent);
    painter.setCompositionMode(mode);
}

void CGContextSetAlpha(CFTypeRef context, float alpha) {
    if (auto* c = contextOf(context)) c->Painter().setOpacity(std::clamp(alpha, 0.0f, 1.0f));
}

} // namespace native
