// In-place editing: the one editor, opened over a cell, moved along its row,
// stored or dropped, placed over the cell for painting, and the text dragged
// onto it.
#include "grid/ruVexTabulon.h"

#include "framework/Keys.h"
#include "framework/System.h"
#include "framework/Text.h"

namespace ruVexTabulon {

using framework::ToInteger;

namespace Key = framework::KeyCode;

// ---- the edited cell ----

CellAddress tabulon::editingCell() {
    followEditedRow();
    return meditingCell;
}

void tabulon::followEditedRow() {
    if (!meditingCell || !LastEditingRow) return;
    const Int32 row = meditingCell->Left;
    if (IsDisplayRow(row) && GetSortedRow(row) == LastEditingRow) return;
    const Int32 found = FindRow(LastEditingRow);
    if (found >= 0) {
        meditingCell = MakeCellAddress(found, meditingCell->Right);
        return;
    }
    // The row is gone, and its text with it: nothing is stored anywhere.
    const CellAddress old = meditingCell;
    meditingCell = nullptr;
    CellLostFocus.Raise(old->Left, old->Right);
    closeEditor();
    InvalidateCell(old->Left, old->Right);
}

bool tabulon::isEditedCell(Int32 row, Int32 column) {
    const CellAddress edited = editingCell();
    return edited && edited->Left == row && edited->Right == column;
}

void tabulon::setEditingCell(const CellAddress& value) {
    followEditedRow();
    const CellAddress old = meditingCell;
    if (old) CellLostFocus.Raise(old->Left, old->Right);
    meditingCell = nullptr;

    // Only a cell of the grid can be edited: any other address closes, like Nil.
    if (value && IsDisplayRow(value->Left) && value->Right >= 0 && value->Right < ColumnCount()) {
        const Int32 row = value->Left;
        const Int32 column = value->Right;
        // The click-and-wait is for opening an edit: once one is open, its
        // second must not open it again after the user has ended it.
        HoveringTimer->setMode(Timer::ModeOff);
        meditingCell = MakeCellAddress(row, column);
        // Recorded first: the editor's events below find the edit by its row.
        LastEditingRow = GetSortedRow(row);
        // The row picture takes a square at the left of the first cell.
        const bool picture = column == 0 && RowPicture(row);
        const framework::Int32 width = RectFromCell(row, column)->Width;
        Edit->setWidth(framework::SaturatingSubtract(width, picture ? mRowHeight : 0));
        Edit->Height = mRowHeight;
        Edit->setText(Cell(row, column));
        Edit->setSelStart(0);
        Edit->setSelLength(framework::Len(Edit->Text()));
        Edit->setAlignment(ColumnAlignment(column));
        Edit->setHasFocus(true);
        Edit->setActive(true);
        Edit->setVisible(true);
        ScrollCellIntoView(row, column);
        InvalidateCell(row, column);
        ClearSelections();
        if (CellSelectionMode) setSelected(row, column, true);
        else setSelected(row, true);
        LastClickedCell = MakeCellAddress(row, column);
        CellGotFocus.Raise(row, column);
    } else {
        closeEditor();
    }

    if (old) InvalidateCell(old->Left, old->Right);
}

void tabulon::closeEditor() {
    Edit->setHasFocus(false);
    Edit->setVisible(false);
    setFocus();
}

bool tabulon::storeEditedText(Int32 row, Int32 column) {
    const QString text = Edit->Text();
    if (Cell(row, column) == text) return false;
    setCell(row, column, text);
    return true;
}

// ---- the editor's keys ----

bool tabulon::editKeyDownHandler(CellEdit& edit, const QString& key) {
    const char32_t code = framework::KeyCodeOf(key);
    if (code != Key::Return && code != Key::LineFeed && code != Key::Escape && code != Key::Tab) return false;
    const CellAddress edited = editingCell();
    if (!edited) return false;
    const Int32 row = edited->Left;
    const Int32 column = edited->Right;

    switch (code) {
    case Key::Return:
    case Key::LineFeed:
        storeEditedText(row, column);
        if (column == SortColumn) doSort(nullptr);
        setEditingCell(nullptr);
        break;
    case Key::Escape: setEditingCell(nullptr); break;
    case Key::Tab:
        if (storeEditedText(row, column) && column == SortColumn) doSort(nullptr);
        tabAlongRow(row, column);
        break;
    }
    return true;
}

// Every cell passed on the way is opened and left in turn. One pass at most:
// in a row without an editable cell the edit comes back to where it started.
void tabulon::tabAlongRow(Int32 row, Int32 column) {
    const bool backwards = framework::Keyboard::AsyncShiftKey();
    const Int32 count = ColumnCount();
    Int32 c = column;
    for (Int32 step = 0; step < count; ++step) {
        if (backwards) c = c <= 0 ? count - 1 : c - 1;
        else c = c >= count - 1 ? 0 : c + 1;
        // Loaded from its stored text, the starting cell too when the walk
        // comes round to it.
        setEditingCell(MakeCellAddress(row, c));
        const CellAddress now = editingCell();
        if (!now) return; // an owner's handler ended the edit
        row = now->Left;
        if (EffectiveCellType(row, c) == CellTypeEditable) return;
    }
}

// ---- repainting and placing the editor ----

void tabulon::editCellTextChangedHandler(CellEdit&) {
    if (const CellAddress edited = editingCell()) InvalidateCell(edited->Left, edited->Right);
}

void tabulon::EditDisplayHandler(CellEdit&) {
    if (const CellAddress edited = editingCell()) InvalidateCell(edited->Left, edited->Right);
}

void tabulon::editCellAdjust() {
    const CellAddress edited = editingCell();
    if (!edited) return;
    const framework::Rect cell = *RectFromCell(edited->Left, edited->Right);
    Edit->Left = ToInteger(framework::Floor(cell.Left * Zoom() - ScrollPositionX()));
    if (edited->Right == 0 && RowPicture(edited->Left)) Edit->Left = framework::SaturatingAdd(Edit->Left, Edit->Height);
    Edit->Top = ToInteger(framework::Floor(cell.Top * Zoom() - ScrollPositionY()));
    Edit->invalidate();
}

int tabulon::editorX(double x, Int32 row, Int32 column, const framework::Rect& cell) {
    double left = cell.Left;
    if (column == 0 && RowPicture(row)) left += cell.Height;
    return ToInteger((x - left) * Zoom());
}

// ---- text dragged onto the edited cell ----

bool tabulon::Event_DragOverScrollingLayer(double x, double y, const DragItemRef& obj, int) {
    LastDragInEdit = false;
    if (!obj || !obj->TextAvailable()) return false;
    const CellAddress cell = CellFromXY(ToInteger(x), ToInteger(y));
    if (!isEditedCell(cell->Left, cell->Right)) return false;
    const framework::Rect rect = *RectFromCell(cell->Left, cell->Right);
    if (!Edit->DragOver(editorX(x, cell->Left, cell->Right, rect))) return false;
    LastDragInEdit = true;
    return true;
}

void tabulon::Event_DropObjectScrollingLayer(const DragItemRef& obj, int) {
    if (!obj || !obj->TextAvailable() || !LastDragInEdit) return;
    Edit->Drop(obj);
    LastDragInEdit = false;
}

} // namespace ruVexTabulon
