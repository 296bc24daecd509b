#include "framework/Controls.h"

#include "framework/Exceptions.h"

#include <QMouseEvent>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QStyleOptionComboBox>
#include <QStylePainter>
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
    const QFont font = fontFitting(text(), contentsRect().width());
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

// The face alone: the open rows keep the popup's own text size.
void PopupMenu::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    // The style draws the choice a pixel inside each side of its field.
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    painter.setFont(fontFitting(option.currentText, field.width() - 2));
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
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
