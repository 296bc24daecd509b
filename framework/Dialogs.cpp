/*
 * Shows a message box or the system colour chooser, unless a setter has stored a replacement
 * function in the matching function-local static, which MsgBox and SelectColor test at each call,
 * so a new replacement applies from the next call on.
 */
#include "framework/Dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QMessageBox>

namespace framework {

namespace {
std::function<void(const QString&)>& msgBoxPresenter() {
    static std::function<void(const QString&)> presenter;
    return presenter;
}
std::function<std::optional<Color>(Color, const QString&)>& colorChooser() {
    static std::function<std::optional<Color>(Color, const QString&)> chooser;
    return chooser;
}

std::optional<Color> chooseWithDialog(Color current, const QString& prompt) {
    const QColor chosen = QColorDialog::getColor(ToQColor(current), QApplication::activeWindow(), prompt);
    // A cancelled dialog answers an invalid QColor, which becomes an empty result so that
    // SelectColor returns false and leaves the caller's colour alone.
    if (!chosen.isValid()) return std::nullopt;
    return FromQColor(chosen);
}
} // namespace

void MsgBox(const QString& text) {
    if (msgBoxPresenter()) return msgBoxPresenter()(text);
    QMessageBox box(QApplication::activeWindow());
    box.setText(text);
    box.exec();
}

bool SelectColor(Color& color, const QString& prompt) {
    const std::optional<Color> chosen =
        colorChooser() ? colorChooser()(color, prompt) : chooseWithDialog(color, prompt);
    if (!chosen) return false;
    color = *chosen;
    return true;
}

void SetMsgBoxPresenter(std::function<void(const QString&)> presenter) {
    msgBoxPresenter() = std::move(presenter);
}

void SetColorChooser(std::function<std::optional<Color>(Color, const QString&)> chooser) {
    colorChooser() = std::move(chooser);
}

} // namespace framework
