#include "canvas/ruVexGlidepane.h"

// Placeholder definitions, replaced as each part is built.
void ruVexGlidepane::setZoom(double) {}
void ruVexGlidepane::zoomTimerRun(framework::Timer&) {}
void ruVexGlidepane::ZoomSnapBackTimerRun(framework::Timer&) {}
