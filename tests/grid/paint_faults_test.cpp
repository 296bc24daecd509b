// Faults of the painting that must stay mended.
#include "tests/grid/GridPaintFixture.h"

#include <QFont>
#include <QPainter>
#include <functional>
#include <limits>
#include <string>
#include <utility>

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

// ---- paints entered again, and owners that change the grid inside a paint ----

namespace {
// The scrolling layer's cache as it holds its pixels, an image or a layer.
QImage cachedLayer(ruVexGlidepane& canvas) {
    const native::CFTypeRef cache = ruVexGlidepaneTestAccess::renderImage(canvas).get();
    auto* object = static_cast<native::CFObject*>(cache);
    const QImage image = native::CFGetTypeID(cache) == native::CGImageGetTypeID()
                             ? static_cast<native::CGImage*>(object)->Image()
                             : static_cast<native::CGLayer*>(object)->Image();
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The cached text layers, by key.
std::map<QString, QImage> cachedTexts(tabulon& grid) {
    using T = tabulonTestAccess;
    std::map<QString, QImage> pictures;
    for (const auto& key : T::renderedCells(grid)->Keys()) {
        const QString text = std::get<QString>(key);
        pictures[text] = T::cachedPicture(T::renderedCells(grid), text)->Image();
    }
    return pictures;
}
} // namespace

// An appearance set from inside a cached paint, even to the value it has,
// re-renders after that paint instead of inside it: the pictures of both
// paints are those of a clean render.
TEST_F(GridPaint, AnAppearanceSetInsideACachedPaintRendersAfterIt) {
    grid->setrenderMode(ruVexGlidepane::RenderModeBitmap);
    bool first = true;
    grid->CellTextPaint.Attach([&](framework::Graphics&, int, int, int, int) {
        if (std::exchange(first, false)) grid->setTextColor(grid->TextColor());
        return false;
    });
    grid->Refresh();
    const QImage outer = cachedLayer(*grid);
    ASSERT_TRUE(grid->Snapshot(true, false, false)); // serves the render that waited
    const QImage waited = cachedLayer(*grid);
    const auto pictures = cachedTexts(*grid);

    grid->CellTextPaint.Detach();
    grid->reRender();
    const QImage clean = cachedLayer(*grid);
    EXPECT_EQ(outer, clean);
    EXPECT_EQ(waited, clean);
    EXPECT_EQ(pictures, cachedTexts(*grid));
}

// A picture rendered from inside a paint's handler draws its own cells, and
// the paint around it goes on with its own.
TEST_F(GridPaint, SnapshotFromInsideAPaintHandler) {
    framework::Ref<framework::Picture> inner;
    bool first = true;
    grid->CellTextPaint.Attach([&](framework::Graphics&, int, int, int, int) {
        if (std::exchange(first, false)) inner = grid->Snapshot(true, false, false);
        return false;
    });
    paintView();
    ASSERT_TRUE(inner);
    const QImage outer = view->Image().copy();
    const auto pictures = cachedTexts(*grid);

    grid->CellTextPaint.Detach();
    T::invalidateAllCells(*grid);
    paintView();
    EXPECT_EQ(outer, view->Image());
    EXPECT_EQ(pictures, cachedTexts(*grid));
    EXPECT_EQ(inner->Image(), grid->Snapshot(true, false, false)->Image());
}

// An owner that loads row pictures as their rows are painted (which drops
// every cached picture) has the paint finish; the next one shows them.
TEST_F(GridPaint, RowPicturesSetFromInsideAPaintShowAtTheNextPaint) {
    const auto red = framework::New<framework::Picture>(22, 22);
    red->Graphics()->setForeColor(Color(0xFF0000));
    red->Graphics()->FillRect(0, 0, 22, 22);
    const auto lazily = [&](int row) {
        if (!grid->RowPicture(row)) grid->setRowPicture(row, red);
    };
    for (const bool fromHeading : {false, true}) {
        SCOPED_TRACE(fromHeading ? "heading" : "cells");
        for (int r = 0; r < 10; ++r) grid->setRowPicture(r, nullptr);
        grid->reRender();
        grid->CellTextPaint.Attach([&](framework::Graphics&, int row, int, int, int) {
            if (!fromHeading) lazily(row);
            return false;
        });
        grid->HeadingTextPaint.Attach([&](framework::Graphics&, int, int, int) {
            if (fromHeading)
                for (int r = 0; r < 10; ++r) lazily(r);
            return false;
        });
        EXPECT_NO_THROW(paintView());
        paintView();
        EXPECT_EQ(at(5, 20 + 11), Color(0xFF0000));
        EXPECT_EQ(at(5, 20 + 5 * 22 + 11), Color(0xFF0000));
    }
}

// An owner's handler may remove rows or columns, change the widths or the
// cell being drawn while the paint runs: the paint finishes, and the next one
// shows the grid as a clean paint does.
TEST_F(GridPaint, AHandlerThatChangesTheGridInsideAPaint) {
    const struct {
        const char* name;
        std::function<void(tabulon&)> change;
    } cases[] = {
        {"rows removed", [](tabulon& g) { while (g.RowCount() > 3) g.RemoveRow(0); }},
        {"every row removed", [](tabulon& g) { while (g.RowCount() > 0) g.RemoveRow(0); }},
        {"fewer columns", [](tabulon& g) { g.setColumnCount(1); }},
        {"other widths", [](tabulon& g) { g.setColumnWidths("50,30,*"); }},
        {"the cell's own text", [](tabulon& g) { g.setCell(2, 1, "changed"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp(); // a grid of its own
        bool first = true;
        grid->CellTextPaint.Attach([&](framework::Graphics&, int row, int column, int, int) {
            if (row == 2 && column == 1 && std::exchange(first, false)) c.change(*grid);
            return false;
        });
        EXPECT_NO_THROW(paintView());
        grid->CellTextPaint.Detach();
        paintView();
        const QImage next = view->Image().copy();
        T::invalidateAllCells(*grid);
        paintView();
        EXPECT_EQ(next, view->Image());
    }
}

// A heading handler that lowers the column count ends the strip there: no
// later event names a column the grid no longer has. Nor does a handler that
// runs inside AddColumn's own repaint (the cached mode paints at once) upset
// the column AddColumn adds.
TEST_F(GridPaint, HandlersThatLowerTheColumnCountInsideAPaint) {
    int highest = -1;
    const auto note = [&](int column) { highest = std::max(highest, column); };
    grid->HeadingBackGroundPaint.Attach([&](framework::Graphics&, int column) {
        note(column);
        if (column == 0) grid->setColumnCount(1);
        return false;
    });
    grid->HeadingTextPaint.Attach([&](framework::Graphics&, int column, int, int) {
        note(column);
        return false;
    });
    EXPECT_NO_THROW(paintView());
    EXPECT_EQ(highest, 0);
    grid->HeadingBackGroundPaint.Detach();
    grid->HeadingTextPaint.Detach();

    SetUp(); // a grid of its own
    grid->setrenderMode(ruVexGlidepane::RenderModeBitmap);
    bool first = true;
    grid->CellTextPaint.Attach([&](framework::Graphics&, int, int, int, int) {
        if (std::exchange(first, false)) grid->setColumnCount(0);
        return false;
    });
    EXPECT_NO_THROW(grid->AddColumn("50", "four"));
    EXPECT_FALSE(first);
}

// A heading handler that changes what the heading shows has the next paint
// show it: the strip drawn while it changed is not kept, drawing directly or
// on the cached layer.
TEST_F(GridPaint, AHeadingHandlerThatChangesTheHeadingInsideAPaint) {
    const struct {
        const char* name;
        int column; // whose text event changes the grid
        bool cachedToo; // the change re-renders the cached layer
        std::function<void(tabulon&)> change;
    } cases[] = {
        {"another shade", 1, false, [](tabulon& g) { g.setHeadingBGColor(Color(0x9B3000)); }},
        {"other widths", 0, true, [](tabulon& g) { g.setColumnWidths("50,30,*"); }},
        {"a check-all box checked", 2, false, [](tabulon& g) { g.setColumnCheckAllChecked(0, true); }},
    };
    for (const bool cached : {false, true})
        for (const auto& c : cases) {
            if (cached && !c.cachedToo) continue;
            SCOPED_TRACE(std::string(c.name) + (cached ? ", cached layer" : ", drawn directly"));
            SetUp(); // a grid of its own
            grid->setColumnType(0, tabulon::CellTypeCheckBox);
            grid->setColumnCheckAll(0, true);
            if (cached) grid->setrenderMode(ruVexGlidepane::RenderModeBitmap);
            const auto heading = [&] {
                if (!cached) {
                    paintView();
                    return view->Image().copy(0, 0, 400, 20);
                }
                EXPECT_TRUE(grid->Snapshot(true, false, false)); // serves the render that waited
                return cachedLayer(*grid).copy(0, 0, 400, 20);
            };
            bool first = true;
            grid->HeadingTextPaint.Attach([&](framework::Graphics&, int column, int, int) {
                if (column == c.column && std::exchange(first, false)) c.change(*grid);
                return false;
            });
            if (cached) grid->Refresh();
            else paintView();
            ASSERT_FALSE(first);
            const QImage next = heading();
            grid->reRender();
            EXPECT_EQ(next, heading());
        }
}

// A render into a picture shows the rows the grid holds, also rows added
// under a descending order since the last paint.
TEST_F(GridPaint, SnapshotShowsRowsAddedSinceTheLastPaint) {
    grid->SortColumn = 0;
    T::sortDesending(*grid) = true;
    T::doSort(*grid, T::sortTimer(*grid).get());
    paintView();
    grid->AddRow(std::vector<QString>{"zz new", "one", "two"});
    grid->AddRow(std::vector<QString>{"zz newer", "three", "four"});
    const QImage shown = grid->Snapshot(true, false, false)->Image();
    ASSERT_EQ(grid->Cell(0, 0), "zz newer");

    T::invalidateAllCells(*grid); // pictures made from what Cell reads now
    const QImage clean = grid->Snapshot(true, false, false)->Image();
    const QRect rows0to2(0, 20, 400, 3 * 22);
    EXPECT_EQ(shown.copy(rows0to2), clean.copy(rows0to2));
}

// A last column whose background reaches the layer's edge far beyond its
// own width (about 2^31 pixels) is filled there without overflowing.
TEST_F(GridPaint, LastColumnBackgroundAsWideAsTheLargestLayer) {
    grid->setColumnWidths("100,100,100");
    grid->setScrollingLayerWidth(std::numeric_limits<int>::max());
    framework::Graphics& g = *view->Graphics();
    g.ClearRect(0, 0, 400, 200);
    // At zoom 2 from layer x 150: the last column's text layer at x 100 to
    // 300, its background on to the view's edge.
    ASSERT_TRUE(T::paint(*grid, g, 150, 0, 200, 100, 2, 150, 0));
    EXPECT_EQ(at(350, 2 * (20 + 11)), kA);
    EXPECT_EQ(at(399, 2 * (20 + 22 + 11)), kB);
}

// A last column's owner background reaches the layer's edge also where the
// cell is drawn in part, at a zoom where it is wider than the view.
TEST_F(GridPaint, LastColumnOwnerBackgroundDrawnInPartReachesTheLayersEdge) {
    const struct {
        const char* widths;
        double zoom;
        double left; // layer x at the view's left edge
        double top;
    } cases[] = {
        {"100,100,0", 10, 250, 45}, // no width of its own
        {"100,100,100", 5, 250, 42}, // the layer goes on past the column's edge at 300
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.widths);
        SetUp(); // a grid of its own
        backgrounds.clear();
        grid->setColumnWidths(c.widths);
        grid->setScrollingLayerWidth(400); // wider than the columns until they are translated again
        countEvents(true, true);
        paintView(c.zoom, c.left, c.top);
        EXPECT_EQ(backgrounds[std::make_pair(1, 2)], 1);
        const int rowMiddle = int((20 + 22 + 11 - c.top) * c.zoom);
        for (const int x : {0, 200, 399}) EXPECT_EQ(at(x, rowMiddle), Color(0x00AA00)) << x;
    }
}

// A last column of no width has a text layer of a picture's least width and
// its text event, as every painted cell has, also drawn in part.
TEST_F(GridPaint, LastColumnOfNoWidthHasItsTextLayerAndEvent) {
    for (const double zoom : {1.0, 10.0}) {
        SCOPED_TRACE(zoom);
        SetUp(); // a grid of its own
        texts.clear();
        grid->setColumnWidths("100,100,0");
        grid->setScrollingLayerWidth(400);
        countEvents();
        paintView(zoom, 195, 45);
        EXPECT_EQ(texts[std::make_pair(1, 2)], 1);
        const auto layer = T::cachedPicture(T::renderedCells(*grid), "1:2");
        ASSERT_TRUE(layer);
        EXPECT_EQ(layer->Width(), 1);
        paintView(zoom, 195, 45);
        EXPECT_EQ(texts[std::make_pair(1, 2)], 1); // kept
    }
}

// Drawing directly, the editor is drawn where it stands, also where the zoom
// and a fractional scroll put its cell's edge between two pixels.
TEST_F(GridPaint, CellEditorDrawnDirectlyWhereItStands) {
    const Color green(0x00AA00);
    grid->setListBackgroundColorA(green);
    grid->setListBackgroundColorB(green);
    grid->setListHighlightColor(green); // the edited row is selected
    grid->setColumnWidths("100,100,300"); // a layer wider than the view, to scroll in
    grid->setScrollPositionX(0.5);
    ASSERT_EQ(grid->ScrollPositionX(), 0.5);
    const double zoom = 1.007; // column 1's edge at view x 100.7 - 0.5
    C::zoom(*grid) = zoom;
    T::setEditingCell(*grid, MakeCellAddress(1, 1));
    paintView(zoom, 0.5 / zoom, 0);
    const CellEdit& edit = *T::edit(*grid);
    ASSERT_EQ(edit.Left, 100);
    const int middle = edit.Top + edit.Height / 2;
    int drawnLeft = 90;
    while (drawnLeft < 110 && at(drawnLeft, middle) == green) ++drawnLeft;
    EXPECT_EQ(drawnLeft, edit.Left);
}

namespace {
class DoubledGrid : public tabulon {
public:
    using tabulon::tabulon;
    int BackingScale() override { return 2; }
};
} // namespace

// At a backing scale of 2 a heading strip or a cell wider than a picture may
// be is drawn whole, in a live paint and in a snapshot.
TEST_F(GridPaint, PicturesWiderThanAPictureMayBeAtBackingScaleTwo) {
    auto* wide = new DoubledGrid(&window);
    wide->resize(400, 200);
    wide->setColumnCount(3);
    wide->setColumnWidths("10000,20000,100");
    wide->setHeadingHeight(20);
    wide->setTextSize(12);
    wide->setHeadingBGColor(kHeading);
    wide->ColumnHeadings = {"one", "two", "three"};
    wide->AddRow(std::vector<QString>{"a", "b", "c"});
    T::addRowCompleteTimer(*wide)->Fire();
    ASSERT_EQ(wide->ScrollingLayerWidth(), 30100);
    const auto expectDrawnAcross = [](const QImage& image) {
        for (const int y : {5, 15}) {
            const QRgb left = image.pixel(50, y);
            EXPECT_NE(qAlpha(left), 0) << y;
            // Across where one picture would end, and in the last column.
            for (const int x : {16382, 16383, 16384, 30050}) EXPECT_EQ(image.pixel(x, y), left) << x << "," << y;
        }
        // The wide cell: its text at its left edge, its background beyond.
        const QRgb background = image.pixel(25000, 20 + 11);
        EXPECT_EQ(background, qRgb(0xFF, 0xFF, 0xFF));
        bool inked = false;
        for (int x = 10003; x < 10020; ++x) inked = inked || image.pixel(x, 20 + 11) != background;
        EXPECT_TRUE(inked);
    };
    const auto live = framework::New<framework::Picture>(30100, 200);
    EXPECT_NO_THROW(T::paint(*wide, *live->Graphics(), 0, 0, 30100, 200, 1, 0, 0));
    expectDrawnAcross(live->Image());

    framework::Ref<framework::Picture> snapshot;
    EXPECT_NO_THROW(snapshot = wide->Snapshot(true, false, false));
    ASSERT_TRUE(snapshot);
    expectDrawnAcross(snapshot->Image());
}

// In the cached modes the paint draws on the layer picture at scale 1: the
// editor lands on its cell there, however far the view is scrolled.
TEST_F(GridPaint, CellEditorIsDrawnAtItsCellOnTheCachedLayer) {
    grid->setListBackgroundColorA(Color(0x00AA00));
    grid->setrenderMode(ruVexGlidepane::RenderModeBitmap);
    grid->setScrollPositionY(220);
    ASSERT_EQ(grid->ScrollPositionY(), 220);
    T::setEditingCell(*grid, MakeCellAddress(12, 0));
    grid->Refresh();
    const QImage layer = cachedLayer(*grid);
    const auto middleOf = [&](int row) { return layer.pixel(60, 20 + row * 22 + 11); };
    EXPECT_EQ(middleOf(12), qRgb(0xFF, 0xFF, 0xFF)); // the editor's field
    EXPECT_EQ(middleOf(2), qRgb(0x00, 0xAA, 0x00));
}

// The text scratch grows to hold each cell; a cell as wide as a picture may
// be, then one as high, would grow it past what a picture may hold.
TEST_F(GridPaint, AWideCellThenATallOneShareTheTextScratch) {
    grid->setColumnWidths("30000,100,100");
    const auto wide = framework::New<framework::Picture>(30200, 100);
    ASSERT_TRUE(T::paint(*grid, *wide->Graphics(), 0, 0, 30200, 100, 1, 0, 0));
    grid->setColumnWidths("100,100,100");
    grid->setRowHeight(30000);
    const auto tall = framework::New<framework::Picture>(300, 30100);
    EXPECT_NO_THROW(T::paint(*grid, *tall->Graphics(), 0, 0, 300, 30100, 1, 0, 0));
    EXPECT_EQ(tall->Image().pixel(50, 20 + 20000), qRgb(0xFF, 0xFF, 0xFF)); // row 0, list colour A
}
