// Points of the scrolling layer to cells, and cells to rectangles, in layer
// units. Column edges are summed in 64 bits: widths may be as large as Int32
// allows.
#include "grid/ruVexTabulon.h"

#include <algorithm>
#include <cstdint>

namespace ruVexTabulon {

namespace {
framework::Int32 saturate(std::int64_t value) {
    return framework::Int32(std::clamp<std::int64_t>(value, framework::kInt32Min, framework::kInt32Max));
}
} // namespace

// Each column covers its left edge but not its right, so a column of width 0 is never hit: with
// widths 50, 0 and 30, x = 50 gives column 2.
tabulon::Int32 tabulon::columnAt(Int32 x) {
    if (x < 0 || x > ScrollingLayerWidth()) return -1;
    std::int64_t left = 0;
    const auto widths = TranslateColumnWidths();
    for (std::size_t i = 0; i < widths.size(); ++i) {
        if (left <= x && x < left + widths[i]) return Int32(i);
        left += widths[i];
    }
    return -1;
}

CellAddress tabulon::CellFromXY(Int32 x, Int32 y) {
    const CellAddress none = MakeCellAddress(-1, -1);
    // Both edges of the layer pass here; columnAt decides about x.
    if (x < 0 || x > ScrollingLayerWidth() || y < mHeadingHeight ||
        y > std::int64_t(ScrollingLayerHeight()) + mHeadingHeight)
        return none;
    TranslateColumnWidths();
    const Int32 row = framework::ToInteger((double(y) - mHeadingHeight) / RowHeightDivisor());
    if (row > RowCount() - 1) return none;
    const Int32 column = columnAt(x);
    if (column < 0) return none;
    return MakeCellAddress(row, column);
}

// A miss is the address (-1, -1), so a point right of the last column gives -1 even at a row's
// height.
tabulon::Int32 tabulon::RowFromXY(Int32 x, Int32 y) { return CellFromXY(x, y)->Left; }

// y is ignored, so heading points find their column too; toggleCheckAll and the heading click need
// that, as CellFromXY rejects them.
tabulon::Int32 tabulon::ColumnFromXY(Int32 x, Int32 y) { return columnAt(x); }

// A column outside the grid leaves Left and Width 0, while Top and Height still follow the row,
// which isn't checked.
tabulon::RectRef tabulon::RectFromCell(Int32 row, Int32 column) {
    auto rect = framework::New<framework::Rect>(0, 0, 0, 0);
    const auto widths = TranslateColumnWidths();
    if (column >= 0 && std::size_t(column) < widths.size()) {
        std::int64_t left = 0;
        for (std::size_t i = 0; i < std::size_t(column); ++i) left += widths[i];
        rect->Left = saturate(left);
        rect->Width = widths[std::size_t(column)];
    }
    // With rows 20 high under a heading of 25, row 3 starts at 85.
    rect->Top = saturate(std::int64_t(row) * mRowHeight + mHeadingHeight);
    rect->Height = mRowHeight;
    return rect;
}

} // namespace ruVexTabulon
