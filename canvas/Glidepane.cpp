#include "canvas/ruVexGlidepane.h"

#include "framework/Shell.h"
#include "native/ObjectRuntime.h"

using framework::New;
using framework::Ref;
using framework::Timer;

namespace {
Ref<Timer> makeTimer(int period) {
    auto timer = New<Timer>();
    if (period > 0) timer->setPeriod(period);
    return timer;
}

// The scroll-bar preference of the system: only an answer that begins with
// "Always" keeps the bars shown.
bool scrollBarsAlwaysShown() {
    framework::Shell shell;
    shell.Execute("defaults read -globalDomain AppleShowScrollBars");
    return shell.Result().indexOf("Always") == 0;
}
} // namespace

ruVexGlidepane::ruVexGlidepane(QWidget* parent) : framework::Canvas(parent) {
    MoverTimerX = makeTimer(20);
    MoverTimerX->Action.Attach([this](Timer& t) { DoMoveBounds(t); });

    ScrollH = New<ruVexScrollerClass>(*this, false, 8);
    ScrollV = New<ruVexScrollerClass>(*this, true, 8);
    const auto refreshScroller = [this](ruVexScrollerClass& sender, const DoubleRectRef& area) {
        RefreshScroller(sender, area);
    };
    ScrollV->Refresh.Attach(refreshScroller);
    ScrollH->Refresh.Attach(refreshScroller);

    // Its period is set when the control opens.
    RefreshTimer = makeTimer(0);
    RefreshTimer->Action.Attach([this](Timer& t) { RefreshTimerRun(t); });
    DragScrollTimer = makeTimer(20);
    DragScrollTimer->Action.Attach([this](Timer& t) { DragScrollTimerRun(t); });
    ZoomTimer = makeTimer(1);
    ZoomTimer->Action.Attach([this](Timer& t) { zoomTimerRun(t); });
    ZoomSnapBackTimer = makeTimer(20);
    ZoomSnapBackTimer->Action.Attach([this](Timer& t) { ZoomSnapBackTimerRun(t); });
    ReRenderZoomTimer = makeTimer(100);
    ReRenderZoomTimer->Action.Attach([this](Timer& t) { ReRenderZoom(t); });

    if (!mbounds) setScrollBounds(New<DoubleRect>(0, 0, 10, 10, 0));
    if (!mScrollingLayerSize) setScrollingLayerSize(New<framework::Size>(10, 10));
}

// Timers and bars are released with their fields; Close has given back the
// native handles of an opened control, and the handle holders give back any
// that remain.
ruVexGlidepane::~ruVexGlidepane() {
    removeTrackingViewEntry(); // also for a canvas that was never closed
    for (const auto& timer : {MoverTimerX, RefreshTimer, DragScrollTimer, ZoomTimer, ZoomSnapBackTimer,
                              ReRenderZoomTimer}) {
        if (!timer) continue;
        timer->Action.Detach();
        timer->setMode(Timer::ModeOff);
    }
}

void ruVexGlidepane::Event_Open() {
    EraseBackground = false;
    HideScrollers = !scrollBarsAlwaysShown();
    ScrollH->Autohide = HideScrollers;
    ScrollV->Autohide = HideScrollers;
    DoubleBuffer = false;
    setUseAlpha(true);
    RefreshTimer->setPeriod(10);

    installTrackingView();

    MaxXOffset = framework::ToInteger(ScrollH->Maximum());
    MaxYOffset = framework::ToInteger(ScrollV->Maximum());
    Open.Raise();
}

namespace {
void stopTimer(Ref<Timer>& timer, bool release) {
    if (!timer) return;
    timer->Action.Detach();
    timer->setMode(Timer::ModeOff);
    if (release) timer = nullptr;
}
} // namespace

void ruVexGlidepane::Event_Close() {
    Close.Raise();

    stopTimer(MoverTimerX, true);
    stopTimer(RefreshTimer, true);
    stopTimer(DragScrollTimer, true);
    stopTimer(ZoomTimer, true);
    // Kept until the destructor, but switched off: nothing of a closed canvas fires.
    stopTimer(ZoomSnapBackTimer, false);
    stopTimer(ReRenderZoomTimer, false);

    if (ScrollV) ScrollV->Refresh.Detach();
    if (ScrollH) ScrollH->Refresh.Detach();
    if (ScrollH) ScrollH->close();
    if (ScrollV) ScrollV->close();
    ScrollH = nullptr;
    ScrollV = nullptr;

    for (native::CFHandle* handle : {&RenderImage, &mImage, &RenderDrag, &RenderOverlay, &mBackdropImage,
                                     &mBackgroundPattern, &mOverlayImage, &CGBGPattern, &ScrollingImageScaled})
        handle->reset();

    // Gestures that still reach the tracking view find no canvas any more.
    removeTrackingViewEntry();
}
