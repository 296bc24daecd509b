/*
 * Builds the File and Edit menus and keeps the finished bar in a function-local static, so the
 * application and the main window share one instance. Each top menu is appended before Child looks
 * it up by name to receive its items, so that order and the matching names matter. makeItem gives
 * the items their common settings.
 */
#include "app/MainMenuBar.h"

#include <optional>

namespace {
// Each item is made the same way: name, enabling, caption, visibility, shortcut.
template <class Item = framework::MenuItem>
framework::Ref<framework::MenuItem> makeItem(const QString& name, const QString& caption,
                                             std::optional<QString> shortcut) {
    auto item = framework::New<Item>();
    item->Name = name;
    item->AutoEnable = true;
    item->Text = caption;
    item->Visible = true;
    // Separators pass nullopt, so their shortcut is left untouched.
    if (shortcut) item->KeyboardShortcut = *shortcut;
    return item;
}
} // namespace

MainMenuBar::MainMenuBar() {
    Untitled0();
    Untitled1();
}

void MainMenuBar::Untitled0() {
    Append(makeItem("FileMenu", "&File", QString()));
    Child("FileMenu")->Append(makeItem<framework::QuitMenuItem>("FileQuit", "&Quit", "Cmd+Q"));
}

void MainMenuBar::Untitled1() {
    Append(makeItem("EditMenu", "&Edit", QString()));
    const struct {
        const char* name;
        const char* caption;
        std::optional<QString> shortcut;
    } items[] = {
        {"EditUndo", "&Undo", "Cmd+Z"},  {"EditSeparator1", "-", std::nullopt},
        {"EditCut", "Cu&t", "Cmd+X"},    {"EditCopy", "&Copy", "Cmd+C"},
        {"EditPaste", "&Paste", "Cmd+V"}, {"EditClear", "&Delete", QString()},
        {"EditSeparator2", "-", std::nullopt}, {"EditSelectAll", "Select &All", "Cmd+A"},
    };
    for (const auto& item : items) Child("EditMenu")->Append(makeItem(item.name, item.caption, item.shortcut));
}

framework::Ref<class MainMenuBar> MainMenuBar() {
    static framework::Ref<class MainMenuBar> instance;
    // The static reference also keeps the bar alive when no window or application holds it.
    if (!instance) instance = framework::New<class MainMenuBar>();
    return instance;
}
