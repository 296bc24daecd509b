// Keys, focus and activation: the owner hears every key first; while a cell
// is edited the key goes to the owner for that cell and then to the editor;
// otherwise the grid handles Return and the arrows itself.
#include "grid/ruVexTabulon.h"

#include "framework/Keys.h"
#include "framework/System.h"

#include <algorithm>

namespace ruVexTabulon {

namespace Key = framework::KeyCode;

bool tabulon::Event_KeyDown(const QString& key) {
    settleDisplayRows();
    if (KeyDown.Raise(key)) return true;

    // Found first: an edit whose row has gone ends here, and the key is the grid's.
    if (const CellAddress edited = editingCell(); edited && Edit->HasFocus()) {
        if (CellKeyDown.Raise(edited->Left, edited->Right, key)) return true;
        if (Edit->HandleKeyDown(key)) {
            // The edit may have moved (Tab) or ended (Return, Escape).
            if (const CellAddress edited = editingCell()) CellTextChange.Raise(edited->Left, edited->Right);
            return true;
        }
    }

    const char32_t code = framework::KeyCodeOf(key);
    if (code == Key::Return || code == Key::LineFeed) return returnKeyDown();
    if (code >= Key::Left && code <= Key::Down) return arrowKeyDown(code);
    return false;
}

// With exactly one row or cell selected: edits or flips the current cell and
// reports it.
bool tabulon::returnKeyDown() {
    const DictionaryRef& selection = modeSelection();
    if (selection && selection->Count() != 1) return false;
    // Rows may have gone since the cell was current.
    if (!LastClickedCell || !IsDisplayRow(LastClickedCell->Left) || LastClickedCell->Right < 0 ||
        LastClickedCell->Right >= ColumnCount())
        return false;
    const Int32 row = LastClickedCell->Left;
    const Int32 column = LastClickedCell->Right;
    if (EffectiveCellType(row, column) == CellTypeEditable) setEditingCell(MakeCellAddress(row, column));
    if (EffectiveCellType(row, column) == CellTypeCheckBox) setCellChecked(row, column, !CellChecked(row, column));
    CellAction.Raise(row, column);
    return true;
}

// Moves the current cell one step; with Shift (and a selection mode that
// allows it) the selection runs from the anchor to the new cell.
bool tabulon::arrowKeyDown(char32_t code) {
    if (!LastClickedCell) return false;

    if (!framework::Keyboard::AsyncShiftKey()) {
        ShiftKeyDownCell = nullptr;
    } else if (SelectionMode != 0 && !ShiftKeyDownCell) {
        Int32 row = 0;
        Int32 column = 0;
        if (holdsOne(SelectedCells)) {
            const framework::DictionaryKey key = SelectedCells->Keys().front();
            const auto* text = std::get_if<QString>(&key);
            if (text && ParseCellKey(*text, row, column)) ShiftKeyDownCell = MakeCellAddress(row, column);
        } else if (holdsOne(SelectedRows)) {
            const framework::DictionaryKey key = SelectedRows->Keys().front();
            if (const auto* number = std::get_if<std::int64_t>(&key)) ShiftKeyDownCell = MakeCellAddress(Int32(*number), 0);
        }
    }

    Int32 row = LastClickedCell->Left;
    Int32 column = LastClickedCell->Right;
    switch (code) {
    case Key::Left: column = std::max<Int32>(0, column - 1); break;
    case Key::Right: column = std::min<Int32>(ColumnCount() - 1, framework::SaturatingAdd(column, 1)); break;
    case Key::Up: row = std::max<Int32>(0, row - 1); break;
    case Key::Down: row = std::min<Int32>(RowCount() - 1, framework::SaturatingAdd(row, 1)); break;
    }

    ClearSelections();
    const bool range = SelectionMode > 0 && ShiftKeyDownCell;
    if (CellSelectionMode) {
        if (range) selectBlock(ShiftKeyDownCell->Left, ShiftKeyDownCell->Right, row, column);
        else if (IsDisplayRow(row) && column >= 0) setSelected(row, column, true);
    } else {
        if (range) selectRows(ShiftKeyDownCell->Left, row);
        else setSelected(row, true);
    }
    LastClickedCell = MakeCellAddress(row, column);
    ScrollCellIntoView(row, column);
    return true;
}

bool tabulon::Event_KeyUp(const QString& key) {
    KeyUp.Raise(key);
    return false;
}

// ---- focus and activation: the edit stays open, only its look follows ----

void tabulon::Event_GotFocus() {
    if (Edit->HasFocus()) Edit->setActive(true);
    GotFocus.Raise();
}

void tabulon::Event_CanvasLostFocus() {
    if (Edit->HasFocus()) Edit->setActive(false);
    LostFocus.Raise();
}

void tabulon::Event_Activate() {
    if (Edit->HasFocus()) Edit->setActive(true);
}

void tabulon::Event_Deactivate() {
    if (Edit->HasFocus()) Edit->setActive(false);
}

} // namespace ruVexTabulon
