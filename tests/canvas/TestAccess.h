/*
 * Opens the inner state and steps of the canvas and its overlay scrollbar to tests through static
 * functions. Three kinds of accessor mix: those returning a plain reference let a test set a field
 * as well as read it, those returning a value or a const reference only show it, and the rest
 * forward their arguments to the object's own method. Since handlers and timers are reached
 * directly, a test supplies the order of calls that live input would give.
 */
#pragma once
// White-box access to the canvas and its scrollbars for the canvas tests.
// Each area of the canvas adds its accessors in its own section.
#include "canvas/ruVexGlidepane.h"
#include "canvas/ruVexScrollerClass.h"

#include <array>
#include <vector>

// References to a canvas's fields die with that canvas. Assigning to a field through one runs none
// of the canvas's methods, so a test that needs the work that goes with a change has to call for
// it.
class ruVexGlidepaneTestAccess {
public:
    using DoubleRectRef = ruVexGeometry::DoubleRectRef;
    using RectArray = std::vector<DoubleRectRef>;

    // ---- dirty-rectangle queues and the refresh pass ----
    static RectArray& scrollingQueue(ruVexGlidepane& c) { return c.InvalidRegionsScrolling; }
    // Adding to or clearing this vector changes the canvas's own queue; a rectangle added that way
    // skips invalidateDrag.
    static RectArray& dragQueue(ruVexGlidepane& c) { return c.InvalidRegionsDrag; }
    static RectArray& staticQueue(ruVexGlidepane& c) { return c.InvalidRegionsStatic; }
    static RectArray& viewQueue(ruVexGlidepane& c) { return c.InvalidRegions; }
    static framework::Ref<framework::Timer>& refreshTimer(ruVexGlidepane& c) { return c.RefreshTimer; }
    static void invalidateScrolling(ruVexGlidepane& c, double x, double y, double w, double h) {
        c.invalidateScrolling(x, y, w, h);
    }
    static void invalidateDrag(ruVexGlidepane& c, double x, double y, double w, double h) {
        c.invalidateDrag(x, y, w, h);
    }
    static void invalidateArea(ruVexGlidepane& c, const DoubleRectRef& area) { c.invalidateArea(area); }

    // ---- construction, opening and closing ----
    static bool hideScrollers(ruVexGlidepane& c) { return c.HideScrollers; }
    // A snapshot of NewZoom; pendingZoom returns the same field by reference, for tests that set
    // it.
    static double newZoom(ruVexGlidepane& c) { return c.NewZoom; }
    // A new vector in the fixed order written below, so index 3 is ZoomTimer. Replacing an element
    // leaves the canvas's field alone, unlike assigning to the reference that zoomTimer returns.
    static std::vector<framework::Ref<framework::Timer>> timers(ruVexGlidepane& c) {
        return {c.MoverTimerX, c.RefreshTimer, c.DragScrollTimer, c.ZoomTimer, c.ZoomSnapBackTimer,
                c.ReRenderZoomTimer};
    }
    static framework::Ref<ruVexScrollerClass>& scrollV(ruVexGlidepane& c) { return c.ScrollV; }
    // Handles come back by reference because CFHandle cannot be copied. The handle still owns its
    // object, so a test must not call CFRelease on get(); reset() gives the object back and
    // empties or refills the field.
    static native::CFHandle& renderImage(ruVexGlidepane& c) { return c.RenderImage; }
    // CGBGPattern, a different field from the mBackgroundPattern that backgroundPattern returns.
    static native::CFHandle& backgroundPatternLayer(ruVexGlidepane& c) { return c.CGBGPattern; }
    // Takes no canvas: cocoaRefs is a static member, so what one test leaves in it can still be
    // there for the next in the same process.
    static framework::Ref<framework::Dictionary> registry() { return ruVexGlidepane::cocoaRefs; }
    static native::Class trackingClass() { return ruVexGlidepane::MyCocoaSubclass; }
    // Takes the untyped pointer that Deliver passes to an implementation as self, which is the
    // NSView.
    static ruVexGlidepane* canvasForView(void* view) { return ruVexGlidepane::canvasForView(view); }

    // ---- input routing and scroll bounds ----
    using DragItemRef = framework::Ref<framework::DragItem>;
    using MenuItemRef = framework::Ref<framework::MenuItem>;
    // Calls the handler itself, with no Qt event behind it. The result is the handler's own
    // answer; the drag, up and move accessors give none.
    static bool mouseDown(ruVexGlidepane& c, int x, int y) { return c.Event_MouseDown(x, y); }
    static void mouseDrag(ruVexGlidepane& c, int x, int y) { c.Event_MouseDrag(x, y); }
    static void mouseUp(ruVexGlidepane& c, int x, int y) { c.Event_MouseUp(x, y); }
    static void mouseMove(ruVexGlidepane& c, int x, int y) { c.Event_MouseMove(x, y); }
    static bool dragOver(ruVexGlidepane& c, int x, int y, const DragItemRef& obj, int action) {
        return c.Event_DragOver(x, y, obj, action);
    }
    static void dropObject(ruVexGlidepane& c, const DragItemRef& obj, int action) { c.Event_DropObject(obj, action); }
    static bool constructContextualMenu(ruVexGlidepane& c, const MenuItemRef& base, int x, int y) {
        return c.Event_ConstructContextualMenu(base, x, y);
    }
    static bool contextualMenuAction(ruVexGlidepane& c, const MenuItemRef& hit) {
        return c.Event_ContextualMenuAction(hit);
    }
    static void lostFocus(ruVexGlidepane& c) { c.Event_LostFocus(); }
    static void paint(ruVexGlidepane& c, framework::Graphics& g,
                      const std::vector<framework::Ref<framework::Rect>>& areas) {
        c.Event_Paint(g, areas);
    }
    // Separate from lastxvelocity, which lastXVelocity returns; setting one leaves the other as it
    // was.
    static double& xVelocity(ruVexGlidepane& c) { return c.XVelocity; }
    static double& yVelocity(ruVexGlidepane& c) { return c.YVelocity; }
    static double& xOffset(ruVexGlidepane& c) { return c.XOffset; }
    static double& yOffset(ruVexGlidepane& c) { return c.YOffset; }
    static framework::Int32& lastX(ruVexGlidepane& c) { return c.LastX; }
    static framework::Int32& lastY(ruVexGlidepane& c) { return c.LastY; }
    static bool& mouseDownOverlay(ruVexGlidepane& c) { return c.MouseDownOverlay; }
    static bool& mouseDownScrolling(ruVexGlidepane& c) { return c.MouseDownScrolling; }
    static bool& mouseInScrollerH(ruVexGlidepane& c) { return c.MouseInScrollerH; }
    static bool& mouseInScrollerV(ruVexGlidepane& c) { return c.MouseInScrollerV; }
    static framework::Int32& dragOverLayer(ruVexGlidepane& c) { return c.DragOverLayer; }
    static MenuItemRef& oldCMBase(ruVexGlidepane& c) { return c.OldCMBase; }
    static framework::Ref<framework::Picture>& dragBufferImage(ruVexGlidepane& c) { return c.dragbufferimage; }
    static bool& failedRenderTime(ruVexGlidepane& c) { return c.FailedRenderTime; }
    static framework::Ref<framework::Timer>& reRenderZoomTimer(ruVexGlidepane& c) { return c.ReRenderZoomTimer; }
    static bool& notifiedScrollPastX(ruVexGlidepane& c) { return c.NotifiedScrollPastX; }
    static bool& notifiedScrollPastY(ruVexGlidepane& c) { return c.NotifiedScrollPastY; }
    static framework::Int32& moverStateX(ruVexGlidepane& c) { return c.MoverStateX; }
    static framework::Int32& moverStateY(ruVexGlidepane& c) { return c.MoverStateY; }
    // ZoomMousePoint is not the zoom anchor: zoomAnchor returns mZoomPoint.
    static framework::Ref<framework::Point>& zoomMousePoint(ruVexGlidepane& c) { return c.ZoomMousePoint; }

    // ---- kinetic scrolling, wheel and edge auto-scroll ----
    static framework::Ref<framework::Timer>& moverTimer(ruVexGlidepane& c) { return c.MoverTimerX; }
    static framework::Ref<framework::Timer>& dragScrollTimer(ruVexGlidepane& c) { return c.DragScrollTimer; }
    static double& lastMS(ruVexGlidepane& c) { return c.LastMS; }
    static double& motionMultiplier(ruVexGlidepane& c) { return c.MotionMultiplier; }
    static double& lastXVelocity(ruVexGlidepane& c) { return c.lastxvelocity; }
    static double& lastYVelocity(ruVexGlidepane& c) { return c.lastyvelocity; }
    static bool& touching(ruVexGlidepane& c) { return c.mtouching; }
    static bool& scrollOnEdgeDrag(ruVexGlidepane& c) { return c.ScrollOnEdgeDrag; }
    // Takes whole-number positions and deltas; fractions need doScrollWheel, which also takes a
    // phase.
    static bool mouseWheel(ruVexGlidepane& c, int x, int y, int dx, int dy) { return c.Event_MouseWheel(x, y, dx, dy); }
    static bool doScrollWheel(ruVexGlidepane& c, double x, double y, double dx, double dy, int phase) {
        return c.DoScrollWheel(x, y, dx, dy, phase);
    }
    static bool checkEdgeScroll(ruVexGlidepane& c) { return c.CheckEdgeScroll(); }

    // ---- zoom, gestures and touches ----
    static double& pendingZoom(ruVexGlidepane& c) { return c.NewZoom; }
    // DemoFixture fires the timer through this to apply a pending zoom at once instead of waiting
    // for the event loop.
    static framework::Ref<framework::Timer>& zoomTimer(ruVexGlidepane& c) { return c.ZoomTimer; }
    static framework::Ref<framework::Timer>& zoomSnapBackTimer(ruVexGlidepane& c) { return c.ZoomSnapBackTimer; }
    static framework::Ref<framework::Point>& zoomAnchor(ruVexGlidepane& c) { return c.mZoomPoint; }
    static void doMagnify(ruVexGlidepane& c, double m, float x, float y) { c.DoMagnify(m, {x, y}); }
    static bool zooming(const ruVexGlidepane& c) { return c.zooming; }

    // ---- appearance ----
    static native::CFHandle& scrollingImage(ruVexGlidepane& c) { return c.mImage; }
    static native::CFHandle& scrollingImageScaled(ruVexGlidepane& c) { return c.ScrollingImageScaled; }
    static native::CFHandle& backgroundPattern(ruVexGlidepane& c) { return c.mBackgroundPattern; }
    static native::CFHandle& overlayImageHandle(ruVexGlidepane& c) { return c.mOverlayImage; }
    static native::CFHandle& backdropImageHandle(ruVexGlidepane& c) { return c.mBackdropImage; }
    static native::CGRect tileRect(const ruVexGlidepane& c) { return c.BGTileRect; }
    // Goes through the canvas's own UseAlpha method, and setUseAlpha through its setter, rather
    // than touching a stored field.
    static bool useAlpha(const ruVexGlidepane& c) { return c.UseAlpha(); }
    static void setUseAlpha(ruVexGlidepane& c, bool b) { c.setUseAlpha(b); }

    // ---- stored fields ----
    static DoubleRectRef& bounds(ruVexGlidepane& c) { return c.mbounds; }
    // Writes mZoom with no setter in between, so the assignment by itself neither checks the value
    // nor redraws anything.
    static double& zoom(ruVexGlidepane& c) { return c.mZoom; }
    static framework::Int32& renderMode(ruVexGlidepane& c) { return c.mrenderMode; }
    static framework::Ref<framework::Size>& lastBounds(ruVexGlidepane& c) { return c.LastBounds; }
    static framework::Ref<ruVexScrollerClass>& scrollH(ruVexGlidepane& c) { return c.ScrollH; }

    // ---- render mode and the compositor ----
    using Areas = std::vector<framework::Ref<framework::Rect>>;
    static void paintCocoa(ruVexGlidepane& c, framework::Graphics& g, const Areas& areas) { c.PaintCocoa(g, areas); }
    static void redrawScrolling(ruVexGlidepane& c, const DoubleRectRef& area) { c.RedrawScollingLayerCG(area); }
    static void redrawDrag(ruVexGlidepane& c, const DoubleRectRef& area) { c.RedrawDragLayerCG(area); }
    static void redrawStatic(ruVexGlidepane& c, const DoubleRectRef& area) { c.RedrawStaticLayerCG(area); }
    static native::CFHandle& renderDrag(ruVexGlidepane& c) { return c.RenderDrag; }
    // A live view of the canvas's list, not a snapshot: copy it first to compare the areas before
    // and after a step.
    static const RectArray& pendingScrolling(const ruVexGlidepane& c) { return c.PendingScrollingAreas.areas; }
    static native::CFHandle& renderOverlay(ruVexGlidepane& c) { return c.RenderOverlay; }
    static bool isVectorMode(const ruVexGlidepane& c) { return c.isVectorMode(); }
    static bool drawsLayersDirectly(const ruVexGlidepane& c) { return c.drawsLayersDirectly(); }
    static void setZooming(ruVexGlidepane& c, bool b) { c.zooming = b; }
    static bool shouldInterpolate(ruVexGlidepane& c, bool interpolate, bool final) {
        return c.ShouldInterpolate(interpolate, final);
    }
    // This overload takes a native context handle, the next a Graphics; the argument picks between
    // them, and both keep the flags in the order interpolate, final.
    static void setInterpolationQuality(ruVexGlidepane& c, native::CFTypeRef context, bool interpolate,
                                        bool final) {
        c.SetInterpolationQuality(context, interpolate, final);
    }
    static void setInterpolationQuality(ruVexGlidepane& c, framework::Graphics& g, bool interpolate, bool final) {
        c.SetInterpolationQuality(g, interpolate, final);
    }
    static DoubleRectRef viewableScrollingArea(const ruVexGlidepane& c) { return c.ViewableScrollingArea(); }
    static native::CFTypeRef pictureToOSType(ruVexGlidepane& c, const framework::Ref<framework::Picture>& p) {
        return c.pictureToOSType(p);
    }
    // A CFHandle can be passed on here only by reference, so the conversion may put another object
    // in it. A get() result taken before the call may be dead afterwards; fetch it again.
    static void toLayer(ruVexGlidepane& c, native::CFHandle& handle, native::CFTypeRef context) {
        c.CGImageToCGLayer(handle, context);
    }
    static void clipGraphics(ruVexGlidepane& c, framework::Graphics& g, int left, int top, int width, int height,
                             bool clip) {
        // The two arguments between top and width are fixed at 0, so tests going through here
        // cover only that case.
        c.ClipGraphics(g, left, top, 0, 0, width, height, clip);
    }
    static void osDrawPicture(ruVexGlidepane& c, framework::Graphics& g, const framework::Ref<framework::Picture>& p,
                              std::array<double, 8> v, bool interpolate) {
        // The eight numbers go on in order and the last flag is fixed at false. A shorter braced
        // list is filled up with zeros: {10, 20} gives 10, 20 and six zeros.
        c.OSDrawPicture(g, p, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], interpolate, false);
    }
    static bool renderingIntoPicture(const ruVexGlidepane& c) { return c.RenderingIntoPicture(); }
};

// ---- the overlay scrollbar ----
class ruVexScrollerClassTestAccess {
public:
    static int AvailableRange(const ruVexScrollerClass& bar) { return bar.AvailableRange(); }
    static int Scrollength(const ruVexScrollerClass& bar) { return bar.Scrollength(); }
    static void setVisible(ruVexScrollerClass& bar, bool v) { bar.setVisible(v); }
    // The const reference lets a test look at the current picture but not replace it, which
    // dragBufferImage does allow for the canvas's.
    static const framework::Ref<framework::Picture>& Rendering(const ruVexScrollerClass& bar) {
        return bar.Rendering;
    }
};
