// The owner's row, cell and column operations and the add-row debounce.
#include "tests/grid/GridFixture.h"

#include "framework/Exceptions.h"

#include <functional>
#include <optional>

using namespace ruVexTabulon;
using framework::NilObjectException;
using framework::OutOfBoundsException;
using framework::Timer;

namespace {
// Drives a grid through its public calls and checks the results against internal state reached
// through Access. Rows are stored in one order and shown in another, so calls take display rows
// while Access::rows gives stored ones. Selections and cell addresses hold display rows, which is
// why they have to be renumbered when rows come, go or change order. Adding a row updates the
// counts at once but leaves layout to a single-shot timer, so tests call completeRows before they
// check heights or shifted selections. Repaints are checked by counting invalidates after
// forgetRequests and by seeing which cached pictures survive.
class Rows : public GridTest {
protected:
    using Texts = std::vector<QString>;
    // AddRow leaves this timer in ModeSingle while a layout is pending, and it is back in ModeOff
    // once completeRows has run it.
    Timer& debounce() { return *Access::addRowCompleteTimer(grid); }
};
} // namespace

TEST_F(Rows, ABurstOfRowsIsLaidOutOnceAfterTheLastOfThem) {
    grid.setColumnCount(4);
    grid.setHeadingHeight(22);
    for (int i = 0; i < 5; ++i) grid.AddRow({QString::number(i), "b", "c", "d"});
    // The counts don't wait for the timer: rows can be counted as soon as they are added, and only
    // the layout lags behind.
    EXPECT_EQ(grid.ListCount, 5);
    EXPECT_EQ(grid.RowCount(), 5);
    EXPECT_EQ(debounce().Mode(), Timer::ModeSingle);
    EXPECT_EQ(grid.ScrollingLayerHeight(), 10); // untouched until the burst ends
    // Clears the requests made while adding, so that the single invalidate expected below belongs
    // to the layout alone.
    grid.forgetRequests();
    completeRows();
    EXPECT_EQ(debounce().Mode(), Timer::ModeOff); // one run: nothing more is pending
    // Five rows need 5 * 22 + 22 = 132, less than the view, so the layer takes the minimum of 413.
    EXPECT_EQ(grid.ScrollingLayerHeight(), 413); // never lower than the view
    EXPECT_EQ(grid.invalidates, 1);

    for (int i = 5; i < 20; ++i) grid.AddRow({QString::number(i), "b", "c", "d"});
    completeRows();
    // Twenty rows of 22 under a heading of 22 make 462, which exceeds the view's 413 and so is
    // used as it is.
    EXPECT_EQ(grid.ScrollingLayerHeight(), 20 * 22 + 22);

    // A row of the texts given, whatever the column count.
    grid.AddRow(Texts{});
    grid.AddRow(QString("one"));
    // CellCount gives the index of the last cell, not the number of cells: -1 for a row without
    // cells, 0 for a row with one.
    EXPECT_EQ(Access::rows(grid)[20]->CellCount(), -1);
    EXPECT_EQ(Access::rows(grid)[21]->CellCount(), 0);
    EXPECT_EQ(grid.ListCount, 22);
}

TEST_F(Rows, CellsAreReadAndWrittenThroughTheirDisplayRow) {
    makeGrid(3);
    grid.SortColumn = 1;
    Access::sortDesending(grid) = true;
    // Descending order shows the three stored rows reversed, so display row 0 is stored row 2. The
    // write below must therefore land in the last stored row.
    EXPECT_EQ(grid.Cell(0, 0), "r2c0");
    grid.setCell(0, 0, "top");
    EXPECT_EQ(Access::rows(grid).back()->CellText(0), "top");
    grid.setCellTag(0, 2, 42);
    EXPECT_EQ(grid.CellTag(0, 2), QVariant(42));
    // A tag read past the last column yields false instead of raising, unlike Cell, which raises
    // for such a column. A negative column raises for both.
    EXPECT_EQ(grid.CellTag(0, 9), QVariant(false));
    grid.setCellChecked(1, 3, true);
    EXPECT_TRUE(grid.CellChecked(1, 3));
    EXPECT_FALSE(grid.CellChecked(1, 2));
    grid.setRowTag(2, "bottom");
    EXPECT_EQ(Access::rows(grid).front()->Tag(), QVariant("bottom"));
    EXPECT_EQ(grid.RowTag(2), QVariant("bottom"));

    // Types: a cell's own code, else its column's.
    grid.setColumnType(2, tabulon::CellTypeCheckBox);
    // CellType reports just the cell's own code, so it stays 0 although the column now has a type.
    // The fallback to the column happens in effectiveCellType.
    EXPECT_EQ(grid.CellType(0, 2), 0);
    EXPECT_EQ(Access::effectiveCellType(grid, 0, 2), tabulon::CellTypeCheckBox);
    grid.setCellType(0, 2, tabulon::CellTypeEditable);
    EXPECT_EQ(Access::effectiveCellType(grid, 0, 2), tabulon::CellTypeEditable);
    // Code 0 means the cell has no type of its own, so writing it hands the cell back to its
    // column's type.
    grid.setCellType(0, 2, 0);
    EXPECT_EQ(Access::effectiveCellType(grid, 0, 2), tabulon::CellTypeCheckBox);
    // A negative row or column yields 0 here and does not raise, in contrast to the public cell
    // calls.
    EXPECT_EQ(Access::effectiveCellType(grid, -1, 0), 0);
    EXPECT_EQ(Access::effectiveCellType(grid, 0, -1), 0);
}

TEST_F(Rows, BadRowsAndColumnsRaiseBeforeAnythingChanges) {
    makeGrid(3);
    grid.AddRow(QString("short"));
    // Row -1 is reported as a nil row by these calls, whereas a row past the end is out of bounds.
    // RemoveRow differs: it raises OutOfBoundsException for -1 as well.
    const std::function<void()> nilRow[] = {
        [&] { grid.Cell(-1, 0); },           [&] { grid.setCell(-1, 0, "x"); },
        [&] { grid.CellTag(-1, 0); },        [&] { grid.setCellChecked(-1, 0, true); },
        [&] { grid.setCellType(-1, 0, 1); }, [&] { grid.RowTag(-1); },
        [&] { grid.setRowPicture(-1, {}); },
    };
    for (const auto& call : nilRow) EXPECT_THROW(call(), NilObjectException);
    // The grid has rows 0 to 3 and columns 0 to 3, so 4 is the first bad index in both directions.
    // Cell(3, 4) aims at the short row: its missing cells are readable only up to the column
    // count.
    const std::function<void()> outOfBounds[] = {
        [&] { grid.Cell(4, 0); },       [&] { grid.setCell(4, 0, "x"); }, [&] { grid.Cell(0, 4); },
        [&] { grid.Cell(0, -1); },      [&] { grid.setCell(0, 4, "x"); }, [&] { grid.RemoveRow(4); },
        [&] { grid.RemoveRow(-1); },    [&] { grid.CellTag(0, -1); },     [&] { grid.CellChecked(4, 0); },
        [&] { grid.Cell(3, 4); },
    };
    for (const auto& call : outOfBounds) EXPECT_THROW(call(), OutOfBoundsException);
    EXPECT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(grid.ListCount, 4);

    // A row shorter than the column count reads its missing cells as empty,
    // and writing one gives it the cells up to it.
    EXPECT_EQ(grid.Cell(3, 3), "");
    // The row held only cell 0. Writing cell 2 also creates cell 1 as empty text, so the last
    // index becomes 2.
    grid.setCell(3, 2, "third");
    EXPECT_EQ(Access::rows(grid)[3]->CellCount(), 2);
    EXPECT_EQ(grid.Cell(3, 2), "third");
    EXPECT_EQ(grid.Cell(3, 1), "");
}

TEST_F(Rows, RemovingARowKeepsCountsLayoutAndSelectionsTrue) {
    grid.setHeadingHeight(20);
    makeGrid(30);
    grid.setSelected(5, true);
    grid.setSelected(20, 1, true);
    grid.setSelected(2, 2, true);
    // In an address Left is the row and Right is the column, matching the "row:column" keys of the
    // selected cells.
    Access::lastClickedCell(grid) = MakeCellAddress(20, 1);
    const int height = grid.ScrollingLayerHeight();
    cachePicture("1:1");

    grid.RemoveRow(3);
    EXPECT_EQ(grid.ListCount, 29);
    EXPECT_EQ(grid.RowCount(), 29);
    // The height changes within RemoveRow itself, with no completeRows in between: 30 * 22 + 20 =
    // 680 becomes 658.
    EXPECT_EQ(grid.ScrollingLayerHeight(), height - 22);
    EXPECT_FALSE(cached("1:1"));
    EXPECT_EQ(grid.Cell(3, 0), "r4c0");
    // The selections and the focus cell move up with their rows.
    EXPECT_TRUE(Access::selectedRows(grid)->HasKey(std::int64_t(4)));
    EXPECT_FALSE(Access::selectedRows(grid)->HasKey(std::int64_t(5)));
    EXPECT_TRUE(Access::selectedCells(grid)->HasKey(QString("19:1")));
    // Row 2 lies above the removed row 3, so its key must stay put while 5 becomes 4 and 20
    // becomes 19.
    EXPECT_TRUE(Access::selectedCells(grid)->HasKey(QString("2:2")));
    EXPECT_EQ(Access::lastClickedCell(grid)->Left, 19);

    // Descending: display row 0 is the last stored row.
    grid.SortColumn = 0;
    Access::sortDesending(grid) = true;
    grid.RemoveRow(0);
    EXPECT_EQ(Access::rows(grid).back()->CellText(0), "r28c0");
    // The keys are display rows: with 28 rows left, stored row 4 is shown at 27 - 4 = 23.
    EXPECT_TRUE(Access::selectedRows(grid)->HasKey(std::int64_t(23))); // "r5": stored 4 of 28
    grid.ClearSelections();
    for (int r = 0; r < grid.RowCount(); ++r) EXPECT_FALSE(grid.Selected(r)) << r;

    // Down to the view's height, never below.
    while (grid.RowCount() > 2) grid.RemoveRow(0);
    // Two rows would need only 2 * 22 + 20 = 64, so the minimum applies again.
    EXPECT_EQ(grid.ScrollingLayerHeight(), 413);
}

TEST_F(Rows, RemovingTheEditedRowEndsTheEditAndOthersMoveIt) {
    makeGrid(10);
    Access::setEditingCell(grid, MakeCellAddress(6, 2));
    // Row 2 is above the edited row 6, so the edit goes on at row 5. Removing row 5 next then hits
    // the edited row itself.
    grid.RemoveRow(2);
    ASSERT_FALSE(Access::editingCell(grid).IsNil());
    EXPECT_EQ(Access::editingCell(grid)->Left, 5);
    grid.RemoveRow(5);
    EXPECT_TRUE(Access::editingCell(grid).IsNil());
}

// An address that the removal of rows or columns leaves past the end moves
// to the new last row or column, or goes when none is left; a row added
// afterwards is not taken for the one it names.
TEST_F(Rows, AddressesPastTheLastRowOrColumnMoveToTheLastOrGo) {
    using Address = std::optional<std::pair<int, int>>;
    const struct {
        const char* name;
        bool descending;
        std::function<void(tabulon&)> remove;
        // Holds nothing when the removal leaves no row or no column for an address to name.
        Address after; // of addresses at (4, 3) in a grid of 5 rows and 4 columns
    } cases[] = {
        {"the last row", false, [](tabulon& g) { g.RemoveRow(4); }, std::pair(3, 3)},
        {"the last row shown in descending order", true, [](tabulon& g) { g.RemoveRow(4); }, std::pair(3, 3)},
        {"every row, the last first", false,
         [](tabulon& g) {
             while (g.RowCount() > 0) g.RemoveRow(g.RowCount() - 1);
         },
         std::nullopt},
        {"the last two columns", false, [](tabulon& g) { g.setColumnCount(2); }, std::pair(4, 1)},
        {"every column", false, [](tabulon& g) { g.setColumnCount(0); }, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        while (grid.RowCount() > 0) grid.RemoveRow(0);
        makeGrid(5);
        grid.SortColumn = 0;
        Access::sortDesending(grid) = c.descending;
        // These point at the grid's own address fields, so the loops below see whatever the
        // removal and the later layout write into them.
        CellAddress* const addresses[] = {&Access::lastClickedCell(grid), &Access::shiftKeyDownCell(grid),
                                          &Access::lastDragCell(grid), &Access::destinationCell(grid)};
        // Row 4 and column 3 are the last of each, so every removal below takes away the place the
        // addresses name or leaves it past the end.
        for (CellAddress* a : addresses) *a = MakeCellAddress(4, 3);
        c.remove(grid);
        for (CellAddress* a : addresses) {
            ASSERT_EQ(bool(*a), c.after.has_value());
            if (!c.after) continue;
            EXPECT_EQ(std::pair((*a)->Left, (*a)->Right), *c.after);
        }
        if (!c.after) continue;
        // Taken before the new row arrives, as the row the address names now. The final check
        // compares rows and not numbers, so an address may be renumbered as long as it still leads
        // to this row.
        const auto named = Access::getSortedRow(grid, c.after->first);
        grid.AddRow({"new", "", "", ""});
        completeRows();
        for (CellAddress* a : addresses) EXPECT_TRUE(Access::getSortedRow(grid, (*a)->Left) == named);
    }
}

TEST_F(Rows, RowsAddedUnderAReversedOrderWithNoSortKeepSelectionsTrue) {
    makeGrid(3);
    // The columns are 0 to 3, so column 7 has nothing to sort by, but the display order is still
    // reversed.
    grid.SortColumn = 7; // descending applies, yet no sort will run
    Access::sortDesending(grid) = true;
    grid.setSelected(0, true); // "r2"
    grid.AddRow({"new", "", "", ""});
    completeRows();
    // The new row is stored last and therefore shown first, which pushes "r2" from display row 0
    // to 1. The count of 1 below shows that the old key was moved and not merely copied.
    EXPECT_TRUE(Access::selectedRows(grid)->HasKey(std::int64_t(1)));
    EXPECT_TRUE(grid.Selected(1));
    EXPECT_EQ(Access::selectedRows(grid)->Count(), 1);
}

TEST_F(Rows, RowTagsAndPicturesAndTheirRepaints) {
    makeGrid(3);
    cachePicture("0:0");
    grid.forgetRequests();
    grid.setRowTag(1, 5);
    // A row tag asks for no repaint. A cell tag asks for one, yet keeps the cached cell pictures.
    EXPECT_EQ(grid.invalidates, 0);
    grid.setCellTag(1, 0, 5);
    EXPECT_EQ(grid.invalidates, 1);
    EXPECT_TRUE(cached("0:0"));

    auto picture = framework::New<framework::Picture>(3, 3);
    grid.setRowPicture(1, picture);
    EXPECT_TRUE(grid.RowPicture(1) == picture);
    EXPECT_TRUE(grid.RowPicture(0).IsNil());
    // A row picture drops the whole cache of cell pictures, not just those of its row, and leaves
    // a layout pending on the timer.
    EXPECT_TRUE(Access::renderedCells(grid).IsNil());
    EXPECT_EQ(debounce().Mode(), Timer::ModeSingle);
}

TEST_F(Rows, PerColumnSettingsGrowWhenWrittenAndReadDefaultsBeyond) {
    makeGrid(2);
    grid.setColumnAlignment(5, tabulon::AlignCenter);
    // Writing column 5 extends the list to six entries and fills the gap with 0, the default.
    // Reading column 6 returns that default as well.
    EXPECT_EQ(Access::columnAlignments(grid), (std::vector<Int32>{0, 0, 0, 0, 0, 2}));
    EXPECT_EQ(grid.ColumnAlignment(5), 2);
    EXPECT_EQ(grid.ColumnAlignment(6), 0);
    EXPECT_EQ(grid.ColumnAlignment(-1), 0);

    const std::function<void(Int32)> setters[] = {
        [&](Int32 c) { grid.setColumnAlignment(c, 3); }, [&](Int32 c) { grid.setColumnType(c, 2); },
        [&](Int32 c) { grid.setColumnCheckAll(c, true); }, [&](Int32 c) { grid.setColumnCheckAllChecked(c, true); }};
    for (const auto& set : setters) {
        // A negative column changes and repaints nothing.
        Access::renderedHeading(grid) = framework::New<framework::Picture>(1, 1);
        // Set up anew for each setter, because the previous one may have dropped the cell pictures
        // and did drop the heading.
        cachePicture("0:0");
        grid.forgetRequests();
        set(-1);
        EXPECT_FALSE(Access::renderedHeading(grid).IsNil());
        EXPECT_EQ(grid.invalidates, 0);
        set(1);
        EXPECT_TRUE(Access::renderedHeading(grid).IsNil());
        EXPECT_EQ(grid.invalidates, 1);
    }
    // These values come from the set(1) calls in the loop above. Columns that were not written
    // still read as 0 or false.
    EXPECT_EQ(grid.ColumnAlignment(1), 3);
    EXPECT_EQ(grid.ColumnType(1), 2);
    EXPECT_EQ(grid.ColumnType(0), 0);
    EXPECT_TRUE(grid.ColumnCheckAll(1));
    EXPECT_FALSE(grid.ColumnCheckAll(9));
    EXPECT_TRUE(Access::columnCheckAllChecked(grid, 1));
    EXPECT_FALSE(Access::columnCheckAllChecked(grid, 2));

    // Alignment and type drop the cell pictures too; check-all boxes only the heading's.
    cachePicture("0:0");
    grid.setColumnCheckAll(0, true);
    EXPECT_TRUE(cached("0:0"));
    grid.setColumnType(0, 1);
    EXPECT_FALSE(cached("0:0"));

    // While a cell is edited, the editor takes its column's alignment.
    Access::setEditingCell(grid, MakeCellAddress(0, 2));
    // The edited cell is in column 2, so the editor follows this change at once. The change to
    // column 3 below must leave it alone.
    grid.setColumnAlignment(2, tabulon::AlignRight);
    EXPECT_EQ(Access::edit(grid)->Alignment(), tabulon::AlignRight);
    grid.setColumnAlignment(3, tabulon::AlignCenter);
    EXPECT_EQ(Access::edit(grid)->Alignment(), tabulon::AlignRight);
}

TEST_F(Rows, AddingAColumnGivesItsEntryHeadingAndAlignmentToTheNewColumn) {
    makeGrid(2);
    grid.ColumnHeadings = {"col1", "col2", "col3", "col4"};
    grid.AddColumn("100", "NewCol");
    EXPECT_EQ(grid.ColumnCount(), 5);
    EXPECT_EQ(grid.ColumnWidths(), "100,100,120,*,100");
    EXPECT_EQ(grid.ColumnHeadings.back(), "NewCol");
    EXPECT_EQ(Access::columnAlignments(grid), (std::vector<Int32>{0, 0, 0, 0, 0}));
    // The rows were built with four cells, so the added column reads as empty in them.
    EXPECT_EQ(grid.Cell(1, 4), "");

    // On a grid with no ColumnWidths and no headings yet, column 0 keeps a
    // share and the new heading stands over the new column.
    RecordingGrid& fresh = *new RecordingGrid(&window);
    fresh.resize(300, 200);
    fresh.AddColumn("100", "first");
    EXPECT_EQ(fresh.ColumnWidths(), "100");
    fresh.AddColumn("50", "second");
    EXPECT_EQ(fresh.ColumnWidths(), "100,50");
    fresh.setColumnCount(3);
    fresh.AddColumn("40", "fourth");
    // The third column came from setColumnCount and had no width, so it gets "*" and an empty
    // heading. Without these fillers "40" and "fourth" would slip onto column 2.
    EXPECT_EQ(fresh.ColumnWidths(), "100,50,*,40");
    EXPECT_EQ(fresh.ColumnHeadings, (std::vector<QString>{"first", "second", "", "fourth"}));

    RecordingGrid& counted = *new RecordingGrid(&window);
    counted.resize(300, 200);
    counted.setColumnCount(1);
    counted.AddColumn("100", "second");
    EXPECT_EQ(counted.ColumnWidths(), "*,100");
    EXPECT_EQ(counted.ColumnHeadings, (std::vector<QString>{"", "second"}));
    // The "*" column takes what the fixed one leaves: 300 - 100 = 200.
    EXPECT_EQ(tabulonTestAccess::translateColumnWidths(counted), (std::vector<Int32>{200, 100}));

    // After a lower count the new column takes its own entry, heading and
    // alignment, not those of a column the count removed.
    RecordingGrid& lowered = *new RecordingGrid(&window);
    lowered.resize(648, 200);
    lowered.setColumnCount(4);
    lowered.setColumnWidths("100,100,120,*");
    lowered.ColumnHeadings = {"col1", "col2", "col3", "col4"};
    lowered.setColumnAlignment(2, tabulon::AlignRight);
    // Lowering the count leaves four widths and headings behind for two columns. AddColumn has to
    // cut them to two before appending, or "60" would land behind the old entries.
    lowered.setColumnCount(2);
    lowered.AddColumn("60", "NewCol");
    EXPECT_EQ(lowered.ColumnWidths(), "100,100,60");
    EXPECT_EQ(lowered.ColumnHeadings, (std::vector<QString>{"col1", "col2", "NewCol"}));
    EXPECT_EQ(lowered.ColumnAlignment(2), tabulon::AlignDefault);
    // With no "*" left among the entries, the widths are used as given and the rest of the 648 is
    // not shared out.
    EXPECT_EQ(tabulonTestAccess::translateColumnWidths(lowered), (std::vector<Int32>{100, 100, 60}));
}
