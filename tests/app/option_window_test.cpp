// The options palette: as it is built and opened, and what each control does to the grid.
#include "tests/app/DemoFixture.h"

#include <QtTest/QTest>

using framework::Color;

namespace {
// The function and its class share the name OptionWindow. With class in front the name means the
// type, and in the body it means the accessor call.
class OptionWindow& palette() { return OptionWindow(); }
} // namespace

TEST_F(DemoFixture, ThePaletteIsBuiltAsLaidOutAndStandsAgainstTheMainWindow) {
    auto& p = palette();
    EXPECT_EQ(p.Title(), "Options");
    EXPECT_EQ(p.Frame(), framework::Window::FrameFloating);
    EXPECT_TRUE(p.windowFlags().testFlag(Qt::Tool));
    EXPECT_EQ(p.size(), QSize(150, 542));
    // Qt lets a widget be resized only between its minimum and maximum size, so equal limits fix
    // the size.
    EXPECT_EQ(p.minimumSize(), p.maximumSize()) << "not resizeable";
    EXPECT_FALSE(p.CloseButton() || p.MinimizeButton() || p.MaximizeButton());
    EXPECT_EQ(p.palette().color(QPalette::Window), QColor(0xFE, 0xFF, 0xFE));
    // The palette's left edge is the main window's right edge, and their tops are level.
    EXPECT_EQ(p.Left(), main->Left() + main->Width());
    EXPECT_EQ(p.Top(), main->Top());

    const struct {
        const char* name;
        QRect place; // window coordinates
        QString text;
    } controls[] = {
        {"GroupBox1", {5, 434, 131, 99}, ""},
        {"PopupMenu3", {53, 488, 74, 15}, ""},
        {"Label11", {23, 483, 22, 20}, "Type"},
        {"PopupMenu2", {53, 467, 74, 15}, ""},
        {"PopupMenu1", {53, 447, 74, 15}, "0"},
        {"Label9", {22, 462, 22, 20}, "Align"},
        {"Label8", {8, 442, 37, 20}, "Column"},
        {"ColumnCheckAllCheckBox", {24, 508, 107, 20}, "ColumnCheckAll"},
        {"colorPicker1", {5, 2, 18, 18}, ""},
        {"colorPicker2", {5, 24, 18, 18}, ""},
        {"colorPicker3", {5, 46, 18, 18}, ""},
        {"colorPicker4", {5, 113, 18, 18}, ""},
        {"colorPicker5", {5, 134, 18, 18}, ""},
        {"Label1", {27, 2, 100, 20}, "HeadingBGColor"},
        {"Label2", {27, 24, 100, 20}, "HeadingTextColor"},
        {"Label3", {27, 46, 100, 20}, "ListTextColor"},
        {"Label4", {27, 113, 100, 20}, "ListBGColorA"},
        {"Label5", {27, 134, 100, 20}, "ListBGColorB"},
        {"colorPicker6", {5, 155, 18, 18}, ""},
        {"colorPicker7", {5, 68, 18, 18}, ""},
        {"Label7", {27, 68, 100, 20}, "ListHighLightColor"},
        {"cellBGPaintCheckBox", {5, 185, 93, 20}, "CellBGPaint"},
        {"cellTextPaintCheckBox", {5, 204, 113, 20}, "CellTextPaint"},
        {"HeadingBGPaintCheckBox", {5, 223, 130, 20}, "HeadingBGPaint"},
        {"HeadingTextPaintCheckBox", {5, 242, 139, 20}, "HeadingTextPaint"},
        {"StringSortCheckBox", {5, 261, 100, 20}, "StringSort"},
        {"Label6", {27, 155, 100, 20}, "ScrollerColor"},
        {"PrettyZoomCheckBox", {5, 280, 100, 20}, "PrettyZoom"},
        {"CellselectionModeCheckBox", {5, 299, 100, 20}, "CellSelection"},
        {"SingleSelectionCheckBox", {5, 317, 100, 20}, "MultiSelection"},
        {"colorPicker8", {5, 90, 18, 18}, ""},
        {"Label10", {27, 90, 100, 20}, "HighLightTextColor"},
        {"RowPicturesCheckbox", {5, 335, 100, 20}, "RowPictures"},
        {"Slider1", {5, 369, 140, 23}, ""},
        {"Label12", {5, 353, 139, 20}, "RowHeight and TextSize"},
        {"Label13", {5, 385, 136, 20}, "HeadingHeight and TextSize"},
        {"Slider2", {5, 401, 140, 23}, ""},
    };
    for (const auto& c : controls) {
        auto& widget = p.Control<QWidget>(c.name);
        // A child's own position is relative to its parent, so the controls inside GroupBox1 must
        // be mapped to the window before they are compared. PopupMenu3 sits at (48, 54) in the
        // group, and adding the group's (5, 434) gives the (53, 488) of the table.
        EXPECT_EQ(QRect(widget.mapTo(&p, QPoint(0, 0)), widget.size()), c.place) << c.name;
        // The text is read according to the control's actual class. Sliders and swatches match
        // none of the casts below, so theirs stays empty and must agree with the "" in their rows.
        QString text;
        if (auto* box = dynamic_cast<QAbstractButton*>(&widget)) text = box->text();
        if (auto* label = dynamic_cast<framework::Label*>(&widget)) {
            text = label->text();
            EXPECT_EQ(label->TextSize(), 10) << c.name;
            // The captions of the two sliders are black, and every other label is the grey
            // 0x545454.
            const bool black = QString(c.name) == "Label12" || QString(c.name) == "Label13";
            EXPECT_EQ(label->TextColor(), Color(black ? 0x000000 : 0x545454)) << c.name;
        }
        if (auto* popup = dynamic_cast<QComboBox*>(&widget)) text = popup->currentText();
        if (auto* group = dynamic_cast<QGroupBox*>(&widget)) text = group->title();
        EXPECT_EQ(text, c.text) << c.name;
        if (dynamic_cast<colorPicker*>(&widget)) {
            EXPECT_EQ(widget.focusPolicy(), Qt::NoFocus) << c.name;
        }
    }
    // The positions above are in window coordinates and would be the same for children of the
    // window itself, so the parent is checked separately.
    for (const char* inGroup : {"PopupMenu3", "Label11", "PopupMenu2", "PopupMenu1", "Label9", "Label8",
                                "ColumnCheckAllCheckBox"})
        EXPECT_EQ(p.Control<QWidget>(inGroup).parentWidget(), &p.GroupBox1()) << inGroup;

    for (const char* box : {"cellBGPaintCheckBox", "cellTextPaintCheckBox", "HeadingBGPaintCheckBox",
                            "HeadingTextPaintCheckBox", "StringSortCheckBox", "PrettyZoomCheckBox",
                            "RowPicturesCheckbox", "ColumnCheckAllCheckBox"})
        EXPECT_FALSE(p.Control<framework::CheckBox>(box).Value()) << box;
    EXPECT_TRUE(p.CellselectionModeCheckBox().Value());
    EXPECT_TRUE(p.SingleSelectionCheckBox().Value());
    EXPECT_EQ(p.Slider1().Value(), 22);
    EXPECT_EQ(p.Slider2().Value(), 20);
    EXPECT_EQ(p.Slider1().Minimum(), 15);
    EXPECT_EQ(p.Slider2().Maximum(), 50);
    // The column popup starts with the single row "0", already chosen. It takes up the grid's real
    // columns only when it is pressed.
    EXPECT_EQ(p.PopupMenu1().ListCount(), 1);
    EXPECT_EQ(p.PopupMenu1().ListIndex(), 0);
    EXPECT_EQ(p.PopupMenu3().ListCount(), 4) << "the type rows come with the palette's opening";
    EXPECT_EQ(p.PopupMenu3().List(3), "Editable");
    EXPECT_EQ(p.PopupMenu2().List(2), "Center");
}

TEST_F(DemoFixture, OpeningThePaletteShowsTheGridsColoursAndChangesNothingInTheGrid) {
    auto& p = palette();
    const struct {
        // The swatch is held by reference and the grid's colour by value. Both are taken after
        // palette() has returned, so the table describes the state after opening.
        colorPicker& swatch;
        Color gridColour;
    } swatches[] = {
        {p.colorPicker1(), grid().HeadingBGColor()},      {p.colorPicker2(), grid().HeadingTextColor()},
        {p.colorPicker3(), grid().TextColor()},           {p.colorPicker4(), grid().ListBackgroundColorA()},
        {p.colorPicker5(), grid().ListBackgroundColorB()}, {p.colorPicker6(), grid().ScrollbarColor()},
        {p.colorPicker7(), grid().ListHighlightColor()},  {p.colorPicker8(), grid().ListHighlightedTextColor()},
    };
    for (const auto& s : swatches) EXPECT_EQ(s.swatch.mcolor(), s.gridColour);
    EXPECT_EQ(grid().HeadingBGColor(), Color(0x006F9B));
    EXPECT_EQ(grid().ListBackgroundColorB(), Color(0xE0F2FF));
    EXPECT_EQ(grid().RowHeight(), 22);
    // Slider1 already stands at 22. Had that value gone through its handler, the text size would
    // be 13, six tenths of 22 with the fraction dropped, so 0 shows that opening the palette did
    // not run it.
    EXPECT_EQ(grid().TextSize(), 0) << "the sliders' values are not set on the grid";
    EXPECT_EQ(grid().HeadingTextSize(), 0);
    EXPECT_FALSE(grid().StringSort);
    EXPECT_TRUE(grid().CellSelectionMode);
    EXPECT_EQ(grid().SelectionMode, 1);
}

TEST_F(DemoFixture, TheColumnPopupListsTheGridsColumnsAtEveryPress) {
    auto& columns = palette().PopupMenu1();
    // Raising the event directly runs the attached handler with the popup as its sender, without a
    // real mouse press.
    columns.MouseDown.Raise(columns, 1, 1);
    ASSERT_EQ(columns.ListCount(), 4);
    EXPECT_EQ(columns.List(3), "3");
    // This click gives the grid a fifth column. The popup shows it after the next press, as the
    // row "4", because columns are numbered from 0.
    main->PushButton3().click();
    columns.MouseDown.Raise(columns, 1, 1);
    ASSERT_EQ(columns.ListCount(), 5);
    EXPECT_EQ(columns.List(4), "4");
}

TEST_F(DemoFixture, TypeAlignmentAndCheckAllActOnTheChosenColumn) {
    auto& p = palette();
    // Before any press the column popup holds "0", chosen.
    p.PopupMenu3().setListIndex(2);
    // The row number of the type popup is itself the type stored in the grid, so row 2 gives type
    // 2.
    EXPECT_EQ(grid().ColumnType(0), 2);

    // The press must come first: until then the list has one row, and there is no row 1 to choose.
    p.PopupMenu1().MouseDown.Raise(p.PopupMenu1(), 1, 1);
    p.PopupMenu1().setListIndex(1);
    p.PopupMenu3().MouseDown.Raise(p.PopupMenu3(), 1, 1);
    EXPECT_EQ(p.PopupMenu3().ListIndex(), -1) << "a press forgets the choice";
    p.PopupMenu3().setListIndex(3);
    EXPECT_EQ(grid().ColumnType(1), 3);
    p.PopupMenu2().MouseDown.Raise(p.PopupMenu2(), 1, 1);
    p.PopupMenu2().setListIndex(3);
    EXPECT_EQ(grid().ColumnAlignment(1), 3);
    // The box acts on the column still chosen in PopupMenu1, which is column 1. Choosing a type or
    // an alignment in between has not changed that.
    p.ColumnCheckAllCheckBox().setValue(true);
    EXPECT_TRUE(grid().ColumnCheckAll(1));

    // With no column chosen nothing changes.
    p.PopupMenu1().setListIndex(-1);
    p.PopupMenu3().MouseDown.Raise(p.PopupMenu3(), 1, 1);
    p.PopupMenu3().setListIndex(1);
    p.ColumnCheckAllCheckBox().setValue(false);
    // Column 1 keeps type 3 and its tick from the steps above, although row 1 and an unticked box
    // have been set since. With the column index at -1 neither change has a target.
    EXPECT_EQ(grid().ColumnType(1), 3);
    EXPECT_TRUE(grid().ColumnCheckAll(1));
}

TEST_F(DemoFixture, TheModeBoxesWriteTheGridsFields) {
    auto& p = palette();
    p.StringSortCheckBox().setValue(true);
    EXPECT_TRUE(grid().StringSort);
    p.PrettyZoomCheckBox().setValue(true);
    EXPECT_TRUE(grid().PrettyZoom);
    // This box opens ticked, as does the selection box below, so clearing it is the first real
    // change. The boxes above open cleared and are tested by ticking them.
    p.CellselectionModeCheckBox().setValue(false);
    EXPECT_FALSE(grid().CellSelectionMode);
    p.SingleSelectionCheckBox().setValue(false);
    EXPECT_EQ(grid().SelectionMode, 0);
    p.SingleSelectionCheckBox().setValue(true);
    EXPECT_EQ(grid().SelectionMode, 1) << "ticked means multiple selection";
}

TEST_F(DemoFixture, TheSlidersSetHeightsAndTextSizes) {
    auto& p = palette();
    // The text size is six tenths of the height with the fraction dropped. A height of 25 gives 15
    // exactly, while 16 gives 9.6 and is stored as 9, which tells truncation from rounding. The
    // values 15 and 50 are also the lower limit of Slider1 and the upper limit of Slider2.
    const struct {
        int value, size;
    } steps[] = {{15, 9}, {20, 12}, {25, 15}, {50, 30}, {16, 9}};
    // Each value differs from the one before it, and the first differs from the opening 22 and 20,
    // so every setValue is a real change for both sliders.
    for (const auto& s : steps) {
        p.Slider1().setValue(s.value);
        EXPECT_EQ(grid().RowHeight(), s.value);
        EXPECT_EQ(grid().TextSize(), s.size) << s.value;
        p.Slider2().setValue(s.value);
        EXPECT_EQ(grid().HeadingHeight(), s.value);
        EXPECT_EQ(grid().HeadingTextSize(), s.size) << s.value;
    }
}

TEST_F(DemoFixture, ASwatchSetsItsGridColourUnlessTheChooserIsCancelled) {
    auto& p = palette();
    // The replacement chooser answers at once, so the click does not wait for a dialog. An empty
    // optional stands for a cancelled choice.
    framework::SetColorChooser([](Color, const QString&) { return std::optional<Color>(Color(0x112233)); });
    QTest::mouseClick(&p.colorPicker1(), Qt::LeftButton, {}, QPoint(9, 9));
    EXPECT_EQ(grid().HeadingBGColor(), Color(0x112233));
    QTest::mouseClick(&p.colorPicker6(), Qt::LeftButton, {}, QPoint(9, 9));
    EXPECT_EQ(grid().ScrollbarColor(), Color(0x112233));
    framework::SetColorChooser([](Color, const QString&) { return std::nullopt; });
    QTest::mouseClick(&p.colorPicker4(), Qt::LeftButton, {}, QPoint(9, 9));
    // The previous test colour 0x112233 must not appear here: the grid and the swatch both keep
    // the white they had before the cancelled click.
    EXPECT_EQ(grid().ListBackgroundColorA(), Color(0xFFFFFF));
    EXPECT_EQ(p.colorPicker4().mcolor(), Color(0xFFFFFF));
}

TEST_F(DemoFixture, RowPicturesGiveEveryRowAPictureOrNone) {
    // The grid is filled first because the loops sample its first row, row 500 and its last row,
    // so it needs more than 500 rows.
    main->PushButton2().click();
    palette().RowPicturesCheckbox().setValue(true);
    for (int r : {0, 500, grid().ListCount - 1}) {
        auto pic = grid().RowPicture(r);
        ASSERT_TRUE(pic) << r;
        EXPECT_EQ(pic->Width(), 50);
    }
    // Clearing the box has to take the pictures away again, which is checked at the same three
    // rows.
    palette().RowPicturesCheckbox().setValue(false);
    for (int r : {0, 500, grid().ListCount - 1}) EXPECT_FALSE(grid().RowPicture(r)) << r;
}
