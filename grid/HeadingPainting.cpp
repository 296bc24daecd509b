// Painting the heading strip: rendered once into a picture at the paint's
// resolution and drawn pinned to the top of the view at every paint.
#include "grid/ruVexTabulon.h"

#include "framework/FigureShape.h"
#include "framework/Numbers.h"
#include "grid/PictureParts.h"

#include <QColor>
#include <algorithm>
#include <cmath>

namespace ruVexTabulon {

using framework::Max;
using framework::New;
using framework::Picture;
using framework::ToInteger;

void tabulon::DrawHeader(Graphics& g, const DoubleRectRef& area, double scale, double originX, double originY) {
    settleTextSize(g);
    if (!(scale > 0)) return;
    // Settles the layer width the strip spans.
    const auto widths = TranslateColumnWidths();
    // The layer y at the view's top edge, whatever the scale of this paint.
    const double zoom = Zoom() > 0 ? Zoom() : 1;
    const ruVexGeometry::DoubleRect strip(0, Max(0, ScrollPositionY() / zoom), ScrollingLayerWidth(), mHeadingHeight,
                                          0);
    if (!strip.Overlaps(area)) return;

    // The strip lands on g at whole pixels of g, from its top-left there
    // (as a cell does), and a part of it holds a rectangle of those pixels:
    // drawn at any paint, old or new, a part shows each pixel where the whole
    // strip would. Pixels of g at this scale, in doubles: a deep zoom takes
    // them past Int32.
    const double stripX = std::trunc(std::floor(scale * strip.left()) - scale * originX);
    const double stripY = std::trunc(std::floor(scale * strip.top()) - scale * originY);
    const double drawnWidth = std::trunc(scale * strip.width());
    const double drawnHeight = std::trunc(scale * strip.height());
    // A strip of less than a pixel still has its picture (of a picture's
    // least size) and its events, and shows nothing.
    const double stripWidth = Max(1, drawnWidth);
    const double stripHeight = Max(1, drawnHeight);
    // Along one side: all of the strip where a picture of all of it is no
    // larger than g, else what of it lies on g.
    const auto span = [](double origin, double length, int target) {
        return parts::within(length, 1, std::max(1, target), -origin, target - origin);
    };
    const parts::Span x = span(stripX, stripWidth, g.Width());
    const parts::Span y = span(stripY, stripHeight, g.Height());
    const QRectF needed(x.start, y.start, x.length, y.length);
    const bool whole = parts::isWhole(needed, stripWidth, stripHeight);
    if (!whole && (needed.width() <= 0 || needed.height() <= 0)) return;
    // At the backing scale; a strip part larger than a picture may be at it
    // (a wide cached layer at a backing scale of 2 or more) is made at one
    // pixel per pixel of g, as a cell is: no part of g is larger than that.
    int bs = std::max(1, BackingScale());
    if (bs > 1 && !Picture::CanMake(ToInteger(needed.width() * bs), ToInteger(needed.height() * bs))) bs = 1;
    const double fullWidth = stripWidth * bs;

    const bool live = !RenderingIntoPicture();
    PictureRef picture = RenderedHeading;
    const bool reusable = picture && mHeadingBuiltScale == scale && mHeadingBuiltWidth == fullWidth &&
                          parts::covers(mHeadingPart, needed);
    if (!reusable) {
        picture = New<Picture>(ToInteger(needed.width() * bs), ToInteger(needed.height() * bs));
        const DropCount::Watch drops = mHeadingDrops.watch();
        // A copy: an owner's heading handler may change the widths while it runs.
        renderHeading(*picture, std::vector<Int32>(widths.begin(), widths.end()), scale, bs, whole,
                      needed.left() * bs, needed.top() * bs, fullWidth);
        // Drawn as a plain copy when nothing in it is translucent.
        const QImage& image = picture->Image();
        if (CompactPictures && parts::allOpaque(image, image.rect())) picture = New<Picture>(image, false);
        // A render into a picture keeps the live heading picture; a strip
        // that a handler dropped while it was drawn shows what it changed
        // at the next paint.
        if (live && drops.nothingDropped()) {
            RenderedHeading = picture;
            mHeadingBuiltScale = scale;
            mHeadingBuiltWidth = fullWidth;
            mHeadingPart = needed;
        }
    }

    const QRectF shown = reusable ? mHeadingPart : needed;
    if (drawnWidth < 1 || drawnHeight < 1) return;
    g.DrawPicture(picture, ToInteger(stripX + shown.left()), ToInteger(stripY + shown.top()), ToInteger(shown.width()),
                  ToInteger(shown.height()), 0, 0, picture->Width(), picture->Height());
}

// The heading strip (fullWidth device pixels wide) drawn into picture, which
// holds all of it or the part from (left, top) device pixels on.
void tabulon::renderHeading(Picture& picture, const std::vector<Int32>& widths, double scale, int bs, bool whole,
                            double left, double top, double fullWidth) {
    Graphics base(picture.Image());
    framework::Ref<Graphics> sub;
    if (!whole)
        sub = base.Clip(-ToInteger(left), -ToInteger(top), ToInteger(fullWidth),
                        ToInteger(Max(1, scale * mHeadingHeight) * bs));
    Graphics& hg = sub ? *sub : base;

    double acc = 0;
    // An owner's handler may lower the column count while the strip is drawn:
    // no event names a column the grid no longer has.
    for (std::size_t i = 0; i < widths.size() && Int32(i) < ColumnCount(); ++i) {
        const Int32 column = Int32(i);
        const Int32 x0 = ToInteger(scale * acc * bs);
        const Int32 w = column < ColumnCount() - 1 ? ToInteger(scale * (acc + widths[i]) * bs - x0) : hg.Width() - x0;
        if (widths[i] <= 0) continue;
        const framework::Ref<Graphics> cg = hg.Clip(x0, 0, w, ToInteger(mHeadingHeight * scale * bs));
        const Int32 box = ToInteger(scale * (18 * bs));
        const Int32 inset = ToInteger(2 * scale);
        const bool checkAll = ColumnType(column) == CellTypeCheckBox && ColumnCheckAll(column);
        const double textWidth = checkAll ? ToInteger(cg->Width() - box + 2 * scale) : cg->Width();

        if (!HeadingBackGroundPaint.Raise(*cg, column)) StandardHeadingBackgroundPaint(*cg, column);
        if (column >= ColumnCount()) break;
        cg->setForeColor(mHeadingTextColor);
        cg->setTextSize(float((mHeadingTextSize != 0 ? mHeadingTextSize : cg->TextSize()) * scale * bs));
        const bool hasHeading = i < ColumnHeadings.size();
        const QString text = hasHeading ? ColumnHeadings[i] : QString();
        Int32 textX = 3;
        switch (ColumnAlignment(column)) {
        case AlignCenter: textX = ToInteger(textWidth / 2 - cg->StringWidth(text) / 2); break;
        case AlignRight: textX = ToInteger(textWidth - cg->StringWidth(text) - 3); break;
        default: break;
        }
        if (checkAll) textX = ToInteger(double(textX) + box + 2 * scale);
        const Int32 textY = ToInteger(cg->TextAscent() + ToInteger(cg->Height() - cg->TextHeight()) / 2);

        if (!HeadingTextPaint.Raise(*cg, column, textX, textY)) {
            cg->setForeColor(mHeadingTextColor);
            Int32 reserve = 0;
            if (column == SortColumn) {
                reserve = cg->Height();
                DrawSortTriangle(*cg, SortDesending);
            }
            if (hasHeading) DrawStringTruncated(*cg, text, textX, textY, cg->Width() - reserve);
        }
        if (checkAll) {
            const PictureRef pic = GetCheckboxImage(ColumnCheckAllChecked(column), Color(0), this);
            if (pic)
                cg->DrawPicture(pic, inset, ToInteger((cg->Height() - box) / 2.0), box, box, 0, 0, pic->Width(),
                                pic->Height());
        }
        acc += widths[i];
    }
}

// Heights divide as at least 1, so a strip of no height stays finite.
void tabulon::StandardHeadingBackgroundPaint(Graphics& g, int column) {
    const Color base = mHeadingBGColor;
    float h = 0, s = 0, v = 0;
    QColor(base.Red(), base.Green(), base.Blue()).getHsvF(&h, &s, &v);
    const double hue = std::max(0.0f, h); // a grey has no hue
    const double saturation = s;
    const double value = v;
    const int w = g.Width();
    const int ht = g.Height();
    const double height = Max(1, ht);
    const auto colour = [&](double s, double v, int alpha) { g.setForeColor(mhsv(hue, s, v, alpha)); };
    // The shading is a line per pixel row: only the rows the context can
    // reach are drawn (with a row to spare on each side), so a heading
    // millions of pixels high at a deep zoom costs what its visible part does.
    const QRectF drawable = g.DrawableArea();
    const int firstLine = std::max(0, framework::SaturatingSubtract(ToInteger(framework::Floor(drawable.top())), 1));
    const int lastLine = std::min(ht, framework::SaturatingAdd(ToInteger(framework::Ceil(drawable.bottom())), 1));

    if (column == SortColumn) {
        for (int y = lastLine; y >= firstLine; --y) {
            colour(saturation * 1.1, (value + 0.2) - ((ht - y) / height) * 0.2, 0);
            g.DrawLine(0, y, w, y);
        }
        colour(saturation, value - 0.5, 200);
        g.DrawRect(0, 0, column == ColumnCount() - 1 ? w : framework::SaturatingAdd(w, 1), ht);
        return;
    }
    colour(saturation * 1.2, value + 0.3, 0);
    g.FillRect(0, 0, w, ht);
    colour(saturation, value * 0.5, 180);
    g.DrawLine(0, 0, 0, ht);
    g.DrawLine(0, ht - 1, w, ht - 1);
    if (column == ColumnCount() - 1) g.DrawLine(w - 1, 0, w - 1, ht);
    const int top = ToInteger(ht * 0.5);
    const double span = Max(1, ht - top);
    for (int y = std::max(top, firstLine); y <= lastLine; ++y) {
        colour(saturation, value - 0.3, ToInteger(((ht - y) / span) * 100 + 155));
        g.DrawLine(0, y, w, y);
    }
}

tabulon::Color tabulon::mhsv(double hue, double saturation, double value, int alpha) {
    return Color::HSV(hue, saturation, value, alpha);
}

void tabulon::DrawSortTriangle(Graphics& g, bool descending) {
    Int32 s = ToInteger(g.TextSize() / 2);
    if (s % 2 != 0) s += 1;
    framework::FigureShape shape;
    if (descending) {
        shape.AddLine(0, 0, 1.2 * s, 0);
        shape.AddLine(1.2 * s, 0, 0.6 * s, s);
        shape.AddLine(0.6 * s, s, 0, 0);
    } else {
        shape.AddLine(0, s, 1.2 * s, s);
        shape.AddLine(1.2 * s, s, 0.6 * s, 0);
        shape.AddLine(0.6 * s, 0, 0, s);
    }
    shape.Fill = 100;
    shape.FillColor = g.ForeColor();
    g.DrawObject(shape, g.Width() - 2 * s, ToInteger(g.Height() / 2.0 - s / 2.0));
}

} // namespace ruVexTabulon
