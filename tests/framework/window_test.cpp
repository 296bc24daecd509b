// Windows built from layout values: placement, edge locks, tab order, lookup
// by name, handler bindings, opening and closing.
#include "framework/Application.h"
#include "framework/Canvas.h"
#include "framework/Controls.h"
#include "framework/Window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace framework;

namespace {
constexpr int L = ControlLayout::LockLeft, T = ControlLayout::LockTop, R = ControlLayout::LockRight,
              B = ControlLayout::LockBottom;

// The quit handler is static, hence shared by all tests in the process. While this object lives, a
// quit is counted instead of carried out; its destructor takes the handler away again because it
// captures `this`.
struct QuitCounter {
    QuitCounter() { Application::SetQuitHandler([this] { ++quits; }); }
    ~QuitCounter() { Application::SetQuitHandler(nullptr); }
    int quits = 0;
};

class OpeningWindow : public Window {
public:
    std::vector<QString> log;
    void Event_Open() override { log.push_back("window"); }
    void Event_Close() override { log.push_back("close"); }
};
} // namespace

// On each axis, a control locked to the far edge alone moves with it, one locked to both edges
// stretches, and one locked to the near edge or to none stays put. With R and B the origin goes
// from (20, 30) to (120, 80); with L, T and R the width goes from 50 to 150.
TEST(Window, ControlsFollowTheEdgesTheyAreLockedTo) {
    Window window;
    window.setContentSize(400, 300);
    const struct {
        int locks;
        QRect after; // once the window has grown by 100 x 50
    } cases[] = {
        {L | T, QRect(20, 30, 50, 40)},
        {L | T | R, QRect(20, 30, 150, 40)},
        {L | T | R | B, QRect(20, 30, 150, 90)},
        {R | B, QRect(120, 80, 50, 40)},
        {T | R, QRect(120, 30, 50, 40)},
        {L | B, QRect(20, 80, 50, 40)},
        {0, QRect(20, 30, 50, 40)},
    };
    std::vector<PushButton*> buttons;
    for (std::size_t i = 0; i < std::size(cases); ++i)
        buttons.push_back(&window.NewControl<PushButton>(QString("b%1").arg(i), {20, 30, 50, 40, cases[i].locks, 0}));
    window.Show(); // a hidden widget hears of its new size only when it shows
    for (PushButton* button : buttons) EXPECT_EQ(button->geometry(), QRect(20, 30, 50, 40));
    window.resize(500, 350);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(buttons[i]->geometry(), cases[i].after) << "locks " << cases[i].locks;
    // Shrinking back must restore the starting geometry exactly, so resizing may not build up
    // drift.
    window.resize(400, 300);
    for (PushButton* button : buttons) EXPECT_EQ(button->geometry(), QRect(20, 30, 50, 40));
}

// Qt places a child relative to its parent, so the group's origin is subtracted from the layout
// position: 20 - 5 = 15 and 120 - 100 = 20.
TEST(Window, AGroupBoxsControlsArePlacedInWindowCoordinates) {
    Window window;
    window.setContentSize(150, 300);
    auto& group = window.NewControl<GroupBox>("Group", {5, 100, 130, 90, L | T, 1});
    auto& inner = window.NewControl<Label>("Inner", {20, 120, 40, 20, L | T, 0}, &group);
    EXPECT_EQ(inner.parentWidget(), &group);
    EXPECT_EQ(inner.geometry(), QRect(15, 20, 40, 20));
}

// Lookup needs both the name and the class to match, and a mismatch in either raises the same
// exception. Timers and threads go through the same lookup as widgets.
TEST(Window, ControlsAreFoundByNameAndClass) {
    Window window;
    window.setContentSize(100, 100);
    auto& button = window.NewControl<PushButton>("Button", {0, 0, 10, 10});
    auto timer = New<Timer>();
    window.AddControl("Timer1", timer);
    EXPECT_EQ(&window.Control<PushButton>("Button"), &button);
    EXPECT_EQ(&window.Control<Timer>("Timer1"), timer.get());
    EXPECT_THROW(window.Control<Label>("Button"), NilObjectException);
    EXPECT_THROW(window.Control<PushButton>("Missing"), NilObjectException);
    EXPECT_THROW(window.Control<Thread>("Timer1"), NilObjectException);
}

// The controls are made out of tab order on purpose for the check. Among the window's own children
// the indexes give first, noStop, group, third; the group's two check boxes are visited at the
// group's place, by their own indexes 0 and 1.
TEST(Window, TabOrderFollowsTheTabIndexesWithinEachParent) {
    Window window;
    window.setContentSize(200, 200);
    auto& third = window.NewControl<PushButton>("third", {0, 0, 10, 10, L | T, 5});
    auto& group = window.NewControl<GroupBox>("group", {0, 100, 100, 90, L | T, 3});
    auto& inGroupSecond = window.NewControl<CheckBox>("g2", {10, 110, 50, 20, L | T, 1}, &group);
    auto& inGroupFirst = window.NewControl<CheckBox>("g1", {10, 140, 50, 20, L | T, 0}, &group);
    auto& first = window.NewControl<PushButton>("first", {0, 20, 10, 10, L | T, 1});
    auto& noStop = window.NewControl<PushButton>("noStop", {0, 40, 10, 10, L | T, 2, false});
    window.Show();
    // Without an active window there is no focus widget, and the key clicks below would get a null
    // pointer.
    QApplication::setActiveWindow(&window);
    first.setFocus();
    EXPECT_EQ(noStop.focusPolicy(), Qt::NoFocus);
    std::vector<QWidget*> visited{QApplication::focusWidget()};
    // The fourth Tab leaves the last control and wraps round to the first.
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(QApplication::focusWidget());
    }
    EXPECT_EQ(visited, (std::vector<QWidget*>{&first, &inGroupFirst, &inGroupSecond, &third, &first}));
}

TEST(Window, ControlsOpenBeforeTheWindowAndCloseAfterItsClose) {
    QuitCounter quit;
    OpeningWindow window;
    window.setContentSize(100, 100);
    auto& field = window.NewControl<TextField>("Field", {0, 0, 50, 20});
    auto& popup = window.NewControl<PopupMenu>("Popup", {0, 30, 50, 20});
    field.Open.Attach([&](TextField&) { window.log.push_back("field"); });
    popup.Open.Attach([&](PopupMenu&) { window.log.push_back("popup"); });
    window.Show();
    // Hiding and showing again must not raise the open events a second time; the log still holds
    // three entries.
    window.hide();
    window.Show();
    EXPECT_EQ(window.log, (std::vector<QString>{"field", "popup", "window"}));
    window.Close();
    EXPECT_EQ(window.log.back(), "close");
    EXPECT_TRUE(window.IsClosed());
}

// Floating windows are left out when open document windows are counted. The palette is still open
// when the second document window closes, yet the quit comes, and closing the palette later must
// not cause another.
TEST(Window, TheLastDocumentWindowToCloseQuitsTheApplication) {
    QuitCounter quit;
    Application app;
    Window palette;
    palette.setFrame(Window::FrameFloating);
    palette.Show();
    Window first, second;
    first.Show();
    second.Show();
    first.Close();
    EXPECT_EQ(quit.quits, 0) << "another document window is open";
    second.Close();
    EXPECT_EQ(quit.quits, 1) << "the palette does not keep the program alive";
    palette.Close();
    EXPECT_EQ(quit.quits, 1);
}

TEST(Window, AWindowWithoutACloseButtonIgnoresTheUsersClose) {
    Window palette;
    palette.setFrame(Window::FrameFloating);
    palette.setCloseButton(false);
    palette.Show();
    // Qt's close() goes through a close event, which the window ignores without a close button.
    // The framework's Close() below still closes it, so code can shut a palette that the user
    // cannot.
    palette.close(); // as the title bar's button would
    EXPECT_FALSE(palette.IsClosed());
    EXPECT_FALSE(palette.windowFlags() & Qt::WindowCloseButtonHint);
    palette.Close();
    EXPECT_TRUE(palette.IsClosed());
}

TEST(Window, AFixedSizeWindowCannotBeResized) {
    Window window;
    window.setContentSize(150, 542);
    // Fixing the size sets both limits to the current content size, so the size has to be set
    // before this call.
    window.setResizeable(false);
    EXPECT_EQ(window.minimumSize(), QSize(150, 542));
    EXPECT_EQ(window.maximumSize(), QSize(150, 542));
}

TEST(Window, ABindingHoldsItsWindowWeakly) {
    struct Counting : Window {
        int actions = 0;
        void Pushed(PushButton&) { ++actions; }
    };
    auto* window = new Counting;
    // The button has no parent, so deleting the window does not delete it, and its handler
    // outlives the handler's target.
    PushButton outside(nullptr);
    outside.Action.Attach(Bind(window, &Counting::Pushed));
    outside.click();
    EXPECT_EQ(window->actions, 1);
    delete window;
    // Raised directly and not by a click, because Qt does not support exceptions that leave a slot
    // through its signal code. The binding must notice that its window is gone instead of calling
    // into freed memory.
    EXPECT_THROW(outside.Action.Raise(outside), NilObjectException);
}

// A window counts as the singleton while it is open. The second request gets the same object, and
// the one after Close builds a new window.
TEST(Window, SingletonWindowAnswersTheOpenWindowOrMakesOne) {
    QuitCounter quit;
    Window& first = SingletonWindow<OpeningWindow>();
    EXPECT_EQ(&SingletonWindow<OpeningWindow>(), &first);
    EXPECT_TRUE(first.isVisible());
    first.Close();
    Window& second = SingletonWindow<OpeningWindow>();
    EXPECT_NE(&second, &first) << "a closed window is not found again";
    second.Close();
    // No event loop runs in this test, so pending deferred deletions are delivered by hand.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
