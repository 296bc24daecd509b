// The pointer without a button (cursor shapes) and the drag steps of a press
// the grid took: into the editor, resizing a column, or selecting.
#include "grid/ruVexTabulon.h"

#include "framework/Canvas.h"

#include <QLocale>

namespace ruVexTabulon {

using framework::ToInteger;

namespace {
constexpr double kMinimumColumnWidth = 15;
} // namespace

bool tabulon::Event_MouseMoveScrollingLayer(double x, double y) {
    if (ColumnsResizable && inHeadingStrip(x, y) && columnEdgeNear(x) >= 0) {
        setMouseCursor(framework::Cursors::SplitterEastWest());
        return true;
    }
    const CellAddress edited = editingCell();
    const bool overEdit = edited && [&] {
        const framework::Rect cell = *RectFromCell(edited->Left, edited->Right);
        const Int32 px = ToInteger(x);
        const Int32 py = ToInteger(y);
        return px >= cell.Left && px < cell.Right() && py >= cell.Top && py < cell.Bottom();
    }();
    setMouseCursor(overEdit ? framework::Cursors::IBeam() : nullptr);
    return false;
}

void tabulon::Event_MouseDragScrollingLayer(double x, double y) {
    settleDisplayRows();
    HoldingTimer->setMode(Timer::ModeOff);

    // A press in the editor keeps its drag, wherever the pointer goes.
    if (LastMouseDownInEdit) {
        if (const CellAddress edited = editingCell()) {
            const framework::Rect cell = *RectFromCell(edited->Left, edited->Right);
            Edit->MouseDrag(editorX(x, edited->Left, edited->Right, cell));
            return;
        }
    }

    // The column's right edge follows the pointer; its entry becomes a width.
    if (ColumnResizingIndex >= 0) {
        const Int32 k = ColumnResizingIndex;
        const double width = framework::Max(kMinimumColumnWidth, x - columnLeftEdge(k));
        if (mColumnWidths.size() <= std::size_t(k)) mColumnWidths.resize(std::size_t(k) + 1, QStringLiteral("*"));
        mColumnWidths[std::size_t(k)] = QString::number(width, 'g', QLocale::FloatingPointShortest);
        CachedColumnWidths.clear();
        TranslateColumnWidths();
        reRender();
        return;
    }

    if (SelectionMode <= 0 || !LastClickedCell) return;
    const CellAddress cell = CellFromXY(ToInteger(x), ToInteger(y));
    const Int32 row = cell->Left;
    const Int32 column = cell->Right;
    if (row < 0 || column < 0) return;
    const CellAddress anchor = LastClickedCell;

    if (CellSelectionMode) {
        if (LastDragCell && LastDragCell->Left == row && LastDragCell->Right == column) return;
        // Back on the anchor the last selection stays.
        if (anchor->Left == row && anchor->Right == column) return;
        ClearSelections();
        selectBlock(anchor->Left, anchor->Right, row, column);
    } else {
        if (LastDragCell && LastDragCell->Left == row) return;
        ClearSelections();
        selectRows(anchor->Left, row);
    }
    LastDragCell = MakeCellAddress(row, column);
}

} // namespace ruVexTabulon
