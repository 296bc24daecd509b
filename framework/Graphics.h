#pragma once
// A drawing context over QPainter. A Graphics either borrows the painter of a
// widget's paint event or owns one on a Picture's image. Coordinates are
// Doubles in the target's pixels, origin top-left.
#include "framework/Color.h"
#include "framework/Ref.h"

#include <QFont>
#include <QFontMetricsF>
#include <QTextLayout>
#include <QImage>
#include <QPainter>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace native {
class CGContext;
}

namespace framework {

class FigureShape;
class Picture;

class Graphics : public Object {
public:
    // Borrows painter, which must outlive this Graphics; width and height are the target's.
    Graphics(QPainter& painter, int width, int height);
    // Paints on image (owned by the caller, typically a Picture).
    explicit Graphics(QImage& image);
    struct SubContext {};
    // Draws into the rectangle (x, y, width, height) of parent, its origin at
    // that rectangle's top-left, everything clipped to it; made by Clip.
    Graphics(SubContext, Graphics& parent, double x, double y, int width, int height);
    ~Graphics() override;
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // The font and size a Graphics starts with; a text size of 0 or below means this size.
    static constexpr double DefaultTextSize = 12;
    static QFont DefaultFont();

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }

    Color ForeColor() const { return mForeColor; }
    void setForeColor(Color color);
    double PenWidth = 1;
    double PenHeight = 1;
    // 0 opaque ... 100 invisible, applied to everything drawn.
    double Transparency = 0;
    // Smoothed edges for shapes and lines (not text, not pictures).
    bool AntiAlias() const { return mAntiAlias; }
    void setAntiAlias(bool on) { mAntiAlias = on; }

    QString TextFont() const { return mFont.family(); }
    void setTextFont(const QString& family);
    double TextSize() const { return mFont.pointSizeF(); }
    void setTextSize(double size);
    bool Bold() const { return mFont.bold(); }
    void setBold(bool bold) {
        mFont.setBold(bold);
        mMetrics.reset();
    }
    bool Italic() const { return mFont.italic(); }
    void setItalic(bool italic) {
        mFont.setItalic(italic);
        mMetrics.reset();
    }
    bool Underline() const { return mFont.underline(); }
    void setUnderline(bool underline) {
        mFont.setUnderline(underline);
        mMetrics.reset();
    }
    const QFont& Font() const { return mFont; }
    void setFont(const QFont& font) {
        if (font.isCopyOf(mFont)) return;
        mFont = font;
        mMetrics.reset();
    }

    void FillRect(double x, double y, double width, double height);
    void DrawRect(double x, double y, double width, double height);
    void ClearRect(double x, double y, double width, double height);
    void FillRoundRect(double x, double y, double width, double height, double arcWidth, double arcHeight);
    void DrawRoundRect(double x, double y, double width, double height, double arcWidth, double arcHeight);
    void FillOval(double x, double y, double width, double height);
    void DrawOval(double x, double y, double width, double height);
    void DrawLine(double x1, double y1, double x2, double y2);
    void FillPolygon(const QPolygonF& points);
    // A vector shape with its top-left at (x, y).
    void DrawObject(const FigureShape& shape, double x, double y);

    // y is the baseline. A wrapWidth above 0 wraps at that width; condense
    // shortens a text that does not fit into it with an ellipsis instead.
    void DrawString(const QString& text, double x, double y, double wrapWidth = 0, bool condense = false);
    // Test seam: sees every text this context shapes, to measure or to draw it.
    std::function<void(const QString& text)> ShapeObserver;
    double StringWidth(const QString& text) const;
    // How StringWidth's shaping of text lays out its UTF-16 units from..to:
    // the advance their glyphs take wherever the line places them (a
    // right-to-left run takes them out of reading order). A tab has no
    // glyph and takes nothing here.
    double GlyphAdvance(const QString& text, int from, int to) const;
    // Where the cursor at position stands in StringWidth's shaping of text:
    // in a line that runs left to right all through, the advance of the
    // units before it, tabs included.
    double CursorX(const QString& text, int position) const;
    // The last position at or before position (0 at least) where
    // StringWidth's shaping of text parts: a cursor may stand there and no
    // glyph belongs to units on both sides of it.
    int LastPartingAt(const QString& text, int position) const;
    double TextHeight() const;
    double TextAscent() const;

    void DrawPicture(const Ref<Picture>& picture, double x, double y);
    void DrawPicture(const Ref<Picture>& picture, double x, double y, double destWidth,
                     double destHeight, double sourceX, double sourceY, double sourceWidth,
                     double sourceHeight);

    // Whether a picture drawn at its own size lands pixel for pixel, as a
    // plain copy: the target is moved by whole pixels only (no scale) and
    // nothing fades or blends what is drawn.
    bool CopiesPixels();

    // A context for the rectangle (x, y, width, height) of this one: its
    // origin at the rectangle's top-left, its size the rectangle's, all its
    // drawing clipped to the rectangle and to this context's own clip. It
    // starts with this context's colour, font, pen and transparency, draws on
    // the same target and must not outlive this context.
    Ref<Graphics> Clip(double x, double y, int width, int height);
    // The part of this context that drawing can reach, in its own
    // coordinates: all of it, or for a context made by Clip what the clips
    // leave of it (possibly empty).
    QRectF DrawableArea() const { return mRoot ? mClip.translated(-mOrigin) : QRectF(0, 0, mWidth, mHeight); }

    // The painter drawing goes to now: the native context's while it has a
    // transparency layer open, so Graphics and native calls interleave in order.
    QPainter& Painter();

    // The native drawing context: kind 5 is the graphics-library context of
    // this Graphics (the same object on every call); other kinds, and a
    // context made by Clip, give nullptr.
    static constexpr int HandleTypeCGContextRef = 5;
    void* Handle(int kind);

    // Takes the painter this Graphics owns off a picture's image, because that
    // image is going or being replaced: drawing through a Graphics someone
    // still holds then lands on a private pixel nothing shows. A borrowed
    // painter is left alone.
    void EndOwnedPainting();

private:
    class Scope;
    void prepare(QPainter& painter, bool fill);
    // Transparency as an opacity, 0 to 1.
    double opacity() const;
    QColor color() const;
    QPaintDevice* device() const;
    // The metrics of the font on the target, kept until the font changes.
    const QFontMetricsF& metrics() const;

    QImage mOrphanTarget; // what the owned painter paints on once its image is gone
    std::unique_ptr<QPainter> mOwnedPainter;
    QPainter* mPainter = nullptr;
    int mWidth = 0;
    int mHeight = 0;
    Color mForeColor;
    QFont mFont;
    mutable std::optional<QFontMetricsF> mMetrics;
    // The last two texts measured, each shaped in the font it was measured
    // in: a text measured between the measuring and the drawing of another
    // (an ellipsis) leaves it shaped.
    struct ShapedText {
        ShapedText(const QString& t, const QFont& f, QPaintDevice* device) : text(t), font(f), layout(t, f, device) {}
        QString text;
        QFont font;
        QTextLayout layout;
        double width = 0;
    };
    mutable std::optional<ShapedText> mShaped[2];
    mutable int mShapedLast = 0; // the entry used last
    // The entry holding text in the current font, or nullptr.
    const ShapedText* findShaped(const QString& text) const;
    const ShapedText& shaped(const QString& text) const;
    std::unique_ptr<native::CGContext> mContext;
    bool mAntiAlias = true;
    // A context made by Clip draws through its root's painter, translated to
    // mOrigin and clipped to mClip (both in the root's coordinates).
    Graphics* mRoot = nullptr;
    QPointF mOrigin;
    QRectF mClip;
};

} // namespace framework
