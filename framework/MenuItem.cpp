/*
 * Keeps an ordered tree of menu items, searches and copies it by recursion, and shows it as a
 * pop-up menu. PopUp has FillMenu turn the tree into QActions that carry their item's address,
 * then looks that address up in the tree to answer a counted reference.
 */
#include "framework/MenuItem.h"

#include <QCursor>
#include <QMenu>

namespace framework {

namespace {
void checkIndex(int index, std::size_t count) {
    if (index < 0 || static_cast<std::size_t>(index) >= count) throw OutOfBoundsException();
}
constexpr const char* kSeparator = "-";
} // namespace

Ref<MenuItem> MenuItem::Item(int index) const {
    checkIndex(index, mChildren.size());
    return mChildren[static_cast<std::size_t>(index)];
}

// Unlike Item and Remove, this accepts an index equal to Count: with three children, 3 appends and
// 4 raises the exception.
void MenuItem::Insert(int index, const Ref<MenuItem>& item) {
    if (index < 0 || static_cast<std::size_t>(index) > mChildren.size()) throw OutOfBoundsException();
    mChildren.insert(mChildren.begin() + index, item);
}

void MenuItem::Remove(int index) {
    checkIndex(index, mChildren.size());
    mChildren.erase(mChildren.begin() + index);
}

Ref<MenuItem> MenuItem::Child(const QString& name) const {
    for (const auto& child : mChildren)
        if (child->Name == name) return child;
    return nullptr;
}

// A child is tested before its own sub-items, and these before the next sibling, so among equal
// names the first in menu order wins.
Ref<MenuItem> MenuItem::FindItem(const QString& name) const {
    for (const auto& child : mChildren) {
        if (child->Name == name) return child;
        if (Ref<MenuItem> found = child->FindItem(name)) return found;
    }
    return nullptr;
}

void MenuItem::ForEachItem(const std::function<void(const Ref<MenuItem>&)>& visit) const {
    for (const auto& child : mChildren) {
        visit(child);
        child->ForEachItem(visit);
    }
}

Ref<MenuItem> MenuItem::Clone() const {
    auto copy = New<MenuItem>(Text, Tag);
    copy->Name = Name;
    copy->KeyboardShortcut = KeyboardShortcut;
    copy->Enabled = Enabled;
    copy->HasCheckMark = HasCheckMark;
    copy->AutoEnable = AutoEnable;
    copy->Visible = Visible;
    copy->Action = Action;
    // The sub-items are cloned too, so adding to or removing from the copy leaves this tree as it
    // is.
    for (const auto& child : mChildren) copy->Append(child->Clone());
    return copy;
}

void MenuItem::FillMenu(QMenu& menu) const {
    for (const auto& child : mChildren) {
        if (child->Text == kSeparator) {
            menu.addSeparator();
            continue;
        }
        if (child->Count() > 0) {
            QMenu* sub = menu.addMenu(child->Text);
            sub->setEnabled(child->Enabled);
            child->FillMenu(*sub);
            continue;
        }
        QAction* action = menu.addAction(child->Text);
        action->setEnabled(child->Enabled);
        action->setCheckable(child->HasCheckMark);
        action->setChecked(child->HasCheckMark);
        // Separators and submenu titles get no such data; PopUp reads it to tell which item was
        // chosen.
        action->setData(QVariant::fromValue(static_cast<void*>(child.get())));
    }
}

// Waits until the menu closes. It answers the item without raising its Action, which is left to
// the caller.
Ref<MenuItem> MenuItem::PopUp(QWidget* over) const {
    if (mChildren.empty()) return nullptr;
    QMenu menu(over);
    FillMenu(menu);
    QAction* chosen = menu.exec(QCursor::pos());
    if (!chosen) return nullptr;
    const void* target = chosen->data().value<void*>();
    // Find the chosen item among our own (its pointer only identifies it).
    std::vector<const MenuItem*> pending{this};
    // The order of this search does not matter, since an address matches one item at most.
    while (!pending.empty()) {
        const MenuItem* item = pending.back();
        pending.pop_back();
        for (const auto& child : item->mChildren) {
            if (child.get() == target) return child;
            pending.push_back(child.get());
        }
    }
    return nullptr;
}

} // namespace framework
