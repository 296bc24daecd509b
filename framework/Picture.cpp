/*
 * Holds a bitmap, the Graphics that paints on it and an optional mask, and combines mask and
 * pixels on request. ApplyMask changes the picture for good, while Composited computes the same
 * kind of result in a copy. A Graphics handed out may outlive the pixels, so endPainting has to
 * run before mImage is replaced or destroyed.
 */
#include "framework/Picture.h"

#include "framework/Exceptions.h"
#include "native/CoreGraphics.h"

namespace framework {

namespace {
QImage makeImage(int width, int height, bool alpha) {
    if (!Picture::CanMake(width, height)) throw OutOfBoundsException("picture size out of range");
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) throw OutOfBoundsException("picture could not be made");
    image.fill(alpha ? Qt::transparent : Qt::white);
    return image;
}
} // namespace

// The sides are tested before the product, which keeps it far inside the long long range. 8192 by
// 8192 is exactly MaxPixels and passes; 8192 by 8193 fails.
bool Picture::CanMake(long long width, long long height) {
    return width >= 1 && height >= 1 && width <= MaxSide && height <= MaxSide &&
           width * height <= MaxPixels;
}

Picture::Picture(int width, int height) : mImage(makeImage(width, height, true)), mAlpha(true) {}

Picture::Picture(int width, int height, int) : mImage(makeImage(width, height, false)), mAlpha(false) {}

// An opaque picture keeps an opaque format, which draws as a plain copy.
Picture::Picture(QImage image, bool alpha)
    : mImage(image.convertToFormat(alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32)),
      mAlpha(alpha) {}

Picture::~Picture() { endPainting(); }

// The Graphics may be shared beyond this picture: its painter must not stay
// on pixels that go away.
void Picture::endPainting() {
    if (mGraphics) mGraphics->EndOwnedPainting();
    mGraphics = nullptr;
}

Ref<framework::Graphics> Picture::Graphics() {
    // After ApplyMask this makes a new Graphics, on the replaced image.
    if (!mGraphics) mGraphics = New<framework::Graphics>(mImage);
    return mGraphics;
}

QImage& Picture::Image() { return mImage; }

Ref<Picture> Picture::Mask(bool create) {
    if (mAlpha) return nullptr;
    if (!mMask && create) {
        mMask = New<Picture>(Width(), Height(), 32);
        mMask->Image().fill(Qt::black); // black: fully opaque
    }
    return mMask;
}

void Picture::ApplyMask(const Ref<Picture>& mask) {
    const Picture& m = *mask;
    endPainting();
    // Colours are not premultiplied in this format, so alpha can change without touching them; the
    // last conversion multiplies them in.
    QImage result = mImage.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            // Grey 55 in the mask gives alpha 200. Pixels beyond the mask's edge keep their own
            // alpha.
            const int alpha = (x < m.Width() && y < m.Height()) ? 255 - qGray(m.Image().pixel(x, y)) : 255;
            // The two alphas multiply: 200 from the mask and 128 in the picture give 200 * 128 /
            // 255 = 100.
            line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), alpha * qAlpha(line[x]) / 255);
        }
    }
    mImage = result.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // From here on Mask answers Nil and Composited returns the image unchanged, so the mask is not
    // applied twice.
    mAlpha = true;
    mMask = nullptr;
}

QImage Picture::Composited() const {
    if (mAlpha || !mMask) return mImage;
    QImage result = mImage.convertToFormat(QImage::Format_ARGB32);
    const QImage& mask = mMask->Image();
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            const int alpha = (x < mask.width() && y < mask.height()) ? 255 - qGray(mask.pixel(x, y)) : 255;
            // The mask alone decides the alpha here, because a picture that reaches this point has
            // no alpha channel.
            line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), alpha);
        }
    }
    return result.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void* Picture::CopyOSHandle(int) const { return native::CGImageCreateFromQImage(Composited()); }

} // namespace framework
