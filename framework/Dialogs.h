#pragma once
// The framework's modal dialogs: the message box and the system colour
// chooser. Each waits until the user closes it. Tests answer them through
// the seams instead of showing them.
#include "framework/Color.h"

#include <QString>
#include <functional>
#include <optional>

namespace framework {

// Shows text in a message box with an OK button.
void MsgBox(const QString& text);

// Shows the colour chooser on color with prompt as its title. Confirmed: the
// chosen colour is written into color and the answer is True; cancelled:
// color stays as it was and the answer is False.
bool SelectColor(Color& color, const QString& prompt);

// Test seams; an empty function restores the dialog.
void SetMsgBoxPresenter(std::function<void(const QString& text)> presenter);
// Answers the chosen colour, or nothing for a cancelled chooser.
void SetColorChooser(std::function<std::optional<Color>(Color current, const QString& prompt)> chooser);

} // namespace framework
