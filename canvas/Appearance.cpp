#include "canvas/ruVexGlidepane.h"

// Placeholder definitions, replaced as each part is built.
void ruVexGlidepane::setScrollbarColor(framework::Color) {}
void ruVexGlidepane::setScrollbarBorderColor(framework::Color) {}
void ruVexGlidepane::setScrollBarSize(int) {}
void ruVexGlidepane::setScrollBarsHaveBorder(bool) {}
void ruVexGlidepane::setScrollbarBorderSize(int) {}
void ruVexGlidepane::setScrollingImage(const Ref<framework::Picture>&) {}
void ruVexGlidepane::setOverlayImage(const Ref<framework::Picture>&) {}
void ruVexGlidepane::setBackdropImage(const Ref<framework::Picture>&) {}
void ruVexGlidepane::setBackgroundPattern(const Ref<framework::Picture>&) {}
void ruVexGlidepane::setBackgroundColor(framework::Color) {}
void ruVexGlidepane::setInterpolation(bool) {}
void ruVexGlidepane::setUseAlpha(bool) {}
