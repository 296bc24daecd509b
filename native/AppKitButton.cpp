/*
 * Renders a push button or checkbox off screen through the Qt application style and hands the
 * pixels back as a native image. A caller gets a bitmap from the button, has the button paint into
 * it, then takes the image from the bitmap. Painting must come before the first image request,
 * since that image is a cached copy.
 */
#include "native/AppKitButton.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <cmath>

namespace native {

NSBitmapImageRep::NSBitmapImageRep(const CGRect& rect, double scale) {
    // Rounded up, at least one pixel: 10.5 points at scale 1.5 give 15.75, so 16.
    const int width = std::max(1, int(std::ceil(rect.width * scale)));
    const int height = std::max(1, int(std::ceil(rect.height * scale)));
    mImage = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    mImage.setDevicePixelRatio(scale > 0 ? scale : 1);
    mImage.fill(Qt::transparent);
}

CFTypeRef NSBitmapImageRep::CGImage() {
    if (!mCGImage) mCGImage.reset(CGImageCreateFromQImage(mImage));
    return mCGImage.get();
}

std::unique_ptr<NSBitmapImageRep> NSButton::bitmapImageRepForCachingDisplayInRect(const CGRect& rect,
                                                                                   double scale) const {
    return std::make_unique<NSBitmapImageRep>(rect, scale);
}

void NSButton::cacheDisplayInRect(const CGRect& rect, NSBitmapImageRep& rep) const {
    QStyle* style = QApplication::style();
    if (!style) return;
    QPainter painter(&rep.Image());
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Puts rect's corner at the bitmap's origin: with rect.x 5, a frame at x 5 lands at 0.
    painter.translate(-rect.x, -rect.y);
    QStyleOptionButton option;
    option.state = QStyle::State_Enabled | QStyle::State_Active | (mState ? QStyle::State_On : QStyle::State_Off);
    option.palette = QApplication::palette();
    if (mButtonType == NSSwitchButton) {
        // The box at the style's own size, centred in the frame as the native one is.
        const int width = style->pixelMetric(QStyle::PM_IndicatorWidth, &option);
        const int height = style->pixelMetric(QStyle::PM_IndicatorHeight, &option);
        // A 13 wide box in a 20 wide frame at x 0 starts at 3.5, cut to 3.
        option.rect = QRect(int(mFrame.x + (mFrame.width - width) / 2), int(mFrame.y + (mFrame.height - height) / 2),
                            width, height);
        style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter);
    } else {
        option.rect = QRect(int(mFrame.x), int(mFrame.y), int(mFrame.width), int(mFrame.height));
        option.text = mTitle;
        style->drawControl(QStyle::CE_PushButton, &option, &painter);
    }
}

} // namespace native
