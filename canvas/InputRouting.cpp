#include "canvas/ruVexGlidepane.h"

// Placeholder definitions, replaced as each part is built.
void ruVexGlidepane::Event_MouseMove(int, int) {}
bool ruVexGlidepane::Event_MouseDown(int, int) { return false; }
void ruVexGlidepane::Event_MouseDrag(int, int) {}
void ruVexGlidepane::Event_Paint(Graphics&, const std::vector<Ref<framework::Rect>>&) {}
void ruVexGlidepane::Event_MouseUp(int, int) {}
void ruVexGlidepane::Event_LostFocus() {}
bool ruVexGlidepane::Event_DragOver(int, int, const Ref<framework::DragItem>&, int) { return false; }
void ruVexGlidepane::Event_DropObject(const Ref<framework::DragItem>&, int) {}
bool ruVexGlidepane::Event_ContextualMenuAction(const Ref<framework::MenuItem>&) { return false; }
bool ruVexGlidepane::Event_ConstructContextualMenu(const Ref<framework::MenuItem>&, int, int) { return false; }
