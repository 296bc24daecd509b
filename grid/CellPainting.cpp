// Painting the visible cells of the scrolling layer: backgrounds, text
// layers and the cell editor, from the per-cell picture caches or through the
// owner's paint events, then the heading; and keeping the caches to the rows
// around the view.
#include "grid/ruVexTabulon.h"

#include "framework/Numbers.h"
#include "grid/PictureParts.h"

#include <QPainter>
#include <QScopedValueRollback>
#include <algorithm>
#include <charconv>
#include <cstring>
#include <map>
#include <vector>

namespace ruVexTabulon {

using framework::Ceil;
using framework::Floor;
using framework::Max;
using framework::New;
using framework::Picture;
using framework::ToInteger;

namespace {
// Appends the decimal text of value, as QString::number writes it, without
// making a string of its own.
void appendDecimal(QString& text, framework::Int32 value) {
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text.append(QLatin1StringView(digits, end - digits));
}

// The row and column of a key as the painting writes them (digits, a colon,
// digits), without the general reading of numbers; any other key as
// ParseCellKey reads it.
bool readCellKey(QStringView key, framework::Int32& row, framework::Int32& column) {
    const auto number = [](QStringView digits, framework::Int32& value) {
        if (digits.isEmpty() || digits.size() > 9) return false;
        framework::Int32 read = 0;
        for (const QChar c : digits) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
            read = read * 10 + (c.unicode() - '0');
        }
        value = read;
        return true;
    };
    const qsizetype colon = key.indexOf(QLatin1Char(':'));
    if (colon > 0 && number(key.left(colon), row) && number(key.mid(colon + 1), column)) return true;
    return ParseCellKey(key, row, column);
}

// A layer keeps only its ink when that leaves out at least this many pixels:
// a fill and a copy cost two drawing calls where the whole layer costs one,
// which pays only where much less is read.
constexpr qint64 kInkSaving = 8192;

// Compares pixels in runs, so the plain stretches of a line cost little.
constexpr int kRun = 16;
bool plainRun(const QRgb* pixels, const QRgb* plain, int count) {
    return std::memcmp(pixels, plain, std::size_t(count) * sizeof(QRgb)) == 0;
}
// The first pixel of line[from, to) that is not plain, or to.
int firstInk(const QRgb* line, const QRgb* plain, int from, int to) {
    while (to - from >= kRun && plainRun(line + from, plain, kRun)) from += kRun;
    while (from < to && line[from] == plain[0]) ++from;
    return from;
}
// The last pixel of line[from, to) that is not plain, or from - 1.
int lastInk(const QRgb* line, const QRgb* plain, int from, int to) {
    while (to - from >= kRun && plainRun(line + to - kRun, plain, kRun)) to -= kRun;
    while (to > from && line[to - 1] == plain[0]) --to;
    return to - 1;
}

// The smallest rectangle of image's top-left size outside which every pixel
// is plain; empty when all are. Most lines are plain: one comparison each.
QRect inkBounds(const QImage& image, QSize size, QRgb plain) {
    const int width = size.width();
    const std::vector<QRgb> plainLine(std::size_t(width), plain);
    int top = -1, bottom = -1, left = width, right = -1;
    for (int y = 0; y < size.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        if (plainRun(line, plainLine.data(), width)) continue;
        if (top < 0) top = y;
        bottom = y;
        left = firstInk(line, plainLine.data(), 0, left);
        right = std::max(right, lastInk(line, plainLine.data(), right + 1, width));
    }
    return top < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// Part r of an image in its own opaque copy, converted as an opaque picture
// converts the whole image: a plain copy where every pixel is opaque.
QImage opaqueCopy(const QImage& image, const QRect& r) {
    const QImage view(image.constScanLine(r.top()) + std::size_t(r.left()) * 4, r.width(), r.height(),
                      image.bytesPerLine(), parts::allOpaque(image, r) ? QImage::Format_RGB32 : image.format());
    return view.convertToFormat(QImage::Format_RGB32).copy();
}

} // namespace

struct tabulon::TextScratch {
    PictureRef picture;
    std::map<std::pair<int, int>, std::unique_ptr<Graphics>> contexts;
    double fontSize = -1;
    QFont font; // the cell font at fontSize, resolved for the picture
};

struct tabulon::PaintCaches {
    framework::Dictionary& cells;
    framework::Dictionary& backgrounds;
    TextScratch& text;
};

// Everything one cell of one paint needs, computed once per cell.
struct tabulon::CellPaint {
    Graphics& g;
    double scale;
    int backingScale;
    double originX;
    double originY;
    // The target's visible rectangle, layer units.
    QRectF visible;
    bool live; // painting the live view, not rendering into a picture
    bool copies; // a picture drawn on g at its own size lands as a plain copy
    PaintCaches& caches;
    Int32 row;
    Int32 column;
    const framework::DictionaryKey& key;
    double left;  // layer units
    double top;
    double width; // the column's width, layer units
    // The layer units its background spans: the column's width, the last
    // column's on to the layer's edge (its picture stretched across them).
    double across;
    Int32 px;     // left edge of picture draws on g
    Int32 y;
    Int32 w;
    Int32 h;
    Int32 fillLeft;
    bool selected;
    // From before the cell's first event: a handler that changes the cell
    // (selects it, restyles it) while it is drawn leaves none of its
    // pictures, which show it as it was, in the caches.
    DropCount::Watch drops;
    // The colour the grid fills the background with, when it fills it and
    // has left that to the text layer.
    std::optional<Color> fill = std::nullopt;

    double devicePixels() const { return scale * backingScale; }
    // How many times its own width a picture of the cell is drawn across span
    // layer units (1 for a column of no width, whose picture, of a picture's
    // least width, is drawn across all of them).
    double stretch(double span) const { return width > 0 ? span / width : 1; }
    // The part of this cell (width by height layer units) a picture of it
    // holds, the picture drawn across span layer units.
    QRectF part(double height, double span) const {
        const double pixels = devicePixels();
        const double k = stretch(span);
        const parts::Span x = parts::within(width, pixels, double(std::max(1, g.Width())) * backingScale,
                                            (visible.left() - left) / k, (visible.right() - left) / k);
        const parts::Span y = parts::within(height, pixels, double(std::max(1, g.Height())) * backingScale,
                                            visible.top() - top, visible.bottom() - top);
        return {x.start, y.start, x.length, y.length};
    }
    // Whether part p holds anything to draw: a column of no width still has
    // its pictures, of a picture's least width.
    bool shows(const QRectF& p) const { return p.height() > 0 && (p.width() > 0 || !(width > 0)); }
    bool isWhole(const QRectF& p, double height) const { return parts::isWhole(p, width, height); }
    // Whether the pictures of this cell (of height units) can be made: at a
    // backing scale above 1 a wide or high cell rendered into a large
    // picture may need a larger one than a picture may be. At one pixel per
    // pixel of g they always can, as no part is larger than g.
    bool picturesFit(double height) const {
        const auto fits = [&](const QRectF& p) {
            return Picture::CanMake(pictureSide(p.width()), pictureSide(p.height()));
        };
        return fits(part(height, width)) && fits(part(height, across));
    }
    // Draws a picture holding part r.part of the cell, the picture drawn
    // across span layer units; the whole cell goes into (px, y, drawWidth,
    // drawHeight).
    void draw(const RenderedPart& r, Int32 drawWidth, Int32 drawHeight, double span) const {
        const Picture& pic = *r.picture;
        if (r.whole && !r.ink.isEmpty()) {
            drawInk(r, drawWidth, drawHeight);
            return;
        }
        if (r.whole) {
            g.DrawPicture(r.picture, px, y, drawWidth, drawHeight, 0, 0, pic.Width(), pic.Height());
            return;
        }
        const double k = stretch(span);
        const double partWidth = width > 0 ? r.part.width() * k : span;
        g.DrawPicture(r.picture, ToInteger(scale * (left + r.part.left() * k - originX)),
                      ToInteger(scale * (top + r.part.top() - originY)), ToInteger(scale * partWidth),
                      ToInteger(scale * r.part.height()), 0, 0, pic.Width(), pic.Height());
    }
    // A layer that keeps only its ink: at its own size the background is a
    // fill and the ink a copy, else the whole layer is put together again
    // and drawn as it was.
    void drawInk(const RenderedPart& r, Int32 drawWidth, Int32 drawHeight) const {
        if (drawWidth == r.fullSize.width() && drawHeight == r.fullSize.height() && copies) {
            g.setForeColor(*r.background);
            g.FillRect(px, y, drawWidth, drawHeight);
            g.DrawPicture(r.picture, px + r.ink.left(), y + r.ink.top(), r.ink.width(), r.ink.height(), 0, 0,
                          r.ink.width(), r.ink.height());
            return;
        }
        QImage whole(r.fullSize, QImage::Format_RGB32);
        whole.fill(qRgb(r.background->Red(), r.background->Green(), r.background->Blue()));
        const QImage& ink = r.picture->Image();
        for (int line = 0; line < ink.height(); ++line)
            std::memcpy(whole.scanLine(r.ink.top() + line) + std::size_t(r.ink.left()) * 4, ink.constScanLine(line),
                        std::size_t(ink.width()) * 4);
        g.DrawPicture(New<Picture>(std::move(whole), false), px, y, drawWidth, drawHeight, 0, 0, r.fullSize.width(),
                      r.fullSize.height());
    }
    // A context drawing into a transparent picture for part p of the cell
    // (of height units) as if it held the whole cell.
    struct Canvas {
        PictureRef picture;
        std::unique_ptr<Graphics> owned;
        Graphics* base = nullptr;
        framework::Ref<Graphics> sub;
        Graphics& g() { return sub ? *sub : *base; }
    };
    // A context on target, which holds part p of the cell, that draws as if
    // target held the whole cell; none where p is the whole.
    framework::Ref<Graphics> wholeCellOn(Graphics& target, const QRectF& p, double height) const {
        if (isWhole(p, height)) return nullptr;
        return target.Clip(-offset(p.left()), -offset(p.top()), pictureSide(width), pictureSide(height));
    }
    // Into a picture of its own: reuse when it has the size, else a new one.
    Canvas makeCanvas(const QRectF& p, double height, PictureRef reuse = nullptr) const {
        Canvas c;
        const int pw = pictureSide(p.width());
        const int ph = pictureSide(p.height());
        c.picture = reuse && reuse->Width() == pw && reuse->Height() == ph ? reuse : New<Picture>(pw, ph);
        c.owned = std::make_unique<Graphics>(c.picture->Image());
        c.base = c.owned.get();
        if (c.picture == reuse) c.base->ClearRect(0, 0, pw, ph);
        c.sub = wholeCellOn(*c.base, p, height);
        return c;
    }
    // Into the top-left corner of the scratch picture (grown as needed),
    // clipped to the picture's size, with the cell font at textSize, to be
    // copied out by takeLayer.
    Canvas scratchContext(const QRectF& p, double height, TextScratch& scratch, double textSize,
                          std::optional<Color> background) const {
        const int pw = pictureSide(p.width());
        const int ph = pictureSide(p.height());
        PictureRef& picture = scratch.picture;
        if (!picture || picture->Width() < pw || picture->Height() < ph) {
            scratch.contexts.clear();
            int width = std::max(pw, picture ? picture->Width() : 0);
            int height = std::max(ph, picture ? picture->Height() : 0);
            // Grown on both sides (a wide cell, then a tall one) it may pass
            // what a picture may hold: then it takes this cell's size alone.
            if (!Picture::CanMake(width, height)) {
                width = pw;
                height = ph;
            }
            picture = New<Picture>(width, height);
            scratch.fontSize = -1;
        }
        QPainter& painter = picture->Graphics()->Painter();
        if (scratch.fontSize != textSize) {
            QFont font = Graphics::DefaultFont();
            font.setPointSizeF(textSize > 0 ? textSize : Graphics::DefaultTextSize);
            scratch.font = QFont(font, &picture->Image());
            scratch.fontSize = textSize;
        }
        painter.setClipRect(0, 0, pw, ph);
        std::unique_ptr<Graphics>& context = scratch.contexts[{pw, ph}];
        if (!context) context = std::make_unique<Graphics>(painter, pw, ph);
        // Every cell starts from the same state, whatever the last one left.
        Graphics& g = *context;
        g.setFont(scratch.font);
        g.setAntiAlias(true);
        g.Transparency = 0;
        g.PenWidth = g.PenHeight = 1;
        Canvas c;
        c.base = &g;
        if (background) {
            g.setForeColor(*background);
            g.FillRect(0, 0, pw, ph);
        } else {
            g.ClearRect(0, 0, pw, ph);
        }
        c.sub = wholeCellOn(g, p, height);
        return c;
    }
    // Fills that rectangle of g as far as g reaches: a last column's
    // background may be about 2^31 pixels wide, more than a painter draws.
    void fillOnTarget(double left, double top, double width, double height) const {
        const QRectF r = QRectF(left, top, width, height).intersected(g.DrawableArea());
        if (!r.isEmpty()) g.FillRect(r.left(), r.top(), r.width(), r.height());
    }
    // Fills what of the background (fillLeft, y, w, h) a picture drawn at
    // (px, y, drawWidth, drawHeight) leaves uncovered; in 64 bits, which hold
    // the sum of such a width and its left edge.
    void fillAround(Color colour, Int32 drawWidth, Int32 drawHeight) const {
        const long long right = static_cast<long long>(fillLeft) + w;
        const long long drawRight = static_cast<long long>(px) + drawWidth;
        if (px <= fillLeft && drawRight >= right && drawHeight >= h) return; // the common case
        g.setForeColor(colour);
        if (px > fillLeft) fillOnTarget(fillLeft, y, double(px) - fillLeft, h);
        if (drawRight < right) fillOnTarget(double(drawRight), y, double(right - drawRight), h);
        if (drawHeight < h)
            fillOnTarget(px, double(y) + drawHeight, double(std::min<long long>(drawWidth, right - px)),
                         double(h) - drawHeight);
    }
    // The text layer just drawn into the top-left of the scratch picture, as
    // the cache keeps it: over its background (always opaque) only its ink.
    RenderedPart takeLayer(const QRectF& p, double height, const TextScratch& scratch) const {
        const QImage& image = scratch.picture->Image();
        const QSize size(pictureSide(p.width()), pictureSide(p.height()));
        RenderedPart made;
        made.part = p;
        made.whole = isWhole(p, height);
        made.background = fill;
        // Kept whole where the target scales what it draws (a backing scale
        // above 1): such a layer is never drawn as a plain copy.
        if (fill && CompactPictures && copies) {
            QRect ink = inkBounds(image, size, qRgb(fill->Red(), fill->Green(), fill->Blue()));
            if (ink.isEmpty()) ink = QRect(0, 0, 1, 1); // a plain pixel stands for none
            if (qint64(size.width()) * size.height() - qint64(ink.width()) * ink.height() >= kInkSaving) {
                made.ink = ink;
                made.fullSize = size;
                made.picture = New<Picture>(opaqueCopy(image, ink), false);
                return made;
            }
        }
        const QRect whole(QPoint(), size);
        made.picture = fill ? New<Picture>(opaqueCopy(image, whole), false) : New<Picture>(image.copy(whole));
        return made;
    }
    int offset(double units) const { return ToInteger(units * devicePixels()); }
    // A picture side for a length in layer units.
    int pictureSide(double units) const { return ToInteger(Max(1, units * devicePixels())); }
};

bool tabulon::Event_PaintScrollingLayer(Graphics& g, Graphics*, const DoubleRectRef& areaRef, double scale,
                                        double originX, double originY) {
    // A render into a picture may start inside a paint (from an owner's handler).
    const QScopedValueRollback<int> running(mPaintsRunning, mPaintsRunning + 1);
    const bool live = !RenderingIntoPicture();
    // From the live zoom: a render into a picture leaves the live layer alone.
    // Only a change is set: setting the layer size repaints the control.
    if (live) {
        settleDisplayRows();
        const double zoom = Zoom() > 0 ? Zoom() : 1;
        const Int32 want = ToInteger(Max(Height() / zoom, double(mRowHeight) * ListCount + mHeadingHeight));
        if (want != ScrollingLayerHeight()) setScrollingLayerHeight(want);
    }
    // An owner's handler may call anything of the grid while this paint
    // runs: change the widths, drop or replace the caches (an appearance or a
    // row picture set), remove rows or columns, or render into a picture,
    // which paints again inside this paint (a re-render it asks for comes
    // after the paint). So the paint works from a copy of the widths and
    // from the caches it began with (what a handler dropped is rebuilt at the
    // next paint), stops at the rows and columns gone, and a paint inside it
    // draws its texts into a scratch of its own.
    const auto translated = TranslateColumnWidths();
    const std::vector<Int32> widths(translated.begin(), translated.end());
    if (CellBGPics.size() != widths.size()) CellBGPics.resize(widths.size());
    g.setAntiAlias(false);
    settleTextSize(g);
    if (!(scale > 0)) return true; // nothing shows at no scale

    ensureRenderCaches();
    const DictionaryRef cells = RenderedCells;
    const DictionaryRef backgrounds = RenderedCellBGs;
    std::optional<TextScratch> ownScratch;
    if (!mTextScratch) mTextScratch = std::make_shared<TextScratch>();
    PaintCaches caches{*cells, *backgrounds, mPaintsRunning == 1 ? *mTextScratch : ownScratch.emplace()};

    const ruVexGeometry::DoubleRect& area = *areaRef;
    const auto widthOf = [&](Int32 c) { return std::size_t(c) < widths.size() ? double(widths[std::size_t(c)]) : 0.0; };
    const double rowHeight = RowHeightDivisor();
    const Int32 firstRow = ToInteger(Floor((area.top() - mHeadingHeight) / rowHeight));
    const Int32 lastRow = ToInteger(Ceil((area.top() + area.height() - mHeadingHeight) / rowHeight));

    // A grid without columns paints no cell, whatever widths were translated last.
    Int32 firstCol = -1;
    Int32 lastCol = -1;
    double edge = 0;
    for (Int32 j = 0; j < ColumnCount(); ++j) {
        const double right = edge + widthOf(j);
        if (edge <= area.right()) lastCol = j;
        if (firstCol < 0 && right >= area.left()) firstCol = j;
        edge = right;
    }
    if (firstCol < 0) firstCol = 0;
    double firstLeft = 0;
    for (Int32 k = 0; k < firstCol; ++k) firstLeft += widthOf(k);

    const int bs = BackingScale();
    const QRectF visible(originX, originY, g.Width() / scale, g.Height() / scale);
    const CellAddress edited = live ? editingCell() : nullptr;
    const bool copies = g.CopiesPixels();
    // Every key of this paint is built in one text: the row's part once per row.
    framework::DictionaryKey key{QString()};
    QString& keyText = std::get<QString>(key);
    keyText.reserve(24);
    const auto rowThere = [&](Int32 row) { return std::size_t(row) < Rows.size(); };
    for (Int32 i = std::max(0, firstRow); i <= lastRow && rowThere(i); ++i) {
        keyText.resize(0);
        appendDecimal(keyText, i);
        keyText.append(QLatin1Char(':'));
        const qsizetype rowPart = keyText.size();
        const GridRowRef gridRow = GetSortedRow(i);
        const Int32 y = ToInteger(scale * (double(i) * mRowHeight) + scale * mHeadingHeight - scale * originY);
        const Int32 h = ToInteger(scale * (double(i + 1) * mRowHeight) + scale * mHeadingHeight -
                                  scale * originY - y);
        double x0 = firstLeft;
        for (Int32 l = firstCol; l <= lastCol; ++l) {
            const auto present = [&] { return rowThere(i) && l < ColumnCount(); };
            if (!present()) break;
            const double width = widthOf(l);
            const Int32 m = ToInteger(Floor(scale * x0));
            // The last column's background reaches the layer's edge, whatever its own width.
            const bool last = l == ColumnCount() - 1;
            const Int32 w = last ? ToInteger(scale * ScrollingLayerWidth() - m) : ToInteger(scale * (x0 + width) - m);
            // Drawn in part, its picture is stretched as it is drawn whole; in
            // a layer narrower than the column it keeps the column's width.
            const double across = last ? Max(width, ScrollingLayerWidth() - x0) : width;
            if (w >= 1) {
                keyText.resize(rowPart);
                appendDecimal(keyText, l);
                CellPaint cell{g,
                               scale,
                               bs,
                               originX,
                               originY,
                               visible,
                               live,
                               copies,
                               caches,
                               i,
                               l,
                               key,
                               x0,
                               double(mHeadingHeight) + double(i) * mRowHeight,
                               width,
                               across,
                               ToInteger(m - scale * originX),
                               y,
                               w,
                               h,
                               ToInteger(m - Ceil(scale * originX)),
                               gridRow->Selected || gridRow->CellSelected(l),
                               mCellDrops.watch()};
                if (bs > 1 && !cell.picturesFit(mRowHeight)) cell.backingScale = 1;
                paintCellBackground(cell);
                if (present()) paintCellText(cell);
                if (edited && edited->Left == i && edited->Right == l && present()) paintCellEditor(cell);
            }
            x0 += width;
        }
    }

    DrawHeader(g, areaRef, scale, originX, originY);
    if (live) trimRenderCaches();
    return true;
}

void tabulon::RenderToGraphics(Graphics& g, bool scrolling, bool drag, bool overlay) {
    // Rows added under a reversed order move the display rows; the cached
    // pictures keyed by them follow before anything is drawn.
    settleDisplayRows();
    ruVexGlidepane::RenderToGraphics(g, scrolling, drag, overlay);
}

void tabulon::settleTextSize(const Graphics& g) {
    if (mTextSize >= 1) return;
    // What the setter's re-render would drop, without asking for another paint.
    mTextSize = std::max(1, ToInteger(g.TextSize()));
    dropHeadingPicture();
    RenderedCells = New<framework::Dictionary>();
    RenderedCellBGs = New<framework::Dictionary>();
}

void tabulon::paintCellBackground(CellPaint& cell) {
    const double rowHeight = mRowHeight;
    const QRectF part = cell.part(rowHeight, cell.across);
    if (!cell.shows(part)) return;
    // Only the owner's backgrounds are kept: without any, no look-up.
    framework::Dictionary& backgrounds = cell.caches.backgrounds;
    const RenderedPart cached =
        backgrounds.Count() > 0 ? backgrounds.Lookup<RenderedPart>(cell.key, {}) : RenderedPart{};
    if (cached.picture && parts::covers(cached.part, part)) {
        cell.draw(cached, cell.w, cell.h, cell.across);
        return;
    }
    if (CellBackgroundPaint.IsAttached()) {
        // Taken out of its slot while the owner draws: a paint started inside
        // this one makes its own.
        const std::size_t slot = std::size_t(cell.column);
        const PictureRef reuse = slot < CellBGPics.size() ? std::exchange(CellBGPics[slot], nullptr) : nullptr;
        CellPaint::Canvas canvas = cell.makeCanvas(part, rowHeight, reuse);
        if (CellBackgroundPaint.Raise(canvas.g(), cell.row, cell.column)) {
            RenderedPart made;
            made.picture = canvas.picture;
            made.part = part;
            made.whole = cell.isWhole(part, rowHeight);
            // Never drawn into again once cached.
            canvas = {};
            if (cell.live && cell.drops.nothingDropped()) {
                backgrounds.setValue(cell.key, made);
                mCachesGrew = true;
            }
            cell.draw(made, cell.w, cell.h, cell.across);
            return;
        }
        if (slot < CellBGPics.size()) CellBGPics[slot] = canvas.picture;
    }
    const Color colour = cell.selected ? mListHighlightColor
                         : cell.row % 2 == 0 ? mListBackgroundColorA
                                             : mListBackgroundColorB;
    // Without an owner's handler an opaque fill goes into the text layer,
    // drawn as one opaque copy; a cell shown in part, a column of no width,
    // or a translucent colour, which shows what lies under it, keeps its own fill.
    if (!CellBackgroundPaint.IsAttached() && cell.width > 0 && cell.isWhole(part, rowHeight) &&
        colour.Alpha() == 0) {
        cell.fill = colour;
        return;
    }
    cell.g.setForeColor(colour);
    cell.fillOnTarget(cell.fillLeft, cell.y, cell.w, cell.h);
}

void tabulon::paintCellText(CellPaint& cell) {
    const double rowHeight = mRowHeight;
    const QRectF part = cell.part(rowHeight, cell.width);
    if (!cell.shows(part)) return;
    const Int32 drawWidth = ToInteger(cell.scale * cell.width);
    const Int32 drawHeight = ToInteger(cell.scale * rowHeight);
    framework::Dictionary& cells = cell.caches.cells;
    const RenderedPart cached = cells.Lookup<RenderedPart>(cell.key, {});
    if (cached.picture && parts::covers(cached.part, part) && cached.background == cell.fill) {
        cell.draw(cached, drawWidth, drawHeight, cell.width);
        if (cell.fill) cell.fillAround(*cell.fill, drawWidth, drawHeight);
        return;
    }

    const float textSize = float(mTextSize * cell.scale * cell.backingScale);
    CellPaint::Canvas canvas = cell.scratchContext(part, rowHeight, cell.caches.text, textSize, cell.fill);
    Graphics& tg = canvas.g();
    tg.setTextSize(textSize);
    tg.setForeColor(cell.selected ? mListHighlightedTextColor : mTextColor);

    const Int32 type = EffectiveCellType(cell.row, cell.column);
    const QString text = Cell(cell.row, cell.column);
    double room = tg.Width();
    const Int32 box = ToInteger(cell.scale * (18 * cell.backingScale));
    Int32 pad = ToInteger(2 * cell.scale);
    const PictureRef rowPicture = cell.column == 0 ? RowPicture(cell.row) : nullptr;
    if (type == CellTypeCheckBox) room = ToInteger(room - box + 2 * cell.scale);
    if (rowPicture) room -= tg.Height();

    Int32 x = 3;
    switch (ColumnAlignment(cell.column)) {
    case AlignCenter: x = ToInteger(room / 2 - tg.StringWidth(text) / 2); break;
    case AlignRight: x = ToInteger(Max(0, room - tg.StringWidth(text) - 3)); break;
    default: break;
    }
    // Sides of a cell at a deep zoom reach the Int32 limits: the offsets saturate.
    if (type == CellTypeCheckBox) x = ToInteger(double(x) + box + 2 * cell.scale);
    if (rowPicture) {
        x = framework::SaturatingAdd(x, tg.Height());
        pad = framework::SaturatingAdd(pad, tg.Height());
        tg.DrawPicture(rowPicture, 0, 0, tg.Height(), tg.Height(), 0, 0, rowPicture->Width(), rowPicture->Height());
    }
    const Int32 baseline = ToInteger(tg.TextAscent() + ToInteger(tg.Height() - tg.TextHeight()) / 2);
    // Read before the owner's handler, which may remove the row.
    const bool checked = type == CellTypeCheckBox && CellChecked(cell.row, cell.column);
    if (!CellTextPaint.Raise(tg, cell.row, cell.column, x, baseline))
        DrawStringTruncated(tg, text, x, baseline, ToInteger(room));
    if (type == CellTypeCheckBox) {
        const PictureRef box_ = GetCheckboxImage(checked, Color(), this);
        if (box_)
            tg.DrawPicture(box_, pad, ToInteger((tg.Height() - box) / 2.0), box, box, 0, 0, box_->Width(),
                           box_->Height());
    }

    const RenderedPart made = cell.takeLayer(part, rowHeight, cell.caches.text);
    // A cell invalidated while it was drawn keeps no picture of what it showed before.
    if (cell.live && cell.drops.nothingDropped()) {
        cells.setValue(cell.key, made);
        mCachesGrew = true;
    }
    cell.draw(made, drawWidth, drawHeight, cell.width);
    if (cell.fill) cell.fillAround(*cell.fill, drawWidth, drawHeight);
}

void tabulon::paintCellEditor(const CellPaint& cell) {
    // An owner's handler may have ended or moved the edit during this paint.
    if (!isEditedCell(cell.row, cell.column)) return;
    CellEdit& edit = *Edit;
    edit.BackingScale = cell.backingScale;
    // First: beside a row picture the editor stands its height right of the cell.
    if (edit.Height != cell.h) edit.Height = cell.h;
    editCellAdjust();
    const bool besidePicture = cell.column == 0 && RowPicture(cell.row);
    const Int32 width = besidePicture ? cell.w - edit.Height : cell.w;
    if (edit.Width() != width) edit.setWidth(width);
    // One conversion for the test and the value, so a fractional zoom does
    // not make the editor render again at every paint.
    const Int32 textSize = ToInteger(mTextSize * cell.scale);
    if (edit.TextSize != textSize) edit.TextSize = textSize;
    // The editor stands in view pixels: drawn on the view, it is drawn where
    // it stands. On the layer picture of the cached modes it is drawn where
    // its cell is, and stands in view pixels again after.
    if (drawsLayersDirectly()) {
        edit.Paint(cell.g, false);
        return;
    }
    const Int32 left = besidePicture ? framework::SaturatingAdd(cell.px, edit.Height) : cell.px;
    const int viewLeft = std::exchange(edit.Left, left);
    const int viewTop = std::exchange(edit.Top, cell.y);
    edit.Paint(cell.g, false);
    edit.Left = viewLeft;
    edit.Top = viewTop;
}

// Keeps the cells of the rows and columns the view shows, and as many rows
// again around them (half above, half below): at most twice the visible
// cells, however far the view scrolls. Runs only when the view's rows or
// columns changed or a picture entered the caches.
void tabulon::trimRenderCaches() {
    const double zoom = Zoom() > 0 ? Zoom() : 1;
    const double rowHeight = RowHeightDivisor();
    const double top = ScrollPositionY() / zoom;
    const Int32 topRow = ToInteger(Floor((top - mHeadingHeight) / rowHeight));
    const Int32 bottomRow = ToInteger(Floor((top + Height() / zoom - mHeadingHeight) / rowHeight));
    const Int32 margin = std::max(0, bottomRow - topRow + 1) / 2;
    const Int32 rows[2] = {framework::SaturatingSubtract(topRow, margin), framework::SaturatingAdd(bottomRow, margin)};

    const double left = ScrollPositionX() / zoom;
    const double right = left + Width() / zoom;
    const auto widths = TranslateColumnWidths();
    Int32 columns[2] = {0, -1};
    double edge = 0;
    for (Int32 c = 0; c < Int32(widths.size()); ++c) {
        const double next = edge + widths[std::size_t(c)];
        if (next >= left && edge <= right) {
            if (columns[1] < columns[0]) columns[0] = c;
            columns[1] = c;
        }
        edge = next;
    }

    const bool moved = rows[0] != mTrimRows[0] || rows[1] != mTrimRows[1] || columns[0] != mTrimColumns[0] ||
                       columns[1] != mTrimColumns[1];
    if (!moved && !mCachesGrew) return;
    std::copy(std::begin(rows), std::end(rows), mTrimRows);
    std::copy(std::begin(columns), std::end(columns), mTrimColumns);
    mCachesGrew = false;
    std::vector<framework::DictionaryKey> dropped;
    for (const DictionaryRef& cache : {RenderedCells, RenderedCellBGs}) {
        if (!cache) continue; // dropped during the paint (a row picture set)
        dropped.clear();
        cache->ForEach([&](const framework::DictionaryKey& key, const std::any&) {
            const QString* text = std::get_if<QString>(&key);
            Int32 row = 0;
            Int32 column = 0;
            const bool kept = text && readCellKey(*text, row, column) && row >= rows[0] && row <= rows[1] &&
                              column >= columns[0] && column <= columns[1];
            if (!kept) dropped.push_back(key);
        });
        for (const framework::DictionaryKey& key : dropped) cache->Remove(key);
    }
}

} // namespace ruVexTabulon
