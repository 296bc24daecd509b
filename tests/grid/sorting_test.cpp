// Sorting: requests deferred to the sort timer, the stored ascending order,
// descending display, and what follows the rows: selections and the edit.
#include "tests/grid/GridFixture.h"

using namespace ruVexTabulon;
using framework::Timer;

namespace {
class Sorting : public GridTest {
protected:
    Sorting() {
        grid.setColumnCount(2);
        grid.setColumnWidths("100,*");
    }
    void fill(const std::vector<QString>& keys) {
        int n = 0;
        for (const QString& key : keys) grid.AddRow({key, QString::number(n++)});
    }
    void sortBy(int column, bool text) {
        grid.SortColumn = column;
        grid.StringSort = text;
        sortNow();
    }
    std::vector<QString> stored(int c) {
        std::vector<QString> texts;
        for (const auto& row : Access::rows(grid)) texts.push_back(row->CellText(c));
        return texts;
    }
    using Texts = std::vector<QString>;
};
} // namespace

TEST_F(Sorting, TextAndNumberSortsAscendingAndDescending) {
    const struct {
        Texts keys;
        bool text;
        Texts ascending;
    } cases[] = {
        {{"b", "a", "c"}, true, {"a", "b", "c"}},
        {{"b", "A", "a", "B"}, true, {"A", "a", "b", "B"}}, // case apart, equal texts keep their order
        {{"10", "9", "100"}, false, {"9", "10", "100"}},
        {{"10", "9", "100"}, true, {"10", "100", "9"}},
        {{"3", "x", "-1", "0", "y"}, false, {"-1", "x", "0", "y", "3"}}, // no number is 0
    };
    for (const auto& c : cases) {
        Access::rows(grid).clear();
        Access::sortDesending(grid) = false;
        fill(c.keys);
        sortBy(0, c.text);
        EXPECT_EQ(column(0), c.ascending);
        Access::sortDesending(grid) = true;
        EXPECT_EQ(column(0), Texts(c.ascending.rbegin(), c.ascending.rend()));
        EXPECT_EQ(stored(0), c.ascending); // stored ascending all the same
    }
}

TEST_F(Sorting, EqualKeysKeepTheirOrderThroughEverySort) {
    // A numeric sort of texts reorders nothing; bursts of added rows re-sort stably.
    fill({"a", "b", "c", "d"});
    sortBy(0, false);
    EXPECT_EQ(column(1), (Texts{"0", "1", "2", "3"}));
    grid.setColumnCount(3);
    for (int burst = 0; burst < 3; ++burst) {
        grid.AddRow({"k", "x", QString::number(burst)});
        grid.AddRow({"a", "y", QString::number(burst)});
        sortBy(0, true);
    }
    EXPECT_EQ(column(0), (Texts{"a", "a", "a", "a", "b", "c", "d", "k", "k", "k"}));
    EXPECT_EQ(column(2), (Texts{"", "0", "1", "2", "", "", "", "0", "1", "2"}));
}

TEST_F(Sorting, RequestsAreDeferredAndOnlyAValidColumnSorts) {
    fill({"b", "a"});
    grid.SortColumn = 0;
    Access::doSort(grid, nullptr);
    Access::doSort(grid, nullptr);
    EXPECT_EQ(Access::sortTimer(grid)->Mode(), Timer::ModeSingle);
    EXPECT_EQ(column(0), (Texts{"b", "a"})); // nothing sorted yet
    Access::sortTimer(grid)->Fire();
    EXPECT_EQ(column(0), (Texts{"a", "b"}));

    // No column, or one not below ColumnCount: nothing changes, nothing is dropped or rebuilt.
    Access::rows(grid).clear();
    fill({"b", "a"});
    grid.setSelected(0, true);
    Access::selectedRows(grid)->setValue(std::int64_t(7), true); // a stale key stays as it is
    for (const int sortColumn : {-1, 2, 5}) {
        cachePicture("0:0");
        sortBy(sortColumn, true);
        EXPECT_EQ(column(0), (Texts{"b", "a"}));
        EXPECT_TRUE(cached("0:0"));
        EXPECT_TRUE(Access::selectedRows(grid)->HasKey(std::int64_t(7)));
    }
}

TEST_F(Sorting, RowsLackingTheSortCellSortAsEmpty) {
    grid.setColumnCount(3);
    grid.AddRow({"x", "y", "5"});
    grid.AddRow(QString("short")); // one cell, in a three-column grid
    grid.AddRow({"x", "y", "-2"});
    sortBy(2, false);
    EXPECT_EQ(column(2), (Texts{"-2", "", "5"}));
    sortBy(2, true);
    EXPECT_EQ(column(2), (Texts{"", "-2", "5"}));
    EXPECT_EQ(column(0), (Texts{"short", "x", "x"}));
}

TEST_F(Sorting, SelectionsFollowTheirRowsToTheirNewDisplayRows) {
    fill({"f", "a", "b", "c", "d", "e"});
    grid.setSelected(0, true);     // row "f"
    grid.setSelected(0, 1, true);  // its cell
    grid.setSelected(1, 0, true);  // a cell of row "a"
    sortBy(0, true);
    EXPECT_TRUE(grid.Selected(5));
    EXPECT_TRUE(Access::selectedRows(grid)->HasKey(std::int64_t(5)));
    EXPECT_FALSE(Access::selectedRows(grid)->HasKey(std::int64_t(0)));
    EXPECT_TRUE(Access::selectedCells(grid)->HasKey(QString("5:1")));
    EXPECT_TRUE(Access::selectedCells(grid)->HasKey(QString("0:0")));
    EXPECT_EQ(Access::selectedCells(grid)->Count(), 2);
    // A deselection after the sort leaves no ghost behind.
    grid.ClearSelections();
    for (int r = 0; r < grid.RowCount(); ++r) EXPECT_FALSE(grid.Selected(r));
    EXPECT_EQ(changes, 6);
}

TEST_F(Sorting, ReversingTheOrderThenRebuildingKeysTheSelectionByTheNewDisplayRows) {
    fill({"a", "b", "c", "d"});
    sortBy(0, true);
    grid.setSelected(0, true);
    grid.setSelected(1, 1, true);
    Access::sortDesending(grid) = true; // the heading click's reversal
    Access::rebuildSelections(grid);
    EXPECT_TRUE(Access::selectedRows(grid)->HasKey(std::int64_t(3)));
    EXPECT_TRUE(Access::selectedCells(grid)->HasKey(QString("2:1")));
    EXPECT_EQ(Access::selectedRows(grid)->Count(), 1);
    EXPECT_EQ(Access::selectedCells(grid)->Count(), 1);
    changes = 0;
    grid.ClearSelections();
    EXPECT_EQ(changes, 2);
    for (int r = 0; r < grid.RowCount(); ++r) EXPECT_FALSE(grid.Selected(r) || grid.Selected(r, 1)) << r;
}

TEST_F(Sorting, TheEditFollowsItsRowAndOnlyWhileItLasts) {
    fill({"c", "b", "a"});
    grid.SortColumn = 0;
    // Editing row "c": the sort moves the edit with the row and scrolls to it,
    // without closing and reopening it (which would lose what is typed).
    int focusEvents = 0;
    grid.CellLostFocus.Attach([&](int, int) { ++focusEvents; });
    grid.CellGotFocus.Attach([&](int, int) { ++focusEvents; });
    Access::setEditingCell(grid, MakeCellAddress(0, 1));
    focusEvents = 0;
    Access::doSort(grid, nullptr);
    sortNow();
    ASSERT_FALSE(Access::editingCell(grid).IsNil());
    EXPECT_EQ(Access::editingCell(grid)->Left, 2);
    EXPECT_EQ(Access::editingCell(grid)->Right, 1);
    EXPECT_EQ(Access::lastClickedCell(grid)->Left, 2);
    EXPECT_EQ(Access::destinationCell(grid)->Left, 2);
    EXPECT_EQ(Access::scrollToTimer(grid)->Mode(), Timer::ModeMultiple);
    EXPECT_EQ(focusEvents, 0);

    // Committing: the sort is requested while the edit is open and runs after
    // it closed; it still follows the edited row once.
    grid.setCell(2, 0, "0");
    Access::doSort(grid, nullptr);
    Access::setEditingCell(grid, nullptr);
    sortNow();
    EXPECT_EQ(Access::lastClickedCell(grid)->Left, 0);
    EXPECT_EQ(column(0), (Texts{"0", "a", "b"}));

    // Later sorts, with no edit open, leave the view alone; the focus cell
    // stays on its row ("b").
    Access::lastClickedCell(grid) = MakeCellAddress(2, 0);
    Access::scrollToTimer(grid)->setMode(Timer::ModeOff);
    grid.setCell(0, 0, "z");
    Access::doSort(grid, nullptr);
    sortNow();
    EXPECT_EQ(column(0), (Texts{"a", "b", "z"}));
    EXPECT_EQ(Access::lastClickedCell(grid)->Left, 1);
    EXPECT_EQ(Access::scrollToTimer(grid)->Mode(), Timer::ModeOff);
    EXPECT_TRUE(Access::lastEditingRow(grid).IsNil());
}

TEST_F(Sorting, WithNoEditTheAddressesFollowTheirRowsAndTheViewStays) {
    fill({"d", "c", "b", "a"});
    grid.SortColumn = 0;
    Access::lastClickedCell(grid) = MakeCellAddress(0, 1);  // "d"
    Access::shiftKeyDownCell(grid) = MakeCellAddress(1, 0); // "c"
    Access::lastDragCell(grid) = MakeCellAddress(-1, -1);   // no cell
    Access::destinationCell(grid) = MakeCellAddress(0, 1);  // "d" too
    Access::doSort(grid, nullptr);
    sortNow();
    const auto at = [](const CellAddress& a) { return std::pair(a->Left, a->Right); };
    EXPECT_EQ(at(Access::lastClickedCell(grid)), std::pair(3, 1));
    EXPECT_EQ(at(Access::shiftKeyDownCell(grid)), std::pair(2, 0));
    EXPECT_EQ(at(Access::lastDragCell(grid)), std::pair(-1, -1));
    EXPECT_EQ(at(Access::destinationCell(grid)), std::pair(3, 1));
    EXPECT_EQ(Access::scrollToTimer(grid)->Mode(), Timer::ModeOff);
    EXPECT_TRUE(Access::renderedHeading(grid).IsNil());

    // Nil, and an address past the last row, name no row and stay as they are.
    Access::lastClickedCell(grid) = nullptr;
    Access::shiftKeyDownCell(grid) = MakeCellAddress(7, 0);
    grid.setCell(0, 0, "z");
    sortNow();
    EXPECT_TRUE(Access::lastClickedCell(grid).IsNil());
    EXPECT_EQ(at(Access::shiftKeyDownCell(grid)), std::pair(7, 0));
    EXPECT_EQ(at(Access::destinationCell(grid)), std::pair(2, 1));
}
