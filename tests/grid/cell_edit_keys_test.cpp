// Keys in the editor: word steps, moves and Shift-extension by character,
// word and whole text, deleting, typing and what a key may insert.
#include "tests/grid/CellEditTestAccess.h"

#include <ostream>

using namespace cell_edit_test;

namespace {

// These tests load a text, set the caret or selection and the held modifiers, send keys to the
// shared editor and then check its text, its selection and the events it raised. A key reaches the
// editor as a string: one control code for an arrow, Backspace or Return, or the characters to
// type. Positions count characters, so an emoji takes one place although it fills two UTF-16
// units. A handler on KeyDown sees the key first and can stop everything that would follow.
constexpr char16_t kBackspace = 8, kLineFeed = 10, kReturn = 13, kLeft = 28, kRight = 29, kUp = 30,
                   kDown = 31;

using CellEditKeys = CellEditFixture;

TEST_F(CellEditKeys, OptionArrowsStepOverWholeWords) {
    // Steps are caret positions after successive presses, and a repeated last value means that the
    // caret stays at that end of the text. From 0 in "ab, cd", Right stops at 2 behind "ab", then
    // passes the comma and blank to stop at 6 behind "cd"; Left stops at word starts instead, 4
    // and then 0. An apostrophe, a decimal point and a colon between digits stay inside a word,
    // while a hyphen and an underscore split it.
    const struct {
        QString text;
        int from;
        char16_t key;
        std::vector<int> steps;
    } cases[] = {
        {"ab, cd", 0, kRight, {2, 6, 6}},
        {"ab, cd", 6, kLeft, {4, 0, 0}},
        {"don't stop", 0, kRight, {5, 10}},
        {"3.14 pi", 0, kRight, {4, 7}},
        {"12:30", 5, kLeft, {0}},
        {"a-b", 0, kRight, {1, 3}},
        {"a_b", 3, kLeft, {2, 0}},
        {"café crème", 0, kRight, {4, 10}},
        {QString("\U0001F600\U0001F600 x"), 0, kRight, {2, 4}}, // an emoji is one character
    };
    Hold(false, true);
    for (const auto& c : cases) {
        Load(c.text, c.from);
        for (int want : c.steps) {
            Key(c.key);
            EXPECT_EQ(edit.SelStart(), want) << c.text.toStdString() << " from " << c.from;
            EXPECT_EQ(edit.SelLength(), 0);
        }
    }
}

TEST_F(CellEditKeys, ArrowsMoveExtendAndCollapseTheSelection) {
    // In each pair the first number is the anchor and the second the moving end, so 5, 2 is a
    // selection made leftwards. Shift with a plain arrow moves the second number alone: 5, 4 with
    // Right becomes 5, 5, an empty selection. Shift with Command, Up or Down covers the old
    // selection as well: 3, 5 with Shift-Command-Left gives 0 to 5, not 0 to 3.
    const struct {
        const char* name;
        int selA, selB;
        bool shift, option, command;
        char16_t key;
        int wantA, wantB;
    } cases[] = {
        {"left at 0 stays", 0, 0, false, false, false, kLeft, 0, 0},
        {"right at the end stays", 7, 7, false, false, false, kRight, 7, 7},
        {"left collapses to the start", 2, 5, false, false, false, kLeft, 2, 2},
        {"right collapses to the end", 5, 2, false, false, false, kRight, 5, 5},
        {"shift-left moves the moving end only", 2, 5, true, false, false, kLeft, 2, 4},
        {"shift-right crosses the anchor", 5, 4, true, false, false, kRight, 5, 5},
        {"shift-right stops at the end", 3, 7, true, false, false, kRight, 3, 7},
        {"command-left to the start", 3, 5, false, false, true, kLeft, 0, 0},
        {"command-right to the end", 3, 5, false, false, true, kRight, 7, 7},
        {"shift-command-left from the old end", 3, 5, true, false, true, kLeft, 0, 5},
        {"shift-command-right from the old start", 5, 3, true, false, true, kRight, 7, 3},
        {"shift-option-right by a word", 0, 0, true, true, false, kRight, 0, 3},
        {"shift-option-left by a word", 7, 7, true, true, false, kLeft, 7, 4},
        {"shift-option-command counts as shift-command", 3, 3, true, true, true, kLeft, 0, 3},
        {"up to the start", 3, 5, false, false, false, kUp, 0, 0},
        {"down to the end", 3, 5, false, false, false, kDown, 7, 7},
        {"shift-up from the old end", 3, 5, true, false, false, kUp, 0, 5},
        {"shift-down from the old start", 3, 5, true, false, false, kDown, 3, 7},
    };
    for (const auto& c : cases) {
        Load("abc def");
        Select(c.selA, c.selB);
        Hold(c.shift, c.option, c.command);
        Key(c.key);
        // Comparing the lower and the higher end checks the range but leaves open which of them is
        // the anchor: a wanted 0, 5 also accepts 5, 0.
        EXPECT_EQ(std::min(Access::selA(edit), Access::selB(edit)), std::min(c.wantA, c.wantB)) << c.name;
        EXPECT_EQ(std::max(Access::selA(edit), Access::selB(edit)), std::max(c.wantA, c.wantB)) << c.name;
        EXPECT_EQ(edit.Text(), "abc def") << c.name;
    }
}

TEST_F(CellEditKeys, ShiftArrowsGrowAndShrinkBackOverTheAnchor) {
    Load("abcdefg", 2);
    Hold(true);
    Key(kRight);
    Key(kRight);
    EXPECT_EQ(edit.SelStart(), 2);
    EXPECT_EQ(edit.SelLength(), 2);
    // The moving end stands at 4 here and goes to 3, 2 and 1, passing the anchor at 2. The range
    // is then 1 to 2, so the start follows the moving end while the length is 1 again.
    Key(kLeft);
    Key(kLeft);
    Key(kLeft);
    EXPECT_EQ(Access::selB(edit), 1);
    EXPECT_EQ(edit.SelStart(), 1);
    EXPECT_EQ(edit.SelLength(), 1);
    EXPECT_FALSE(Access::caretVisible(edit)); // a range hides the caret
}

TEST_F(CellEditKeys, BackspaceAndTypingReplaceTheSelectionOrActAtTheCaret) {
    // A selection is removed whole whichever way it was made: 4, 1 in "abcdef" loses "bcd" and
    // leaves the caret at the lower end, 1. With an empty selection Backspace takes the one
    // character before the caret, both UTF-16 units of an emoji included, and at 0 it takes
    // nothing.
    const struct {
        QString text;
        int selA, selB;
        QString key;
        QString want;
        int wantCaret;
    } cases[] = {
        {"abcdef", 0, 0, QString(QChar(kBackspace)), "abcdef", 0},
        {"abcdef", 3, 3, QString(QChar(kBackspace)), "abdef", 2},
        {"abcdef", 4, 1, QString(QChar(kBackspace)), "aef", 1},
        {QString("a\U0001F600b"), 2, 2, QString(QChar(kBackspace)), "ab", 1},
        {"abcdef", 1, 4, "X", "aXef", 2},
        {"abcdef", 6, 6, "!", "abcdef!", 7},
        {"ab", 1, 1, QString("\U0001F600"), QString("a\U0001F600b"), 2},
        {"ab", 1, 1, "é", "aéb", 2},
        {"ab", 1, 1, "xy", "axyb", 3}, // the caret goes after all of the key's text
    };
    for (const auto& c : cases) {
        Load(c.text);
        Select(c.selA, c.selB);
        // Zeroed after the text and selection are set, so that the count below belongs to the key
        // alone.
        textChanges = 0;
        // The whole string is passed in one call because a key's text may be longer than one
        // UTF-16 unit, as with the emoji and "xy".
        edit.HandleKeyDown(c.key);
        EXPECT_EQ(edit.Text(), c.want) << c.text.toStdString() << " + " << c.key.toStdString();
        EXPECT_EQ(edit.SelStart(), c.wantCaret) << c.text.toStdString() << " + " << c.key.toStdString();
        EXPECT_EQ(edit.SelLength(), 0);
        EXPECT_EQ(textChanges, 1); // also when nothing was removed
    }
}

TEST_F(CellEditKeys, InsertsOnlyTextThatIsTyped) {
    // The last entry shows that one control character spoils the whole key: the "a" before it is
    // not inserted either. The "s" is printable and is ignored only because Command is held.
    const struct {
        QString key;
        bool command;
    } ignored[] = {
        {QString(QChar(1)), false},  {QString(QChar(4)), false},   {QString(QChar(9)), false},
        {QString(QChar(11)), false}, {QString(QChar(12)), false},  {QString(QChar(27)), false},
        {QString(QChar(127)), false}, {QString(), false},          {"s", true},
        {QString("a\u0007"), false},
    };
    for (const auto& c : ignored) {
        Load("ab", 1);
        Hold(false, false, c.command);
        // The result is true although nothing was inserted, so a caller can't learn from it
        // whether the text changed.
        EXPECT_TRUE(edit.HandleKeyDown(c.key));
        // An empty key has no first character to read, hence the -1.
        EXPECT_EQ(edit.Text(), "ab") << "code " << (c.key.isEmpty() ? -1 : c.key.at(0).unicode());
        EXPECT_EQ(edit.SelStart(), 1);
    }
    Hold(false, true); // Option still types
    Load("ab", 1);
    edit.HandleKeyDown(" ");
    EXPECT_EQ(edit.Text(), "a b");
}

TEST_F(CellEditKeys, ReturnAndLineFeedSelectAllAndReportTheText) {
    for (char16_t key : {kReturn, kLineFeed}) {
        Load("ab, cd", 3);
        // Emptied for each key, so that the comparison below proves exactly one report, holding
        // the full text.
        exited.clear();
        Key(key);
        EXPECT_EQ(edit.SelStart(), 0);
        EXPECT_EQ(edit.SelLength(), 6);
        EXPECT_EQ(exited, std::vector<QString>{"ab, cd"});
        EXPECT_EQ(edit.Text(), "ab, cd");
    }
}

TEST_F(CellEditKeys, AConsumedKeyChangesNothingAndArmsNoRender) {
    Load("abc", 1);
    // Switched off by hand, so that a timer found off after the key shows that the key did not arm
    // it.
    Access::renderTimer(edit).setMode(framework::Timer::ModeOff);
    QString seen;
    edit.KeyDown.Attach([&](CellEdit& sender, const QString& key) {
        EXPECT_EQ(&sender, &edit);
        seen = key;
        // True marks the key as consumed: the editor then inserts nothing and leaves the caret at
        // 1.
        return true;
    });
    EXPECT_TRUE(edit.HandleKeyDown("x"));
    EXPECT_EQ(seen, "x");
    EXPECT_EQ(edit.Text(), "abc");
    EXPECT_EQ(edit.SelStart(), 1);
    EXPECT_EQ(Access::renderTimer(edit).Mode(), framework::Timer::ModeOff);

    // With false the key goes on to the editor: "x" enters at caret 1, which gives "axbc", and the
    // render timer is armed for one shot.
    edit.KeyDown.Attach([](CellEdit&, const QString&) { return false; });
    EXPECT_TRUE(edit.HandleKeyDown("x"));
    EXPECT_EQ(edit.Text(), "axbc");
    EXPECT_EQ(Access::renderTimer(edit).Mode(), framework::Timer::ModeSingle);
}

} // namespace
