#pragma once
// The framework's standard controls over Qt's widgets: push button, label,
// check box, slider, popup menu, text field and group box. Each raises its
// events with itself as the first argument; setting a value from code raises
// the same event a user's change does (a check box's Action, a slider's
// ValueChanged, a popup's Change, a text field's TextChange), so a window
// binds its handlers only after it has given the controls their initial values.
//
// Text sizes are in points of the window's layout, which are pixels here; 0 is
// the platform's default size.
#include "framework/Application.h"
#include "framework/Color.h"
#include "framework/Control.h"
#include "framework/Event.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QString>

namespace framework {

// The text style every control with text shares.
template <class Self, class Widget>
class StandardWidget : public Widget, public StandardControl<Self> {
public:
    explicit StandardWidget(QWidget* parent) : Widget(parent) {}

    double TextSize() const { return mTextSize; }
    void setTextSize(double size) {
        mTextSize = size;
        QFont font = this->font();
        if (size > 0) font.setPixelSize(std::max(1, static_cast<int>(size + 0.5)));
        else font.setPointSizeF(QApplication::font().pointSizeF());
        this->setFont(font);
        textSizeChanged();
    }
    bool Bold() const { return this->font().bold(); }
    void setBold(bool bold) { changeFont([bold](QFont& f) { f.setBold(bold); }); }
    bool Italic() const { return this->font().italic(); }
    void setItalic(bool italic) { changeFont([italic](QFont& f) { f.setItalic(italic); }); }
    bool Underline() const { return this->font().underline(); }
    void setUnderline(bool underline) { changeFont([underline](QFont& f) { f.setUnderline(underline); }); }

    bool Enabled() const { return this->isEnabled(); }
    void setEnabled(bool enabled) { Widget::setEnabled(enabled); }

protected:
    // Every event handler, and every handler of an event the control raises
    // from it, is a call into the program: it runs guarded.
    bool event(QEvent* event) override {
        bool handled = true;
        Application::RunGuarded([&] { handled = Widget::event(event); });
        return handled;
    }
    virtual void textSizeChanged() {}
    // The control's font at its text size, made smaller, down to 6 pixels,
    // until `text` fits in `room` pixels.
    QFont fontFitting(const QString& text, int room) const {
        QFont font = this->font();
        font.setPixelSize(mTextSize > 0 ? static_cast<int>(mTextSize + 0.5)
                                        : QFontInfo(QApplication::font()).pixelSize());
        while (font.pixelSize() > 6 && room > 0 && QFontMetrics(font).horizontalAdvance(text) > room)
            font.setPixelSize(font.pixelSize() - 1);
        return font;
    }

private:
    template <class Change>
    void changeFont(Change change) {
        QFont font = this->font();
        change(font);
        this->setFont(font);
        textSizeChanged();
    }
    double mTextSize = 0;
};

class PushButton : public StandardWidget<PushButton, QPushButton> {
public:
    explicit PushButton(QWidget* parent);
    QString Caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }

    // The button was pushed.
    Event<void(PushButton&)> Action;
};

class Label : public StandardWidget<Label, QLabel> {
public:
    static constexpr int AlignLeft = 0;
    static constexpr int AlignCenter = 1;
    static constexpr int AlignRight = 2;

    explicit Label(QWidget* parent);
    QString Text() const { return text(); }
    void setText(const QString& text) {
        QLabel::setText(text);
        fitText();
    }
    int TextAlign() const { return mTextAlign; }
    void setTextAlign(int align);
    Color TextColor() const { return mTextColor; }
    void setTextColor(Color color);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void textSizeChanged() override { fitText(); }

private:
    // A text wider than the label's box is drawn smaller, so that it stays whole.
    void fitText();
    int mTextAlign = AlignLeft;
    Color mTextColor;
};

class CheckBox : public StandardWidget<CheckBox, QCheckBox> {
public:
    explicit CheckBox(QWidget* parent);
    QString Caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    // 0 cleared, 1 ticked.
    bool Value() const { return isChecked(); }
    void setValue(bool value) { setChecked(value); }
    int State() const { return isChecked() ? 1 : 0; }
    void setState(int state) { setChecked(state == 1); }

    // The box was ticked or cleared, by the user or by code.
    Event<void(CheckBox&)> Action;
};

class Slider : public StandardWidget<Slider, QSlider> {
public:
    explicit Slider(QWidget* parent);
    int Minimum() const { return minimum(); }
    void setMinimum(int value) { QSlider::setMinimum(value); }
    int Maximum() const { return maximum(); }
    void setMaximum(int value) { QSlider::setMaximum(value); }
    int Value() const { return value(); }
    void setValue(int value) { QSlider::setValue(value); }
    int LineStep() const { return singleStep(); }
    void setLineStep(int step) { setSingleStep(step); }
    int PageStep() const { return pageStep(); }
    void setPageStep(int step) { QSlider::setPageStep(step); }
    // True: ValueChanged at each position while the thumb is dragged.
    bool LiveScroll() const { return hasTracking(); }
    void setLiveScroll(bool live) { setTracking(live); }
    // 0: no tick marks.
    void setTickStyle(int style) { setTickPosition(style == 0 ? NoTicks : TicksBelow); }

    Event<void(Slider&)> ValueChanged;
};

class PopupMenu : public StandardWidget<PopupMenu, QComboBox> {
public:
    explicit PopupMenu(QWidget* parent);
    // Rows given as one text, one row per line (CR, LF or CR LF).
    void setInitialValue(const QString& rows);
    void AddRow(const QString& text);
    void DeleteAllRows();
    int ListCount() const { return count(); }
    QString List(int index) const; // raises OutOfBoundsException past the rows
    // The chosen row, -1 for none.
    int ListIndex() const { return currentIndex(); }
    void setListIndex(int index);
    QString Text() const { return currentText(); }

    // The chosen row changed (also to none).
    Event<void(PopupMenu&)> Change;
    // A press, before the rows show; True keeps them from showing.
    Event<bool(PopupMenu&, int x, int y)> MouseDown;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    // A choice wider than the face is drawn smaller there, so that it stays whole.
    void paintEvent(QPaintEvent* event) override;
};

class TextField : public StandardWidget<TextField, QLineEdit> {
public:
    explicit TextField(QWidget* parent);
    QString Text() const { return text(); }
    void setText(const QString& text) { QLineEdit::setText(text); }
    bool ReadOnly() const { return isReadOnly(); }
    void setReadOnly(bool readOnly) { QLineEdit::setReadOnly(readOnly); }
    // 0: no limit.
    void setLimitText(int characters) { setMaxLength(characters > 0 ? characters : 32767); }
    void setBorder(bool border) { setFrame(border); }
    void setPassword(bool password) { setEchoMode(password ? Password : Normal); }
    Color TextColor() const { return mTextColor; }
    void setTextColor(Color color);
    Color BackColor() const { return mBackColor; }
    void setBackColor(Color color);

    // The text changed, typed or set.
    Event<void(TextField&)> TextChange;
    Event<void(TextField&)> GotFocus;
    Event<void(TextField&)> LostFocus;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void applyColors();
    Color mTextColor;
    Color mBackColor{0xFFFFFF};
};

class GroupBox : public StandardWidget<GroupBox, QGroupBox> {
public:
    explicit GroupBox(QWidget* parent);
    QString Caption() const { return title(); }
    void setCaption(const QString& caption) { setTitle(caption); }
};

} // namespace framework
