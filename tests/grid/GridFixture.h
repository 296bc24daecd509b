#pragma once
// A grid of the demo's size in a window, with helpers to fill it and to drive
// its canvas's zoom, and a record of the repaint requests it makes.
#include "tests/canvas/TestAccess.h"
#include "tests/grid/TestAccess.h"

#include "framework/Window.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <vector>

// Texts in test messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace ruVexTabulon {

// A grid that records the canvas's refresh operations it calls, and passes
// them on.
class RecordingGrid : public tabulon {
public:
    using tabulon::tabulon;
    std::vector<std::array<int, 4>> scrollingRects;
    int invalidates = 0;
    int refreshes = 0;
    void RefreshRectScrollingLayer(int x, int y, int width, int height) override {
        scrollingRects.push_back({x, y, width, height});
        tabulon::RefreshRectScrollingLayer(x, y, width, height);
    }
    void Invalidate() override {
        ++invalidates;
        tabulon::Invalidate();
    }
    void Refresh() override {
        ++refreshes;
        tabulon::Refresh();
    }
    void forgetRequests() {
        scrollingRects.clear();
        invalidates = 0;
        refreshes = 0;
    }
};

class GridTest : public ::testing::Test {
protected:
    using Access = tabulonTestAccess;
    using Int32 = framework::Int32;

    GridTest() : grid(*new RecordingGrid(&window)) {
        grid.resize(648, 413);
        grid.Change.Attach([this] { ++changes; });
    }

    // Columns with the demo's widths and rows of texts "r<row>c<column>".
    void makeGrid(int rows, int columns = 4, const QString& widths = "100,100,120,*") {
        grid.setColumnCount(columns);
        grid.setColumnWidths(widths);
        for (int r = 0; r < rows; ++r) {
            std::vector<QString> cells;
            for (int c = 0; c < columns; ++c) cells.push_back(QString("r%1c%2").arg(r).arg(c));
            grid.AddRow(cells);
        }
        completeRows();
    }
    // One row per list of texts.
    void addRows(const std::vector<std::vector<QString>>& rows) {
        for (const auto& cells : rows) grid.AddRow(cells);
    }
    // What the add-row debounce does once rows stop arriving.
    void completeRows() { Access::addRowCompleteTimer(grid)->Fire(); }
    // The texts of one column, in display order.
    std::vector<QString> column(int c) {
        std::vector<QString> texts;
        for (int r = 0; r < grid.RowCount(); ++r) texts.push_back(grid.Cell(r, c));
        return texts;
    }
    // Requests a zoom factor and lets the canvas apply it.
    void applyZoom(double factor) {
        grid.setZoom(factor);
        ruVexGlidepaneTestAccess::zoomTimer(grid)->Fire();
    }
    void sortNow() { Access::doSort(grid, Access::sortTimer(grid).get()); }
    // A picture under a key of both render caches.
    void cachePicture(const QString& key) {
        auto picture = framework::New<framework::Picture>(1, 1);
        Access::renderedCells(grid)->setValue(key, picture);
        Access::renderedCellBGs(grid)->setValue(key, picture);
    }
    bool cached(const QString& key) {
        return Access::renderedCells(grid)->HasKey(key) || Access::renderedCellBGs(grid)->HasKey(key);
    }

    framework::Window window;
    RecordingGrid& grid;
    int changes = 0;
};

} // namespace ruVexTabulon
