#include "tests/grid/GridPaintFixture.h"

#include "framework/Text.h"

#include <QFont>
#include <cmath>
#include <limits>
#include <random>
#include <set>

using namespace ruVexTabulon;

namespace {
std::map<std::pair<int, int>, int> cellsOf(std::initializer_list<std::pair<int, int>> cells) {
    std::map<std::pair<int, int>, int> counts;
    for (const auto& cell : cells) counts[cell] = 1;
    return counts;
}
} // namespace

// Only cells whose text picture was dropped raise CellTextPaint; a background
// the owner does not paint is asked for at every paint and never cached.
TEST_F(GridPaint, TextEventsOnlyForDroppedCellsAndBackgroundEventsUntilCached) {
    countEvents(true, false);
    paintView();
    // Rows 0 to 9 meet the view (row 9 through the Ceil of the last row), three columns each.
    EXPECT_EQ(texts.size(), 30u);
    EXPECT_EQ(totalTexts(), 30);
    EXPECT_EQ(backgrounds.size(), 30u);

    texts.clear();
    paintView();
    EXPECT_TRUE(texts.empty());
    EXPECT_EQ(backgrounds[std::make_pair(4, 1)], 2);

    grid->setCell(3, 1, "changed");
    paintView();
    EXPECT_EQ(texts, cellsOf({{3, 1}}));
}

TEST_F(GridPaint, OwnerPaintedBackgroundIsCachedAndShown) {
    // Cells cached while the grid filled the backgrounds take the owner's
    // background as soon as it handles the event.
    paintView();
    countEvents(true, true);
    paintView();
    paintView();
    EXPECT_EQ(backgrounds[std::make_pair(2, 0)], 1);
    EXPECT_EQ(backgrounds.size(), 30u);
    EXPECT_EQ(at(95, 20 + 2 * 22 + 2), Color(0x00AA00));
    // The last column's background reaches the layer's right edge.
    EXPECT_EQ(at(399, 20 + 2 * 22 + 2), Color(0x00AA00));
}

// A last column of no width in a wider layer has its background, to the
// layer's edge, and its background event.
TEST_F(GridPaint, LastColumnOfNoWidthHasItsBackgroundToTheLayersEdge) {
    grid->setColumnWidths("100,100,0");
    grid->setScrollingLayerWidth(400); // wider than the columns until they are translated again
    for (const bool handled : {false, true}) {
        SCOPED_TRACE(handled ? "owner's background" : "grid's background");
        if (handled) countEvents(true, true);
        paintView();
        for (const int x : {200, 300, 399}) EXPECT_EQ(at(x, 20 + 22 + 11), handled ? Color(0x00AA00) : kB) << x;
        if (handled) {
            EXPECT_EQ(backgrounds[std::make_pair(1, 2)], 1);
        }
    }
}

// An area strictly inside one cell visits that column, the cell's row and
// the row below; an edge on a column boundary takes the column beyond too.
TEST_F(GridPaint, AreaVisitsTheRowsAndColumnsItMeets) {
    countEvents();
    const struct {
        double left, top, width, height;
        std::map<std::pair<int, int>, int> cells;
    } cases[] = {
        {110, 69, 10, 5, cellsOf({{2, 1}, {3, 1}})},
        {100, 69, 10, 5, cellsOf({{2, 0}, {2, 1}, {3, 0}, {3, 1}})},
        // From y 42 to 64 with a heading of 20: rows 1 and 2 (Ceil of 2.0 is 2).
        {210, 42, 10, 22, cellsOf({{1, 2}, {2, 2}})},
    };
    for (const auto& c : cases) {
        T::invalidateAllCells(*grid);
        texts.clear();
        T::paint(*grid, *view->Graphics(), c.left, c.top, c.width, c.height, 1, 0, 0);
        EXPECT_EQ(texts, c.cells) << c.left << "," << c.top;
    }
}

TEST_F(GridPaint, RowAndSelectionColoursAndTextColours) {
    std::map<std::pair<int, int>, Color> textColours;
    grid->CellTextPaint.Attach([&](framework::Graphics& g, int row, int column, int, int) {
        textColours[{row, column}] = g.ForeColor();
        return false;
    });
    grid->setSelected(1, true);
    grid->setSelected(2, 1, true);
    paintView();
    const auto rowTop = [](int row) { return 20 + row * 22 + 2; };
    EXPECT_EQ(at(95, rowTop(0)), kA);
    EXPECT_EQ(at(95, rowTop(1)), kHighlight);
    EXPECT_EQ(at(395, rowTop(1)), kHighlight);
    EXPECT_EQ(at(95, rowTop(2)), kA);
    EXPECT_EQ(at(195, rowTop(2)), kHighlight);
    EXPECT_EQ(at(95, rowTop(3)), kB);
    EXPECT_EQ(textColours[std::make_pair(1, 2)], kHighlightedText);
    EXPECT_EQ(textColours[std::make_pair(2, 1)], kHighlightedText);
    EXPECT_EQ(textColours[std::make_pair(2, 0)], Color(0x000000));

    // Light and dark follow display rows, whatever the order.
    grid->SortColumn = 0;
    T::sortDesending(*grid) = true;
    grid->ClearSelections();
    T::invalidateAllCells(*grid);
    paintView();
    EXPECT_EQ(at(95, rowTop(0)), kA);
    EXPECT_EQ(at(95, rowTop(1)), kB);
}

// Where the text starts beside a checkbox and a row picture, and where they are drawn.
TEST_F(GridPaint, CheckboxAndRowPicturePlacement) {
    std::map<std::pair<int, int>, int> textX;
    grid->CellTextPaint.Attach([&](framework::Graphics&, int row, int column, int x, int) {
        textX[{row, column}] = x;
        return true; // the owner draws the text: only the box and picture remain
    });
    // The grid fills the backgrounds: the text layers hold only what is drawn on them.
    grid->CellBackgroundPaint.Attach([](framework::Graphics&, int, int) { return false; });
    grid->setColumnType(2, tabulon::CellTypeCheckBox);
    grid->setCellChecked(0, 2, true);
    auto picture = framework::New<framework::Picture>(32, 32);
    picture->Image().fill(Qt::red);
    grid->setRowPicture(1, picture);
    grid->setRowPicture(4, picture);
    grid->setCellType(4, 0, tabulon::CellTypeCheckBox);
    paintView();

    EXPECT_EQ(textX[std::make_pair(0, 0)], 3);
    EXPECT_EQ(textX[std::make_pair(0, 2)], 3 + 18 + 2);
    EXPECT_EQ(textX[std::make_pair(1, 0)], 3 + 22);
    EXPECT_EQ(textX[std::make_pair(4, 0)], 3 + 18 + 2 + 22);

    const auto textPicture = [&](int row, int column) {
        return T::cachedPicture(T::renderedCells(*grid), CellKey(row, column))->Image();
    };
    // The row picture fills a square as high as the cell at its left edge.
    EXPECT_EQ(textPicture(1, 0).pixel(11, 11), qRgb(255, 0, 0));
    EXPECT_EQ(textPicture(1, 0).pixel(23, 11), 0u);
    // The box stands 2 pixels in (2 + 22 beside a row picture), 18 square.
    const auto inked = [](const QImage& image, int from, int to) {
        for (int x = from; x < to; ++x)
            for (int y = 0; y < image.height(); ++y)
                if (qAlpha(image.pixel(x, y)) != 0) return true;
        return false;
    };
    EXPECT_TRUE(inked(textPicture(0, 2), 2, 20));
    EXPECT_FALSE(inked(textPicture(0, 2), 20, 200));
    EXPECT_FALSE(inked(textPicture(0, 2), 0, 2));
    EXPECT_TRUE(inked(textPicture(4, 0), 24, 42));
    // Checked and unchecked boxes differ.
    EXPECT_NE(textPicture(0, 2).copy(0, 0, 22, 22), textPicture(2, 2).copy(0, 0, 22, 22));
}

// Text that does not fit is shortened with "...", measured on the whole text.
TEST_F(GridPaint, TruncatedText) {
    auto picture = framework::New<framework::Picture>(300, 30);
    auto reference = framework::New<framework::Picture>(300, 30);
    framework::Graphics& g = *picture->Graphics();
    framework::Graphics& r = *reference->Graphics();
    const auto w = [&](const QString& s) { return int(std::ceil(g.StringWidth(s))); };
    const auto wDown = [&](const QString& s) { return int(std::floor(g.StringWidth(s))); };
    const struct {
        QString text;
        int x;
        int width;
        QString shown;
    } cases[] = {
        {"abc", 5, w("abc") + 1, "abc"},
        {"Hello world", 5, w("Hello..."), "Hello..."},
        {"x", 5, wDown("x"), "..."}, // not narrower than its width
        {"abc", 5, wDown("abc"), "a..."},
        {"abcdefgh", 5, 1, "a..."},
        {"", 5, 0, "..."},
        {"", 5, 10, ""},
        {"abc", -20, 1000, "abc"}, // drawn from 0
        {QString::fromUtf8("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"), 5, w(QString::fromUtf8("\xC3\xA9\xC3\xA9...")),
         QString::fromUtf8("\xC3\xA9\xC3\xA9...")},
    };
    for (const auto& c : cases) {
        g.ClearRect(0, 0, 300, 30);
        r.ClearRect(0, 0, 300, 30);
        T::drawStringTruncated(*grid, g, c.text, c.x, 20, c.width);
        r.DrawString(c.shown, std::max(0, c.x), 20);
        EXPECT_EQ(picture->Image(), reference->Image()) << c.text.toStdString() << " in " << c.width;
    }

}

namespace {
// The shortening that measures one character less at a time from the whole text.
QString shortenedOneByOne(const framework::Graphics& g, const QString& text, int width) {
    if (g.StringWidth(text) < width) return text;
    QString shown = text;
    while (g.StringWidth(shown + "...") > width) {
        shown = framework::Left(shown, framework::Len(shown) - 1);
        if (framework::Len(shown) < 2) break;
    }
    return shown + "...";
}

// The fonts the tests have, at sizes from small to large.
struct TestFont {
    const char* family;
    double size;
    bool bold;
    void ApplyTo(framework::Graphics& g) const {
        g.setTextFont(family);
        g.setTextSize(size);
        g.setBold(bold);
    }
};
constexpr TestFont kTestFonts[] = {
    {"DejaVu Sans", 12, false}, {"DejaVu Sans", 9, false}, {"DejaVu Serif", 36, true}, {"DejaVu Sans Mono", 11, false}};
} // namespace

// Texts of every kind, at every width where what is shown changes, in every
// font the tests have: shown as measuring one character less at a time would
// show them.
TEST_F(GridPaint, TruncatedTextAsMeasuredOneCharacterLessAtATime) {
    auto picture = framework::New<framework::Picture>(600, 60);
    auto reference = framework::New<framework::Picture>(600, 60);
    framework::Graphics& g = *picture->Graphics();
    framework::Graphics& r = *reference->Graphics();
    const QString texts[] = {
        "a longer text in the last column, row 0000500",
        "AVAVAVAV To To Ty Ty WAWAWA T.",
        "office affluent fifty fluffy",
        QString::fromUtf8("\xC3\xA9t\xC3\xA9 \xC3\xA0 la for\xC3\xAAt"),
        "tab\tbetween words",
        QString::fromUtf8("abc \u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD def 123"),
        QString::fromUtf8("\u05E9\u05DC\u05D5\u05DD abc (12) \u05E2\u05D5\u05DC\u05DD xyz"),
        QString::fromUtf8("\u05D0\tabc\tdef"),
        QString::fromUtf8("abc \u0645\u0631\u062D\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645 def"),
        QString::fromUtf8("\u0645\u0631\u062D\u0628\u0627 \u0639\u064A\u0646 \u063A\u064A\u0646 \u0647\u0647 "
                          "\u0643\u0643\u0643 \u0644\u0627"),
        QString::fromUtf8("Te\u0301st n\u0303a\u0308o\u0301 Z\u0351\u0352\u0353a\u0354\u0355lgo"),
        // Many marks on one letter: a long run of prefixes of the same width.
        "xa" + QString(QChar(0x0301)).repeated(40) + "bcdefgh",
        QString::fromUtf8("go \U0001F600\U0001F44D\U0001F3FD ok \U0001D49C\U0001D4B7\U0001D4B8 "
                          "\U0001F468\u200D\U0001F469\u200D\U0001F467 end"),
        // A tab where the text holds letters from U+0590 on.
        QString::fromUtf8("a\t\u0634\u0640aaaaaaaaaaaa"),
        QString::fromUtf8("\t\u0627\u0644\u0633\u0644\u0627\u0645 \u0639\u0644\u064A\u0643\u0645 \u0648\u0631\u062D\u0645\u0629 "
                          "\u0627\u0644\u0644\u0647 \u0648\u0628\u0631\u0643\u0627\u062A\u0647"),
        QString::fromUtf8("a\tu\u0354a\t\t\t\t\t\u0310\u4E00"),
        // Eight marks and more after a cut.
        QString::fromUtf8("ab\u0354\u0355\u0351\u0352\u0353\u0354\u0355\u0351\u0352\u0353\u0354cd"),
        // Leading digits set in the font of the script after them.
        QString::fromUtf8("12 \u091C\u0928\u0935\u0930\u0940 2024 \u0915\u094B \u092C\u0948\u0920\u0915"),
        // A longer prefix narrower than a shorter one: joining forms, lam-alef.
        QString::fromUtf8("aa\u0644\u0627a\u036D\u0363\u033E\u0349\u032B\u030F\u0325a"),
    };
    for (const TestFont& font : kTestFonts) {
        font.ApplyTo(g);
        font.ApplyTo(r);
        for (const QString& text : texts) {
            std::set<int> widths{-5, 0, int(std::floor(g.StringWidth(text))), int(std::ceil(g.StringWidth(text))) + 1};
            for (int k = 0; k <= framework::Len(text); ++k) {
                const int fitting = int(std::ceil(g.StringWidth(framework::Left(text, k) + "...")));
                widths.insert({fitting - 1, fitting});
            }
            for (const int width : widths) {
                g.ClearRect(0, 0, 600, 60);
                r.ClearRect(0, 0, 600, 60);
                T::drawStringTruncated(*grid, g, text, 5, 45, width);
                r.DrawString(shortenedOneByOne(r, text, width), 5, 45);
                ASSERT_EQ(picture->Image(), reference->Image())
                    << text.toStdString() << " in " << width << ", " << font.family << " " << font.size;
            }
        }
    }
}

namespace {
// A text of up to maxLength characters drawn from the kinds shaping treats
// apart, a stretch of each kind at a time.
QString randomShapingText(std::mt19937& random, int maxLength) {
    static const std::vector<std::vector<char32_t>> kinds = {
        {U'a', U'c', U'e', U'o', U'T', U'V', U'A', U'W', U'y', U'f', U'i', U'l', U' ', U' ', U'.', U','}, // kerning, ligatures
        {0x05D0, 0x05D1, 0x05E9, 0x05DC, 0x05D5, 0x05DD, 0x05E2, 0x05B8, 0x05BC},                        // Hebrew, points
        {0x0627, 0x0644, 0x0628, 0x0634, 0x0640, 0x0645, 0x0631, 0x062D, 0x064A, 0x0639, 0x0647, 0x064E, 0x0651}, // Arabic
        {U'0', U'1', U'2', U'9', 0x0660, 0x0661},                                                         // digits
        {U'\t'},
        {0x0301, 0x0308, 0x0351, 0x0352, 0x0353, 0x0354, 0x0355, 0x036D, 0x0363, 0x033E, 0x032B, 0x0310}, // marks
        {0x1F600, 0x1F44D, 0x1F3FD, 0x1F468, 0x200D, 0x1F469, 0x1F467, 0xFE0F, 0x2764},                  // emoji, ZWJ
        {0x4E00, 0x4E8C, 0x4E09, 0x3042, 0x3001},                                                        // CJK
        {0x0915, 0x0928, 0x0935, 0x0930, 0x0940, 0x094D},                                                // Devanagari
        {U'(', U')', U'[', U'-', U'!', 0x200B, 0x200C, 0x200F, 0x2067, 0x2069},                          // neutrals, controls
    };
    const auto pick = [&](std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(random); };
    const auto append = [](QString& text, char32_t c) { text += QString::fromUcs4(&c, 1); };
    QString text;
    std::size_t kind = pick(kinds.size());
    for (int length = 1 + int(pick(std::size_t(maxLength))); length > 0; --length) {
        if (pick(4) == 0) kind = pick(kinds.size());
        const char32_t c = kinds[kind][pick(kinds[kind].size())];
        append(text, c);
        if (c == 0x0644 && pick(2) == 0) append(text, 0x0627); // lam-alef
        if (kind == 5 && pick(3) == 0)                         // a pile of marks
            for (std::size_t marks = pick(12); marks > 0; --marks) append(text, kinds[5][pick(kinds[5].size())]);
    }
    return text;
}
} // namespace

// Seeded random texts of every kind, at every width where the result changes,
// in every font the tests have: the length kept is the one measuring one
// character less at a time keeps.
TEST_F(GridPaint, ShortenedRandomTextsKeepWhatMeasuringOneCharacterLessAtATimeKeeps) {
    auto picture = framework::New<framework::Picture>(10, 10);
    framework::Graphics& g = *picture->Graphics();
    std::mt19937 random(20270104);
    const QString ellipsis = "...";
    for (const TestFont& font : kTestFonts) {
        font.ApplyTo(g);
        const ShorteningMetrics metrics{g.StringWidth(ellipsis), g.StringWidth("\t")};
        for (int t = 0; t < 120; ++t) {
            const QString text = randomShapingText(random, 40);
            const int count = framework::Len(text);
            std::vector<double> withEllipsis; // of the first k characters
            for (int k = 0; k <= count; ++k) withEllipsis.push_back(g.StringWidth(framework::Left(text, k) + ellipsis));
            const double whole = g.StringWidth(text);
            const auto keptOneByOne = [&](int width) {
                for (int k = count; k >= 2; --k)
                    if (!(withEllipsis[k] > width)) return k;
                return count >= 2 || (count == 1 && !(withEllipsis[1] > width)) ? 1 : 0;
            };
            std::set<int> widths{std::numeric_limits<int>::min(), -5, 0, 1};
            for (const double w : withEllipsis) widths.insert({int(std::floor(w)), int(std::ceil(w))});
            for (const int width : widths) {
                if (whole < width) continue; // drawn whole
                const qsizetype kept = ShortenedLength(g, text, ellipsis, width, whole, metrics);
                ASSERT_EQ(framework::Len(text.left(kept)), keptOneByOne(width))
                    << text.toStdString() << " in " << width << ", " << font.family << " " << font.size;
            }
        }
    }
}

// A long text is shortened with a few shapings, however long it is and
// wherever a right-to-left letter lies in it.
TEST_F(GridPaint, LongTextShortenedWithAFewShapings) {
    auto picture = framework::New<framework::Picture>(300, 30);
    auto reference = framework::New<framework::Picture>(300, 30);
    framework::Graphics& g = *picture->Graphics();
    framework::Graphics& r = *reference->Graphics();
    const QString latin = QString("a longer text in the last column, ").repeated(300).left(10000);
    const QString hebrew = QString::fromUtf8("\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD \u05D8\u05E7\u05E1\u05D8 ")
                               .repeated(700)
                               .left(10000);
    const struct {
        QString text;
        int hebrewAt;
    } cases[] = {{latin, -1}, {latin, 3}, {latin, 20}, {latin, 9999}, {hebrew, -1}};
    for (const auto& c : cases) {
        QString text = c.text;
        if (c.hebrewAt >= 0) text[c.hebrewAt] = QChar(0x05D0);
        int shapings = 0;
        g.ShapeObserver = [&](const QString&) { ++shapings; };
        g.ClearRect(0, 0, 300, 30);
        T::drawStringTruncated(*grid, g, text, 5, 20, 200);
        g.ShapeObserver = nullptr;
        EXPECT_LE(shapings, 6) << c.hebrewAt;
        // No prefix of more than 100 characters fits in 200.
        r.ClearRect(0, 0, 300, 30);
        r.DrawString(shortenedOneByOne(r, text.left(100), 200), 5, 20);
        EXPECT_EQ(picture->Image(), reference->Image()) << c.hebrewAt;
    }
}

// No kind of long text costs a shaping for every character removed: tabs
// among Arabic, piles of marks, runs of characters of no width, a pile of
// marks the font draws as boxes.
TEST_F(GridPaint, LongTextsOfEveryKindShortenWithoutAShapingPerCharacter) {
    auto picture = framework::New<framework::Picture>(300, 30);
    framework::Graphics& g = *picture->Graphics();
    const auto repeated = [](const char* piece) { return QString::fromUtf8(piece).repeated(2000).left(10000); };
    const struct {
        const char* kind;
        QString text;
        int shapings;
    } cases[] = {
        {"tabs and Arabic", repeated("\u0627\u0644\u0633\u0644\u0627\u0645\t\u0639\u0644\u064A\u0643\u0645 12\t"), 10},
        {"piles of marks", repeated("a\u0301\u0308\u0351\u0352\u0353\u0363\u033E\u032Bb "), 40},
        {"no width", "ab" + QString(QChar(0x200B)).repeated(9990) + "cdef", 10},
        {"boxes on a letter", "xa" + QString(QChar(0x0354)).repeated(9990) + "bcd", 50},
    };
    for (const auto& c : cases)
        for (const int width : {40, 200}) {
            int shapings = 0;
            g.ShapeObserver = [&](const QString&) { ++shapings; };
            T::drawStringTruncated(*grid, g, c.text, 5, 20, width);
            g.ShapeObserver = nullptr;
            EXPECT_LE(shapings, c.shapings) << c.kind << " in " << width;
        }
}

TEST_F(GridPaint, CellEditorIsPlacedAndDrawnOverItsCell) {
    T::setEditingCell(*grid, MakeCellAddress(1, 1));
    int displays = 0;
    T::edit(*grid)->NeedsDisplay.Attach([&](CellEdit&) { ++displays; });
    paintView(1.5);
    const CellEdit& edit = *T::edit(*grid);
    EXPECT_EQ(edit.Width(), 150);
    EXPECT_EQ(edit.Height, 33);
    EXPECT_EQ(edit.TextSize, 18);
    const int afterFirst = displays;
    paintView(1.5);
    EXPECT_EQ(displays, afterFirst); // the width is not set again
}

// The heading strip is drawn at the view's top, over the rows scrolled beneath it.
TEST_F(GridPaint, HeadingPinnedAtTheScrolledPosition) {
    int headingEvents = 0;
    grid->HeadingTextPaint.Attach([&](framework::Graphics&, int, int, int) {
        ++headingEvents;
        return false;
    });
    paintView();
    const Color top = at(50, 2);
    EXPECT_NE(top, kA);
    EXPECT_NE(top, kB);

    grid->setScrollPositionY(110);
    ASSERT_DOUBLE_EQ(grid->ScrollPositionY(), 110);
    paintView(1, 0, 110);
    EXPECT_EQ(at(50, 2), top);
    // Layer y 135 is row 5, odd.
    EXPECT_EQ(at(95, 25), kB);
    EXPECT_EQ(headingEvents, 3); // scrolling alone never rebuilds the strip

    // A zoom that changes the picture's width rebuilds it.
    paintView(2, 0, 55);
    EXPECT_EQ(headingEvents, 6);
}

TEST_F(GridPaint, SortTriangleDirection) {
    for (bool descending : {false, true}) {
        auto picture = framework::New<framework::Picture>(40, 20);
        framework::Graphics& g = *picture->Graphics();
        g.setTextSize(12); // a triangle 6 high, 7.2 wide, at (28, 7)
        g.setForeColor(Color(0x000000));
        T::drawSortTriangle(*grid, g, descending);
        const auto inkedIn = [&](int y) {
            int n = 0;
            for (int x = 0; x < 40; ++x) n += qAlpha(picture->Image().pixel(x, y)) > 128;
            return n;
        };
        EXPECT_EQ(inkedIn(5), 0);
        EXPECT_EQ(inkedIn(14), 0);
        // The apex row is narrow, the base row wide.
        const int topRow = inkedIn(7);
        const int bottomRow = inkedIn(12);
        if (descending) EXPECT_GT(topRow, bottomRow + 3);
        else EXPECT_GT(bottomRow, topRow + 3);
        EXPECT_EQ(qAlpha(picture->Image().pixel(27, 10)), 0);
        EXPECT_EQ(qAlpha(picture->Image().pixel(36, 10)), 0);
    }
}

// A large text layer over the grid's own background keeps only its ink, and an
// opaque heading is drawn as a plain copy; drawn, they show the very pixels
// of the whole pictures: at their own size, stretched after a zoom, in part of
// the view, through a context at a fractional origin, with selection, check
// boxes, row pictures, shortened and empty texts, a sort column, and over a
// translucent background (kept whole).
TEST_F(GridPaint, CroppedTextLayersDrawTheirWholeLayersPixels) {
    // Cells of column 0 large enough to be cropped, the others kept whole.
    grid->setRowHeight(60);
    grid->setColumnWidths("250,60,*");
    grid->setColumnType(2, tabulon::CellTypeCheckBox);
    grid->setCellChecked(1, 2, true);
    auto picture = framework::New<framework::Picture>(32, 32);
    picture->Image().fill(Qt::red);
    grid->setRowPicture(2, picture);
    grid->setCell(3, 0, QString());
    grid->setCell(4, 1, "a text far too long to fit into its column");
    grid->setSelected(5, true);
    grid->SortColumn = 1;

    struct Step {
        double scale, x, y;
    };
    const struct {
        const char* name;
        std::vector<Step> steps; // painted in turn, the caches kept between
        Color background;
    } cases[] = {
        {"zoom 1", {{1, 0, 0}}, kA},
        {"zoom 0.5, scrolled", {{0.5, 0, 37}}, kA},
        {"zoom 3", {{3, 10, 5}}, kA},
        {"zoom 1.3, odd origin", {{1.3, 3.7, 11.2}}, kA},
        {"stretched after a zoom", {{1, 0, 0}, {1.7, 0, 0}}, kA},
        {"shrunk after a zoom", {{2, 0, 0}, {0.6, 0, 0}}, kA},
        {"translucent background", {{1, 0, 0}}, Color(0x80FFFFFF)},
    };
    const auto render = [&](const auto& c, bool crop, framework::Graphics& target) {
        T::compactPictures() = crop;
        grid->setListBackgroundColorA(c.background);
        T::invalidateAllCells(*grid);
        T::renderedHeading(*grid) = nullptr;
        for (const Step& s : c.steps) {
            target.ClearRect(0, 0, target.Width(), target.Height());
            T::paint(*grid, target, s.x, s.y, target.Width() / s.scale, target.Height() / s.scale, s.scale, s.x, s.y);
        }
        T::compactPictures() = true;
    };
    for (const auto& c : cases) {
        render(c, false, *view->Graphics());
        const QImage whole = view->Image().copy();
        render(c, true, *view->Graphics());
        EXPECT_EQ(view->Image(), whole) << c.name;
        if (const auto heading = T::renderedHeading(*grid)) {
            EXPECT_FALSE(heading->HasAlphaChannel()) << c.name;
        }
        const auto first = T::cachedPicture(T::renderedCells(*grid), "0:0");
        ASSERT_TRUE(first) << c.name;
        const double scale = c.steps.back().scale;
        const int side = framework::ToInteger(250 * scale);
        if (c.background.Alpha() != 0) {
            EXPECT_EQ(first->Width(), side) << c.name << ": whole";
            // Filled on the view, so what lies under it shows through.
            EXPECT_EQ(qAlpha(view->Image().pixel(90, 22)), 0x7F) << c.name;
        } else if (c.steps.size() == 1 && scale >= 1) {
            EXPECT_LT(first->Width(), side) << c.name << ": cropped";
            if (const auto small = T::cachedPicture(T::renderedCells(*grid), "0:1")) {
                EXPECT_EQ(small->Width(), framework::ToInteger(60 * scale)) << c.name << ": small cells stay whole";
            }
        }
    }
    // Through a sub-context at a fractional origin: not a plain copy.
    auto outer = framework::New<framework::Picture>(420, 220);
    const auto inner = outer->Graphics()->Clip(10.5, 7.25, 400, 200);
    render(cases[0], false, *inner);
    const QImage whole = outer->Image().copy();
    render(cases[0], true, *inner);
    EXPECT_EQ(outer->Image(), whole);
    // On a target that scales what it draws, the layers stay whole.
    auto scaling = framework::New<framework::Picture>(800, 400);
    scaling->Image().setDevicePixelRatio(2);
    render(cases[0], true, *scaling->Graphics());
    EXPECT_EQ(T::cachedPicture(T::renderedCells(*grid), "0:0")->Width(), 250);
}
