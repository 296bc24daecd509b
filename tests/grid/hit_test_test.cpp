// Layer points to cells, rows and columns, and cells to rectangles.
#include "tests/grid/GridFixture.h"

using namespace ruVexTabulon;

namespace {
// Ten rows under a heading 20 high, columns 100, 100, 120, 328 (layer 648 wide).
class HitTest : public GridTest {
protected:
    HitTest() {
        grid.setHeadingHeight(20);
        makeGrid(10);
    }
    std::pair<Int32, Int32> cellAt(Int32 x, Int32 y) {
        const CellAddress a = Access::cellFromXY(grid, x, y);
        return {a->Left, a->Right};
    }
    std::array<Int32, 4> rect(Int32 row, Int32 column) {
        const auto r = Access::rectFromCell(grid, row, column);
        return {r->Left, r->Top, r->Width, r->Height};
    }
};
using Cell = std::pair<framework::Int32, framework::Int32>;
const Cell None{-1, -1};
} // namespace

TEST_F(HitTest, PointsMapToCellsRowsAndColumns) {
    const struct {
        Int32 x, y;
        Cell cell;
        Int32 column; // ColumnFromXY, whatever y is
    } cases[] = {
        {5, 19, None, 0},     // the heading band
        {5, 20, {0, 0}, 0},   {5, 41, {0, 0}, 0},   {5, 42, {1, 0}, 0},
        {0, 230, {9, 0}, 0},  // the last row
        {5, 240, None, 0},    // a band past the last row, inside the layer
        {5, -30, None, 0},    {5, 100000, None, 0},
        {99, 50, {1, 0}, 0},  {100, 50, {1, 1}, 1}, {320, 50, {1, 3}, 3},
        {647, 50, {1, 3}, 3}, {648, 50, None, -1},  {-1, 50, None, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cellAt(c.x, c.y), c.cell) << c.x << "," << c.y;
        EXPECT_EQ(grid.RowFromXY(c.x, c.y), c.cell.first) << c.x << "," << c.y;
        EXPECT_EQ(grid.ColumnFromXY(c.x, c.y), c.column) << c.x << "," << c.y;
    }
    // The zoom plays no part: points are layer units.
    applyZoom(2.5);
    EXPECT_EQ(cellAt(320, 50), Cell(1, 3));
    EXPECT_EQ(rect(1, 3), (std::array<Int32, 4>{320, 42, 328, 22}));
}

TEST_F(HitTest, PointsRightOfTheColumnsInAWiderLayerAreNoCell) {
    grid.setScrollingLayerWidth(800);
    EXPECT_EQ(cellAt(700, 50), None);
    EXPECT_EQ(grid.RowFromXY(700, 50), -1);
    EXPECT_EQ(grid.ColumnFromXY(700, 50), -1);
    EXPECT_EQ(cellAt(801, 50), None);
}

TEST_F(HitTest, ColumnsOfNoWidthHoldNoPoint) {
    grid.setColumnWidths("100,0,50");
    grid.setColumnCount(3);
    EXPECT_EQ(cellAt(100, 50), Cell(1, 2));
    EXPECT_EQ(grid.ColumnFromXY(149, 0), 2);
    EXPECT_EQ(rect(0, 1), (std::array<Int32, 4>{100, 20, 0, 22}));
}

TEST_F(HitTest, CellsMapToRectanglesForAnyRow) {
    const struct {
        Int32 row, column;
        std::array<Int32, 4> rect;
    } cases[] = {
        {2, 3, {320, 64, 328, 22}}, {2, 0, {0, 64, 100, 22}}, {2, 4, {0, 64, 0, 22}},
        {2, -1, {0, 64, 0, 22}},    {-1, 1, {100, -2, 100, 22}}, {50, 2, {200, 1120, 120, 22}},
    };
    for (const auto& c : cases) EXPECT_EQ(rect(c.row, c.column), c.rect) << c.row << "," << c.column;
}

TEST_F(HitTest, HeightsBelowOneAndHugeWidthsKeepTheArithmeticFinite) {
    // A row height of 0 or less divides as 1.
    for (const Int32 height : {0, -22}) {
        grid.setRowHeight(height);
        EXPECT_EQ(cellAt(5, 25), Cell(5, 0)) << height;
        EXPECT_EQ(cellAt(5, 200), None) << height;
    }
    grid.setRowHeight(22);
    grid.setHeadingHeight(-10);
    EXPECT_EQ(cellAt(5, -10), Cell(0, 0));
    // Widths at the top of the Int32 range sum without overflowing.
    grid.setColumnWidths("1e400,1e400,5");
    grid.setColumnCount(3);
    EXPECT_EQ(rect(0, 2).front(), framework::kInt32Max); // saturated
    EXPECT_EQ(grid.ColumnFromXY(framework::kInt32Max, 0), 1);
    EXPECT_EQ(cellAt(framework::kInt32Max - 1, 0), Cell(0, 0));
}
