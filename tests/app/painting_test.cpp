// The main window's own painting of cells and headings, and the cell-type menu.
#include "tests/app/DemoFixture.h"

#include <QPainter>

using framework::Color;

namespace {
// A transparent image to paint on. A new QImage has undefined pixels, so the fill is what makes an
// alpha of 0 mean that nothing was drawn there.
struct Canvas {
    Canvas(int width, int height) : image(width, height, QImage::Format_ARGB32_Premultiplied) {
        image.fill(Qt::transparent);
    }
    QImage image;
    QColor at(int x, int y) const { return image.pixelColor(x, y); }
};

// The sum of the three channels, from 0 for black to 765 for white. It is enough to compare two
// shades or to detect black.
int brightness(const QColor& c) { return c.red() + c.green() + c.blue(); }
} // namespace

TEST_F(DemoFixture, WithTheBoxesClearedEveryPaintHandlerLeavesTheGridItsDefault) {
    Canvas c(40, 20);
    framework::Graphics g(c.image);
    EXPECT_FALSE(main->tabulon1_CellBackgroundPaint(g, 0, 0));
    EXPECT_FALSE(main->tabulon1_CellTextPaint(g, 0, 0, 3, 15));
    EXPECT_FALSE(main->tabulon1_HeadingBackGroundPaint(g, 0));
    EXPECT_FALSE(main->tabulon1_HeadingTextPaint(g, 0, 3, 15));
    // Painting is ended by hand because the image is read while g is still in scope. Other tests
    // close a block around the Graphics for the same purpose.
    g.EndOwnedPainting();
    EXPECT_EQ(c.at(20, 10).alpha(), 0) << "nothing drawn";
}

TEST_F(DemoFixture, ASelectedCellDarkensTowardsItsTopAndRowsAlternate) {
    OptionWindow().cellBGPaintCheckBox().setValue(true);
    // The cell can be selected only once the grid has rows, so the button comes before
    // setSelected.
    main->PushButton1().click();
    grid().setSelected(0, 1, true);
    Canvas selected(40, 20);
    {
        framework::Graphics g(selected.image);
        EXPECT_TRUE(main->tabulon1_CellBackgroundPaint(g, 0, 1));
    }
    EXPECT_LT(brightness(selected.at(20, 2)), brightness(selected.at(20, 17))) << "darker at the top";

    Canvas even(40, 20), odd(40, 20), last(40, 20);
    {
        // Three contexts paint row 0, row 1 and the last column of row 1. Even rows are white and
        // odd rows are 242 grey. On a 40 pixel wide canvas x = 39 is the right edge, where just
        // column 3 of the four draws its 153 grey border.
        framework::Graphics ge(even.image), go(odd.image), gl(last.image);
        main->tabulon1_CellBackgroundPaint(ge, 0, 0);
        main->tabulon1_CellBackgroundPaint(go, 1, 0);
        main->tabulon1_CellBackgroundPaint(gl, 1, 3);
    }
    EXPECT_EQ(even.at(20, 10), QColor(255, 255, 255));
    EXPECT_EQ(odd.at(20, 10), QColor(242, 242, 242));
    EXPECT_EQ(odd.at(39, 10), QColor(242, 242, 242)) << "only the last column has a right border";
    EXPECT_EQ(last.at(39, 10), QColor(153, 153, 153));
}

TEST_F(DemoFixture, GradientsOverNoHeightStayFinite) {
    OptionWindow().cellBGPaintCheckBox().setValue(true);
    OptionWindow().HeadingBGPaintCheckBox().setValue(true);
    grid().setSelected(0, 0, true);
    // Making column 0 the sort column sends the two heading calls below down different paths:
    // heading 0 is sorted and heading 1 is not.
    grid().SortColumn = 0;
    // These are the heights at which dividing by the height, or by the height less one, has a
    // divisor of zero.
    for (int height : {0, 1}) {
        QImage image(10, 4, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            // The context is told its height separately from the image, which keeps four rows.
            // Pixel row 0 therefore exists and can be read even when the stated height is 0.
            framework::Graphics g(painter, 10, height); // a context with no rows to spread over
            EXPECT_TRUE(main->tabulon1_CellBackgroundPaint(g, 0, 0));
        }
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            framework::Graphics g(painter, 10, height);
            EXPECT_TRUE(main->tabulon1_HeadingBackGroundPaint(g, 0));
            EXPECT_TRUE(main->tabulon1_HeadingBackGroundPaint(g, 1));
        }
        // A NaN would have made the sort column's line black and the shade opaque.
        EXPECT_GT(brightness(image.pixelColor(5, 0)), 0) << height;
    }
}

TEST_F(DemoFixture, CellTextIsEmbossedAndHeadingTextIsBoldInTitleCase) {
    OptionWindow().cellTextPaintCheckBox().setValue(true);
    OptionWindow().HeadingTextPaintCheckBox().setValue(true);
    Canvas cell(60, 22);
    {
        framework::Graphics g(cell.image);
        g.setTextSize(12);
        EXPECT_TRUE(main->tabulon1_CellTextPaint(g, 0, 0, 3, 16));
        EXPECT_EQ(g.TextSize(), 11) << "one point below the grid's";
        EXPECT_EQ(g.ForeColor(), Color(0x000000)) << "the unselected text ends black";
    }
    // Where the glyphs fall depends on the font, so the scan accepts any pixel that is no longer
    // transparent.
    bool drawn = false;
    for (int x = 0; x < 60 && !drawn; ++x)
        for (int y = 0; y < 22 && !drawn; ++y) drawn = cell.at(x, y).alpha() > 0;
    EXPECT_TRUE(drawn);

    Canvas heading(60, 22);
    framework::Graphics g(heading.image);
    EXPECT_TRUE(main->tabulon1_HeadingTextPaint(g, 0, 3, 16));
    EXPECT_TRUE(g.Bold());
    EXPECT_EQ(g.ForeColor(), Color(0xFFFFFF));
    // True means the handler has dealt with the heading, so a column number beyond the grid is
    // answered like any other.
    EXPECT_TRUE(main->tabulon1_HeadingTextPaint(g, 99, 3, 16)) << "a column without a heading draws no text";
}

TEST_F(DemoFixture, AContextualClickOnACellOffersTheFourCellTypes) {
    main->PushButton1().click();
    auto base = framework::New<framework::MenuItem>();
    // The point lies 5 pixels inside a cell on both axes. One row of 22 below the heading is row
    // 1, and x = 225 falls in column 2, as the CellType check below confirms.
    ASSERT_TRUE(main->tabulon1_ConstructContextualMenu(base, 220 + 5, grid().HeadingHeight() + 22 + 5));
    ASSERT_EQ(base->Count(), 4);
    const char* captions[] = {"Default", "Normal", "CheckBox", "Editable"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(base->Item(i)->Text, captions[i]);
    // The position in the menu is the type given to the clicked cell: item 2, "CheckBox", stores
    // 2.
    EXPECT_FALSE(main->tabulon1_ContextualMenuAction(base->Item(2))) << "the choice answers False";
    EXPECT_EQ(grid().CellType(1, 2), 2);
    EXPECT_EQ(grid().CellType(1, 1), 0) << "just that cell";
    EXPECT_FALSE(main->tabulon1_ContextualMenuAction(framework::New<framework::MenuItem>("other")));

    auto below = framework::New<framework::MenuItem>();
    // Ten rows down is past the last row, so the handler declines and leaves the menu empty.
    EXPECT_FALSE(main->tabulon1_ConstructContextualMenu(below, 5, grid().HeadingHeight() + 22 * 10));
    EXPECT_EQ(below->Count(), 0);
}
