#pragma once
// ruVexGlidepane: the zoomable, layered, kinetically scrolling canvas control.
//
// Three layers: the scrolling layer (content in layer units, moved by
// scrolling and zoom), the drag layer (layer units, over it) and the static
// layer (view pixels, fixed on screen). view = layer * Zoom + scrollBounds'
// left (top). Repaint requests are queued as dirty rectangles and served by a
// 10 ms refresh pass; nothing paints inside a mutating call.
//
// Pointer input is offered to the two overlay scrollbars first, then to the
// static layer in view pixels (…OverlayLayer events), then to the scrolling
// layer in layer units (…ScrollingLayer events); a True result ends a chain.
#include "canvas/ruVexScrollerClass.h"
#include "framework/Canvas.h"
#include "framework/Collections.h"
#include "framework/Color.h"
#include "framework/Event.h"
#include "framework/Geometry.h"
#include "framework/Picture.h"
#include "framework/Timer.h"
#include "geometry/DoubleRect.h"
#include "native/CoreGraphics.h"
#include "native/ObjectRuntime.h"

#include <functional>
#include <optional>
#include <vector>

class ruVexGlidepane : public framework::Canvas {
    Q_OBJECT
    friend class ruVexScrollerClass;
    friend class ruVexGlidepaneTestAccess; // white-box tests

public:
    using Graphics = framework::Graphics;
    using DoubleRect = ruVexGeometry::DoubleRect;
    using DoubleRectRef = ruVexGeometry::DoubleRectRef;
    template <class T>
    using Ref = framework::Ref<T>;

    // Native single-precision rectangle and point.
    using CGRect = native::CGRect;
    using NSPoint = native::NSPoint;

    // Render mode codes.
    static constexpr int RenderModeBitmap = 0;
    static constexpr int RenderModeVector = 1;
    static constexpr int RenderModeVectorZoomedIn = 2;
    static constexpr int RenderModeVectorZoomedOut = 3;

    explicit ruVexGlidepane(QWidget* parent = nullptr);
    ~ruVexGlidepane() override;

    // ---- declared events ----
    framework::Event<void()> ZoomChanged;
    framework::Event<void(bool top)> ScrollPastY;
    framework::Event<void(bool left)> ScrollPastX;
    framework::Event<void()> Scrolled;
    framework::Event<void(double rotation, double x, double y)> Rotate;
    framework::Event<void()> Resized;
    framework::Event<bool(Graphics& g, Graphics* g2, const Ref<framework::Rect>& area, double scale,
                          double originX, double originY)>
        PaintOverlayLayer;
    framework::Event<bool(Graphics& g, Graphics* g2, const DoubleRectRef& area, double scale,
                          double originX, double originY)>
        PaintDragLayer;
    framework::Event<void()> Open;
    framework::Event<bool(double x, double y, int deltaX, int deltaY)> MouseWheelScrollingLayer;
    framework::Event<bool(int x, int y, int deltaX, int deltaY)> MouseWheelOverlayLayer;
    framework::Event<void(double x, double y)> MouseUpScrollingLayer;
    framework::Event<void(int x, int y)> MouseUpOverlayLayer;
    framework::Event<bool(double x, double y)> MouseMoveScrollingLayer;
    framework::Event<bool(int x, int y)> MouseMoveOverlayLayer;
    framework::Event<void(double x, double y)> MouseDragScrollingLayer;
    framework::Event<void(int x, int y)> MouseDragOverlayLayer;
    framework::Event<bool(double x, double y)> MouseDownScrollingLayer;
    framework::Event<bool(int x, int y)> MouseDownOverlayLayer;
    framework::Event<bool(double magnification, double x, double y)> Magnify;
    framework::Event<void()> LostFocus;
    framework::Event<void(const Ref<framework::DragItem>& obj, int action)> DropObjectScrollingLayer;
    framework::Event<void(const Ref<framework::DragItem>& obj, int action)> DropObjectOverlayLayer;
    framework::Event<void(const Ref<framework::DragItem>& obj, int action)> DropObject;
    framework::Event<bool(double x, double y, const Ref<framework::DragItem>& obj, int action)>
        DragOverScrollingLayer;
    framework::Event<bool(int x, int y, const Ref<framework::DragItem>& obj, int action)> DragOverOverlayLayer;
    framework::Event<bool(int x, int y, const Ref<framework::DragItem>& obj, int action)> DragOver;
    framework::Event<bool(const Ref<framework::MenuItem>& hitItem)> ContextualMenuActionScrollingLayer;
    framework::Event<bool(const Ref<framework::MenuItem>& hitItem)> ContextualMenuActionOverlayLayer;
    framework::Event<bool(const Ref<framework::MenuItem>& base, int x, int y)>
        ConstructContextualMenuScrollingLayer;
    framework::Event<bool(const Ref<framework::MenuItem>& base, int x, int y)>
        ConstructContextualMenuOverlayLayer;
    framework::Event<bool(Graphics& g, Graphics* g2, const DoubleRectRef& area, double scale,
                          double originX, double originY)>
        PaintScrollingLayer;
    framework::Event<void()> Close;
    framework::Event<void()> Resizing;

    // ---- public fields ----
    framework::Int32 MaxYOffset = 0;
    framework::Int32 MaxXOffset = 0;
    bool ScrollPast = true;
    double Friction = 50;
    bool CumulativeScrolling = false;
    bool UseDragLayer = false;
    bool UseScrollingLayer = false; // stored only
    bool BuiltInScrollers = true;
    double LastFrameDuration = 0;
    bool UseOverlayLayer = false;
    double MinZoom = -1;
    double MaxZoom = -1;

    // ---- refresh operations ----
    using framework::Canvas::Invalidate;
    using framework::Canvas::Refresh;
    virtual void Refresh();
    virtual void RefreshRect(int x, int y, int width, int height);
    virtual void RefreshRectScrollingLayer(int x, int y, int width, int height);
    virtual void RefreshRectStaticLayer(int x, int y, int width, int height);
    virtual void RefreshRectDragLayer(int x, int y, int width, int height);
    virtual void Invalidate();
    // ---- rendering into a picture ----
    virtual void RenderToGraphics(Graphics& g, bool scrolling, bool drag, bool overlay);
    virtual Ref<framework::Picture> Snapshot(bool scrolling, bool drag, bool overlay);
    virtual int BackingScale();

    // ---- scroll bounds and layer size ----
    DoubleRectRef scrollBounds() const { return mbounds; }
    void setScrollBounds(const DoubleRectRef& r);
    void AdjustBounds();
    Ref<framework::Size> ScrollingLayerSize() const { return mScrollingLayerSize; }
    void setScrollingLayerSize(const Ref<framework::Size>& s);
    int ScrollingLayerWidth() const;
    void setScrollingLayerWidth(int width);
    int ScrollingLayerHeight() const;
    void setScrollingLayerHeight(int height);
    double ScrollPositionX() const;
    void setScrollPositionX(double v);
    double ScrollPositionY() const;
    void setScrollPositionY(double v);
    Ref<framework::Point> ZoomPoint() const { return mZoomPoint; }
    void setZoomPoint(const Ref<framework::Point>& p);

    // ---- zoom ----
    double Zoom() const { return mZoom; }
    void setZoom(double factor);

    // ---- appearance ----
    framework::Color ScrollbarColor() const { return mScrollbarColor; }
    void setScrollbarColor(framework::Color c);
    framework::Color ScrollbarBorderColor() const { return mScrollbarOutlineColor; }
    void setScrollbarBorderColor(framework::Color c);
    int ScrollBarSize() const { return mScrollBarSize; }
    void setScrollBarSize(int n);
    bool ScrollBarsHaveBorder() const { return mScrollBarsHaveBorder; }
    void setScrollBarsHaveBorder(bool b);
    int ScrollbarBorderSize() const { return mScrollbarBorderSize; }
    void setScrollbarBorderSize(int n);
    Ref<framework::Picture> ScrollingImage() const { return pImage; }
    void setScrollingImage(const Ref<framework::Picture>& p);
    Ref<framework::Picture> OverlayImage() const { return pOverlayImage; }
    void setOverlayImage(const Ref<framework::Picture>& p);
    Ref<framework::Picture> BackdropImage() const { return pBackgroundImage; }
    void setBackdropImage(const Ref<framework::Picture>& p);
    Ref<framework::Picture> BackgroundPattern() const { return pBackgroundPattern; }
    void setBackgroundPattern(const Ref<framework::Picture>& p);
    // Empty until set.
    std::optional<framework::Color> BackgroundColor() const { return mBackgroundColor; }
    void setBackgroundColor(framework::Color c);
    bool Interpolation() const { return mInterpolation; }
    void setInterpolation(bool b);

    // ---- render mode ----
    int renderMode() const { return mrenderMode; }
    void setrenderMode(int mode);

    // ---- native tracking view routines (receiver view, selector, event) ----
    static void ZoomGesture(void* view, void* selector, void* event);
    static void RotateGesture(void* view, void* selector, void* event);
    static void SwipeGesture(void* view, void* selector, void* event);
    static void TouchBegan(void* view, void* selector, void* event);
    static void TouchEnded(void* view, void* selector, void* event);

protected:
    bool touching() const { return mtouching; }
    void settouching(bool b);
    bool UseAlpha() const { return mUseAlpha; }
    void setUseAlpha(bool b);
    // True while RenderToGraphics or Snapshot draws: a layer paint handler then
    // draws at a scale of the picture's, and must leave the live layer's size alone.
    bool RenderingIntoPicture() const { return mRenderingIntoPicture; }
    // Whether the scrolling and drag layers are drawn directly at each paint:
    // their paint handlers then draw on the view's context, in view pixels.
    bool drawsLayersDirectly() const;

    // ---- framework events the canvas handles ----
    bool Event_MouseWheel(int x, int y, int deltaX, int deltaY) override;
    void Event_MouseMove(int x, int y) override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseDrag(int x, int y) override;
    void Event_Paint(Graphics& g, const std::vector<Ref<framework::Rect>>& areas) override;
    void Event_MouseUp(int x, int y) override;
    void Event_Close() override;
    void Event_Open() override;
    void Event_LostFocus() override;
    bool Event_DragOver(int x, int y, const Ref<framework::DragItem>& obj, int action) override;
    void Event_DropObject(const Ref<framework::DragItem>& obj, int action) override;
    bool Event_ContextualMenuAction(const Ref<framework::MenuItem>& hitItem) override;
    bool Event_ConstructContextualMenu(const Ref<framework::MenuItem>& base, int x, int y) override;

private:
    using Int32 = framework::Int32;
    using RectArray = std::vector<DoubleRectRef>;

    // ---- dirty-rectangle queues ----
    void invalidateScrolling(double x, double y, double width, double height);
    void invalidateDrag(double x, double y, double width, double height);
    void invalidateStatic(int x, int y, int width, int height);
    void invalidateArea(const DoubleRectRef& area);
    DoubleRectRef clippedToLayer(const DoubleRectRef& r) const;
    void keepQueuedRequestsOnLayer();
    void armRefreshTimer();
    void RedrawScollingLayer();
    void RedrawScollingLayer(const DoubleRectRef& area);
    void RedrawDragLayer();
    void RedrawDragLayer(const DoubleRectRef& area);
    void RedrawStaticLayer();
    void RedrawStaticLayer(const DoubleRectRef& area);
    void RefreshScroller(ruVexScrollerClass& sender, const DoubleRectRef& area);

    // ---- refresh pass ----
    void RefreshTimerRun(framework::Timer& t);
    void queueClippedToView(const DoubleRectRef& p, const DoubleRectRef& view);

    // ---- kinetic scrolling ----
    void DoMoveBounds(framework::Timer& t);
    int timerrrunX();
    int timerrrunY();

    // ---- wheel and trackpad ----
    bool DoScrollWheel(double x, double y, double dx, double dy, int phase);
    // The velocity feed for lines of a mouse wheel (positive toward the end),
    // given the axis's velocity now.
    double wheelFeed(double lines, double velocity) const;
    // The zoom as the divisor of view-to-layer conversions: never 0 or NaN.
    double zoomDivisor() const { return framework::Max(0.001, mZoom); }

    // ---- edge auto-scroll ----
    bool CheckEdgeScroll();
    void doEdgeScroll();
    void DragScrollTimerRun(framework::Timer& t);

    // ---- zoom ----
    void zoomTimerRun(framework::Timer& t);
    void ZoomSnapBackTimerRun(framework::Timer& t);
    // NewZoom above 0 is a request still to be applied; 0 (nothing asked yet)
    // and -1 (the last request was applied) mean nothing is pending.
    bool zoomRequestPending() const { return NewZoom > 0; }
    double limitedZoomRequest(double factor) const;
    void fitLayerToZoom(double factor);

    // ---- gestures ----
    void DoMagnify(double magnification, NSPoint location);
    void DoRotate(double rotation, NSPoint location);
    static ruVexGlidepane* canvasForView(void* view);
    // Runs a tracking-view routine on the view's canvas, if it has one, guarded
    // as the framework's calls into the program are.
    static void forCanvasOf(void* view, const std::function<void(ruVexGlidepane&)>& routine);
    // The event's location in view pixels, origin at the control's top-left.
    NSPoint eventLocationInView(void* view, const native::NSEvent& event) const;

    // ---- input routing ----
    ruVexGeometry::DoublePointRef layerPoint(int x, int y) const;

    // ---- scroll bounds ----
    void fitScrollbars();
    // Puts each bar's thumb (and value) where the layer rectangle is.
    void thumbsFollowLayer();

    // ---- appearance ----
    void storeFixedImage(const Ref<framework::Picture>& p, native::CFHandle& image, Ref<framework::Picture>& stored);

    // ---- tracking view and its registry ----
    void installTrackingView();
    void removeTrackingViewEntry();
    static void registerTrackingViewClass();
    // The per-process registry: a tracking view's pointer to a weak reference
    // of its canvas; Nil until the first canvas opens.
    static Ref<framework::Dictionary> cocoaRefs;
    // The registered tracking view class; nullptr until the first canvas opens.
    static native::Class MyCocoaSubclass;

    // ---- render mode and drawing routines ----
    bool isVectorMode() const;
    void ClipGraphics(Graphics& g, int left, int top, int ignored1, int ignored2, int width, int height,
                      bool clip);
    void SetInterpolationQuality(Graphics& g, bool interpolate, bool final);
    void OSDrawPicture(Graphics& g, const Ref<framework::Picture>& p, double x, double y, double width,
                       double height, double sourceX, double sourceY, double sourceWidth,
                       double sourceHeight, bool interpolate, bool ignored);
    // A native view method's body, registered with no class.
    static bool wantsDefaultClipping(void* receiver, void* selector);

    // ---- compositor ----
    void PaintCocoa(Graphics& g, const std::vector<Ref<framework::Rect>>& areas);
    void RedrawScollingLayerCG(const DoubleRectRef& area);
    void RedrawDragLayerCG(const DoubleRectRef& area);
    void RedrawStaticLayerCG(const DoubleRectRef& area);
    // A new native image of p's pixels and transparency, owned by the caller.
    native::CFTypeRef pictureToOSType(const Ref<framework::Picture>& p);
    bool ShouldInterpolate(bool interpolate, bool final);
    void ReRenderZoom(framework::Timer& t);
    void SetInterpolationQuality(native::CFTypeRef context, bool interpolate, bool final);
    DoubleRectRef ViewArea() const;
    // The whole scrolling layer, layer units.
    DoubleRectRef LayerArea() const;
    DoubleRectRef ViewableScrollingArea() const;
    // Turns a handle holding an image into a layer made for context, in place;
    // anything else is left as it is.
    void CGImageToCGLayer(native::CFHandle& handle, native::CFTypeRef context);
    void RenderCocoa(Graphics& g, bool scrolling, bool drag, bool overlay);

    // A layer cache holds one pixel per layer unit; beyond this many (or what a
    // picture can hold) the scrolling and drag layers are drawn directly.
    static constexpr long long MaxLayerCachePixels = 16LL * 1024 * 1024;
    bool layerCacheFits() const;
    void dropScrollingCache();
    void dropDragCache();
    void dropStaticCache();
    // Converts the caches that are still images and applies the requests that
    // waited for them.
    void settleCaches(native::CFTypeRef context);
    // Requests for a cache that is still an image, applied once it is a layer:
    // merged as they come; past a limit, one rebuild of the whole layer.
    struct PendingRequests {
        RectArray areas;
        DoubleRectRef whole; // set: rebuild the whole layer with this area instead
    };
    static constexpr std::size_t MaxPendingRequests = 64;
    void waitForCache(PendingRequests& pending, const DoubleRectRef& area, const DoubleRectRef& wholeLayer);
    // While a layer's paint event is raised no cache is re-rendered: a
    // handler's request (a Refresh) would paint again inside the paint. It
    // waits for the next paint or render, and the view is invalidated so that
    // one comes; true when the request waits.
    bool waitsForPaintEvent(const native::CFHandle& cache, PendingRequests& pending, const DoubleRectRef& area,
                            const DoubleRectRef& wholeLayer);
    // Raises one of the layer paint events, counted as being raised while it runs.
    template <class Event, class... Args>
    bool raisePaintEvent(const Event& event, Args&&... args);
    int mPaintEventsRaised = 0;
    void settleCache(native::CFHandle& cache, PendingRequests& pending,
                     void (ruVexGlidepane::*redraw)(const DoubleRectRef&), native::CFTypeRef context);
    // Repaints one pixel rectangle of a cached layer from a buffer the layer's
    // paint event draws into; false when the event answered False.
    bool repaintInPlace(native::CFHandle& cache, Ref<framework::Picture>& buffer, const framework::Rect& pixels,
                        const std::function<bool(Graphics&)>& paint);
    void buildBackgroundTiles(native::CFTypeRef context);
    // Whether p leaves a mark on the background tile: a picture with pixels.
    static bool isPattern(const Ref<framework::Picture>& p);
    // The background colour when it is opaque and no pattern lies over it:
    // such a background is filled, the same pixels as its tiles.
    std::optional<framework::Color> plainBackground() const;
    void buildScaledScrollingImage(native::CFTypeRef context, const DoubleRect& bounds);
    struct PassGeometry; // what one compositor pass computes once
    void paintArea(native::CFTypeRef context, Graphics& g, const Ref<framework::Rect>& area,
                   const PassGeometry& pass);
    void paintScrollingContent(native::CFTypeRef context, Graphics& g, const Ref<framework::Rect>& area,
                               const PassGeometry& pass);
    void paintScrollbars(native::CFTypeRef context, const Ref<framework::Rect>& area);
    PendingRequests PendingScrollingAreas;
    PendingRequests PendingDragAreas;
    PendingRequests PendingStaticAreas;
    bool mRenderingIntoPicture = false;

    // ---- stored fields ----
    double YVelocity = 0;
    double XVelocity = 0;
    DoubleRectRef mbounds;
    Ref<ruVexScrollerClass> ScrollV;
    Ref<ruVexScrollerClass> ScrollH;
    bool MouseInScrollerH = false;
    bool MouseInScrollerV = false;
    double XOffset = 0;
    double YOffset = 0;
    Ref<framework::Picture> BufferImage;
    framework::Color mScrollbarColor{0x555555};
    framework::Color mScrollbarOutlineColor{0x000000};
    Int32 mScrollBarSize = 10;
    native::CFHandle mImage;
    native::CFHandle mOverlayImage;
    bool mScrollBarsHaveBorder = false;
    Int32 LastX = 0;
    Int32 LastY = 0;
    Ref<framework::Picture> dragbufferimage;
    native::CFHandle RenderImage;
    native::CFHandle RenderOverlay;
    bool NotifiedScrollPastX = false;
    bool NotifiedScrollPastY = false;
    native::CFHandle RenderDrag;
    Ref<framework::Timer> MoverTimerX;
    RectArray InvalidRegionsScrolling;
    Ref<framework::Timer> RefreshTimer;
    RectArray InvalidRegionsStatic;
    RectArray InvalidRegionsDrag;
    RectArray InvalidRegions;
    Int32 mScrollbarBorderSize = 1;
    Int32 MoverStateX = 0;
    Int32 MoverStateY = 0;
    double mZoom = 1.0;
    DoubleRectRef RelativeArea;
    Ref<framework::Size> LastBounds;
    bool mUseAlpha = true;
    native::CFHandle mBackdropImage;
    Ref<framework::Size> mScrollingLayerSize;
    Int32 lastmx = 0;
    Int32 lastmy = 0;
    bool MouseDownOverlay = false;
    native::CFHandle ScrollingImageScaled;
    bool ScrollOnEdgeDrag = true;
    Ref<framework::Timer> DragScrollTimer;
    Ref<framework::Point> mZoomPoint;
    Int32 mrenderMode = RenderModeVector;
    bool HideScrollers = false;
    Int32 DragOverLayer = 0;
    bool mInterpolation = false;
    double NewZoom = 0;
    Ref<framework::Timer> ZoomTimer;
    Ref<framework::Point> ZoomMousePoint;
    bool MouseDownScrolling = false;
    Ref<framework::MenuItem> OldCMBase;
    std::optional<framework::Color> mBackgroundColor;
    double MotionMultiplier = 0;
    double LastMS = -1;
    Ref<framework::Timer> ReRenderZoomTimer;
    Int32 oldheight = 0;
    Int32 oldwidth = 0;
    bool zooming = false;
    native::CFHandle mBackgroundPattern;
    CGRect BGTileRect;
    native::CFHandle CGBGPattern;
    bool FailedRenderTime = false;
    bool mtouching = false;
    Ref<framework::Picture> pImage;
    Ref<framework::Picture> pOverlayImage;
    Ref<framework::Picture> pBackgroundPattern;
    Ref<framework::Picture> pBackgroundImage;
    Ref<framework::Picture> BufferImageAbsolute;
    double lastyvelocity = 0;
    double lastxvelocity = 0;
    Ref<framework::Timer> ZoomSnapBackTimer;
};
