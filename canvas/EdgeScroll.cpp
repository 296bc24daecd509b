#include "canvas/ruVexGlidepane.h"

// Placeholder definitions, replaced as each part is built.
bool ruVexGlidepane::CheckEdgeScroll() { return false; }
void ruVexGlidepane::DragScrollTimerRun(framework::Timer&) {}
