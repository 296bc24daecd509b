#pragma once
// Stand-in for the native toolkit's button, as far as a control draws one off
// screen: a checkbox (switch) button laid out in a frame, captured into a
// bitmap and read back as a native image. The style of the platform draws it.
#include "native/CoreGraphics.h"

#include <QImage>
#include <QString>
#include <memory>

namespace native {

// A bitmap a view caches its display into, at a number of pixels per point.
class NSBitmapImageRep {
public:
    NSBitmapImageRep(const CGRect& rect, double scale);
    QImage& Image() { return mImage; }
    // A native image of the bitmap, owned by the bitmap (valid while it lives).
    CFTypeRef CGImage();

private:
    QImage mImage;
    CFHandle mCGImage;
};

class NSButton {
public:
    static constexpr int NSSwitchButton = 3; // the checkbox button type

    // alloc and initWithFrame:
    explicit NSButton(const CGRect& frame) : mFrame(frame) {}
    void setTitle(const QString& title) { mTitle = title; }
    void setButtonType(int type) { mButtonType = type; }
    void setState(int state) { mState = state; }

    // A bitmap for rect at scale pixels per point, transparent.
    std::unique_ptr<NSBitmapImageRep> bitmapImageRepForCachingDisplayInRect(const CGRect& rect, double scale) const;
    // Draws the button as it shows into rep (rect in the button's points).
    void cacheDisplayInRect(const CGRect& rect, NSBitmapImageRep& rep) const;

private:
    CGRect mFrame;
    QString mTitle;
    int mButtonType = 0;
    int mState = 0;
};

} // namespace native
