/*
 * Keeps a process-wide table of classes built at run time and drives their methods from Qt input.
 * A view filters the events of the widget it lies over, turns wheel, gesture and touch events into
 * an NSEvent through MakeEvent, and hands it to Deliver, which searches the superclass chain for
 * the implementation and calls it at once. A class has to be allocated and then registered before
 * NSClassFromString finds it, and a view gets no input until addToSuperview has run.
 */
#include "native/ObjectRuntime.h"

#include "native/Exceptions.h"

#include <QGuiApplication>
#include <QNativeGestureEvent>
#include <QStyleHints>
#include <QResizeEvent>
#include <QTouchEvent>
#include <QWheelEvent>
#include <cmath>
#include <set>

namespace native {

// Methods are keyed by the address of the interned selector, not its text, so a key must come from
// NSSelectorFromString. The superclass pointer owns nothing; the table owns the records.
struct ClassRecord {
    std::string name;
    Class superclass = nullptr;
    std::map<SEL, IMP> methods;
    bool registered = false;
};

namespace {
// The first call seeds the table with a registered NSView, so subclasses can start from it.
// Records sit behind unique_ptr and are not erased, which keeps a Class pointer valid however the
// table grows.
std::map<std::string, std::unique_ptr<ClassRecord>>& classes() {
    static std::map<std::string, std::unique_ptr<ClassRecord>> table = [] {
        std::map<std::string, std::unique_ptr<ClassRecord>> initial;
        auto view = std::make_unique<ClassRecord>();
        view->name = "NSView";
        view->registered = true;
        initial.emplace("NSView", std::move(view));
        return initial;
    }();
    return table;
}

constexpr int kWidthSizable = 2;
constexpr int kHeightSizable = 16;

// A failure inside a message, of whatever kind, leaves it as a native exception.
template <class Action>
auto guarded(Action action) {
    try {
        return action();
    } catch (const NSException&) {
        // NSException is itself a std::exception, so this clause has to come first; otherwise the
        // one below would catch it and replace it with a new one holding only the text.
        throw;
    } catch (const std::exception& error) {
        throw NSException(error.what());
    }
}
} // namespace

Class NSClassFromString(const QString& name) {
    auto found = classes().find(name.toStdString());
    // A class between allocation and registration is unknown here, though its name is already
    // taken for objc_allocateClassPair.
    return found != classes().end() && found->second->registered ? found->second.get() : nullptr;
}

SEL NSSelectorFromString(const QString& name) {
    static std::set<std::string> selectors;
    // Inserting a name that is present yields the existing element, and set nodes do not move, so
    // equal names give the same pointer.
    return &*selectors.insert(name.toStdString()).first;
}

Class objc_allocateClassPair(Class superclass, const char* name, std::size_t) {
    if (!name || classes().count(name)) return nullptr;
    auto record = std::make_unique<ClassRecord>();
    record->name = name;
    record->superclass = superclass;
    Class cls = record.get();
    classes().emplace(name, std::move(record));
    return cls;
}

IMP class_replaceMethod(Class cls, SEL selector, IMP imp, const char*) {
    if (!cls || !selector) return nullptr;
    // Indexing adds a null entry for a new selector, so previous is null when nothing was
    // replaced. A null imp stored here is skipped by class_getMethodImplementation, which goes on
    // to the superclass.
    IMP& slot = cls->methods[selector];
    IMP previous = slot;
    slot = imp;
    return previous;
}

void objc_registerClassPair(Class cls) {
    if (cls) cls->registered = true;
}

QString class_getName(Class cls) { return cls ? QString::fromStdString(cls->name) : QString(); }

IMP class_getMethodImplementation(Class cls, SEL selector) {
    for (Class c = cls; c; c = c->superclass) {
        auto found = c->methods.find(selector);
        if (found != c->methods.end() && found->second) return found->second;
    }
    return nullptr;
}

// ---- views ----

NSView::NSView(Class cls) : mClass(cls) {}
NSView::~NSView() = default;

void NSView::initWithFrame(CGRect frame) { mFrame = frame; }

void NSView::setAcceptsTouchEvents(bool accept) {
    mAcceptsTouch = accept;
    if (mSuperview) mSuperview->setAttribute(Qt::WA_AcceptTouchEvents, accept);
}

void NSView::setAutoresizingMask(int mask) { mAutoresizingMask = mask; }

void NSView::addToSuperview(QWidget* widget) {
    if (mSuperview) mSuperview->removeEventFilter(this);
    mSuperview = widget;
    setParent(widget); // the view belongs to its superview
    widget->installEventFilter(this);
    widget->setAttribute(Qt::WA_AcceptTouchEvents, mAcceptsTouch);
}

// With a frame of 100 by 50, mask 2 and a superview of 400 by 300, the answer is 400 by 50; the
// origin stays as set.
CGRect NSView::frame() const {
    CGRect current = mFrame;
    if (!mSuperview) return current;
    if (mAutoresizingMask & kWidthSizable) current.width = float(mSuperview->width());
    if (mAutoresizingMask & kHeightSizable) current.height = float(mSuperview->height());
    return current;
}

// Flips the point to top-down, maps it from window to superview, then flips it against the view's
// height. In a window 300 high, with the superview at (10, 20), 200 high and filled by the view,
// (50, 250) becomes (50, 50), then (40, 30), then (40, 170).
NSPoint NSView::convertPointFromWindow(NSPoint point) const {
    if (!mSuperview) return point;
    QWidget* window = mSuperview->window();
    const QPointF windowTopDown(point.x, window->height() - point.y);
    // mapFrom gets whole pixels here, so the rounding remainder, which may be negative, is added
    // back to keep fractions.
    const QPointF local = mSuperview->mapFrom(window, windowTopDown.toPoint()) +
                          (windowTopDown - windowTopDown.toPoint());
    const CGRect bounds = frame();
    return NSPoint{float(local.x() - bounds.x), float(bounds.height - (local.y() - bounds.y))};
}

bool NSView::Deliver(const char* selector, NSEvent& event) {
    IMP imp = class_getMethodImplementation(mClass, NSSelectorFromString(selector));
    if (!imp) return false;
    // The implementation gets a pointer to the caller's event, good only during the call. The cast
    // is there to fit the void* parameter; the shared name must not be changed through it.
    imp(this, const_cast<std::string*>(NSSelectorFromString(selector)), &event);
    return true;
}

NSEvent MakeEvent(QWidget& over, int type, QPointF viewPosition) {
    NSEvent event;
    event.type = type;
    QWidget* window = over.window();
    const QPointF inWindow = QPointF(over.mapTo(window, QPoint(0, 0))) + viewPosition;
    event.locationInWindow = NSPoint{float(inWindow.x()), float(window->height() - inWindow.y())};
    return event;
}

namespace {
// Momentum is reported by Qt as a phase of its own; natively it is a second
// phase beside the gesture's.
struct ScrollPhases {
    int phase = NSEventPhaseNone;
    int momentum = NSEventPhaseNone;
};

// Begin, update, momentum, momentum, end come out as began, changed, momentum began, momentum
// changed, momentum ended. inMomentum carries over between events, as Qt gives the same end phase
// to a gesture and to its momentum.
ScrollPhases phasesOf(const QWheelEvent& wheel, bool& inMomentum) {
    switch (wheel.phase()) {
    case Qt::ScrollBegin: inMomentum = false; return {NSEventPhaseBegan, NSEventPhaseNone};
    case Qt::ScrollUpdate: return {NSEventPhaseChanged, NSEventPhaseNone};
    case Qt::ScrollMomentum: {
        const int momentum = inMomentum ? NSEventPhaseChanged : NSEventPhaseBegan;
        inMomentum = true;
        return {NSEventPhaseNone, momentum};
    }
    case Qt::ScrollEnd:
        if (inMomentum) {
            inMomentum = false;
            return {NSEventPhaseNone, NSEventPhaseEnded};
        }
        return {NSEventPhaseEnded, NSEventPhaseNone};
    default: return {};
    }
}
} // namespace

// Every wheel event over the view is the view's. Trackpad scrolling (scroll
// phases or pixel deltas) comes in pixels; a mouse wheel's notches (120 units
// each, high-resolution wheels and touchpads without phases sending parts of
// one) come in lines, as many a notch as the system's setting says. With
// Ctrl held the wheel is the magnify gesture a mouse lacks.
bool NSView::handleWheel(QWheelEvent& wheel) {
    if (wheel.modifiers() & Qt::ControlModifier) return handleZoomWheel(wheel);
    NSEvent event = MakeEvent(*mSuperview, NSEventTypeScrollWheel, wheel.position());
    const bool trackpad = wheel.phase() != Qt::NoScrollPhase || !wheel.pixelDelta().isNull();
    QPointF delta;
    if (trackpad) {
        const ScrollPhases phases = phasesOf(wheel, mInMomentum);
        event.phase = phases.phase;
        event.momentumPhase = phases.momentum;
        // Without pixel deltas the angle, in eighths of a degree, stands in: 120 gives 15.
        delta = wheel.pixelDelta().isNull() ? QPointF(wheel.angleDelta()) / 8.0 : QPointF(wheel.pixelDelta());
    } else {
        event.hasPreciseScrollingDeltas = false;
        // At three lines a notch, 120 units give 3 and 40 give 1.
        delta = QPointF(wheel.angleDelta()) / 120.0 * QGuiApplication::styleHints()->wheelScrollLines();
    }
    event.deltaX = float(delta.x());
    event.deltaY = float(delta.y());
    return Deliver("scrollWheel:", event);
}

// A notch away from the user zooms in by one factor and a notch toward the
// user out by the same factor, so that the one undoes the other; a part of a
// notch takes that power of the factor.
bool NSView::handleZoomWheel(QWheelEvent& wheel) {
    constexpr double kFactorPerNotch = 1.1;
    NSEvent magnify = MakeEvent(*mSuperview, NSEventTypeMagnify, wheel.position());
    // 120 units give 0.1 and -120 give about -0.091, and 1.1 times 0.909 is 1 again; 60 give about
    // 0.049.
    magnify.magnification = float(std::pow(kFactorPerNotch, wheel.angleDelta().y() / 120.0) - 1);
    return Deliver("magnifyWithEvent:", magnify);
}

bool NSView::eventFilter(QObject* watched, QEvent* event) {
    if (watched != mSuperview) return false;
    switch (event->type()) {
    case QEvent::NativeGesture: {
        auto& gesture = static_cast<QNativeGestureEvent&>(*event);
        if (gesture.gestureType() == Qt::ZoomNativeGesture) {
            NSEvent magnify = MakeEvent(*mSuperview, NSEventTypeMagnify, gesture.position());
            magnify.magnification = float(gesture.value());
            return Deliver("magnifyWithEvent:", magnify);
        }
        if (gesture.gestureType() == Qt::RotateNativeGesture) {
            NSEvent rotate = MakeEvent(*mSuperview, NSEventTypeRotate, gesture.position());
            rotate.rotation = float(gesture.value());
            return Deliver("rotateWithEvent:", rotate);
        }
        return false;
    }
    case QEvent::Wheel: return handleWheel(static_cast<QWheelEvent&>(*event));
    case QEvent::TouchBegin: {
        if (!mAcceptsTouch) return false;
        auto& touch = static_cast<QTouchEvent&>(*event);
        const QPointF at = touch.points().isEmpty() ? QPointF() : touch.points().first().position();
        NSEvent began = MakeEvent(*mSuperview, NSEventTypeDirectTouch, at);
        began.phase = NSEventPhaseBegan;
        Deliver("touchesBeganWithEvent:", began);
        // Qt sends the rest of a touch sequence only where its begin was accepted, so without this
        // the end would not arrive.
        event->accept();
        return true;
    }
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: {
        if (!mAcceptsTouch) return false;
        NSEvent ended = MakeEvent(*mSuperview, NSEventTypeDirectTouch, QPointF());
        ended.phase = event->type() == QEvent::TouchEnd ? NSEventPhaseEnded : NSEventPhaseCancelled;
        Deliver("touchesEndedWithEvent:", ended);
        return true;
    }
    default: return false;
    }
}

// The new view has no parent, so it is the caller's to delete until addSubview gives it to a
// widget.
NSView* alloc(Class cls) {
    return guarded([&] {
        if (!cls) throw NSException("alloc sent to no class");
        return new NSView(cls);
    });
}

void addSubview(void* superviewHandle, NSView* view) {
    guarded([&] {
        if (!superviewHandle || !view) throw NSException("addSubview: with no view");
        view->addToSuperview(static_cast<QWidget*>(superviewHandle));
        return 0;
    });
}

NSUserDefaults* NSUserDefaults::standardUserDefaults() {
    return guarded([] {
        static NSUserDefaults defaults;
        return &defaults;
    });
}

float NSUserDefaults::floatForKey(const QString& key) const {
    return guarded([&] {
        if (key == QLatin1String("com.apple.mouse.doubleClickThreshold"))
            return static_cast<float>(QGuiApplication::styleHints()->mouseDoubleClickInterval() / 1000.0);
        return 0.0f;
    });
}

} // namespace native
