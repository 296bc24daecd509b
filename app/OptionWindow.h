#pragma once
// The options palette: a narrow floating window beside the main window whose
// controls change the main window's grid while the program runs. It holds no
// state of its own and only writes to the grid, reached afresh each time
// through the main window's accessor; it reads the grid once, when it opens,
// to give its colour swatches the grid's colours.
#include "app/colorPicker.h"
#include "framework/Controls.h"
#include "framework/Window.h"

class OptionWindow : public framework::Window {
    Q_OBJECT
public:
    OptionWindow();

    // ---- building ----
    void Layout();
    void CreateControls();

    // ---- controls, by name ----
    framework::GroupBox& GroupBox1() const { return Control<framework::GroupBox>("GroupBox1"); }
    framework::PopupMenu& PopupMenu3() const { return Control<framework::PopupMenu>("PopupMenu3"); }
    framework::Label& Label11() const { return Control<framework::Label>("Label11"); }
    framework::PopupMenu& PopupMenu2() const { return Control<framework::PopupMenu>("PopupMenu2"); }
    framework::PopupMenu& PopupMenu1() const { return Control<framework::PopupMenu>("PopupMenu1"); }
    framework::Label& Label9() const { return Control<framework::Label>("Label9"); }
    framework::Label& Label8() const { return Control<framework::Label>("Label8"); }
    framework::CheckBox& ColumnCheckAllCheckBox() const { return Control<framework::CheckBox>("ColumnCheckAllCheckBox"); }
    class colorPicker& colorPicker1() const { return Control<class colorPicker>("colorPicker1"); }
    class colorPicker& colorPicker2() const { return Control<class colorPicker>("colorPicker2"); }
    class colorPicker& colorPicker3() const { return Control<class colorPicker>("colorPicker3"); }
    class colorPicker& colorPicker4() const { return Control<class colorPicker>("colorPicker4"); }
    class colorPicker& colorPicker5() const { return Control<class colorPicker>("colorPicker5"); }
    framework::Label& Label1() const { return Control<framework::Label>("Label1"); }
    framework::Label& Label2() const { return Control<framework::Label>("Label2"); }
    framework::Label& Label3() const { return Control<framework::Label>("Label3"); }
    framework::Label& Label4() const { return Control<framework::Label>("Label4"); }
    framework::Label& Label5() const { return Control<framework::Label>("Label5"); }
    class colorPicker& colorPicker6() const { return Control<class colorPicker>("colorPicker6"); }
    class colorPicker& colorPicker7() const { return Control<class colorPicker>("colorPicker7"); }
    framework::Label& Label7() const { return Control<framework::Label>("Label7"); }
    framework::CheckBox& cellBGPaintCheckBox() const { return Control<framework::CheckBox>("cellBGPaintCheckBox"); }
    framework::CheckBox& cellTextPaintCheckBox() const { return Control<framework::CheckBox>("cellTextPaintCheckBox"); }
    framework::CheckBox& HeadingBGPaintCheckBox() const { return Control<framework::CheckBox>("HeadingBGPaintCheckBox"); }
    framework::CheckBox& HeadingTextPaintCheckBox() const { return Control<framework::CheckBox>("HeadingTextPaintCheckBox"); }
    framework::CheckBox& StringSortCheckBox() const { return Control<framework::CheckBox>("StringSortCheckBox"); }
    framework::Label& Label6() const { return Control<framework::Label>("Label6"); }
    framework::CheckBox& PrettyZoomCheckBox() const { return Control<framework::CheckBox>("PrettyZoomCheckBox"); }
    framework::CheckBox& CellselectionModeCheckBox() const { return Control<framework::CheckBox>("CellselectionModeCheckBox"); }
    framework::CheckBox& SingleSelectionCheckBox() const { return Control<framework::CheckBox>("SingleSelectionCheckBox"); }
    class colorPicker& colorPicker8() const { return Control<class colorPicker>("colorPicker8"); }
    framework::Label& Label10() const { return Control<framework::Label>("Label10"); }
    framework::CheckBox& RowPicturesCheckbox() const { return Control<framework::CheckBox>("RowPicturesCheckbox"); }
    framework::Slider& Slider1() const { return Control<framework::Slider>("Slider1"); }
    framework::Label& Label12() const { return Control<framework::Label>("Label12"); }
    framework::Label& Label13() const { return Control<framework::Label>("Label13"); }
    framework::Slider& Slider2() const { return Control<framework::Slider>("Slider2"); }

    // ---- handlers: each control change becomes a change of the grid at once ----
    void PopupMenu3_Open(framework::PopupMenu& sender);
    void PopupMenu3_Change(framework::PopupMenu& sender);
    bool PopupMenu3_MouseDown(framework::PopupMenu& sender, int x, int y);
    void PopupMenu2_Open(framework::PopupMenu& sender);
    void PopupMenu2_Change(framework::PopupMenu& sender);
    bool PopupMenu2_MouseDown(framework::PopupMenu& sender, int x, int y);
    bool PopupMenu1_MouseDown(framework::PopupMenu& sender, int x, int y);
    void ColumnCheckAllCheckBox_Action(framework::CheckBox& sender);
    void colorPicker1_Changed(class colorPicker& sender, framework::Color color);
    void colorPicker2_Changed(class colorPicker& sender, framework::Color color);
    void colorPicker3_Changed(class colorPicker& sender, framework::Color color);
    void colorPicker4_Changed(class colorPicker& sender, framework::Color color);
    void colorPicker5_Changed(class colorPicker& sender, framework::Color color);
    void colorPicker6_Changed(class colorPicker& sender, framework::Color color);
    void colorPicker7_Changed(class colorPicker& sender, framework::Color color);
    void cellBGPaintCheckBox_Action(framework::CheckBox& sender);
    void cellTextPaintCheckBox_Action(framework::CheckBox& sender);
    void StringSortCheckBox_Action(framework::CheckBox& sender);
    void PrettyZoomCheckBox_Action(framework::CheckBox& sender);
    void CellselectionModeCheckBox_Action(framework::CheckBox& sender);
    void SingleSelectionCheckBox_Action(framework::CheckBox& sender);
    void colorPicker8_Changed(class colorPicker& sender, framework::Color color);
    void RowPicturesCheckbox_Action(framework::CheckBox& sender);
    void Slider1_ValueChanged(framework::Slider& sender);
    void Slider2_ValueChanged(framework::Slider& sender);

protected:
    // Gives the swatches the grid's colours.
    void Event_Open() override;

private:
    void CreateControls0(); // controls 1 to 30
    void CreateControls1(); // controls 31 to 37
};

// The open palette, or a new one built and shown.
class OptionWindow& OptionWindow();
