#include "canvas/ruVexGlidepane.h"

// Placeholder definitions, replaced as each part is built.
void ruVexGlidepane::setScrollBounds(const DoubleRectRef&) {}
void ruVexGlidepane::AdjustBounds() {}
void ruVexGlidepane::setScrollingLayerSize(const Ref<framework::Size>&) {}
int ruVexGlidepane::ScrollingLayerWidth() const { return 0; }
void ruVexGlidepane::setScrollingLayerWidth(int) {}
int ruVexGlidepane::ScrollingLayerHeight() const { return 0; }
void ruVexGlidepane::setScrollingLayerHeight(int) {}
double ruVexGlidepane::ScrollPositionX() const { return 0; }
void ruVexGlidepane::setScrollPositionX(double) {}
double ruVexGlidepane::ScrollPositionY() const { return 0; }
void ruVexGlidepane::setScrollPositionY(double) {}
void ruVexGlidepane::setZoomPoint(const Ref<framework::Point>&) {}
