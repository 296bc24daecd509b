/*
 * Works out which items of a menu tree can run for the widget that has the focus, runs a chosen
 * item, and shows the tree as QActions in a window. MenuBarView builds its actions once, in the
 * constructor, and files them in mActions under the item's address. Opening a menu runs
 * EnableMenuItems and copies the resulting Enabled flags onto the actions; closing it turns the
 * actions back on. A triggered action leads through the bar to ChooseMenuItem, which enables
 * afresh and then offers the item to its possible handlers. The focus is asked for at each step
 * and not stored.
 */
#include "framework/MenuBar.h"

#include "framework/Application.h"
#include "framework/Control.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>

namespace framework {

namespace {
constexpr const char* kSeparator = "-";

// The focused widget as a framework control, or nullptr.
Control* focusedControl() { return dynamic_cast<Control*>(QApplication::focusWidget()); }
QLineEdit* focusedTextField() { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }

// The standard Edit commands a text field answers by itself.
struct TextCommand {
    // Whether the field could carry out the command in its present state; ChooseMenuItem tests it
    // again just before run.
    bool (*enabled)(const QLineEdit&);
    void (*run)(QLineEdit&);
};
const std::map<QString, TextCommand>& textCommands() {
    using F = const QLineEdit&;
    // Requiring the Normal echo mode keeps the text of a password field from being cut or copied.
    // Being static, it can be used in the lambdas below without a capture, which they need to
    // convert to plain function pointers.
    static const auto selection = [](F f) { return f.hasSelectedText() && f.echoMode() == QLineEdit::Normal; };
    // EditClear does without the echo mode test because deleting puts nothing on the clipboard. It
    // does need a selection: without one, del would remove the character after the cursor.
    static const std::map<QString, TextCommand> commands{
        {"EditUndo", {[](F f) { return f.isUndoAvailable(); }, [](QLineEdit& f) { f.undo(); }}},
        {"EditCut", {[](F f) { return selection(f) && !f.isReadOnly(); }, [](QLineEdit& f) { f.cut(); }}},
        {"EditCopy", {[](F f) { return selection(f); }, [](QLineEdit& f) { f.copy(); }}},
        {"EditPaste",
         {[](F f) { return !f.isReadOnly() && !QApplication::clipboard()->text().isEmpty(); },
          [](QLineEdit& f) { f.paste(); }}},
        {"EditClear", {[](F f) { return f.hasSelectedText() && !f.isReadOnly(); }, [](QLineEdit& f) { f.del(); }}},
        {"EditSelectAll", {[](F f) { return !f.text().isEmpty(); }, [](QLineEdit& f) { f.selectAll(); }}},
    };
    return commands;
}
// The pointer stays valid because the map is a static that is not changed after it is built.
const TextCommand* textCommand(const QString& name) {
    auto found = textCommands().find(name);
    return found == textCommands().end() ? nullptr : &found->second;
}

bool isQuitItem(const MenuItem& item) { return dynamic_cast<const QuitMenuItem*>(&item) != nullptr; }

// An item with sub-items counts as handled, so that its submenu can be opened even if nothing in
// it can run.
bool canHandle(const MenuItem& item, Control* control, QLineEdit* field) {
    if (item.Count() > 0 || isQuitItem(item) || item.Action.IsAttached()) return true;
    if (control && control->HasMenuHandler(item.Name)) return true;
    const TextCommand* command = field ? textCommand(item.Name) : nullptr;
    return command && command->enabled(*field);
}

// Both words are replaced in any case, so "cmd+Option+C" becomes "Ctrl+Alt+C". An empty text gives
// an empty sequence, which means no shortcut.
QKeySequence shortcut(const QString& written) {
    QString text = written;
    text.replace("Cmd", "Ctrl", Qt::CaseInsensitive).replace("Option", "Alt", Qt::CaseInsensitive);
    return QKeySequence::fromString(text);
}
} // namespace

Ref<MenuItem> ApplicationMenuItem(const QString& name) {
    Application* app = Application::Current();
    if (!app || !app->MenuBar()) return nullptr;
    return app->MenuBar()->FindItem(name);
}

// An item with AutoEnable off keeps the Enabled value it has, unless the focused control changes
// it in the last step.
void EnableMenuItems(const MenuItem& bar) {
    Control* control = focusedControl();
    QLineEdit* field = focusedTextField();
    bar.ForEachItem([&](const Ref<MenuItem>& item) {
        if (item->AutoEnable) item->Enabled = canHandle(*item, control, field);
    });
    if (control) control->EnableMenuItems();
}

// A control's handler or an Action that answers False passes the item on to the next candidate.
bool ChooseMenuItem(const MenuItem& bar, const Ref<MenuItem>& item) {
    EnableMenuItems(bar);
    if (!item || !item->Enabled) return false;
    if (Control* control = focusedControl(); control && control->RunMenuHandler(item->Name)) return true;
    if (QLineEdit* field = focusedTextField()) {
        // Enabled alone does not prove that the field can do this: the flag may have been set by
        // hand, or by another handler of the same name.
        if (const TextCommand* command = textCommand(item->Name); command && command->enabled(*field)) {
            command->run(*field);
            return true;
        }
    }
    if (item->Action.Raise()) return true;
    // Coming after Action, this lets an Action that answers True keep the application from
    // quitting.
    if (isQuitItem(*item)) {
        if (Application* app = Application::Current()) app->Quit();
        return true;
    }
    return false;
}

MenuBarView::MenuBarView(Ref<MenuBar> bar, QWidget* window) : QMenuBar(window), mBar(std::move(bar)) {
    setNativeMenuBar(false);
    for (int i = 0; i < mBar->Count(); ++i) {
        const Ref<MenuItem> menuItem = mBar->Item(i);
        // A hidden menu is left out with all its items, so they have no action and no shortcut in
        // this view.
        if (!menuItem->Visible) continue;
        QMenu* menu = addMenu(menuItem->Text);
        mActions[menuItem.get()] = menu->menuAction();
        fill(*menu, *menuItem);
    }
}

void MenuBarView::fill(QMenu& menu, const MenuItem& parent) {
    // Disabled actions take no shortcut: the items show their state while a
    // menu is open and are all enabled otherwise, so that a shortcut always
    // reaches ChooseMenuItem, which enables the items first.
    connect(&menu, &QMenu::aboutToShow, this, [this] { Application::RunGuarded([this] { showEnabledStates(); }); });
    connect(&menu, &QMenu::aboutToHide, this, [this] { enableAllActions(); });
    for (int i = 0; i < parent.Count(); ++i) {
        const Ref<MenuItem> item = parent.Item(i);
        if (item->Text == kSeparator) {
            mActions[item.get()] = menu.addSeparator();
            continue;
        }
        if (item->Count() > 0) {
            QMenu* sub = menu.addMenu(item->Text);
            mActions[item.get()] = sub->menuAction();
            fill(*sub, *item);
            continue;
        }
        QAction* action = menu.addAction(item->Text);
        action->setShortcut(shortcut(item->KeyboardShortcut));
        action->setShortcutContext(Qt::ApplicationShortcut);
        action->setVisible(item->Visible);
        action->setCheckable(item->HasCheckMark);
        mActions[item.get()] = action;
        // The address is compared and not followed. The walk through the bar supplies the counted
        // reference, and an item that has left the bar is not found, so nothing runs.
        const MenuItem* target = item.get();
        connect(action, &QAction::triggered, this, [this, target] {
            Application::RunGuarded([&] {
                mBar->ForEachItem([&](const Ref<MenuItem>& candidate) {
                    if (candidate.get() == target) ChooseMenuItem(*mBar, candidate);
                });
            });
        });
    }
}

// Gives nullptr for an item that got no action, such as one inside a hidden menu;
// showEnabledStates relies on this to pass over it.
QAction* MenuBarView::ActionFor(const MenuItem& item) const {
    auto found = mActions.find(&item);
    return found == mActions.end() ? nullptr : found->second;
}

void MenuBarView::showEnabledStates() {
    EnableMenuItems(*mBar);
    mBar->ForEachItem([&](const Ref<MenuItem>& item) {
        if (QAction* action = ActionFor(*item)) action->setEnabled(item->Enabled);
    });
}

void MenuBarView::enableAllActions() {
    for (auto& [item, action] : mActions) action->setEnabled(true);
}

} // namespace framework
