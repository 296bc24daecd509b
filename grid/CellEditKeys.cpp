// The editor's keys: deleting, inserting, moving the caret and the selection
// by character, word and whole text, and the word boundaries.
#include "grid/CellEdit.h"

#include "framework/Keys.h"
#include "framework/Numbers.h"
#include "framework/System.h"
#include "framework/Text.h"

#include <QChar>
#include <algorithm>

namespace ruVexTabulon {

namespace {
// Text that a key types: no control codes (those of navigation keys among
// them) and no Command shortcut, which names a key but types nothing.
bool typesText(const QString& key, bool command) {
    // The empty key needs its own test, since none_of over no codes is true.
    if (key.isEmpty() || command) return false;
    const QList<uint> codes = key.toUcs4();
    // Whole code points are tested, so a character that QString stores as a surrogate pair is not
    // refused as two surrogates. A single control code refuses the whole key.
    return std::none_of(codes.begin(), codes.end(), [](uint code) {
        const QChar::Category category = QChar::category(char32_t(code));
        return category == QChar::Other_Control || category == QChar::Other_Surrogate;
    });
}
} // namespace

bool CellEdit::HandleKeyDown(const QString& key) {
    if (KeyDown.Raise(*this, key)) return true;
    // Read after the event, whose handlers may have changed the text or the selection. These
    // values also serve below to tell which end the key moved.
    const int start = SelStart();
    const int length = SelLength();
    const int end = framework::SaturatingAdd(start, length);
    const int textLength = framework::Len(mText);
    const Modifiers held{framework::Keyboard::AsyncShiftKey(), framework::Keyboard::AsyncOptionKey(),
                         framework::Keyboard::AsyncCommandKey()};

    switch (framework::KeyCodeOf(key)) {
    case framework::KeyCode::Backspace:
        if (length > 0) {
            replaceSelection({});
        } else {
            // With the caret at 3 in "abcde", the first 2 characters and those from the 4th on
            // remain: "abde", caret at 2. At position 0 before is -1, and the caret stays at 0.
            const int before = framework::SaturatingSubtract(start, 1);
            setText(framework::Left(mText, before) + framework::Mid(mText, framework::SaturatingAdd(start, 1)));
            setSelStart(std::max(0, before));
        }
        setSelLength(0);
        break;
    case framework::KeyCode::LineFeed:
    case framework::KeyCode::Return:
        // The whole text is selected before the event, so a handler finds it that way. The editor
        // itself does not end the edit.
        setSelStart(0);
        setSelLength(textLength);
        Exited.Raise(*this, mText);
        break;
    case framework::KeyCode::Left: moveLeft(held, end); break;
    case framework::KeyCode::Right: moveRight(held, start, textLength); break;
    case framework::KeyCode::Up:
        if (held.shift) {
            // The length is the old end, so the selection grows back to the text's start: 4 to 6
            // becomes 0 to 6.
            setSelStart(0);
            setSelLength(end);
        } else {
            setSelLength(0);
            setSelStart(0);
        }
        break;
    case framework::KeyCode::Down:
        if (held.shift) {
            setSelLength(framework::SaturatingSubtract(textLength, start));
        } else {
            setSelLength(0);
            setSelStart(textLength);
        }
        break;
    default:
        if (typesText(key, held.command)) {
            // The selection still holds its old start afterwards, from which the caret is placed:
            // typing x over 1 to 3 in "abcd" gives "axd" and a caret at 2.
            replaceSelection(key);
            placeCaret(framework::SaturatingAdd(SelStart(), framework::Len(key)));
        }
        break;
    }

    // Whichever end moved is scrolled into view, the end last.
    if (SelStart() != start) AdjustOffset(SelStart());
    const int newEnd = framework::SaturatingAdd(SelStart(), SelLength());
    if (newEnd != end) AdjustOffset(newEnd);
    // Caret moves set no text and so need this redraw; a timer that setText has already started is
    // left to run.
    if (!RenderTimer->IsRunning()) RenderTimer->setMode(framework::Timer::ModeSingle);
    return true;
}

// Combined modifiers are tested before single ones, or Shift with Option would be taken as Option
// alone. The old end is passed in because setSelStart(0) shifts both ends.
void CellEdit::moveLeft(const Modifiers& held, int end) {
    if (held.shift && held.command) {
        setSelStart(0);
        setSelLength(end);
    } else if (held.shift && held.option) {
        extendTo(NextWord(selB, false));
    } else if (held.option) {
        placeCaret(NextWord(selB, false));
    } else if (held.shift) {
        // Steps from selB, not from the start, so a selection made to the right shrinks again.
        extendTo(std::max(0, framework::SaturatingSubtract(selB, 1)));
    } else if (held.command) {
        placeCaret(0);
    } else {
        if (SelLength() == 0) setSelStart(std::max(0, framework::SaturatingSubtract(SelStart(), 1)));
        setSelLength(0); // a selection collapses to its start
    }
}

void CellEdit::moveRight(const Modifiers& held, int start, int textLength) {
    if (held.shift && held.command) {
        setSelLength(framework::SaturatingSubtract(textLength, start));
    } else if (held.shift && held.option) {
        extendTo(NextWord(selB, true));
    } else if (held.option) {
        placeCaret(NextWord(selB, true));
    } else if (held.shift) {
        extendTo(std::min(textLength, framework::SaturatingAdd(selB, 1)));
    } else if (held.command) {
        placeCaret(textLength);
    } else {
        // A selection collapses to its end, a caret moves one right.
        placeCaret(std::min(textLength, framework::SaturatingAdd(SelStart(), std::max(1, SelLength()))));
    }
}

void CellEdit::placeCaret(int position) {
    setSelStart(position);
    setSelLength(0);
}

void CellEdit::extendTo(int position) {
    // Only selB is written; setting the length to its present value moves neither end and is done
    // for its effects on the caret and picture.
    selB = position;
    setSelLength(SelLength()); // the caret state and the picture follow
}

void CellEdit::SelectAll() {
    setSelStart(0);
    setSelLength(framework::Len(mText));
    // The invalidate inside setSelLength renders silently; this render raises NeedsDisplay.
    renderNow();
}

void CellEdit::replaceSelection(const QString& s) {
    // Mid counts characters from 1, so the kept tail begins one past the selection's end:
    // replacing 2 to 4 in "abcdef" keeps "ab" and, from the 5th character, "ef".
    const int after = framework::SaturatingAdd(framework::SaturatingAdd(SelStart(), SelLength()), 1);
    setText(framework::Left(mText, SelStart()) + s + framework::Mid(mText, after));
}

// Skips non-word characters, then the word itself. In "ab cd", forward from 2 passes the blank and
// stops at 5; backward from 3 it stops at 0. A position with no character ahead in that direction
// comes back unchanged, so callers clamp where it may lie outside the text.
int CellEdit::NextWord(int position, bool forward) const {
    const QList<uint> codes = mText.toUcs4();
    const long long length = codes.size();
    const long long step = forward ? 1 : -1;
    long long i = forward ? static_cast<long long>(position) + 1 : position; // 1-based
    const auto inText = [&] { return i >= 1 && i <= length; };
    while (inText() && !isWordChar(codes[i - 1])) i += step;
    while (inText() && isWordChar(codes[i - 1])) i += step;
    return static_cast<int>(forward ? i - 1 : i);
}

// The comparison must come first: it keeps larger codes from indexing past the table.
bool CellEdit::isWordChar(char32_t code) const { return code >= 128 || WordChar[code]; }

} // namespace ruVexTabulon
