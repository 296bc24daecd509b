// Seeded random operations on an opened canvas: public calls, Qt's input
// events, gestures, timer actions and paints in any order, with values far
// outside the usual ones. Run under the sanitizers, it finds undefined
// behaviour and memory faults; each sequence it found is kept below as a
// regression test. Set TABULON_RANDOM_TRACE=1 to print the operations.
#include "OpenedCanvas.h"
#include "TestAccess.h"

#include "framework/System.h"
#include "native/ObjectRuntime.h"

#include <QCoreApplication>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

using Access = ruVexGlidepaneTestAccess;
using framework::New;
using framework::Timer;
using ruVexGeometry::DoubleRect;

namespace {

// NaN makes every ordered comparison false, so a range check written as v < min lets it through.
// It and the infinities feed aDouble() and the rectangles of the first regression test.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// ---- what a sequence is made of ----

void send(ruVexGlidepane& canvas, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
          Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The point serves as local and global position alike. The button argument is the one that
    // changed, Qt::NoButton for a move, while the buttons argument is the set still held after the
    // event.
    QMouseEvent event(type, QPointF(at), QPointF(at), button, buttons, modifiers);
    // sendEvent() returns only after the event is handled and leaves ownership with the caller, so
    // the event may live on the stack here and in the helpers below.
    QCoreApplication::sendEvent(&canvas, &event);
}

void wheel(ruVexGlidepane& canvas, QPoint position, QPoint pixels, QPoint angle, Qt::ScrollPhase phase,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const QPointF at(position);
    // Pixel and angle deltas are independent: a null pixel delta is what a plain mouse wheel
    // reports, and the two may even point in opposite directions here.
    QWheelEvent event(at, at, pixels, angle, Qt::NoButton, modifiers, phase, false);
    QCoreApplication::sendEvent(&canvas, &event);
}

void nativeGesture(ruVexGlidepane& canvas, Qt::NativeGestureType type, QPoint at, double value) {
    // The 2 is the number of fingers. The value carries the change in magnification for a zoom
    // gesture and an angle for a rotation, so the same random number means different things to the
    // two types.
    QNativeGestureEvent event(type, QPointingDevice::primaryPointingDevice(), 2, QPointF(at), QPointF(at),
                              QPointF(at), value, QPointF());
    QCoreApplication::sendEvent(&canvas, &event);
}

void touch(ruVexGlidepane& canvas, bool began) {
    // Only direct children are searched, and a canvas without such a view simply gets no touch, so
    // a sequence can go on calling this whatever state the canvas is in.
    auto* view = canvas.findChild<native::NSView*>(QString(), Qt::FindDirectChildrenOnly);
    if (!view) return;
    native::NSEvent event = native::MakeEvent(canvas, native::NSEventTypeDirectTouch, QPointF(10, 10));
    // Touches go to the child view by selector name, not to the canvas as a Qt event, so they take
    // a different path from the mouse and wheel helpers above.
    view->Deliver(began ? "touchesBeganWithEvent:" : "touchesEndedWithEvent:", event);
}

// 0 a drag moves over the canvas, 1 it drops there, 2 it leaves.
void dragAndDrop(ruVexGlidepane& canvas, int which, QPoint at) {
    // A drag event holds just a pointer to its data. The object therefore has to outlive the
    // synchronous send, which it does as a local of this function.
    QMimeData data;
    data.setText("dropped");
    if (which == 2) {
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(&canvas, &leave);
        return;
    }
    if (which == 0) {
        // No enter event is sent first, so the canvas has to cope with moves, drops and leaves in
        // whatever order the sequence produces.
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&canvas, &move);
        return;
    }
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&canvas, &drop);
}

void paint(ruVexGlidepane& canvas, QRect area) {
    // A step may have resized the canvas to 0 on either side, and a QImage with an empty size is
    // null and offers nothing to paint on.
    if (canvas.width() <= 0 || canvas.height() <= 0) return;
    QImage image(canvas.size(), QImage::Format_ARGB32_Premultiplied);
    canvas.render(&image, QPoint(area.topLeft()), QRegion(area));
}

// A canvas under test with the clock, the mouse button and the pointer as
// the sequence sets them; it records whether the closed canvas still scrolled.
struct Subject {
    // The hooks of framework::System are shared, not per canvas, so two Subjects must not be alive
    // at once. The callbacks capture this, which also means that a Subject must stay where it was
    // built.
    Subject() : opened("1\n", {300, 200}, {900, 2000}) {
        framework::System::SetClock([this] { return now; });
        framework::System::SetMouseDown([this] { return buttonDown; });
        framework::System::SetMousePosition([this] { return pointer; });
        // The flag latches: once a Scrolled has come from a closed canvas it stays set, so fault()
        // sees it after the step even if later raises are harmless.
        canvas().Scrolled.Attach([this] { scrolledAfterClose = scrolledAfterClose || closed; });
        // Fills exactly the requested area, mapped from the layer to the target. With an area
        // starting at 60 and 10 wide, an origin of 50 and a scale of 2, it fills from (60 - 50) *
        // 2 = 20 over a width of 20.
        canvas().PaintScrollingLayer.Attach([](framework::Graphics& g, framework::Graphics*,
                                               const ruVexGeometry::DoubleRectRef& area, double scale, double ox,
                                               double oy) {
            g.setForeColor(framework::Color::RGB(200, 30, 30));
            g.FillRect((area->left() - ox) * scale, (area->top() - oy) * scale, area->width() * scale,
                       area->height() * scale);
            return true;
        });
        canvas().PaintDragLayer.Attach([](framework::Graphics& g, framework::Graphics*, const auto&, double, double,
                                          double) {
            g.setForeColor(framework::Color::RGB(30, 200, 30));
            g.FillRect(1, 1, 3, 3);
            return true;
        });
        canvas().DragOverScrollingLayer.Attach([](double, double, const auto&, int) { return true; });
        // Reading the text is the whole purpose: it exercises the item made for the drop while the
        // result is thrown away.
        canvas().DropObjectScrollingLayer.Attach([](const auto& item, int) { (void)item->Text(); });
        canvas().PaintOverlayLayer.Attach([](framework::Graphics& g, framework::Graphics*, const auto& area, double,
                                             double, double) {
            g.setForeColor(framework::Color::RGB(30, 30, 200));
            g.FillRect(area->Left, area->Top, 2, 2);
            return true;
        });
    }
    // The hooks must go before the members do. Members are destroyed in reverse order of
    // declaration, so the canvas in opened goes last, when now, buttonDown and pointer have
    // already ended their lives.
    ~Subject() {
        framework::System::SetClock(nullptr);
        framework::System::SetMouseDown(nullptr);
        framework::System::SetMousePosition(nullptr);
    }
    ruVexGlidepane& canvas() { return *opened.canvas; }

    // What must hold after every step; empty when it does.
    std::string fault() {
        if (scrolledAfterClose) return "the closed canvas raised Scrolled";
        const DoubleRect& bounds = *canvas().scrollBounds();
        // isfinite() rejects NaN and both infinities in one test. A single such value would spread
        // through every offset and size computed from the rectangle.
        if (!std::isfinite(bounds.left()) || !std::isfinite(bounds.top()) || !std::isfinite(bounds.width()) ||
            !std::isfinite(bounds.height()))
            return "the layer rectangle is not finite";
        return {};
    }

    // Whatever still runs comes to an end once the fingers are lifted: the
    // zoom and its snap-back stop.
    void expectSettles(const std::string& context) {
        // The touch has to end first, since a canvas still being touched may rightly keep its zoom
        // from settling; the message below reports that state too.
        touch(canvas(), false);
        // Timers are fired and the clock is moved by hand, so no real time passes. The bound of
        // 2000 turns ends the loop for a zoom that would go on forever, and the check after it
        // then fails.
        for (int tick = 0; tick < 2000; ++tick) {
            bool running = false;
            // Both timers are fetched anew on each turn and tested right before firing, so a timer
            // that the other one starts or stops is treated by its present state. A closed canvas
            // may have none, which counts as settled.
            for (const auto& timer : {Access::zoomTimer(canvas()), Access::zoomSnapBackTimer(canvas())}) {
                if (!timer || !timer->IsRunning()) continue;
                running = true;
                now += 20'000;
                timer->Fire();
            }
            if (!running) break;
        }
        for (const auto& timer : {Access::zoomTimer(canvas()), Access::zoomSnapBackTimer(canvas())})
            EXPECT_FALSE(timer && timer->IsRunning())
                << "the zoom never settles: zoom " << canvas().Zoom() << " limits " << canvas().MinZoom << ".."
                << canvas().MaxZoom << (Access::touching(canvas()) ? " touching" : "") << ", " << context;
    }

    OpenedCanvas opened;
    // Time stands still except where a step or expectSettles() adds to it, so a sequence does not
    // depend on how fast the machine runs.
    double now = 1e9;
    bool buttonDown = false;
    QPoint pointer;
    // Set by the sequence when it closes the canvas, not read back from the canvas, so the check
    // does not rely on the code it tests.
    bool closed = false;
    bool scrolledAfterClose = false;
};

// ---- the operations, drawn at random ----

std::string str(double v) {
    // The longest text that %g gives for a double, such as -1.79769e+308, has 13 characters, so 32
    // suffice. NaN and infinities come out as words.
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}
std::string str(int v) { return std::to_string(v); }

std::string lastOperations(const std::vector<std::string>& log, size_t count) {
    std::string text;
    // The sizes are compared before subtracting because they are unsigned: 5 - 12 would wrap to a
    // huge start index. With 800 entries and a count of 12 the text starts at entry 788; a shorter
    // log is shown whole.
    for (size_t i = log.size() > count ? log.size() - count : 0; i < log.size(); ++i) text += "\n  " + log[i];
    return text;
}


// Turns a seed into a sequence: step() draws which operation to run, and the operation draws its
// own arguments from the same generator. Adding, removing or reordering an operation, or editing a
// list of values, therefore changes what every seed plays. The distribution's algorithm is left
// open by the C++ standard, so a seed may also play differently with another standard library.
class RandomOperations {
public:
    explicit RandomOperations(unsigned seed) : mRandom(seed), mTrace(qEnvironmentVariableIsSet("TABULON_RANDOM_TRACE")) {}

    // Stops at the first step after which the canvas is no longer sound.
    void run(Subject& s, int count) {
        for (int i = 0; i < count; ++i) {
            step(s);
            // Stopping here keeps the operation at fault as the last one in the message.
            // ADD_FAILURE() does not end the test, so the caller goes on to settle this canvas and
            // play the next seeds.
            if (const std::string fault = s.fault(); !fault.empty()) {
                ADD_FAILURE() << fault << " after:" << lastOperations(mLog, 12);
                return;
            }
        }
    }
    const std::vector<std::string>& log() const { return mLog; }

private:
    // Both ends of the distribution are inclusive, hence n - 1. The argument must be at least 1,
    // or the range would be empty.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(mRandom); }
    // below(100) gives 0 to 99, so chance(30) holds for the 30 values 0 to 29.
    bool chance(int percent) { return below(100) < percent; }
    template <class T>
    T pick(std::initializer_list<T> values) {
        // The list must not be empty. Each entry is equally likely, so naming a value twice
        // doubles its weight.
        return *(values.begin() + below(int(values.size())));
    }
    // The two extremes expose plain int arithmetic: INT_MAX as x with a width of 1 already
    // overflows in x + w.
    int anInt() { return pick<int>({0, 1, -1, 7, 40, 120, -120, 999, 5000, -5000, 1'000'000, INT_MAX, INT_MIN}); }
    double aDouble() {
        return pick<double>({0, 0.5, 1, 2, 3, -3, 0.001, 1e-9, 123.25, -700, 1e6, 1e12, -1e12, 1e300, kNaN,
                             kInfinity, -kInfinity});
    }
    int coordinate() {
        // Many values cluster at the edges of the initial 300 x 200 canvas: 299 is its last
        // column, 300 the first one outside.
        return pick<int>({0, 1, 5, 150, 195, 250, 295, 299, 300, 305, 500, -5, -300, 100000, -100000, INT_MAX, INT_MIN});
    }
    // Elements in braces are evaluated left to right, so x is always drawn before y.
    QPoint point() { return {coordinate(), coordinate()}; }
    // The largest side fits an int, but zoomed it need not: 30,000,000 at a zoom of 123.25 is
    // about 3.7e9, past INT_MAX.
    int layerSide() { return pick<int>({0, 1, 10, 150, 300, 999, 40000, 30'000'000}); }

    void note(const std::string& what) {
        // Noted before the call or event it names, so when a sanitizer aborts the process, the
        // last traced line is the operation that was running.
        mLog.push_back(what);
        if (mTrace) std::fprintf(stderr, "  %s\n", what.c_str());
    }

    void step(Subject& s) {
        ruVexGlidepane& c = s.canvas();
        // The list is rebuilt on each step because its lambdas capture this step's references. The
        // 21 entries are equally likely, so 800 steps play each about 38 times.
        const std::vector<std::function<void()>> operations = {
            [&] {
                // Drawn into locals so that the log shows the very values passed on. Declarators
                // run left to right, while the order of function arguments is left to the
                // compiler.
                const int w = layerSide(), h = layerSide();
                note("layer " + str(w) + "x" + str(h));
                c.setScrollingLayerSize(New<framework::Size>(w, h));
            },
            [&] {
                const double l = aDouble(), t = aDouble(), w = aDouble(), h = aDouble();
                note("bounds " + str(l) + "," + str(t) + "," + str(w) + "," +
                     str(h));
                c.setScrollBounds(New<DoubleRect>(l, t, w, h));
            },
            [&] {
                const double v = aDouble();
                const bool x = chance(50);
                note(std::string(x ? "positionX " : "positionY ") + str(v));
                x ? c.setScrollPositionX(v) : c.setScrollPositionY(v);
            },
            [&] {
                const double z = aDouble();
                note("zoom " + str(z));
                c.setZoom(z);
            },
            [&] {
                c.MinZoom = pick<double>({-1, 0, 0.5, 1, 3, 1e7, 0.0001});
                // Equal limits leave a single permitted zoom. Otherwise the two are drawn
                // independently, so the minimum may exceed the maximum, for example 3 against 0.5.
                c.MaxZoom = chance(30) ? c.MinZoom : pick<double>({-1, 0, 0.5, 1, 3, 1e7, 0.0001});
                note("zoom limits " + str(c.MinZoom) + ".." + str(c.MaxZoom));
            },
            [&] {
                const int mode = pick<int>({0, 1, 2, 3, 7});
                note("render mode " + str(mode));
                c.setrenderMode(mode);
            },
            [&] {
                c.UseDragLayer = chance(50);
                c.UseOverlayLayer = chance(50);
                c.BuiltInScrollers = chance(80);
                c.CumulativeScrolling = chance(30);
                c.ScrollPast = chance(70);
                note("flags");
            },
            [&] {
                const int x = anInt(), y = anInt(), w = anInt(), h = anInt();
                // The log shows this number: 4 stands for a whole-canvas Refresh() or
                // Invalidate(), and the coordinates noted with it are then unused.
                const int which = below(5);
                note("refresh " + str(which) + " " + str(x) + "," + str(y) +
                     "," + str(w) + "," + str(h));
                switch (which) {
                case 0: c.RefreshRect(x, y, w, h); break;
                case 1: c.RefreshRectScrollingLayer(x, y, w, h); break;
                case 2: c.RefreshRectStaticLayer(x, y, w, h); break;
                case 3: c.RefreshRectDragLayer(x, y, w, h); break;
                default: chance(50) ? c.Refresh() : c.Invalidate(); break;
                }
            },
            [&] {
                const QSize size(pick<int>({0, 1, 40, 300, 450}), pick<int>({0, 1, 40, 200, 380}));
                note("resize " + str(size.width()) + "x" + str(size.height()));
                c.resize(size);
            },
            [&] {
                const QPoint at = point();
                const bool right = chance(15);
                // Button and pointer are set before the event goes out, so a handler that asks
                // framework::System gets the same answer as one that reads the event.
                s.buttonDown = true;
                s.pointer = at;
                note("press " + str(at.x()) + "," + str(at.y()) + (right ? " right" : ""));
                send(c, QEvent::MouseButtonPress, at, right ? Qt::RightButton : Qt::LeftButton,
                     right ? Qt::RightButton : Qt::LeftButton);
                if (right) s.buttonDown = false; // a contextual menu has none to show: nothing is built
            },
            [&] {
                const QPoint at = point();
                s.pointer = at;
                note("move " + str(at.x()) + "," + str(at.y()));
                // After a left press the move is a drag with the button held; otherwise it is a
                // mere hover.
                send(c, QEvent::MouseMove, at, Qt::NoButton, s.buttonDown ? Qt::LeftButton : Qt::NoButton);
            },
            [&] {
                const QPoint at = point();
                // A release may come without any press before it, or twice in a row.
                s.buttonDown = false;
                s.pointer = at;
                note("release " + str(at.x()) + "," + str(at.y()));
                send(c, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
            },
            [&] {
                // INT_MIN has no positive counterpart in an int, so code that negates the delta or
                // takes its absolute value as an int would overflow.
                const QPoint angle(chance(30) ? anInt() : 0, pick<int>({120, -120, 15, -15, 1, 240, INT_MIN, INT_MAX}));
                const QPoint pixels = chance(30) ? QPoint(0, anInt()) : QPoint();
                const Qt::ScrollPhase phase = pick<Qt::ScrollPhase>(
                    {Qt::NoScrollPhase, Qt::NoScrollPhase, Qt::ScrollBegin, Qt::ScrollUpdate, Qt::ScrollMomentum,
                     Qt::ScrollEnd});
                const bool ctrl = chance(15);
                note("wheel " + str(angle.x()) + "," + str(angle.y()) + " px " +
                     str(pixels.y()) + " phase " + str(int(phase)) + (ctrl ? " ctrl" : ""));
                wheel(c, point(), pixels, angle, phase, ctrl ? Qt::ControlModifier : Qt::NoModifier);
            },
            [&] {
                const double value = aDouble();
                const bool zoom = chance(70);
                note(std::string(zoom ? "pinch " : "rotate ") + str(value));
                nativeGesture(c, zoom ? Qt::ZoomNativeGesture : Qt::RotateNativeGesture, point(), value);
            },
            [&] {
                const bool began = chance(50);
                note(began ? "touch began" : "touch ended");
                touch(c, began);
            },
            [&] {
                const QPoint at = point();
                const int which = below(3);
                note("drag " + str(which) + " " + str(at.x()) + "," + str(at.y()));
                dragAndDrop(c, which, at);
            },
            [&] {
                const auto timers = Access::timers(c);
                // Two indices are added for the scroll bars' own timers. With 5 canvas timers, 0
                // to 4 pick one of those, 5 the horizontal bar's and 6 the vertical bar's.
                const int which = below(int(timers.size()) + 2);
                note("fire timer " + str(which));
                // The clock moves before the timer fires, so its handler sees the time as elapsed.
                // It moves even when the chosen timer turns out not to be running.
                s.now += pick<double>({1'000, 20'000, 100'000, 1e7});
                if (which < int(timers.size())) {
                    // Only a running timer is fired, as would happen in real use; a null one is
                    // skipped.
                    if (timers[size_t(which)] && timers[size_t(which)]->IsRunning()) timers[size_t(which)]->Fire();
                } else {
                    const auto& bar = which == int(timers.size()) ? Access::scrollH(c) : Access::scrollV(c);
                    if (bar && bar->VisibleTimer && bar->VisibleTimer->IsRunning()) bar->VisibleTimer->Fire();
                }
            },
            [&] {
                const QRect area(QPoint(pick<int>({0, 5, 150, 250, -300}), pick<int>({0, 5, 150, -300})),
                                 QSize(pick<int>({1, 50, 600}), pick<int>({1, 50, 600})));
                note("paint");
                paint(c, area);
            },
            [&] {
                const int size = pick<int>({0, 1, 8, 12, 40, -3, 1000});
                note("bar size " + str(size));
                c.setScrollBarSize(size);
                c.setScrollBarsHaveBorder(chance(50));
                c.setScrollbarBorderSize(pick<int>({0, 1, 3, -2}));
            },
            [&] {
                // A picture of a 40000 x 40000 layer at 4 bytes a pixel would need 6.4 GB, while
                // the sizes let through here stay within about 8 MB at scale 1.
                const bool small = c.ScrollingLayerWidth() <= 1000 && c.ScrollingLayerHeight() <= 2000;
                note("snapshot");
                if (small) (void)c.Snapshot(chance(70), chance(50), chance(50));
            },
            [&] {
                if (chance(85)) return; // closing ends most of what follows: rarely
                note("close");
                // Set before the call, so a Scrolled raised by CloseControl() itself counts as a
                // fault. At 15 in 100 of one operation in 21, a close comes about once in 140
                // steps; a second one closes a canvas already closed.
                s.closed = true;
                c.CloseControl();
            },
        };
        try {
            operations[size_t(below(int(operations.size())))]();
        } catch (const framework::NilObjectException&) {
            // A closed canvas has given up its bars and timers: a direct call
            // that needs them raises, as it should. An open one never does.
            if (!s.closed) throw;
        }
    }

    std::mt19937 mRandom;
    bool mTrace;
    std::vector<std::string> mLog;
};

} // namespace

TEST(RandomOperations, ASeededFloodOfCallsAndEventsLeavesTheCanvasSound) {
    // Seeds run from 1 up to the number given, so replaying seed 17 means setting 17 and playing
    // the 16 before it too. A value of 0 plays none, and text that is no number makes std::stoul
    // throw, which fails the test.
    for (unsigned seed = 1; seed <= std::stoul(qEnvironmentVariable("TABULON_RANDOM_SEEDS", "6").toStdString()); ++seed) {
        const void* view = nullptr;
        {
            Subject subject;
            // Taken while the canvas is still open. After the block the pointer dangles, which is
            // why it is kept as a const void* and serves as a key alone, never to be dereferenced.
            view = subject.canvas().findChild<native::NSView*>(QString(), Qt::FindDirectChildrenOnly);
            RandomOperations operations(seed);
            operations.run(subject, 800);
            // Runs after a fault as well as after a full sequence; the inner block then destroys
            // the canvas before the registry is looked at.
            subject.expectSettles("seed " + std::to_string(seed) + lastOperations(operations.log(), 12));
        }
        // The canvas is gone, closed or not: its tracking view leads nowhere.
        EXPECT_FALSE(Access::registry() && Access::registry()->HasKey(view)) << "seed " << seed;
    }
}

// ---- the sequences it found, kept ----

// A rectangle with a side or corner that is no number never becomes the
// layer: in bitmap mode the raster engine read outside the cached image.
TEST(RandomRegressions, ANonFiniteLayerRectangleIsIgnored) {
    // The four cases put the bad value in the size, in the corner, and as an infinity of either
    // sign.
    for (const auto& r : {DoubleRect(1e12, 123.25, kNaN, kNaN), DoubleRect(123.25, kNaN, 0.5, 1e12),
                          DoubleRect(kInfinity, 0, 100, 100), DoubleRect(0, 0, -kInfinity, 100)}) {
        OpenedCanvas opened("1\n", {300, 200}, {300, 999});
        ruVexGlidepane& c = *opened.canvas;
        c.setrenderMode(ruVexGlidepane::RenderModeBitmap);
        c.Refresh();
        // This paint comes before the bad rectangle so that bitmap mode has had the chance to
        // build its cached image for the good one.
        paint(c, QRect(0, 0, 300, 200));
        // A copy, not a reference: otherwise the comparison below could compare the canvas's
        // rectangle with itself.
        const DoubleRect before = *c.scrollBounds();
        int scrolled = 0;
        c.Scrolled.Attach([&] { ++scrolled; });
        c.setScrollBounds(New<DoubleRect>(r));
        EXPECT_TRUE(*c.scrollBounds() == before);
        EXPECT_EQ(scrolled, 0);
        // Nothing is expected of this paint explicitly: a read outside the cached image would show
        // here under the sanitizers.
        paint(c, QRect(0, 0, 300, 200));
    }
}

// Resized, scrolled or re-laid out after Close, a closed canvas raises no Scrolled.
TEST(RandomRegressions, AClosedCanvasRaisesNoScrolled) {
    OpenedCanvas opened("1\n", {300, 200}, {900, 2000});
    ruVexGlidepane& c = *opened.canvas;
    c.setScrollPositionY(100);
    c.CloseControl();
    int scrolled = 0;
    // Attached after the close, so the scroll to 100 and the close itself are not counted.
    c.Scrolled.Attach([&] { ++scrolled; });
    c.setScrollPositionX(0.001);
    c.setScrollPositionY(500);
    c.resize(40, 40);
    c.AdjustBounds();
    paint(c, QRect(0, 0, 40, 40));
    EXPECT_EQ(scrolled, 0);
}

// Destroyed without Close, a canvas still takes its tracking view's entry out
// of the registry.
TEST(RandomRegressions, ACanvasDestroyedWithoutCloseLeavesNoRegistryEntry) {
    const void* view = nullptr;
    {
        OpenedCanvas opened;
        view = opened.canvas->findChild<native::NSView*>(QString(), Qt::FindDirectChildrenOnly);
        // Without this check the final one would prove nothing, since a view that was never
        // registered has no entry either.
        ASSERT_TRUE(Access::registry()->HasKey(view));
    }
    EXPECT_FALSE(Access::registry()->HasKey(view));
}

// A thumb pressed and dragged between coordinates as far apart as an Int32
// holds: the drag goes to the end of the travel, with no overflow on the way.
TEST(RandomRegressions, AThumbDraggedBetweenFarCoordinatesGoesToTheEnd) {
    OpenedCanvas opened("1\n", {300, 200}, {900, 2000});
    ruVexGlidepane& c = *opened.canvas;
    const ruVexScrollerClass& bar = *Access::scrollV(c);
    // The middle of the bar's width, so that the press is level with the bar across its breadth
    // and only the vertical coordinate is extreme.
    const int x = int(bar.Left() + bar.Width() / 2);
    send(c, QEvent::MouseButtonPress, {x, INT_MIN}, Qt::LeftButton, Qt::LeftButton);
    // The distance from the press is INT_MAX - INT_MIN = 4,294,967,295, which no Int32 can hold.
    send(c, QEvent::MouseMove, {x, INT_MAX}, Qt::NoButton, Qt::LeftButton);
    // The bar's value is counted in units of its maximum divided by its scale. The division may
    // round, hence the tolerant comparison, while the start of the travel is compared exactly.
    EXPECT_DOUBLE_EQ(bar.Value(), bar.Maximum() / bar.Scale);
    EXPECT_EQ(c.ScrollPositionY(), c.MaxYOffset);
    // Back at the coordinate of the press, the thumb must stand where it started.
    send(c, QEvent::MouseMove, {x, INT_MIN}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(bar.Value(), 0);
    send(c, QEvent::MouseButtonRelease, {x, INT_MIN}, Qt::LeftButton, Qt::NoButton);
}
