// Canvas events the grid only passes on to its owner, and those of the
// overlay and drag layers, which it consumes without effect so that input
// goes on to the scrolling layer and nothing is drawn there.
#include "grid/ruVexTabulon.h"

namespace ruVexTabulon {

// ---- passed on to the owner ----

bool tabulon::Event_ConstructContextualMenuScrollingLayer(const MenuItemRef& base, int x, int y) {
    return ConstructContextualMenu.Raise(base, x, y);
}

bool tabulon::Event_ContextualMenuActionScrollingLayer(const MenuItemRef& hitItem) {
    return ContextualMenuAction.Raise(hitItem);
}

bool tabulon::Event_MouseWheelScrollingLayer(double x, double y, int deltaX, int deltaY) {
    return MouseWheel.Raise(framework::ToInteger(x), framework::ToInteger(y), deltaX, deltaY);
}

// ---- the overlay and drag layers ----

bool tabulon::Event_ConstructContextualMenuOverlayLayer(const MenuItemRef&, int, int) { return false; }
bool tabulon::Event_ContextualMenuActionOverlayLayer(const MenuItemRef&) { return false; }
bool tabulon::Event_DragOverOverlayLayer(int, int, const DragItemRef&, int) { return false; }
void tabulon::Event_DropObjectOverlayLayer(const DragItemRef&, int) {}
bool tabulon::Event_MouseDownOverlayLayer(int, int) { return false; }
void tabulon::Event_MouseDragOverlayLayer(int, int) {}
bool tabulon::Event_MouseMoveOverlayLayer(int, int) { return false; }
void tabulon::Event_MouseUpOverlayLayer(int, int) {}
bool tabulon::Event_MouseWheelOverlayLayer(int, int, int, int) { return false; }
bool tabulon::Event_PaintDragLayer(Graphics&, Graphics*, const DoubleRectRef&, double, double, double) { return false; }
bool tabulon::Event_PaintOverlayLayer(Graphics&, Graphics*, const RectRef&, double, double, double) { return false; }

} // namespace ruVexTabulon
