#include "framework/Graphics.h"

#include "framework/Numbers.h"
#include "framework/Picture.h"
#include "native/CoreGraphics.h"

#include <QFontMetricsF>
#include <QTextOption>

namespace framework {

QFont Graphics::DefaultFont() {
    QFont font("DejaVu Sans");
    font.setPointSizeF(DefaultTextSize);
    return font;
}

Graphics::Graphics(QPainter& painter, int width, int height)
    : mPainter(&painter), mWidth(width), mHeight(height), mFont(DefaultFont()) {}

Graphics::Graphics(QImage& image)
    : mOwnedPainter(std::make_unique<QPainter>(&image)),
      mPainter(mOwnedPainter.get()),
      mWidth(image.width()),
      mHeight(image.height()),
      mFont(DefaultFont()) {
    mPainter->setRenderHint(QPainter::Antialiasing, true);
    mPainter->setRenderHint(QPainter::TextAntialiasing, true);
}

Graphics::~Graphics() {
    mContext.reset();
    if (mOwnedPainter && mOwnedPainter->isActive()) mOwnedPainter->end();
}

void Graphics::setForeColor(Color color) { mForeColor = color; }

void Graphics::setTextFont(const QString& family) {
    mFont.setFamily(family.isEmpty() || family == "System" ? QString("DejaVu Sans") : family);
}

void Graphics::setTextSize(double size) {
    const double points = size > 0 ? size : DefaultTextSize;
    if (points != mFont.pointSizeF()) mFont.setPointSizeF(points);
}

QColor Graphics::color() const {
    const int transparency = 255 - mForeColor.Alpha();
    const double opacity = std::clamp(1.0 - Transparency / 100.0, 0.0, 1.0);
    return QColor(mForeColor.Red(), mForeColor.Green(), mForeColor.Blue(), ToInteger(transparency * opacity));
}

void Graphics::prepare(bool fill) {
    QPainter& painter = Painter();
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
    Painter().fillRect(QRectF(x, y, width, height), color());
}

void Graphics::DrawRect(double x, double y, double width, double height) {
    if (width <= 0 || height <= 0) return;
    prepare(false);
    const double inset = std::max(PenWidth, PenHeight) / 2;
    Painter().drawRect(QRectF(x + inset, y + inset, width - 2 * inset, height - 2 * inset));
}

void Graphics::ClearRect(double x, double y, double width, double height) {
    QPainter& painter = Painter();
    const auto mode = painter.compositionMode();
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.fillRect(QRectF(x, y, width, height), Qt::transparent);
    painter.setCompositionMode(mode);
}

void Graphics::FillRoundRect(double x, double y, double width, double height, double arcWidth,
                             double arcHeight) {
    if (width <= 0 || height <= 0) return;
    prepare(true);
    Painter().drawRoundedRect(QRectF(x, y, width, height), arcWidth / 2, arcHeight / 2);
}

void Graphics::DrawRoundRect(double x, double y, double width, double height, double arcWidth,
                             double arcHeight) {
    if (width <= 0 || height <= 0) return;
    prepare(false);
    const double inset = std::max(PenWidth, PenHeight) / 2;
    Painter().drawRoundedRect(QRectF(x + inset, y + inset, width - 2 * inset, height - 2 * inset),
                              arcWidth / 2, arcHeight / 2);
}

void Graphics::FillOval(double x, double y, double width, double height) {
    prepare(true);
    Painter().drawEllipse(QRectF(x, y, width, height));
}

void Graphics::DrawOval(double x, double y, double width, double height) {
    prepare(false);
    Painter().drawEllipse(QRectF(x, y, width, height));
}

void Graphics::DrawLine(double x1, double y1, double x2, double y2) {
    prepare(false);
    Painter().drawLine(QPointF(x1 + 0.5, y1 + 0.5), QPointF(x2 + 0.5, y2 + 0.5));
}

void Graphics::FillPolygon(const QPolygonF& points) {
    prepare(true);
    Painter().drawPolygon(points);
}

void Graphics::DrawString(const QString& text, double x, double y, double wrapWidth, bool condense) {
    QPainter& painter = Painter();
    // Setting a font resolves it again, and a pen is made anew; most strings
    // share the last string's. Text is drawn with the pen's colour alone.
    if (painter.font() != mFont) painter.setFont(mFont);
    const QColor ink = color();
    const QPen& pen = painter.pen();
    if (pen.style() == Qt::NoPen || pen.brush().style() != Qt::SolidPattern || pen.color() != ink) painter.setPen(ink);
    if (wrapWidth > 0 && condense) {
        const QFontMetricsF metrics(mFont, mPainter->device());
        painter.drawText(QPointF(x, y), metrics.elidedText(text, Qt::ElideRight, wrapWidth));
    } else if (wrapWidth > 0) {
        const QRectF box(x, y - TextAscent(), wrapWidth, 1e6);
        painter.drawText(box, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    } else {
        painter.drawText(QPointF(x, y), text);
    }
}

double Graphics::StringWidth(const QString& text) const {
    return QFontMetricsF(mFont, mPainter->device()).horizontalAdvance(text);
}

double Graphics::TextHeight() const { return QFontMetricsF(mFont, mPainter->device()).height(); }

double Graphics::TextAscent() const { return QFontMetricsF(mFont, mPainter->device()).ascent(); }

void Graphics::DrawPicture(const Ref<Picture>& picture, double x, double y) {
    const Picture& p = *picture;
    DrawPicture(picture, x, y, p.Width(), p.Height(), 0, 0, p.Width(), p.Height());
}

void Graphics::DrawPicture(const Ref<Picture>& picture, double x, double y, double destWidth,
                           double destHeight, double sourceX, double sourceY, double sourceWidth,
                           double sourceHeight) {
    const Picture& p = *picture;
    if (destWidth <= 0 || destHeight <= 0 || sourceWidth <= 0 || sourceHeight <= 0) return;
    QPainter& painter = Painter();
    const double opacity = painter.opacity();
    painter.setOpacity(opacity * std::clamp(1.0 - Transparency / 100.0, 0.0, 1.0));
    painter.drawImage(QRectF(x, y, destWidth, destHeight), p.Composited(),
                      QRectF(sourceX, sourceY, sourceWidth, sourceHeight));
    painter.setOpacity(opacity);
}

void Graphics::EndOwnedPainting() {
    if (!mOwnedPainter || !mOwnedPainter->isActive()) return;
    mOwnedPainter->end();
    // A painter with a device keeps every call defined (font metrics need one).
    mOrphanTarget = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
    mOrphanTarget.fill(Qt::transparent);
    mOwnedPainter->begin(&mOrphanTarget);
}

QPainter& Graphics::Painter() { return mContext ? mContext->Painter() : *mPainter; }

void* Graphics::Handle(int kind) {
    if (kind != HandleTypeCGContextRef) return nullptr;
    if (!mContext) mContext = std::make_unique<native::CGContext>(*mPainter, mHeight);
    return static_cast<native::CFObject*>(mContext.get());
}

} // namespace framework
