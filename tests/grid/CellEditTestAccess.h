#pragma once
// White-box access to the cell editor, and the fixture its tests share: an
// editor sized, loaded and focused as the grid leaves it when an edit opens,
// with the keyboard's state under the test's control.
#include "framework/System.h"
#include "framework/Text.h"
#include "grid/CellEdit.h"

#include <QFontMetricsF>
#include <QImage>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace ruVexTabulon {

class CellEditTestAccess {
public:
    static int& selA(CellEdit& e) { return e.selA; }
    static int& selB(CellEdit& e) { return e.selB; }
    static int& xOffset(CellEdit& e) { return e.xOffset; }
    static bool caretVisible(const CellEdit& e) { return e.CaretVisible; }
    static bool canTripleClick(const CellEdit& e) { return e.CanTripleClick; }
    static framework::Timer& caretTimer(CellEdit& e) { return *e.CaretTimer; }
    static framework::Timer& renderTimer(CellEdit& e) { return *e.RenderTimer; }
    static framework::Timer& tripleClickTimer(CellEdit& e) { return *e.tripleClickTimer; }
    static framework::Ref<framework::Picture> picture(CellEdit& e) { return e.render; }
    static int indexFromX(CellEdit& e, int x) { return e.IndexFromX(x); }
};

} // namespace ruVexTabulon

namespace cell_edit_test {

using ruVexTabulon::CellEdit;
using Access = ruVexTabulon::CellEditTestAccess;

// Widths as the editor's picture measures them: the default font at size
// points, on an image's resolution.
inline double TextWidth(const QString& text, double size = 12) {
    QFont font = framework::Graphics::DefaultFont();
    font.setPointSizeF(size);
    QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
    return QFontMetricsF(font, &device).horizontalAdvance(text);
}

class CellEditFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 22;
    static constexpr int kTextSize = 12;

    void SetUp() override {
        edit.TextSize = kTextSize;
        edit.Height = kHeight;
        edit.setWidth(kWidth);
        Load("ab, cd");
        edit.setHasFocus(true);
        edit.setActive(true);
        edit.setVisible(true);
        edit.NeedsDisplay.Attach([this](CellEdit&) { ++displays; });
        edit.TextChange.Attach([this](CellEdit&) { ++textChanges; });
        edit.Exited.Attach([this](CellEdit&, const QString& text) { exited.push_back(text); });
    }
    void TearDown() override { framework::Keyboard::SetState(std::nullopt); }

    // Loads text with a caret at position, as the tests want to start.
    void Load(const QString& text, int position = 0) {
        edit.setText(text);
        Select(position, position);
    }
    void Select(int anchor, int moving) {
        Access::selA(edit) = anchor;
        Access::selB(edit) = moving;
    }
    void Hold(bool shift, bool option = false, bool command = false) {
        framework::Keyboard::SetState(framework::Keyboard::State{shift, command, option, false});
    }
    void Key(char16_t code) { edit.HandleKeyDown(QString(QChar(code))); }

    // A view x over the middle of character n (1-based) of the text.
    int OverCharacter(int n) {
        const QString text = edit.Text();
        const double left = TextWidth(framework::Left(text, n - 1), kTextSize * edit.BackingScale);
        const double right = TextWidth(framework::Left(text, n), kTextSize * edit.BackingScale);
        return int(((left + right) / 2 - Access::xOffset(edit)) / edit.BackingScale);
    }

    CellEdit edit;
    int displays = 0;
    int textChanges = 0;
    std::vector<QString> exited;
};

} // namespace cell_edit_test
