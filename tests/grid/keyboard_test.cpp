// Keys, focus and the events the grid passes on to its owner.
#include "tests/grid/InteractionFixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QWheelEvent>

namespace grid_interaction_test {
namespace {

// Sends key, wheel and focus events to a grid and checks what it does with them through three
// outcomes: the current cell, the selection and the open edit. A test sets column types and the
// selection mode, places the current cell with a click or opens an edit directly, then sends keys.
// Owner events are recorded in one shared log in the order they arrive, so a test can compare
// whole sequences. Because that log also collects what the setup raises, tests clear it just
// before the step they examine.
class Keyboard : public GridInteraction {
protected:
    std::vector<QString> log;

    // Whether the grid handled the key (an unhandled one is passed on, ignored).
    bool handled(Qt::Key k, const QString& text = {}) {
        // A key event starts out accepted and a widget that does not want it ignores it. sendEvent
        // returns only after delivery, so the flag read afterwards is the answer.
        QKeyEvent event(QEvent::KeyPress, k, Qt::NoModifier, text);
        QApplication::sendEvent(grid, &event);
        return event.isAccepted();
    }
    void logEvents() {
        grid->CellAction.Attach([this](int r, int c) { log.push_back(QStringLiteral("action %1,%2").arg(r).arg(c)); });
        grid->CellTextChange.Attach(
            [this](int r, int c) { log.push_back(QStringLiteral("text %1,%2").arg(r).arg(c)); });
        grid->CellGotFocus.Attach([this](int r, int c) { log.push_back(QStringLiteral("got %1,%2").arg(r).arg(c)); });
        grid->CellLostFocus.Attach([this](int r, int c) { log.push_back(QStringLiteral("lost %1,%2").arg(r).arg(c)); });
    }
    // Opens the edit directly, without a click or Return. The log is emptied last, so events
    // raised by opening the edit do not appear in a test's expected sequence.
    void edit(int row, int column) {
        grid->setColumnType(column, tabulon::CellTypeEditable);
        T::setEditingCell(*grid, MakeCellAddress(row, column));
        log.clear();
    }
};

TEST_F(Keyboard, AnOwnerThatTakesAKeyStopsEverythingElse) {
    grid->KeyDown.Attach([](const QString&) { return true; });
    bool cellKey = false;
    // The assignment is also the return value: being asked at all sets the flag, so the final
    // check proves the cell handler was never reached.
    grid->CellKeyDown.Attach([&](int, int, const QString&) { return cellKey = true; });
    // Gives Down a current cell to move from; staying at 2,1 then shows that the key was really
    // stopped.
    click(at(2, 1));
    EXPECT_TRUE(handled(Qt::Key_Down));
    EXPECT_EQ(current(), std::pair(2, 1));
    edit(2, 1);
    type("x");
    EXPECT_EQ(editor().Text(), "r2c1");
    EXPECT_FALSE(cellKey);
}

TEST_F(Keyboard, WhileEditingTheKeyGoesToTheOwnerForTheCellThenToTheEditor) {
    logEvents();
    edit(2, 1);
    std::vector<QString> cellKeys;
    // Captured by reference, so changing it later switches the handler's answer without attaching
    // another handler.
    bool takeKeys = true;
    grid->CellKeyDown.Attach([&](int r, int c, const QString& key) {
        // The key text goes in last, so a percent sign in it could not be taken for a placeholder
        // by a later arg call.
        cellKeys.push_back(QStringLiteral("%1,%2 %3").arg(r).arg(c).arg(key));
        return takeKeys;
    });
    type("a");
    EXPECT_EQ(editor().Text(), "r2c1");
    EXPECT_TRUE(log.empty());

    takeKeys = false;
    type("b");
    // The first character typed replaces the whole old text: the result is b, not r2c1b.
    EXPECT_EQ(editor().Text(), "b");
    EXPECT_EQ(log, std::vector<QString>{"text 2,1"});
    EXPECT_EQ(cellKeys, (std::vector<QString>{"2,1 a", "2,1 b"}));

    // Tab moves the edit; the text change is reported for the cell it went to.
    grid->setColumnType(3, tabulon::CellTypeEditable);
    log.clear();
    key(Qt::Key_Tab);
    // Column 2 was not made editable here, so the move only passes through it, gaining and losing
    // focus there, and settles in column 3.
    EXPECT_EQ(log, (std::vector<QString>{"lost 2,1", "got 2,2", "lost 2,2", "got 2,3", "text 2,3"}));
    EXPECT_EQ(grid->Cell(2, 1), "b");

    // Return ends the edit through the editor: no text change, no grid Return.
    log.clear();
    EXPECT_TRUE(handled(Qt::Key_Return));
    EXPECT_EQ(log, std::vector<QString>{"lost 2,3"});
    // The pair -2,-2 is what edited() gives when no cell is being edited.
    EXPECT_EQ(edited(), std::pair(-2, -2));
}

TEST_F(Keyboard, ReturnActsOnTheOneSelectedCurrentCellByItsType) {
    logEvents();
    grid->setColumnType(1, tabulon::CellTypeEditable);
    grid->setColumnType(2, tabulon::CellTypeCheckBox);
    grid->setColumnType(3, tabulon::CellTypeNormal);
    struct Case {
        bool cellMode;
        int column;
        std::pair<int, int> edit;
        bool checked;
    };
    for (const Case& c : {Case{true, 1, {3, 1}, false}, Case{true, 2, {-2, -2}, true}, Case{true, 3, {-2, -2}, false},
                          Case{true, 0, {-2, -2}, false}, Case{false, 1, {3, 1}, false}, Case{false, 2, {-2, -2}, true}}) {
        SCOPED_TRACE(testing::Message() << "cell mode " << c.cellMode << " column " << c.column);
        grid->CellSelectionMode = c.cellMode;
        // Return on column 2 flips the check mark, so a mark left by an earlier case would make
        // the last one end unchecked.
        grid->setCellChecked(3, 2, false);
        click(at(3, c.column, 60));
        log.clear();
        EXPECT_TRUE(handled(Qt::Key_Return));
        EXPECT_EQ(edited(), c.edit);
        EXPECT_EQ(grid->CellChecked(3, 2), c.checked);
        // Only the last entry is compared, because opening an edit may log focus events before the
        // action.
        EXPECT_EQ(log.back(), QStringLiteral("action 3,%1").arg(c.column));
        key(Qt::Key_Escape);
    }
}

TEST_F(Keyboard, KeypadEnterActsAsReturn) {
    logEvents();
    grid->setColumnType(1, tabulon::CellTypeEditable);
    // By its key, whatever text the platform gives it.
    const auto enter = [this] {
        // Built here because handled() sends no modifier, while a real keypad key carries one.
        QKeyEvent event(QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier);
        QApplication::sendEvent(grid, &event);
        return event.isAccepted();
    };
    click(at(3, 1));
    EXPECT_TRUE(enter());
    EXPECT_EQ(edited(), std::pair(3, 1));
    EXPECT_EQ(log.back(), "action 3,1");
    type("x");
    // With an edit open the same key now ends it, and the typed text stays in the cell.
    EXPECT_TRUE(enter());
    EXPECT_EQ(edited(), std::pair(-2, -2));
    EXPECT_EQ(grid->Cell(3, 1), "x");
}

TEST_F(Keyboard, ReturnWithoutExactlyOneSelectionOrACurrentCellIsNotHandled) {
    logEvents();
    grid->SelectionMode = 1;
    click(at(3, 1));
    // Holding the second modifier makes the next press add row 5 to row 3, which leaves two
    // selected rows.
    setKeys(false, true);
    click(at(5, 1));
    setKeys(false, false);
    EXPECT_FALSE(handled(Qt::Key_Return));
    grid->ClearSelections();
    EXPECT_FALSE(handled(Qt::Key_Return));
    // One selected row, but the current cell is gone with its row.
    grid->setSelected(1, true);
    T::lastClickedCell(*grid) = MakeCellAddress(12, 1);
    EXPECT_FALSE(handled(Qt::Key_Return));
    EXPECT_TRUE(log.empty());
}

TEST_F(Keyboard, ArrowsMoveTheCurrentCellWithinTheGridAndReselectIt) {
    grid->CellSelectionMode = true;
    struct Case {
        std::pair<int, int> from;
        Qt::Key key;
        std::pair<int, int> to;
    };
    const Case cases[] = {
        {{3, 1}, Qt::Key_Left, {3, 0}}, {{3, 0}, Qt::Key_Left, {3, 0}}, {{3, 2}, Qt::Key_Right, {3, 3}},
        {{3, 3}, Qt::Key_Right, {3, 3}}, {{3, 1}, Qt::Key_Up, {2, 1}},   {{0, 1}, Qt::Key_Up, {0, 1}},
        {{3, 1}, Qt::Key_Down, {4, 1}},  {{9, 1}, Qt::Key_Down, {9, 1}},
    };
    int changes = 0;
    grid->Change.Attach([&] { ++changes; });
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.first << "," << c.from.second << " key " << c.key);
        click(at(c.from.first, c.from.second));
        // The click changes the selection too, so counting starts again after it.
        changes = 0;
        EXPECT_TRUE(handled(c.key));
        EXPECT_EQ(current(), c.to);
        EXPECT_EQ(selectedCells(), Cells{c.to});
        EXPECT_EQ(changes, 2); // deselected and selected again, also at an edge
        EXPECT_EQ(T::destinationCell(*grid)->Left, c.to.first);
    }
    T::lastClickedCell(*grid) = nullptr;
    EXPECT_FALSE(handled(Qt::Key_Down));
}

TEST_F(Keyboard, ShiftArrowsExtendFromTheAnchorUntilAnArrowWithoutShift) {
    grid->CellSelectionMode = true;
    grid->SelectionMode = 1;
    click(at(2, 1));
    setKeys(true, false);
    key(Qt::Key_Down);
    EXPECT_EQ(selectedCells(), (Cells{{2, 1}, {3, 1}}));
    key(Qt::Key_Down);
    key(Qt::Key_Right);
    // The block spans the anchor 2,1 and the current cell 4,2: rows 2 to 4 by columns 1 to 2, six
    // cells.
    EXPECT_EQ(selectedCells(), (Cells{{2, 1}, {2, 2}, {3, 1}, {3, 2}, {4, 1}, {4, 2}}));
    setKeys(false, false);
    key(Qt::Key_Left);
    // The plain arrow starts from the current cell 4,2, not from the anchor 2,1, and so lands on
    // 4,1.
    EXPECT_EQ(selectedCells(), (Cells{{4, 1}}));
    EXPECT_TRUE(T::shiftKeyDownCell(*grid).IsNil());

    // Row mode: the anchor is the single selected row.
    grid->CellSelectionMode = false;
    click(at(6, 2));
    setKeys(true, false);
    key(Qt::Key_Up);
    key(Qt::Key_Up);
    EXPECT_EQ(selectedRows(), (Rows{4, 5, 6}));
    // A press forgets the anchor.
    setKeys(false, false);
    click(at(8, 2));
    setKeys(true, false);
    key(Qt::Key_Up);
    // The range starts at row 8, the row just pressed; an anchor kept from before would have
    // stretched it to row 6.
    EXPECT_EQ(selectedRows(), (Rows{7, 8}));
}

TEST_F(Keyboard, WithSelectionModeZeroShiftMovesASingleSelection) {
    click(at(2, 1));
    setKeys(true, false);
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    // Two steps take row 2 to row 4, and neither row 2 nor row 3 stays selected.
    EXPECT_EQ(selectedRows(), Rows{4});
    EXPECT_TRUE(T::shiftKeyDownCell(*grid).IsNil());
}

TEST_F(Keyboard, InRowModeLeftAndRightMoveOnlyTheColumnKept) {
    click(at(2, 1));
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    EXPECT_EQ(current(), std::pair(2, 3));
    EXPECT_EQ(selectedRows(), Rows{2});
    // Return acts on that column.
    grid->setColumnType(3, tabulon::CellTypeEditable);
    key(Qt::Key_Return);
    EXPECT_EQ(edited(), std::pair(2, 3));
}

TEST_F(Keyboard, AfterRowsArriveAndSortDownMovesOnFromTheChosenRow) {
    // Ascending, the new row "a" sorts before r0c0 and pushes the chosen row from 0 to 1, so Down
    // reaches r1c0 at row 2. Descending, r9c0 is chosen at row 0 and "a" goes to the end, so Down
    // reaches r8c0 at row 1.
    const struct {
        bool descending;
        std::pair<int, int> current; // of the row pressed on at display row 0
        QString below;               // column 0 of the row Down goes to
    } cases[] = {{false, {1, 1}, "r1c0"}, {true, {0, 1}, "r8c0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.descending);
        while (grid->RowCount() > 0) grid->RemoveRow(0);
        addRows(10);
        grid->CellSelectionMode = true;
        grid->SortColumn = 0;
        T::sortDesending(*grid) = c.descending;
        fireSort();
        click(at(0, 1));
        grid->AddRow(std::vector<QString>{"a", "x", "y", "z"}); // sorts first
        settleRows();
        fireSort();
        EXPECT_EQ(current(), c.current);
        EXPECT_EQ(selectedCells(), (Cells{c.current}));
        key(Qt::Key_Down);
        EXPECT_EQ(grid->Cell(c.current.first + 1, 0), c.below);
        EXPECT_EQ(selectedCells(), (Cells{{c.current.first + 1, 1}}));
    }
}

TEST_F(Keyboard, ColumnsALowerCountRemovedAreNeitherCurrentNorSelected) {
    grid->CellSelectionMode = true;
    click(at(3, 3));
    grid->setColumnCount(2);
    // Column 3 is gone, so the current cell falls back to the last column left, 1, in the same
    // row.
    EXPECT_EQ(current(), std::pair(3, 1));
    EXPECT_TRUE(handled(Qt::Key_Left));
    EXPECT_EQ(current(), std::pair(3, 0));
    // Counted in the grid's own collection, where a leftover key for a removed column would show
    // up.
    EXPECT_EQ(T::selectedCells(*grid)->Count(), 1);
    EXPECT_TRUE(T::selectedCells(*grid)->HasKey(QString("3:0")));
    EXPECT_TRUE(grid->EditCopy_Action());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "r3c0");
    // Columns that come back come back unselected.
    grid->setColumnCount(4);
    EXPECT_EQ(selectedCells(), (Cells{{3, 0}}));

    // Also on a row that never had the cells: its flags past the new count go.
    grid->AddRow(std::vector<QString>{"short"});
    T::addRowCompleteTimer(*grid)->Fire();
    const int shortRow = grid->RowCount() - 1;
    // The row was given one text only, so this writes a flag well past its cells.
    grid->setSelected(shortRow, 3, true);
    grid->setColumnCount(2);
    grid->setColumnCount(4);
    EXPECT_FALSE(grid->Selected(shortRow, 3));
    EXPECT_EQ(selectedCells(), (Cells{{3, 0}}));
}

TEST_F(Keyboard, WithNoRowsDownLeavesNothingSelectedAndReturnUnhandled) {
    grid->CellSelectionMode = true;
    click(at(0, 1));
    // Empties the storage directly, so the current cell still names row 0 when Down arrives. With
    // no last row to stop at, the row becomes -1 while the column stays.
    T::rows(*grid).clear();
    grid->ListCount = 0;
    EXPECT_TRUE(handled(Qt::Key_Down));
    EXPECT_EQ(current(), std::pair(-1, 1));
    EXPECT_EQ(T::selectedCells(*grid)->Count(), 0);
    EXPECT_FALSE(handled(Qt::Key_Return));
}

TEST_F(Keyboard, OtherKeysAreLeftToTheFramework) {
    click(at(2, 1));
    EXPECT_FALSE(handled(Qt::Key_unknown, QString(QChar(3))));
    EXPECT_FALSE(handled(Qt::Key_A, "a"));
    EXPECT_FALSE(handled(Qt::Key_Escape));
}

TEST_F(Keyboard, TheEditStaysOpenWhileTheGridIsUnfocusedOnlyItsLookChanges) {
    // Logged in the fixture: hiding the window at the end loses the focus too.
    edit(2, 1);
    grid->GotFocus.Attach([this] { log.push_back("got"); });
    grid->LostFocus.Attach([this] { log.push_back("lost"); });
    auto* other = new QLineEdit(&window);
    other->show();
    other->setFocus();
    EXPECT_EQ(edited(), std::pair(2, 1));
    // The editor's HasFocus follows the edit, while Active follows the grid's own focus.
    EXPECT_TRUE(editor().HasFocus());
    EXPECT_FALSE(editor().Active());
    grid->setFocus();
    EXPECT_TRUE(editor().Active());
    EXPECT_EQ(log, (std::vector<QString>{"lost", "got"}));
}

TEST_F(Keyboard, TabReachesTheGridOnlyWhenItAcceptsTabs) {
    auto* other = new QLineEdit(&window);
    other->show();
    grid->setFocus();
    std::vector<QString> keys;
    grid->KeyDown.Attach([&](const QString& k) {
        keys.push_back(k);
        return true;
    });
    grid->AcceptTabs = false;
    key(Qt::Key_Tab);
    EXPECT_TRUE(keys.empty());
    EXPECT_TRUE(other->hasFocus());
    grid->setFocus();
    grid->AcceptTabs = true;
    key(Qt::Key_Tab);
    key(Qt::Key_Backtab);
    // Tab and Backtab reach the owner as the same text, so the handler cannot tell them apart by
    // it.
    EXPECT_EQ(keys, (std::vector<QString>{"\t", "\t"}));
    EXPECT_TRUE(grid->hasFocus());
}

TEST_F(Keyboard, WheelAndContextualClicksGoToTheOwnerWithTheLayerPoint) {
    std::vector<QString> events;
    grid->MouseWheel.Attach([&](int x, int y, int dx, int dy) {
        events.push_back(QStringLiteral("wheel %1,%2 %3,%4").arg(x).arg(y).arg(dx).arg(dy));
        return true;
    });
    grid->ConstructContextualMenu.Attach([&](const tabulon::MenuItemRef&, int x, int y) {
        events.push_back(QStringLiteral("menu %1,%2").arg(x).arg(y));
        return false;
    });
    // An angle delta of -120 is one wheel notch; the pixel delta is left empty.
    QWheelEvent wheel(QPointF(150, 97), QPointF(grid->mapToGlobal(QPoint(150, 97))), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid, &wheel);
    EXPECT_EQ(grid->ScrollPositionY(), 0); // the owner handled it
    press(at(4, 2, 7, 3), Qt::RightButton);
    release(at(4, 2, 7, 3), Qt::RightButton);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_TRUE(events[0].startsWith("wheel 150,97 0,")); // the deltas are the canvas's
    // The press was 7 across and 3 down inside cell 4,2, whose corner is therefore at 200,108 in
    // the layer.
    EXPECT_EQ(events[1], "menu 207,111");
    // Passed on as the canvas computed them, the point made whole.
    EXPECT_TRUE(T::canvas(*grid).MouseWheelScrollingLayer.Raise(20.9, 30.2, -2, 7));
    // Fractions are cut off, not rounded: 20.9 becomes 20.
    EXPECT_EQ(events.back(), "wheel 20,30 -2,7");
    EXPECT_EQ(selectedRows(), Rows{}); // a contextual click selects nothing
}

} // namespace
} // namespace grid_interaction_test
