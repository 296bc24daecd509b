#include "framework/Controls.h"

#include "framework/Exceptions.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QWheelEvent>

namespace framework {

PushButton::PushButton(QWidget* parent) : StandardWidget(parent) {
    setAutoDefault(false);
    QObject::connect(this, &QPushButton::clicked, [this] { Action.Raise(*this); });
}

Label::Label(QWidget* parent) : StandardWidget(parent) { setTextAlign(AlignLeft); }

void Label::setTextAlign(int align) {
    mTextAlign = align;
    const Qt::Alignment horizontal = align == AlignCenter ? Qt::AlignHCenter
                                     : align == AlignRight ? Qt::AlignRight
                                                           : Qt::AlignLeft;
    setAlignment(horizontal | Qt::AlignVCenter);
}

void Label::fitText() {
    QFont font = this->font();
    font.setPixelSize(TextSize() > 0 ? static_cast<int>(TextSize() + 0.5)
                                     : QFontInfo(QApplication::font()).pixelSize());
    const int room = contentsRect().width();
    while (font.pixelSize() > 6 && room > 0 && QFontMetrics(font).horizontalAdvance(text()) > room)
        font.setPixelSize(font.pixelSize() - 1);
    if (font != this->font()) QLabel::setFont(font);
}

void Label::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    fitText();
}

void Label::setTextColor(Color color) {
    mTextColor = color;
    QPalette p = palette();
    p.setColor(QPalette::WindowText, ToQColor(color));
    setPalette(p);
}

CheckBox::CheckBox(QWidget* parent) : StandardWidget(parent) {
    QObject::connect(this, &QCheckBox::toggled, [this] { Action.Raise(*this); });
}

Slider::Slider(QWidget* parent) : StandardWidget(parent) {
    setOrientation(Qt::Horizontal);
    QObject::connect(this, &QSlider::valueChanged, [this] { ValueChanged.Raise(*this); });
}

PopupMenu::PopupMenu(QWidget* parent) : StandardWidget(parent) {
    QObject::connect(this, &QComboBox::currentIndexChanged, [this] { Change.Raise(*this); });
}

void PopupMenu::setInitialValue(const QString& rows) {
    DeleteAllRows();
    static const QRegularExpression lineEnd("\r\n|\r|\n");
    for (const QString& row : rows.split(lineEnd)) AddRow(row);
}

// A row added to an empty popup leaves it with no row chosen, as the rows of
// a popup are chosen only by the user or by ListIndex.
void PopupMenu::AddRow(const QString& text) {
    const int chosen = currentIndex();
    {
        const QSignalBlocker quiet(this);
        addItem(text);
        setCurrentIndex(chosen);
    }
}

void PopupMenu::DeleteAllRows() { clear(); }

QString PopupMenu::List(int index) const {
    if (index < 0 || index >= count()) throw OutOfBoundsException();
    return itemText(index);
}

void PopupMenu::setListIndex(int index) { setCurrentIndex(index >= 0 && index < count() ? index : -1); }

void PopupMenu::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton && MouseDown.Raise(*this, p.x(), p.y())) return;
    QComboBox::mousePressEvent(event);
}

// A wheel over the closed popup is not a choice: the choice changes only
// through the open menu or the keyboard, and the wheel goes on to what lies under.
void PopupMenu::wheelEvent(QWheelEvent* event) { event->ignore(); }

TextField::TextField(QWidget* parent) : StandardWidget(parent) {
    QObject::connect(this, &QLineEdit::textChanged, [this] { TextChange.Raise(*this); });
}

void TextField::setTextColor(Color color) {
    mTextColor = color;
    applyColors();
}

void TextField::setBackColor(Color color) {
    mBackColor = color;
    applyColors();
}

void TextField::applyColors() {
    QPalette p = palette();
    p.setColor(QPalette::Text, ToQColor(mTextColor));
    p.setColor(QPalette::Base, ToQColor(mBackColor));
    setPalette(p);
}

namespace {
// A popup (a menu, the field's own contextual menu) borrows the keyboard focus
// while it is open, and the menu bar after a menu closed with Escape; each
// gives it back: the field keeps it.
bool focusBorrowed(const QFocusEvent& event) {
    return event.reason() == Qt::PopupFocusReason || event.reason() == Qt::MenuBarFocusReason;
}
} // namespace

void TextField::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (!focusBorrowed(*event)) GotFocus.Raise(*this);
}

void TextField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (!focusBorrowed(*event)) LostFocus.Raise(*this);
}

GroupBox::GroupBox(QWidget* parent) : StandardWidget(parent) {}

} // namespace framework
