// Menus: enabling before they show, choosing an item by the focused control's
// handler, a text field's standard commands, shortcuts and quitting.
#include "framework/Application.h"
#include "framework/Canvas.h"
#include "framework/Controls.h"
#include "framework/MenuBar.h"
#include "framework/Window.h"
#include "tests/framework/RecordedReports.h"

#include <QApplication>
#include <QClipboard>
#include <gtest/gtest.h>

using namespace framework;

namespace {
// Stands for a control with its own say in enabling: it counts how often it is asked and sets Copy
// from a flag the test can flip.
class EnablingCanvas : public Canvas {
public:
    using Canvas::Canvas;
    bool copyEnabled = true;
    int enablings = 0;
    void Event_EnableMenuItems() override {
        ++enablings;
        // The item is looked up by name on each call, so a menu bar that contains EditCopy must be
        // in place before items are enabled.
        EditCopy()->Enabled = copyEnabled;
    }
};

Ref<MenuItem> item(const QString& name, const QString& text, const QString& shortcut = {}) {
    auto made = New<MenuItem>(text);
    made->Name = name;
    made->KeyboardShortcut = shortcut;
    return made;
}

// Members are built in the order they are declared: the application comes before the window, since
// a Qt widget needs one, and is destroyed after it.
struct Fixture {
    Fixture() {
        auto edit = item("EditMenu", "&Edit");
        edit->Append(item("EditCopy", "&Copy", "Cmd+C"));
        edit->Append(item("EditSeparator1", "-"));
        edit->Append(item("EditPaste", "&Paste", "Cmd+V"));
        edit->Append(item("EditSelectAll", "Select &All", "Cmd+A"));
        auto file = item("FileMenu", "&File");
        auto quit = New<QuitMenuItem>();
        quit->Name = "FileQuit";
        quit->Text = "&Quit";
        quit->KeyboardShortcut = "Cmd+Q";
        file->Append(quit);
        bar->Append(file);
        bar->Append(edit);
        app.setMenuBar(bar);
        window.setContentSize(300, 200);
        window.setMenuBar(bar);
        // Counts requests to quit. The handler captures this fixture, so the destructor has to
        // remove it; otherwise it would point at a dead object in the next test.
        Application::SetQuitHandler([this] { ++quits; });
    }
    ~Fixture() { Application::SetQuitHandler(nullptr); }
    Application app;
    Ref<MenuBar> bar = New<MenuBar>();
    Window window;
    int quits = 0;
};
} // namespace

TEST(Menus, ItemsAreFoundByNameAtAnyDepth) {
    Fixture f;
    Ref<MenuItem> copy = EditCopy();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Text, "&Copy");
    EXPECT_TRUE(EditCopy() == copy) << "the same item, found afresh";
    EXPECT_FALSE(EditCut()) << "a name that is not there is Nil";
}

TEST(Menus, TheFocusedControlsHandlerRunsAndItsEnablingHasTheLastWord) {
    Fixture f;
    auto& grid = f.window.NewControl<EnablingCanvas>("Grid", {10, 10, 100, 100});
    int copies = 0;
    // The comma expression counts the call and then returns true, which marks the command as
    // handled.
    grid.AddMenuHandler("EditCopy", [&] { return ++copies, true; });
    f.window.Show();
    // Keyboard focus goes to a control only in the active window, so the window is activated
    // before setFocus. The assertion below confirms this, since the rest depends on it.
    QApplication::setActiveWindow(&f.window);
    grid.setFocus();
    ASSERT_EQ(QApplication::focusWidget(), &grid);

    EXPECT_TRUE(ChooseMenuItem(*f.bar, EditCopy()));
    EXPECT_EQ(copies, 1);
    EXPECT_GE(grid.enablings, 1) << "the items are enabled before the command runs";

    grid.copyEnabled = false;
    // The handler for Copy is still attached and would enable the item, but the canvas is asked
    // afterwards and switches it off. Choosing enables the items afresh, so the changed flag takes
    // effect without a separate call.
    EXPECT_FALSE(ChooseMenuItem(*f.bar, EditCopy()));
    EXPECT_EQ(copies, 1) << "a disabled item runs nothing";

    EnableMenuItems(*f.bar);
    EXPECT_FALSE(f.bar->FindItem("EditPaste")->Enabled) << "nothing handles Paste here";
    EXPECT_TRUE(f.bar->FindItem("FileQuit")->Enabled);
}

TEST(Menus, ATextFieldAnswersTheStandardEditCommands) {
    Fixture f;
    auto& field = f.window.NewControl<TextField>("Field", {10, 10, 100, 22});
    f.window.Show();
    QApplication::setActiveWindow(&f.window);
    field.setFocus();
    field.setText("100,100,120,*");
    EnableMenuItems(*f.bar);
    EXPECT_FALSE(EditCopy()->Enabled) << "nothing selected";
    // Select All gives the field a selection. Copy was disabled just above, yet the next choice
    // succeeds because the items are enabled again before it runs.
    EXPECT_TRUE(ChooseMenuItem(*f.bar, f.bar->FindItem("EditSelectAll")));
    EXPECT_TRUE(ChooseMenuItem(*f.bar, EditCopy()));
    EXPECT_EQ(QApplication::clipboard()->text(), "100,100,120,*");
}

TEST(Menus, TheBarShowsTheCaptionsAndShortcutsAndQuits) {
    Fixture f;
    f.window.Show();
    MenuBarView* view = f.window.MenuBarWidget();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->actions().size(), 2);
    EXPECT_EQ(view->actions()[0]->text(), "&File");
    QAction* quit = view->ActionFor(*f.bar->FindItem("FileQuit"));
    ASSERT_NE(quit, nullptr);
    // Cmd in a menu item's shortcut becomes Ctrl in the Qt key sequence.
    EXPECT_EQ(quit->shortcut(), QKeySequence("Ctrl+Q"));
    // With this context the shortcut works from any window of the application, not only the one
    // that holds the bar.
    EXPECT_EQ(quit->shortcutContext(), Qt::ApplicationShortcut);
    EXPECT_TRUE(view->ActionFor(*f.bar->FindItem("EditSeparator1"))->isSeparator());
    quit->trigger();
    EXPECT_EQ(f.quits, 1);
    // Height() measures the content area alone, while Qt's height() also covers the bar, so adding
    // a bar must make the widget taller and leave the content at 200.
    EXPECT_EQ(f.window.Height(), 200) << "the bar stands above the content area";
    EXPECT_EQ(f.window.height(), 200 + view->height());
}

TEST(Menus, AFloatingWindowShowsNoBarOfItsOwn) {
    Fixture f;
    Window palette;
    // The frame is set before the bar is handed over, so the window already knows it is floating
    // when the bar arrives.
    palette.setFrame(Window::FrameFloating);
    palette.setMenuBar(f.bar);
    EXPECT_EQ(palette.MenuBarWidget(), nullptr);
}

TEST(Menus, AFailingCommandIsReportedNotThrownIntoTheEventLoop) {
    Fixture f;
    RecordedReports recorded;
    // The return type is written out because a body that only throws would be deduced as void,
    // while Action expects a bool.
    f.bar->FindItem("EditPaste")->Action.Attach([]() -> bool { throw OutOfBoundsException("paste"); });
    f.window.Show();
    f.window.MenuBarWidget()->ActionFor(*f.bar->FindItem("EditPaste"))->trigger();
    ASSERT_EQ(recorded.reports.size(), 1u);
    // Only part of the type name is compared, so a namespace in front of it makes no difference.
    EXPECT_TRUE(recorded.reports[0].type.contains("OutOfBoundsException"));
}
