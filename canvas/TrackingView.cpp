// The native tracking view laid over each opened canvas: trackpad gestures,
// trackpad scrolling and touches reach the canvas only through it. A
// process-wide registry leads from a view to its canvas, weakly.
#include "canvas/ruVexGlidepane.h"

#include "framework/Application.h"
#include "framework/NativeCall.h"

using framework::New;
using framework::Ref;
using framework::WeakRef;

using CanvasWeakRef = WeakRef<ruVexGlidepane, true>;

Ref<framework::Dictionary> ruVexGlidepane::cocoaRefs;
native::Class ruVexGlidepane::MyCocoaSubclass = nullptr;

namespace {
constexpr const char* kTrackingViewClassName = "ruVexGlidepaneTrackingLayer";
constexpr int kWidthAndHeightSizable = 18;
} // namespace

void ruVexGlidepane::registerTrackingViewClass() {
    native::Class superclass = native::NSClassFromString("NSView");
    MyCocoaSubclass = native::objc_allocateClassPair(superclass, kTrackingViewClassName, 0);
    if (!MyCocoaSubclass) return; // a class of that name exists: the next Open tries again
    const struct {
        const char* selector;
        native::IMP routine;
    } methods[] = {
        {"magnifyWithEvent:", &ruVexGlidepane::ZoomGesture},
        {"rotateWithEvent:", &ruVexGlidepane::RotateGesture},
        {"scrollWheel:", &ruVexGlidepane::SwipeGesture},
        {"touchesBeganWithEvent:", &ruVexGlidepane::TouchBegan},
        {"touchesEndedWithEvent:", &ruVexGlidepane::TouchEnded},
    };
    for (const auto& method : methods)
        native::class_replaceMethod(MyCocoaSubclass, native::NSSelectorFromString(method.selector),
                                    method.routine, "v@:@");
    native::objc_registerClassPair(MyCocoaSubclass);
}

void ruVexGlidepane::installTrackingView() {
    if (!cocoaRefs) cocoaRefs = New<framework::Dictionary>();
    if (!MyCocoaSubclass) registerTrackingViewClass();
    // Without a class there is no view: the canvas then works without gestures.
    if (!MyCocoaSubclass) return;

    native::NSView* view = framework::NativeCall([] { return native::alloc(MyCocoaSubclass); });
    view->initWithFrame(CGRect{0, 0, float(Width()), float(Height())});
    view->setAcceptsTouchEvents(true);
    view->setAutoresizingMask(kWidthAndHeightSizable);
    cocoaRefs->setValue(static_cast<const void*>(view), CanvasWeakRef(this));
    framework::NativeCall([&] { native::addSubview(Handle(), view); });
}

// A closed canvas takes no more gestures: its timers are gone.
void ruVexGlidepane::removeTrackingViewEntry() {
    if (!cocoaRefs) return;
    std::vector<framework::DictionaryKey> mine;
    cocoaRefs->ForEach([&](const framework::DictionaryKey& key, const std::any& value) {
        const auto* weak = std::any_cast<CanvasWeakRef>(&value);
        if (weak && weak->Value() == this) mine.push_back(key);
    });
    for (const auto& key : mine) cocoaRefs->Remove(key);
}

ruVexGlidepane* ruVexGlidepane::canvasForView(void* view) {
    if (!cocoaRefs) throw framework::NilObjectException("no canvas has opened");
    const framework::DictionaryKey key = static_cast<const void*>(view);
    if (!cocoaRefs->HasKey(key)) return nullptr;
    const auto* weak = std::any_cast<CanvasWeakRef>(&cocoaRefs->Value(key));
    if (!weak) throw framework::NilObjectException("registry entry is not a canvas");
    ruVexGlidepane* canvas = weak->Value();
    if (!canvas) {
        cocoaRefs->Remove(key);
        return nullptr;
    }
    return canvas;
}

void ruVexGlidepane::forCanvasOf(void* view, const std::function<void(ruVexGlidepane&)>& routine) {
    framework::Application::RunGuarded([&] {
        if (ruVexGlidepane* canvas = canvasForView(view)) routine(*canvas);
    });
}
