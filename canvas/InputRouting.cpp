// Pointer, drag-and-drop, menu and focus input: offered to the scrollbars,
// then to the static layer in view pixels, then to the scrolling layer in
// layer units. The layer that takes a press gets its drags and its release.
#include "canvas/ruVexGlidepane.h"

#include "framework/System.h"

using framework::New;
using framework::System;
using framework::ToInteger;

// A pointer position in view pixels as a point of the scrolling layer.
ruVexGeometry::DoublePointRef ruVexGlidepane::layerPoint(int x, int y) const {
    // Takes the layer's position off first, then the zoom: with mbounds left at -100 and a zoom of
    // 2, view x 50 becomes (50 + 100) / 2 = 75 layer units.
    return New<ruVexGeometry::DoublePoint>((x - mbounds->left()) / mZoom, (y - mbounds->top()) / mZoom);
}

// True means a bar or layer took the press. The two MouseDown flags are set to exclude each other,
// because the drag, release and menu handlers read them to find the layer in charge.
bool ruVexGlidepane::Event_MouseDown(int x, int y) {
    // Cleared before the contextual-click test, so a press of either kind stops a running glide.
    XVelocity = 0;
    YVelocity = 0;
    LastX = x;
    LastY = y;
    // Leaves the layer flags alone here; Event_ConstructContextualMenu sets them when a menu is
    // built.
    if (IsContextualClick()) return false;

    dragbufferimage = nullptr;
    if (BuiltInScrollers) {
        if (ScrollH->MouseDown(x, y)) return true;
        if (ScrollV->MouseDown(x, y)) return true;
    }
    if (MouseDownOverlayLayer.Raise(x, y)) {
        MouseDownOverlay = true;
        MouseDownScrolling = false;
        return true;
    }
    const auto point = layerPoint(x, y);
    if (MouseDownScrollingLayer.Raise(point->x, point->y)) {
        MouseDownScrolling = true;
        MouseDownOverlay = false;
        return true;
    }
    MouseDownOverlay = false;
    MouseDownScrolling = false;
    MouseInScrollerH = false;
    MouseInScrollerV = false;
    return false;
}

void ruVexGlidepane::Event_MouseDrag(int x, int y) {
    // The press stored its own position here too, so a drag reaches a layer only after the pointer
    // has really moved.
    if (x == LastX && y == LastY) return;
    LastX = x;
    LastY = y;
    // A bar being dragged comes before the edge check, so pulling a thumb near the view's edge
    // does not start edge scrolling.
    if (BuiltInScrollers && ScrollH->Dragging) {
        ScrollH->MouseDrag(x, y);
        return;
    }
    if (BuiltInScrollers && ScrollV->Dragging) {
        ScrollV->MouseDrag(x, y);
        return;
    }
    if (CheckEdgeScroll()) return;
    if (MouseDownOverlay) {
        MouseDragOverlayLayer.Raise(x, y);
        return;
    }
    // Converted with the bounds of this moment, so the point stays right if the layer has scrolled
    // since the press.
    const auto point = layerPoint(x, y);
    MouseDragScrollingLayer.Raise(point->x, point->y);
}

void ruVexGlidepane::Event_MouseUp(int x, int y) {
    if (MouseDownOverlay) {
        MouseUpOverlayLayer.Raise(x, y);
    } else if (MouseDownScrolling) {
        const auto point = layerPoint(x, y);
        MouseUpScrollingLayer.Raise(point->x, point->y);
    }
    // The bars are asked again where the pointer ended up. DoMoveBounds hides a resting bar only
    // while its MouseInScroller flag is false.
    if (BuiltInScrollers) {
        if (!ScrollH->MouseMove(x, y)) MouseInScrollerH = false;
        if (!ScrollV->MouseMove(x, y)) MouseInScrollerV = false;
    }
    MouseDownOverlay = false;
    MouseDownScrolling = false;
}

void ruVexGlidepane::Event_MouseMove(int x, int y) {
    if (System::MouseDown()) return;
    if (x == lastmx && y == lastmy) return;
    lastmx = x;
    lastmy = y;
    if (BuiltInScrollers) {
        if (ScrollH->MouseMove(x, y)) {
            ScrollH->Show(false);
            return;
        }
        if (ScrollV->MouseMove(x, y)) {
            ScrollV->Show(false);
            return;
        }
    }
    MouseInScrollerH = false;
    MouseInScrollerV = false;
    // Both axes must be in range: with XOffset 120 of 300 but YOffset -12, neither velocity is
    // cleared and the overshoot goes on as it was.
    const bool withinRange = 0 <= XOffset && XOffset <= MaxXOffset && 0 <= YOffset && YOffset <= MaxYOffset;
    if (withinRange) {
        XVelocity = 0;
        YVelocity = 0;
    }
    if (MouseMoveOverlayLayer.Raise(x, y)) return;
    const auto point = layerPoint(x, y);
    MouseMoveScrollingLayer.Raise(point->x, point->y);
}

bool ruVexGlidepane::Event_DragOver(int x, int y, const Ref<framework::DragItem>& obj, int action) {
    // Here false means accepted, the reverse of a press, and the control's own event is asked
    // before the layers. DragOverLayer keeps who accepted, for the drop.
    if (DragOver.Raise(x, y, obj, action)) {
        DragOverLayer = 0;
        return false;
    }
    if (DragOverOverlayLayer.Raise(x, y, obj, action)) {
        DragOverLayer = 1;
        return false;
    }
    if (DragOverScrollingLayer.Raise(x / mZoom - mbounds->left() / mZoom, y / mZoom - mbounds->top() / mZoom,
                                     obj, action)) {
        DragOverLayer = 2;
        return false;
    }
    DragOverLayer = 0;
    return true;
}

void ruVexGlidepane::Event_DropObject(const Ref<framework::DragItem>& obj, int action) {
    // A drop brings no position, so the layer recorded by the last drag-over decides; 0 goes to
    // the control's own event.
    switch (DragOverLayer) {
    case 1: DropObjectOverlayLayer.Raise(obj, action); break;
    case 2: DropObjectScrollingLayer.Raise(obj, action); break;
    default: DropObject.Raise(obj, action); break;
    }
}

// Reuses the press flags to remember which layer built the menu, so that
// Event_ContextualMenuAction hands the chosen item to the same one.
bool ruVexGlidepane::Event_ConstructContextualMenu(const Ref<framework::MenuItem>& base, int x, int y) {
    if (ConstructContextualMenuOverlayLayer.Raise(base, x, y)) {
        MouseDownOverlay = true;
        MouseDownScrolling = false;
        OldCMBase = base;
        return true;
    }
    // This event takes whole layer units, unlike the press and drag events, which get fractions.
    const int layerX = ToInteger(x / mZoom - mbounds->left() / mZoom);
    const int layerY = ToInteger(y / mZoom - mbounds->top() / mZoom);
    if (ConstructContextualMenuScrollingLayer.Raise(base, layerX, layerY)) {
        MouseDownOverlay = false;
        MouseDownScrolling = true;
        OldCMBase = base;
        return true;
    }
    // No layer offered a menu this time, so the items left in the last one that was filled are
    // removed, from the front until none remain.
    if (OldCMBase) {
        while (OldCMBase->Count() >= 1) OldCMBase->Remove(0);
    }
    MouseDownOverlay = false;
    MouseDownScrolling = false;
    return false;
}

bool ruVexGlidepane::Event_ContextualMenuAction(const Ref<framework::MenuItem>& hitItem) {
    if (MouseDownScrolling) return ContextualMenuActionScrollingLayer.Raise(hitItem);
    if (MouseDownOverlay) return ContextualMenuActionOverlayLayer.Raise(hitItem);
    return false;
}

void ruVexGlidepane::Event_LostFocus() {
    MouseDownScrolling = false;
    MouseDownOverlay = false;
    MouseInScrollerH = false;
    MouseInScrollerV = false;
    LostFocus.Raise();
}

void ruVexGlidepane::Event_Paint(Graphics& g, const std::vector<Ref<framework::Rect>>& areas) {
    const double started = System::Microseconds();
    PaintCocoa(g, areas);
    // Measured in microseconds around the painting alone, so the limit of 1000 below is one
    // millisecond: a frame of 1500 restarts the timer, one of 800 does not.
    LastFrameDuration = System::Microseconds() - started;
    // A slow frame while a zoom settles puts the full-quality re-render a
    // whole period off again: off and on, as the zoom step restarts it.
    if (ReRenderZoomTimer && ReRenderZoomTimer->Mode() == framework::Timer::ModeSingle &&
        LastFrameDuration > 1000) {
        ReRenderZoomTimer->setMode(framework::Timer::ModeOff);
        ReRenderZoomTimer->setMode(framework::Timer::ModeSingle);
        FailedRenderTime = true;
    }
}
