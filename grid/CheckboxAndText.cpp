// The checkbox pictures, text shortened to fit and the system's selected-text
// colour, which the cell and heading painting draw with.
#include "grid/ruVexTabulon.h"

#include "framework/System.h"
#include "framework/Text.h"
#include "native/AppKitButton.h"

#include <algorithm>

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

namespace {
// Whether text is laid out left to right, one character a UTF-16 unit, in
// scripts whose shaping changes a width only by kerning and ligatures.
bool isSimpleText(const QString& text) {
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x0590; });
}
} // namespace

void tabulon::DrawStringTruncated(Graphics& g, const QString& text, int x, int y, int width) {
    const int left = x < 0 ? 0 : x;
    if (g.StringWidth(text) < width) {
        g.DrawString(text, left, y);
        return;
    }
    const QString ellipsis = QStringLiteral("...");
    QString shortened = text;
    // Every shortening is measured until one fits. Those that the whole
    // text's own shaping shows wider than width by more than half a line
    // height (over twice what kerning and ligatures at the cut can take
    // back) are skipped, down to two characters at most, where the
    // measuring ends.
    if (text.size() > 2 && isSimpleText(text)) {
        const double lineHeight = g.TextHeight();
        if (!(mEllipsis.lineHeight == lineHeight && mEllipsis.font == g.Font()))
            mEllipsis = {g.Font(), lineHeight, g.StringWidth(ellipsis)};
        const double limit = width + lineHeight / 2 - mEllipsis.width;
        int kept = int(text.size());
        while (kept > 2 && g.CursorX(text, kept) > limit) --kept;
        shortened = text.left(kept);
    }
    for (;;) {
        if (!(g.StringWidth(shortened + ellipsis) > width)) break;
        shortened = framework::Left(shortened, framework::Len(shortened) - 1);
        if (framework::Len(shortened) < 2) break;
    }
    g.DrawString(shortened + ellipsis, left, y);
}

tabulon::Color tabulon::HighlightedTextColor() { return framework::System::HighlightedTextColor(); }

} // namespace ruVexTabulon
