// The owner's row and cell operations and the add-row debounce.
#include "grid/ruVexTabulon.h"

#include <algorithm>
#include <utility>

namespace ruVexTabulon {

// ---- rows ----

// Only appends and counts: a burst of rows is sorted and laid out once, when
// the debounce has waited 100 ms after the last of them.
void tabulon::AddRow(const std::vector<QString>& cells) {
    Rows.push_back(framework::New<GridRow>(cells));
    ++ListCount;
    if (DisplaysReversed()) mRowsAddedReversed = framework::SaturatingAdd(mRowsAddedReversed, 1);
    AddRowCompleteTimer->setMode(Timer::ModeOff);
    AddRowCompleteTimer->setMode(Timer::ModeSingle);
}

void tabulon::AddRow(const QString& text) { AddRow(std::vector<QString>{text}); }

void tabulon::AddRowCompleteTimerRun(Timer* t) {
    // Without a sort column no sort will rebuild what is keyed by display rows.
    settleDisplayRows();
    if (SortColumn >= 0 && SortColumn < ColumnCount()) doSort(nullptr);
    fitLayerHeight();
    Invalidate();
}

void tabulon::fitLayerHeight() {
    const double rows = double(mRowHeight) * ListCount + mHeadingHeight;
    setScrollingLayerHeight(framework::ToInteger(framework::Max(Height() / Zoom(), rows)));
}

void tabulon::RemoveRow(Int32 row) {
    if (!IsDisplayRow(row)) throw framework::OutOfBoundsException("row out of bounds");
    settleDisplayRows();
    Rows.erase(Rows.begin() + StoredIndex(row));
    --ListCount;
    followRowRemoval(row);
    InvalidateAllCells();
    AddRowCompleteTimerRun(nullptr);
}

namespace {
// Display rows after the removed one move up by one, in either direction.
void moveUpAfter(CellAddress& address, framework::Int32 removed) {
    if (address && address->Left > removed) address = MakeCellAddress(address->Left - 1, address->Right);
}
} // namespace

void tabulon::keepAddressesWithin(Int32 CellAddressPair::*part, Int32 count) {
    for (CellAddress* address : displayRowAddresses()) {
        if (!*address || (**address).*part < count) continue;
        if (count <= 0) {
            *address = nullptr;
            continue;
        }
        CellAddress moved = MakeCellAddress((*address)->Left, (*address)->Right);
        (*moved).*part = count - 1;
        *address = moved;
    }
}

void tabulon::settleDisplayRows() {
    if (mRowsAddedReversed == 0) return;
    const Int32 moved = std::exchange(mRowsAddedReversed, 0);
    for (CellAddress* address : displayRowAddresses())
        if (*address && (*address)->Left >= 0)
            *address = MakeCellAddress(framework::SaturatingAdd((*address)->Left, moved), (*address)->Right);
    RebuildSelections();
    // The pictures go and are repainted later, not now: the cached mode
    // paints at once, and an owner's handler in that paint may add rows
    // while the caller (a sort, a release) is following the ones it has.
    RenderedCells = framework::New<framework::Dictionary>();
    RenderedCellBGs = framework::New<framework::Dictionary>();
    RefreshRectScrollingLayer(0, 0, ScrollingLayerWidth(), ScrollingLayerHeight());
}

tabulon::AddressRows tabulon::rowsOfAddresses() {
    // Rows that arrived under the reversed order (from an owner's handler
    // just now) have moved the display rows the addresses were made in.
    settleDisplayRows();
    AddressRows rows;
    const auto addresses = displayRowAddresses();
    for (std::size_t i = 0; i < addresses.size(); ++i)
        if (const CellAddress& address = *addresses[i]; address && IsDisplayRow(address->Left))
            rows[i] = GetSortedRow(address->Left);
    return rows;
}

void tabulon::followReorderedRows(const AddressRows& rows) {
    const auto addresses = displayRowAddresses();
    auto pending = std::count_if(rows.begin(), rows.end(), [](const GridRowRef& row) { return bool(row); });
    for (Int32 stored = 0; pending > 0 && stored < RowCount(); ++stored) {
        const GridRowRef& row = Rows[std::size_t(stored)];
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (!rows[i] || !(rows[i] == row)) continue;
            // The reversal is its own inverse: a stored index maps to its display row.
            *addresses[i] = MakeCellAddress(StoredIndex(stored), (*addresses[i])->Right);
            --pending;
        }
    }
}

void tabulon::followRowRemoval(Int32 removed) {
    RebuildSelections();
    for (CellAddress* address : displayRowAddresses()) moveUpAfter(*address, removed);
    // The last row removed leaves its addresses past the end, where the next
    // row added would take them.
    keepAddressesWithin(&CellAddressPair::Left, RowCount());
    // The edit follows its row, or ends with it, never to be stored into another one.
    editingCell();
}

QVariant tabulon::RowTag(Int32 row) const { return GetSortedRow(row)->Tag(); }
void tabulon::setRowTag(Int32 row, const QVariant& value) { GetSortedRow(row)->setTag(value); }

tabulon::PictureRef tabulon::RowPicture(Int32 row) const { return GetSortedRow(row)->RowPicture(); }

void tabulon::setRowPicture(Int32 row, const PictureRef& pic) {
    GetSortedRow(row)->setRowPicture(pic);
    AddRowCompleteTimer->setMode(Timer::ModeSingle);
    RenderedCellBGs = nullptr;
    RenderedCells = nullptr;
}

// ---- cells ----

QString tabulon::Cell(Int32 row, Int32 column) const {
    const GridRowRef gridRow = GetSortedRow(row);
    if (column > gridRow->CellCount() && column < ColumnCount()) return {};
    return gridRow->CellText(column);
}

void tabulon::setCell(Int32 row, Int32 column, const QString& text) {
    const GridRowRef gridRow = GetSortedRow(row);
    if (column > gridRow->CellCount() && column < ColumnCount())
        while (gridRow->CellCount() < column) gridRow->addColumn();
    gridRow->setCellText(column, text);
    InvalidateCell(row, column);
}

QVariant tabulon::CellTag(Int32 row, Int32 column) const { return GetSortedRow(row)->CellTag(column); }

void tabulon::setCellTag(Int32 row, Int32 column, const QVariant& value) {
    GetSortedRow(row)->setCellTag(column, value);
    Invalidate();
}

bool tabulon::CellChecked(Int32 row, Int32 column) const { return GetSortedRow(row)->CellChecked(column); }

void tabulon::setCellChecked(Int32 row, Int32 column, bool value) {
    GetSortedRow(row)->setCellChecked(column, value);
    InvalidateCell(row, column);
}

tabulon::Int32 tabulon::CellType(Int32 row, Int32 column) const {
    return GetSortedRow(row)->CellType(column, CellTypeDefault);
}

void tabulon::setCellType(Int32 row, Int32 column, Int32 code) {
    GetSortedRow(row)->setCellType(column, QVariant(code));
    InvalidateCell(row, column);
}

tabulon::Int32 tabulon::EffectiveCellType(Int32 row, Int32 column) const {
    if (row < 0 || column < 0) return CellTypeDefault;
    return GetSortedRow(row)->CellType(column, ColumnType(column));
}

// ---- columns ----

namespace {
template <class T>
T columnSetting(const std::vector<T>& list, framework::Int32 column) {
    return column >= 0 && column < static_cast<framework::Int32>(list.size()) ? T(list[std::size_t(column)]) : T{};
}

// False for a negative column, which changes nothing.
template <class T>
bool storeColumnSetting(std::vector<T>& list, framework::Int32 column, const T& value) {
    if (column < 0) return false;
    if (list.size() <= std::size_t(column)) list.resize(std::size_t(column) + 1, T{});
    list[std::size_t(column)] = value;
    return true;
}

// One entry per column: entries of columns a lower count removed go, so
// that what comes next is the next column's.
template <class T>
void fitTo(std::vector<T>& list, std::size_t size, const T& filler) {
    list.resize(size, filler);
}
} // namespace

void tabulon::AddColumn(const QString& widthSpec, const QString& heading) {
    // Counted before: the repaint that setColumnCount asks for may run an
    // owner's handler that changes the count again.
    const auto existing = std::size_t(ColumnCount());
    // The existing columns keep (or get) their entries, so the new entry is
    // the new column's. The heading and the alignment are in place before
    // anything repaints: the cached mode paints the layer at once.
    fitTo(ColumnHeadings, existing, QString());
    ColumnHeadings.push_back(heading);
    fitTo(ColumnAlignments, existing, AlignDefault);
    ColumnAlignments.push_back(AlignDefault);
    dropHeadingPicture();
    setColumnCount(ColumnCount() + 1);
    // Likewise the width; the first column of a grid has no entry before it.
    fitTo(mColumnWidths, existing, QStringLiteral("*"));
    const QString current = ColumnWidths();
    setColumnWidths(existing == 0 && current.isEmpty() ? widthSpec : current + QLatin1Char(',') + widthSpec);
    RefreshRectStaticLayer(0, 0, Width(), Height());
}

tabulon::Int32 tabulon::ColumnAlignment(Int32 column) const { return columnSetting(ColumnAlignments, column); }

// The heading shows every per-column setting; the cells show alignment and type.
void tabulon::dropColumnPictures(bool cells) {
    dropHeadingPicture();
    if (!cells) return;
    RenderedCells = framework::New<framework::Dictionary>();
    RenderedCellBGs = framework::New<framework::Dictionary>();
}

void tabulon::setColumnAlignment(Int32 column, Int32 code) {
    if (!storeColumnSetting(ColumnAlignments, column, code)) return;
    dropColumnPictures(true);
    if (Edit && editingCell()) Edit->setAlignment(ColumnAlignment(editingCell()->Right));
    Invalidate();
}

tabulon::Int32 tabulon::ColumnType(Int32 column) const { return columnSetting(ColumnTypes, column); }

void tabulon::setColumnType(Int32 column, Int32 code) {
    if (!storeColumnSetting(ColumnTypes, column, code)) return;
    dropColumnPictures(true);
    Invalidate();
}

bool tabulon::ColumnCheckAll(Int32 column) const { return columnSetting(ColumnCheckAlls, column); }

void tabulon::setColumnCheckAll(Int32 column, bool value) {
    if (!storeColumnSetting(ColumnCheckAlls, column, value)) return;
    dropColumnPictures(false);
    Invalidate();
}

bool tabulon::ColumnCheckAllChecked(Int32 column) const { return columnSetting(ColumnCheckAllCheckedarray, column); }

void tabulon::setColumnCheckAllChecked(Int32 column, bool value) {
    if (!storeColumnSetting(ColumnCheckAllCheckedarray, column, value)) return;
    dropColumnPictures(false);
    Invalidate();
}

} // namespace ruVexTabulon
