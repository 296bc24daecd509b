// The main window's own painting of the grid's cells and headings, each
// switched by a box of the options palette, and the cell-type contextual menu.
#include "app/DemoWindow.h"

#include "app/OptionWindow.h"
#include "framework/Collections.h"
#include "framework/System.h"

#include <QColor>

using framework::Color;
using framework::ToInteger;

namespace {
// The menu item's tag: the cell (display row, column) and a cell type code.
using CellPair = framework::Ref<framework::Pair<framework::Int32, framework::Int32>>;
using CellTypeTag = framework::Ref<framework::Pair<CellPair, framework::Int32>>;
} // namespace
// The macro specialises a Qt template, so it must stand outside the unnamed namespace, which is
// closed and reopened around it. It has to come before the tag is put into or read from a
// QVariant.
Q_DECLARE_METATYPE(CellTypeTag)

namespace {
struct Hsv {
    double hue, saturation, value;
};
Hsv hsvOf(Color color) {
    const QColor c(color.Red(), color.Green(), color.Blue());
    // An achromatic colour has no hue (-1).
    return Hsv{std::max(0.0, double(c.hsvHueF())), double(c.hsvSaturationF()), double(c.valueF())};
}

// part / whole, 0 where whole is 0: a gradient over no height has one colour.
double fraction(double part, double whole) { return whole != 0 ? part / whole : 0; }

// The first letter of each word upper case.
QString titleCase(QString text) {
    // Only the first character of the text or after a space can change: first name becomes First
    // Name, while 1st stays as it is because its first character is no letter.
    bool wordStart = true;
    for (QChar& c : text) {
        if (wordStart && c.isLetter()) c = c.toUpper();
        wordStart = c.isSpace();
    }
    return text;
}
} // namespace

bool DemoWindow::tabulon1_CellBackgroundPaint(Graphics& g, int row, int column) {
    // False leaves the background to the grid. The box is read at every paint, so a tick takes
    // effect at the next one.
    if (!OptionWindow().cellBGPaintCheckBox().Value()) return false;
    auto& grid = tabulon1();
    g.PenWidth = 2;
    g.PenHeight = 2;
    if (grid.Selected(row, column) || grid.Selected(row)) {
        const int b = ToInteger(g.Height() * 0.2);
        const int d = g.Height() - b;
        g.setForeColor(framework::System::HighlightColor());
        g.FillRect(1, 1, g.Width() - 2, g.Height() - 2);
        for (int i = d; i >= 0; --i) {
            const Hsv hsv = hsvOf(framework::System::HighlightColor());
            g.setForeColor(Color::HSV(hsv.hue, hsv.saturation, hsv.value - 0.1 * hsv.value * fraction(d - i, d)));
            g.DrawRect(2, i, g.Width() - 4, g.Height());
        }
    } else {
        g.setForeColor(Color::HSV(0, 0, row % 2 == 0 ? 1.0 : 0.95));
        g.FillRect(1, 1, g.Width() - 1, g.Height() - 1);
    }
    const int w = g.Width(), h = g.Height();
    g.setForeColor(Color::RGB(221, 221, 221));
    g.DrawLine(0, 0, w, 0);
    g.setForeColor(Color::RGB(153, 153, 153));
    g.DrawLine(0, h - 1, w, h - 1);
    g.setForeColor(Color::RGB(153, 153, 153));
    g.DrawLine(0, 1, 0, h - 2);
    // Each cell draws its left edge, which also closes the cell before it; only the last column
    // has no neighbour to close its right side.
    if (column == grid.ColumnCount() - 1) g.DrawLine(w - 1, 1, w - 1, h - 2);
    return true;
}

bool DemoWindow::tabulon1_CellTextPaint(Graphics& g, int row, int column, int x, int y) {
    if (!OptionWindow().cellTextPaintCheckBox().Value()) return false;
    auto& grid = tabulon1();
    const QString text = grid.Cell(row, column);
    g.setTextSize(g.TextSize() - 1);
    if (grid.Selected(row, column)) {
        // The offset copy must be drawn first so that the main text covers it; the same order
        // holds in the other branch.
        g.setForeColor(Color::RGB(102, 102, 102));
        g.DrawString(text, x, y + 1);
        g.setForeColor(Color::RGB(255, 255, 255));
        g.DrawString(text, x, y);
    } else {
        g.setForeColor(Color::RGB(187, 187, 187));
        g.DrawString(text, x - 1, y + 2);
        g.setForeColor(Color::RGB(170, 170, 170));
        g.DrawString(text, x + 1, y + 1);
        g.setForeColor(Color::RGB(0, 0, 0));
        g.DrawString(text, x, y);
    }
    return true;
}

bool DemoWindow::tabulon1_HeadingBackGroundPaint(Graphics& g, int column) {
    if (!OptionWindow().HeadingBGPaintCheckBox().Value()) return false;
    auto& grid = tabulon1();
    const int w = g.Width(), h = g.Height();
    if (column == grid.SortColumn) {
        // The brightness goes from 0.7 at the bottom line to 0.7 - 0.2 = 0.5 at the top.
        for (int i = h; i >= 0; --i) {
            g.setForeColor(Color::HSV(0, 0, 0.7 - 0.2 * fraction(h - i, h)));
            g.DrawLine(0, i, w, i);
        }
        g.setForeColor(Color::RGB(102, 102, 102));
        g.DrawRect(0, 0, w, h);
    } else {
        g.setForeColor(Color::RGB(170, 170, 170));
        g.FillRect(0, 0, w, h);
        g.setForeColor(Color::RGB(136, 136, 136));
        g.DrawLine(0, 0, 0, h);
        g.DrawLine(0, h - 1, w, h - 1);
        if (column == grid.ColumnCount() - 1) g.DrawLine(w - 1, 0, w - 1, h);
        const int m = ToInteger(h * 0.5);
        const int k = h - m;
        for (int i = m; i <= h; ++i) {
            g.setForeColor(Color::RGB(0, 0, 0, ToInteger(fraction(h - i, k) * 70 + 185)));
            g.DrawLine(0, i, w, i);
        }
    }
    return true;
}

bool DemoWindow::tabulon1_HeadingTextPaint(Graphics& g, int column, int x, int y) {
    if (!OptionWindow().HeadingTextPaintCheckBox().Value()) return false;
    auto& grid = tabulon1();
    const auto& headings = grid.ColumnHeadings;
    // A column without an entry in the list paints no text instead of reading past its end.
    const QString heading =
        column >= 0 && static_cast<std::size_t>(column) < headings.size() ? headings[column] : QString();
    const QString text = titleCase(heading);
    g.setTextSize(grid.HeadingTextSize() * grid.BackingScale());
    g.setBold(true);
    g.setForeColor(Color::RGB(0, 0, 0, 170));
    g.DrawString(text, x, y + 1);
    g.setForeColor(Color::RGB(255, 255, 255));
    g.DrawString(text, x, y);
    return true;
}

bool DemoWindow::tabulon1_ConstructContextualMenu(const Ref<framework::MenuItem>& base, int x, int y) {
    auto& grid = tabulon1();
    const int row = grid.RowFromXY(x, y);
    const int column = grid.ColumnFromXY(x, y);
    if (row == -1) return false;
    const struct {
        const char* caption;
        int code;
    } types[] = {{"Default", 0}, {"Normal", 1}, {"CheckBox", 2}, {"Editable", 3}};
    for (const auto& type : types) {
        auto item = framework::New<framework::MenuItem>(type.caption);
        item->Tag = QVariant();
        // The cell travels with the item, so the action needs no pointer position, which by then
        // lies over the menu. CheckBox on row 4, column 2 is tagged ((4, 2), 2).
        item->Tag = QVariant::fromValue(framework::New<framework::Pair<CellPair, framework::Int32>>(
            framework::New<framework::Pair<framework::Int32, framework::Int32>>(row, column), type.code));
        base->Append(item);
    }
    return true;
}

bool DemoWindow::tabulon1_ContextualMenuAction(const Ref<framework::MenuItem>& hitItem) {
    // A tag of another type reads as a null reference, so items without a cell tag are passed
    // over.
    const CellTypeTag tag = hitItem->Tag.value<CellTypeTag>();
    if (tag && tag->Left) tabulon1().setCellType(tag->Left->Left, tag->Left->Right, tag->Right);
    return false;
}
