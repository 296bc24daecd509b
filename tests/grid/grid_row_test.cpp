// One row of the grid: its texts, the per-cell state lists that grow only
// when written, and the numeric values kept beside the texts.
#include "grid/GridRow.h"

#include "framework/Exceptions.h"

#include <gtest/gtest.h>

using framework::OutOfBoundsException;
using ruVexTabulon::GridRow;

namespace {
std::vector<QString> texts(std::initializer_list<const char16_t*> list) {
    std::vector<QString> result;
    for (const char16_t* t : list) result.push_back(QString::fromUtf16(t));
    return result;
}
} // namespace

TEST(GridRow, TextsAreKeptWhateverTheirCharacters) {
    // Latin-1 rows and rows needing UTF-16 alike, empty texts included.
    const std::vector<QString> rows[] = {texts({u"this", u"is", u"", u"data"}),
                                         texts({u"Grüße", u"naïve", u"ÿ"}),
                                         texts({u"東京", u"", u"a", u"€5", u"😀"})};
    for (const auto& given : rows) {
        GridRow row(given);
        ASSERT_EQ(row.CellCount(), int(given.size()) - 1);
        for (int i = 0; i <= row.CellCount(); ++i) EXPECT_EQ(row.CellText(i), given[std::size_t(i)]);
    }
    // The caller's list is not kept.
    std::vector<QString> reused = texts({u"a", u"b"});
    GridRow row(reused);
    reused[0] = "changed";
    EXPECT_EQ(row.CellText(0), "a");
}

TEST(GridRow, CellTextsAreReadAndWrittenOnlyWithinTheCells) {
    GridRow empty({});
    EXPECT_EQ(empty.CellCount(), -1);
    EXPECT_THROW(empty.CellText(0), OutOfBoundsException);
    EXPECT_THROW(empty.RemoveColumn(), OutOfBoundsException);
    EXPECT_FALSE(empty.CellSelected(0));
    EXPECT_FALSE(empty.CellChecked(0));
    EXPECT_EQ(empty.CellType(0, 2), 2);

    GridRow row(texts({u"a", u"b", u"c"}));
    EXPECT_EQ(row.CellCount(), 2);
    EXPECT_THROW(row.CellText(-1), OutOfBoundsException);
    EXPECT_THROW(row.setCellText(3, "x"), OutOfBoundsException);
    EXPECT_THROW(row.setCellText(-1, "x"), OutOfBoundsException);
    EXPECT_EQ(row.CellText(2), "c"); // the failed writes changed nothing
    EXPECT_EQ(row.CellCount(), 2);

    row.setCellText(1, "Grüße 東京"); // the row's texts change representation
    EXPECT_EQ(row.CellText(0), "a");
    EXPECT_EQ(row.CellText(1), "Grüße 東京");
    EXPECT_EQ(row.CellText(2), "c");

    row.addColumn();
    EXPECT_EQ(row.CellCount(), 3);
    EXPECT_EQ(row.CellText(3), "");
    row.RemoveColumn();
    row.RemoveColumn();
    EXPECT_EQ(row.CellCount(), 1);
    EXPECT_EQ(row.CellText(1), "Grüße 東京");
}

TEST(GridRow, StateListsGrowWhenWrittenAndReadTheirDefaultsBeyond) {
    GridRow row(texts({u"a", u"b", u"c"}));
    row.setCellTag(5, QString("five"));
    EXPECT_EQ(row.CellTag(5), QVariant(QString("five")));
    EXPECT_TRUE(row.CellTag(2).isNull()); // filler
    EXPECT_EQ(row.CellTag(6), QVariant(false)); // past the end
    EXPECT_THROW(row.CellTag(-1), OutOfBoundsException);
    EXPECT_THROW(row.setCellTag(-1, 1), OutOfBoundsException);

    row.setCellChecked(3, true);
    EXPECT_TRUE(row.CellChecked(3));
    EXPECT_FALSE(row.CellChecked(4));
    EXPECT_FALSE(row.CellChecked(2));

    EXPECT_EQ(row.CellType(1, 2), 2);
    row.setCellType(1, 0);
    EXPECT_EQ(row.CellType(1, 2), 2); // 0 is no type of its own
    row.setCellType(1, 1);
    EXPECT_EQ(row.CellType(1, 2), 1);

    row.setCellSelected(4, true);
    EXPECT_TRUE(row.CellSelected(4));
    EXPECT_EQ(row.CellSelectedArray().size(), 5u);

    // Removing a cell trims tags and selected flags to the cells left.
    row.RemoveColumn();
    EXPECT_EQ(row.CellCount(), 1);
    EXPECT_EQ(row.CellSelectedArray().size(), 2u);
    EXPECT_EQ(row.CellTag(5), QVariant(false));
    EXPECT_FALSE(row.CellSelected(4));

    // The row's own state.
    EXPECT_TRUE(row.Tag().isNull());
    row.setTag(7);
    EXPECT_EQ(row.Tag(), QVariant(7));
    EXPECT_TRUE(row.RowPicture().IsNil());
    auto picture = framework::New<framework::Picture>(2, 2);
    row.setRowPicture(picture);
    EXPECT_TRUE(row.RowPicture() == picture);
}

TEST(GridRow, NumericValuesFollowTheirTexts) {
    GridRow row(texts({u"10", u"2.5", u"7", u"x9"}));
    EXPECT_EQ(row.CellVal(1), 2.5);
    row.setCellText(0, "4"); // computed: follows at once
    EXPECT_EQ(row.CellVal(0), 4);
    row.setCellText(2, "9"); // not computed yet: read from the new text
    EXPECT_EQ(row.CellVal(2), 9);
    EXPECT_EQ(row.CellVal(3), 0);
    EXPECT_THROW(row.CellVal(4), OutOfBoundsException);
    EXPECT_THROW(row.CellVal(-1), OutOfBoundsException);

    // Values survive the cells' block being rebuilt, and a removed cell's
    // value does not come back with a new cell.
    row.addColumn();
    EXPECT_EQ(row.CellVal(1), 2.5);
    EXPECT_EQ(row.CellVal(4), 0);
    row.RemoveColumn();
    row.RemoveColumn();
    row.addColumn();
    row.setCellText(3, "12");
    EXPECT_EQ(row.CellVal(3), 12);
    EXPECT_EQ(row.CellVal(0), 4);
}
