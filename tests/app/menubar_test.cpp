// The application object and its menu bar.
#include "app/App.h"
#include "app/MainMenuBar.h"

#include <gtest/gtest.h>

TEST(MainMenuBar, HoldsTheFileAndEditMenusInOrderWithTheirCaptionsAndShortcuts) {
    auto bar = MainMenuBar();
    ASSERT_EQ(bar->Count(), 2);
    const struct {
        const char* menu;
        const char* name;
        const char* caption;
        const char* shortcut; // nullptr: not set; "": set to empty
    } expected[] = {
        {"FileMenu", "FileQuit", "&Quit", "Cmd+Q"},        {"EditMenu", "EditUndo", "&Undo", "Cmd+Z"},
        {"EditMenu", "EditSeparator1", "-", nullptr},      {"EditMenu", "EditCut", "Cu&t", "Cmd+X"},
        {"EditMenu", "EditCopy", "&Copy", "Cmd+C"},        {"EditMenu", "EditPaste", "&Paste", "Cmd+V"},
        {"EditMenu", "EditClear", "&Delete", ""},          {"EditMenu", "EditSeparator2", "-", nullptr},
        {"EditMenu", "EditSelectAll", "Select &All", "Cmd+A"},
    };
    EXPECT_EQ(bar->Item(0)->Name, "FileMenu");
    EXPECT_EQ(bar->Item(0)->Text, "&File");
    EXPECT_EQ(bar->Item(1)->Text, "&Edit");
    EXPECT_EQ(bar->Item(0)->Count(), 1);
    EXPECT_EQ(bar->Item(1)->Count(), 8);
    // Each menu keeps its own running position, so one flat table can mix both menus. A row takes
    // the next item of its menu: FileQuit takes position 0 of the first, and the eight Edit rows
    // take 0 to 7 of the second.
    int indexInMenu[2] = {0, 0};
    for (const auto& row : expected) {
        const int menu = QString(row.menu) == "FileMenu" ? 0 : 1;
        const auto item = bar->Item(menu)->Item(indexInMenu[menu]++);
        EXPECT_EQ(item->Name, row.name);
        EXPECT_EQ(item->Text, row.caption);
        // A separator's nullptr becomes "" before the comparison, so the separators and EditClear
        // alike expect an empty shortcut.
        EXPECT_EQ(item->KeyboardShortcut, QString(row.shortcut ? row.shortcut : "")) << row.name;
        EXPECT_TRUE(item->AutoEnable);
        EXPECT_TRUE(item->Visible);
    }
    EXPECT_TRUE(framework::DynamicCast<framework::QuitMenuItem>(bar->FindItem("FileQuit")));
    EXPECT_FALSE(framework::DynamicCast<framework::QuitMenuItem>(bar->FindItem("EditCopy")));
    EXPECT_TRUE(MainMenuBar() == bar) << "one bar, made once";
}

TEST(App, HoldsTheMenuBarAndUsesGdiPlusOnceOpen) {
    // The word class is needed because the accessor function App() hides the type of the same
    // name.
    class App app;
    EXPECT_EQ(&App(), &app);
    EXPECT_TRUE(app.MenuBar() == MainMenuBar());
    EXPECT_FALSE(app.UseGDIPlus);
    app.Open();
    EXPECT_TRUE(app.UseGDIPlus);
    // Positions count the separator too: Undo is 0, EditSeparator1 is 1, Cut is 2 and Copy is 3.
    EXPECT_TRUE(EditCopy() == MainMenuBar()->Item(1)->Item(3)) << "found one level down, afresh";
    EXPECT_TRUE(EditCut() == MainMenuBar()->Item(1)->Item(2));
}

TEST(App, TheAccessorRaisesBeforeThereIsAnApplicationObject) {
    // No application object is constructed in this test, and those of other tests end with their
    // scope. The menu accessor answers an empty reference in that state instead of raising.
    EXPECT_THROW(App(), framework::NilObjectException);
    EXPECT_FALSE(EditCopy());
}

TEST(App, QuitFromTheFileMenuQuitsTheApplication) {
    class App app;
    int quits = 0;
    // The handler holds a reference to the local counter, so it is removed before the test
    // returns. A later quit would otherwise write to a dead variable.
    framework::Application::SetQuitHandler([&] { ++quits; });
    EXPECT_TRUE(framework::ChooseMenuItem(*MainMenuBar(), MainMenuBar()->FindItem("FileQuit")));
    framework::Application::SetQuitHandler(nullptr);
    EXPECT_EQ(quits, 1);
}
