#pragma once
// A menu item with its sub-items, as contextual menus and the menu bar build
// them. Shown through QMenu (framework/MenuItem.cpp).
#include "framework/Event.h"
#include "framework/Exceptions.h"
#include "framework/Ref.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

class QMenu;
class QWidget;

namespace framework {

class MenuItem : public Object {
public:
    MenuItem() = default;
    explicit MenuItem(QString text, QVariant tag = {}) : Text(std::move(text)), Tag(std::move(tag)) {}

    QString Text;
    QVariant Tag;
    QString Name;
    QString KeyboardShortcut;
    bool Enabled = true;
    bool HasCheckMark = false;
    // Enabled by the window before its menu shows when something can handle it.
    bool AutoEnable = true;
    bool Visible = true;

    int Count() const { return static_cast<int>(mChildren.size()); }
    Ref<MenuItem> Item(int index) const;
    void Append(const Ref<MenuItem>& item) { mChildren.push_back(item); }
    void Insert(int index, const Ref<MenuItem>& item);
    void Remove(int index);
    Ref<MenuItem> Child(const QString& name) const;
    // The item of that name at any depth below this one, or Nil.
    Ref<MenuItem> FindItem(const QString& name) const;
    // Calls visit for every item below this one, depth first, in menu order.
    void ForEachItem(const std::function<void(const Ref<MenuItem>&)>& visit) const;
    Ref<MenuItem> Clone() const;

    // Raised when the user chooses this item; True = handled.
    Event<bool()> Action;

    // Shows the items as a pop-up menu at the pointer and answers the chosen
    // one, or Nil.
    Ref<MenuItem> PopUp(QWidget* over) const;
    // Fills a QMenu; each action carries its index path back to an item.
    void FillMenu(QMenu& menu) const;

private:
    std::vector<Ref<MenuItem>> mChildren;
};

} // namespace framework
