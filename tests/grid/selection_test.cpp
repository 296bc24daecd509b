// Row and cell selection: the rows' flags, the dictionaries keyed by display
// row, the repaints and the Change event.
#include "tests/grid/GridFixture.h"

using namespace ruVexTabulon;

namespace {
class Selection : public GridTest {
protected:
    Selection() {
        makeGrid(10);
        grid.forgetRequests();
    }
    bool rowKey(Int32 row) { return Access::selectedRows(grid)->HasKey(std::int64_t(row)); }
    bool cellKey(const QString& key) { return Access::selectedCells(grid)->HasKey(key); }
};
} // namespace

TEST_F(Selection, SelectingARowSetsItsFlagAndKeyAndRaisesChangeEveryTime) {
    grid.setSelected(3, true);
    EXPECT_TRUE(grid.Selected(3));
    EXPECT_TRUE(rowKey(3));
    grid.setSelected(3, true);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(grid.invalidates, 2); // the row is repainted each time
    grid.setSelected(3, false);
    EXPECT_FALSE(grid.Selected(3));
    EXPECT_FALSE(rowKey(3));
    EXPECT_EQ(changes, 3);
    // Selecting a row sets no cell flag.
    EXPECT_FALSE(grid.Selected(3, 0));

    // Out of range: no flag, no key, no event.
    grid.setSelected(10, true);
    grid.setSelected(-1, true);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(Access::selectedRows(grid)->Count(), 0);
}

TEST_F(Selection, SelectingACellSetsItsFlagAndKeyForAnyColumnOfARow) {
    grid.setSelected(2, 40, true);
    EXPECT_TRUE(cellKey("2:40"));
    EXPECT_EQ(Access::getSortedRow(grid, 2)->CellSelectedArray().size(), 41u);
    EXPECT_TRUE(grid.Selected(2, 40));
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(grid.Selected(2)); // no row flag

    // An address out of range keeps only its key, and raises nothing.
    grid.setSelected(-1, -1, true);
    grid.setSelected(10, 0, true);
    EXPECT_TRUE(cellKey("-1:-1"));
    EXPECT_TRUE(cellKey("10:0"));
    EXPECT_EQ(changes, 1);

    const struct {
        Int32 row, column;
    } unselected[] = {{-1, 0}, {10, 0}, {2, -1}, {2, 41}, {2, 1000}};
    for (const auto& c : unselected) EXPECT_FALSE(grid.Selected(c.row, c.column)) << c.row << "," << c.column;
    EXPECT_FALSE(grid.Selected(-1));
    EXPECT_FALSE(grid.Selected(10));
}

TEST_F(Selection, ClearingDeselectsCellsFirstThenRows) {
    std::vector<char> order;
    grid.Change.Attach([&] { order.push_back(Access::selectedCells(grid)->Count() > 0 ? 'c' : 'r'); });
    grid.setSelected(0, 1, true);
    grid.setSelected(4, 2, true);
    grid.setSelected(9, 3, true);
    grid.setSelected(-1, -1, true); // dropped silently
    grid.setSelected(1, true);
    grid.setSelected(7, true);
    order.clear();
    grid.ClearSelections();
    EXPECT_EQ(order, (std::vector<char>{'c', 'c', 'r', 'r', 'r'}));
    EXPECT_EQ(Access::selectedCells(grid)->Count(), 0);
    EXPECT_EQ(Access::selectedRows(grid)->Count(), 0);
    for (int r = 0; r < 10; ++r) {
        EXPECT_FALSE(grid.Selected(r));
        for (int c = 0; c < 4; ++c) EXPECT_FALSE(grid.Selected(r, c));
    }
    // An empty selection clears without an event, and the dictionaries exist after.
    order.clear();
    grid.ClearSelections();
    EXPECT_TRUE(order.empty());
}

TEST_F(Selection, TheDictionariesExistOnlyOnceUsed) {
    EXPECT_TRUE(Access::selectedRows(grid).IsNil());
    EXPECT_TRUE(Access::selectedCells(grid).IsNil());
    grid.ClearSelections();
    EXPECT_FALSE(Access::selectedRows(grid).IsNil());
    EXPECT_FALSE(Access::selectedCells(grid).IsNil());
}
