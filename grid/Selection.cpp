// Row and cell selection: flags on the rows answer the queries and travel with
// the rows; dictionaries keyed by display row let the interaction code count
// and walk the selection.
#include "grid/ruVexTabulon.h"

namespace ruVexTabulon {

using framework::DictionaryKey;
using framework::New;

// Settling comes first because rows appended under a reversed display shift the older ones: after
// two such adds, key 0 has to become key 2 before anyone reads or writes it. The result refers to
// the member itself, which RebuildSelections and ClearSelections replace.
tabulon::DictionaryRef& tabulon::selectedRows() {
    settleDisplayRows();
    if (!SelectedRows) SelectedRows = New<framework::Dictionary>();
    return SelectedRows;
}

tabulon::DictionaryRef& tabulon::selectedCells() {
    settleDisplayRows();
    if (!SelectedCells) SelectedCells = New<framework::Dictionary>();
    return SelectedCells;
}

// Reads the row's own flag, so it needs no dictionary; a row out of range counts as unselected.
bool tabulon::Selected(Int32 row) const { return IsDisplayRow(row) && GetSortedRow(row)->Selected; }

bool tabulon::Selected(Int32 row, Int32 column) const {
    return IsDisplayRow(row) && column >= 0 && GetSortedRow(row)->CellSelected(column);
}

void tabulon::setSelected(Int32 row, bool value) {
    if (!IsDisplayRow(row)) return;
    const DictionaryRef& rows = selectedRows();
    GetSortedRow(row)->Selected = value;
    // The key must be a 64-bit integer, as ClearSelections skips keys of other types.
    if (value) rows->setValue(std::int64_t(row), true);
    else rows->RemoveIfPresent(std::int64_t(row));
    InvalidateRow(row);
    // Raised last, when flag and key agree, and also when the value did not change.
    Change.Raise();
}

void tabulon::setSelected(Int32 row, Int32 column, bool value) {
    const DictionaryRef& cells = selectedCells();
    const QString key = CellKey(row, column);
    // The key is stored or removed even for an address out of range; the flag, the repaint and
    // Change need a valid one.
    if (value) cells->setValue(key, true);
    else cells->RemoveIfPresent(key);
    if (!IsDisplayRow(row) || column < 0) return;
    GetSortedRow(row)->setCellSelected(column, value);
    InvalidateCell(row, column);
    Change.Raise();
}

// Clears through setSelected so that flags go along with keys, which raises Change once per valid
// entry: three selected rows raise it three times.
void tabulon::ClearSelections() {
    settleDisplayRows();
    if (SelectedCells) {
        for (const DictionaryKey& key : SelectedCells->Keys()) {
            const QString* text = std::get_if<QString>(&key);
            Int32 row = 0;
            Int32 column = 0;
            if (!text || !ParseCellKey(*text, row, column)) continue;
            setSelected(row, column, false);
            InvalidateCell(row, column);
        }
    }
    if (SelectedRows) {
        for (const DictionaryKey& key : SelectedRows->Keys()) {
            const std::int64_t* number = std::get_if<std::int64_t>(&key);
            if (!number) continue;
            const auto row = Int32(*number);
            setSelected(row, false);
            InvalidateRow(row);
        }
    }
    // Fresh dictionaries also drop the keys skipped above.
    SelectedCells = New<framework::Dictionary>();
    SelectedRows = New<framework::Dictionary>();
}

namespace {
bool isEmpty(const tabulon::DictionaryRef& d) { return !d || d->Count() == 0; }
} // namespace

// Derives both dictionaries from the row flags after rows have moved, without raising Change.
void tabulon::RebuildSelections() {
    const DictionaryRef rows = New<framework::Dictionary>();
    const DictionaryRef cells = New<framework::Dictionary>();
    // Every flag has its key: with no key there is no flag to find.
    const bool anySelected = !isEmpty(SelectedRows) || !isEmpty(SelectedCells);
    for (Int32 j = 0; anySelected && j < RowCount(); ++j) {
        // j is a display row and becomes the key; StoredIndex finds the row it shows.
        const GridRow& row = *Rows[std::size_t(StoredIndex(j))];
        if (row.Selected) rows->setValue(std::int64_t(j), true);
        const std::vector<bool>& flags = row.CellSelectedArray();
        for (std::size_t k = 0; k < flags.size(); ++k)
            if (flags[k]) cells->setValue(CellKey(j, Int32(k)), true);
    }
    // Replaced only now, since the emptiness test above reads the old dictionaries.
    SelectedRows = rows;
    SelectedCells = cells;
}

} // namespace ruVexTabulon
