/*
 * Builds the floating options palette: colour swatches, check boxes, two sliders and a boxed group
 * of popups for a column. The constructor sets up the window first and then makes the controls in
 * two steps, through small helpers that share the top-left lock. Each helper applies the starting
 * values before it returns the control, and handlers are attached to what it returns, so building
 * the palette does not run them for those values. The main window shows the palette when it opens,
 * and its painting code reads some of the boxes directly.
 */
#include "app/OptionWindow.h"

using framework::Bind;
using framework::Color;
using framework::ControlLayout;

namespace {
constexpr int kTopLeft = ControlLayout::LockLeft | ControlLayout::LockTop;
constexpr Color kLabelGrey{0x545454};
constexpr Color kBlack{0x000000};

ControlLayout at(int left, int top, int width, int height, int tabIndex) {
    return ControlLayout{left, top, width, height, kTopLeft, tabIndex, true};
}

// The parent is given only for controls inside the group box; without one the label belongs to the
// window alone.
framework::Label& label(framework::Window& w, const QString& name, const ControlLayout& layout,
                        const QString& text, QWidget* parent = nullptr, Color color = kLabelGrey) {
    auto& label = w.NewControl<framework::Label>(name, layout, parent);
    label.setTextSize(10);
    label.setText(text);
    label.setTextAlign(framework::Label::AlignLeft);
    label.setTextColor(color);
    return label;
}

framework::CheckBox& checkBox(framework::Window& w, const QString& name, const ControlLayout& layout,
                              const QString& caption, bool ticked, QWidget* parent = nullptr) {
    auto& box = w.NewControl<framework::CheckBox>(name, layout, parent);
    box.setTextSize(10);
    box.setCaption(caption);
    box.setValue(ticked);
    return box;
}

framework::PopupMenu& popup(framework::Window& w, const QString& name, const ControlLayout& layout,
                            const QString& rows, QWidget* parent) {
    auto& popup = w.NewControl<framework::PopupMenu>(name, layout, parent);
    // The Type and Align popups pass no rows; their list is then left unset and only the index is
    // requested.
    if (!rows.isEmpty()) popup.setInitialValue(rows);
    popup.setListIndex(0);
    return popup;
}

// The layout is taken by value so that the tab stop can be cleared on a copy.
colorPicker& swatch(framework::Window& w, const QString& name, ControlLayout layout) {
    layout.TabStop = false; // picked with the mouse only
    auto& swatch = w.NewControl<colorPicker>(name, layout);
    swatch.setmcolor(kBlack);
    return swatch;
}

framework::Slider& slider(framework::Window& w, const QString& name, const ControlLayout& layout, int value) {
    auto& slider = w.NewControl<framework::Slider>(name, layout);
    // The limits go in before the value, so 22 and 20, the two starting values in use, are judged
    // against 15 to 50 and not against a default range.
    slider.setMinimum(15);
    slider.setMaximum(50);
    slider.setLineStep(1);
    slider.setPageStep(20);
    slider.setLiveScroll(true);
    slider.setTickStyle(0);
    slider.setValue(value);
    return slider;
}
} // namespace

OptionWindow::OptionWindow() {
    Layout();
    CreateControls();
}

// The main window's paint handlers call this for each cell and heading they are asked to paint, so
// it has to stay cheap once the palette exists.
class OptionWindow& OptionWindow() { return framework::SingletonWindow<class OptionWindow>(); }

void OptionWindow::Layout() {
    setTitle("Options");
    setFrame(FrameFloating);
    // The controls are placed for exactly this size, and the window cannot be resized: the lowest,
    // the group box, ends at 434 + 99 = 533, and the widest, the sliders, end at 5 + 140 = 145.
    setContentSize(150, 542);
    setMinimumContentSize(64, 64);
    setMaximumContentSize(32000, 32000);
    setResizeable(false);
    setCloseButton(false);
    setMinimizeButton(false);
    setMaximizeButton(false);
    setFullScreen(false);
    setMenuBarVisible(true);
    setPlacement(PlacementDefault);
    setBackColor(true, Color(0xFEFFFE));
}

void OptionWindow::CreateControls() {
    CreateControls0();
    CreateControls1();
}

void OptionWindow::CreateControls0() {
    // Made before its contents, which need it as their parent. Their positions are still counted
    // from the window's corner: the Type popup's top of 488 lies between the box's 434 and 533.
    auto& group = NewControl<framework::GroupBox>("GroupBox1", at(5, 434, 131, 99, 32));
    group.setCaption(QString());

    auto& typePopup = popup(*this, "PopupMenu3", at(53, 488, 74, 15, 0), QString(), &group);
    typePopup.Open.Attach(Bind(this, &OptionWindow::PopupMenu3_Open));
    typePopup.Change.Attach(Bind(this, &OptionWindow::PopupMenu3_Change));
    typePopup.MouseDown.Attach(Bind(this, &OptionWindow::PopupMenu3_MouseDown));
    label(*this, "Label11", at(23, 483, 22, 20, 1), "Type", &group);
    auto& alignPopup = popup(*this, "PopupMenu2", at(53, 467, 74, 15, 2), QString(), &group);
    alignPopup.Open.Attach(Bind(this, &OptionWindow::PopupMenu2_Open));
    alignPopup.Change.Attach(Bind(this, &OptionWindow::PopupMenu2_Change));
    alignPopup.MouseDown.Attach(Bind(this, &OptionWindow::PopupMenu2_MouseDown));
    // Starts with the single row 0, so the index 0 set by the helper has a row to select.
    auto& columnPopup = popup(*this, "PopupMenu1", at(53, 447, 74, 15, 3), "0", &group);
    columnPopup.MouseDown.Attach(Bind(this, &OptionWindow::PopupMenu1_MouseDown));
    label(*this, "Label9", at(22, 462, 22, 20, 4), "Align", &group);
    label(*this, "Label8", at(8, 442, 37, 20, 5), "Column", &group);
    checkBox(*this, "ColumnCheckAllCheckBox", at(24, 508, 107, 20, 6), "ColumnCheckAll", false, &group)
        .Action.Attach(Bind(this, &OptionWindow::ColumnCheckAllCheckBox_Action));

    swatch(*this, "colorPicker1", at(5, 2, 18, 18, 0)).Changed.Attach(Bind(this, &OptionWindow::colorPicker1_Changed));
    swatch(*this, "colorPicker2", at(5, 24, 18, 18, 1)).Changed.Attach(Bind(this, &OptionWindow::colorPicker2_Changed));
    swatch(*this, "colorPicker3", at(5, 46, 18, 18, 2)).Changed.Attach(Bind(this, &OptionWindow::colorPicker3_Changed));
    swatch(*this, "colorPicker4", at(5, 113, 18, 18, 3))
        .Changed.Attach(Bind(this, &OptionWindow::colorPicker4_Changed));
    swatch(*this, "colorPicker5", at(5, 134, 18, 18, 4))
        .Changed.Attach(Bind(this, &OptionWindow::colorPicker5_Changed));
    label(*this, "Label1", at(27, 2, 100, 20, 5), "HeadingBGColor");
    label(*this, "Label2", at(27, 24, 100, 20, 6), "HeadingTextColor");
    label(*this, "Label3", at(27, 46, 100, 20, 7), "ListTextColor");
    label(*this, "Label4", at(27, 113, 100, 20, 8), "ListBGColorA");
    label(*this, "Label5", at(27, 134, 100, 20, 9), "ListBGColorB");
    swatch(*this, "colorPicker6", at(5, 155, 18, 18, 10))
        .Changed.Attach(Bind(this, &OptionWindow::colorPicker6_Changed));
    // A swatch and its label are paired by their top, not by creation order: 68 puts this one
    // between colorPicker3 at 46 and colorPicker8 at 90, next to Label7.
    swatch(*this, "colorPicker7", at(5, 68, 18, 18, 12))
        .Changed.Attach(Bind(this, &OptionWindow::colorPicker7_Changed));
    label(*this, "Label7", at(27, 68, 100, 20, 13), "ListHighLightColor");

    checkBox(*this, "cellBGPaintCheckBox", at(5, 185, 93, 20, 14), "CellBGPaint", false)
        .Action.Attach(Bind(this, &OptionWindow::cellBGPaintCheckBox_Action));
    checkBox(*this, "cellTextPaintCheckBox", at(5, 204, 113, 20, 15), "CellTextPaint", false)
        .Action.Attach(Bind(this, &OptionWindow::cellTextPaintCheckBox_Action));
    // These two boxes get no handler here; the heading painters read their values at every paint.
    checkBox(*this, "HeadingBGPaintCheckBox", at(5, 223, 130, 20, 16), "HeadingBGPaint", false);
    checkBox(*this, "HeadingTextPaintCheckBox", at(5, 242, 139, 20, 17), "HeadingTextPaint", false);
    checkBox(*this, "StringSortCheckBox", at(5, 261, 100, 20, 19), "StringSort", false)
        .Action.Attach(Bind(this, &OptionWindow::StringSortCheckBox_Action));
    label(*this, "Label6", at(27, 155, 100, 20, 11), "ScrollerColor");
    checkBox(*this, "PrettyZoomCheckBox", at(5, 280, 100, 20, 24), "PrettyZoom", false)
        .Action.Attach(Bind(this, &OptionWindow::PrettyZoomCheckBox_Action));
    checkBox(*this, "CellselectionModeCheckBox", at(5, 299, 100, 20, 25), "CellSelection", true)
        .Action.Attach(Bind(this, &OptionWindow::CellselectionModeCheckBox_Action));
    // Code finds this box by its name, not by its caption, which reads the other way.
    checkBox(*this, "SingleSelectionCheckBox", at(5, 317, 100, 20, 26), "MultiSelection", true)
        .Action.Attach(Bind(this, &OptionWindow::SingleSelectionCheckBox_Action));
}

void OptionWindow::CreateControls1() {
    swatch(*this, "colorPicker8", at(5, 90, 18, 18, 27))
        .Changed.Attach(Bind(this, &OptionWindow::colorPicker8_Changed));
    label(*this, "Label10", at(27, 90, 100, 20, 28), "HighLightTextColor");
    checkBox(*this, "RowPicturesCheckbox", at(5, 335, 100, 20, 31), "RowPictures", false)
        .Action.Attach(Bind(this, &OptionWindow::RowPicturesCheckbox_Action));
    // 22 is also the row height that buildGrid gives the grid; the two numbers are set separately,
    // so change them together.
    slider(*this, "Slider1", at(5, 369, 140, 23, 33), 22)
        .ValueChanged.Attach(Bind(this, &OptionWindow::Slider1_ValueChanged));
    label(*this, "Label12", at(5, 353, 139, 20, 34), "RowHeight and TextSize", nullptr, kBlack);
    label(*this, "Label13", at(5, 385, 136, 20, 35), "HeadingHeight and TextSize", nullptr, kBlack);
    // The handler is attached after the value is set, so the grid keeps its own heading height
    // until this slider is moved.
    slider(*this, "Slider2", at(5, 401, 140, 23, 36), 20)
        .ValueChanged.Attach(Bind(this, &OptionWindow::Slider2_ValueChanged));
}
