#pragma once
// A small grid painted into a picture as the canvas paints it when drawing
// directly: 400 x 200 view pixels, three columns of 100, 100 and 200 layer
// units, a heading 20 high, rows 22 high, 50 rows of texts "r<row>c<column>".
#include "framework/Window.h"
#include "tests/canvas/TestAccess.h"
#include "tests/grid/TestAccess.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace ruVexTabulon {

class GridPaint : public ::testing::Test {
protected:
    using T = tabulonTestAccess;
    using C = ruVexGlidepaneTestAccess;
    using Color = framework::Color;
    using Cell = std::pair<int, int>;

    static constexpr Color kA{0xFFFFFF};
    static constexpr Color kB{0xE0E0E0};
    static constexpr Color kHighlight{0x3050F0};
    static constexpr Color kHighlightedText{0xFFFF00};
    static constexpr Color kHeading{0x006F9B};

    void SetUp() override {
        grid = new tabulon(&window);
        grid->resize(400, 200);
        grid->setColumnCount(3);
        grid->setColumnWidths("100,100,*");
        grid->setHeadingHeight(20);
        grid->setTextSize(12);
        grid->setListBackgroundColorA(kA);
        grid->setListBackgroundColorB(kB);
        grid->setListHighlightColor(kHighlight);
        grid->setListHighlightedTextColor(kHighlightedText);
        grid->setHeadingBGColor(kHeading);
        grid->ColumnHeadings = {"one", "two", "three"};
        for (int r = 0; r < 50; ++r)
            grid->AddRow(std::vector<QString>{QString("r%1c0").arg(r), QString("r%1c1").arg(r), QString("r%1c2").arg(r)});
        T::addRowCompleteTimer(*grid)->Fire();
        view = framework::New<framework::Picture>(400, 200);
    }

    // Paints the whole view at zoom scale, its top-left at layer point (x, y).
    void paintView(double scale = 1, double x = 0, double y = 0) {
        framework::Graphics& g = *view->Graphics();
        g.ClearRect(0, 0, 400, 200);
        ASSERT_TRUE(T::paint(*grid, g, x, y, 400 / scale, 200 / scale, scale, x, y));
    }

    Color at(int x, int y) const {
        const QRgb p = view->Image().pixel(x, y);
        return Color::RGB(qRed(p), qGreen(p), qBlue(p));
    }

    // Counts the text and background events per cell from now on; the
    // background handler answers paintsBackground.
    void countEvents(bool handleBackground = false, bool paintsBackground = false) {
        grid->CellTextPaint.Attach([this](framework::Graphics&, int row, int column, int, int) {
            ++texts[{row, column}];
            return false;
        });
        if (handleBackground)
            grid->CellBackgroundPaint.Attach([this, paintsBackground](framework::Graphics& g, int row, int column) {
                ++backgrounds[{row, column}];
                g.setForeColor(Color(0x00AA00));
                g.FillRect(0, 0, g.Width(), g.Height());
                return paintsBackground;
            });
    }
    int totalTexts() const {
        int n = 0;
        for (const auto& [cell, count] : texts) n += count;
        return n;
    }

    framework::Window window;
    tabulon* grid = nullptr;
    framework::Ref<framework::Picture> view;
    std::map<Cell, int> texts;
    std::map<Cell, int> backgrounds;
};

} // namespace ruVexTabulon
