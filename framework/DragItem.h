#pragma once
// What is being dragged over or dropped on a control: for now its text.
#include "framework/Ref.h"

#include <QMimeData>
#include <QString>

namespace framework {

class DragItem : public Object {
public:
    DragItem() = default;
    explicit DragItem(const QMimeData& data) {
        if (data.hasText()) { mText = data.text(); mHasText = true; }
    }
    explicit DragItem(QString text) : mText(std::move(text)), mHasText(true) {}

    bool TextAvailable() const { return mHasText; }
    QString Text() const { return mText; }
    void setText(const QString& text) { mText = text; mHasText = true; }

    int DropLeft = 0; // view pixels of the drop, when known
    int DropTop = 0;

private:
    QString mText;
    bool mHasText = false;
};

} // namespace framework
