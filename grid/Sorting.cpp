// Sorting by one column, as text or as numbers. The rows are always stored
// ascending; descending order reads them backwards. Requests are deferred by
// the 5 ms sort timer, so a burst of them sorts once.
#include "grid/ruVexTabulon.h"

#include "grid/SortKeys.h"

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
    const AddressRows addressRows = rowsOfAddresses();
    sortRows();
    followReorderedRows(addressRows);
    dropHeadingPicture();
    InvalidateAllCells();

    // Only an edit still open is followed: once it has ended, the current
    // cell and the view are the user's again.
    if (LastEditingRow && LastClickedCell && editingCell()) {
        const Int32 row = FindRow(LastEditingRow);
        if (row >= 0) {
            const Int32 column = LastClickedCell->Right;
            ScrollCellIntoView(row, column);
            // The editor moves with its row and keeps what is typed in it:
            // opening it afresh would reload the stored text and lose the edit.
            if (editingCell()) meditingCell = MakeCellAddress(row, column);
            LastClickedCell = MakeCellAddress(row, column);
        }
    }
    // Once the edit has ended its row has been followed: later sorts stay put.
    if (!editingCell()) LastEditingRow = nullptr;
    RebuildSelections();
}

namespace {
// Rows lie anywhere in memory once sorted: each walk over them fetches the
// row objects and their cells some rows ahead of their use.
constexpr std::size_t FetchAhead = 16;

void prefetchAhead(const std::vector<tabulon::GridRowRef>& rows, std::size_t i) {
    if (i + FetchAhead < rows.size()) __builtin_prefetch(rows[i + FetchAhead].get());
    if (i + FetchAhead / 2 < rows.size()) rows[i + FetchAhead / 2]->PrefetchCells();
}
} // namespace

// A row without a cell in the sort column sorts as an empty text (or 0).
void tabulon::sortRows() {
    const Int32 column = SortColumn;
    const std::size_t count = Rows.size();
    std::vector<std::uint32_t> order;
    if (StringSort) {
        std::vector<QAnyStringView> keys(count);
        for (std::size_t i = 0; i < count; ++i) {
            prefetchAhead(Rows, i);
            const GridRow& row = *Rows[i];
            if (column <= row.CellCount()) keys[i] = row.CellTextView(column);
        }
        order = StableTextOrder(keys);
    } else {
        std::vector<double> keys(count, 0.0);
        for (std::size_t i = 0; i < count; ++i) {
            prefetchAhead(Rows, i);
            GridRow& row = *Rows[i];
            if (column <= row.CellCount()) keys[i] = row.CellVal(column);
        }
        order = StableNumberOrder(keys);
    }
    std::vector<GridRowRef> sorted;
    sorted.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
        if (k + FetchAhead < count) __builtin_prefetch(&Rows[order[k + FetchAhead]]);
        sorted.push_back(std::move(Rows[order[k]]));
    }
    Rows = std::move(sorted);
}

} // namespace ruVexTabulon
