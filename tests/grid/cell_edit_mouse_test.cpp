// Presses, double and triple clicks, drags, text drops and the clipboard in
// the editor.
#include "tests/grid/CellEditTestAccess.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

using namespace cell_edit_test;

namespace {

// The tests call the editor's mouse, drop and clipboard methods directly with a pointer x and
// check the selection that results. Characters under the pointer are numbered from 1, while
// selection positions start at 0, so a press over character 5 puts the caret at 4. A double click
// opens a short window in which another one selects everything; the tests end that window by
// firing its timer instead of waiting. Each step starts from the selection that the step before it
// left, so the order of calls matters.
class CellEditMouse : public CellEditFixture {
protected:
    // Checks the range only; a test that cares which end is the anchor has to look at it
    // separately.
    void ExpectSelection(int start, int length, const std::string& what) {
        EXPECT_EQ(edit.SelStart(), start) << what;
        EXPECT_EQ(edit.SelLength(), length) << what;
    }
    void CloseTripleClickWindow() { Access::tripleClickTimer(edit).Fire(); }
};

TEST_F(CellEditMouse, DoubleClickSelectsTheWordOrTheBlanksWithTheWordsAroundThem) {
    const struct {
        const char* what;
        int character; // 1-based; 0 left of the text, 99 right of it
        int start, length;
    } cases[] = {
        {"on c", 5, 4, 2},      {"on d", 6, 4, 2},      {"on a", 1, 0, 2},
        {"on the comma", 3, 0, 6}, {"on the blank", 4, 0, 6},
        {"left of the text", 0, 0, 0}, {"right of the text", 99, 6, 0},
    };
    for (const auto& c : cases) {
        Load("ab, cd");
        // The double click of the previous case left the window open, and without this the next
        // one would select the whole text instead of a word.
        CloseTripleClickWindow();
        const int x = c.character == 0 ? -4 : c.character == 99 ? 190 : OverCharacter(c.character);
        edit.doubleclick(x, 5);
        ExpectSelection(c.start, c.length, c.what);
        // The window opens even where the double click selected nothing, left or right of the
        // text.
        EXPECT_TRUE(Access::canTripleClick(edit)) << c.what;
        EXPECT_EQ(Access::tripleClickTimer(edit).Mode(), framework::Timer::ModeSingle);
    }
}

TEST_F(CellEditMouse, ASecondDoubleClickWithinTheIntervalSelectsAll) {
    Load("ab, cd");
    const int overC = OverCharacter(5);
    edit.MouseDown(overC, 5);
    ExpectSelection(4, 0, "press: caret before c");
    edit.doubleclick(overC, 5);
    ExpectSelection(4, 2, "double click: the word");
    // This press falls between the two double clicks; if it set the caret, the selected word would
    // be lost before the second one arrives.
    edit.MouseDown(overC, 5);
    ExpectSelection(4, 2, "a press inside the window keeps the word");
    edit.doubleclick(overC, 5);
    ExpectSelection(0, 6, "second double click: all");
    EXPECT_FALSE(Access::canTripleClick(edit));

    edit.doubleclick(overC, 5); // a new window opens...
    CloseTripleClickWindow();   // ...and its interval passes
    edit.MouseDown(overC, 5);
    ExpectSelection(4, 0, "press after the interval");
    edit.doubleclick(overC, 5);
    ExpectSelection(4, 2, "double click after the interval: a word again");
}

TEST_F(CellEditMouse, DragSelectsFromThePressToThePointerUpToTheEnd) {
    Load("abcdefgh");
    const int press = OverCharacter(5);
    edit.MouseDown(press, 5);
    edit.MouseDrag(press);
    ExpectSelection(4, 0, "drag back at the press");
    edit.MouseDrag(OverCharacter(2));
    ExpectSelection(1, 3, "drag to the left");
    EXPECT_EQ(Access::selA(edit), 4); // the anchor stays at the press
    // The pointer is far past the last character, so the moving end stops at 8. The range turns
    // over the anchor, from 1 to 4 into 4 to 8.
    edit.MouseDrag(1000);
    ExpectSelection(4, 4, "drag past the end");
    EXPECT_FALSE(Access::caretVisible(edit));
    // One pixel further right still maps to position 4, so the range is empty and the caret shows
    // again.
    edit.MouseDrag(OverCharacter(5) + 1);
    ExpectSelection(4, 0, "drag back onto the anchor");
    EXPECT_TRUE(Access::caretVisible(edit));
}

TEST_F(CellEditMouse, ShiftReleaseMovesTheNearerEndToThePointer) {
    Load("abcdefgh");
    Select(2, 5);
    Hold(true);
    edit.MouseUp(OverCharacter(8));
    ExpectSelection(2, 5, "after the selection: its end");
    // The selection is now 2 to 7. Position 0 lies nearer to 2 than to 7, so the start moves and
    // the range becomes 0 to 7.
    edit.MouseUp(OverCharacter(1));
    ExpectSelection(0, 7, "before it: its anchor");
}

TEST_F(CellEditMouse, DroppedTextStaysOnOneLineAndIsSelected) {
    const struct {
        QString dropped, into;
        int at;
        QString want;
    } cases[] = {
        {"a\nb\nc", "", 0, "a b c"},
        {"a\r\nb", "", 0, "a b"},
        {"a\rb\n", "", 0, "a b "},
        {"a\tb", "", 0, "a b"}, // a tab would split the grid's tab-separated copy
        {"x\vy", "", 0, "x y"},
        {"XY", "abcd", 2, "abXYcd"},
    };
    for (const auto& c : cases) {
        Load(c.into);
        // The drag puts the caret where the text will land; the added 1 turns a position into a
        // character number.
        edit.DragOver(OverCharacter(c.at + 1));
        exited.clear();
        edit.Drop(framework::New<framework::DragItem>(c.dropped));
        EXPECT_EQ(edit.Text(), c.want);
        // The length comes from the growth of the text, not from the dropped string, since a line
        // break of two characters becomes one blank: "a\r\nb" has four characters but selects
        // three.
        ExpectSelection(c.at, framework::Len(c.want) - framework::Len(c.into), c.want.toStdString());
        EXPECT_EQ(exited, std::vector<QString>{c.want});
    }
    textChanges = 0;
    edit.Drop(framework::New<framework::DragItem>()); // no text
    edit.Drop(nullptr);
    EXPECT_EQ(textChanges, 0);
}

TEST_F(CellEditMouse, DragOverPutsTheCaretUnderThePointerAndLooksActive) {
    Load("abcdef");
    // Made inactive first, so that the check below shows the drag itself turning the editor
    // active.
    edit.setActive(false);
    EXPECT_TRUE(edit.DragOver(OverCharacter(3)));
    ExpectSelection(2, 0, "drag over c");
    EXPECT_TRUE(edit.Active());
}

TEST_F(CellEditMouse, PasteReplacesTheSelectionOnOneLineAndCopyTakesTheSelection) {
    QClipboard& clipboard = *QGuiApplication::clipboard();
    Load("abcdefg");
    Select(2, 5);
    ASSERT_TRUE(edit.CopyText());
    EXPECT_EQ(clipboard.text(), "cde");

    clipboard.setText("x\r\ny\tz");
    // The pasted text becomes "x y z", five characters in place of "cde" at 2, so the caret ends
    // at 2 + 5 = 7.
    ASSERT_TRUE(edit.PasteText());
    EXPECT_EQ(edit.Text(), "abx y zfg");
    ExpectSelection(7, 0, "caret after the pasted text");

    Load(QString("a\U0001F600b"));
    Select(1, 2);
    ASSERT_TRUE(edit.CopyText());
    EXPECT_EQ(clipboard.text(), QString("\U0001F600"));

    clipboard.setText("kept");
    Select(1, 1);
    // An empty selection copies nothing and leaves the clipboard's former text in place.
    EXPECT_FALSE(edit.CopyText());
    EXPECT_EQ(clipboard.text(), "kept");
    clipboard.clear();
    auto* image = new QMimeData;
    image->setImageData(QImage(1, 1, QImage::Format_RGB32));
    // The clipboard takes ownership of the data object, so the test must not delete it. It holds
    // an image and no text, which makes the paste return false and change nothing.
    clipboard.setMimeData(image);
    EXPECT_FALSE(edit.PasteText());
    EXPECT_EQ(edit.Text(), QString("a\U0001F600b"));
}

} // namespace
