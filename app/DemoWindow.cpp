// The main window's construction and its behaviour apart from the custom
// painting: rows, zoom, column widths, frame rate, opening and closing.
#include "app/DemoWindow.h"

#include "app/App.h"
#include "app/ColumnWidths.h"
#include "app/MainMenuBar.h"
#include "app/OptionWindow.h"
#include "framework/Text.h"

#include <cmath>

using framework::Bind;
using framework::Color;
using framework::ControlLayout;

namespace {
constexpr int L = ControlLayout::LockLeft, T = ControlLayout::LockTop, R = ControlLayout::LockRight,
              B = ControlLayout::LockBottom;

framework::Label& label(framework::Window& w, const QString& name, const ControlLayout& layout,
                        const QString& text, int align, double textSize = 0) {
    auto& label = w.NewControl<framework::Label>(name, layout);
    if (textSize > 0) label.setTextSize(textSize);
    label.setText(text);
    label.setTextAlign(align);
    label.setTextColor(Color(0x000000));
    return label;
}

framework::PushButton& button(framework::Window& w, const QString& name, const ControlLayout& layout,
                              const QString& caption) {
    auto& button = w.NewControl<framework::PushButton>(name, layout);
    button.setCaption(caption);
    return button;
}
} // namespace

// Layout comes first: the rectangles in CreateControls0 are drawn up for its 688 by 590 content
// area, where the grid's 20 + 648 leaves a right margin of 20 and its 107 + 413 leaves 70 below.
DemoWindow::DemoWindow() {
    Layout();
    CreateControls();
}

DemoWindow::~DemoWindow() = default;

class DemoWindow& DemoWindow() { return framework::SingletonWindow<class DemoWindow>(); }

// ---- building ----

void DemoWindow::Layout() {
    setMenuBar(MainMenuBar());
    setTitle("Tabulon");
    setFrame(FrameDocument);
    setContentSize(688, 590);
    setMinimumContentSize(64, 64);
    setMaximumContentSize(32000, 32000);
    setPlacement(PlacementMainScreen);
    setResizeable(true);
    setCloseButton(true);
    setMinimizeButton(true);
    setMaximizeButton(true);
    setFullScreen(false);
    setMenuBarVisible(true);
    setBackColor(false, Color(0xFFFFFF));
}

void DemoWindow::CreateControls() { CreateControls0(); }

// Names passed here must match the accessors in the header, which look controls up by name and
// type. Starting values are set before the handlers are attached, so setting them cannot run a
// handler that needs the grid, which is made near the end.
void DemoWindow::CreateControls0() {
    button(*this, "PushButton1", {20, 535, 108, 20, L | B, 1}, "Add Row")
        .Action.Attach(Bind(this, &DemoWindow::PushButton1_Action));
    button(*this, "PushButton2", {151, 535, 89, 20, L | B, 2}, "AddRows x")
        .Action.Attach(Bind(this, &DemoWindow::PushButton2_Action));
    button(*this, "PushButton3", {424, 535, 108, 20, L | B, 3}, "Add Column")
        .Action.Attach(Bind(this, &DemoWindow::PushButton3_Action));
    label(*this, "Label1", {588, 570, 100, 20, R | B, 5}, "Untitled", framework::Label::AlignLeft, 9);

    auto timer = framework::New<framework::Timer>();
    AddControl("Timer1", timer);
    // Off until a batch of rows ends: AddRows then switches it to repeat, and it updates the frame
    // rate in Label1.
    Timer1().setMode(framework::Timer::ModeOff);
    Timer1().setPeriod(500);
    Timer1().Action.Attach(Bind(this, &DemoWindow::Timer1_Action));

    label(*this, "Label3", {622, 16, 53, 20, T | R, 6}, "100%", framework::Label::AlignLeft);
    auto& slider = NewControl<framework::Slider>("Slider1", {103, 17, 504, 23, L | T | R, 7});
    slider.setMinimum(50);
    slider.setMaximum(300);
    slider.setValue(100);
    slider.setLineStep(1);
    slider.setPageStep(20);
    slider.setLiveScroll(true);
    slider.setTickStyle(0);
    slider.ValueChanged.Attach(Bind(this, &DemoWindow::Slider1_ValueChanged));
    label(*this, "Label2", {47, 14, 43, 20, L | T, 8}, "Zoom:", framework::Label::AlignRight);
    label(*this, "Label4", {7, 52, 100, 20, L | T, 9}, "ColumnWidths:", framework::Label::AlignRight);

    auto& field = NewControl<framework::TextField>("TextField1", {120, 52, 512, 22, L | T | R, 10});
    field.setText(QString());
    field.setBorder(true);
    field.setTextColor(Color(0x000000));
    field.setBackColor(Color(0xFFFFFF));
    field.setLimitText(0);
    field.Open.Attach(Bind(this, &DemoWindow::TextField1_Open));
    field.GotFocus.Attach(Bind(this, &DemoWindow::TextField1_GotFocus));
    field.TextChange.Attach(Bind(this, &DemoWindow::TextField1_TextChange));

    auto& popup = NewControl<framework::PopupMenu>("RowCountPopup", {245, 535, 120, 20, L | B, 16});
    // Rows are parted by \r and must be plain digits, since the Change handler converts the chosen
    // text to a number. The first row equals mCount's initial 1000, so the popup and the count
    // agree before any choice is made.
    popup.setInitialValue("1000\r10000\r100000\r1000000");
    popup.setListIndex(0);
    popup.Change.Attach(Bind(this, &DemoWindow::RowCountPopup_Change));

    buildGrid();

    auto& box = NewControl<framework::CheckBox>("ThreadCheckbox", {202, 566, 95, 20, L | B, 17});
    box.setTextSize(10);
    box.setCaption("From Thread");
    box.setValue(false);

    auto thread = framework::New<framework::Thread>();
    AddControl("Thread1", thread);
    Thread1().Priority = 5;
    Thread1().StackSize = 0;
    Thread1().Run.Attach(Bind(this, &DemoWindow::Thread1_Run));

    auto& hint = label(*this, "Label5", {39, 82, 610, 20, L | T | R, 18}, "Right-Click a cell to change cell type",
                       framework::Label::AlignCenter, 10);
    hint.setItalic(true);
}

// ---- opening and closing ----

void DemoWindow::Event_Open() {
    auto& palette = OptionWindow();
    palette.Show();
    palette.setLeft(Left() + Width());
    palette.setTop(Top());
}

void DemoWindow::Event_Close() {
    // A batch on Thread1 can be suspended between two rows while it holds a reference to the grid;
    // killed here, it cannot resume after the grid is destroyed. A thread that was never started
    // or has finished needs no Kill.
    if (Thread1().State() != framework::Thread::NotRunning) Thread1().Kill();
}

// ---- rows ----

void DemoWindow::fillRow(std::vector<QString>& cells, const ruVexTabulon::tabulon& grid) {
    // A grid without columns gives an empty vector, and cells[0] below would then be out of range.
    if (cells.empty()) return;
    // Read before AddRow, the count is the zero-based number of the coming row: with 5 rows
    // present the first cell gets 5.
    cells[0] = framework::Str(grid.ListCount);
    for (std::size_t i = 1; i < cells.size(); ++i) cells[i] = framework::Str(framework::Rnd() * 10000);
}

void DemoWindow::PushButton1_Action(framework::PushButton&) {
    auto& grid = tabulon1();
    std::vector<QString> cells(static_cast<std::size_t>(std::max(0, grid.ColumnCount())));
    fillRow(cells, grid);
    grid.AddRow(cells);
}

void DemoWindow::PushButton2_Action(framework::PushButton&) {
    // With the box ticked the batch runs on Thread1 and this handler returns at once; a click
    // while it still runs is ignored. Otherwise RunToEnd drives the same routine here until the
    // last row is in.
    if (ThreadCheckbox().Value()) {
        if (Thread1().State() == framework::Thread::NotRunning) Thread1().Start();
        return;
    }
    AddRows(mCount).RunToEnd();
}

// The count is passed by value, so a new choice in the popup affects the next batch, not the one
// under way.
framework::Routine DemoWindow::Thread1_Run(framework::Thread&) { co_await AddRows(mCount); }

framework::Routine DemoWindow::AddRows(int count) {
    // The frame rate display pauses during the batch and resumes at its end.
    Timer1().setMode(framework::Timer::ModeOff);
    // The grid outlives the batch: closing the window ends Thread1 first.
    auto& grid = tabulon1();
    std::vector<QString> cells;
    for (int n = 1; n <= count; ++n) {
        // The column count is read afresh for each row because Add Column can be clicked while
        // this routine is suspended at the yield below. The max keeps a negative count from
        // turning into a huge unsigned size.
        cells.resize(static_cast<std::size_t>(std::max(0, grid.ColumnCount())));
        fillRow(cells, grid);
        grid.AddRow(cells);
        // No current thread means the button started the batch directly, and it then runs through
        // without a pause.
        if (App().CurrentThread()) co_await App().YieldToNextThread();
    }
    Timer1().setMode(framework::Timer::ModeMultiple);
}

void DemoWindow::PushButton3_Action(framework::PushButton&) { tabulon1().AddColumn("100", "NewCol"); }

void DemoWindow::RowCountPopup_Change(framework::PopupMenu& sender) { mCount = sender.Text().toInt(); }

void DemoWindow::PopulateRowPictures(bool show) {
    // The ten pictures are made on the first call and kept for later ones. They share hue 0.6 and
    // full saturation and differ only in a random brightness.
    while (rowPics.size() < 10) {
        auto pic = framework::New<framework::Picture>(50, 50);
        pic->Graphics()->setForeColor(Color::HSV(0.6, 1, framework::Rnd()));
        pic->Graphics()->FillOval(5, 5, 45, 45);
        rowPics.push_back(pic);
    }
    auto& grid = tabulon1();
    for (int r = 0; r < grid.ListCount; ++r) {
        // The floor of a random number times 10 gives the index, for example 0.37 gives 3; the min
        // holds it at 9 should the product reach 10. Rows draw independently, so several can share
        // a picture.
        const auto index = static_cast<std::size_t>(std::min(9.0, framework::Floor(framework::Rnd() * 10)));
        grid.setRowPicture(r, show ? rowPics[index] : nullptr);
    }
}

// ---- zoom, column widths, frame rate ----

void DemoWindow::Slider1_ValueChanged(framework::Slider& sender) {
    // The slider counts in percent and the grid in factors: 150 shows 150% and sets a zoom of 1.5.
    Label3().setText(framework::Str(sender.Value()) + "%");
    tabulon1().setZoom(sender.Value() / 100.0);
}

void DemoWindow::tabulon1_ZoomChanged() { Label3().setText(framework::Str(tabulon1().Zoom() * 100) + "%"); }

// The grid holds the widths in force, so the field is filled from it at opening and again at each
// focus, which picks up widths changed other than by typing.
void DemoWindow::TextField1_Open(framework::TextField&) { TextField1().setText(tabulon1().ColumnWidths()); }
void DemoWindow::TextField1_GotFocus(framework::TextField& sender) { TextField1_Open(sender); }

// Applied at every keystroke, so every partial text must be safe to lay out.
void DemoWindow::TextField1_TextChange(framework::TextField&) {
    // Only the grid gets the bounded text; the field keeps what was typed. Typing
    // 100,99999999,150% hands over 100,5000,100%.
    tabulon1().setColumnWidths(BoundedColumnWidths(TextField1().Text()));
}

// Paints per second from the last paint's duration; until a paint has been
// timed there is no rate to show, and the label keeps its text.
void DemoWindow::Timer1_Action(framework::Timer&) {
    const double duration = tabulon1().LastFrameDuration;
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // values; the second test stops infinity.
    if (!(duration > 0) || !std::isfinite(duration)) return;
    // The constant takes the duration as microseconds: 20000 gives 1000000 / 20000 = 50, shown as
    // 50fps.
    Label1().setText(framework::Str(framework::ToInteger(framework::Round(1000000 / duration))) + "fps");
}

// ---- menu items ----

framework::Ref<framework::MenuItem> DemoWindow::menuItem(const QString& name) const {
    // Needs the menu bar that Layout sets, and the names given to the items in MainMenuBar.
    return MenuBar()->FindItem(name);
}

framework::Ref<framework::QuitMenuItem> DemoWindow::FileQuit() const {
    return framework::DynamicCast<framework::QuitMenuItem>(menuItem("FileQuit"));
}

// ---- the grid ----

// The grid's canvas settings first (the limits before the zoom request, so
// the request stands), then its description in the order written, then its
// menu commands, then the window's handlers of its events.
void DemoWindow::buildGrid() {
    auto& grid = NewControl<ruVexTabulon::tabulon>("tabulon1", {20, 107, 648, 413, L | T | R | B, 0});
    grid.Friction = 50.0;
    // These limits are the zoom slider's 50 and 300 percent as factors; change both together, or
    // the slider can ask for a zoom outside the grid's range.
    grid.MinZoom = 0.5;
    grid.MaxZoom = 3.0;
    grid.setZoom(1.0);

    grid.setBackgroundColor(Color(0x5B5B5B));
    grid.BuiltInScrollers = true;
    grid.setHeadingBGColor(Color(0x006F9B));
    grid.setHeadingFont(QString());
    grid.setHeadingTextColor(Color(0xFEFFFE));
    grid.setHeadingTextSize(0);
    grid.setListBackgroundColorA(Color(0xFFFFFF));
    grid.setListBackgroundColorB(Color(0xE0F2FF));
    grid.setListHighlightColor(Color(0xFFFF00));
    grid.setRowHeight(22);
    grid.setScrollbarColor(Color(0xFEFFFE));
    grid.setScrollbarBorderColor(Color(0x6A6A6A));
    grid.setScrollBarSize(12);
    grid.setScrollBarsHaveBorder(true);
    grid.setScrollbarBorderSize(1);
    grid.setFocusPolicy(Qt::StrongFocus); // AcceptFocus
    grid.setColumnCount(4);
    grid.setColumnWidths("100,100,120,*");
    grid.ColumnsResizable = true;
    // -1 equals no column index, so the heading painter finds no sorted column at the start.
    grid.SortColumn = -1;
    grid.CumulativeScrolling = true;
    grid.setHasHeading(true);
    grid.setHeadingHeight(0);
    grid.InitialValue = "col1\tcol2\tcol3\tcol4\rthis\tis\tsome\tdata";
    grid.setInterpolation(true);
    grid.setListHighlightedTextColor(Color(0x000000));
    grid.PrettyZoom = false;
    grid.ScrollPast = true;
    grid.StringSort = false;
    grid.setTextSize(0);
    grid.setTextColor(Color(0x000000));
    grid.CellSelectionMode = true;
    grid.SelectionMode = 1;
    grid.UseOverlayLayer = false;
    grid.DoubleBuffer = false;
    grid.EraseBackground = false;
    grid.setrenderMode(ruVexGlidepane::RenderModeVector);
    grid.UseDragLayer = false;
    grid.UseScrollingLayer = true;
    grid.MaxYOffset = 0;
    grid.MaxXOffset = 0;
    grid.setScrollingLayerWidth(0);
    grid.setScrollingLayerHeight(0);
    grid.ListCount = 0;
    grid.ColumnResizingIndex = -1;
    grid.DragReorderRows = true;

    // The commands are registered on the grid itself, so the plain pointer they capture refers to
    // their own holder.
    ruVexTabulon::tabulon* self = &grid;
    grid.AddMenuHandler("EditCopy", [self] { return self->EditCopy_Action(); });
    grid.AddMenuHandler("EditCut", [self] { return self->EditCut_Action(); });

    // The paint handlers answer false while their palette box is clear, so attaching them does not
    // by itself replace the grid's own look.
    grid.CellBackgroundPaint.Attach(Bind(this, &DemoWindow::tabulon1_CellBackgroundPaint));
    grid.CellTextPaint.Attach(Bind(this, &DemoWindow::tabulon1_CellTextPaint));
    grid.HeadingTextPaint.Attach(Bind(this, &DemoWindow::tabulon1_HeadingTextPaint));
    grid.HeadingBackGroundPaint.Attach(Bind(this, &DemoWindow::tabulon1_HeadingBackGroundPaint));
    grid.ConstructContextualMenu.Attach(Bind(this, &DemoWindow::tabulon1_ConstructContextualMenu));
    grid.ContextualMenuAction.Attach(Bind(this, &DemoWindow::tabulon1_ContextualMenuAction));
    grid.ZoomChanged.Attach(Bind(this, &DemoWindow::tabulon1_ZoomChanged));
}
