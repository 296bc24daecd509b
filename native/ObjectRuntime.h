#pragma once
// Stand-ins for the native object runtime and the few native view and event
// objects the canvas reaches.
//
// A class is a record with a name, a superclass and a method table from
// selector to implementation; classes are built at run time (allocate,
// replace methods, register) and found again by name. A view of such a class
// is laid over a Qt widget (its superview) and receives Qt's native gesture,
// wheel and touch events, which it turns into native events and delivers to
// the implementation its class has for the matching selector.
#include "native/CoreGraphics.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <map>
#include <memory>
#include <string>

namespace native {

struct ClassRecord;
using Class = ClassRecord*;
using SEL = const std::string*; // interned selector name
using IMP = void (*)(void* self, void* selector, void* event);

struct NSPoint {
    float x = 0;
    float y = 0;
};

// Event types and phases as the native events report them.
enum NSEventType : int {
    NSEventTypeRotate = 18,
    NSEventTypeBeginGesture = 19,
    NSEventTypeEndGesture = 20,
    NSEventTypeScrollWheel = 22,
    NSEventTypeMagnify = 30,
    NSEventTypeDirectTouch = 37,
};
enum NSEventPhase : int {
    NSEventPhaseNone = 0,
    NSEventPhaseBegan = 1,
    NSEventPhaseStationary = 2,
    NSEventPhaseChanged = 4,
    NSEventPhaseEnded = 8,
    NSEventPhaseCancelled = 16,
    NSEventPhaseMayBegin = 32,
};

// A native input event. Locations are in window coordinates with the origin
// at the window's bottom-left; scroll deltas are positive toward the start
// (up, left) as the native side reports them: in pixels for a trackpad (or
// any device with precise deltas), in lines for a mouse wheel's notches.
class NSEvent {
public:
    int type = 0;
    int phase = NSEventPhaseNone;
    int momentumPhase = NSEventPhaseNone;
    NSPoint locationInWindow;
    float deltaX = 0;
    float deltaY = 0;
    bool hasPreciseScrollingDeltas = true;
    float magnification = 0;
    float rotation = 0; // degrees
};

// ---- class building ----
// The record of a class by name, or nullptr.
Class NSClassFromString(const QString& name);
SEL NSSelectorFromString(const QString& name);
// A new class, or nullptr when one of that name exists already.
Class objc_allocateClassPair(Class superclass, const char* name, std::size_t extraBytes);
// Installs imp for selector; answers the implementation it replaced, if any.
IMP class_replaceMethod(Class cls, SEL selector, IMP imp, const char* types);
void objc_registerClassPair(Class cls);
QString class_getName(Class cls);
// The implementation for selector in cls or its superclasses, or nullptr.
IMP class_getMethodImplementation(Class cls, SEL selector);

// ---- views ----
// A native view over a Qt widget. Made by alloc + initWithFrame; becomes
// live when added as a subview of a widget's native view. It belongs to its
// superview and goes with it.
class NSView : public QObject {
    Q_OBJECT
public:
    explicit NSView(Class cls);
    ~NSView() override;

    Class GetClass() const { return mClass; }
    void initWithFrame(CGRect frame);
    void setAcceptsTouchEvents(bool accept);
    void setAutoresizingMask(int mask);
    // Follows the superview's size where the autoresizing mask says so.
    CGRect frame() const;
    bool acceptsTouchEvents() const { return mAcceptsTouch; }
    int autoresizingMask() const { return mAutoresizingMask; }
    QWidget* superview() const { return mSuperview.data(); }

    // Puts the view over widget (the widget's native view, its Handle).
    void addToSuperview(QWidget* widget);
    // A point in window coordinates (bottom-left origin) in this view's
    // coordinates (bottom-left origin), as convertPoint:fromView: with nil.
    NSPoint convertPointFromWindow(NSPoint point) const;

    // Delivers a native event to the method its class has for selector.
    // Answers False when the class has no such method.
    bool Deliver(const char* selector, NSEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool handleWheel(class QWheelEvent& wheel);
    bool handleZoomWheel(class QWheelEvent& wheel);

    Class mClass;
    CGRect mFrame;
    bool mAcceptsTouch = false;
    int mAutoresizingMask = 0;
    QPointer<QWidget> mSuperview;
    bool mInMomentum = false; // between the first momentum step and its end
};

// Messages that run inside the native exception guard: any failure leaves
// them as a native::NSException.
NSView* alloc(Class cls);
void addSubview(void* superviewHandle, NSView* view);

// The user-defaults store, answering the system preferences the program
// reads from the platform's settings: the double-click interval
// ("com.apple.mouse.doubleClickThreshold", in seconds). Its messages run
// inside the native exception guard.
class NSUserDefaults {
public:
    static NSUserDefaults* standardUserDefaults();
    // 0 for a key the user has no preference for.
    float floatForKey(const QString& key) const;
};

// Builds a native event for location (view pixels, top-left origin) over the
// given widget, for tests and for the Qt event translation.
NSEvent MakeEvent(QWidget& over, int type, QPointF viewPosition);

} // namespace native
