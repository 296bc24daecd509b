// Display rows and stored rows, the row count and the column count.
#include "grid/ruVexTabulon.h"

#include <algorithm>

namespace ruVexTabulon {

tabulon::Int32 tabulon::RowCount() const { return static_cast<Int32>(Rows.size()); }

tabulon::Int32 tabulon::StoredIndex(Int32 row) const {
    return DisplaysReversed() ? RowCount() - 1 - row : row;
}

tabulon::GridRowRef tabulon::GetSortedRow(Int32 row) const {
    if (row < 0) return nullptr;
    const Int32 index = StoredIndex(row);
    if (index < 0 || index >= RowCount()) throw framework::OutOfBoundsException("row out of bounds");
    return Rows[static_cast<std::size_t>(index)];
}

tabulon::Int32 tabulon::FindRow(const GridRowRef& gridRow) const {
    if (!gridRow) return -1;
    for (Int32 i = 0; i < RowCount(); ++i)
        if (Rows[static_cast<std::size_t>(StoredIndex(i))] == gridRow) return i;
    return -1;
}

void tabulon::setColumnCount(Int32 value) {
    // A count below 0 means no columns; stored as it is, it would size lists.
    value = std::max<Int32>(0, value);
    const std::size_t laidOut = laidOutColumns();
    for (const GridRowRef& row : Rows) {
        // A row keeps at most value cells, and one with fewer is not lengthened
        // by a lower count; a higher count gives each row empty cells up to it.
        if (value < mColumnCount) {
            while (row->CellCount() > value - 1 && row->CellCount() >= 0) row->RemoveColumn();
            // Also in a row that never had the cells: they must not come
            // back selected with the columns.
            row->KeepCellSelections(value);
        } else if (value > mColumnCount) {
            while (row->CellCount() < value - 1) row->addColumn();
        }
    }
    const bool fewer = value < mColumnCount;
    mColumnCount = value;
    if (fewer) {
        // The selection, the current and anchor cells and the edit of the
        // cells removed go with them: no key stays without its flag, and
        // nothing is left on a column the rows no longer have.
        settleDisplayRows();
        RebuildSelections();
        keepAddressesWithin(&CellAddressPair::Right, value);
        if (const CellAddress edited = editingCell(); edited && edited->Right >= value) setEditingCell(nullptr);
    }
    // A grid that had no widths gets its columns laid out. The widths of
    // removed columns stay for their return; the layer narrows to the
    // columns left and widens again to those that come back.
    TranslateColumnWidths();
    if (laidOutColumns() != laidOut) fitLayerToColumns();
    reRender();
}

} // namespace ruVexTabulon
