#include "framework/Window.h"

#include "framework/Application.h"
#include "framework/Canvas.h"

#include <QCloseEvent>

namespace framework {

Window::Window(QWidget* parent) : QWidget(parent, Qt::Window) {}

Window::~Window() {
    Application::RunGuarded([this] { closeControls(); });
}

// Opening, closing and the window's other events are calls into the program.
bool Window::event(QEvent* event) {
    bool handled = true;
    Application::RunGuarded([&] { handled = QWidget::event(event); });
    return handled;
}

void Window::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (mOpened) return;
    mOpened = true;
    for (Canvas* control : findChildren<Canvas*>()) control->OpenControl();
    Event_Open();
}

void Window::closeEvent(QCloseEvent* event) {
    closeControls();
    QWidget::closeEvent(event);
}

void Window::closeControls() {
    if (mClosed) return;
    mClosed = true;
    Event_Close();
    for (Canvas* control : findChildren<Canvas*>()) control->CloseControl();
}

} // namespace framework
