#pragma once
// The system clipboard, as far as the system uses it: text.
#include <QString>

namespace framework {

class Clipboard {
public:
    // Whether the clipboard holds text (an empty text counts).
    bool TextAvailable() const;
    // The clipboard's text; empty when it holds none.
    QString Text() const;
    // Replaces the clipboard's contents with text.
    void SetText(const QString& text);
};

} // namespace framework
