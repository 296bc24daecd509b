// The checkbox pictures, text shortened to fit and the system's selected-text
// colour, which the cell and heading painting draw with.
#include "grid/ruVexTabulon.h"

#include "framework/System.h"
#include "framework/Text.h"
#include "native/AppKitButton.h"

#include <algorithm>
#include <ranges>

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
// The length of the whole characters the first `units` UTF-16 units of text
// hold: units, or one less where they end inside a surrogate pair.
qsizetype wholeCharacters(const QString& text, qsizetype units) {
    const bool splitsPair =
        units > 0 && units < text.size() && text[units - 1].isHighSurrogate() && text[units].isLowSurrogate();
    return splitsPair ? units - 1 : units;
}

// The length of a prefix of text less its last character (UTF-16 units).
qsizetype lessOne(const QString& text, qsizetype units) { return wholeCharacters(text, units - 1); }

// The first of from..to for which holds is false (to + 1 when none is),
// holds being true for all before it and false for all after.
template <class Predicate>
qsizetype firstFailing(qsizetype from, qsizetype to, Predicate holds) {
    const auto range = std::views::iota(from, to + 1);
    return from + (std::ranges::partition_point(range, holds) - range.begin());
}

// The longest prefix of text (in UTF-16 units) that with the ellipsis is not
// wider than width, of two characters at least, as measuring one character
// less at a time from the whole text would find it; one character, or none
// for a text of one, when no such prefix fits. ellipsisWidth is the
// ellipsis's own width.
qsizetype shortenedLength(const framework::Graphics& g, const QString& text, const QString& ellipsis, int width,
                          double ellipsisWidth) {
    const auto fits = [&](qsizetype units) { return !(g.StringWidth(text.left(units) + ellipsis) > width); };
    const qsizetype lowest = framework::Left(text, 2).size();
    const qsizetype whenNoneFits = lowest > 0 ? lessOne(text, lowest) : 0;
    // A prefix whose advance in the whole text's shaping leaves no room for
    // the ellipsis but half a line height is too wide: kerning, ligatures
    // and the forms of letters at the cut take back far less. That advance
    // grows with the prefix, so the longest that may fit is found by halves.
    const double limit = width + g.TextHeight() / 2 - ellipsisWidth;
    qsizetype kept = wholeCharacters(text, firstFailing(0, text.size(), [&](qsizetype units) {
                                         return !(g.PrefixWidth(text, int(units)) > limit);
                                     }) - 1);
    // Below it, shaping at the cut may make a prefix wider than a longer
    // one, so the eight longest are measured one at a time, as from the end:
    // they reach past the half line height unless marks pile up at the cut.
    // Below those, prefixes are taken to be wider the longer they are, and
    // the longest that fits is found by halves too.
    for (int measured = 0; kept >= lowest && measured < 8; ++measured, kept = lessOne(text, kept))
        if (fits(kept)) return kept;
    if (kept < lowest) return whenNoneFits;
    const qsizetype longest = wholeCharacters(
        text, firstFailing(lowest, kept, [&](qsizetype units) { return fits(wholeCharacters(text, units)); }) - 1);
    return longest < lowest ? whenNoneFits : longest;
}
} // namespace

void tabulon::DrawStringTruncated(Graphics& g, const QString& text, int x, int y, int width) {
    const int left = x < 0 ? 0 : x;
    if (g.StringWidth(text) < width) {
        g.DrawString(text, left, y);
        return;
    }
    const QString ellipsis = QStringLiteral("...");
    const double lineHeight = g.TextHeight();
    if (!(mEllipsis.lineHeight == lineHeight && mEllipsis.font == g.Font()))
        mEllipsis = {g.Font(), lineHeight, g.StringWidth(ellipsis)};
    g.DrawString(text.left(shortenedLength(g, text, ellipsis, width, mEllipsis.width)) + ellipsis, left, y);
}

tabulon::Color tabulon::HighlightedTextColor() { return framework::System::HighlightedTextColor(); }

} // namespace ruVexTabulon
