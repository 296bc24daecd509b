// Sorting by one column, as text or as numbers. The rows are always stored
// ascending; descending order reads them backwards. Requests are deferred by
// the 5 ms sort timer, so a burst of them sorts once.
#include "grid/ruVexTabulon.h"

#include <algorithm>
#include <cstdint>

namespace ruVexTabulon {

void tabulon::doSort(Timer* t) {
    if (!t) {
        // The edit in progress is followed to its row's new place; a sort
        // requested while nothing is edited follows no earlier edit.
        if (const CellAddress edited = editingCell()) {
            LastClickedCell = MakeCellAddress(edited->Left, edited->Right);
            LastEditingRow = GetSortedRow(edited->Left);
        } else {
            LastEditingRow = nullptr;
        }
        sortTimer->setMode(Timer::ModeSingle);
        return;
    }

    if (SortColumn < 0 || SortColumn >= ColumnCount() || Rows.empty()) return;
    sortRows();
    RenderedHeading = nullptr;
    InvalidateAllCells();

    if (LastEditingRow && LastClickedCell) {
        const Int32 row = FindRow(LastEditingRow);
        if (row >= 0) {
            const Int32 column = LastClickedCell->Right;
            ScrollCellIntoView(row, column);
            if (editingCell()) setEditingCell(MakeCellAddress(row, column));
            LastClickedCell = MakeCellAddress(row, column);
        }
    }
    // Once the edit has ended its row has been followed: later sorts stay put.
    if (!editingCell()) LastEditingRow = nullptr;
    RebuildSelections();
}

namespace {
// Equal keys keep their stored order: the index breaks every tie.
// compare(a, b) is negative, 0 or positive.
template <class Key, class Compare>
std::vector<std::uint32_t> stableOrder(std::vector<Key>& keys, Compare compare) {
    std::sort(keys.begin(), keys.end(), [&](const Key& a, const Key& b) {
        const int c = compare(a, b);
        return c != 0 ? c < 0 : a.index < b.index;
    });
    std::vector<std::uint32_t> order;
    order.reserve(keys.size());
    for (const Key& key : keys) order.push_back(key.index);
    return order;
}
} // namespace

// A row without a cell in the sort column sorts as an empty text (or 0).
void tabulon::sortRows() {
    const Int32 column = SortColumn;
    const std::size_t count = Rows.size();
    std::vector<std::uint32_t> order;
    if (StringSort) {
        struct Key {
            QAnyStringView text;
            std::uint32_t index;
        };
        std::vector<Key> keys(count);
        for (std::size_t i = 0; i < count; ++i) {
            const GridRow& row = *Rows[i];
            keys[i] = {column <= row.CellCount() ? row.CellTextView(column) : QAnyStringView(), std::uint32_t(i)};
        }
        order = stableOrder(keys, [](const Key& a, const Key& b) {
            return QAnyStringView::compare(a.text, b.text, Qt::CaseInsensitive);
        });
    } else {
        struct Key {
            double value;
            std::uint32_t index;
        };
        std::vector<Key> keys(count);
        for (std::size_t i = 0; i < count; ++i) {
            GridRow& row = *Rows[i];
            keys[i] = {column <= row.CellCount() ? row.CellVal(column) : 0.0, std::uint32_t(i)};
        }
        order = stableOrder(keys, [](const Key& a, const Key& b) { return (a.value > b.value) - (a.value < b.value); });
    }
    std::vector<GridRowRef> sorted;
    sorted.reserve(count);
    for (std::uint32_t index : order) sorted.push_back(std::move(Rows[index]));
    Rows = std::move(sorted);
}

} // namespace ruVexTabulon
