// Interaction and editing: stubs until the interaction code replaces this file.
#include "grid/ruVexTabulon.h"

namespace ruVexTabulon {

// ---- the framework's events ----
bool tabulon::Event_KeyDown(const QString& key) { return false; }
// The grid's own key methods also have bodies in grid/Keyboard.cpp, and the pointer and timer ones
// in grid/MousePress.cpp. A program can link only one definition of each.
bool tabulon::Event_KeyUp(const QString& key) { return false; }
void tabulon::Event_DoubleClick(int x, int y) {}
void tabulon::Event_EnableMenuItems() {}
// Focus and activation changes leave meditingCell alone, so an address stored by setEditingCell
// outlasts them.
void tabulon::Event_GotFocus() {}
void tabulon::Event_Activate() {}
void tabulon::Event_Deactivate() {}

// ---- the canvas's scrolling-layer events ----
void tabulon::Event_CanvasLostFocus() {}
// A press changes no selection, current cell or edit and arms no timer; false is returned wherever
// the point lies.
bool tabulon::Event_MouseDownScrollingLayer(double x, double y) { return false; }
void tabulon::Event_MouseUpScrollingLayer(double x, double y) {}
bool tabulon::Event_MouseMoveScrollingLayer(double x, double y) { return false; }
void tabulon::Event_MouseDragScrollingLayer(double x, double y) {}
// With false for every drag and an empty drop handler below, obj is neither read nor kept.
bool tabulon::Event_DragOverScrollingLayer(double x, double y, const DragItemRef& obj, int action) { return false; }
void tabulon::Event_DropObjectScrollingLayer(const DragItemRef& obj, int action) {}
bool tabulon::Event_ConstructContextualMenuScrollingLayer(const MenuItemRef& base, int x, int y) { return false; }
bool tabulon::Event_ContextualMenuActionScrollingLayer(const MenuItemRef& hitItem) { return false; }
bool tabulon::Event_MouseWheelScrollingLayer(double x, double y, int deltaX, int deltaY) { return false; }

// ---- the overlay and drag layers ----
bool tabulon::Event_ConstructContextualMenuOverlayLayer(const MenuItemRef& base, int x, int y) { return false; }
bool tabulon::Event_ContextualMenuActionOverlayLayer(const MenuItemRef& hitItem) { return false; }
bool tabulon::Event_DragOverOverlayLayer(int x, int y, const DragItemRef& obj, int action) { return false; }
void tabulon::Event_DropObjectOverlayLayer(const DragItemRef& obj, int action) {}
bool tabulon::Event_MouseDownOverlayLayer(int x, int y) { return false; }
void tabulon::Event_MouseDragOverlayLayer(int x, int y) {}
bool tabulon::Event_MouseMoveOverlayLayer(int x, int y) { return false; }
void tabulon::Event_MouseUpOverlayLayer(int x, int y) {}
bool tabulon::Event_MouseWheelOverlayLayer(int x, int y, int deltaX, int deltaY) { return false; }
// g2 is a pointer where g is a reference, so code that draws here must allow for a null g2. The
// area comes in doubles, while the overlay layer's is a RectRef.
bool tabulon::Event_PaintDragLayer(Graphics& g, Graphics* g2, const DoubleRectRef& area, double scale, double originX,
                                   double originY) {
    return false;
}
bool tabulon::Event_PaintOverlayLayer(Graphics& g, Graphics* g2, const RectRef& area, double scale, double originX,
                                      double originY) {
    return false;
}

// ---- editing ----
// Only stores the address, so that the model's callers can be exercised.
CellAddress tabulon::editingCell() const { return meditingCell; }
// A null address or a negative row clears the edit, so editingCell() gives either null or an
// address whose row is at least 0. The column is not checked: (3, -1) is stored as it is.
void tabulon::setEditingCell(const CellAddress& value) {
    meditingCell = value && value->Left >= 0 ? value : nullptr;
    // Takes what GetSortedRow finds for the display row at this moment. Clearing the edit skips
    // this line, so LastEditingRow still tells which row was edited last.
    if (meditingCell) LastEditingRow = GetSortedRow(meditingCell->Left);
}
void tabulon::editCellAdjust() {}
void tabulon::editCellTextChangedHandler(CellEdit& edit) {}
// False for every key, with the stored address untouched: Return or Escape does not end an edit
// here, only setEditingCell does.
bool tabulon::editKeyDownHandler(CellEdit& edit, const QString& key) { return false; }
void tabulon::EditDisplayHandler(CellEdit& edit) {}

// ---- press-and-hold and click-and-wait ----
void tabulon::HoldingTimerRun(Timer& t) {}
// Running out changes nothing, so waiting over a cell never starts an edit.
void tabulon::HoveringTimerRun(Timer& t) {}

// ---- clipboard ----
bool tabulon::EditCopy_Action() { return false; }
// Returns false without touching the clipboard or the cell's text.
bool tabulon::EditCut_Action() { return false; }
bool tabulon::editCopyMenuHandler() { return false; }

} // namespace ruVexTabulon
