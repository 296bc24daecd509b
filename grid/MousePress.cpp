// Presses, releases and double clicks on the scrolling layer, and the two
// timers a press on a cell arms: press-and-hold and click-and-wait.
#include "grid/ruVexTabulon.h"

#include "framework/Dialogs.h"
#include "framework/System.h"

namespace ruVexTabulon {

using framework::Keyboard;
using framework::ToInteger;

namespace {
constexpr double kEdgeReach = 2; // a heading edge is grabbed strictly within this distance
constexpr double kCheckAllFrom = 2;
constexpr double kCheckAllTo = 21;
constexpr int kCheckBoxInset = 2;
constexpr int kCheckBoxSide = 18;
} // namespace

// ---- the heading strip and column edges ----

// Pinned to the top of the view, whatever the scroll position.
bool tabulon::inHeadingStrip(double x, double y) const {
    const double top = ScrollPositionY() / Zoom();
    return x > 0 && x < ScrollingLayerWidth() && y > top && y < top + mHeadingHeight;
}

tabulon::Int32 tabulon::columnEdgeNear(double x) {
    const auto widths = TranslateColumnWidths();
    double edge = 0;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        edge += widths[i];
        if (edge - kEdgeReach < x && x < edge + kEdgeReach) return Int32(i);
    }
    return -1;
}

double tabulon::columnLeftEdge(Int32 column) {
    const auto widths = TranslateColumnWidths();
    double left = 0;
    for (Int32 i = 0; i < column && std::size_t(i) < widths.size(); ++i) left += widths[std::size_t(i)];
    return left;
}

// The rows' boxes are set directly and the cells redrawn once: a column of a
// million rows must not queue a million repaints.
bool tabulon::toggleCheckAll(double x, double y) {
    const Int32 column = ColumnFromXY(ToInteger(x), ToInteger(y));
    if (ColumnType(column) != CellTypeCheckBox || !ColumnCheckAll(column)) return false;
    const double left = columnLeftEdge(column);
    if (!(left + kCheckAllFrom < x && x < left + kCheckAllTo)) return false;
    const bool checked = !ColumnCheckAllChecked(column);
    setColumnCheckAllChecked(column, checked);
    dropHeadingPicture();
    for (const GridRowRef& row : Rows) row->setCellChecked(column, checked);
    InvalidateAllCells();
    return true;
}

// The box is an 18-unit square, inset 2 from the cell's left (and right of
// the row picture in column 0), centred vertically; right and bottom edges out.
bool tabulon::inCheckBox(Int32 row, Int32 column, const framework::Rect& cell, double x, double y) {
    double left = double(cell.Left) + kCheckBoxInset;
    if (column == 0 && RowPicture(row)) left += cell.Height;
    const double top = ToInteger(cell.Top + (cell.Height - kCheckBoxSide) / 2.0);
    const double px = ToInteger(x);
    const double py = ToInteger(y);
    return px >= left && px < left + kCheckBoxSide && py >= top && py < top + kCheckBoxSide;
}

// ---- selection steps shared with drags and keys ----

// An end outside the grid (a stale anchor, a grid without columns) selects
// only what of the range lies within it, and the walk never leaves it.
void tabulon::selectRows(Int32 from, Int32 to) {
    const Int32 last = std::min(std::max(from, to), RowCount() - 1);
    for (Int32 r = std::max(0, std::min(from, to)); r <= last; ++r) setSelected(r, true);
}

void tabulon::selectBlock(Int32 row1, Int32 column1, Int32 row2, Int32 column2) {
    const Int32 lastRow = std::min(std::max(row1, row2), RowCount() - 1);
    const Int32 lastColumn = std::min(std::max(column1, column2), ColumnCount() - 1);
    for (Int32 r = std::max(0, std::min(row1, row2)); r <= lastRow; ++r)
        for (Int32 c = std::max(0, std::min(column1, column2)); c <= lastColumn; ++c) setSelected(r, c, true);
}

// ---- press ----

bool tabulon::Event_MouseDownScrollingLayer(double x, double y) {
    settleDisplayRows();
    const bool command = Keyboard::AsyncCommandKey();
    const bool shift = Keyboard::AsyncShiftKey();
    PreventDoubleClick = false;
    LastMouseDownInEdit = false;
    LastDragCell = nullptr;
    if (window()->focusWidget() != this) setFocus();
    ColumnResizingIndex = -1;
    const CellAddress cell = CellFromXY(ToInteger(x), ToInteger(y));
    const Int32 row = cell->Left;
    const Int32 column = cell->Right;

    if (inHeadingStrip(x, y)) {
        if (ColumnsResizable) {
            ColumnResizingIndex = columnEdgeNear(x);
            if (ColumnResizingIndex >= 0) return true;
        }
        if (toggleCheckAll(x, y)) {
            PreventDoubleClick = true;
            return false;
        }
        // The edit ends unstored; the release may sort.
        setEditingCell(nullptr);
        LastClickedCell = nullptr;
        return true;
    }

    const framework::Rect rect = *RectFromCell(row, column);
    if (CellClick.Raise(row, column, ToInteger(x - rect.Left), ToInteger(y - rect.Top))) return true;

    if (EffectiveCellType(row, column) == CellTypeCheckBox && inCheckBox(row, column, rect, x, y)) {
        setCellChecked(row, column, !CellChecked(row, column));
        PreventDoubleClick = true;
        CellAction.Raise(row, column);
        return false;
    }

    if (const CellAddress edited = editingCell()) {
        if (edited->Left != row || edited->Right != column) {
            // Leaving the edited cell stores its text; whether the edit ends
            // is decided below.
            setCell(edited->Left, edited->Right, Edit->Text());
            CellAction.Raise(edited->Left, edited->Right);
        } else if (Edit->MouseDown(editorX(x, row, column, rect), ToInteger((y - rect.Top) * Zoom()))) {
            LastMouseDownInEdit = true;
            return true;
        }
    }

    ShiftKeyDownCell = nullptr;
    if (row < 0 || column < 0) {
        if (SelectionMode == 0 || shift || command) return false;
        setEditingCell(nullptr);
        LastClickedCell = nullptr;
        ClearSelections();
        return false;
    }

    // A press never deselects: Command adds the row or cell, Shift a range of rows.
    const bool extend = SelectionMode != 0 && (shift || command);
    if (!extend) ClearSelections();
    if (CellSelectionMode) {
        setSelected(row, column, true);
    } else {
        setSelected(row, true);
        if (SelectionMode != 0 && shift && LastClickedCell) selectRows(LastClickedCell->Left, row);
    }
    setEditingCell(nullptr);
    LastClickedCell = MakeCellAddress(row, column);
    if (EffectiveCellType(row, column) == CellTypeEditable) {
        // Each press gets its full second: off and on again restarts the wait.
        HoveringTimer->setMode(Timer::ModeOff);
        HoveringTimer->setMode(Timer::ModeSingle);
    }
    if (DragReorderRows) HoldingTimer->setMode(Timer::ModeSingle);
    return true;
}

// ---- release: the end of a resize, or a heading click ----

void tabulon::Event_MouseUpScrollingLayer(double x, double y) {
    settleDisplayRows();
    if (ColumnResizingIndex >= 0) {
        ColumnResizingIndex = -1;
        return;
    }
    HoldingTimer->setMode(Timer::ModeOff);
    if (!inHeadingStrip(x, y)) return;
    const Int32 column = ColumnFromXY(ToInteger(x), ToInteger(y));
    if (HeaderPressed.Raise(column)) return;
    // Heading space right of the last column is no column's: a click there sorts nothing.
    if (column < 0) return;
    // Descending order reads the rows backwards, so either change may show
    // them reversed at once (a new sort column after the owner cleared it, on
    // a descending grid): what is kept by display row follows its rows.
    const AddressRows addressRows = rowsOfAddresses();
    const bool wasReversed = DisplaysReversed();
    const bool reverse = column == SortColumn;
    if (reverse) SortDesending = !SortDesending;
    else SortColumn = column;
    if (DisplaysReversed() != wasReversed) {
        followReorderedRows(addressRows);
        RebuildSelections();
        InvalidateAllCells();
    }
    // The heading shows the sort column and its direction at once: a sort
    // may come only later, or not at all (a grid without rows).
    dropHeadingPicture();
    if (!reverse) doSort(nullptr);
    Invalidate();
}

// ---- double click: the second press has been handled as a press ----

void tabulon::Event_DoubleClick(int x, int y) {
    settleDisplayRows();
    if (PreventDoubleClick) return;
    const double zoom = Zoom();
    const Int32 px = ToInteger(x / zoom + ScrollPositionX() / zoom);
    const Int32 py = ToInteger(y / zoom + ScrollPositionY() / zoom);
    const CellAddress cell = CellFromXY(px, py);
    const Int32 row = cell->Left;
    const Int32 column = cell->Right;
    if (DoubleClick.Raise(row, column)) return;

    if (CellSelectionMode) {
        ClearSelections();
        if (row >= 0 && column >= 0) setSelected(row, column, true);
    } else if (!holdsOne(SelectedRows)) {
        return;
    }

    if (!LastClickedCell || row < 0 || LastClickedCell->Left != row || LastClickedCell->Right != column) return;
    if (isEditedCell(row, column)) {
        const framework::Rect rect = *RectFromCell(row, column);
        Edit->doubleclick(editorX(px, row, column, rect), ToInteger((py - rect.Top) * zoom));
    } else if (EffectiveCellType(row, column) == CellTypeEditable) {
        setEditingCell(MakeCellAddress(row, column));
    }
}

// ---- the timers a press arms ----

void tabulon::HoldingTimerRun(Timer&) {
    // The box takes the pointer while the button is still down, so the
    // release never comes here: the press ends now, and the next one is a
    // press again.
    EndPress();
    framework::MsgBox(QStringLiteral("Hold Succedded"));
}

// A second after a press on an editable cell: edits it when the pointer is
// still over it and it is the only selection.
void tabulon::HoveringTimerRun(Timer&) {
    // The selection settles the display rows before the current cell is read.
    if (!holdsOne(modeSelection())) return;
    const double zoom = Zoom();
    const Int32 px = ToInteger(ScrollPositionX() / zoom + (MouseX() - Left()) / zoom);
    const Int32 py = ToInteger(ScrollPositionY() / zoom + (MouseY() - Top()) / zoom);
    const CellAddress cell = CellFromXY(px, py);
    const Int32 row = cell->Left;
    const Int32 column = cell->Right;
    if (row < 0 || !LastClickedCell || LastClickedCell->Left != row || LastClickedCell->Right != column) return;
    if (EffectiveCellType(row, column) != CellTypeEditable || isEditedCell(row, column)) return;
    setEditingCell(MakeCellAddress(row, column));
}

} // namespace ruVexTabulon
