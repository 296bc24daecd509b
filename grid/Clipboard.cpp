// Copy and Cut of the selection as tab-separated text, and the enabling of
// the two menu items while the grid has the focus.
#include "grid/ruVexTabulon.h"

#include "framework/Clipboard.h"
#include "framework/MenuBar.h"

#include <algorithm>

namespace ruVexTabulon {

namespace {
// A cell that a spreadsheet would misread verbatim, one holding a tab or a
// line break or beginning with a double quote, is quoted as spreadsheets read
// it: in double quotes with its own quotes doubled. Every other text goes as
// it is, quotes inside it included, so plain-text pastes keep it.
QString clipboardCell(const QString& text) {
    const bool plain = !text.startsWith(u'"') && std::none_of(text.begin(), text.end(), [](QChar c) {
        return c == u'\t' || c == u'\n' || c == u'\r';
    });
    if (plain) return text;
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}
} // namespace

// Copy and Cut are enabled exactly when a copy would copy something.
void tabulon::Event_EnableMenuItems() {
    const bool selected = selectionCopies();
    // A program without the application's Edit menu has nothing to enable.
    for (const MenuItemRef& item : {framework::EditCopy(), framework::EditCut()})
        if (item) item->Enabled = selected;
}

// ---- copy ----

// A key the owner made for a cell outside the grid (or a row, when there
// are no columns) names nothing that is copied.
bool tabulon::selectionCopies() {
    const DictionaryRef& selection = modeSelection();
    if (!selection || ColumnCount() <= 0) return false;
    return selection->AnyKey([this](const framework::DictionaryKey& key) {
        if (const auto* row = std::get_if<std::int64_t>(&key)) return Selected(Int32(*row));
        const auto* text = std::get_if<QString>(&key);
        Int32 row = 0;
        Int32 column = 0;
        return text && ParseCellKey(*text, row, column) && column < ColumnCount() && Selected(row, column);
    });
}

bool tabulon::EditCopy_Action() {
    if (EditCopyHandler.Raise()) return true;
    return editCopyMenuHandler();
}

// Rows in display order, cells by column: a tab between cells, a line feed
// between rows, nothing before or after. Cell selection copies only the
// selected cells of each row and skips rows without one.
bool tabulon::editCopyMenuHandler() {
    if (!selectionCopies()) return false;
    const Int32 columns = ColumnCount();
    QString text;
    bool collected = false;
    for (Int32 r = 0; r < RowCount(); ++r) {
        if (!CellSelectionMode && !Selected(r)) continue;
        bool rowStarted = false;
        for (Int32 c = 0; c < columns; ++c) {
            if (CellSelectionMode && !Selected(r, c)) continue;
            if (rowStarted) text += u'\t';
            else if (collected) text += u'\n';
            rowStarted = collected = true;
            text += clipboardCell(Cell(r, c));
        }
    }
    if (!collected) return false;
    framework::Clipboard().SetText(text);
    return true;
}

// ---- cut ----

bool tabulon::EditCut_Action() {
    if (EditCutHandler.Raise()) return true;
    if (!editCopyMenuHandler()) return false;
    cutSelection();
    InvalidateAllCells();
    return true;
}

tabulon::Int32 tabulon::cutSelection() {
    const Int32 columns = ColumnCount();
    const Int32 count = RowCount();
    std::vector<bool> remove(std::size_t(count), false);
    std::vector<Int32> removedDisplayRows;
    for (Int32 i = 0; i < count; ++i) {
        GridRow& row = *Rows[std::size_t(i)];
        bool whole = row.Selected;
        if (CellSelectionMode) {
            whole = columns > 0;
            for (Int32 c = 0; c < columns; ++c) {
                if (!row.CellSelected(c)) whole = false;
                else if (c <= row.CellCount()) row.setCellText(c, QString()); // a missing cell is empty already
            }
        }
        if (!whole) continue;
        remove[std::size_t(i)] = true;
        removedDisplayRows.push_back(StoredIndex(i));
    }

    std::size_t kept = 0;
    for (std::size_t i = 0; i < Rows.size(); ++i)
        if (!remove[i]) Rows[kept++] = std::move(Rows[i]);
    Rows.resize(kept);
    const auto removed = Int32(removedDisplayRows.size());
    ListCount -= removed;
    std::sort(removedDisplayRows.begin(), removedDisplayRows.end());
    followRemovedRows(removedDisplayRows);
    return removed;
}

void tabulon::followRemovedRows(const std::vector<Int32>& removed) {
    if (removed.empty()) return;
    const auto follow = [&](CellAddress& address) {
        if (!address || address->Left < 0) return;
        const auto at = std::lower_bound(removed.begin(), removed.end(), address->Left);
        if (at != removed.end() && *at == address->Left) address = nullptr;
        else address = MakeCellAddress(address->Left - Int32(at - removed.begin()), address->Right);
    };
    for (CellAddress* address : displayRowAddresses()) follow(*address);
    RebuildSelections();
    // The edit follows its row, or ends with it, unstored.
    editingCell();
}

} // namespace ruVexTabulon
