#pragma once
// An off-screen bitmap over QImage (ARGB32 premultiplied). A picture made with
// an alpha channel starts transparent; one without starts opaque white and may
// carry a separate Mask (white = transparent, black = opaque).
#include "framework/Graphics.h"
#include "framework/Ref.h"

#include <QImage>

namespace framework {

class Picture : public Object {
public:
    // The largest picture the framework makes, in pixels; larger requests fail.
    static constexpr long long MaxPixels = 64LL * 1024 * 1024;
    static constexpr int MaxSide = 32767;

    // With an alpha channel. Raises OutOfBoundsException for a size that cannot be made.
    Picture(int width, int height);
    // depth 32 without an alpha channel.
    Picture(int width, int height, int depth);
    // Without alpha the image's own transparency is dropped (it shows opaque).
    explicit Picture(QImage image, bool alpha = true);
    ~Picture() override;

    // Whether a picture of that size can be made at all.
    static bool CanMake(long long width, long long height);

    int Width() const { return mImage.width(); }
    int Height() const { return mImage.height(); }
    bool HasAlphaChannel() const { return mAlpha; }

    // The picture's own Graphics, the same object on every call.
    Ref<framework::Graphics> Graphics();

    // The mask of a picture without an alpha channel, made on first request
    // when create is True; Nil for a picture with an alpha channel.
    Ref<Picture> Mask(bool create = true);
    bool HasMask() const { return static_cast<bool>(mMask); }
    // Turns a mask into this picture's transparency.
    void ApplyMask(const Ref<Picture>& mask);

    // The pixels as they look: the mask applied to a picture without alpha.
    QImage Composited() const;
    QImage& Image();
    const QImage& Image() const { return mImage; }

    // A native image copied from this picture (kind 0); the caller owns it and
    // gives it back with native::CFRelease.
    void* CopyOSHandle(int kind = 0) const;

private:
    void endPainting();

    QImage mImage;
    bool mAlpha = true;
    Ref<framework::Graphics> mGraphics;
    Ref<Picture> mMask;
};

} // namespace framework
