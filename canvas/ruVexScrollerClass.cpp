#include "canvas/ruVexScrollerClass.h"

#include "canvas/ruVexGlidepane.h"

// Placeholder definitions, replaced as the bar is built.
ruVexScrollerClass::ruVexScrollerClass(ruVexGlidepane& canvas, bool vertical, int size)
    : Bounds(framework::New<ruVexGeometry::DoubleRect>()), Parent(&canvas), vertical(vertical) {}
ruVexScrollerClass::~ruVexScrollerClass() = default;
bool ruVexScrollerClass::MouseMove(int, int) { return false; }
bool ruVexScrollerClass::MouseDown(int, int) { return false; }
void ruVexScrollerClass::MouseDrag(int, int) {}
void ruVexScrollerClass::AdjustBounds() {}
void ruVexScrollerClass::close() {}
void ruVexScrollerClass::DrawInto(framework::Graphics&) {}
void ruVexScrollerClass::DrawInto(native::CFTypeRef, int, int) {}
void ruVexScrollerClass::Show(bool) {}
void ruVexScrollerClass::Hide(bool) {}
void ruVexScrollerClass::setValue(double) {}
void ruVexScrollerClass::setMaximum(double) {}
void ruVexScrollerClass::setSize(int) {}
void ruVexScrollerClass::setHasBorder(bool) {}
void ruVexScrollerClass::setOpacity(int) {}
void ruVexScrollerClass::setFillColor(framework::Color) {}
void ruVexScrollerClass::setBorderColor(framework::Color) {}
void ruVexScrollerClass::setBorderWidth(int) {}
void ruVexScrollerClass::setLeft(double) {}
void ruVexScrollerClass::setTop(double) {}
void ruVexScrollerClass::setWidth(int) {}
void ruVexScrollerClass::setHeight(int) {}
