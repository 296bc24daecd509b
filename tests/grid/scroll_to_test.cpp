// Bringing a cell into view below the pinned heading, tick by tick.
#include "tests/grid/GridFixture.h"

#include <cmath>

using namespace ruVexTabulon;
using framework::Timer;

namespace {
// Drives the grid's scroll-to motion by hand: ScrollCellIntoView starts a repeating timer, and the
// tests fire it themselves, so no real time passes. Each case sets size, zoom and start position,
// asks for a cell, then checks the end through the cell's edges. Heading and row heights are in
// unzoomed units while scroll positions are in zoomed pixels, which is why the edge helpers
// multiply by the zoom before subtracting the scroll position.
class ScrollTo : public GridTest {
protected:
    ScrollTo() { grid.setHeadingHeight(20); }
    bool moving() { return Access::scrollToTimer(grid)->Mode() == Timer::ModeMultiple; }
    // Ticks until the motion ends; gives up after limit ticks.
    int settle(int limit = 200) {
        // A result equal to limit means the motion had not ended before the last allowed tick, so
        // callers assert a count below 200 to prove that it stops.
        int ticks = 0;
        while (moving() && ticks < limit) {
            Access::scrollToTimer(grid)->Fire();
            ++ticks;
        }
        return ticks;
    }
    void tick() { Access::scrollToTimer(grid)->Fire(); }
    // The cell's edges in view pixels.
    double viewTop(Int32 row) { return (20.0 + row * grid.RowHeight()) * grid.Zoom() - grid.ScrollPositionY(); }
    double viewBottom(Int32 row) { return viewTop(row) + grid.RowHeight() * grid.Zoom(); }
    QString columns(int count, const char* width) {
        QStringList entries;
        for (int i = 0; i < count; ++i) entries << width;
        return entries.join(',');
    }
};
} // namespace

// The request starts the timer even for a cell already in view; it is the first tick that finds
// nothing to do and ends the motion.
TEST_F(ScrollTo, AVisibleCellStopsTheMotionAtTheFirstTick) {
    makeGrid(100);
    grid.ScrollCellIntoView(3, 2);
    EXPECT_TRUE(moving());
    tick();
    EXPECT_FALSE(moving());
    EXPECT_EQ(grid.ScrollPositionY(), 0);
    EXPECT_EQ(grid.ScrollPositionX(), 0);
}

TEST_F(ScrollTo, EachTickMovesAFractionOfTheGap) {
    makeGrid(100, 20, columns(20, "100"));
    const struct {
        double zoom, startX, startY;
        Int32 row, column;
        double endX, endY; // after one tick
    } cases[] = {
        {1, 400, 0, 0, 3, 349.5, 0},     // 100 units left: half of 101
        {2, 800, 0, 0, 3, 699, 0},       // the same 50.5 units at zoom 2
        {1, 0, 189, 30, 0, 0, 264.75},   // 100 units below: three quarters of 101
        {1, 0, 30, 1, 0, 0, 30 - 6.75},  // under the pinned heading: 8 units above the band
    };
    for (const auto& c : cases) {
        // The zoom comes first because the start positions are pixels at that zoom. In the second
        // case 800 is 400 units, column 3 begins at 300, half of 100 + 1 is 50.5 units or 101
        // pixels, and 800 - 101 = 699.
        applyZoom(c.zoom);
        grid.setScrollPositionX(c.startX);
        grid.setScrollPositionY(c.startY);
        grid.ScrollCellIntoView(c.row, c.column);
        tick();
        EXPECT_DOUBLE_EQ(grid.ScrollPositionX(), c.endX) << c.zoom << " " << c.row << "," << c.column;
        EXPECT_DOUBLE_EQ(grid.ScrollPositionY(), c.endY) << c.zoom << " " << c.row << "," << c.column;
        settle();
        EXPECT_FALSE(moving());
        EXPECT_GE(viewTop(c.row), 20 * c.zoom - 1e-9); // at or below the heading
    }
}

TEST_F(ScrollTo, AColumnWiderThanTheViewEndsWithItsLeftEdgeAtTheViewsLeft) {
    makeGrid(10, 2, "100,2000");
    grid.ScrollCellIntoView(0, 1);
    settle();
    EXPECT_FALSE(moving());
    // Coming from the left, the motion may end up to one pixel short of the column's edge at 100.
    EXPECT_GE(grid.ScrollPositionX(), 99);
    EXPECT_LE(grid.ScrollPositionX(), 100);

    grid.ScrollCellIntoView(0, 0);
    settle();
    EXPECT_LE(grid.ScrollPositionX(), 1);
}

TEST_F(ScrollTo, CellsOutsideTheGridStartNoMotion) {
    makeGrid(10);
    grid.ScrollCellIntoView(2, 1);
    const CellAddress destination = Access::destinationCell(grid);
    // The first motion must end here, or moving() would stay true and say nothing about the
    // rejected cells.
    settle();
    for (const auto& [row, column] : std::vector<std::pair<Int32, Int32>>{{10, 0}, {-1, 0}, {0, 4}}) {
        grid.ScrollCellIntoView(row, column);
        EXPECT_FALSE(moving()) << row << "," << column;
        EXPECT_TRUE(Access::destinationCell(grid) == destination);
    }
    // A negative column heads for the layer's left edge.
    grid.setScrollPositionX(0);
    grid.ScrollCellIntoView(0, -1);
    EXPECT_TRUE(moving());
}

TEST_F(ScrollTo, ACellTallerThanTheBandStopsOnceItsTopIsInView) {
    makeGrid(10);
    grid.setRowHeight(1000);
    completeRows();
    // From above and from below.
    for (const double start : {0.0, 6000.0}) {
        // Row 3 begins at 20 + 3 * 1000 = 3020, so 0 starts before it and 6000 beyond it.
        grid.setScrollPositionY(start);
        grid.ScrollCellIntoView(3, 0);
        EXPECT_LT(settle(), 200) << start;
        EXPECT_GE(viewTop(3), 20 - 1e-9) << start;
        EXPECT_LE(viewTop(3), grid.Height()) << start;
    }
    // A heading higher than the view leaves no band at all: the motion ends.
    grid.setRowHeight(22);
    grid.setHeadingHeight(500);
    completeRows();
    grid.setScrollPositionY(300);
    grid.ScrollCellIntoView(9, 0);
    EXPECT_LT(settle(), 200);
}

TEST_F(ScrollTo, TheLastRowIsReachedAtEveryZoom) {
    makeGrid(1000);
    for (int percent = 50; percent <= 300; ++percent) {
        applyZoom(percent / 100.0);
        completeRows();
        // Back to the top, so that every zoom makes the whole journey instead of starting where
        // the last one ended.
        grid.setScrollPositionY(0);
        grid.ScrollCellIntoView(999, 0);
        EXPECT_LT(settle(), 200) << percent;
        EXPECT_LE(viewBottom(999), grid.Height() + 1) << percent;
        EXPECT_GE(viewTop(999), 20 * grid.Zoom() - 1) << percent;
    }
}

TEST_F(ScrollTo, ABandExactlyOneRowHighEndsWithTheRowInIt) {
    makeGrid(100);
    const struct {
        double zoom;
        int height; // the band under the heading: Int(height / zoom - 20) = 22
        double startY;
        Int32 row;
    } cases[] = {
        {1, 42, 0, 5}, {1, 42, 0, 50}, {1, 42, 2000, 7}, {1, 42, 100.25, 5},
        {2, 84, 0, 40}, {2, 84, 4000, 3}, {1.5, 63, 0, 60}, {1.5, 63, 3000, 9}, {1.1, 47, 0, 33}, {1.1, 47, 3000, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.zoom << " from " << c.startY << " to row " << c.row);
        grid.resize(648, c.height);
        applyZoom(c.zoom);
        completeRows();
        grid.setScrollPositionY(c.startY);
        grid.ScrollCellIntoView(c.row, 0);
        EXPECT_LT(settle(), 200);
        // At zoom 1 and height 42 only one position passes both checks: row 5 spans 130 to 152, so
        // the scroll position must be 110. At zoom 1.1 the row takes 24.2 of the 25 pixels under
        // the heading, leaving 0.8 to spare.
        EXPECT_GE(viewTop(c.row), 20 * c.zoom - 1e-9);
        EXPECT_LE(viewBottom(c.row), c.height + 1e-9);
    }
}
