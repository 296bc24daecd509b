// Faults of the painting that must stay mended.
#include "tests/grid/GridPaintFixture.h"

#include <QFont>
#include <QPainter>

using namespace ruVexTabulon;

namespace {
void drainRefreshes(ruVexGlidepane& canvas) {
    using C = ruVexGlidepaneTestAccess;
    C::refreshTimer(canvas)->setMode(framework::Timer::ModeOff);
    C::viewQueue(canvas).clear();
    C::scrollingQueue(canvas).clear();
}
} // namespace

// A text size below 1 takes the context's size before anything is drawn,
// without a re-render that asks for another paint, also when the context
// reports no usable size of its own.
TEST_F(GridPaint, TextSizeBelowOneSettlesBeforePaintingWithoutAnotherPaint) {
    paintView();
    grid->setTextSize(0);
    drainRefreshes(*grid);
    framework::Graphics& g = *view->Graphics();
    QFont pixelSized = g.Font();
    pixelSized.setPixelSize(14); // a point size of -1
    g.setFont(pixelSized);
    T::paint(*grid, g, 0, 0, 400, 200, 1, 0, 0);
    EXPECT_GE(grid->TextSize(), 1);
    EXPECT_EQ(C::refreshTimer(*grid)->Mode(), framework::Timer::ModeOff);
    EXPECT_TRUE(C::viewQueue(*grid).empty());
    // Every cell of that paint was built at the settled size and kept.
    EXPECT_EQ(T::renderedCells(*grid)->Count(), 30);

    g.setFont(framework::Graphics::DefaultFont());
    grid->setTextSize(0);
    paintView();
    EXPECT_EQ(grid->TextSize(), int(framework::Graphics::DefaultTextSize));
}

// A heading cell of no height shades with finite colours: the lines a
// context of height 0 still reaches keep the colours of the shading.
TEST_F(GridPaint, HeadingBackgroundOfNoHeightStaysFinite) {
    QImage image(60, 4, QImage::Format_ARGB32_Premultiplied);
    for (int sortColumn : {0, -1}) {
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            framework::Graphics g(painter, 60, 0);
            grid->SortColumn = sortColumn;
            T::standardHeadingBackgroundPaint(*grid, g, 0);
        }
        const QRgb p = image.pixel(5, 0);
        if (sortColumn == 0) EXPECT_GT(qRed(p) + qGreen(p) + qBlue(p), 150) << "the lightest shade, not black";
        else EXPECT_LT(qAlpha(p), 250) << "the half-transparent shade, not an opaque line";
    }
}

// Rendering into a picture, at its own scale, leaves the live grid as it was.
TEST_F(GridPaint, RenderingIntoAPictureChangesNothingOfTheLiveGrid) {
    grid->setRowHeight(1); // the rows take less than the view: the view's height rules
    C::zoom(*grid) = 2;
    paintView(2);
    ASSERT_EQ(grid->ScrollingLayerHeight(), 100);
    const auto heading = T::renderedHeading(*grid);
    const auto cell = T::cachedPicture(T::renderedCells(*grid), "0:0");
    const int cached = T::renderedCells(*grid)->Count();
    ASSERT_TRUE(heading && cell);

    const auto snapshot = grid->Snapshot(true, false, false);
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(grid->ScrollingLayerHeight(), 100);
    EXPECT_EQ(T::renderedHeading(*grid), heading);
    EXPECT_EQ(T::cachedPicture(T::renderedCells(*grid), "0:0"), cell);
    EXPECT_EQ(T::renderedCells(*grid)->Count(), cached);
}

// A paint that finds the layer as high as the rows and the view leaves it
// alone: setting it would ask for another paint, and so on for ever.
TEST_F(GridPaint, PaintSetsTheLayerHeightOnlyWhenItChanges) {
    paintView();
    ASSERT_EQ(grid->ScrollingLayerHeight(), 20 + 50 * 22);
    const auto size = grid->ScrollingLayerSize();
    paintView();
    EXPECT_EQ(grid->ScrollingLayerSize(), size);
    grid->AddRow(std::vector<QString>{"one more"});
    paintView();
    EXPECT_EQ(grid->ScrollingLayerHeight(), 20 + 51 * 22);
}

// A background the owner declines to keep is cleared before the next cell
// draws into the same scratch picture, which is reused while the cell's
// picture size stays, also where zoom times width is not whole.
TEST_F(GridPaint, BackgroundScratchPictureIsClearedAndReusedAtItsSize) {
    grid->CellBackgroundPaint.Attach([](framework::Graphics& g, int row, int column) {
        if (column != 0) return false;
        if (row == 0) {
            g.setForeColor(Color(0xFF0000));
            g.FillRect(0, 0, g.Width(), g.Height());
            return false;
        }
        return row == 1; // keeps a background it drew nothing into
    });
    paintView();
    const QImage kept = T::cachedPicture(T::renderedCellBGs(*grid), "1:0")->Image();
    for (int y = 0; y < kept.height(); ++y)
        for (int x = 0; x < kept.width(); ++x) ASSERT_EQ(qAlpha(kept.pixel(x, y)), 0) << x << "," << y;

    grid->setColumnWidths("101,100,*");
    grid->CellBackgroundPaint.Attach([](framework::Graphics&, int, int) { return false; });
    paintView(1.5);
    const auto scratch = T::cellBGPics(*grid)[0];
    ASSERT_TRUE(scratch);
    EXPECT_EQ(scratch->Width(), 151);
    EXPECT_EQ(scratch->Height(), 33);
    paintView(1.5);
    EXPECT_EQ(T::cellBGPics(*grid)[0], scratch);
}

// However wide a column, no picture is larger than the view shows; the part
// of the cell in view is drawn, at the left and far to the right.
TEST_F(GridPaint, HugeColumnWidthMakesNoPictureLargerThanTheView) {
    grid->setColumnWidths("100000000,100,*");
    grid->CellBackgroundPaint.Attach([](framework::Graphics& g, int, int) {
        g.setForeColor(Color(0x00AA00));
        g.FillRect(0, 0, g.Width(), g.Height());
        return true;
    });
    const auto expectSmallPictures = [&] {
        for (const auto& cache : {T::renderedCells(*grid), T::renderedCellBGs(*grid)})
            for (const auto& key : cache->Keys()) {
                const auto picture = T::cachedPicture(cache, std::get<QString>(key));
                EXPECT_LE(picture->Width(), 400);
                EXPECT_LE(picture->Height(), 200);
            }
        ASSERT_TRUE(T::renderedHeading(*grid));
        EXPECT_LE(T::renderedHeading(*grid)->Width(), 400);
    };
    EXPECT_NO_THROW(paintView());
    expectSmallPictures();
    // The start of column 0's text shows at its left edge.
    bool inked = false;
    for (int x = 3; x < 30; ++x) inked = inked || at(x, 20 + 11) != Color(0x00AA00);
    EXPECT_TRUE(inked);

    const double farRight = 100000000.0 - 300;
    EXPECT_NO_THROW(paintView(1, farRight, 0));
    expectSmallPictures();
    EXPECT_EQ(at(100, 20 + 3), Color(0x00AA00));
}

// Scrolling a long way keeps only the cells around the view: never more
// than twice the cells it shows.
TEST_F(GridPaint, CachesStayBoundedWhileScrolling) {
    for (int r = 50; r < 3000; ++r) grid->AddRow(std::vector<QString>{"a", "b", "c"});
    T::addRowCompleteTimer(*grid)->Fire();
    // The view shows 10 rows (partly) of three columns.
    const int visibleCells = 30;
    for (double y = 0; y < 60000; y += 1234) {
        grid->setScrollPositionY(y);
        paintView(1, 0, grid->ScrollPositionY());
        ASSERT_LE(T::renderedCells(*grid)->Count(), 2 * visibleCells) << y;
        for (const auto& key : T::renderedCells(*grid)->Keys()) {
            framework::Int32 row = 0, column = 0;
            ASSERT_TRUE(ParseCellKey(std::get<QString>(key), row, column));
            EXPECT_GE(row, int(grid->ScrollPositionY() / 22) - 6);
            EXPECT_LE(row, int(grid->ScrollPositionY() / 22) + 16);
        }
    }
}
