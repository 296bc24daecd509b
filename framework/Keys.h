#pragma once
// The framework's key text: the text of one key, whose first character's code
// names the key. The navigation and editing keys have control codes of their
// own (Canvas::KeyText).
#include "framework/Text.h"

#include <QString>

namespace framework {

namespace KeyCode {
constexpr char32_t Backspace = 8;
constexpr char32_t Tab = 9;
constexpr char32_t LineFeed = 10;
constexpr char32_t Return = 13;
constexpr char32_t Escape = 27;
constexpr char32_t Left = 28;
constexpr char32_t Right = 29;
constexpr char32_t Up = 30;
constexpr char32_t Down = 31;
} // namespace KeyCode

// The code of the key text's first character; 0 for an empty text.
inline char32_t KeyCodeOf(const QString& key) {
    const QList<uint> codes = Left(key, 1).toUcs4();
    return codes.isEmpty() ? 0 : char32_t(codes.front());
}

} // namespace framework
