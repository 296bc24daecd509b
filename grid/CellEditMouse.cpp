// The editor's pointer, clipboard and drop operations, and the system
// double-click interval that bounds a triple click.
#include "grid/CellEdit.h"

#include "framework/Clipboard.h"
#include "framework/NativeCall.h"
#include "framework/Numbers.h"
#include "framework/System.h"
#include "framework/Text.h"
#include "native/ObjectRuntime.h"

#include <QChar>
#include <algorithm>

namespace ruVexTabulon {

namespace {
// Text from outside kept on the editor's one line: a line ending (CR LF once)
// or a tab or any other control code becomes one blank, so the text can
// neither break the line nor a tab-separated copy of the grid.
QString singleLine(const QString& text) {
    QString line = framework::ReplaceLineEndings(text, QStringLiteral(" "));
    for (QChar& c : line)
        if (c.category() == QChar::Other_Control) c = u' ';
    return line;
}
} // namespace

int CellEdit::positionAt(int x) { return std::max(0, IndexFromX(x) - 1); }

bool CellEdit::MouseDown(int x, int y) {
    LastDownX = x;
    // In the triple-click window the word a double click selected stays.
    if (!CanTripleClick) {
        placeCaret(positionAt(x));
        renderNow();
    }
    return true;
}

void CellEdit::doubleclick(int x, int y) {
    if (CanTripleClick) {
        setSelStart(0);
        setSelLength(framework::Len(mText));
        renderNow();
        CanTripleClick = false;
        return;
    }
    // The character under the pointer is the one after p: its word, or, on
    // blanks, the words on both sides with the blanks between.
    const int p = IndexFromX(x) - 1;
    const int length = framework::Len(mText);
    const int start = std::clamp(NextWord(framework::SaturatingAdd(p, 1), false), 0, length);
    const int end = std::clamp(NextWord(p, true), 0, length);
    setSelStart(start);
    setSelLength(end - start);
    renderNow();
    CanTripleClick = true;
    tripleClickTimer->setMode(framework::Timer::ModeSingle);
}

void CellEdit::MouseDrag(int x) {
    if (x == LastDownX) return;
    extendTo(std::min(framework::Len(mText), positionAt(x))); // the anchor stays at the press
    renderNow();
}

void CellEdit::MouseUp(int x) {
    if (CanTripleClick) return;
    if (framework::Keyboard::AsyncShiftKey()) {
        const int e = std::min(framework::Len(mText), positionAt(x));
        if (e < SelStart()) selA = e;
        else selB = e;
        setSelLength(SelLength());
    }
    renderNow();
}

bool CellEdit::DragOver(int x) {
    placeCaret(positionAt(x));
    setActive(true);
    renderNow();
    return true;
}

void CellEdit::Drop(const framework::Ref<framework::DragItem>& obj) {
    if (!obj || !obj->TextAvailable()) return;
    const QString s = singleLine(obj->Text());
    replaceSelection(s);
    setSelStart(SelStart());
    setSelLength(framework::Len(s));
    AdjustOffset(SelStart());
    Exited.Raise(*this, mText);
}

bool CellEdit::CopyText() {
    if (SelLength() == 0) return false;
    framework::Clipboard().SetText(framework::Mid(mText, framework::SaturatingAdd(SelStart(), 1), SelLength()));
    return true;
}

bool CellEdit::PasteText() {
    const framework::Clipboard clipboard;
    if (!clipboard.TextAvailable()) return false;
    const QString s = singleLine(clipboard.Text());
    const int start = SelStart();
    replaceSelection(s);
    placeCaret(framework::SaturatingAdd(start, framework::Len(s)));
    AdjustOffset(SelStart());
    return true;
}

double CellEdit::DblTime() {
    return framework::NativeCall([] {
        return native::NSUserDefaults::standardUserDefaults()->floatForKey(
            QStringLiteral("com.apple.mouse.doubleClickThreshold"));
    });
}

} // namespace ruVexTabulon
