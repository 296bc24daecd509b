/*
 * Runs a grid through opening, resizing, zooming and closing by calling its event handlers
 * directly through the test access. Opening turns the initial text into headings and rows and sets
 * up sizes and colours. The resize and zoom tests share one pattern: a first paint fills the
 * picture caches, the change is made, and the counted text events of the next two paints show what
 * was built again. Zooming may drop the caches at once or leave that to a timer, which the tests
 * fire by hand.
 */
#include "framework/System.h"
#include "tests/grid/GridPaintFixture.h"

using namespace ruVexTabulon;

namespace {
// The row's own cell count sets the length of the result, so a short row gives fewer texts than
// the grid has columns: "c" alone gives one.
std::vector<QString> rowTexts(tabulon& grid, int row) {
    std::vector<QString> texts;
    for (int c = 0; c <= tabulonTestAccess::getSortedRow(grid, row)->CellCount(); ++c) texts.push_back(grid.Cell(row, c));
    return texts;
}
} // namespace

TEST(GridOpen, FillsFromTheInitialValue) {
    using V = std::vector<QString>;
    // Tabs part the cells, and CR, LF or CR LF end a line. With a heading the first line becomes
    // the headings and the rest the rows, so "only\theading" leaves no rows at all.
    const struct {
        QString initial;
        bool hasHeading;
        V headings;
        std::vector<V> rows;
    } cases[] = {
        {"a\tb\rc\td", true, {"a", "b"}, {{"c", "d"}}},
        {"a\tb\rc\td", false, {"kept"}, {{"a", "b"}, {"c", "d"}}},
        {"a\tb\r\nc\n", false, {"kept"}, {{"a", "b"}, {"c"}, {""}}}, // a final line ending adds an empty row
        {"only\theading", true, {"only", "heading"}, {}},
        {"", true, {"kept"}, {}},
    };
    for (const auto& c : cases) {
        framework::Window window;
        auto* grid = new tabulon(&window);
        grid->resize(300, 200);
        grid->setColumnCount(2);
        grid->setHasHeading(c.hasHeading);
        // A marker that must survive when there is no heading line to read: without a heading, or
        // with an empty initial value.
        grid->ColumnHeadings = {"kept"};
        grid->InitialValue = c.initial;
        tabulonTestAccess::open(*grid);
        EXPECT_EQ(grid->ColumnHeadings, c.headings) << c.initial.toStdString();
        // The loop below indexes the expected rows by the grid's count, so a mismatch has to stop
        // the test here.
        ASSERT_EQ(grid->RowCount(), int(c.rows.size())) << c.initial.toStdString();
        for (int r = 0; r < grid->RowCount(); ++r)
            EXPECT_EQ(rowTexts(*grid, r), c.rows[std::size_t(r)]) << c.initial.toStdString();
        // Opening rewrites the property itself with its line endings made uniform; no carriage
        // return is left.
        EXPECT_FALSE(grid->InitialValue.contains(QChar(13)));
        // The layer, colours and keys are set up all the same.
        EXPECT_EQ(grid->ScrollingLayerWidth(), 300);
        EXPECT_EQ(grid->ListHighlightColor(), framework::System::HighlightColor());
        EXPECT_EQ(grid->ListHighlightedTextColor(), framework::System::HighlightedTextColor());
        EXPECT_TRUE(grid->AcceptTabs);
        // The heading height comes from the cell text size only with a heading.
        if (c.hasHeading && !c.initial.isEmpty()) {
            // Works out the expected height from a fresh context's text height plus 5, rounded the
            // same way as the grid does it.
            framework::Picture scratch(10, 10);
            framework::Graphics g(scratch.Image());
            EXPECT_EQ(grid->HeadingHeight(), framework::ToInteger(g.TextHeight() + 5));
        } else {
            // An empty initial value leaves the height at 0 even when a heading is asked for.
            EXPECT_EQ(grid->HeadingHeight(), 0);
        }
    }
}

TEST(GridOpen, KeepsAHeadingHeightAlreadySet) {
    framework::Window window;
    auto* grid = new tabulon(&window);
    grid->setHasHeading(true);
    grid->setHeadingHeight(30);
    grid->InitialValue = "h1\th2\nx\ty";
    tabulonTestAccess::open(*grid);
    // Opening works out a height just when none is set, so the owner's 30 stays.
    EXPECT_EQ(grid->HeadingHeight(), 30);
}

// A resize drops every cached picture and the next paint builds each visible
// cell once; so does a zoom that re-renders.
TEST_F(GridPaint, ResizeDropsTheCachesAndRendersOnce) {
    grid->setColumnWidths("25%,25%,*");
    countEvents();
    paintView();
    // Forgets the events of the first paint, so that the counts below cover the time after the
    // resize.
    texts.clear();
    grid->resize(200, 200);
    T::resizing(*grid);
    EXPECT_EQ(T::renderedCells(*grid)->Count(), 0);
    EXPECT_TRUE(T::renderedHeading(*grid).IsNil());
    // The widths follow the new size: a quarter of 200 is 50, twice, and the star column takes the
    // remaining 100.
    EXPECT_EQ(T::translateColumnWidths(*grid), (std::vector<framework::Int32>{50, 50, 100}));
    paintView();
    paintView();
    // Ten rows, the last partly shown, times three columns. Two paints giving 30 events in all
    // means that the second one drew from the cache.
    EXPECT_EQ(texts.size(), 30u);
    EXPECT_EQ(totalTexts(), 30);
}

TEST_F(GridPaint, ZoomChangesReRenderAtOnceOrAfterZoomingStops) {
    const auto zoomTo = [&](double zoom) {
        C::zoom(*grid) = zoom;
        T::zoomChanged(*grid);
    };
    const auto timer = T::zoomRerenderTimer(*grid);
    int ownerEvents = 0;
    grid->ZoomChanged.Attach([&] { ++ownerEvents; });

    // 1 -> 1.5 -> 1.9: stretched until 100 ms after the last change.
    paintView();
    zoomTo(1.5);
    zoomTo(1.9);
    // Both zooms stay below twice the last rendered zoom of 1, so the old pictures are kept and
    // stretched until the timer fires.
    EXPECT_EQ(T::renderedCells(*grid)->Count(), 30);
    EXPECT_EQ(timer->Mode(), framework::Timer::ModeSingle);
    timer->Fire();
    EXPECT_DOUBLE_EQ(T::lastZoomField(*grid), 1.9);
    EXPECT_EQ(T::renderedCells(*grid)->Count(), 0);
    EXPECT_TRUE(T::renderedHeading(*grid).IsNil());

    // More than doubled: at once, without the timer; then built once.
    countEvents();
    // 4 / 1.9 is about 2.1, more than double the zoom last rendered.
    zoomTo(4);
    EXPECT_DOUBLE_EQ(T::lastZoomField(*grid), 4);
    EXPECT_EQ(timer->Mode(), framework::Timer::ModeOff);
    paintView(4);
    paintView(4);
    // As many events as different cells: two paints built each cell once.
    EXPECT_EQ(totalTexts(), int(texts.size()));

    // Zooming out never re-renders at once, unless PrettyZoom asks for it.
    paintView(4);
    zoomTo(1);
    EXPECT_GT(T::renderedCells(*grid)->Count(), 0);
    // Switched off by hand, so that the last check shows what the zoom to 0.8 does by itself.
    timer->setMode(framework::Timer::ModeOff);
    grid->PrettyZoom = true;
    zoomTo(0.8);
    EXPECT_EQ(T::renderedCells(*grid)->Count(), 0);
    EXPECT_EQ(timer->Mode(), framework::Timer::ModeOff);
    // The owner hears of each of the five changes (1.5, 1.9, 4, 1 and 0.8), whether or not it
    // rendered anything anew.
    EXPECT_EQ(ownerEvents, 5);
}

TEST_F(GridPaint, MagnifyIsRefusedFarBeyondTheZoomLimits) {
    // Some overshoot is allowed, but a gesture that goes further out is refused: 0.3 shrinking
    // under a minimum of 0.5, or 4.4 growing over a maximum of 3. From the same zooms a gesture
    // back towards the range is accepted. A limit of -1 means none.
    const struct {
        double minZoom, maxZoom, zoom, magnification;
        bool refused;
    } cases[] = {
        {0.5, 3.0, 0.3, -0.1, true},  {0.5, 3.0, 0.3, 0.1, false}, {0.5, 3.0, 4.4, 0.2, true},
        {0.5, 3.0, 4.4, -0.2, false}, {-1, -1, 0.01, -0.5, false}, {-1, -1, 50, 10, false},
    };
    for (const auto& c : cases) {
        grid->MinZoom = c.minZoom;
        grid->MaxZoom = c.maxZoom;
        // Written straight to the field, so that the zoom can start outside the limits.
        C::zoom(*grid) = c.zoom;
        EXPECT_EQ(T::magnify(*grid, c.magnification), c.refused) << c.zoom << " by " << c.magnification;
    }
}

TEST_F(GridPaint, ClosingDetachesEveryHandler) {
    int closes = 0;
    grid->Close.Attach([&] { ++closes; });
    T::close(*grid);
    EXPECT_EQ(closes, 1);
    // A timer or editor event arriving after the close must find no handler that leads back into
    // the closed grid.
    for (const auto& timer : {T::addRowCompleteTimer(*grid), T::holdingTimer(*grid), T::hoveringTimer(*grid),
                              T::zoomRerenderTimer(*grid), T::sortTimer(*grid), T::scrollToTimer(*grid)})
        EXPECT_FALSE(timer->Action.IsAttached());
    const auto& edit = T::edit(*grid);
    EXPECT_FALSE(edit->TextChange.IsAttached());
    EXPECT_FALSE(edit->KeyDown.IsAttached());
    EXPECT_FALSE(edit->NeedsDisplay.IsAttached());
}
