// The palette's handlers: every change of a control becomes a change of the
// main window's grid at once, reached afresh through the main window's accessor.
#include "app/DemoWindow.h"
#include "app/OptionWindow.h"

#include "framework/Text.h"

namespace {
ruVexTabulon::tabulon& grid() { return DemoWindow().tabulon1(); }
} // namespace

void OptionWindow::Event_Open() {
    colorPicker1().setmcolor(grid().HeadingBGColor());
    colorPicker2().setmcolor(grid().HeadingTextColor());
    colorPicker3().setmcolor(grid().TextColor());
    colorPicker4().setmcolor(grid().ListBackgroundColorA());
    colorPicker5().setmcolor(grid().ListBackgroundColorB());
    colorPicker6().setmcolor(grid().ScrollbarColor());
    colorPicker7().setmcolor(grid().ListHighlightColor());
    colorPicker8().setmcolor(grid().ListHighlightedTextColor());
}

// ---- the column popup and the column's type, alignment and check-all box ----

bool OptionWindow::PopupMenu1_MouseDown(framework::PopupMenu& sender, int, int) {
    sender.DeleteAllRows();
    for (int i = 0; i <= grid().ColumnCount() - 1; ++i) sender.AddRow(framework::Str(i));
    return false;
}

void OptionWindow::PopupMenu3_Open(framework::PopupMenu& sender) {
    for (const char* row : {"Default", "Normal", "CheckBox", "Editable"}) sender.AddRow(row);
}

void OptionWindow::PopupMenu2_Open(framework::PopupMenu& sender) {
    for (const char* row : {"Default", "Left", "Center", "Right"}) sender.AddRow(row);
}

// A press forgets the choice, so picking the row shown before applies it again.
bool OptionWindow::PopupMenu3_MouseDown(framework::PopupMenu& sender, int, int) {
    sender.setListIndex(-1);
    return false;
}
bool OptionWindow::PopupMenu2_MouseDown(framework::PopupMenu& sender, int, int) {
    sender.setListIndex(-1);
    return false;
}

void OptionWindow::PopupMenu3_Change(framework::PopupMenu& sender) {
    if (sender.ListIndex() == -1) return;
    grid().setColumnType(PopupMenu1().ListIndex(), sender.ListIndex());
}

void OptionWindow::PopupMenu2_Change(framework::PopupMenu& sender) {
    if (sender.ListIndex() == -1) return;
    grid().setColumnAlignment(PopupMenu1().ListIndex(), sender.ListIndex());
}

void OptionWindow::ColumnCheckAllCheckBox_Action(framework::CheckBox& sender) {
    grid().setColumnCheckAll(PopupMenu1().ListIndex(), sender.Value());
}

// ---- colours ----

void OptionWindow::colorPicker1_Changed(colorPicker&, framework::Color c) { grid().setHeadingBGColor(c); }
void OptionWindow::colorPicker2_Changed(colorPicker&, framework::Color c) { grid().setHeadingTextColor(c); }
void OptionWindow::colorPicker3_Changed(colorPicker&, framework::Color c) { grid().setTextColor(c); }
void OptionWindow::colorPicker4_Changed(colorPicker&, framework::Color c) { grid().setListBackgroundColorA(c); }
void OptionWindow::colorPicker5_Changed(colorPicker&, framework::Color c) { grid().setListBackgroundColorB(c); }
void OptionWindow::colorPicker6_Changed(colorPicker&, framework::Color c) { grid().setScrollbarColor(c); }
void OptionWindow::colorPicker7_Changed(colorPicker&, framework::Color c) { grid().setListHighlightColor(c); }
void OptionWindow::colorPicker8_Changed(colorPicker&, framework::Color c) {
    grid().setListHighlightedTextColor(c);
}

// ---- painting and modes ----

// The paint handlers read the boxes when the grid next builds a cell picture.
void OptionWindow::cellBGPaintCheckBox_Action(framework::CheckBox&) { grid().Invalidate(); }
void OptionWindow::cellTextPaintCheckBox_Action(framework::CheckBox&) { grid().Invalidate(); }

void OptionWindow::StringSortCheckBox_Action(framework::CheckBox& sender) { grid().StringSort = sender.Value(); }
void OptionWindow::PrettyZoomCheckBox_Action(framework::CheckBox& sender) { grid().PrettyZoom = sender.Value(); }
void OptionWindow::CellselectionModeCheckBox_Action(framework::CheckBox& sender) {
    grid().CellSelectionMode = sender.Value();
}
// Ticked means multiple selection, whatever the box's name says.
void OptionWindow::SingleSelectionCheckBox_Action(framework::CheckBox& sender) {
    grid().SelectionMode = sender.Value() ? 1 : 0;
}

void OptionWindow::RowPicturesCheckbox_Action(framework::CheckBox& sender) {
    DemoWindow().PopulateRowPictures(sender.Value());
}

// ---- heights and text sizes ----

void OptionWindow::Slider1_ValueChanged(framework::Slider& sender) {
    grid().setRowHeight(sender.Value());
    grid().setTextSize(framework::ToInteger(sender.Value() * 0.6));
}

void OptionWindow::Slider2_ValueChanged(framework::Slider& sender) {
    grid().setHeadingHeight(sender.Value());
    grid().setHeadingTextSize(framework::ToInteger(sender.Value() * 0.6));
}
