#include "canvas/ruVexGlidepane.h"

// Placeholder definitions, replaced as each part is built.
ruVexGlidepane::ruVexGlidepane(QWidget* parent) : framework::Canvas(parent) {}
ruVexGlidepane::~ruVexGlidepane() = default;
void ruVexGlidepane::Event_Open() {}
void ruVexGlidepane::Event_Close() {}
