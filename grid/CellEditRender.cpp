// The editor's drawing: the backing picture (field, frame, selection, text,
// caret), painting it into the owner's drawing, and the horizontal scroll
// that keeps a caret position in view. Everything inside the picture is in
// picture pixels, BackingScale of them per view pixel.
#include "grid/CellEdit.h"

#include "framework/Color.h"
#include "framework/Numbers.h"
#include "framework/System.h"
#include "framework/Text.h"

#include <QFontMetricsF>
#include <algorithm>

namespace ruVexTabulon {

using framework::Color;
using framework::ToInteger;

namespace {
constexpr double kInset = 3; // picture pixels between the field's left edge and the text

constexpr Color kField(0xFFFFFF);
constexpr Color kFrameTop(0x69000000);
constexpr Color kFrameSides(0xB6000000);
constexpr Color kFrameBottom(0xD5000000);
constexpr Color kInactiveSelection(0xBBBBBB);
constexpr Color kInk(0x000000);
} // namespace

long long CellEdit::pictureWidth() const { return static_cast<long long>(mWidth) * BackingScale; }
long long CellEdit::pictureHeight() const { return static_cast<long long>(Height) * BackingScale; }

double CellEdit::pictureTextSize() const {
    return (TextSize > 0 ? TextSize : framework::Graphics::DefaultTextSize) * BackingScale;
}

double CellEdit::measure(int count) const {
    if (render) return QFontMetricsF(mFont, &render->Image()).horizontalAdvance(framework::Left(mText, count));
    QImage device(1, 1, QImage::Format_ARGB32_Premultiplied); // pictures' resolution
    return QFontMetricsF(mFont, &device).horizontalAdvance(framework::Left(mText, count));
}

void CellEdit::doRender(bool silent) {
    if (mWidth < 1 || Height < 1) return;
    const long long W = pictureWidth();
    const long long H = pictureHeight();
    if (!framework::Picture::CanMake(W, H)) {
        render = nullptr; // no picture is better than one of another size
        return;
    }
    if (!render || render->Width() != W || render->Height() != H)
        render = framework::New<framework::Picture>(int(W), int(H));
    framework::Graphics& g = *render->Graphics();

    g.setForeColor(kField);
    g.FillRect(0, 0, double(W), double(H));
    const double right = double(W), bottom = double(H - 1);
    const struct {
        double x1, y1, x2, y2;
        Color color;
    } frame[] = {
        {0, 0, right, 0, kFrameTop},          {0, 1, right, 1, kFrameSides}, {0, bottom, right, bottom, kFrameBottom},
        {0, 0, 0, bottom, kFrameSides},       {right - 1, 0, right - 1, bottom, kFrameSides},
    };
    for (const auto& line : frame) {
        g.setForeColor(line.color);
        g.DrawLine(line.x1, line.y1, line.x2, line.y2);
    }

    g.setTextSize(pictureTextSize());
    g.setTextFont(TextFont);
    mFont = g.Font();
    mRenderedTextSize = pictureTextSize();
    AdjustOffset(-1);

    const int start = SelStart();
    const double end = ToInteger(measure(framework::SaturatingAdd(start, SelLength())));
    const double startWidth = measure(start);
    const double before = ToInteger(startWidth);
    const double ascent = g.TextAscent();
    const double textHeight = g.TextHeight();
    const double textLeft = kInset - xOffset;
    if (SelLength() > 0) {
        g.setForeColor(mActive && mHasFocus ? framework::System::HighlightColor() : kInactiveSelection);
        g.FillRect(textLeft + before, ToInteger((H - ascent) / 2 - 1), end - before, textHeight);
    }
    g.setForeColor(kInk);
    g.DrawString(mText, textLeft, ascent + ToInteger(H - textHeight) / 2);
    if (CaretVisible && mHasFocus && mActive) {
        const double x = ToInteger(textLeft + startWidth);
        g.DrawLine(x, ToInteger((H - ascent) / 2), x, ToInteger(H - (H - ascent) / 2));
    }
    if (!silent) NeedsDisplay.Raise(*this);
}

void CellEdit::Paint(framework::Graphics& g, bool force) {
    // A picture of another size or text size than the editor's now would
    // show stretched until the next render: render it now.
    const bool stale = render && (render->Width() != pictureWidth() || render->Height() != pictureHeight() ||
                                  mRenderedTextSize != pictureTextSize());
    if (!render || force || stale) doRender(true);
    if (render)
        g.DrawPicture(render, Left, Top, mWidth, Height, 0, 0, render->Width(), render->Height());
}

void CellEdit::invalidate() {
    render = nullptr;
    doRender(true);
}

void CellEdit::AdjustOffset(int position) {
    if (!render) renderNow();
    if (!render) return; // nothing is shown, so nothing needs scrolling
    const double W = double(pictureWidth());
    const double T = pictureTextSize(); // the margin, in picture pixels like W
    const double w = ToInteger(measure(framework::Len(mText)));
    if (w < W - T) {
        if (mAlignment < AlignCenter) xOffset = 0;
        else if (mAlignment == AlignCenter) xOffset = ToInteger(-(W - w) / 2);
        else if (mAlignment == AlignRight) xOffset = ToInteger(-((W - T / 2) - w));
        return;
    }
    if (position < 0) return;
    const double a = ToInteger(measure(position));
    const double nextWidth = measure(framework::SaturatingAdd(position, 1));
    const double b = ToInteger(nextWidth);
    if (a < xOffset) xOffset = ToInteger(std::max(0.0, a - T / 2));
    const double m = ToInteger(nextWidth + T / 2);
    // The character after the caret ends 3 pixels before the right edge.
    if (W < m - xOffset) xOffset = ToInteger(b - W + 2 * kInset);
}

int CellEdit::IndexFromX(int x) {
    // x is in view pixels, widths and xOffset in picture pixels.
    const double X = double(x) * BackingScale + xOffset;
    const int length = framework::Len(mText);
    // Widths grow with the count: the first count whose width reaches X.
    int low = 0, high = length + 1;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (measure(middle) >= X) high = middle;
        else low = middle + 1;
    }
    return low;
}

} // namespace ruVexTabulon
