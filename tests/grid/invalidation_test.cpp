// Dropping one cell's or one row's cached pictures and the repaint requests
// that go with it.
#include "tests/grid/GridFixture.h"

using namespace ruVexTabulon;

namespace {
class Invalidation : public GridTest {
protected:
    Invalidation() {
        grid.setHeadingHeight(20);
        makeGrid(20);
        for (int r = 0; r < 20; ++r)
            for (int c = 0; c < 4; ++c) cachePicture(CellKey(r, c));
        grid.forgetRequests();
    }
};
using Rect = std::array<int, 4>;
} // namespace

TEST_F(Invalidation, ACellDropsItsOwnPicturesAndQueuesItsRectangleGrownByOne) {
    grid.setCell(12, 3, "changed");
    EXPECT_FALSE(cached("12:3"));
    EXPECT_TRUE(cached("12:2"));
    EXPECT_TRUE(cached("11:3"));
    EXPECT_EQ(grid.scrollingRects, (std::vector<Rect>{{319, 283, 330, 24}}));

    // By key: the rectangle itself, without the margin.
    grid.forgetRequests();
    grid.InvalidateCell("12:2");
    EXPECT_FALSE(cached("12:2"));
    EXPECT_EQ(grid.scrollingRects, (std::vector<Rect>{{200, 284, 120, 22}}));

    // A text that is no cell key is ignored.
    grid.forgetRequests();
    grid.InvalidateCell("12");
    grid.InvalidateCell("");
    EXPECT_TRUE(grid.scrollingRects.empty());
}

TEST_F(Invalidation, ARowDropsTheKeysOfAllItsCellsAtItsDisplayPosition) {
    grid.SortColumn = 0;
    Access::sortDesending(grid) = true;
    // Display row 0 is the last stored row; its row object has six cells.
    Access::rows(grid).back()->addColumn();
    Access::rows(grid).back()->addColumn();
    cachePicture("0:4");
    cachePicture("0:5");
    grid.InvalidateRow(0);
    for (int c = 0; c < 6; ++c) EXPECT_FALSE(cached(CellKey(0, c))) << c;
    EXPECT_TRUE(cached("1:0"));
    EXPECT_TRUE(cached("19:0"));
    EXPECT_EQ(grid.invalidates, 1);
    EXPECT_TRUE(grid.scrollingRects.empty());

    // Out of range: nothing dropped, the view still invalidated.
    grid.InvalidateRow(20);
    grid.InvalidateRow(-1);
    EXPECT_EQ(grid.invalidates, 3);
    EXPECT_TRUE(cached("19:3"));
    EXPECT_FALSE(Access::selectedRows(grid).IsNil());
}

TEST_F(Invalidation, DroppedCachesAreMadeAgainEmpty) {
    grid.setRowPicture(0, framework::New<framework::Picture>(4, 4));
    EXPECT_TRUE(Access::renderedCells(grid).IsNil());
    EXPECT_TRUE(Access::renderedCellBGs(grid).IsNil());
    grid.InvalidateCell(0, 0);
    ASSERT_FALSE(Access::renderedCells(grid).IsNil());
    ASSERT_FALSE(Access::renderedCellBGs(grid).IsNil());
    EXPECT_EQ(Access::renderedCells(grid)->Count(), 0);
}
