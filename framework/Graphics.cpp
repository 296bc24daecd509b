/*
 * Draws shapes, text and pictures through a QPainter that is borrowed, owned on an image, or
 * reached through the root of a context made by Clip. A drawing call opens a Scope, which asks
 * Painter() where output goes now and, for a clipped context, moves and clips that painter;
 * prepare then sets pen and brush from the colour and Transparency. Measuring shapes a text once
 * into a store of two layouts, and DrawString reuses a layout found there. Font metrics are cached
 * apart from these and dropped when the font changes. EndOwnedPainting moves an owned painter onto
 * a private image before its picture's image goes.
 */
#include "framework/Graphics.h"

#include "framework/FigureShape.h"
#include "framework/Numbers.h"
#include "framework/Picture.h"
#include "native/CoreGraphics.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <limits>
#include <vector>

namespace framework {

QFont Graphics::DefaultFont() {
    QFont font("DejaVu Sans");
    font.setPointSizeF(DefaultTextSize);
    return font;
}

// Sets up the painter for one drawing call: the antialiasing of this context
// and, for a context made by Clip, its origin and clip, taken back at the end.
class Graphics::Scope {
public:
    // Only a context made by Clip saves the painter. On a root context the pen, brush and
    // antialiasing hint of one call stay set for the next, so a method that changes anything else,
    // such as opacity or composition mode, has to put it back itself.
    explicit Scope(Graphics& g) : mPainter(g.Painter()), mRestore(g.mRoot != nullptr) {
        if (mRestore) {
            mPainter.save();
            mPainter.translate(g.mOrigin);
            // mClip is in root coordinates, but the painter is already translated, so the origin
            // is taken off again: origin (10, 20) with clip (10, 20, 50, 30) is set as (0, 0, 50,
            // 30). Intersecting keeps a clip the painter already had.
            mPainter.setClipRect(g.mClip.translated(-g.mOrigin), Qt::IntersectClip);
        }
        // Set after the save, so that a clipped context's restore takes the hint back too.
        if (mPainter.testRenderHint(QPainter::Antialiasing) != g.mAntiAlias)
            mPainter.setRenderHint(QPainter::Antialiasing, g.mAntiAlias);
    }
    ~Scope() {
        if (mRestore) mPainter.restore();
    }
    // A copy would restore the painter a second time for one save.
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    QPainter& painter() { return mPainter; }

private:
    // Fetched once, so the whole drawing call uses one painter even where Painter() would later
    // answer another.
    QPainter& mPainter;
    bool mRestore;
};

// The antialiasing setting starts as the borrowed painter's own, so drawing leaves that hint as it
// was until setAntiAlias is called.
Graphics::Graphics(QPainter& painter, int width, int height)
    : mPainter(&painter),
      mWidth(width),
      mHeight(height),
      mFont(DefaultFont()),
      mAntiAlias(painter.testRenderHint(QPainter::Antialiasing)) {}

// Pen, colour, font and transparency are copied, so later changes on either context don't reach
// the other. mPainter stays null here: painting goes through mRoot, which is the outermost context
// even for a Clip of a Clip.
Graphics::Graphics(SubContext, Graphics& parent, double x, double y, int width, int height)
    : PenWidth(parent.PenWidth),
      PenHeight(parent.PenHeight),
      Transparency(parent.Transparency),
      mWidth(std::max(0, width)),
      mHeight(std::max(0, height)),
      mForeColor(parent.mForeColor),
      mFont(parent.mFont),
      mAntiAlias(parent.mAntiAlias),
      mRoot(parent.mRoot ? parent.mRoot : &parent) {
    // A root's origin is (0, 0), so the sum is in root coordinates at any depth: a Clip at (5, 5)
    // inside a Clip at (10, 20) has its origin at (15, 25).
    mOrigin = parent.mOrigin + QPointF(x, y);
    // A root leaves mClip unset, so its full size stands in. Width and Height keep the requested
    // size even where the clip cuts it: Clip(80, 0, 50, 50) of a 100 by 100 root reports a width
    // of 50 but can draw on 20 pixels.
    const QRectF parentClip = parent.mRoot ? parent.mClip : QRectF(0, 0, parent.mWidth, parent.mHeight);
    mClip = parentClip.intersected(QRectF(mOrigin, QSizeF(mWidth, mHeight)));
}

Ref<Graphics> Graphics::Clip(double x, double y, int width, int height) {
    return New<Graphics>(SubContext{}, *this, x, y, width, height);
}

QPaintDevice* Graphics::device() const { return (mRoot ? mRoot->mPainter : mPainter)->device(); }

// mPainter reads mOwnedPainter, which works because the class declares mOwnedPainter first;
// members are initialised in declaration order, not in the order of this list.
Graphics::Graphics(QImage& image)
    : mOwnedPainter(std::make_unique<QPainter>(&image)),
      mPainter(mOwnedPainter.get()),
      mWidth(image.width()),
      mHeight(image.height()),
      mFont(DefaultFont()) {
    mPainter->setRenderHint(QPainter::Antialiasing, true);
    mPainter->setRenderHint(QPainter::TextAntialiasing, true);
}

// The native context was built on the painter, so it goes before the painter is ended.
Graphics::~Graphics() {
    mContext.reset();
    if (mOwnedPainter && mOwnedPainter->isActive()) mOwnedPainter->end();
}

void Graphics::setForeColor(Color color) { mForeColor = color; }

// Shaped texts need no reset here: each entry carries its font, and findShaped compares it. Only
// the metrics would go stale.
void Graphics::setTextFont(const QString& family) {
    mFont.setFamily(family.isEmpty() || family == "System" ? QString("DejaVu Sans") : family);
    mMetrics.reset();
}

void Graphics::setTextSize(double size) {
    const double points = size > 0 ? size : DefaultTextSize;
    // Keeps the cached metrics when the size doesn't change.
    if (points == mFont.pointSizeF()) return;
    mFont.setPointSizeF(points);
    mMetrics.reset();
}

const QFontMetricsF& Graphics::metrics() const {
    if (!mMetrics) mMetrics.emplace(mFont, device());
    return *mMetrics;
}

namespace {
// The colour drawn at opacity (0 to 1) over its own transparency.
QColor faded(Color color, double opacity) {
    // A Color's alpha counts transparency while Qt's counts opacity, hence 255 minus alpha: alpha
    // 55 at opacity 0.5 gives (255 - 55) * 0.5 = 100.
    return QColor(color.Red(), color.Green(), color.Blue(), ToInteger((255 - color.Alpha()) * opacity));
}
} // namespace

// Transparency 25 gives 0.75; values outside 0 to 100 are held to the ends.
double Graphics::opacity() const { return std::clamp(1.0 - Transparency / 100.0, 0.0, 1.0); }

QColor Graphics::color() const { return faded(mForeColor, opacity()); }

// Sets both pen and brush each time, because a root context still carries those of the last call:
// a leftover pen would outline a fill, a leftover brush would fill an outline. Qt has one width
// per pen, so the larger of PenWidth and PenHeight applies in both directions.
void Graphics::prepare(QPainter& painter, bool fill) {
    if (fill) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(color());
    } else {
        QPen pen(color());
        pen.setWidthF(std::max(PenWidth, PenHeight));
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
    }
}

void Graphics::FillRect(double x, double y, double width, double height) {
    if (width <= 0 || height <= 0) return;
    Scope scope(*this);
    scope.painter().fillRect(QRectF(x, y, width, height), color());
}

void Graphics::DrawRect(double x, double y, double width, double height) {
    if (width <= 0 || height <= 0) return;
    Scope scope(*this);
    prepare(scope.painter(), false);
    // Qt centres the stroke on the path, so the path moves in by half the pen to keep the stroke
    // inside the rectangle. With pen 1, x 10 and width 20, the path runs from 10.5 to 29.5 and the
    // stroke covers 10 to 30.
    const double inset = std::max(PenWidth, PenHeight) / 2;
    scope.painter().drawRect(QRectF(x + inset, y + inset, width - 2 * inset, height - 2 * inset));
}

void Graphics::ClearRect(double x, double y, double width, double height) {
    Scope scope(*this);
    QPainter& painter = scope.painter();
    const auto mode = painter.compositionMode();
    // Clear mode erases to transparent, where normal blending of a transparent colour would change
    // nothing. The old mode is put back by hand, since Scope doesn't save a root's painter.
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.fillRect(QRectF(x, y, width, height), Qt::transparent);
    painter.setCompositionMode(mode);
}

void Graphics::FillRoundRect(double x, double y, double width, double height, double arcWidth,
                             double arcHeight) {
    if (width <= 0 || height <= 0) return;
    Scope scope(*this);
    prepare(scope.painter(), true);
    // The arcs are given as full widths and heights, while Qt takes radii: an arc of 10 becomes a
    // radius of 5.
    scope.painter().drawRoundedRect(QRectF(x, y, width, height), arcWidth / 2, arcHeight / 2);
}

void Graphics::DrawRoundRect(double x, double y, double width, double height, double arcWidth,
                             double arcHeight) {
    if (width <= 0 || height <= 0) return;
    Scope scope(*this);
    prepare(scope.painter(), false);
    const double inset = std::max(PenWidth, PenHeight) / 2;
    scope.painter().drawRoundedRect(QRectF(x + inset, y + inset, width - 2 * inset, height - 2 * inset),
                              arcWidth / 2, arcHeight / 2);
}

void Graphics::FillOval(double x, double y, double width, double height) {
    Scope scope(*this);
    prepare(scope.painter(), true);
    scope.painter().drawEllipse(QRectF(x, y, width, height));
}

void Graphics::DrawOval(double x, double y, double width, double height) {
    Scope scope(*this);
    prepare(scope.painter(), false);
    scope.painter().drawEllipse(QRectF(x, y, width, height));
}

void Graphics::DrawLine(double x1, double y1, double x2, double y2) {
    Scope scope(*this);
    prepare(scope.painter(), false);
    // Half a pixel moves the line onto pixel centres, so a horizontal line at y 3 with pen 1 fills
    // the row from 3 to 4 rather than straddling two rows.
    scope.painter().drawLine(QPointF(x1 + 0.5, y1 + 0.5), QPointF(x2 + 0.5, y2 + 0.5));
}

void Graphics::FillPolygon(const QPolygonF& points) {
    Scope scope(*this);
    prepare(scope.painter(), true);
    scope.painter().drawPolygon(points);
}

void Graphics::DrawObject(const FigureShape& shape, double x, double y) {
    // Fewer than three points enclose no area.
    if (shape.Fill <= 0 || shape.Outline().size() < 3) return;
    Scope scope(*this);
    QPainter& painter = scope.painter();
    painter.setPen(Qt::NoPen);
    // Uses the shape's own colour, not ForeColor, and multiplies both opacities: Fill 50 with
    // Transparency 50 draws at 0.25.
    painter.setBrush(faded(shape.FillColor, std::clamp(shape.Fill / 100.0, 0.0, 1.0) * opacity()));
    painter.drawPolygon(shape.Outline().translated(x, y));
}

void Graphics::DrawString(const QString& text, double x, double y, double wrapWidth, bool condense) {
    Scope scope(*this);
    QPainter& painter = scope.painter();
    // Setting a font resolves it again, and a pen is made anew; most strings
    // share the last string's. Text is drawn with the pen's colour alone.
    if (painter.font() != mFont) painter.setFont(mFont);
    const QColor ink = color();
    const QPen& pen = painter.pen();
    if (pen.style() == Qt::NoPen || pen.brush().style() != Qt::SolidPattern || pen.color() != ink) painter.setPen(ink);
    // Stored layouts are single unwrapped lines, so they can serve only a call without a wrap
    // width.
    const ShapedText* measured = wrapWidth > 0 ? nullptr : findShaped(text);
    if (!measured && ShapeObserver) ShapeObserver(text);
    if (wrapWidth > 0 && condense) {
        painter.drawText(QPointF(x, y), metrics().elidedText(text, Qt::ElideRight, wrapWidth));
    } else if (wrapWidth > 0) {
        // The box is aligned by its top while y is a baseline, so the ascent is taken off. The
        // large height keeps the box from cutting off lines.
        const QRectF box(x, y - TextAscent(), wrapWidth, 1e6);
        painter.drawText(box, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    } else if (measured) {
        // Drawn as it was measured, without shaping it again.
        const QTextLine line = measured->layout.lineAt(0);
        // A layout is drawn from its top-left corner; taking off the line's ascent puts the
        // baseline at y.
        measured->layout.draw(&painter, QPointF(x, y - line.ascent()));
    } else {
        painter.drawText(QPointF(x, y), text);
    }
}

// The text is shaped once and kept, so a DrawString of the text just
// measured draws those glyphs.
const Graphics::ShapedText* Graphics::findShaped(const QString& text) const {
    // Looks at the entry used last, then at the other. A hit becomes the last used, which protects
    // it from the next replacement in shaped.
    for (int i : {mShapedLast, 1 - mShapedLast}) {
        const std::optional<ShapedText>& entry = mShaped[i];
        if (entry && entry->text == text && entry->font == mFont) {
            mShapedLast = i;
            return &*entry;
        }
    }
    return nullptr;
}

// Callers answer empty text themselves and never pass it here. The reference holds only until the
// entry is replaced, so use it before measuring other texts.
const Graphics::ShapedText& Graphics::shaped(const QString& text) const {
    if (const ShapedText* found = findShaped(text)) return *found;
    if (ShapeObserver) ShapeObserver(text);
    // Replaces the entry not used last: with A in 0 and B just used in 1, measuring C overwrites A
    // and keeps B.
    mShapedLast = 1 - mShapedLast;
    std::optional<ShapedText>& entry = mShaped[mShapedLast];
    entry.emplace(text, mFont, device());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    // Without this flag the natural width would leave out spaces at the end, and "a " would
    // measure like "a".
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    entry->layout.setTextOption(option);
    // Keeps the shaping result after endLayout, so drawing and glyph queries don't shape the text
    // again.
    entry->layout.setCacheEnabled(true);
    entry->layout.beginLayout();
    QTextLine line = entry->layout.createLine();
    line.setPosition(QPointF(0, 0));
    entry->layout.endLayout();
    entry->width = line.naturalTextWidth();
    return *entry;
}

double Graphics::StringWidth(const QString& text) const { return text.isEmpty() ? 0 : shaped(text).width; }

// Qt gives each glyph run of a range of units the extent those units take
// in the line as its bounding rectangle, the same for the runs of one item in
// different fonts: the union of the extents is what they advance.
double Graphics::GlyphAdvance(const QString& text, int from, int to) const {
    // Units outside the text are cut off, and an empty or reversed range takes no width.
    from = std::max(from, 0);
    to = std::min<int>(to, text.size());
    if (from >= to) return 0;
    const QTextLine line = shaped(text).layout.lineAt(0);
    std::vector<std::pair<double, double>> extents;
    for (const QGlyphRun& run : line.glyphRuns(from, to - from))
        extents.emplace_back(run.boundingRect().left(), run.boundingRect().right());
    std::sort(extents.begin(), extents.end());
    double width = 0;
    double covered = -std::numeric_limits<double>::infinity(); // the right end of the extents so far
    for (const auto& [left, right] : extents) {
        // Adds only the part to the right of what is already covered. Extents 0 to 10, 0 to 10 and
        // 15 to 20 add 10, 0 and 5, so the gap isn't counted. This relies on the sort by left end.
        width += std::max(0.0, right - std::max(left, covered));
        covered = std::max(covered, right);
    }
    return width;
}

double Graphics::CursorX(const QString& text, int position) const {
    if (text.isEmpty()) return 0;
    // Positions before the start or past the end answer for the nearest end.
    return shaped(text).layout.lineAt(0).cursorToX(std::clamp<int>(position, 0, text.size()));
}

// A glyph of units on both sides (a ligature, a letter with its marks)
// comes with the glyph runs of the characters on each side of the position,
// at the same place in the same font.
int Graphics::LastPartingAt(const QString& text, int position) const {
    // The start and the end of the text always count as partings, so a position at or beyond
    // either returns without a look at the glyphs.
    position = std::min<int>(position, text.size());
    if (position <= 0) return 0;
    const QTextLayout& layout = shaped(text).layout;
    const QTextLine line = layout.lineAt(0);
    // A surrogate pair is one character of two units. Here and in the step back below it is taken
    // whole, so neither side is asked for half a character.
    const auto unitsAt = [&](int at) { return at + 1 < text.size() && text[at].isHighSurrogate() ? 2 : 1; };
    const auto glyphCount = [](const QList<QGlyphRun>& runs) {
        qsizetype count = 0;
        for (const QGlyphRun& run : runs) count += run.glyphIndexes().size();
        return count;
    };
    const auto sharesAGlyph = [&](int at) {
        const int before = at >= 2 && text[at - 1].isLowSurrogate() ? at - 2 : at - 1;
        // Two characters with a glyph each share none (the usual case, seen
        // in one look at the line).
        if (glyphCount(line.glyphRuns(before, at - before + unitsAt(at))) == 2) return false;
        const QList<QGlyphRun> right = line.glyphRuns(at, unitsAt(at));
        for (const QGlyphRun& l : line.glyphRuns(before, at - before))
            for (const QGlyphRun& r : right) {
                if (!(l.rawFont() == r.rawFont())) continue;
                const QList<quint32> lGlyphs = l.glyphIndexes(), rGlyphs = r.glyphIndexes();
                const QList<QPointF> lPlaces = l.positions(), rPlaces = r.positions();
                for (qsizetype i = 0; i < lGlyphs.size(); ++i)
                    for (qsizetype j = 0; j < rGlyphs.size(); ++j)
                        if (lGlyphs[i] == rGlyphs[j] && lPlaces[i] == rPlaces[j]) return true;
            }
        return false;
    };
    // Steps back one unit at a time, down to 0 at worst. If a font draws the first two letters of
    // "fix" as one glyph, position 1 answers 0 and position 2 stays 2.
    for (; position > 0 && position < text.size(); --position)
        if (layout.isValidCursorPosition(position) && !sharesAGlyph(position)) break;
    return position;
}

double Graphics::TextHeight() const { return metrics().height(); }

double Graphics::TextAscent() const { return metrics().ascent(); }

void Graphics::DrawPicture(const Ref<Picture>& picture, double x, double y) {
    const Picture& p = *picture;
    DrawPicture(picture, x, y, p.Width(), p.Height(), 0, 0, p.Width(), p.Height());
}

void Graphics::DrawPicture(const Ref<Picture>& picture, double x, double y, double destWidth,
                           double destHeight, double sourceX, double sourceY, double sourceWidth,
                           double sourceHeight) {
    const Picture& p = *picture;
    if (destWidth <= 0 || destHeight <= 0 || sourceWidth <= 0 || sourceHeight <= 0) return;
    Scope scope(*this);
    QPainter& painter = scope.painter();
    const QRectF target(x, y, destWidth, destHeight);
    const QRectF source(sourceX, sourceY, sourceWidth, sourceHeight);
    if (Transparency == 0) {
        painter.drawImage(target, p.Composited(), source);
        return;
    }
    // Pictures ignore the pen and brush colours, so Transparency goes through the painter's
    // opacity, multiplied into what is there: 1 with Transparency 40 becomes 0.6. It is put back
    // afterwards, as a root's Scope won't do it.
    const double before = painter.opacity();
    painter.setOpacity(before * opacity());
    painter.drawImage(target, p.Composited(), source);
    painter.setOpacity(before);
}

bool Graphics::CopiesPixels() {
    if (Transparency != 0) return false;
    QPainter& painter = Painter();
    if (painter.opacity() != 1 || painter.compositionMode() != QPainter::CompositionMode_SourceOver) return false;
    QTransform t = painter.deviceTransform();
    // Outside a Scope the painter doesn't carry a clipped context's origin, so it is applied here
    // ahead of the device transform. Only the sum must be whole: an origin of 2.5 on a painter
    // moved by 0.5 lands on 3 and passes.
    if (mRoot) t = QTransform::fromTranslate(mOrigin.x(), mOrigin.y()) * t;
    return t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy());
}

void Graphics::EndOwnedPainting() {
    if (!mOwnedPainter || !mOwnedPainter->isActive()) return;
    // The painter must let go of its image before either image changes. The same QPainter object
    // is begun again rather than replaced, so mPainter and the contexts that draw through this
    // root stay valid.
    mOwnedPainter->end();
    // A painter with a device keeps every call defined (font metrics need one).
    mOrphanTarget = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
    // A new QImage of a given size has undefined pixels until it is filled.
    mOrphanTarget.fill(Qt::transparent);
    mOwnedPainter->begin(&mOrphanTarget);
    // Metrics and layouts were made for the device that is going, so they are built anew on the
    // next use.
    mMetrics.reset();
    for (std::optional<ShapedText>& entry : mShaped) entry.reset();
}

// Ask again for each drawing call instead of keeping the answer, which can change once Handle has
// made a native context. That context lives on the root alone, so clipped contexts follow it too.
QPainter& Graphics::Painter() {
    Graphics& root = mRoot ? *mRoot : *this;
    return root.mContext ? root.mContext->Painter() : *root.mPainter;
}

void* Graphics::Handle(int kind) {
    if (kind != HandleTypeCGContextRef || mRoot) return nullptr;
    if (!mContext) mContext = std::make_unique<native::CGContext>(*mPainter, mHeight);
    // The pointer is converted to CFObject before it loses its type, so code that takes the void
    // pointer must cast it back to CFObject first; another type could give a wrong address.
    return static_cast<native::CFObject*>(mContext.get());
}

} // namespace framework
