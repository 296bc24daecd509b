#pragma once
// Stand-ins for the native 2-D graphics library and its foundation types, over
// QPainter and QImage (ARGB32 premultiplied).
//
// Native objects are handed out as opaque handles (void*), reference-counted:
// whoever gets one from a Create/Copy call owns one reference and gives it back
// with CFRelease. CFGetTypeID tells an image from a layer.
//
// Coordinates follow the native convention: the origin is at the bottom-left
// of the target and y grows upward, so callers flip top-down rectangles
// against the target's height, exactly as they would natively.
#include <QImage>
#include <QPainter>
#include <memory>
#include <vector>

namespace native {

using CFTypeRef = void*;
using CFTypeID = unsigned long;

constexpr CFTypeID kCGImageTypeID = 1;
constexpr CFTypeID kCGLayerTypeID = 2;
constexpr CFTypeID kCGContextTypeID = 3;

struct CGRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};
struct CGSize {
    float width = 0;
    float height = 0;
};
struct CGPoint {
    float x = 0;
    float y = 0;
};

// The largest bitmap (image or layer) the stand-ins make; larger requests fail.
constexpr int kMaxBitmapSide = 32767;
constexpr long long kMaxBitmapPixels = 64LL * 1024 * 1024;
// Whether a bitmap of that many pixels can be made: finite, at least one pixel
// each way and within both limits.
bool CanMakeBitmap(double width, double height);

enum class CGInterpolationQuality { Default = 0, None = 1, Low = 2, High = 3, Medium = 4 };

// The common base of every native object.
class CFObject {
public:
    virtual ~CFObject() = default;
    virtual CFTypeID TypeID() const = 0;
    void Retain() { ++mReferences; }
    bool Release() { return --mReferences == 0; }

private:
    int mReferences = 1;
};

// A drawing context on a painter. The context of a Graphics borrows that
// Graphics' painter; a layer's context owns its own. Painter() is the painter
// drawing goes to now: the innermost buffered transparency group's, if any.
class CGContext : public CFObject {
public:
    CGContext(QPainter& painter, int height) : mPainter(&painter), mHeight(height) {}
    CGContext(std::unique_ptr<QPainter> painter, int height)
        : mOwned(std::move(painter)), mPainter(mOwned.get()), mHeight(height) {}
    CFTypeID TypeID() const override { return kCGContextTypeID; }

    QPainter& Painter() { return *mPainter; }
    int Height() const { return mHeight; }
    // A native rectangle (bottom-left origin) as a top-down Qt rectangle.
    QRectF ToQt(const CGRect& r) const;
    CGInterpolationQuality Interpolation() const { return mInterpolation; }
    void setInterpolation(CGInterpolationQuality quality);
    // What CGContextFillRect fills with; opaque black at first.
    const QColor& FillColor() const { return mFillColor; }
    void setFillColor(const QColor& color) { mFillColor = color; }
    // The painter's state and the context's own (interpolation, fill colour).
    void Save();
    void Restore();

    // Transparency groups: drawing after Begin is bounded by rect (and the
    // target) and composited at End onto what lies under it, at the alpha
    // and blend mode the context had at Begin. Groups nest. The interpolation
    // quality is context state: it carries across End.
    //
    // A group composited at alpha 1 with the normal blend mode draws straight
    // onto the target under a clip: source-over is associative, so the pixels
    // are those of a group with its own buffer, and no buffer is made. (Inside
    // such a group a clear acts on the target.) Any other group draws into a
    // buffer, which the context keeps for the next group of its size.
    // A graphics state saved inside a group and not restored ends with it.
    void BeginTransparencyLayer(const CGRect& rect);
    void EndTransparencyLayer();
    int OpenTransparencyLayers() const { return int(mLayers.size()); }
    // Test seam: every group gets a buffer of its own, as a translucent one does.
    void setBufferEveryGroup(bool always) { mBufferEveryGroup = always; }
    // Buffers of closed groups kept for later ones.
    int SpareBuffers() const { return int(mSpareBuffers.size()); }

private:
    struct TransparencyLayer {
        QPainter* outer = nullptr;         // where drawing went before the group
        std::unique_ptr<QImage> buffer;    // none: drawn straight through; on the heap, as a painter is open on it
        std::unique_ptr<QPainter> painter; // on the buffer
        QPointF origin;                    // of the buffer, in the outer painter's device (logical) coordinates
        std::size_t savedStates = 0;       // graphics states saved before the group began
    };
    bool drawsStraightThrough() const;
    void beginStraightThrough(const CGRect& rect, bool empty);
    void beginBuffered(const CGRect& rect, const QRect& bounds, qreal ratio);
    std::unique_ptr<QImage> takeBuffer(QSize pixels, qreal ratio);
    void keepBuffer(std::unique_ptr<QImage> buffer);

    std::unique_ptr<QPainter> mOwned;
    QPainter* mPainter;
    int mHeight;
    CGInterpolationQuality mInterpolation = CGInterpolationQuality::Default;
    QColor mFillColor = Qt::black;
    struct SavedState {
        CGInterpolationQuality interpolation;
        QColor fillColor;
    };
    std::vector<SavedState> mSaved;
    std::vector<TransparencyLayer> mLayers;
    std::vector<std::unique_ptr<QImage>> mSpareBuffers;
    bool mBufferEveryGroup = false;
};

class CGImage : public CFObject {
public:
    explicit CGImage(QImage image) : mImage(std::move(image)) {}
    CFTypeID TypeID() const override { return kCGImageTypeID; }
    const QImage& Image() const { return mImage; }

private:
    QImage mImage;
};

// An off-screen layer with a context of its own.
class CGLayer : public CFObject {
public:
    CGLayer(int width, int height);
    ~CGLayer() override;
    CFTypeID TypeID() const override { return kCGLayerTypeID; }
    QImage& Image() { return mImage; }
    CGContext& Context() { return *mContext; }
    CGSize Size() const { return {float(mImage.width()), float(mImage.height())}; }

private:
    QImage mImage;
    std::unique_ptr<CGContext> mContext;
};

// ---- foundation ----
void CFRelease(CFTypeRef object);
CFTypeRef CFRetain(CFTypeRef object);
CFTypeID CFGetTypeID(CFTypeRef object);
CFTypeID CGImageGetTypeID();
CFTypeID CGLayerGetTypeID();
// Live native objects in this process, for tests that check nothing leaks.
int LiveObjectCount();

// ---- images ----
CFTypeRef CGImageCreateFromQImage(const QImage& image);
int CGImageGetWidth(CFTypeRef image);
int CGImageGetHeight(CFTypeRef image);

// ---- layers ----
// A transparent layer of size (rounded up to whole pixels); nullptr when the
// context is not one or no bitmap of that size can be made.
CFTypeRef CGLayerCreateWithContext(CFTypeRef context, CGSize size);
CFTypeRef CGLayerGetContext(CFTypeRef layer); // not owned by the caller
CGSize CGLayerGetSize(CFTypeRef layer);

// ---- contexts ----
void CGContextSaveGState(CFTypeRef context);
void CGContextRestoreGState(CFTypeRef context);
void CGContextClipToRect(CFTypeRef context, CGRect rect);
void CGContextSetInterpolationQuality(CFTypeRef context, CGInterpolationQuality quality);
void CGContextBeginTransparencyLayerWithRect(CFTypeRef context, CGRect rect);
void CGContextEndTransparencyLayer(CFTypeRef context);
void CGContextDrawLayerInRect(CFTypeRef context, CGRect rect, CFTypeRef layer);
// At the layer's own size, its lower-left corner on point.
void CGContextDrawLayerAtPoint(CFTypeRef context, CGPoint point, CFTypeRef layer);
void CGContextDrawImage(CFTypeRef context, CGRect rect, CFTypeRef image);
void CGContextDrawTiledImage(CFTypeRef context, CGRect tile, CFTypeRef image);
void CGContextClearRect(CFTypeRef context, CGRect rect);
// Components 0 to 1, not premultiplied.
void CGContextSetRGBFillColor(CFTypeRef context, float red, float green, float blue, float alpha);
void CGContextFillRect(CFTypeRef context, CGRect rect);
void CGContextSetAlpha(CFTypeRef context, float alpha);

// Owns one reference to a native object and gives it back when replaced or
// destroyed.
class CFHandle {
public:
    CFHandle() = default;
    explicit CFHandle(CFTypeRef object) : mObject(object) {}
    ~CFHandle() { reset(); }
    CFHandle(CFHandle&& other) noexcept : mObject(other.release()) {}
    CFHandle& operator=(CFHandle&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }
    CFHandle(const CFHandle&) = delete;
    CFHandle& operator=(const CFHandle&) = delete;

    CFTypeRef get() const { return mObject; }
    explicit operator bool() const { return mObject != nullptr; }
    // Gives back the held object (if any) and holds replacement instead.
    void reset(CFTypeRef replacement = nullptr) {
        CFTypeRef old = mObject;
        mObject = replacement;
        if (old) CFRelease(old);
    }
    CFTypeRef release() {
        CFTypeRef object = mObject;
        mObject = nullptr;
        return object;
    }

private:
    CFTypeRef mObject = nullptr;
};

} // namespace native
