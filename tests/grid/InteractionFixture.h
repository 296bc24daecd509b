#pragma once
// The fixture of the grid's interaction tests: a grid of four 100-unit
// columns under a 20-unit heading, rows 22 high, in a shown window with the
// focus, driven by synthetic Qt events. The keyboard's modifiers and the
// pointer are the test's, through the framework's seams.
#include "framework/System.h"
#include "framework/Window.h"
#include "tests/canvas/TestAccess.h"
#include "tests/grid/TestAccess.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <utility>
#include <vector>

// Failures show texts as texts.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace grid_interaction_test {

using namespace ruVexTabulon;
using T = tabulonTestAccess;
using Cells = std::set<std::pair<int, int>>;
using Rows = std::set<int>;

class GridInteraction : public ::testing::Test {
protected:
    static constexpr int kHeading = 20;
    static constexpr int kRowHeight = 22;
    static constexpr int kColumnWidth = 100;
    static constexpr int kColumns = 4;

    framework::Window window;
    tabulon* grid = nullptr;

    void SetUp() override {
        setKeys(false, false);
        framework::System::SetMouseDown([this] { return buttons != Qt::NoButton; });
        grid = new tabulon(&window);
        window.resize(420, 320);
        grid->setGeometry(0, 0, 400, 300);
        grid->setColumnCount(kColumns);
        grid->setColumnWidths("100,100,100,100");
        grid->setHeadingHeight(kHeading);
        // The press-and-hold box would wait for a user: only its own test arms it.
        grid->DragReorderRows = false;
        // As the grid's opening leaves it.
        grid->AcceptTabs = true;
        addRows(10);
        window.show();
        QApplication::setActiveWindow(&window);
        grid->setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    void TearDown() override {
        // While the test's handlers and logs still live: hiding loses the focus.
        window.hide();
        framework::Keyboard::SetState(std::nullopt);
        framework::System::SetMouseDown(nullptr);
        framework::System::SetMousePosition(nullptr);
    }

    // Rows whose cells read "r<row>c<column>", laid out at once.
    void addRows(int count) {
        addRowsUnsettled(count);
        settleRows();
    }
    // As rows arrive: the add-row debounce has not fired yet.
    void addRowsUnsettled(int count) {
        const int first = grid->RowCount();
        for (int r = first; r < first + count; ++r) {
            std::vector<QString> cells;
            for (int c = 0; c < kColumns; ++c) cells.push_back(QStringLiteral("r%1c%2").arg(r).arg(c));
            grid->AddRow(cells);
        }
    }
    void settleRows() { T::addRowCompleteTimer(*grid)->Fire(); }

    void setKeys(bool shift, bool command) {
        framework::Keyboard::State state;
        state.shift = shift;
        state.command = command;
        framework::Keyboard::SetState(state);
    }

    // ---- where things are, in view pixels (zoom 1, not scrolled) ----
    static QPoint at(int row, int column, int dx = 50, int dy = 11) {
        return {column * kColumnWidth + dx, kHeading + row * kRowHeight + dy};
    }
    static QPoint heading(int x) { return {x, kHeading / 2}; }
    // Below the last of ten rows: in no cell.
    static QPoint nowhere() { return at(11, 1); }

    // ---- the pointer ----
    Qt::MouseButtons buttons = Qt::NoButton;

    void send(QEvent::Type type, QPoint p, Qt::MouseButton button) {
        const QPoint global = grid->mapToGlobal(p);
        framework::System::SetMousePosition([global] { return global; });
        QMouseEvent event(type, QPointF(p), QPointF(global), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(grid, &event);
    }
    void press(QPoint p, Qt::MouseButton button = Qt::LeftButton) {
        buttons |= button;
        send(QEvent::MouseButtonPress, p, button);
    }
    void release(QPoint p, Qt::MouseButton button = Qt::LeftButton) {
        buttons &= ~button;
        send(QEvent::MouseButtonRelease, p, button);
    }
    void click(QPoint p) {
        press(p);
        release(p);
    }
    // The framework's double click: the second press is handled as a press first.
    void doubleClick(QPoint p) {
        click(p);
        buttons |= Qt::LeftButton;
        send(QEvent::MouseButtonDblClick, p, Qt::LeftButton);
        release(p);
    }
    // A move with whatever buttons are down: a drag step while one is.
    void move(QPoint p) { send(QEvent::MouseMove, p, Qt::NoButton); }
    void dragTo(QPoint from, QPoint to) {
        press(from);
        move(to);
        release(to);
    }

    // ---- keys ----
    void key(Qt::Key k) { QTest::keyClick(grid, k); }
    void type(const QString& text) { QTest::keyClicks(grid, text); }

    // ---- what is selected ----
    Rows selectedRows() const {
        Rows rows;
        for (int r = 0; r < grid->RowCount(); ++r)
            if (grid->Selected(r)) rows.insert(r);
        return rows;
    }
    Cells selectedCells() const {
        Cells cells;
        for (int r = 0; r < grid->RowCount(); ++r)
            for (int c = 0; c < grid->ColumnCount(); ++c)
                if (grid->Selected(r, c)) cells.insert({r, c});
        return cells;
    }
    // The current cell, (-2, -2) for none.
    std::pair<int, int> current() const {
        const CellAddress& cell = T::lastClickedCell(*grid);
        return cell ? std::pair{cell->Left, cell->Right} : std::pair{-2, -2};
    }
    // The edited cell, (-2, -2) for none.
    std::pair<int, int> edited() const {
        const CellAddress cell = T::editingCell(*grid);
        return cell ? std::pair{cell->Left, cell->Right} : std::pair{-2, -2};
    }
    CellEdit& editor() const { return *T::edit(*grid); }

    void setZoomNow(double zoom) {
        grid->setZoom(zoom);
        ruVexGlidepaneTestAccess::zoomTimer(*grid)->Fire();
    }
    void fireSort() { T::sortTimer(*grid)->Fire(); }
};

} // namespace grid_interaction_test
