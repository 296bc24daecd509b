#include "canvas/ruVexGlidepane.h"

// Placeholder definitions, replaced as each part is built.
void ruVexGlidepane::ZoomGesture(void*, void*, void*) {}
void ruVexGlidepane::RotateGesture(void*, void*, void*) {}
void ruVexGlidepane::SwipeGesture(void*, void*, void*) {}
void ruVexGlidepane::TouchBegan(void*, void*, void*) {}
void ruVexGlidepane::TouchEnded(void*, void*, void*) {}
ruVexGlidepane* ruVexGlidepane::canvasForView(void*) { return nullptr; }
