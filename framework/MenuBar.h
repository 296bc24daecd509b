#pragma once
// The menu bar: a tree of MenuItems (the bar's children are the menus) that a
// document window shows through a QMenuBar. Shortcuts are written as the
// framework writes them ("Cmd+C"; Cmd is Ctrl here, Option is Alt) and work in
// every window of the application.
//
// Before a menu shows or a shortcut runs, the items are enabled
// (EnableMenuItems): an AutoEnable item is enabled when something would
// handle it (the focused control's handler of the item's name, the item's
// own Action, the focused text field's standard Edit command, the quit item),
// then the focused control's EnableMenuItems has the last word. Choosing an
// item runs, in this order, until one handles it: the focused control's
// handler of that name, the text field's standard command, the item's Action;
// the quit item quits.
#include "framework/MenuItem.h"
#include "framework/Ref.h"

#include <QMenuBar>
#include <QString>
#include <map>

namespace framework {

class MenuBar : public MenuItem {};

// The item that quits the application.
class QuitMenuItem : public MenuItem {};

// The item of that name in the current application's menu bar, at any depth,
// found afresh at each call; Nil when there is none.
Ref<MenuItem> ApplicationMenuItem(const QString& name);
// The standard Edit items by their standard names.
inline Ref<MenuItem> EditCopy() { return ApplicationMenuItem("EditCopy"); }
inline Ref<MenuItem> EditCut() { return ApplicationMenuItem("EditCut"); }

// Enables the items of bar for the control that has the focus now.
void EnableMenuItems(const MenuItem& bar);
// Runs a chosen item as the user's choice; False when nothing handled it or
// the item is disabled.
bool ChooseMenuItem(const MenuItem& bar, const Ref<MenuItem>& item);

// A menu bar shown in a window.
class MenuBarView : public QMenuBar {
public:
    MenuBarView(Ref<MenuBar> bar, QWidget* window);
    const Ref<MenuBar>& Bar() const { return mBar; }
    // The action that stands for an item (tests and the enabling pass).
    QAction* ActionFor(const MenuItem& item) const;

private:
    void fill(QMenu& menu, const MenuItem& parent);
    void showEnabledStates();
    void enableAllActions();

    Ref<MenuBar> mBar;
    std::map<const MenuItem*, QAction*> mActions;
};

} // namespace framework
