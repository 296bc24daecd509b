// The editor's picture, its painting into the owner's drawing, the placement
// of short text by alignment, the horizontal scroll of long text and the
// mapping of a pointer x to a character, at backing scales 1 and 2.
#include "tests/grid/CellEditTestAccess.h"

#include "framework/Numbers.h"

#include <QColor>
#include <cmath>

using namespace cell_edit_test;

namespace {

class CellEditRender : public CellEditFixture {
protected:
    // The picture's x of the text's left end.
    int TextLeft() { return 3 - Access::xOffset(edit); }
    QImage Picture() { return Access::picture(edit)->Image(); }
    int Gray(int x, int y) { return qGray(Picture().pixel(x, y)); }
    // The editor at a backing scale, loaded with text, width view pixels wide.
    void Show(const QString& text, int scale, int width) {
        edit.BackingScale = scale;
        Load(text);
        edit.setWidth(width);
    }
};

TEST_F(CellEditRender, ShortTextIsPlacedByItsAlignmentWithAMarginScaledLikeThePicture) {
    const QString text = "abcd";
    const struct {
        int scale, alignment;
        const char* anchor; // which point of the text is expected where
        double want;        // picture pixels
    } cases[] = {
        {1, CellEdit::AlignDefault, "left", 3},   {1, CellEdit::AlignLeft, "left", 3},
        {1, CellEdit::AlignCenter, "centre", 53}, {1, CellEdit::AlignRight, "right", 97},
        {2, CellEdit::AlignLeft, "left", 3},      {2, CellEdit::AlignCenter, "centre", 103},
        {2, CellEdit::AlignRight, "right", 191}, // 3 + 200 - 24 / 2: the margin is 12 points at scale 2
    };
    for (const auto& c : cases) {
        Show(text, c.scale, 100);
        edit.setAlignment(c.alignment);
        const double w = TextWidth(text, kTextSize * c.scale);
        const double at = std::string(c.anchor) == "left" ? TextLeft()
                          : std::string(c.anchor) == "centre" ? TextLeft() + w / 2
                                                              : TextLeft() + w;
        EXPECT_NEAR(at, c.want, 1) << "scale " << c.scale << " alignment " << c.alignment;
    }
}

TEST_F(CellEditRender, TextAsWideAsTheFieldLessTheMarginCountsAsTooWideToAlign) {
    const QString text = "abcd";
    const int w = framework::ToInteger(TextWidth(text, kTextSize));
    Load(text);
    edit.setWidth(w + kTextSize);
    edit.setAlignment(CellEdit::AlignCenter);
    EXPECT_EQ(TextLeft(), 3); // left where it was
    edit.setWidth(w + kTextSize + 1);
    EXPECT_GT(TextLeft(), 3); // fits: centred
}

TEST_F(CellEditRender, LongTextScrollsToKeepTheCaretInViewAtEitherScale) {
    const QString text = "the quick brown fox jumps over the lazy dog";
    for (int scale : {1, 2}) {
        Show(text, scale, 80);
        const double W = 80.0 * scale, T = double(kTextSize) * scale;
        Key(31); // Down: to the end
        EXPECT_NEAR(TextLeft() + TextWidth(text, T), W - 3, 1) << "scale " << scale;
        // Left until the caret leaves the visible part on the left: it comes
        // back half a text size in from the inset.
        const int scrolled = Access::xOffset(edit);
        while (edit.SelStart() > 0 && Access::xOffset(edit) == scrolled) Key(28);
        ASSERT_LT(Access::xOffset(edit), scrolled);
        EXPECT_NEAR(TextLeft() + TextWidth(framework::Left(text, edit.SelStart()), T), 3 + T / 2, 1)
            << "scale " << scale;
        Key(30); // Up: to the start
        EXPECT_EQ(TextLeft(), 3);
    }
}

TEST_F(CellEditRender, PointerXMapsToTheCharacterUnderItAtBothEndsAndAnyScale) {
    const QString text = "abcdefghij";
    for (int scale : {1, 2}) {
        Show(text, scale, 200);
        EXPECT_EQ(Access::indexFromX(edit, 0), 0);
        EXPECT_EQ(Access::indexFromX(edit, -10), 0);
        EXPECT_EQ(Access::indexFromX(edit, 1000), 11); // past the end: the length + 1
        for (int n : {1, 5, 10})
            EXPECT_EQ(Access::indexFromX(edit, OverCharacter(n)), n) << "scale " << scale << " character " << n;
    }
    // Scrolled text: the offset counts in picture pixels too.
    edit.setWidth(40);
    Key(31);
    ASSERT_GT(Access::xOffset(edit), 0);
    EXPECT_EQ(Access::indexFromX(edit, OverCharacter(9)), 9);
}

TEST_F(CellEditRender, PictureShowsFieldFrameSelectionAndCaret) {
    edit.setWidth(100);
    Load("a   b");
    edit.setSelStart(1);
    edit.setSelLength(3); // the blanks: no glyph over the selection
    const int H = kHeight;
    EXPECT_EQ(Picture().size(), QSize(100, H));
    EXPECT_NEAR(Gray(50, 0), 105, 3); // the frame's shades, top to bottom
    EXPECT_NEAR(Gray(50, 1), 182, 3);
    EXPECT_NEAR(Gray(50, H - 1), 213, 3);
    EXPECT_NEAR(Gray(0, H / 2), 182, 3);
    EXPECT_NEAR(Gray(99, H / 2), 182, 3);
    EXPECT_EQ(Gray(90, H / 2), 255); // the field

    const int selectionMiddle = 3 + int((TextWidth("a") + TextWidth("a   ")) / 2);
    const QRgb highlight = QColor(framework::System::HighlightColor().Red(),
                                  framework::System::HighlightColor().Green(),
                                  framework::System::HighlightColor().Blue())
                               .rgb();
    EXPECT_EQ(Picture().pixel(selectionMiddle, H / 2), highlight);
    edit.setActive(false);
    EXPECT_EQ(Picture().pixel(selectionMiddle, H / 2), qRgb(0xBB, 0xBB, 0xBB));

    edit.setActive(true);
    edit.setSelLength(0);
    edit.setSelStart(2);
    edit.invalidate();
    const int caretX = int(3 + TextWidth("a "));
    EXPECT_EQ(Gray(caretX, H / 2), 0);
    EXPECT_EQ(Gray(selectionMiddle, H / 2), 255); // no selection left
    Access::caretTimer(edit).Fire();
    EXPECT_EQ(Gray(caretX, H / 2), 255); // the blink's hidden phase
    Access::caretTimer(edit).Fire();
    edit.setHasFocus(false);
    EXPECT_EQ(Gray(caretX, H / 2), 255); // no caret without the focus
}

TEST_F(CellEditRender, PaintDrawsThePictureAtViewSizeWhereverTheOwnerPlacedIt) {
    edit.BackingScale = 2;
    edit.setWidth(100);
    edit.Left = 10;
    edit.Top = 20;
    QImage target(300, 100, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::transparent);
    {
        framework::Graphics g(target);
        edit.Paint(g, false);
    }
    EXPECT_EQ(Picture().size(), QSize(200, 2 * kHeight));
    EXPECT_EQ(qAlpha(target.pixel(5, 5)), 0);
    EXPECT_EQ(qAlpha(target.pixel(112, 30)), 0); // right of the editor
    EXPECT_EQ(qAlpha(target.pixel(60, 20 + kHeight + 2)), 0); // below it
    EXPECT_EQ(target.pixel(100, 30), qRgb(255, 255, 255));
    EXPECT_LT(qGray(target.pixel(60, 20)), 200); // its top frame

    // A height or text size that changed since the last render is drawn as it is now.
    edit.Height = 30;
    edit.TextSize = 14;
    framework::Graphics g(target);
    edit.Paint(g, false);
    EXPECT_EQ(Picture().size(), QSize(200, 60));
    edit.setAlignment(CellEdit::AlignRight);
    ASSERT_LT(TextWidth(edit.Text(), 28), 200 - 28); // short enough to align
    EXPECT_NEAR(TextLeft() + TextWidth(edit.Text(), 28), 3 + 200 - 14, 1);
}

TEST_F(CellEditRender, NoPictureIsMadeBelowOneOrBeyondThePictureLimitsAndNothingFails) {
    for (int width : {0, 40000}) {
        edit.setWidth(width);
        edit.invalidate();
        displays = 0;
        edit.setActive(false);
        edit.setActive(true);
        Access::caretTimer(edit).Fire();
        EXPECT_EQ(displays, 0) << "width " << width;
        QImage target(10, 10, QImage::Format_ARGB32_Premultiplied);
        target.fill(Qt::transparent);
        framework::Graphics g(target);
        edit.Paint(g, true);
        EXPECT_EQ(qAlpha(target.pixel(5, 5)), 0);
        EXPECT_TRUE(edit.MouseDown(30, 5));
        edit.doubleclick(30, 5);
        EXPECT_TRUE(edit.HandleKeyDown("x"));
    }
}

} // namespace
