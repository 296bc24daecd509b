// Presses, releases and double clicks on the grid, and the two timers a
// press arms.
#include "framework/Dialogs.h"
#include "tests/grid/InteractionFixture.h"

#include <functional>

namespace grid_interaction_test {
namespace {

// Adds a record of the grid's events to the interaction fixture. The tests drive the grid with
// press, release, click and doubleClick, fire its timers by hand, and then compare this log, the
// selection and the current cell.
class MousePress : public GridInteraction {
protected:
    // One entry per event, in the order raised. Tests clear it between steps so that a later
    // comparison sees only the events of that step.
    std::vector<QString> log;

    // The handlers for HeaderPressed and DoubleClick return false, which lets the grid go on with
    // its own sorting or editing. Returning true takes the event over, as some tests do with a
    // handler of their own.
    void logEvents() {
        grid->CellAction.Attach([this](int r, int c) { log.push_back(QStringLiteral("action %1,%2").arg(r).arg(c)); });
        grid->HeaderPressed.Attach([this](int c) {
            log.push_back(QStringLiteral("header %1").arg(c));
            return false;
        });
        grid->DoubleClick.Attach([this](int r, int c) {
            log.push_back(QStringLiteral("double %1,%2").arg(r).arg(c));
            return false;
        });
        grid->CellGotFocus.Attach([this](int r, int c) { log.push_back(QStringLiteral("got %1,%2").arg(r).arg(c)); });
        grid->CellLostFocus.Attach([this](int r, int c) { log.push_back(QStringLiteral("lost %1,%2").arg(r).arg(c)); });
    }
    void makeEditable(int column) { grid->setColumnType(column, tabulon::CellTypeEditable); }
};

// ---- selection by presses ----

struct Press {
    int row;
    int column;
    // The order of the two flags matters in the tables below: {5, 1, true} is a Shift press, {5,
    // 1, false, true} a Command press.
    bool shift = false;
    bool command = false;
};

// The rows and cells are the selection expected after the last press. In row mode the cells stay
// empty, in cell mode the rows.
struct PressCase {
    const char* name;
    bool cellMode;
    int selectionMode;
    std::vector<Press> presses;
    Rows rows;
    Cells cells;
};

TEST_F(MousePress, PressesSelectRowsAndCellsAsTheModifiersAndModesSay) {
    // Shift extends from the last press and keeps the rest. In the last row case, 0 is pressed,
    // Command adds 3, and Shift on 5 adds 3 to 5, which gives 0, 3, 4, 5. In cell mode Shift fills
    // no range: (3, 1) and then (5, 2) select just those two.
    const PressCase cases[] = {
        {"row: a press replaces", false, 1, {{3, 1}, {5, 2}}, {5}, {}},
        {"row: mode 0 ignores Shift and Command", false, 0, {{3, 1}, {5, 1, true}, {7, 1, false, true}}, {7}, {}},
        {"row: Command adds", false, 1, {{3, 1}, {5, 1, false, true}}, {3, 5}, {}},
        {"row: Shift adds the range", false, 1, {{3, 1}, {7, 2, true}}, {3, 4, 5, 6, 7}, {}},
        {"row: Shift upward", false, 1, {{7, 0}, {3, 0, true}}, {3, 4, 5, 6, 7}, {}},
        {"row: Shift without an earlier press", false, 1, {{7, 1, true}}, {7}, {}},
        {"row: Shift keeps what Command added", false, 1, {{0, 0}, {3, 0, false, true}, {5, 0, true}}, {0, 3, 4, 5}, {}},
        {"cell: a press replaces", true, 1, {{3, 1}, {5, 2}}, {}, {{5, 2}}},
        {"cell: mode 0 ignores Shift", true, 0, {{3, 1}, {5, 2, true}}, {}, {{5, 2}}},
        {"cell: Command adds", true, 1, {{3, 1}, {5, 2, false, true}}, {}, {{3, 1}, {5, 2}}},
        {"cell: Shift adds the one cell", true, 1, {{3, 1}, {5, 2, true}}, {}, {{3, 1}, {5, 2}}},
    };
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.name);
        grid->ClearSelections();
        // The start of a Shift range must not carry over from the case before. The case without an
        // earlier press follows one that ended on row 3, and would otherwise be able to select 3
        // to 7 instead of 7 alone.
        T::lastClickedCell(*grid) = nullptr;
        grid->CellSelectionMode = c.cellMode;
        grid->SelectionMode = c.selectionMode;
        for (const Press& p : c.presses) {
            setKeys(p.shift, p.command);
            click(at(p.row, p.column));
        }
        setKeys(false, false);
        EXPECT_EQ(selectedRows(), c.rows);
        EXPECT_EQ(selectedCells(), c.cells);
        // The current cell is that of the last press in every case, whichever modifiers were held
        // and whatever else stayed selected.
        EXPECT_EQ(current(), std::pair(c.presses.back().row, c.presses.back().column));
    }
}

TEST_F(MousePress, APressInNoCellClearsOnlyInAnExtendingModeWithoutModifiers) {
    struct Case {
        int selectionMode;
        bool shift;
        bool cleared;
    };
    for (const Case& c : {Case{0, false, false}, Case{1, false, true}, Case{1, true, false}, Case{2, false, true}}) {
        SCOPED_TRACE(testing::Message() << "mode " << c.selectionMode << " shift " << c.shift);
        grid->SelectionMode = c.selectionMode;
        // The modifiers go up before the press on row 3, so each case starts with row 3 alone
        // selected and not with an addition to the selection of the case before.
        setKeys(false, false);
        click(at(3, 1));
        setKeys(c.shift, false);
        click(nowhere());
        EXPECT_EQ(selectedRows(), c.cleared ? Rows{} : Rows{3});
        // The pair (-2, -2) stands for no current cell. It goes together with the selection:
        // either both are cleared or both stay.
        EXPECT_EQ(current(), c.cleared ? std::pair(-2, -2) : std::pair(3, 1));
    }
}

// ---- the heading ----

TEST_F(MousePress, HeadingClicksSortThenReverseAndANewColumnKeepsTheDirection) {
    logEvents();
    // Column 2 runs against the row numbers, from "k9" in row 0 to "k0" in row 9. An ascending
    // sort on it therefore brings "r9c0" to the top, which a sort on column 0 would not.
    for (int r = 0; r < 10; ++r) grid->setCell(r, 2, QStringLiteral("k%1").arg(9 - r));

    // Columns are 100 wide here, so x 250 lies in column 2, x 50 in column 0 and x 350 in column
    // 3.
    click(heading(250));
    EXPECT_EQ(grid->SortColumn, 2);
    // A new sort column takes effect when the sort timer fires, so the test fires it before
    // reading the order.
    fireSort();
    EXPECT_EQ(grid->Cell(0, 0), "r9c0");

    // A second click on the same heading reverses the order at once: "r0c0" is read at the top
    // without firing the sort timer.
    click(heading(250));
    EXPECT_TRUE(T::sortDesending(*grid));
    EXPECT_EQ(grid->Cell(0, 0), "r0c0");

    click(heading(50));
    EXPECT_EQ(grid->SortColumn, 0);
    fireSort();
    EXPECT_TRUE(T::sortDesending(*grid));
    EXPECT_EQ(grid->Cell(0, 0), "r9c0");
    EXPECT_EQ(log, (std::vector<QString>{"header 2", "header 2", "header 0"}));

    // A press on a cell released over the heading is a heading click too.
    press(at(4, 1));
    release(heading(150));
    EXPECT_EQ(grid->SortColumn, 1);
    EXPECT_EQ(log.back(), "header 1");

    // The owner may take the click over.
    grid->HeaderPressed.Attach([](int) { return true; });
    // With the handler returning true the click on column 3 leaves the sort column at 1.
    click(heading(350));
    EXPECT_EQ(grid->SortColumn, 1);
}

TEST_F(MousePress, ReversingTheOrderKeepsTheSelectionOnItsRows) {
    grid->SortColumn = 0;
    fireSort();
    click(at(2, 0));
    click(heading(50)); // reverses: "r2c0" is now shown at row 7
    ASSERT_EQ(grid->Cell(7, 0), "r2c0");
    EXPECT_EQ(selectedRows(), Rows{7});
    // The collection is keyed by display row. After the reversal it must hold key 7 in place of
    // key 2, with no stale key left beside it, hence the check of both the count and the key.
    EXPECT_EQ(T::selectedRows(*grid)->Count(), 1);
    EXPECT_TRUE(T::selectedRows(*grid)->HasKey(std::int64_t(7)));
    // So clearing the selection clears that row.
    grid->ClearSelections();
    EXPECT_EQ(selectedRows(), Rows{});
}

// The current cell stays on the row the user chose, wherever the heading's
// sort or reversal shows it.
TEST_F(MousePress, AfterAHeadingReleaseSortsReturnActsOnTheChosenRow) {
    logEvents();
    grid->CellSelectionMode = true;
    grid->setColumnType(1, tabulon::CellTypeCheckBox);
    grid->setCell(0, 0, "z"); // sorts last
    press(at(0, 1));          // beside the box
    // The release over column 0 asks for a sort on that column, which takes the pressed row from
    // display row 0 to 9 once the timer fires.
    release(heading(50));
    fireSort();
    ASSERT_EQ(grid->Cell(9, 0), "z");
    EXPECT_EQ(selectedCells(), (Cells{{9, 1}}));
    EXPECT_EQ(current(), std::pair(9, 1));
    log.clear();
    key(Qt::Key_Return);
    EXPECT_EQ(log, std::vector<QString>{"action 9,1"});
    EXPECT_TRUE(grid->CellChecked(9, 1));
    // Display row 0 now shows another row. Had the current cell kept its old number, Return would
    // have checked the box here.
    EXPECT_FALSE(grid->CellChecked(0, 1));
}

TEST_F(MousePress, AReversalMovesTheCurrentCellWithItsRow) {
    grid->CellSelectionMode = true;
    grid->SortColumn = 0;
    fireSort();
    press(at(2, 1));
    release(heading(50)); // reverses: "r2c0" is now shown at row 7
    EXPECT_EQ(current(), std::pair(7, 1));
    // The step down starts from the moved cell, from 7 to 8. In descending order row 8 shows 9 - 8
    // = 1, so "r1c0".
    key(Qt::Key_Down);
    EXPECT_EQ(selectedCells(), (Cells{{8, 1}}));
    EXPECT_EQ(grid->Cell(8, 0), "r1c0");
}

// Whatever the owner did to the display order around the release, the
// current cell and the selection stay on the row pressed, at once and after
// the sort the release may ask for.
TEST_F(MousePress, AHeadingReleaseThatReordersKeepsTheCurrentCellAndSelectionOnThePressedRow) {
    // Both cases first sort descending. In the first, display row 2 shows 9 - 2 = 7, so "r7c0". In
    // the second, the cleared sort column brings back the order in which the rows were added, so
    // row 2 shows "r2c0" until the release sorts on column 1.
    const struct {
        const char* name;
        int sortColumn;
        std::function<void(tabulon&)> beforePress;
        bool headerAddsRow;
        QPoint release;
        QString pressedRow; // column 0 of the row pressed at display row 2
    } cases[] = {
        {"a HeaderPressed handler adds a row, the release reverses", 0, [](tabulon&) {}, true, heading(50), "r7c0"},
        {"the owner cleared the sort column, the release sorts descending", 1,
         [](tabulon& g) { g.SortColumn = -1; }, false, heading(150), "r2c0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        while (grid->RowCount() > 0) grid->RemoveRow(0);
        addRows(10);
        // The handler of the case before would otherwise add a row in this case too.
        grid->HeaderPressed.Detach();
        grid->CellSelectionMode = true;
        grid->SortColumn = c.sortColumn;
        T::sortDesending(*grid) = true;
        fireSort();
        c.beforePress(*grid);
        if (c.headerAddsRow)
            grid->HeaderPressed.Attach([this](int) {
                grid->AddRow(std::vector<QString>{"new", "", "", ""});
                return false;
            });
        press(at(2, 1));
        ASSERT_EQ(grid->Cell(2, 0), c.pressedRow);
        release(c.release);
        // The first pass checks the state straight after the release. The fireSort at the end of
        // the loop body then runs the sort that the second pass checks.
        for (const char* when : {"after the release", "after the sort"}) {
            SCOPED_TRACE(when);
            const auto [row, column] = current();
            EXPECT_EQ(column, 1);
            // Without a current cell the row would be -2, which is no row to read a cell from, so
            // the test stops here.
            ASSERT_GE(row, 0);
            EXPECT_EQ(grid->Cell(row, 0), c.pressedRow);
            EXPECT_EQ(selectedCells(), (Cells{{row, 1}}));
            // Every key names its selected cell.
            EXPECT_EQ(T::selectedCells(*grid)->Count(), 1);
            EXPECT_TRUE(T::selectedCells(*grid)->HasKey(CellKey(row, 1)));
            fireSort();
        }
    }
}

TEST_F(MousePress, AHeadingClickRightOfTheColumnsChangesNothing) {
    logEvents();
    grid->CellSelectionMode = true;
    // The columns end at x 350 and the layer at 400, so x 375 is heading with no column under it.
    // The event reports column -1 for it.
    grid->setColumnWidths("100,100,100,50");
    grid->setScrollingLayerWidth(400); // wider than the columns, as the opening leaves it
    click(heading(375));
    EXPECT_EQ(log.back(), "header -1");
    EXPECT_EQ(grid->SortColumn, -1);
    EXPECT_FALSE(T::sortDesending(*grid)); // a later sort is still ascending

    grid->SortColumn = 0;
    T::sortDesending(*grid) = true;
    fireSort();
    press(at(2, 1)); // "r7c1"
    // The order is already descending on column 0. A release treated as a click on the sorted
    // column would reverse it, and row 2 would no longer show "r7c0".
    release(heading(375));
    fireSort();
    EXPECT_EQ(grid->SortColumn, 0);
    EXPECT_EQ(grid->Cell(2, 0), "r7c0");
    EXPECT_EQ(selectedCells(), (Cells{{2, 1}}));
    EXPECT_EQ(current(), std::pair(2, 1));
}

// ---- check boxes ----

TEST_F(MousePress, ACheckBoxTogglesWithoutTouchingTheSelectionAndItsDoubleClickIsIgnored) {
    logEvents();
    grid->setColumnType(1, tabulon::CellTypeCheckBox);
    click(at(6, 3));
    const QPoint box = at(2, 1, 8, 10); // the box: 102..119 across, 2..19 down
    click(box);
    EXPECT_TRUE(grid->CellChecked(2, 1));
    EXPECT_EQ(selectedRows(), Rows{6});
    EXPECT_EQ(log, std::vector<QString>{"action 2,1"});

    log.clear();
    // The log shows two toggles and no "double" entry, so the box ends checked as it began.
    doubleClick(box);
    EXPECT_TRUE(grid->CellChecked(2, 1)); // off and on again
    EXPECT_EQ(log, (std::vector<QString>{"action 2,1", "action 2,1"}));

    // Beside the box the cell is pressed like any other.
    click(at(2, 1, 60));
    EXPECT_TRUE(grid->CellChecked(2, 1));
    EXPECT_EQ(selectedRows(), Rows{2});

    // The box's edges: its right and bottom edges lie outside it.
    struct Edge {
        int dx;
        int dy;
        bool inside;
    };
    for (const Edge& e : {Edge{1, 10, false}, Edge{2, 10, true}, Edge{19, 10, true}, Edge{20, 10, false},
                          Edge{8, 1, false}, Edge{8, 2, true}, Edge{8, 19, true}, Edge{8, 20, false}}) {
        SCOPED_TRACE(testing::Message() << e.dx << "," << e.dy);
        const bool before = grid->CellChecked(4, 1);
        click(at(4, 1, e.dx, e.dy));
        // The state must change exactly when the point is inside. For a checked box and a point
        // inside, true != true gives false; for a point outside, true != false leaves it true. The
        // state carries over from one edge to the next, which is why it is read before each click.
        EXPECT_EQ(grid->CellChecked(4, 1), before != e.inside);
    }
}

TEST_F(MousePress, ThePlaceOfRemovedColumnsHoldsNoBoxes) {
    logEvents();
    grid->setColumnType(3, tabulon::CellTypeCheckBox);
    grid->setColumnCheckAll(3, true);
    // The column loses its place in the grid after its box and check-all box were set up, so the
    // settings for column 3 exist while the column does not.
    grid->setColumnCount(2);
    click(at(2, 3, 8, 10)); // where column 3's box was
    click(heading(310));    // and its check-all box
    EXPECT_TRUE(log.empty());
    // Read from the row itself, since the grid has no column 3 to ask about any more.
    EXPECT_FALSE(T::rows(*grid)[2]->CellChecked(3));
    EXPECT_FALSE(T::columnCheckAllChecked(*grid, 3));
}

TEST_F(MousePress, InColumnZeroTheBoxStandsRightOfTheRowPicture) {
    grid->setColumnType(0, tabulon::CellTypeCheckBox);
    grid->setRowPicture(2, framework::New<framework::Picture>(4, 4));
    click(at(2, 0, 10)); // over the picture
    EXPECT_FALSE(grid->CellChecked(2, 0));
    EXPECT_EQ(selectedRows(), Rows{2});
    click(at(2, 0, 30)); // 2 + 22 = 24 onward
    EXPECT_TRUE(grid->CellChecked(2, 0));
}

TEST_F(MousePress, TheCheckAllBoxSetsEveryRowAndRaisesNothing) {
    logEvents();
    grid->setColumnType(1, tabulon::CellTypeCheckBox);
    grid->setColumnCheckAll(1, true);
    // One row is checked beforehand. If the check-all box flipped each row instead of setting it,
    // row 4 would end unchecked.
    grid->setCellChecked(4, 1, true);

    click(heading(110));
    EXPECT_TRUE(T::columnCheckAllChecked(*grid, 1));
    for (int r = 0; r < 10; ++r) EXPECT_TRUE(grid->CellChecked(r, 1)) << r;
    EXPECT_TRUE(T::preventDoubleClick(*grid));
    // Not taken: no release, so no sort, and no event at all.
    EXPECT_EQ(grid->SortColumn, -1);
    EXPECT_TRUE(log.empty());

    doubleClick(heading(110)); // its press turns the box off and on; the double click does nothing
    for (int r = 0; r < 10; ++r) EXPECT_TRUE(grid->CellChecked(r, 1)) << r;
    EXPECT_TRUE(log.empty());

    // Only within the box, and only in a check-box column.
    click(heading(125));
    EXPECT_TRUE(T::columnCheckAllChecked(*grid, 1));
    grid->setColumnCheckAll(2, true);
    click(heading(210));
    EXPECT_FALSE(T::columnCheckAllChecked(*grid, 2));
}

// ---- presses and the edit ----

TEST_F(MousePress, LeavingTheEditedCellStoresItsTextButTheHeadingDropsIt) {
    logEvents();
    makeEditable(1);
    doubleClick(at(2, 1));
    ASSERT_EQ(edited(), std::pair(2, 1));
    type("new");
    log.clear();

    click(at(5, 2));
    EXPECT_EQ(grid->Cell(2, 1), "new");
    // The action is raised before the focus is lost.
    EXPECT_EQ(log, (std::vector<QString>{"action 2,1", "lost 2,1"}));
    EXPECT_EQ(edited(), std::pair(-2, -2));
    EXPECT_FALSE(editor().Visible());
    EXPECT_EQ(selectedRows(), Rows{5});

    doubleClick(at(3, 1));
    type("gone");
    // The heading click ends the edit without storing "gone", and unlike the press on another cell
    // it leaves no current cell.
    click(heading(50));
    EXPECT_EQ(grid->Cell(3, 1), "r3c1");
    EXPECT_EQ(edited(), std::pair(-2, -2));
    EXPECT_EQ(current(), std::pair(-2, -2));
}

TEST_F(MousePress, APressInNoCellStoresTheEditAndEndsItOnlyWhenItClearsTheSelection) {
    makeEditable(1);
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        grid->SelectionMode = mode;
        doubleClick(at(2, 1));
        // Each pass types its own number, so the text stored by the pass before cannot satisfy the
        // check.
        type(QString::number(mode));
        click(nowhere());
        EXPECT_EQ(grid->Cell(2, 1), QStringLiteral("%1").arg(mode));
        EXPECT_EQ(edited(), mode == 0 ? std::pair(2, 1) : std::pair(-2, -2));
        // In mode 0 the edit is still open at this point. Escape ends it, so that the next pass
        // opens its own.
        key(Qt::Key_Escape);
    }
}

TEST_F(MousePress, ACheckBoxPressLeavesAnOpenEditAlone) {
    makeEditable(3);
    grid->setColumnType(1, tabulon::CellTypeCheckBox);
    doubleClick(at(1, 3));
    type("xy");
    click(at(4, 1, 8, 10));
    EXPECT_TRUE(grid->CellChecked(4, 1));
    EXPECT_EQ(edited(), std::pair(1, 3));
    EXPECT_EQ(editor().Text(), "xy");
    // The typed text is still only in the editor; the cell keeps its old text until the edit is
    // stored.
    EXPECT_EQ(grid->Cell(1, 3), "r1c3");
}

TEST_F(MousePress, APressTheOwnerTookIsStillTakenByTheGrid) {
    logEvents();
    std::vector<QString> clicks;
    grid->CellClick.Attach([&](int r, int c, int x, int y) {
        clicks.push_back(QStringLiteral("%1,%2 at %3,%4").arg(r).arg(c).arg(x).arg(y));
        // Returning true keeps the press from selecting anything. The grid still tracks the press,
        // which is why the later release over the heading logs "header 2".
        return true;
    });
    click(at(3, 1));
    press(at(4, 2, 30, 5));
    release(heading(250));
    // The positions are relative to the cell, not the view: (30, 5) is reported just as it was
    // passed to at(), and (50, 11) is its default.
    EXPECT_EQ(clicks, (std::vector<QString>{"3,1 at 50,11", "4,2 at 30,5"}));
    EXPECT_EQ(selectedRows(), Rows{});
    EXPECT_EQ(log, std::vector<QString>{"header 2"});
}

// ---- double clicks ----

TEST_F(MousePress, ADoubleClickEditsAnEditableCellOnly) {
    logEvents();
    makeEditable(1);
    doubleClick(at(2, 2));
    EXPECT_EQ(edited(), std::pair(-2, -2));
    doubleClick(at(2, 1));
    EXPECT_EQ(edited(), std::pair(2, 1));
    EXPECT_EQ(editor().Text(), "r2c1");
    // The whole text "r2c1" is selected when the edit opens, so typing replaces it.
    EXPECT_EQ(editor().SelLength(), 4);
    EXPECT_TRUE(editor().Visible());
    EXPECT_EQ(log, (std::vector<QString>{"double 2,2", "double 2,1", "got 2,1"}));

    // The owner may take a double click over.
    grid->DoubleClick.Attach([](int, int) { return true; });
    doubleClick(at(4, 1));
    EXPECT_EQ(edited(), std::pair(-2, -2));
}

TEST_F(MousePress, ADoubleClickInRowModeNeedsExactlyOneSelectedRow) {
    makeEditable(1);
    // Mode 0 ignores Command, so only an extending mode can leave two rows selected here.
    grid->SelectionMode = 1;
    click(at(0, 1));
    setKeys(false, true);
    doubleClick(at(2, 1)); // Command keeps row 0 selected
    EXPECT_EQ(selectedRows(), (Rows{0, 2}));
    EXPECT_EQ(edited(), std::pair(-2, -2));
}

TEST_F(MousePress, ADoubleClickOnTheEditedCellSelectsTheWordUnderThePointer) {
    makeEditable(1);
    grid->setCell(2, 1, "alpha beta");
    doubleClick(at(2, 1));
    // The first double click opens the edit with all ten characters selected. This one lands on
    // "alpha", so a selection of five from 0 tells the word from the whole text.
    doubleClick(at(2, 1, 8));
    EXPECT_EQ(editor().SelStart(), 0);
    EXPECT_EQ(editor().SelLength(), 5);
    EXPECT_TRUE(T::lastMouseDownInEdit(*grid));
}

TEST_F(MousePress, ADoubleClickOnThePinnedHeadingReportsTheCellUnderIt) {
    addRows(20);
    // The added rows make the layer tall enough to scroll this far. The assertion after it makes
    // sure that the offset was not limited.
    grid->setScrollPositionY(44);
    ASSERT_EQ(grid->ScrollPositionY(), 44);
    std::pair<int, int> reported{-2, -2};
    grid->DoubleClick.Attach([&](int r, int c) {
        reported = {r, c};
        return true;
    });
    doubleClick(heading(150));
    EXPECT_EQ(reported, std::pair(1, 1)); // layer y 10 + 44 = 54
}

// ---- the timers ----

TEST_F(MousePress, ClickAndWaitEditsTheCellStillUnderThePointerWhenItIsTheOnlySelection) {
    makeEditable(1);
    // Fires the wait's timer directly, without letting time pass, so what happens depends only on
    // the pointer, the selection and the edit at that moment.
    const auto hover = [&] { T::hoveringTimer(*grid)->Fire(); };

    click(at(2, 1));
    EXPECT_EQ(T::hoveringTimer(*grid)->Mode(), framework::Timer::ModeSingle);
    hover();
    EXPECT_EQ(edited(), std::pair(2, 1));

    // Already edited (as after a double click): what was typed stays.
    type("x");
    // Opening the edit again would load the cell's text over the typed "x".
    hover();
    EXPECT_EQ(editor().Text(), "x");

    click(at(4, 1));
    move(at(5, 1)); // the pointer left the cell
    hover();
    EXPECT_EQ(edited(), std::pair(-2, -2));

    grid->SelectionMode = 1;
    setKeys(false, true);
    click(at(6, 1)); // rows 4 and 6
    hover();
    EXPECT_EQ(edited(), std::pair(-2, -2));

    // A normal cell arms nothing.
    setKeys(false, false);
    // The timer is put to off first, so that a mode left by the earlier presses cannot be taken
    // for one set by this press.
    T::hoveringTimer(*grid)->setMode(framework::Timer::ModeOff);
    click(at(6, 2));
    EXPECT_EQ(T::hoveringTimer(*grid)->Mode(), framework::Timer::ModeOff);
}

// The event loop's view of the timer on the test clock: it fires once its
// period has passed since its wait began.
TEST_F(MousePress, EveryPressOnAnEditableCellWaitsItsOwnFullSecond) {
    makeEditable(1);
    double now = 1e9;
    framework::System::SetClock([&] { return now; });
    // The clock counts in microseconds and the period in milliseconds, hence the factors 1e6 and
    // 1000.
    const auto pass = [&](double seconds) {
        now += seconds * 1e6;
        framework::Timer& t = *T::hoveringTimer(*grid);
        if (t.IsRunning() && now >= t.WaitStarted() + t.Period() * 1000.0) t.Fire();
    };
    click(at(2, 1));
    pass(0.9);
    // The second press comes at 0.9 s and begins a new wait. At 1.0 s only 0.1 s of it has passed,
    // so nothing opens; at 1.9 s its full second is over and row 5 is edited. A wait counted from
    // the first press would have ended at 1.0 s.
    click(at(5, 1));
    pass(0.1);
    EXPECT_EQ(edited(), std::pair(-2, -2)) << "a second after the first press only";
    pass(0.9);
    EXPECT_EQ(edited(), std::pair(5, 1));
    // The clock function refers to the local variable now, so it must be removed before the test
    // returns.
    framework::System::SetClock(nullptr);
}

// The wait is for opening an edit: one opened by other means within the
// second (a double click, Return) and ended by the user stays ended.
TEST_F(MousePress, AnEditEndedWithinTheSecondOfItsPressIsNotOpenedAgain) {
    makeEditable(1);
    const struct {
        const char* name;
        bool byDoubleClick;
        Qt::Key end;
        QString stored;
    } cases[] = {
        {"double click, Return", true, Qt::Key_Return, "x"},
        {"double click, Escape", true, Qt::Key_Escape, "r2c1"},
        {"Return, Return", false, Qt::Key_Return, "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases that end with Return store "x", so the text is put back before each one.
        grid->setCell(2, 1, "r2c1");
        if (c.byDoubleClick) {
            doubleClick(at(2, 1));
        } else {
            click(at(2, 1));
            // This Return opens the edit on the clicked cell; the one sent later as the case's
            // ending key stores and closes it.
            key(Qt::Key_Return);
        }
        ASSERT_EQ(edited(), std::pair(2, 1));
        type("x");
        key(c.end);
        ASSERT_EQ(edited(), std::pair(-2, -2));
        // The second after the press ends: the timer acts if it still waits.
        if (T::hoveringTimer(*grid)->Mode() != framework::Timer::ModeOff) T::hoveringTimer(*grid)->Fire();
        EXPECT_EQ(edited(), std::pair(-2, -2));
        EXPECT_EQ(grid->Cell(2, 1), c.stored);
    }
}

TEST_F(MousePress, ThePressAndHoldBoxEndsThePressSoThatMovesAreNotDrags) {
    grid->DragReorderRows = true;
    grid->SelectionMode = 1;
    // The button stays down, so the holding timer is armed and still waiting when it is fired
    // below.
    press(at(2, 1));
    ASSERT_EQ(T::holdingTimer(*grid)->Mode(), framework::Timer::ModeSingle);

    QString shown;
    // The presenter takes the text instead of a box on the screen. It refers to a local string, so
    // it is removed as soon as the timer has fired.
    framework::SetMsgBoxPresenter([&](const QString& text) { shown = text; });
    T::holdingTimer(*grid)->Fire();
    framework::SetMsgBoxPresenter(nullptr);
    EXPECT_EQ(shown, "Hold Succedded");

    // The box took the release; the pointer then moves with no button down.
    buttons = Qt::NoButton;
    // If the press still counted as held, this move onto row 5 could drag row 2 or change the
    // selection.
    move(at(5, 1));
    EXPECT_EQ(selectedRows(), Rows{2});
    click(at(6, 1));
    EXPECT_EQ(selectedRows(), Rows{6});
    grid->DragReorderRows = false;
    // The click on row 6 is a new press, so the timer is turned off rather than left waiting at
    // the end of the test.
    T::holdingTimer(*grid)->setMode(framework::Timer::ModeOff);
}

} // namespace
} // namespace grid_interaction_test
