// Dropping the cached pictures of one cell or one row and queueing the area
// for repainting. Nothing is painted here.
#include "grid/ruVexTabulon.h"

namespace ruVexTabulon {

using framework::SaturatingAdd;

void tabulon::ensureRenderCaches() {
    if (!RenderedCellBGs) RenderedCellBGs = framework::New<framework::Dictionary>();
    if (!RenderedCells) RenderedCells = framework::New<framework::Dictionary>();
}

void tabulon::dropCellPictures(const QString& key) {
    mCellDrops.count();
    RenderedCells->RemoveIfPresent(key);
    RenderedCellBGs->RemoveIfPresent(key);
}

void tabulon::dropHeadingPicture() {
    mHeadingDrops.count();
    RenderedHeading = nullptr;
}

void tabulon::InvalidateCell(Int32 row, Int32 column) {
    ensureRenderCaches();
    dropCellPictures(CellKey(row, column));
    // One unit more on every side.
    const RectRef r = RectFromCell(row, column);
    RefreshRectScrollingLayer(SaturatingAdd(r->Left, -1), SaturatingAdd(r->Top, -1), SaturatingAdd(r->Width, 2),
                              SaturatingAdd(r->Height, 2));
}

void tabulon::InvalidateCell(const QString& key) {
    // Not a cell key: nothing to drop and nowhere to repaint.
    Int32 row = 0;
    Int32 column = 0;
    if (!ParseCellKey(key, row, column)) return;
    ensureRenderCaches();
    dropCellPictures(key);
    const RectRef r = RectFromCell(row, column);
    RefreshRectScrollingLayer(r->Left, r->Top, r->Width, r->Height);
}

void tabulon::InvalidateRow(Int32 row) {
    // Settles the display rows first, which replaces the caches.
    selectedRows();
    ensureRenderCaches();
    if (IsDisplayRow(row))
        for (Int32 c = 0; c <= GetSortedRow(row)->CellCount(); ++c) dropCellPictures(CellKey(row, c));
    Invalidate();
}

} // namespace ruVexTabulon
