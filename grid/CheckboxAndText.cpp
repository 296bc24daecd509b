// The checkbox pictures, text shortened to fit and the system's selected-text
// colour, which the cell and heading painting draw with.
#include "grid/ruVexTabulon.h"

#include "framework/System.h"
#include "framework/Text.h"
#include "native/AppKitButton.h"


namespace ruVexTabulon {

using framework::New;
using framework::Picture;

namespace {
// The two pictures every grid of the process shares, and the backing scale
// they were made for: while there are none, a first scale drops nothing.
struct CheckboxPictures {
    double backingScale = 1;
    framework::Ref<Picture> checkedPic;
    framework::Ref<Picture> uncheckedPic;
};

CheckboxPictures& checkboxPictures() {
    static CheckboxPictures shared;
    return shared;
}

double windowBackingScale(const QWidget& control) { return control.window()->devicePixelRatioF(); }

// Lets the system draw its checkbox button off screen, captured in an 18-point
// frame and filling the whole picture.
framework::Ref<Picture> drawCheckbox(bool checked, int side) {
    const native::CGRect frame{0, 0, 18, 18};
    native::NSButton button(frame);
    button.setTitle(QString());
    button.setButtonType(native::NSButton::NSSwitchButton);
    button.setState(checked ? 1 : 0);
    const auto rep = button.bitmapImageRepForCachingDisplayInRect(frame, side / 18.0);
    button.cacheDisplayInRect(frame, *rep);

    auto picture = New<Picture>(side, side);
    // A drawing context of its own, so the shared picture keeps no painter.
    framework::Graphics g(picture->Image());
    native::CGContextDrawImage(g.Handle(framework::Graphics::HandleTypeCGContextRef),
                               {0, 0, float(side), float(side)}, rep->CGImage());
    return picture;
}
} // namespace

// The scale is compared as it is, so a fractional backing scale keeps its
// pictures until it changes.
tabulon::PictureRef tabulon::GetCheckboxImage(bool checked, Color, QWidget* control) {
    if (!control) return nullptr;
    CheckboxPictures& shared = checkboxPictures();
    const double factor = windowBackingScale(*control);
    if (factor != shared.backingScale) {
        shared.checkedPic = nullptr;
        shared.uncheckedPic = nullptr;
        shared.backingScale = factor;
    }
    PictureRef& slot = checked ? shared.checkedPic : shared.uncheckedPic;
    if (!slot) slot = drawCheckbox(checked, shared.backingScale == 1 ? 18 : 36);
    return slot;
}

void tabulon::DrawStringTruncated(Graphics& g, const QString& text, int x, int y, int width) {
    const int left = x < 0 ? 0 : x;
    const double wholeWidth = g.StringWidth(text);
    if (wholeWidth < width) {
        g.DrawString(text, left, y);
        return;
    }
    const QString ellipsis = QStringLiteral("...");
    const double lineHeight = g.TextHeight();
    if (!(mShortening.lineHeight == lineHeight && mShortening.font == g.Font()))
        mShortening = {g.Font(), lineHeight, {g.StringWidth(ellipsis), 0}, false};
    // A tab's width, which is a tab stop, is measured for the first text that holds one.
    if (!mShortening.tabStopMeasured && text.contains(QChar::Tabulation)) {
        mShortening.metrics.tabStop = g.StringWidth(QStringLiteral("\t"));
        mShortening.tabStopMeasured = true;
    }
    const qsizetype kept = ShortenedLength(g, text, ellipsis, width, wholeWidth, mShortening.metrics);
    g.DrawString(text.left(kept) + ellipsis, left, y);
}

tabulon::Color tabulon::HighlightedTextColor() { return framework::System::HighlightedTextColor(); }

} // namespace ruVexTabulon
