// Painting: stubs until the painting code replaces this file.
#include "grid/ruVexTabulon.h"

namespace ruVexTabulon {

// Draws on neither target and returns false whatever the area, scale or origin.
bool tabulon::Event_PaintScrollingLayer(Graphics& g, Graphics* g2, const DoubleRectRef& area, double scale,
                                        double originX, double originY) {
    return false;
}

void tabulon::DrawHeader(Graphics& g, const DoubleRectRef& area, double scale, double originX, double originY) {}

void tabulon::StandardHeadingBackgroundPaint(Graphics& g, int column) {}

// Ignores all four arguments, so every hue and alpha gives the same default-constructed colour.
tabulon::Color tabulon::mhsv(double hue, double saturation, double value, int alpha) { return Color(); }

void tabulon::DrawSortTriangle(Graphics& g, bool descending) {}

// The result is a null picture for either state, so a caller has to test it before drawing.
tabulon::PictureRef tabulon::GetCheckboxImage(bool checked, Color colour, QWidget* control) { return nullptr; }

void tabulon::DrawStringTruncated(Graphics& g, const QString& text, int x, int y, int width) {}

// Event_CanvasOpen hands this result to setListHighlightedTextColor.
tabulon::Color tabulon::HighlightedTextColor() { return Color(); }

void tabulon::doZoomRerender(Timer& t) {}

void tabulon::Event_CanvasOpen() {}

void tabulon::Event_CanvasClose() {}

void tabulon::Event_Resizing() {}

void tabulon::Event_ZoomChanged() {}

// False leaves the zoom step to the canvas; true would refuse it, and no magnification is refused
// here.
bool tabulon::Event_Magnify(double magnification, double x, double y) { return false; }

void tabulon::Event_Scrolled() {}

} // namespace ruVexTabulon
