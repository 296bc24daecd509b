#include "canvas/ruVexGlidepane.h"

// Placeholder definitions, replaced as each part is built.
void ruVexGlidepane::DoMagnify(double, NSPoint) {}
void ruVexGlidepane::DoRotate(double, NSPoint) {}
