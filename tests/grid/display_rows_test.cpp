// The appearance properties, dropping all cached pictures, display rows and
// stored rows, and the column count.
#include "tests/grid/GridFixture.h"

#include "framework/Exceptions.h"

using namespace ruVexTabulon;
using framework::Color;

namespace {
// Checks when the grid drops its cached pictures, how display rows map to stored rows, and how a
// change of the column count reshapes the rows. The tests plant pictures in the heading and cell
// caches, make one change and look at what is left. Descending order is a reversed view of the
// stored rows, so lookups have to translate between both positions.
class DisplayRows : public GridTest {};
} // namespace

TEST_F(DisplayRows, EveryAppearanceSetterStoresAndDropsAllPictures) {
    const std::function<void(tabulon&)> setters[] = {
        [](tabulon& g) { g.setHasHeading(true); },
        [](tabulon& g) { g.setHeadingBGColor(Color(0x006F9B)); },
        [](tabulon& g) { g.setHeadingFont("Serif"); },
        [](tabulon& g) { g.setHeadingHeight(-4); },
        [](tabulon& g) { g.setHeadingTextColor(Color(0xFEFFFE)); },
        [](tabulon& g) { g.setHeadingTextSize(13); },
        [](tabulon& g) { g.setListBackgroundColorA(Color(0x123456)); },
        [](tabulon& g) { g.setListBackgroundColorB(Color(0xE0F2FF)); },
        [](tabulon& g) { g.setListHighlightColor(Color(0xFFFF00)); },
        [](tabulon& g) { g.setListHighlightedTextColor(Color(0x010203)); },
        [](tabulon& g) { g.setRowHeight(0); },
        [](tabulon& g) { g.setTextColor(Color(0x000000)); }, // the value it already has
        [](tabulon& g) { g.setTextSize(12); },
    };
    for (const auto& set : setters) {
        Access::renderedHeading(grid) = framework::New<framework::Picture>(1, 1);
        cachePicture("0:0");
        // Clears the count of refreshes, so the one expected below comes from this setter alone.
        grid.forgetRequests();
        set(grid);
        EXPECT_TRUE(Access::renderedHeading(grid).IsNil());
        EXPECT_FALSE(cached("0:0"));
        EXPECT_EQ(grid.refreshes, 1);
    }
    EXPECT_TRUE(grid.HasHeading());
    EXPECT_EQ(grid.HeadingBGColor(), Color(0x006F9B));
    EXPECT_EQ(grid.HeadingFont(), "Serif");
    // Stored as given, without a lower limit, just as the row height of 0 is below.
    EXPECT_EQ(grid.HeadingHeight(), -4);
    EXPECT_EQ(grid.HeadingTextColor(), Color(0xFEFFFE));
    EXPECT_EQ(grid.HeadingTextSize(), 13);
    EXPECT_EQ(grid.ListBackgroundColorA(), Color(0x123456));
    EXPECT_EQ(grid.ListBackgroundColorB(), Color(0xE0F2FF));
    EXPECT_EQ(grid.ListHighlightColor(), Color(0xFFFF00));
    EXPECT_EQ(grid.ListHighlightedTextColor(), Color(0x010203));
    EXPECT_EQ(grid.RowHeight(), 0);
    EXPECT_EQ(grid.TextSize(), 12);

    // Dropping the cell pictures alone keeps the heading's.
    Access::renderedHeading(grid) = framework::New<framework::Picture>(1, 1);
    cachePicture("0:0");
    Access::invalidateAllCells(grid);
    EXPECT_FALSE(Access::renderedHeading(grid).IsNil());
    EXPECT_FALSE(cached("0:0"));
}

TEST_F(DisplayRows, DescendingOrderReversesTheStoredRowsOnlyWhileASortColumnIsSet) {
    makeGrid(3);
    Access::sortDesending(grid) = true;
    EXPECT_EQ(column(0), (std::vector<QString>{"r0c0", "r1c0", "r2c0"})); // no sort column
    grid.SortColumn = 1;
    // Display row i now reads stored row count - 1 - i: of three rows, row 0 shows stored row 2.
    EXPECT_EQ(column(0), (std::vector<QString>{"r2c0", "r1c0", "r0c0"}));
    // A row just added shows first until the next sort.
    grid.AddRow(QString("new"));
    // The new row is stored last, at 3 of four rows, which the reversed view shows at 0.
    EXPECT_EQ(grid.Cell(0, 0), "new");

    const auto& rows = Access::rows(grid);
    // The result is a display row: the first stored row of four is found at 4 - 1 - 0 = 3.
    EXPECT_EQ(Access::findRow(grid, rows.front()), 3);
    EXPECT_EQ(Access::findRow(grid, rows.back()), 0);
    // Sharing a text with a stored row is not enough to be found.
    EXPECT_EQ(Access::findRow(grid, framework::New<GridRow>(std::vector<QString>{"r0c0"})), -1);
    EXPECT_EQ(Access::findRow(grid, nullptr), -1);

    // The two ends differ: -1 gives nil, while an index equal to the row count throws.
    EXPECT_TRUE(Access::getSortedRow(grid, -1).IsNil());
    EXPECT_THROW(Access::getSortedRow(grid, grid.RowCount()), framework::OutOfBoundsException);
    EXPECT_EQ(grid.RowCount(), 4);
}

TEST_F(DisplayRows, ColumnCountBringsEveryRowToItsCells) {
    makeGrid(2);
    addRows({{"a", "b", "c", "d", "e", "f"}, {"short"}});
    const auto cellCounts = [&] {
        std::vector<int> counts;
        // CellCount is one less than the number of cells, so a row without cells comes out as 0.
        for (const auto& row : Access::rows(grid)) counts.push_back(row->CellCount() + 1);
        return counts;
    };
    grid.setColumnCount(2);
    // A lower count cuts longer rows but does not fill up shorter ones: six cells become two, and
    // the single one stays alone.
    EXPECT_EQ(cellCounts(), (std::vector<int>{2, 2, 2, 1}));
    EXPECT_EQ(grid.Cell(0, 1), "r0c1");
    grid.setColumnCount(4);
    // A higher count fills every row with empty cells; the texts cut before do not come back.
    EXPECT_EQ(cellCounts(), (std::vector<int>{4, 4, 4, 4}));
    EXPECT_EQ(grid.Cell(0, 3), "");
    EXPECT_EQ(grid.Cell(3, 0), "short");

    // A row longer than a new, higher count keeps its cells; a lower count cuts it.
    addRows({{"1", "2", "3", "4", "5", "6"}});
    grid.setColumnCount(5);
    EXPECT_EQ(cellCounts().back(), 6);
    grid.setColumnCount(3);
    EXPECT_EQ(cellCounts().back(), 3);

    // The same count again changes no row but still drops every picture.
    cachePicture("1:1");
    grid.setColumnCount(3);
    EXPECT_FALSE(cached("1:1"));
    EXPECT_EQ(cellCounts(), (std::vector<int>{3, 3, 3, 3, 3}));

    // A count below 0 means no columns at all.
    grid.setColumnCount(-2);
    // The count is stored as 0, not -2, and the five rows stay, each without cells.
    EXPECT_EQ(grid.ColumnCount(), 0);
    EXPECT_EQ(cellCounts(), (std::vector<int>{0, 0, 0, 0, 0}));
}
