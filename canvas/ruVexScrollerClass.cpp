#include "canvas/ruVexScrollerClass.h"

#include "canvas/ruVexGlidepane.h"
#include "framework/Application.h"
#include "framework/Canvas.h"
#include "framework/Numbers.h"
#include "framework/System.h"

#include <algorithm>
#include <utility>

using framework::Color;
using framework::Max;
using framework::Min;
using framework::New;
using framework::Picture;
using framework::Timer;
using framework::ToInteger;
using ruVexGeometry::DoubleRect;

namespace {
constexpr int kShown = 80;          // opacity of a fully shown bar
constexpr int kFadeStep = 10;       // opacity points per on-time step
constexpr int kFirstPeriod = 50;    // ms before the first step of a bar that never faded
constexpr int kStepPeriod = 20;     // ms between fade steps
constexpr int kPausePeriod = 500;   // ms at full opacity before a fade-out
constexpr int kMinThumbLength = 30; // px

void raiseRefresh(ruVexScrollerClass& bar, double left, double top, double width, double height) {
    if (bar.Refresh.IsAttached()) bar.Refresh.Raise(bar, New<DoubleRect>(left, top, width, height));
}

Color opaque(Color c) { return Color::RGB(c.Red(), c.Green(), c.Blue()); }

// The thumb's picture, drawn at half size, meets the target's pixels at a
// whole or half view pixel; a quarter pixel off, the outline at one end would
// fall between the samples taken of it.
double onHalfPixel(double v) { return framework::Round(2 * v) / 2; }
} // namespace

// ---- construction and life ----

ruVexScrollerClass::ruVexScrollerClass(ruVexGlidepane& canvas, bool vertical, int size)
    : Parent(&canvas) {
    UseAlpha = true;
    Bounds = New<DoubleRect>();
    const int doubled = framework::SaturatingAdd(size, size);
    if (vertical) {
        setWidth(doubled);
        setTop(0);
        setLeft(canvas.Width() - 1.5 * size);
    } else {
        setHeight(doubled);
        setLeft(0);
        setTop(canvas.Height() - 1.5 * size);
    }
    this->vertical = vertical;
    setSize(size);
    VisibleTimer = New<Timer>();
    VisibleTimer->setPeriod(kFirstPeriod);
    VisibleTimer->setMode(Timer::ModeOff);
    VisibleTimer->Action.Attach([this](Timer& t) { AnimateVisible(t); });
}

// A timer still shared by someone else must not step a bar that is gone.
ruVexScrollerClass::~ruVexScrollerClass() { close(); }

void ruVexScrollerClass::close() {
    if (!VisibleTimer) return;
    VisibleTimer->Action.Detach();
    VisibleTimer->setMode(Timer::ModeOff);
    VisibleTimer = nullptr;
}

ruVexGlidepane& ruVexScrollerClass::parent() const {
    ruVexGlidepane* canvas = Parent.Value();
    if (!canvas) throw framework::NilObjectException("the scrollbar's canvas is gone");
    return *canvas;
}

// ---- layout ----

int ruVexScrollerClass::AvailableRange() const {
    const ruVexGlidepane& canvas = parent();
    const double extent = vertical ? canvas.Height() : canvas.Width();
    return ToInteger(HasCounterpart ? extent - Size() / 2.0 : extent);
}

void ruVexScrollerClass::AdjustBounds() {
    ruVexGlidepane& canvas = parent();
    const DoubleRectRef layer = canvas.scrollBounds();
    if (!layer) return;
    // The largest scroll offset is the layer's extent beyond the view, with
    // or without a counterpart (a corner reserve shortens the track, not the range).
    if (vertical) {
        setLeft(canvas.Width() - (Size() + 2.0));
        setMaximum(Max(0, layer->height() - canvas.Height()));
        setTop(-layer->top() / Scale);
    } else {
        setTop(canvas.Height() - (Size() + 2.0));
        setMaximum(Max(0, layer->width() - canvas.Width()));
        setLeft(-layer->left() / Scale);
    }
    if (Maximum() == 0) Hide(true);
}

// A track too short for a 30-pixel thumb still gives the thumb at least one
// pixel of travel, so Scale stays finite and positive.
void ruVexScrollerClass::setMaximum(double x) {
    const double reserve = HasCounterpart ? ToInteger(Size() / 2.0) : 0;
    const double range = AvailableRange();
    const double travel = range - reserve - kMinThumbLength;
    if (x < travel) {
        setScrollength(ToInteger(range - x - reserve));
        Scale = 1;
    } else {
        setScrollength(kMinThumbLength);
        Scale = x > 0 ? x / Max(1, travel) : 1;
    }
    // Stored first, so content that first outgrows the view (from a maximum
    // of 0) is something to show.
    const double previous = std::exchange(mMaximum, x);
    if (x != previous && x > 0) setVisible(true);
    if (x == 0) {
        setOpacity(0);
        setVisible(false);
    }
}

int ruVexScrollerClass::Scrollength() const { return vertical ? Height() : Width(); }

void ruVexScrollerClass::setScrollength(int n) {
    if (n == Scrollength()) return;
    if (vertical) setHeight(n);
    else setWidth(n);
    dropRendering();
}

// ---- scrolling through the bar ----

// The canvas may close during the call (a handler of its Scrolled event),
// which releases the bar: each call that scrolls keeps the bar alive until it returns.
void ruVexScrollerClass::setValue(double v) {
    const auto keepAlive = weak_from_this().lock();
    mValue = v;
    ruVexGlidepane& canvas = parent();
    const DoubleRectRef moved = canvas.scrollBounds()->Clone();
    if (vertical) {
        moved->setTop(-v * Scale);
        setTop(v);
    } else {
        moved->setLeft(-v * Scale);
        setLeft(v);
    }
    if (!(*moved == *canvas.scrollBounds())) {
        canvas.setScrollBounds(moved);
        canvas.setZoomPoint(nullptr);
    }
    setVisible(true);
}

// ---- input ----

// The cursor swap follows the pointer: the canvas's cursor is kept once when
// the pointer comes over the bar and given back once when it leaves, so a
// repeated entry (the bar hidden under a resting pointer) cannot overwrite the
// kept cursor with the bar's own Nil, and a leave never hands back a stale one.
bool ruVexScrollerClass::MouseMove(int x, int y) {
    Dragging = false;
    const bool wasVisible = Visible();
    const bool hovering = Maximum() > 0 && (vertical ? Left() < x : Top() < y);
    mHovered = hovering;
    if (hovering != wasVisible) {
        if (!hovering) setVisible(false);
        if (Visible() && Opacity() == kShown) {
            // A bar that may not hide stays shown; there is no fade-out to wait for.
            stopFadeTimer();
        } else if (hovering) {
            raiseRefresh(*this, Left() - 1, Top() - 1, Width() + 2.0, Height() + 2.0);
            takeCursor();
        }
    }
    if (!hovering) giveBackCursor();
    // Only a move over the bar is the bar's: any other reaches the canvas's layers.
    return hovering;
}

void ruVexScrollerClass::takeCursor() {
    if (CursorTaken) return;
    ruVexGlidepane& canvas = parent();
    TempCursor = canvas.MouseCursor();
    CursorTaken = true;
    canvas.setMouseCursor(nullptr);
}

void ruVexScrollerClass::giveBackCursor() {
    if (!CursorTaken) return;
    parent().setMouseCursor(TempCursor);
    TempCursor = nullptr;
    CursorTaken = false;
}

bool ruVexScrollerClass::MouseDown(int x, int y) {
    const auto keepAlive = weak_from_this().lock();
    if (Maximum() < 1) return false;
    const bool taken = vertical ? (Left() < x && x < Left() + Width()) : (Top() < y && y < Top() + Height());
    if (taken) {
        const double limit = Maximum() / Scale;
        if (vertical && (y < Top() || y > Top() + Height())) {
            MouseDownY = ToInteger(Height() / 2.0);
            setValue(Max(0, Min(limit, double(y) - MouseDownY)));
        } else if (!vertical && (x < Left() || x > Left() + Width())) {
            MouseDownx = ToInteger(Width() / 2.0);
            setValue(Max(0, Min(limit, double(x) - MouseDownx)));
        }
        parent().Invalidate();
    }
    MouseDownY = ToInteger(y - Top());
    MouseDownx = ToInteger(x - Left());
    Dragging = taken;
    return taken;
}

void ruVexScrollerClass::MouseDrag(int x, int y) {
    const auto keepAlive = weak_from_this().lock();
    const double limit = Maximum() / Scale;
    // In doubles: the pointer and the grab offset may lie an Int32 range apart.
    const double along = vertical ? double(y) - MouseDownY : double(x) - MouseDownx;
    const double position = Min(limit, Max(0, along));
    if (position == Value()) return;
    setValue(position);
    parent().Invalidate();
}

// ---- fading ----

void ruVexScrollerClass::stopFadeTimer() {
    if (VisibleTimer) VisibleTimer->setMode(Timer::ModeOff);
}

// A request for the target a running fade already heads for lets it go on:
// moves over the bar and a resize in progress ask again and again, and a fade
// restarted at each of them would never take its first step.
void ruVexScrollerClass::setVisible(bool v) {
    if (v == mVisible && VisibleTimer && VisibleTimer->IsRunning()) return;
    LastMS = -1;
    if (!Autohide && Maximum() > 0) return;
    if (v && Maximum() == 0) return;
    if (!VisibleTimer) return; // closed
    mVisible = v;
    if (!v && Opacity() == kShown) VisibleTimer->setPeriod(kPausePeriod);
    VisibleTimer->setMode(Timer::ModeOff);
    VisibleTimer->setMode(Timer::ModeMultiple);
}

void ruVexScrollerClass::AnimateVisible(Timer& t) {
    t.setPeriod(kStepPeriod);
    const double now = framework::System::Microseconds();
    // The time since the previous step in periods: a late step takes a larger one.
    const double multiplier = LastMS > 0 ? (now - LastMS) / (t.Period() * 1000.0) : 1;
    LastMS = now;
    const int limit = Visible() ? kShown : 0;
    if (Visible() ? Opacity() >= kShown : Opacity() <= 0) {
        t.setMode(Timer::ModeOff);
        setOpacity(limit);
        LastMS = -1;
        // Shown for content that grew or a resize rather than for the pointer
        // or a thumb drag: it fades out again after the pause.
        if (Visible() && !mHovered && !Dragging) setVisible(false);
        return;
    }
    const double step = kFadeStep * multiplier;
    setOpacity(ToInteger(Visible() ? Opacity() + step : Opacity() - step));
    raiseRefresh(*this, Left(), Top(), Width() + 1.0, Height() + 1.0);
}

void ruVexScrollerClass::Show(bool immediately) {
    if (Maximum() == 0) return;
    if (!immediately) {
        setVisible(true);
        return;
    }
    if (Opacity() == kShown) return;
    setOpacity(kShown);
    if (Refresh.IsAttached()) Refresh.Raise(*this, Bounds);
    stopFadeTimer();
    LastMS = -1;
}

void ruVexScrollerClass::Hide(bool immediately) {
    if (!Autohide && Maximum() > 0) return;
    if (immediately) setOpacity(0);
    else setVisible(false);
}

// ---- drawing ----

// The thumb's rectangle at twice the view resolution, drawn at exactly half
// size: its outline stays half a view pixel, a whole device pixel at a
// backing scale of 2, on every side. The rounded thumb lies 2 picture pixels
// inside the rectangle, room for its smoothed edges; its opacity is baked
// into the transparency.
bool ruVexScrollerClass::buildRendering() {
    if (Rendering) return true;
    const long long pictureWidth = 2LL * Width();
    const long long pictureHeight = 2LL * Height();
    if (!Picture::CanMake(pictureWidth, pictureHeight)) return false;
    const int w = static_cast<int>(pictureWidth);
    const int h = static_cast<int>(pictureHeight);
    // A thumb of one or two pixels gives up the room rather than vanish.
    const double margin = std::clamp(std::min(Width(), Height()) - 1, 0, 2);
    const double thumbWidth = w - 2 * margin;
    const double thumbHeight = h - 2 * margin;
    const double oval = 2.0 * Size() - 2 * margin;

    const framework::Application* app = framework::Application::Current();
    const bool alpha = UseAlpha || (app && app->UseGDIPlus);
    auto picture = alpha ? New<Picture>(w, h) : New<Picture>(w, h, 32);
    framework::Graphics& g = *picture->Graphics();
    if (HasBorder()) {
        const double b = ToInteger(BorderWidth() * 2.0 / 2.0);
        g.setForeColor(opaque(BorderColor()));
        g.FillRect(0, 0, w, h);
        g.setForeColor(opaque(FillColor()));
        g.FillRoundRect(margin + b, margin + b, thumbWidth - 2 * b, thumbHeight - 2 * b, oval - 2 * b,
                        oval - 2 * b);
    } else {
        g.setForeColor(opaque(FillColor()));
        g.FillRect(0, 0, w, h);
    }

    // White is transparent, black opaque: Opacity per cent inside the thumb, nothing outside.
    auto mask = New<Picture>(w, h, 32);
    framework::Graphics& m = *mask->Graphics();
    m.setForeColor(Color::RGB(255, 255, 255));
    m.FillRect(0, 0, w, h);
    m.setForeColor(Color::HSV(0, 0, 1 - Opacity() / 100.0));
    m.FillRoundRect(margin, margin, thumbWidth, thumbHeight, oval, oval);
    picture->ApplyMask(mask);

    Rendering = picture;
    CGRendering.reset(); // made from the picture it replaces
    return true;
}

void ruVexScrollerClass::DrawInto(native::CFTypeRef context, int x, int y) {
    if (!buildRendering()) return;
    if (!CGRendering) CGRendering.reset(Rendering->CopyOSHandle(0));
    // Native rectangles start at the bottom left; y is the target's height.
    const native::CGRect thumb{static_cast<float>(x + onHalfPixel(Left())),
                               static_cast<float>(y - Height() - onHalfPixel(Top())),
                               static_cast<float>(Width()), static_cast<float>(Height())};
    native::CGContextDrawImage(context, thumb, CGRendering.get());
}

// As into a native context: the whole picture at half size.
void ruVexScrollerClass::DrawInto(framework::Graphics& g) {
    if (!buildRendering()) return;
    OSDrawPicture(g, Rendering, Left(), Top(), Width(), Height(), 0, 0, Rendering->Width(), Rendering->Height(),
                  true, true);
}

void ruVexScrollerClass::OSDrawPicture(framework::Graphics& g, const framework::Ref<Picture>& p, double x,
                                       double y, double width, double height, double sourceX,
                                       double sourceY, double sourceWidth, double sourceHeight, bool, bool) {
    g.DrawPicture(p, ToInteger(x), ToInteger(y), ToInteger(width), ToInteger(height), ToInteger(sourceX),
                  ToInteger(sourceY), ToInteger(sourceWidth), ToInteger(sourceHeight));
}

// ---- plain properties ----

void ruVexScrollerClass::setSize(int n) {
    if (n == mSize) return;
    mSize = n;
    if (vertical) setWidth(n);
    else setHeight(n);
    AdjustBounds();
    dropRendering();
}

void ruVexScrollerClass::setOpacity(int n) {
    if (n == mOpacity) return;
    mOpacity = n;
    dropRendering();
}

void ruVexScrollerClass::setFillColor(Color c) {
    if (c == mFillColor) return;
    mFillColor = c;
    dropRendering();
}

void ruVexScrollerClass::setBorderColor(Color c) {
    if (c == mBorderColor) return;
    mBorderColor = c;
    dropRendering();
}

void ruVexScrollerClass::setHasBorder(bool b) {
    if (b == mHasBorder) return;
    mHasBorder = b;
    dropRendering();
}

void ruVexScrollerClass::setBorderWidth(int n) {
    mBorderWidth = n;
    dropRendering();
}

void ruVexScrollerClass::setLeft(double v) {
    Bounds->setLeft(v);
    mLeft = v;
}

void ruVexScrollerClass::setTop(double v) {
    Bounds->setTop(v);
    mTop = v;
}

void ruVexScrollerClass::setWidth(int n) {
    Bounds->setWidth(n);
    mWidth = n;
}

void ruVexScrollerClass::setHeight(int n) {
    Bounds->setHeight(n);
    mHeight = n;
}
