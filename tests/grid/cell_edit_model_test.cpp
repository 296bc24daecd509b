// The editor's selection properties, caret blink, deferred render and the
// properties' events.
#include "tests/grid/CellEditTestAccess.h"

#include "framework/Numbers.h"

using namespace cell_edit_test;
using framework::Timer;

namespace {

using CellEditModel = CellEditFixture;

TEST_F(CellEditModel, SettersMoveTheEndThatIsNotTheStartAndKeepTheOrderOfTheEnds) {
    const struct {
        int selA, selB;
        bool setStart; // else set the length
        int value;
        int wantA, wantB;
    } cases[] = {
        {5, 5, false, 3, 8, 5}, // a caret grows at its anchor
        {2, 5, false, 1, 2, 3}, // rightwards: the moving end follows the length
        {7, 2, false, 1, 3, 2}, // leftwards: the anchor follows the length
        {7, 2, true, 4, 9, 4},  // leftwards, moved: still leftwards
        {2, 7, true, 0, 0, 5},
    };
    Load("abcdefghijkl");
    for (const auto& c : cases) {
        Select(c.selA, c.selB);
        if (c.setStart) edit.setSelStart(c.value);
        else edit.setSelLength(c.value);
        EXPECT_EQ(Access::selA(edit), c.wantA) << c.selA << "," << c.selB << " value " << c.value;
        EXPECT_EQ(Access::selB(edit), c.wantB) << c.selA << "," << c.selB << " value " << c.value;
    }
}

TEST_F(CellEditModel, SelectionSettersAreSafeAtTheLimitsOfInt32) {
    Select(framework::kInt32Max, framework::kInt32Min);
    EXPECT_EQ(edit.SelLength(), framework::kInt32Max);
    edit.setSelLength(framework::kInt32Max);
    edit.setSelStart(framework::kInt32Max);
    EXPECT_EQ(edit.SelStart(), framework::kInt32Max);
    edit.HandleKeyDown("x"); // positions past the text take no more than it holds
    EXPECT_EQ(edit.Text(), "ab, cdx");
}

TEST_F(CellEditModel, TextSetterKeepsTheSelectionAndDefersTheRedraw) {
    Select(4, 6);
    displays = textChanges = 0;
    edit.setText("ab");
    EXPECT_EQ(textChanges, 1);
    EXPECT_EQ(displays, 0);
    EXPECT_EQ(Access::selA(edit), 4); // beyond the new end, as set
    EXPECT_EQ(Access::selB(edit), 6);
    ASSERT_EQ(Access::renderTimer(edit).Mode(), Timer::ModeSingle);
    Access::renderTimer(edit).Fire();
    EXPECT_EQ(displays, 1);
    EXPECT_EQ(Access::renderTimer(edit).Mode(), Timer::ModeOff);
}

TEST_F(CellEditModel, CaretBlinksOnlyWhileTheSelectionIsEmptyAndTheEditorVisible) {
    Timer& blink = Access::caretTimer(edit);
    edit.setSelStart(2);
    EXPECT_TRUE(Access::caretVisible(edit));
    EXPECT_EQ(blink.Mode(), Timer::ModeMultiple);

    displays = 0;
    blink.Fire();
    EXPECT_FALSE(Access::caretVisible(edit));
    blink.Fire();
    EXPECT_TRUE(Access::caretVisible(edit));
    EXPECT_EQ(displays, 2); // each tick redraws

    blink.Fire(); // hidden phase; a press shows the caret again at once
    edit.setSelStart(3);
    EXPECT_TRUE(Access::caretVisible(edit));

    displays = 0;
    edit.setSelLength(2);
    EXPECT_FALSE(Access::caretVisible(edit));
    EXPECT_EQ(blink.Mode(), Timer::ModeOff);
    EXPECT_EQ(displays, 0); // selection setters redraw silently

    edit.setVisible(false);
    edit.setVisible(true);
    EXPECT_EQ(blink.Mode(), Timer::ModeOff); // a range stays without a caret
    edit.setSelLength(0);
    EXPECT_EQ(blink.Mode(), Timer::ModeMultiple);
    edit.setVisible(false);
    EXPECT_EQ(blink.Mode(), Timer::ModeOff);
    EXPECT_TRUE(Access::caretVisible(edit)); // the phase itself is left alone
}

TEST(CellEditConstruction, StartsEmptyAndInvisibleWithItsCaretBlinkingButDrawsNothingUntilSized) {
    CellEdit edit;
    int displays = 0;
    edit.NeedsDisplay.Attach([&](CellEdit&) { ++displays; });
    EXPECT_TRUE(edit.Text().isEmpty());
    EXPECT_FALSE(edit.Visible() || edit.HasFocus() || edit.Active());
    EXPECT_EQ(Access::caretTimer(edit).Mode(), Timer::ModeMultiple);
    EXPECT_EQ(Access::caretTimer(edit).Period(), 550);
    EXPECT_EQ(Access::renderTimer(edit).Period(), 5);
    EXPECT_EQ(Access::renderTimer(edit).Mode(), Timer::ModeOff);
    EXPECT_NEAR(Access::tripleClickTimer(edit).Period(), framework::System::DoubleClickInterval(), 1);
    EXPECT_EQ(Access::tripleClickTimer(edit).Mode(), Timer::ModeOff);

    Access::caretTimer(edit).Fire();
    EXPECT_TRUE(Access::caretVisible(edit));
    edit.setActive(true);
    edit.setHasFocus(true);
    edit.setAlignment(CellEdit::AlignRight);
    edit.Height = 22; // a width of 0 still draws nothing
    edit.setWidth(0);
    EXPECT_EQ(displays, 0);
    EXPECT_EQ(Access::picture(edit)->Width(), 1);
}

TEST_F(CellEditModel, OwnerSettersRedrawAndVisibilityAsksForADisplay) {
    const std::function<void()> setters[] = {
        [&] { edit.setWidth(150); },     [&] { edit.setActive(false); },
        [&] { edit.setHasFocus(false); }, [&] { edit.setAlignment(CellEdit::AlignCenter); },
        [&] { edit.setVisible(false); },  [&] { edit.SelectAll(); },
    };
    for (const auto& set : setters) {
        displays = 0;
        set();
        EXPECT_EQ(displays, 1);
    }
    displays = 0;
    edit.Height = 30;
    edit.BackingScale = 2;
    edit.TextSize = 20;
    EXPECT_EQ(displays, 0); // plain fields redraw nothing
}

} // namespace
