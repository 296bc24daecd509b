#include "canvas/ruVexGlidepane.h"

// Placeholder definitions, replaced as each part is built.
void ruVexGlidepane::setrenderMode(int) {}
bool ruVexGlidepane::isVectorMode() const { return true; }
void ruVexGlidepane::ClipGraphics(Graphics&, int, int, int, int, int, int, bool) {}
void ruVexGlidepane::SetInterpolationQuality(Graphics&, bool, bool) {}
void ruVexGlidepane::OSDrawPicture(Graphics&, const Ref<framework::Picture>&, double, double, double, double, double, double, double, double, bool, bool) {}
