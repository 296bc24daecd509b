/*
 * Answers what the clock, mouse, keys and palette read right now. Clock, mouse and key readings
 * first look in one shared set of replacements and ask Qt only when theirs is unset, so replacing
 * one leaves the others real. The interval and the two colours come straight from Qt.
 */
#include "framework/System.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPalette>
#include <QStyleHints>

namespace framework {

namespace {
struct Seams {
    std::function<double()> clock;
    std::function<bool()> mouseDown;
    std::function<QPoint()> mousePosition;
    std::optional<Keyboard::State> keyboard;
};

Seams& seams() {
    static Seams instance;
    return instance;
}

// Started by the first real reading, which is therefore close to 0; the static makes later
// readings count from that same moment.
const QElapsedTimer& processClock() {
    static const QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock;
}

// Asks the window system for the keys, where keyboardModifiers() would give the state as of the
// last event Qt received.
Qt::KeyboardModifiers modifiersNow() { return QGuiApplication::queryKeyboardModifiers(); }
} // namespace

double System::Microseconds() {
    if (seams().clock) return seams().clock();
    // Dividing as a double keeps fractions: 1500 ns read as 1.5.
    return static_cast<double>(processClock().nsecsElapsed()) / 1000.0;
}

bool System::MouseDown() {
    if (seams().mouseDown) return seams().mouseDown();
    return QGuiApplication::mouseButtons() != Qt::NoButton;
}

QPoint System::MousePosition() {
    if (seams().mousePosition) return seams().mousePosition();
    return QCursor::pos();
}

int System::DoubleClickInterval() { return QGuiApplication::styleHints()->mouseDoubleClickInterval(); }

Color System::HighlightColor() {
    const QColor c = QGuiApplication::palette().color(QPalette::Active, QPalette::Highlight);
    return Color::RGB(c.red(), c.green(), c.blue());
}

Color System::HighlightedTextColor() {
    const QColor c = QGuiApplication::palette().color(QPalette::Active, QPalette::HighlightedText);
    return Color::RGB(c.red(), c.green(), c.blue());
}

void System::SetClock(std::function<double()> clock) { seams().clock = std::move(clock); }
void System::SetMouseDown(std::function<bool()> mouseDown) { seams().mouseDown = std::move(mouseDown); }
void System::SetMousePosition(std::function<QPoint()> position) { seams().mousePosition = std::move(position); }

bool Keyboard::AsyncShiftKey() {
    // A set State answers for all four keys, so a key left false in it reads as up even while
    // held.
    if (seams().keyboard) return seams().keyboard->shift;
    return modifiersNow() & Qt::ShiftModifier;
}
bool Keyboard::AsyncCommandKey() {
    if (seams().keyboard) return seams().keyboard->command;
    return modifiersNow() & Qt::ControlModifier;
}
bool Keyboard::AsyncOptionKey() {
    if (seams().keyboard) return seams().keyboard->option;
    return modifiersNow() & Qt::AltModifier;
}
bool Keyboard::AsyncControlKey() {
    if (seams().keyboard) return seams().keyboard->control;
    return modifiersNow() & Qt::MetaModifier;
}
void Keyboard::SetState(std::optional<State> state) { seams().keyboard = state; }

} // namespace framework
