/*
 * Looks controls up by name string and turns their events into grid calls. PopupMenu1 holds the
 * column that PopupMenu3, PopupMenu2 and ColumnCheckAllCheckBox act on, so a column is picked
 * there first; the colour, mode and slider handlers need no column. Event_Open fills the swatches
 * through setmcolor, which raises Changed, so a handler attached by then writes the same colour
 * straight back to the grid.
 */
#pragma once
// The options palette: a narrow floating window beside the main window whose
// controls change the main window's grid while the program runs. It holds no
// state of its own and only writes to the grid, reached afresh each time
// through the main window's accessor; it reads the grid once, when it opens,
// to give its colour swatches the grid's colours.
#include "app/colorPicker.h"
#include "framework/Controls.h"
#include "framework/Window.h"

// The function declared after the class has the same name and hides it, so later code must write
// "class OptionWindow" to use the type in a declaration.
class OptionWindow : public framework::Window {
    Q_OBJECT
public:
    using CheckBox = framework::CheckBox;
    using GroupBox = framework::GroupBox;
    using Label = framework::Label;
    using PopupMenu = framework::PopupMenu;
    using Slider = framework::Slider;

    OptionWindow();

    // ---- building ----
    void Layout();
    void CreateControls();

    // ---- controls, by name ----
    GroupBox& GroupBox1() const { return Control<GroupBox>("GroupBox1"); }
    // The row index goes to the grid unchanged as the column type: Default 0, Normal 1, CheckBox
    // 2, Editable 3. Reordering the rows would change what each one sets.
    PopupMenu& PopupMenu3() const { return Control<PopupMenu>("PopupMenu3"); }
    Label& Label11() const { return Control<Label>("Label11"); }
    // Works as PopupMenu3 does, for alignment: Default 0, Left 1, Center 2, Right 3.
    PopupMenu& PopupMenu2() const { return Control<PopupMenu>("PopupMenu2"); }
    // Its list index is used directly as the column number, which holds because the rows are added
    // in column order from 0.
    PopupMenu& PopupMenu1() const { return Control<PopupMenu>("PopupMenu1"); }
    Label& Label9() const { return Control<Label>("Label9"); }
    Label& Label8() const { return Control<Label>("Label8"); }
    CheckBox& ColumnCheckAllCheckBox() const { return Control<CheckBox>("ColumnCheckAllCheckBox"); }
    colorPicker& colorPicker1() const { return Control<colorPicker>("colorPicker1"); }
    colorPicker& colorPicker2() const { return Control<colorPicker>("colorPicker2"); }
    colorPicker& colorPicker3() const { return Control<colorPicker>("colorPicker3"); }
    colorPicker& colorPicker4() const { return Control<colorPicker>("colorPicker4"); }
    colorPicker& colorPicker5() const { return Control<colorPicker>("colorPicker5"); }
    Label& Label1() const { return Control<Label>("Label1"); }
    Label& Label2() const { return Control<Label>("Label2"); }
    Label& Label3() const { return Control<Label>("Label3"); }
    Label& Label4() const { return Control<Label>("Label4"); }
    Label& Label5() const { return Control<Label>("Label5"); }
    colorPicker& colorPicker6() const { return Control<colorPicker>("colorPicker6"); }
    colorPicker& colorPicker7() const { return Control<colorPicker>("colorPicker7"); }
    Label& Label7() const { return Control<Label>("Label7"); }
    // The grid keeps no copy of this state; the paint handlers read the box itself.
    CheckBox& cellBGPaintCheckBox() const { return Control<CheckBox>("cellBGPaintCheckBox"); }
    CheckBox& cellTextPaintCheckBox() const { return Control<CheckBox>("cellTextPaintCheckBox"); }
    CheckBox& HeadingBGPaintCheckBox() const { return Control<CheckBox>("HeadingBGPaintCheckBox"); }
    CheckBox& HeadingTextPaintCheckBox() const { return Control<CheckBox>("HeadingTextPaintCheckBox"); }
    CheckBox& StringSortCheckBox() const { return Control<CheckBox>("StringSortCheckBox"); }
    Label& Label6() const { return Control<Label>("Label6"); }
    CheckBox& PrettyZoomCheckBox() const { return Control<CheckBox>("PrettyZoomCheckBox"); }
    CheckBox& CellselectionModeCheckBox() const { return Control<CheckBox>("CellselectionModeCheckBox"); }
    CheckBox& SingleSelectionCheckBox() const { return Control<CheckBox>("SingleSelectionCheckBox"); }
    colorPicker& colorPicker8() const { return Control<colorPicker>("colorPicker8"); }
    Label& Label10() const { return Control<Label>("Label10"); }
    CheckBox& RowPicturesCheckbox() const { return Control<CheckBox>("RowPicturesCheckbox"); }
    Slider& Slider1() const { return Control<Slider>("Slider1"); }
    Label& Label12() const { return Control<Label>("Label12"); }
    Label& Label13() const { return Control<Label>("Label13"); }
    Slider& Slider2() const { return Control<Slider>("Slider2"); }

    // ---- handlers: each control change becomes a change of the grid at once ----
    void PopupMenu3_Open(PopupMenu& sender);
    // Returns early at index -1, the value the press handler sets, so clearing the choice never
    // reaches the grid.
    void PopupMenu3_Change(PopupMenu& sender);
    bool PopupMenu3_MouseDown(PopupMenu& sender, int x, int y);
    void PopupMenu2_Open(PopupMenu& sender);
    void PopupMenu2_Change(PopupMenu& sender);
    bool PopupMenu2_MouseDown(PopupMenu& sender, int x, int y);
    // Rebuilds the rows on each press, so the list follows the grid's current column count: three
    // columns give 0, 1 and 2, and no columns give an empty list.
    bool PopupMenu1_MouseDown(PopupMenu& sender, int x, int y);
    void ColumnCheckAllCheckBox_Action(CheckBox& sender);
    // The swatch handlers ignore the sender and each write one fixed grid colour. Event_Open pairs
    // the same swatches with the same colours, so change both together.
    void colorPicker1_Changed(colorPicker& sender, framework::Color color);
    void colorPicker2_Changed(colorPicker& sender, framework::Color color);
    void colorPicker3_Changed(colorPicker& sender, framework::Color color);
    void colorPicker4_Changed(colorPicker& sender, framework::Color color);
    void colorPicker5_Changed(colorPicker& sender, framework::Color color);
    void colorPicker6_Changed(colorPicker& sender, framework::Color color);
    void colorPicker7_Changed(colorPicker& sender, framework::Color color);
    void cellBGPaintCheckBox_Action(CheckBox& sender);
    void cellTextPaintCheckBox_Action(CheckBox& sender);
    void StringSortCheckBox_Action(CheckBox& sender);
    void PrettyZoomCheckBox_Action(CheckBox& sender);
    void CellselectionModeCheckBox_Action(CheckBox& sender);
    // Sets the grid's SelectionMode to 1 when ticked and 0 when not.
    void SingleSelectionCheckBox_Action(CheckBox& sender);
    void colorPicker8_Changed(colorPicker& sender, framework::Color color);
    // Goes through the main window's PopulateRowPictures instead of setting a grid property.
    void RowPicturesCheckbox_Action(CheckBox& sender);
    // Sets row height and text size together, the text at 0.6 of the height: a value of 20 gives
    // size 12.
    void Slider1_ValueChanged(Slider& sender);
    // Keeps the same 0.6 ratio for the heading's height and text.
    void Slider2_ValueChanged(Slider& sender);

protected:
    // Gives the swatches the grid's colours.
    void Event_Open() override;

private:
    void CreateControls0(); // controls 1 to 30
    void CreateControls1(); // controls 31 to 37
};

// The open palette, or a new one built and shown.
class OptionWindow& OptionWindow();
