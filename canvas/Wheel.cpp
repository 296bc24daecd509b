#include "canvas/ruVexGlidepane.h"

// Placeholder definitions, replaced as each part is built.
bool ruVexGlidepane::Event_MouseWheel(int, int, int, int) { return false; }
bool ruVexGlidepane::DoScrollWheel(double, double, double, double, int) { return false; }
