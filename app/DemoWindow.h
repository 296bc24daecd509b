#pragma once
// The main window: the grid tabulon1 and the controls that feed it rows (one,
// or a batch of 1000 to 1000000 on the main thread or on a cooperative
// thread), add a column, zoom it, show and edit its column widths and show its
// frame rate. With the palette's boxes ticked it paints the grid's cells and
// headings itself, and a contextual click on a cell changes the cell's type.
#include "framework/Controls.h"
#include "framework/MenuBar.h"
#include "framework/Picture.h"
#include "framework/Thread.h"
#include "framework/Timer.h"
#include "framework/Window.h"
#include "grid/ruVexTabulon.h"

#include <vector>

class DemoWindow : public framework::Window {
    Q_OBJECT
public:
    using Graphics = framework::Graphics;
    template <class T>
    using Ref = framework::Ref<T>;

    DemoWindow();
    ~DemoWindow() override;

    // ---- building ----
    void Layout();
    void CreateControls();

    // ---- controls, by name ----
    framework::PushButton& PushButton1() const { return Control<framework::PushButton>("PushButton1"); }
    framework::PushButton& PushButton2() const { return Control<framework::PushButton>("PushButton2"); }
    framework::PushButton& PushButton3() const { return Control<framework::PushButton>("PushButton3"); }
    framework::Label& Label1() const { return Control<framework::Label>("Label1"); }
    framework::Timer& Timer1() const { return Control<framework::Timer>("Timer1"); }
    framework::Label& Label3() const { return Control<framework::Label>("Label3"); }
    framework::Slider& Slider1() const { return Control<framework::Slider>("Slider1"); }
    framework::Label& Label2() const { return Control<framework::Label>("Label2"); }
    framework::Label& Label4() const { return Control<framework::Label>("Label4"); }
    framework::TextField& TextField1() const { return Control<framework::TextField>("TextField1"); }
    framework::PopupMenu& RowCountPopup() const { return Control<framework::PopupMenu>("RowCountPopup"); }
    ruVexTabulon::tabulon& tabulon1() const { return Control<ruVexTabulon::tabulon>("tabulon1"); }
    framework::CheckBox& ThreadCheckbox() const { return Control<framework::CheckBox>("ThreadCheckbox"); }
    framework::Thread& Thread1() const { return Control<framework::Thread>("Thread1"); }
    framework::Label& Label5() const { return Control<framework::Label>("Label5"); }

    // ---- handlers: rows, zoom, column widths, frame rate ----
    void PushButton1_Action(framework::PushButton& sender);
    void PushButton2_Action(framework::PushButton& sender);
    void PushButton3_Action(framework::PushButton& sender);
    void Timer1_Action(framework::Timer& sender);
    void Slider1_ValueChanged(framework::Slider& sender);
    void TextField1_Open(framework::TextField& sender);
    void TextField1_GotFocus(framework::TextField& sender);
    void TextField1_TextChange(framework::TextField& sender);
    void RowCountPopup_Change(framework::PopupMenu& sender);
    // ---- handlers: the grid's own painting and contextual menu ----
    bool tabulon1_CellBackgroundPaint(Graphics& g, int row, int column);
    bool tabulon1_CellTextPaint(Graphics& g, int row, int column, int x, int y);
    bool tabulon1_HeadingTextPaint(Graphics& g, int column, int x, int y);
    bool tabulon1_HeadingBackGroundPaint(Graphics& g, int column);
    bool tabulon1_ConstructContextualMenu(const Ref<framework::MenuItem>& base, int x, int y);
    bool tabulon1_ContextualMenuAction(const Ref<framework::MenuItem>& hitItem);
    void tabulon1_ZoomChanged();
    framework::Routine Thread1_Run(framework::Thread& sender);

    // ---- the items of the window's menu bar, by name ----
    Ref<framework::MenuItem> EditMenu() const { return menuItem("EditMenu"); }
    Ref<framework::MenuItem> EditSelectAll() const { return menuItem("EditSelectAll"); }
    Ref<framework::MenuItem> EditSeparator2() const { return menuItem("EditSeparator2"); }
    Ref<framework::MenuItem> EditClear() const { return menuItem("EditClear"); }
    Ref<framework::MenuItem> EditPaste() const { return menuItem("EditPaste"); }
    Ref<framework::MenuItem> EditCopy() const { return menuItem("EditCopy"); }
    Ref<framework::MenuItem> EditCut() const { return menuItem("EditCut"); }
    Ref<framework::MenuItem> EditSeparator1() const { return menuItem("EditSeparator1"); }
    Ref<framework::MenuItem> EditUndo() const { return menuItem("EditUndo"); }
    Ref<framework::MenuItem> FileMenu() const { return menuItem("FileMenu"); }
    Ref<framework::QuitMenuItem> FileQuit() const;

    // Gives every row one of ten random pictures (True) or none (False).
    void PopulateRowPictures(bool show);

protected:
    // Shows the options palette against the window's right edge.
    void Event_Open() override;
    // Ends the row generator.
    void Event_Close() override;

private:
    void CreateControls0();
    void buildGrid();
    // Adds count generated rows; on Thread1 it yields after every row.
    framework::Routine AddRows(int count);
    // Fills cells with a generated row for the grid: its number, then random numbers.
    static void fillRow(std::vector<QString>& cells, const ruVexTabulon::tabulon& grid);
    Ref<framework::MenuItem> menuItem(const QString& name) const;

    framework::Int32 mCount = 1000;
    std::vector<Ref<framework::Picture>> rowPics;
};

// The open main window, or a new one built and shown.
class DemoWindow& DemoWindow();
