#include "framework/Window.h"

#include "framework/Canvas.h"

#include <QCloseEvent>

namespace framework {

Window::Window(QWidget* parent) : QWidget(parent, Qt::Window) {}

Window::~Window() { closeControls(); }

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
