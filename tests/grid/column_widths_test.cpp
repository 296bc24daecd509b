// The ColumnWidths text: its entries and their translation into
// whole widths and the layer's width.
#include "tests/grid/GridFixture.h"

using namespace ruVexTabulon;

namespace {
class ColumnWidths : public GridTest {
protected:
    std::vector<Int32> translate(const QString& text, int columns, int controlWidth) {
        grid.resize(controlWidth, 413);
        grid.setColumnCount(columns);
        grid.setColumnWidths(text);
        return Access::translateColumnWidths(grid);
    }
};
} // namespace

TEST_F(ColumnWidths, WidthTextsTranslateToWholeWidthsAndTheLayerWidth) {
    const struct {
        const char* text;
        int columns, controlWidth;
        std::vector<Int32> widths;
        int layerWidth;
    } cases[] = {
        {"100,100,120,*", 4, 648, {100, 100, 120, 328}, 648},
        {"*,*,*", 3, 100, {33, 33, 34}, 100},
        {"*,*,*", 3, 90, {30, 30, 30}, 90},
        {"*,*,*", 3, 101, {33, 34, 34}, 101},
        {"*", 3, 101, {33, 34, 34}, 101}, // missing entries are shares
        {"", 3, 101, {0, 50, 51}, 101},   // an empty entry is a width of 0
        {"2*,*", 2, 300, {200, 100}, 300},
        {"50%,*", 2, 648, {324, 324}, 648},
        {"33.4%,*", 2, 600, {198, 402}, 600},
        {"400,400,*", 3, 600, {400, 400, 0}, 800},
        {"100.6,100.6,*", 3, 400, {100, 101, 198}, 399},
        {" 100 , 5 0%, * ", 3, 400, {100, 200, 100}, 400}, // blanks anywhere are removed
        {"abc,0*,-5*,-20,-10%", 5, 300, {0, 150, 150, 0, 0}, 300},
        {"3*,6*,*", 3, 648, {194, 389, 65}, 648}, // a share per addition: 3 x 64.8 is not 194.4
        {"4096*,7*", 2, 648, {646, 1}, 647},      // the largest weight still added share by share
        {"99999999999*,*", 2, 300, {299, 1}, 300}, // a huge weight costs nothing
        {"100,1e400", 2, 300, {100, framework::kInt32Max}, framework::kInt32Max},
        {"100,200", 0, 300, {}, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(translate(c.text, c.columns, c.controlWidth), c.widths) << c.text << " in " << c.controlWidth;
        EXPECT_EQ(grid.ScrollingLayerWidth(), c.layerWidth) << c.text;
    }
}

TEST_F(ColumnWidths, EntriesAreStoredOnePerColumnAtLeast) {
    grid.setColumnCount(3);
    grid.setColumnWidths("10,20,30,40,50");
    EXPECT_EQ(grid.ColumnWidths(), "10,20,30,40,50");
    EXPECT_EQ(Access::translateColumnWidths(grid), (std::vector<Int32>{10, 20, 30}));
    grid.setColumnWidths("100, 50%");
    EXPECT_EQ(grid.ColumnWidths(), "100,50%,*");
}

TEST_F(ColumnWidths, TheCacheIsKeptUntilTheWidthTextIsWrittenAgain) {
    makeGrid(2);
    cachePicture("0:0");
    grid.setColumnWidths("100,100,120,*"); // the same text still re-renders
    EXPECT_FALSE(cached("0:0"));
    grid.setColumnCount(5);
    EXPECT_EQ(Access::translateColumnWidths(grid), (std::vector<Int32>{100, 100, 120, 328}));
    applyZoom(2);
    EXPECT_EQ(Access::translateColumnWidths(grid), (std::vector<Int32>{100, 100, 120, 328}));
    EXPECT_EQ(grid.ScrollingLayerWidth(), 648);
    // The column added by the count had no entry: it shares with column 3.
    grid.AddColumn("100", "NewCol");
    EXPECT_EQ(grid.ColumnWidths(), "100,100,120,*,*,100");
    EXPECT_EQ(Access::translateColumnWidths(grid), (std::vector<Int32>{100, 100, 120, 114, 114, 100}));
}

TEST_F(ColumnWidths, ColumnsALowerCountRemovedComeBackWithTheirWidths) {
    makeGrid(3);
    grid.setHeadingHeight(20);
    grid.setColumnCount(2);
    grid.setColumnCount(4);
    EXPECT_EQ(Access::translateColumnWidths(grid), (std::vector<Int32>{100, 100, 120, 328}));
    EXPECT_EQ(grid.ScrollingLayerWidth(), 648);
    EXPECT_EQ(grid.ColumnFromXY(400, 30), 3);
    EXPECT_EQ(Access::cellFromXY(grid, 250, 30)->Right, 2);
}

TEST_F(ColumnWidths, ALowerColumnCountTakesTheRemovedColumnsOutOfTheLayout) {
    makeGrid(3);
    grid.setHeadingHeight(20);
    grid.setColumnCount(2);
    EXPECT_EQ(Access::translateColumnWidths(grid), (std::vector<Int32>{100, 100}));
    EXPECT_EQ(grid.ScrollingLayerWidth(), 200);
    EXPECT_EQ(grid.ColumnFromXY(250, 30), -1);

    // The owner hears of no column the grid no longer has.
    int highest = -1;
    const auto note = [&](int column) {
        highest = std::max(highest, column);
        return false;
    };
    grid.HeadingBackGroundPaint.Attach([&](framework::Graphics&, int c) { return note(c); });
    grid.HeadingTextPaint.Attach([&](framework::Graphics&, int c, int, int) { return note(c); });
    grid.CellBackgroundPaint.Attach([&](framework::Graphics&, int, int c) { return note(c); });
    grid.CellTextPaint.Attach([&](framework::Graphics&, int, int c, int, int) { return note(c); });
    auto view = framework::New<framework::Picture>(648, 413);
    Access::paint(grid, *view->Graphics(), 0, 0, 648, 413, 1, 0, 0);
    EXPECT_EQ(highest, 1);

    // Widths the owner leaves in the cache for columns gone lay out nothing either.
    grid.CachedColumnWidths = {100, 100, 120, 328};
    EXPECT_EQ(Access::translateColumnWidths(grid), (std::vector<Int32>{100, 100}));
}
