#pragma once
// What every control of a window shares, whatever widget it is drawn with:
// it opens and closes once, and it can answer menu commands by item name.
//
// A window runs the focused control's handler of the chosen item's name
// ("EditCopy", "EditCut"...), and asks that control to enable the menu items
// (EnableMenuItems) before a menu shows or a shortcut runs.
#include "framework/Event.h"

#include <QString>
#include <functional>
#include <map>

namespace framework {

class Control {
public:
    virtual ~Control() = default;

    // ---- lifecycle: the owning window opens its controls before its own Open ----
    virtual void OpenControl() = 0;
    virtual void CloseControl() = 0;

    // ---- menu commands ----
    using MenuHandler = std::function<bool()>;
    // One handler per item name; a second one for the same name replaces the first.
    void AddMenuHandler(const QString& itemName, MenuHandler handler) {
        mMenuHandlers[itemName] = std::move(handler);
    }
    void RemoveMenuHandler(const QString& itemName) { mMenuHandlers.erase(itemName); }
    bool HasMenuHandler(const QString& itemName) const { return mMenuHandlers.count(itemName) != 0; }
    // Runs the handler of that name: True when it handled the command, False
    // when it declined or there is none.
    bool RunMenuHandler(const QString& itemName) {
        auto found = mMenuHandlers.find(itemName);
        if (found == mMenuHandlers.end()) return false;
        MenuHandler handler = found->second; // may replace itself while it runs
        return handler();
    }
    // Asked while the control has the focus, after the window enabled each
    // item it can find a handler for; the control has the last word.
    virtual void EnableMenuItems() {}

private:
    std::map<QString, MenuHandler> mMenuHandlers;
};

// The lifecycle of the standard controls: Open raised once, with the control.
template <class Self>
class StandardControl : public Control {
public:
    Event<void(Self&)> Open;

    void OpenControl() override {
        if (mOpened) return;
        mOpened = true;
        Open.Raise(static_cast<Self&>(*this));
    }
    void CloseControl() override { mClosed = true; }
    bool IsOpen() const { return mOpened && !mClosed; }

private:
    bool mOpened = false;
    bool mClosed = false;
};

} // namespace framework
