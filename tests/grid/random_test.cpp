// Seeded random operations on a grid in a shown window: the owner's calls,
// Qt's input events, drops, menu commands, timer actions and paints in any
// order, with values far outside the usual ones, and owner's handlers that
// call the grid back from inside its paints. After every step the grid must
// still hold together: its counts agree, its selection dictionaries are its
// rows' flags, an open edit lies on a cell of the grid, every event it raised
// named a cell of the grid, a scroll into view came to its end, and no
// exception reached the framework's guard. After a step in which a handler
// called the grid back from inside a paint, the next paint shows what a paint
// from no cached picture shows, heading included. Through every call that
// may reorder the rows or remove rows or columns (a sort, a reversal, rows
// added under a descending order, a removal, a cut, a lower column count),
// each address (the current, anchor, drag and scroll-target cells and the
// edit) names the row object it named, or what the removal of its row or
// column left it on. Each sequence it found is kept below as a regression
// test. TABULON_RANDOM_SEEDS=N runs N seeds (from
// TABULON_RANDOM_FIRST_SEED, 1 by default); TABULON_RANDOM_TRACE=1 prints
// the operations.
#include "tests/grid/CellEditTestAccess.h"
#include "tests/grid/InteractionFixture.h"

#include "framework/Application.h"
#include "framework/Dialogs.h"
#include "framework/MenuBar.h"
#include "framework/Text.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPointingDevice>
#include <QScopedValueRollback>
#include <QWheelEvent>

#include <array>
#include <climits>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <string>

namespace grid_random_test {
namespace {

using namespace ruVexTabulon;
using T = tabulonTestAccess;
using C = ruVexGlidepaneTestAccess;
using E = CellEditTestAccess;
using framework::Int32;
using framework::New;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

std::string str(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}
std::string str(int v) { return std::to_string(v); }
std::string str(const QString& v) {
    QString shown = v.left(24);
    shown.replace(u'\n', QStringLiteral("\\n")).replace(u'\t', QStringLiteral("\\t"));
    return '"' + shown.toStdString() + (v.size() > 24 ? "...\"" : "\"");
}

std::string lastOperations(const std::vector<std::string>& log, size_t count) {
    std::string text;
    for (size_t i = log.size() > count ? log.size() - count : 0; i < log.size(); ++i) text += "\n  " + log[i];
    return text;
}

// The grid at a backing scale the test chooses: its pictures are made at
// that many device pixels per unit, as in a window of that scale.
class ScaledGrid : public tabulon {
public:
    ScaledGrid(QWidget* parent, int backingScale) : tabulon(parent), mBackingScale(backingScale) {}
    int BackingScale() override { return mBackingScale; }

private:
    int mBackingScale;
};

// A grid of four editable-or-not columns under a heading, in a shown and
// active window, with the keyboard's modifiers, the mouse button, the
// pointer and the clock as the sequence sets them, an application menu bar
// whose Copy and Cut reach the grid's handlers, and every exception report
// recorded. Its backing scale is 1 or 2. With narrow columns it starts
// sorted in descending order and unpainted: until a paint finds the
// control's size, the layer keeps the width it opened with and the columns
// leave its right uncovered.
class Subject {
public:
    Subject(int backingScale, bool narrowColumns) {
        framework::Application::SetExceptionReport([this](const QString& type, const QString& message) {
            reports.push_back(type.toStdString() + ": " + message.toStdString());
        });
        framework::SetMsgBoxPresenter([](const QString&) {});
        framework::System::SetClock([this] { return now; });
        framework::System::SetMouseDown([this] { return buttons != Qt::NoButton; });
        framework::System::SetMousePosition([this] { return pointer; });
        setKeys(false, false, false);

        const auto edit = New<framework::MenuItem>("&Edit");
        for (const char* name : {"EditCut", "EditCopy"}) {
            const auto item = New<framework::MenuItem>(name);
            item->Name = name;
            edit->Append(item);
        }
        bar->Append(edit);
        application.setMenuBar(bar);

        grid = new ScaledGrid(&window, backingScale);
        window.resize(460, 340);
        grid->setGeometry(0, 0, 400, 300);
        grid->setHasHeading(true);
        grid->setHeadingHeight(20);
        grid->setColumnCount(4);
        grid->setColumnWidths(narrowColumns ? "100,80,60,60" : "100,80,*,60");
        grid->ColumnHeadings = {"one", "two", "three", "four"};
        grid->setColumnType(1, tabulon::CellTypeEditable);
        grid->setColumnType(3, tabulon::CellTypeCheckBox);
        grid->setColumnCheckAll(3, true);
        grid->AddMenuHandler("EditCopy", [this] { return grid->EditCopy_Action(); });
        grid->AddMenuHandler("EditCut", [this] { return grid->EditCut_Action(); });
        for (int r = 0; r < 30; ++r)
            grid->AddRow({QStringLiteral("r%1").arg(r), QString::number(r * 7 % 11), QStringLiteral("x"), {}});
        T::addRowCompleteTimer(*grid)->Fire();
        if (narrowColumns) {
            grid->SortColumn = 0;
            T::sortDesending(*grid) = true;
            T::doSort(*grid, T::sortTimer(*grid).get());
        }
        window.show();
        QApplication::setActiveWindow(&window);
        grid->setFocus();
        if (!narrowColumns) (void)QTest::qWaitForWindowActive(&window);
    }
    ~Subject() {
        // Qt keeps the widget that took a drag as a plain pointer: end any drag
        // still over the grid before the grid goes.
        QDragLeaveEvent leave;
        QApplication::sendEvent(grid, &leave);
        window.hide();
        framework::Keyboard::SetState(std::nullopt);
        framework::System::SetClock(nullptr);
        framework::System::SetMouseDown(nullptr);
        framework::System::SetMousePosition(nullptr);
        framework::SetMsgBoxPresenter(nullptr);
        framework::Application::SetExceptionReport([](const QString& type, const QString& message) {
            ADD_FAILURE() << "unhandled " << type.toStdString() << ": " << message.toStdString();
        });
    }

    void setKeys(bool shift, bool command, bool option) {
        framework::Keyboard::SetState(framework::Keyboard::State{shift, command, option, false});
    }

    // What must hold after every step; empty when it does.
    std::string fault() {
        tabulon& g = *grid;
        if (!reports.empty()) return "an exception reached the event loop: " + reports.front();
        if (!ownerFaults.empty()) return ownerFaults.front();
        if (g.ListCount != g.RowCount())
            return "ListCount " + str(g.ListCount) + " but " + str(g.RowCount()) + " rows";
        if (std::string f = selectionFault(); !f.empty()) return f;
        if (std::string f = editFault(); !f.empty()) return f;
        return {};
    }

    framework::Window window;
    framework::Application application;
    framework::Ref<framework::MenuBar> bar = New<framework::MenuBar>();
    tabulon* grid = nullptr;
    std::vector<std::string> reports;
    // What the owner's handlers found wrong in the events they were given.
    std::vector<std::string> ownerFaults;
    double now = 1e9;
    Qt::MouseButtons buttons = Qt::NoButton;
    QPoint pointer;
    // The owner selected a cell outside the grid, whose key stays without a
    // flag until the selection is cleared or rebuilt.
    bool ownerSelectedOutside = false;

private:
    // Each dictionary entry names a cell or row of the grid whose flag is
    // set, and each flag set has its entry. Rows that arrived under a
    // reversed order moved every row down by one each; the keys follow them
    // before they are next used, unless rebuilt since in the order the rows
    // show (as a sort does last, when a handler added rows during it).
    std::string selectionFault() {
        const Int32 behind = T::rowsAddedReversed(*grid);
        std::string fault = selectionFault(behind);
        if (!fault.empty() && behind != 0 && selectionFault(0).empty()) fault.clear();
        return fault;
    }
    // As if the keys were that many rows behind.
    std::string selectionFault(Int32 behind) {
        tabulon& g = *grid;
        const auto rows = T::selectedRows(g);
        const auto cells = T::selectedCells(g);
        if (rows) {
            for (const framework::DictionaryKey& key : rows->Keys()) {
                const auto* number = std::get_if<std::int64_t>(&key);
                if (!number) return "a selected-rows key that is no number";
                const std::int64_t row = *number + behind;
                if (row < 0 || row >= g.RowCount() || !g.Selected(Int32(row)))
                    return "selected-rows key " + std::to_string(*number) + " names no selected row";
            }
        }
        bool outside = false;
        if (cells) {
            for (const framework::DictionaryKey& key : cells->Keys()) {
                const auto* text = std::get_if<QString>(&key);
                Int32 row = 0, column = 0;
                if (!text || !ParseCellKey(*text, row, column)) return "a selected-cells key that is no cell key";
                if (row >= 0) row = framework::SaturatingAdd(row, behind);
                if (row >= 0 && row < g.RowCount() && column >= 0 && g.Selected(row, column)) continue;
                // Only the owner's own call with an address outside the grid
                // leaves a key without a flag, which a row added later may
                // bring into the grid.
                if (!ownerSelectedOutside) return "selected-cells key " + str(*text) + " names no selected cell";
                outside = true;
            }
        }
        ownerSelectedOutside = outside;
        for (Int32 r = 0; r < g.RowCount(); ++r) {
            const GridRow& row = *T::getSortedRow(g, r);
            if (row.Selected && !(rows && rows->HasKey(std::int64_t(r - behind))))
                return "row " + str(r) + " is selected without its key";
            const std::vector<bool>& flags = row.CellSelectedArray();
            for (std::size_t c = 0; c < flags.size(); ++c)
                if (flags[c] && !(cells && cells->HasKey(CellKey(r - behind, Int32(c)))))
                    return "cell " + str(r) + ":" + str(int(c)) + " is selected without its key";
        }
        return {};
    }

    // An open edit lies on a cell of the grid, on a row that is still there
    // (the one it was loaded from, which it follows when it is next used),
    // and the editor shows exactly while it is open; its selection lies
    // within its text.
    std::string editFault() {
        tabulon& g = *grid;
        const CellAddress& edited = T::editingCellAsStored(g);
        CellEdit& edit = *T::edit(g);
        if (edited) {
            if (edited->Left < 0 || edited->Left >= g.RowCount() || edited->Right < 0 ||
                edited->Right >= g.ColumnCount())
                return "the edit is open on " + str(edited->Left) + ":" + str(edited->Right) +
                       ", no cell of the grid";
            if (T::findRow(g, T::lastEditingRow(g)) < 0) return "the edit is open on a row that has gone";
            if (!edit.Visible() || !edit.HasFocus()) return "the edit is open but the editor is hidden";
        } else if (edit.Visible() || edit.HasFocus()) {
            return "the editor shows with no edit open";
        }
        const int length = framework::Len(edit.Text());
        const int a = E::selA(edit), b = E::selB(edit);
        if (a < 0 || b < 0 || a > length || b > length)
            return "the editor's selection " + str(a) + ".." + str(b) + " lies outside its text of " + str(length);
        return {};
    }
};

// ---- the operations, drawn at random ----

class RandomOperations {
public:
    explicit RandomOperations(unsigned seed) : mRandom(seed), mTrace(qEnvironmentVariableIsSet("TABULON_RANDOM_TRACE")) {}
    // The handlers call back into this.
    ~RandomOperations() {
        if (mOwnerGrid) detachOwner(*mOwnerGrid);
    }

    // Stops at the first step after which the grid is no longer sound;
    // whether it still is.
    bool run(Subject& s, int count, unsigned seed) {
        mSeed = seed;
        const auto failures = [] {
            return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
        };
        const int before = failures();
        for (int i = 0; i < count; ++i) {
            mCalledBackInPaint = false;
            step(s);
            if (T::editingCellAsStored(*s.grid)) ++mStats["steps with an edit open"];
            if (s.grid->SortColumn != -1 && T::sortDesending(*s.grid)) ++mStats["steps reversed"];
            if (s.grid->CellSelectionMode) ++mStats["steps in cell mode"];
            if (failures() != before) return false;
            std::string fault = s.fault();
            if (fault.empty() && mCalledBackInPaint) fault = nextPaintFault(*s.grid);
            if (!fault.empty()) {
                ADD_FAILURE() << fault << after();
                return false;
            }
        }
        return true;
    }

private:
    // ---- values ----
    int below(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(mRandom); }
    bool chance(int percent) { return below(100) < percent; }
    template <class V>
    V pick(std::initializer_list<V> values) {
        return *(values.begin() + below(int(values.size())));
    }
    QString text() {
        switch (below(13)) {
        case 0: return {};
        case 1: return QString(300, u'w') + QStringLiteral(" end");
        case 2: return QStringLiteral("😀 emoji 🎉");
        case 3: return QStringLiteral("tab\there");
        case 4: return QStringLiteral("line\r\nbreak");
        case 5: return QStringLiteral("\"quoted\"");
        case 6: return QStringLiteral("שלום עולם");
        case 7: return pick<QString>({"1e308", "-0", "NaN", "0x1F", "  42", "-3.5"});
        case 8: return QString::number(below(2000) - 1000);
        case 9: return chance(25) ? longText() : QStringLiteral("t%1").arg(below(50));
        default: return QStringLiteral("t%1").arg(below(50));
        }
    }
    // Thousands of characters, which every cell and heading shortens; with
    // a character from U+0590 up, whose shortening takes the general
    // measuring, a few hundred, so that a seed stays fast however that
    // measuring goes.
    QString longText() {
        if (chance(70)) return QStringLiteral("long words ").repeated(100 + below(100)) + QStringLiteral("end");
        QString mixed = QStringLiteral("mixed ").repeated(20 + below(30));
        mixed.insert(below(int(mixed.size()) + 1), pick<QString>({"שלום", "😀", "عربي"}));
        return mixed;
    }
    // Mostly a row of the grid, now and then its last (where a removal moves
    // what is on it), sometimes one just outside it.
    Int32 row(const tabulon& g) {
        if (chance(8)) return pick<Int32>({-1, g.RowCount(), g.RowCount() + 5, INT_MIN, INT_MAX});
        if (chance(10)) return g.RowCount() - 1;
        return below(g.RowCount());
    }
    Int32 column(const tabulon& g) {
        if (chance(8)) return pick<Int32>({-1, g.ColumnCount(), g.ColumnCount() + 3});
        return below(g.ColumnCount());
    }
    bool isRow(const tabulon& g, Int32 r) { return r >= 0 && r < g.RowCount(); }
    bool isColumn(const tabulon& g, Int32 c) { return c >= 0 && c < g.ColumnCount(); }
    int height() { return pick<int>({22, 22, 22, 18, 40, 1, 0, -5, 300, 100000}); }
    static constexpr std::array<std::uint32_t, 6> kColours{0x000000,   0xFFFFFF,   0x3366CC,
                                                          0x80FF0000, 0xFF00FF00, 0x10EEEEEE};
    framework::Color colour() { return framework::Color(kColours[std::size_t(below(int(kColours.size())))]); }
    QString widthsText(tabulon& g) {
        // A layer wider than a picture of the heading strip may be at a
        // backing scale of 2, with a cell as wide or not: rarely, as every
        // paint of it fills millions of pixels, and mostly where the scale
        // is 2.
        if (chance(g.BackingScale() > 1 ? 4 : 1)) return pick<QString>({"17000,1,1,1", "9000,9000,1,1"});
        return pick<QString>({"100,80,*,60", "*", "2*,*,3*", "50%,*", "100%,100%,100%", "", ",,,", "abc,12x",
                              "2147483647,2147483647,2147483647", "-50,-1,*", "0,0,0,0", "1e300,*", "999999999*,*",
                              "NaN,inf", "15", " 40 , 40 ,40,40,40,40,40,40,40,40,40,40", "%,*%", "*,*,*,*,*,*,*,*,*",
                              "100,100,2147483647"});
    }

    // ---- where, in view pixels ----
    // A point of layer units in the view, as the canvas maps it.
    QPoint view(const tabulon& g, double x, double y) const {
        return {framework::ToInteger(x * g.Zoom() - g.ScrollPositionX()),
                framework::ToInteger(y * g.Zoom() - g.ScrollPositionY())};
    }
    QPoint point(tabulon& g) {
        const double zoom = g.Zoom() > 0 ? g.Zoom() : 1;
        switch (below(8)) {
        case 0: // in a cell, often its checkbox or near its left edge
        case 1:
        case 2: {
            // The widths last translated may hold columns a lower count removed.
            const Int32 columns = std::max(g.ColumnCount(), Int32(g.CachedColumnWidths.size()));
            const Int32 r = below(g.RowCount() + 1), c = below(columns + 1);
            const auto cell = T::rectFromCell(g, r, c);
            const double dx = chance(40) ? 2 + below(18) : below(std::max(1, cell->Width));
            return view(g, cell->Left + dx, double(cell->Top) + below(std::max(1, cell->Height)));
        }
        case 3: { // on or near a column edge in the heading
            const auto& widths = T::translateColumnWidths(g);
            double edge = 0;
            const int k = below(int(widths.size()) + 1);
            for (int i = 0; i < k && i < int(widths.size()); ++i) edge += widths[std::size_t(i)];
            const QPoint p = view(g, edge + below(5) - 2, 0);
            return {p.x(), framework::ToInteger(g.HeadingHeight() * zoom / 2)};
        }
        case 4: { // in the heading, often over a check-all box
            const Int32 c = below(g.ColumnCount());
            const double left = T::rectFromCell(g, 0, c)->Left;
            const QPoint p = view(g, left + (chance(50) ? 3 + below(16) : below(200)), 0);
            return {p.x(), framework::ToInteger(g.HeadingHeight() * zoom / 2)};
        }
        case 5: // anywhere in the control, scroll bars included
            return {below(g.width() + 1), below(g.height() + 1)};
        case 6: // over the edited cell, if any
            if (const CellAddress& e = T::editingCellAsStored(g)) {
                const auto cell = T::rectFromCell(g, e->Left, e->Right);
                return view(g, double(cell->Left) + below(std::max(1, cell->Width)),
                            double(cell->Top) + below(std::max(1, cell->Height)));
            }
            return {below(g.width()), below(g.height())};
        default: // outside
            return pick<QPoint>({{-5, 10}, {10, -5}, {g.width() + 10, 50}, {50, g.height() + 10}, {-100000, 100000},
                                 {INT_MAX / 2, INT_MIN / 2}});
        }
    }

    // ---- input ----
    // A press that ends an edit, anywhere but in the heading (which drops
    // it), stores what the editor holds: an edit is never lost.
    void mouse(Subject& s, QEvent::Type type, QPoint p, Qt::MouseButton button) {
        tabulon& g = *s.grid;
        const QPoint global = g.mapToGlobal(p);
        s.pointer = global;
        const CellAddress edited = T::editingCellAsStored(g);
        const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
        const bool overHeading = p.y() > -1 && p.y() < g.HeadingHeight() * g.Zoom() + 1;
        const bool watch =
            press && button == Qt::LeftButton && edited && T::edit(g)->HasFocus() && !overHeading && !g.IsClosed();
        const tabulon::GridRowRef editedRow = watch ? T::lastEditingRow(g) : nullptr;
        const Int32 column = watch ? edited->Right : -1;
        const QString typed = watch ? T::edit(g)->Text() : QString();
        QMouseEvent event(type, QPointF(p), QPointF(global), button, s.buttons, Qt::NoModifier);
        // A release moves no address but by the sort or reversal it asks for.
        if (type == QEvent::MouseButtonRelease) reorder(s, [&] { QApplication::sendEvent(&g, &event); });
        else QApplication::sendEvent(&g, &event);
        if (!watch || T::editingCellAsStored(g)) return;
        ++mStats["edits stored by a press"];
        const Int32 found = T::findRow(g, editedRow);
        if (found >= 0 && column < g.ColumnCount() && g.Cell(found, column) != typed)
            ADD_FAILURE() << "a press lost the edit: the cell holds " << str(g.Cell(found, column)) << ", not "
                          << str(typed) << after();
    }
    // The buttons held change with the event, before it is sent.
    void press(Subject& s, QPoint p, Qt::MouseButton button = Qt::LeftButton) {
        s.buttons |= button;
        mouse(s, QEvent::MouseButtonPress, p, button);
    }
    void release(Subject& s, QPoint p, Qt::MouseButton button = Qt::LeftButton) {
        s.buttons &= ~button;
        mouse(s, QEvent::MouseButtonRelease, p, button);
    }
    void click(Subject& s, QPoint p) {
        press(s, p);
        release(s, p);
    }
    // The framework's double click: the second press is handled as a press first.
    void doubleClick(Subject& s, QPoint p) {
        click(s, p);
        s.buttons |= Qt::LeftButton;
        mouse(s, QEvent::MouseButtonDblClick, p, Qt::LeftButton);
        release(s, p);
    }
    void key(Subject& s, Qt::Key k, const QString& text = {}) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
        QApplication::sendEvent(s.grid, &press);
        QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
        QApplication::sendEvent(s.grid, &release);
    }
    // 0 a drag enters, 1 moves, 2 drops, 3 leaves.
    void drag(Subject& s, int which, QPoint p, const QMimeData& data) {
        tabulon& g = *s.grid;
        switch (which) {
        case 0: {
            QDragEnterEvent event(p, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&g, &event);
            break;
        }
        case 1: {
            QDragMoveEvent event(p, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&g, &event);
            break;
        }
        case 2: {
            QDropEvent event(QPointF(p), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&g, &event);
            break;
        }
        default: {
            QDragLeaveEvent event;
            QApplication::sendEvent(&g, &event);
        }
        }
    }

    void note(const std::string& what) {
        mLog.push_back(what);
        if (mTrace) std::fprintf(stderr, "  %s\n", what.c_str());
    }

    // Whether a direct call may raise OutOfBoundsException: only with an
    // argument outside the grid.
    bool mMayRaise = false;

    // ---- calls shared by the sequence and the owner's handlers ----
    // One appearance setter, with a value drawn or the one it has: either
    // re-renders.
    void restyle(tabulon& g, const std::string& label, bool asItIs) {
        const int which = below(10);
        note(label + " " + str(which) + (asItIs ? " as it is" : ""));
        switch (which) {
        case 0: g.setHasHeading(asItIs ? g.HasHeading() : chance(70)); break;
        case 1: g.setHeadingBGColor(asItIs ? g.HeadingBGColor() : colour()); break;
        case 2: g.setHeadingTextColor(asItIs ? g.HeadingTextColor() : colour()); break;
        case 3: g.setListBackgroundColorA(asItIs ? g.ListBackgroundColorA() : colour()); break;
        case 4: g.setListBackgroundColorB(asItIs ? g.ListBackgroundColorB() : colour()); break;
        case 5: g.setListHighlightColor(asItIs ? g.ListHighlightColor() : colour()); break;
        case 6: g.setTextColor(asItIs ? g.TextColor() : colour()); break;
        case 7: g.setRowHeight(asItIs ? g.RowHeight() : height()); break;
        case 8: g.setTextSize(asItIs ? g.TextSize() : pick<int>({0, 12, 9, 30})); break;
        default: g.setHeadingFont(asItIs ? g.HeadingFont() : pick<QString>({"", "DejaVu Sans", "No Such Font"}));
        }
    }
    void setRenderMode(tabulon& g, const std::string& label) {
        // The bitmap mode renders whole layers into its caches: rarely.
        const int mode = chance(20) ? 0 : pick<int>({1, 2, 3});
        note(label + "render mode " + str(mode));
        g.setrenderMode(mode);
    }
    // A snapshot of the layers (of a size a test can afford) or a render
    // onto a picture.
    void renderIntoPicture(tabulon& g, const std::string& label) {
        const bool snapshot = chance(40);
        note(label + (snapshot ? "snapshot" : "render to graphics"));
        if (snapshot) {
            if (double(g.ScrollingLayerWidth()) * g.ScrollingLayerHeight() <= 4e6)
                (void)g.Snapshot(true, chance(30), chance(30));
        } else {
            framework::Picture picture(300, 200);
            g.RenderToGraphics(*picture.Graphics(), true, chance(30), chance(30));
        }
    }
    // Scrolls a cell into view and lets the motion run to its end, which
    // comes within a few dozen steps: each covers at least half the way.
    void scrollAndWait(Subject& s, Int32 r, Int32 c) {
        constexpr int kSteps = 200;
        tabulon& g = *s.grid;
        note("scroll into view " + str(r) + "," + str(c) + " and wait");
        g.ScrollCellIntoView(r, c);
        if (g.IsClosed()) return; // its timers no longer reach it
        const auto timer = T::scrollToTimer(g);
        for (int k = 0; k < kSteps && timer->IsRunning(); ++k) {
            s.now += 20;
            timer->Fire();
        }
        if (timer->IsRunning())
            ADD_FAILURE() << "scrolling to " << r << ":" << c << " goes on after " << kSteps << " steps" << after();
    }

    // ---- the owner's handlers ----
    // Attached and detached as the sequence goes. Each checks that its event
    // names a cell (or column) of the grid as the grid is when it raises it.
    // Now and then a paint's handler calls the grid back from inside the
    // paint, as an owner does that loads row pictures or restyles cells as
    // they are painted, and a HeaderPressed handler adds a row; handlers
    // raised inside such a call only check. What a paint's handler draws
    // follows from its cell alone, so that a picture the grid kept shows
    // what a paint from nothing would; an owner that changes what its
    // handlers draw re-renders.
    void attachOwner(Subject& s) {
        tabulon& g = *s.grid;
        mOwnerGrid = &g;
        mCallBackPercent = pick<int>({0, 2, 10});
        mOwnerSalt = std::uint32_t(below(1 << 30));
        const int attached = below(32);
        note("owner handlers " + str(attached) + ", calling back at " + str(mCallBackPercent) + "%");
        const auto on = [attached](int bit) { return (attached >> bit & 1) != 0; };
        const auto cellOf = [&g](int r, int c) { return r >= 0 && r < g.RowCount() && c >= 0 && c < g.ColumnCount(); };
        const auto columnOf = [&g](int c) { return c >= 0 && c < g.ColumnCount(); };
        const auto cellOrNone = [cellOf](int r, int c) { return cellOf(r, c) || (r == -1 && c == -1); };
        detachOwner(g);
        if (on(0))
            g.CellBackgroundPaint.Attach([=, this, &s](framework::Graphics& cg, int r, int c) {
                paintEvent(s, "CellBackgroundPaint", r, c, cellOf(r, c));
                return ownerFill(cg, r, c);
            });
        if (on(1))
            g.CellTextPaint.Attach([=, this, &s, &g](framework::Graphics& cg, int r, int c, int x, int y) {
                paintEvent(s, "CellTextPaint", r, c, cellOf(r, c));
                if (ownerChoice(r, c, 1) >= 40 || !cellOf(r, c)) return false;
                cg.DrawString(g.Cell(r, c), x, y);
                return true;
            });
        if (on(2))
            g.HeadingBackGroundPaint.Attach([=, this, &s](framework::Graphics& cg, int c) {
                paintEvent(s, "HeadingBackGroundPaint", -1, c, columnOf(c));
                return ownerFill(cg, -1, c);
            });
        if (on(3))
            g.HeadingTextPaint.Attach([=, this, &s](framework::Graphics& cg, int c, int x, int y) {
                paintEvent(s, "HeadingTextPaint", -1, c, columnOf(c));
                if (ownerChoice(-1, c, 1) >= 50) return false;
                cg.DrawString(QStringLiteral("column %1").arg(c), x, y);
                return true;
            });
        g.reRender();
        if (!on(4)) return;
        // The clicks and the edit: the owner takes over a click now and then.
        g.CellClick.Attach([=, this, &s](int r, int c, int, int) {
            check(s, "CellClick", r, c, cellOrNone(r, c));
            return chance(10);
        });
        g.DoubleClick.Attach([=, this, &s](int r, int c) {
            check(s, "DoubleClick", r, c, cellOrNone(r, c));
            return chance(10);
        });
        g.HeaderPressed.Attach([=, this, &s, &g](int c) {
            check(s, "HeaderPressed", -1, c, c == -1 || columnOf(c));
            if (mOwnerDepth == 0 && chance(20)) {
                note("  in HeaderPressed " + str(c) + ": add row");
                reorder(s, [&] { g.AddRow({text(), text()}); });
            }
            return chance(10);
        });
        g.CellAction.Attach([=, this, &s](int r, int c) { check(s, "CellAction", r, c, cellOf(r, c)); });
        g.CellGotFocus.Attach([=, this, &s](int r, int c) { check(s, "CellGotFocus", r, c, cellOf(r, c)); });
        g.CellTextChange.Attach([=, this, &s](int r, int c) { check(s, "CellTextChange", r, c, cellOf(r, c)); });
    }
    // Below 100: the owner's drawing of one kind for a cell (row -1 for the
    // heading), the same at every paint while its handlers stay.
    int ownerChoice(int row, int column, std::uint32_t kind) const {
        std::uint32_t h = mOwnerSalt ^ kind * 0x9E3779B9u;
        h = (h ^ std::uint32_t(row)) * 0x85EBCA6Bu;
        h = (h ^ std::uint32_t(column)) * 0xC2B2AE35u;
        return int((h ^ h >> 16) % 100);
    }
    // A background the owner fills for half of the cells, in a colour of the cell's.
    bool ownerFill(framework::Graphics& cg, int row, int column) const {
        if (ownerChoice(row, column, 0) >= 50) return false;
        cg.setForeColor(framework::Color(kColours[std::size_t(ownerChoice(row, column, 2)) % kColours.size()]));
        cg.FillRect(0, 0, cg.Width(), cg.Height());
        return true;
    }
    void detachOwner(tabulon& g) {
        g.CellBackgroundPaint.Detach();
        g.CellTextPaint.Detach();
        g.HeadingBackGroundPaint.Detach();
        g.HeadingTextPaint.Detach();
        g.CellClick.Detach();
        g.DoubleClick.Detach();
        g.HeaderPressed.Detach();
        for (auto* event : {&g.CellAction, &g.CellGotFocus, &g.CellTextChange}) event->Detach();
    }

    // Whether an event about (row, column) names what it must.
    void check(Subject& s, const std::string& event, Int32 row, Int32 column, bool named) {
        if (!named)
            s.ownerFaults.push_back(event + " names " + str(row) + ":" + str(column) + ", no cell of the grid's " +
                                    str(s.grid->RowCount()) + " rows and " + str(s.grid->ColumnCount()) + " columns");
    }
    // A paint's event, checked, then now and then a call back into the grid.
    void paintEvent(Subject& s, const std::string& event, Int32 row, Int32 column, bool named) {
        check(s, event, row, column, named);
        // The heading's events are few (a column each, when it is drawn anew,
        // after the cells): they call back more often, with calls of their own.
        const bool heading = row == -1;
        int& left = heading ? mHeadingCallBacksLeft : mCallBacksLeft;
        if (mOwnerDepth > 0 || left == 0 || !chance(heading ? std::min(100, 5 * mCallBackPercent) : mCallBackPercent))
            return;
        --left;
        mCalledBackInPaint = true;
        ++mOwnerDepth;
        try {
            callBack(s, event, row, column);
        } catch (const std::exception& e) {
            s.ownerFaults.push_back("a call from " + event + " raised " + e.what());
        }
        --mOwnerDepth;
    }

    // What an owner calls from inside a paint, on the cell it names or
    // another one of the grid.
    void callBack(Subject& s, const std::string& event, Int32 row, Int32 column) {
        tabulon& g = *s.grid;
        const Int32 r = isRow(g, row) ? row : below(g.RowCount());
        const Int32 c = isColumn(g, column) ? column : below(g.ColumnCount());
        const std::string in = "  in " + event + " " + str(row) + "," + str(column) + ": ";
        // A heading's event often restyles, which its strip shows.
        switch (row == -1 && chance(50) ? 2 : below(12)) {
        case 0:
        case 1: restyle(g, in + "appearance", true); break;
        case 2: restyle(g, in + "appearance", false); break;
        case 3:
        case 4:
            if (!isRow(g, r)) break;
            note(in + "row picture " + str(r));
            g.setRowPicture(r, chance(20) ? nullptr : New<framework::Picture>(pick<int>({1, 8, 40}), 8));
            break;
        case 5: renderIntoPicture(g, in); break;
        case 6: {
            if (!isRow(g, r) || !isColumn(g, c)) break;
            const QString t = text();
            note(in + "setCell " + str(r) + "," + str(c) + " " + str(t));
            g.setCell(r, c, t);
            break;
        }
        case 7:
            if (!isRow(g, r)) break;
            note(in + "remove row " + str(r));
            reorder(s, [&] { g.RemoveRow(r); });
            break;
        case 8: {
            const Int32 count = pick<Int32>({0, 1, 2, 3, 4, 5});
            note(in + "column count " + str(count));
            reorder(s, [&] { setColumnCount(g, count); });
            break;
        }
        case 9: {
            const QString widths = widthsText(g);
            note(in + "widths " + str(widths));
            g.setColumnWidths(widths);
            break;
        }
        case 10: setRenderMode(g, in); break;
        default:
            switch (below(4)) {
            case 0:
                note(in + "add row");
                reorder(s, [&] { g.AddRow({text(), text()}); });
                break;
            case 1: note(in + "invalidate row " + str(r)); g.InvalidateRow(r); break;
            case 2:
                note(in + "scroll into view " + str(r) + "," + str(c));
                ++mScrollTargetsSet;
                g.ScrollCellIntoView(r, c);
                break;
            default:
                if (!isRow(g, r)) break;
                note(in + "select row " + str(r));
                g.setSelected(r, true);
            }
        }
    }

    tabulon* mOwnerGrid = nullptr;
    int mCallBackPercent = 0;
    // A few calls back a step, so that a paint of every cell of a layer
    // does not become a thousand steps.
    static constexpr int kCallBacksPerStep = 3;
    int mCallBacksLeft = 0;
    int mHeadingCallBacksLeft = 0;
    int mOwnerDepth = 0;
    std::uint32_t mOwnerSalt = 0;
    // A handler called the grid back from inside a paint during this step.
    bool mCalledBackInPaint = false;

    // ---- reorders: the addresses follow their rows ----
    // What one address names: the row object (Nil where it names no row of
    // the grid) and the column.
    struct Named {
        bool set = false;
        tabulon::GridRowRef row;
        Int32 column = -1;
    };
    // The current, anchor, drag and scroll-target cells, then the edit.
    using NamedAddresses = std::array<Named, 5>;
    static constexpr std::array<const char*, 5> kAddressNames{"the current cell", "the anchor", "the drag cell",
                                                              "the scroll target", "the edit"};
    static constexpr std::size_t kCurrent = 0;
    static constexpr std::size_t kScrollTarget = 3;
    static constexpr std::size_t kEdit = 4;

    // Rows that arrived under a descending order since the display rows were
    // settled put every address that many rows behind the row it names.
    static NamedAddresses named(tabulon& g) {
        NamedAddresses named;
        const CellAddress* addresses[] = {&T::lastClickedCell(g), &T::shiftKeyDownCell(g), &T::lastDragCell(g),
                                          &T::destinationCell(g)};
        const Int32 behind = T::rowsAddedReversed(g);
        for (std::size_t i = 0; i < std::size(addresses); ++i) {
            const CellAddress& address = *addresses[i];
            if (!address) continue;
            named[i] = {true, nullptr, address->Right};
            const Int32 row = address->Left >= 0 ? framework::SaturatingAdd(address->Left, behind) : address->Left;
            if (row >= 0 && row < g.RowCount()) named[i].row = T::getSortedRow(g, row);
        }
        // The edit follows its row when next used: it names that row.
        if (const CellAddress& edited = T::editingCellAsStored(g)) {
            named[kEdit] = {true, nullptr, edited->Right};
            if (T::findRow(g, T::lastEditingRow(g)) >= 0) named[kEdit].row = T::lastEditingRow(g);
        }
        return named;
    }

    // Runs a call that may reorder the rows or remove rows or columns, then
    // holds every address against what it named before.
    template <class Call>
    void reorder(Subject& s, Call&& call) {
        tabulon& g = *s.grid;
        const NamedAddresses before = named(g);
        const Int32 columns = g.ColumnCount();
        const Int32 rows = g.RowCount();
        const int scrollTargets = mScrollTargetsSet;
        const Int32 outer = std::exchange(mFewestColumns, columns);
        try {
            call();
        } catch (...) {
            mFewestColumns = std::min(outer, mFewestColumns);
            throw;
        }
        const Removals removed{columns, std::exchange(mFewestColumns, std::min(outer, mFewestColumns)),
                               g.RowCount() < rows};
        // A handler's scroll into view moves the scroll target on purpose.
        const bool targetSet = mScrollTargetsSet != scrollTargets;
        const NamedAddresses now = named(g);
        for (std::size_t i = 0; i < before.size(); ++i) {
            if (i == kScrollTarget && targetSet) continue;
            // A sort takes the current cell and the view to the edit it follows.
            const Named& edit = now[kEdit];
            if ((i == kCurrent || i == kScrollTarget) && edit.set && now[i].row == edit.row &&
                now[i].column == edit.column)
                continue;
            if (std::string f = followFault(g, before[i], now[i], i == kEdit, removed); !f.empty()) {
                ADD_FAILURE() << "after a reorder " << kAddressNames[i] << " " << f << after();
                return;
            }
        }
        ++mStats["reorders followed"];
    }
    // What a reorder removed: the columns from the count it began with down
    // to the fewest it saw, and whether rows went.
    struct Removals {
        Int32 columns;
        Int32 fewest;
        bool rows;
    };
    // Empty when the address is what a reorder leaves it: on the row it named
    // if that is still there, anywhere in the grid or Nil if it went; in its
    // column unless a lower count removed that, which moves it to the last
    // column left, or to Nil with none (the edit ends).
    static std::string followFault(tabulon& g, const Named& before, const Named& now, bool edit,
                                   const Removals& removed) {
        const auto [columns, fewest, rowsWent] = removed;
        const auto where = [&](const Named& n) {
            if (!n.set) return std::string("Nil");
            const Int32 row = T::findRow(g, n.row);
            return (!n.row ? std::string("no row") : row < 0 ? std::string("a row removed") : "row " + str(row)) +
                   " column " + str(n.column);
        };
        const std::string was = " was on " + where(before) + ", is on " + where(now);
        if (!before.set) return now.set ? "came:" + was : std::string();
        const bool columnGone = fewest < columns && before.column >= fewest;
        const bool rowGone = before.row && T::findRow(g, before.row) < 0;
        if (edit) {
            if (rowGone) return {}; // it ends when next used
            if (columnGone) return now.set ? "stayed on a column removed:" + was : std::string();
            return now.set && now.row == before.row && now.column == before.column ? std::string() : "moved:" + was;
        }
        if (columnGone && fewest == 0) return now.set ? "stayed with no column left:" + was : std::string();
        const Int32 column = columnGone ? fewest - 1 : before.column;
        if (rowGone) return !now.set || (now.row && now.column == column) ? std::string() : "left the grid:" + was;
        // Past the last row (the anchor taken from an owner's selection
        // outside the grid), an address moves onto the new last row as rows go.
        const bool ontoLastRow = !before.row && rowsWent && now.row && T::findRow(g, now.row) == g.RowCount() - 1;
        if (!now.set || (now.row != before.row && !ontoLastRow) || now.column != column) return "moved:" + was;
        return {};
    }
    // Each count the sequence sets lowers the fewest columns a reorder saw.
    void setColumnCount(tabulon& g, Int32 count) {
        mFewestColumns = std::min(mFewestColumns, std::max<Int32>(0, count));
        g.setColumnCount(count);
    }
    Int32 mFewestColumns = INT_MAX;
    int mScrollTargetsSet = 0;

    // ---- the next paint after a handler called the grid back ----
    // The grid's live paint of what the view shows, at the scale its live
    // paints draw at: the zoom on the view when the layers are drawn
    // directly, 1 on the cached layer (its visible part, from whole layer
    // units, at most what a test can afford). None where the view lies
    // further from the layer's origin than Int32 pixels reach: the cells'
    // edges saturate there.
    struct PaintArea {
        double left = 0, top = 0, scale = 1;
        int width = 0, height = 0; // pixels
        bool operator==(const PaintArea&) const = default;
    };
    static std::optional<PaintArea> viewArea(tabulon& g) {
        const double zoom = g.Zoom();
        if (!(zoom > 0) || !std::isfinite(zoom) || g.width() <= 0 || g.height() <= 0) return std::nullopt;
        const double left = g.ScrollPositionX() / zoom, top = g.ScrollPositionY() / zoom;
        constexpr double kReach = 1e9;
        if (!(std::abs(g.ScrollPositionX()) < kReach) || !(std::abs(g.ScrollPositionY()) < kReach)) return std::nullopt;
        if (C::drawsLayersDirectly(g)) return PaintArea{left, top, zoom, g.width(), g.height()};
        const auto pixels = [](double units) { return int(std::min(1500.0, std::ceil(units))); };
        return PaintArea{std::floor(left), std::floor(top), 1, pixels(g.width() / zoom), pixels(g.height() / zoom)};
    }
    static QImage livePaint(tabulon& g, const PaintArea& a) {
        framework::Picture picture(a.width, a.height);
        (void)T::paint(g, *picture.Graphics(), a.left, a.top, a.width / a.scale, a.height / a.scale, a.scale, a.left,
                       a.top);
        return picture.Image().copy();
    }
    // Empty when the next paint shows what a paint from no cached picture
    // shows, with the same handlers and none calling back. Pictures a paint
    // at another scale kept (the zoom or the render mode changed since) are
    // drawn stretched until the caches are dropped: not compared.
    std::string nextPaintFault(tabulon& g) {
        if (g.IsClosed()) return {};
        std::optional<PaintArea> area = viewArea(g);
        if (!area || !T::cachedAtScale(g, area->scale)) return {};
        const QScopedValueRollback<int> noCallBacks(mCallBacksLeft, 0);
        const QScopedValueRollback<int> noHeadingCallBacks(mHeadingCallBacksLeft, 0);
        QImage next = livePaint(g, *area);
        // The paint settles what it paints from (the layer's height, a text
        // size of 0): the clean paint starts from the same.
        if (const auto settled = viewArea(g); settled != area) {
            if (!settled) return {};
            area = settled;
            next = livePaint(g, *area);
        }
        T::renderedCells(g) = nullptr;
        T::renderedCellBGs(g) = nullptr;
        T::renderedHeading(g) = nullptr;
        QImage clean = livePaint(g, *area);
        ++mStats["paints compared"];
        // The editor draws itself from its own state, which a paint moves on
        // (its scroll along the text follows its size): its cell is left out.
        if (const CellAddress& edited = T::editingCellAsStored(g)) {
            const auto cell = T::rectFromCell(g, edited->Left, edited->Right);
            const QRectF onTarget = QRectF((cell->Left - area->left) * area->scale, (cell->Top - area->top) * area->scale,
                                           cell->Width * area->scale, cell->Height * area->scale)
                                        .adjusted(-2, -2, 2, 2)
                                        .intersected(QRectF(next.rect()));
            for (QImage* image : {&next, &clean}) {
                QPainter painter(image);
                painter.setCompositionMode(QPainter::CompositionMode_Source);
                painter.fillRect(onTarget.toAlignedRect(), Qt::transparent);
            }
        }
        if (next == clean) return {};
        // A picture kept from another paint and one made now come out some
        // levels apart at anti-aliased edges and translucent pixels (drawn
        // whole or in part, copied or blended, a large glyph's edge a
        // fraction of a pixel over, as the font engine's caches stand): only
        // a difference that shows counts.
        const auto apart = [](QRgb a, QRgb b) {
            return std::max({std::abs(qAlpha(a) - qAlpha(b)), std::abs(qRed(a) - qRed(b)),
                             std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))}) > 40;
        };
        for (int y = 0; y < next.height(); ++y)
            for (int x = 0; x < next.width(); ++x)
                if (apart(next.pixel(x, y), clean.pixel(x, y)))
                    return "the paint after a handler called back shows " + hex(next.pixel(x, y)) + " at " + str(x) +
                           "," + str(y) + ", a paint from nothing " + hex(clean.pixel(x, y)) + ", at scale " +
                           str(area->scale);
        return {};
    }
    static std::string hex(QRgb pixel) {
        char text[12];
        std::snprintf(text, sizeof text, "#%08X", pixel);
        return text;
    }

    void step(Subject& s) {
        tabulon& g = *s.grid;
        mMayRaise = false;
        mCallBacksLeft = kCallBacksPerStep;
        mHeadingCallBacksLeft = 1;
        using Op = std::function<void()>;
        const std::vector<Op> operations = {
            // ---- rows ----
            [&] {
                if (g.RowCount() > 150) return;
                const int burst = chance(10) ? 20 : 1;
                note("add " + str(burst) + " rows");
                reorder(s, [&] {
                    for (int k = 0; k < burst; ++k) {
                        if (chance(10)) {
                            g.AddRow(text());
                            continue;
                        }
                        std::vector<QString> cells(std::size_t(below(g.ColumnCount() + 3)));
                        for (QString& cell : cells) cell = text();
                        g.AddRow(cells);
                    }
                });
            },
            [&] {
                // Often the last row, whose addresses move onto the row before it.
                const Int32 r = chance(70) ? below(g.RowCount()) : chance(70) ? g.RowCount() - 1 : row(g);
                note("remove row " + str(r));
                mMayRaise = !isRow(g, r);
                reorder(s, [&] { g.RemoveRow(r); });
            },
            [&] {
                const Int32 r = row(g), c = column(g);
                const QString t = text();
                note("setCell " + str(r) + "," + str(c) + " " + str(t));
                mMayRaise = !isRow(g, r) || !isColumn(g, c);
                g.setCell(r, c, t);
            },
            [&] {
                const Int32 r = row(g), c = column(g);
                mMayRaise = !isRow(g, r) || c < 0;
                switch (below(4)) {
                case 0: {
                    const Int32 type = pick<Int32>({0, 1, 2, 3, 3, 7, -1});
                    note("setCellType " + str(r) + "," + str(c) + " " + str(type));
                    g.setCellType(r, c, type);
                    break;
                }
                case 1: note("setCellChecked " + str(r) + "," + str(c)); g.setCellChecked(r, c, chance(50)); break;
                case 2: note("setCellTag " + str(r) + "," + str(c)); g.setCellTag(r, c, QVariant(below(9))); break;
                default:
                    note("read cell " + str(r) + "," + str(c));
                    mMayRaise = !isRow(g, r) || !isColumn(g, c); // a column the row lacks beyond the count raises
                    (void)g.Cell(r, c);
                    (void)g.CellChecked(r, c);
                    (void)g.CellType(r, c);
                    (void)g.CellTag(r, c);
                }
            },
            [&] {
                const Int32 r = row(g);
                mMayRaise = !isRow(g, r);
                if (chance(50)) {
                    const bool none = chance(30);
                    note(std::string("row picture ") + str(r) + (none ? " none" : ""));
                    g.setRowPicture(r, none ? nullptr : New<framework::Picture>(pick<int>({1, 8, 40}), 8));
                } else {
                    note("row tag " + str(r));
                    g.setRowTag(r, QVariant(below(5)));
                    (void)g.RowTag(r);
                    (void)g.RowPicture(r);
                }
            },
            // ---- columns ----
            [&] {
                if (chance(50) && g.ColumnCount() < 12) {
                    const QString widths = pick<QString>({"50", "*", "20%", "", "2*", "x"});
                    const QString heading = text();
                    note("add column " + str(widths));
                    reorder(s, [&] { g.AddColumn(widths, heading); });
                } else {
                    const Int32 count = pick<Int32>({0, 1, 2, 3, 4, 4, 5, 7, 11, -1});
                    note("column count " + str(count));
                    reorder(s, [&] { setColumnCount(g, count); });
                }
            },
            [&] {
                const QString widths = widthsText(g);
                note("widths " + str(widths));
                g.setColumnWidths(widths);
            },
            [&] {
                // A lower count under the widths translated for more columns,
                // often ones whose last column reaches as far as Int32 goes,
                // painted or not before the next translation.
                const Int32 more = std::max<Int32>(g.ColumnCount(), 2 + below(4));
                const QString widths = chance(30) ? QStringLiteral("100,100,2147483647")
                                       : chance(30) ? widthsText(g)
                                                    : g.ColumnWidths();
                const Int32 count = below(more);
                note("lower column count " + str(count) + " under the widths " + str(widths) + " of " + str(more));
                const bool paint = chance(50);
                reorder(s, [&] {
                    setColumnCount(g, more);
                    g.setColumnWidths(widths);
                    setColumnCount(g, count);
                    if (paint && g.width() > 0 && g.height() > 0) (void)g.grab();
                });
            },
            [&] {
                const Int32 c = column(g);
                switch (below(4)) {
                case 0: {
                    const Int32 type = pick<Int32>({0, 1, 2, 3, 3, 3, 9});
                    note("column type " + str(c) + " " + str(type));
                    g.setColumnType(c, type);
                    break;
                }
                case 1: {
                    const Int32 a = pick<Int32>({0, 1, 2, 3, 5, -2});
                    note("alignment " + str(c) + " " + str(a));
                    g.setColumnAlignment(c, a);
                    break;
                }
                case 2: note("check all " + str(c)); g.setColumnCheckAll(c, chance(70)); break;
                default: note("check all checked " + str(c)); g.setColumnCheckAllChecked(c, chance(50));
                }
            },
            // ---- appearance ----
            [&] {
                const int v = height();
                switch (below(4)) {
                case 0: note("row height " + str(v)); g.setRowHeight(v); break;
                case 1: note("heading height " + str(v)); g.setHeadingHeight(v); break;
                case 2: {
                    const int size = pick<int>({0, 12, 9, 30, -4, 1, 200});
                    note("text size " + str(size));
                    g.setTextSize(size);
                    break;
                }
                default: {
                    const int size = pick<int>({0, 12, 30, -4, 1});
                    note("heading text size " + str(size));
                    g.setHeadingTextSize(size);
                }
                }
            },
            [&] { restyle(g, "appearance", chance(20)); },
            [&] {
                // The band under the heading exactly one row high, where a
                // cell scrolled into view has one position that shows it:
                // the heading takes the rest of the view, or the view
                // shrinks to the heading and a row.
                const double zoom = g.Zoom() > 0 ? g.Zoom() : 1;
                const Int32 rowHeight = pick<Int32>({22, 18, 40});
                Int32 heading = g.HeadingHeight();
                int viewHeight = g.height();
                if (chance(50)) heading = framework::ToInteger(viewHeight / zoom) - rowHeight;
                else viewHeight = framework::ToInteger((double(heading) + rowHeight) * zoom);
                // Only a band that comes out exact, under a heading and in a
                // view that a paint can afford.
                if (heading < 0 || heading > 400 || viewHeight > 1000 ||
                    framework::ToInteger(viewHeight / zoom - heading) != rowHeight)
                    return;
                note("band of one row: row height " + str(rowHeight) + ", heading height " + str(heading) +
                     ", view height " + str(viewHeight));
                g.setRowHeight(rowHeight);
                g.setHeadingHeight(heading);
                g.resize(g.width(), viewHeight);
                if (chance(50)) scrollAndWait(s, row(g), column(g));
            },
            // ---- sorting ----
            [&] {
                // Owners set the field between sorts; one that reversed the
                // display order at once would leave what is kept by display
                // row behind, and is the owner's to avoid.
                // The heading shows the sort column, a field the grid reads
                // as it paints: the owner re-renders to show a new one.
                const Int32 column = pick<Int32>({-1, 0, 1, 2, g.ColumnCount() - 1, g.ColumnCount(), 99});
                if (!T::sortDesending(g) || (column == -1) == (g.SortColumn == -1)) g.SortColumn = column;
                g.reRender();
                g.StringSort = chance(60);
                note("sort column " + str(g.SortColumn) + (g.StringSort ? " text" : " numbers"));
                if (chance(50)) T::addRowCompleteTimer(g)->setMode(framework::Timer::ModeSingle);
            },
            // ---- selection ----
            [&] {
                const Int32 r = row(g), c = column(g);
                const bool on = chance(75);
                switch (below(6)) {
                case 0:
                case 1: note("select row " + str(r) + (on ? "" : " off")); g.setSelected(r, on); break;
                case 2:
                case 3:
                    note("select cell " + str(r) + "," + str(c) + (on ? "" : " off"));
                    if (on && (!isRow(g, r) || c < 0)) s.ownerSelectedOutside = true;
                    g.setSelected(r, c, on);
                    break;
                case 4: note("clear selections"); g.ClearSelections(); break;
                default:
                    g.CellSelectionMode = chance(50);
                    g.SelectionMode = pick<Int32>({0, 1, 2, -1});
                    note(std::string("mode ") + (g.CellSelectionMode ? "cells " : "rows ") + str(g.SelectionMode));
                }
            },
            // ---- scrolling, zoom, size and rendering ----
            [&] {
                const Int32 r = row(g), c = column(g);
                note("scroll into view " + str(r) + "," + str(c));
                g.ScrollCellIntoView(r, c);
            },
            [&] { scrollAndWait(s, row(g), column(g)); },
            [&] {
                const double z = pick<double>({1, 1, 2, 0.5, 3, 0.25, 0, -1, 1e6, 1e-6, kNaN, kInfinity});
                note("zoom " + str(z));
                g.setZoom(z);
                if (chance(80)) C::zoomTimer(g)->Fire();
            },
            [&] {
                const double v = pick<double>({0, 10, 100, 5000, -50, 1e9, -1e9, kNaN});
                const bool x = chance(40);
                note(std::string(x ? "scroll x " : "scroll y ") + str(v));
                x ? g.setScrollPositionX(v) : g.setScrollPositionY(v);
            },
            [&] {
                const QSize size(pick<int>({400, 400, 0, 1, 50, 250, 900}), pick<int>({300, 300, 0, 1, 30, 120, 700}));
                note("resize " + str(size.width()) + "x" + str(size.height()));
                g.resize(size);
            },
            [&] { setRenderMode(g, ""); },
            [&] { renderIntoPicture(g, ""); },
            [&] {
                note("paint");
                // Painting settles the display rows.
                if (g.width() > 0 && g.height() > 0) reorder(s, [&] { (void)g.grab(); });
            },
            [&] {
                const Int32 r = row(g), c = column(g);
                note("invalidate " + str(r) + "," + str(c));
                switch (below(4)) {
                case 0: g.InvalidateCell(r, c); break;
                case 1: g.InvalidateCell(pick<QString>({"3:1", "x", ":", "-4:-9", "99999999999:1", "1:2:3"})); break;
                case 2: g.InvalidateRow(r); break;
                default: g.reRender();
                }
            },
            [&] {
                g.PrettyZoom = chance(20);
                g.ColumnsResizable = chance(80);
                g.DragReorderRows = chance(20);
                note("flags");
            },
            [&] {
                const Int32 x = pick<Int32>({0, 5, 150, 399, -1, INT_MAX, INT_MIN}), y = pick<Int32>({0, 10, 30, 200, -7, INT_MAX});
                note("hit test " + str(x) + "," + str(y));
                (void)g.RowFromXY(x, y);
                (void)g.ColumnFromXY(x, y);
            },
            // ---- input events ----
            [&] {
                s.setKeys(chance(25), chance(20), chance(10));
                note("keys");
            },
            [&] {
                const QPoint p = point(g);
                const bool right = chance(10);
                const Qt::MouseButton button = right ? Qt::RightButton : Qt::LeftButton;
                note(std::string("press ") + str(p.x()) + "," + str(p.y()) + (right ? " right" : ""));
                press(s, p, button);
                if (right) release(s, p, button);
            },
            [&] {
                const QPoint p = point(g);
                note("move " + str(p.x()) + "," + str(p.y()));
                mouse(s, QEvent::MouseMove, p, Qt::NoButton);
            },
            [&] {
                const QPoint p = point(g);
                note("release " + str(p.x()) + "," + str(p.y()));
                release(s, p);
            },
            [&] {
                const QPoint p = point(g);
                note("double click " + str(p.x()) + "," + str(p.y()));
                doubleClick(s, p);
            },
            [&] {
                // The heading right of the grid's columns: over the columns a
                // lower count removed, or the layer they do not fill.
                const auto& widths = g.CachedColumnWidths;
                double right = 0;
                for (std::size_t c = 0; c < widths.size() && Int32(c) < g.ColumnCount(); ++c) right += widths[c];
                const double beyond = std::max(1.0, std::min(double(g.ScrollingLayerWidth()) - right, 1e6));
                const double x = right + 1 + below(int(beyond));
                const double zoom = g.Zoom() > 0 ? g.Zoom() : 1;
                if (x * zoom < g.ScrollPositionX() || x * zoom >= g.ScrollPositionX() + g.width())
                    g.setScrollPositionX(x * zoom - g.width() / 2.0);
                const QPoint p(view(g, x, 0).x(), framework::ToInteger(g.HeadingHeight() * zoom / 2));
                note("heading click right of the columns at " + str(x) + ": " + str(p.x()) + "," + str(p.y()));
                click(s, p);
            },
            [&] { typeKey(s); },
            [&] { typeKey(s); },
            [&] {
                // As a user opens an edit: a click on a cell, then a double click on it.
                if (g.RowCount() == 0 || g.ColumnCount() == 0) return;
                const Int32 r = below(g.RowCount()), c = below(g.ColumnCount());
                if (chance(60)) g.setColumnType(c, tabulon::CellTypeEditable);
                const auto cell = T::rectFromCell(g, r, c);
                const QPoint p = view(g, cell->Left + cell->Width / 2.0, cell->Top + cell->Height / 2.0);
                note("open " + str(r) + "," + str(c) + " at " + str(p.x()) + "," + str(p.y()));
                click(s, p);
                doubleClick(s, p);
            },
            [&] {
                const QPoint p = point(g);
                const int notch = pick<int>({120, -120, 40, -360, 1200});
                const bool ctrl = chance(15);
                note("wheel " + str(notch) + (ctrl ? " ctrl" : ""));
                QWheelEvent event(QPointF(p), QPointF(g.mapToGlobal(p)), QPoint(), QPoint(chance(20) ? notch : 0, notch),
                                  Qt::NoButton, ctrl ? Qt::ControlModifier : Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(&g, &event);
            },
            [&] {
                const double value = pick<double>({0.1, -0.1, 0.5, -0.9, 3, 1e6, kNaN});
                const QPoint p = point(g);
                note("pinch " + str(value));
                QNativeGestureEvent event(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2, QPointF(p),
                                          QPointF(p), QPointF(g.mapToGlobal(p)), value, QPointF());
                QApplication::sendEvent(&g, &event);
            },
            [&] {
                const QPoint p = point(g);
                const int which = below(4);
                QMimeData data;
                if (chance(85)) data.setText(text());
                note("drag " + str(which) + " " + str(p.x()) + "," + str(p.y()) + " " + str(data.text()));
                if (which == 2 && chance(70)) drag(s, 1, p, data); // as the platform does, a move before the drop
                drag(s, which, p, data);
            },
            [&] {
                const bool cut = chance(40);
                const bool menu = chance(70);
                note(std::string(cut ? "cut" : "copy") + (menu ? " from the menu" : ""));
                reorder(s, [&] {
                    if (menu) {
                        const auto item = cut ? framework::EditCut() : framework::EditCopy();
                        framework::Application::RunGuarded([&] { (void)framework::ChooseMenuItem(*s.bar, item); });
                    } else {
                        cut ? (void)g.EditCut_Action() : (void)g.EditCopy_Action();
                    }
                });
            },
            [&] {
                const bool out = chance(50);
                note(out ? "focus out" : "focus in");
                if (out) g.clearFocus();
                else g.setFocus();
            },
            // ---- timers ----
            [&] { fireTimer(s); },
            [&] { fireTimer(s); },
            [&] {
                note("settle rows");
                reorder(s, [&] { T::addRowCompleteTimer(g)->Fire(); });
            },
            // ---- the owner ----
            [&] { attachOwner(s); },
        };
        try {
            operations[std::size_t(below(int(operations.size())))]();
        } catch (const framework::NilObjectException& e) {
            // A closed grid has given up what its canvas held: a direct call may raise.
            if (!mMayRaise && !s.grid->IsClosed()) ADD_FAILURE() << "a call inside the grid raised: " << e.what() << after();
        } catch (const framework::OutOfBoundsException& e) {
            if (!mMayRaise) ADD_FAILURE() << "a call inside the grid raised: " << e.what() << after();
        } catch (const std::exception& e) {
            ADD_FAILURE() << "a call raised " << e.what() << after();
        }
    }

    void typeKey(Subject& s) {
        tabulon& g = *s.grid;
        struct Key {
            Qt::Key key;
            const char* name;
            QString text;
        };
        const Key k = pick<Key>({{Qt::Key_Left, "left", {}},
                                 {Qt::Key_Right, "right", {}},
                                 {Qt::Key_Up, "up", {}},
                                 {Qt::Key_Down, "down", {}},
                                 {Qt::Key_Return, "return", "\r"},
                                 {Qt::Key_Return, "return", "\r"},
                                 {Qt::Key_Escape, "escape", "\x1b"},
                                 {Qt::Key_Tab, "tab", "\t"},
                                 {Qt::Key_Backtab, "backtab", {}},
                                 {Qt::Key_Backspace, "backspace", "\b"},
                                 {Qt::Key_Delete, "delete", "\x7f"},
                                 {Qt::Key_Home, "home", {}},
                                 {Qt::Key_PageDown, "page down", {}},
                                 {Qt::Key_A, "a", "a"},
                                 {Qt::Key_5, "5", "5"},
                                 {Qt::Key_Space, "space", " "},
                                 {Qt::Key_unknown, "emoji", QStringLiteral("😀")},
                                 {Qt::Key_unknown, "hebrew", QStringLiteral("ש")}});
        note(std::string("key ") + k.name);
        // Return and Tab store what the editor holds into its cell: an edit is never lost.
        const CellAddress edited = T::editingCellAsStored(g);
        const bool stores =
            (k.key == Qt::Key_Return || k.key == Qt::Key_Tab) && edited && T::edit(g)->HasFocus() && !g.IsClosed();
        const tabulon::GridRowRef editedRow = stores ? T::lastEditingRow(g) : nullptr;
        const Int32 column = stores ? edited->Right : -1;
        const QString typed = stores ? T::edit(g)->Text() : QString();
        key(s, k.key, k.text);
        if (!stores) return;
        ++mStats["edits stored by a key"];
        const Int32 found = T::findRow(g, editedRow);
        if (found >= 0 && column < g.ColumnCount() && g.Cell(found, column) != typed)
            ADD_FAILURE() << k.name << " lost the edit: the cell holds " << str(g.Cell(found, column)) << ", not "
                          << str(typed) << after();
    }

    void fireTimer(Subject& s) {
        tabulon& g = *s.grid;
        std::vector<std::pair<std::string, framework::Timer*>> timers;
        const char* gridNames[] = {"add rows", "holding", "hovering", "zoom re-render", "sort", "scroll to"};
        int k = 0;
        for (const auto& t : T::timers(g)) timers.emplace_back(gridNames[k++], t.get());
        const char* canvasNames[] = {"mover", "refresh", "drag scroll", "zoom", "zoom snap-back", "re-render zoom"};
        k = 0;
        for (const auto& t : C::timers(g)) timers.emplace_back(canvasNames[k++], t.get());
        for (const auto& bar : {C::scrollH(g), C::scrollV(g)})
            if (bar) timers.emplace_back("bar fade", bar->VisibleTimer.get());
        CellEdit& edit = *T::edit(g);
        timers.emplace_back("caret", &E::caretTimer(edit));
        timers.emplace_back("editor render", &E::renderTimer(edit));
        timers.emplace_back("triple click", &E::tripleClickTimer(edit));
        const auto& [name, timer] = timers[std::size_t(below(int(timers.size())))];
        s.now += pick<double>({1'000, 20'000, 100'000, 1e6});
        if (!timer || !timer->IsRunning()) return;
        note("fire " + name);
        // The sorts and the settling of rows that arrived reorder.
        if (timer == T::sortTimer(g).get() || timer == T::addRowCompleteTimer(g).get()) reorder(s, [&] { timer->Fire(); });
        else timer->Fire();
    }

    std::string after() const {
        return "\nseed " + std::to_string(mSeed) + ", operation " + std::to_string(mLog.size()) + ", after:" +
               lastOperations(mLog, 16);
    }

    unsigned mSeed = 0;

public:
    std::map<std::string, int> mStats;

private:
    std::mt19937 mRandom;
    bool mTrace;
    std::vector<std::string> mLog;
};

unsigned environmentNumber(const char* name, unsigned fallback) {
    bool ok = false;
    const unsigned value = qEnvironmentVariable(name).toUInt(&ok);
    return ok ? value : fallback;
}

TEST(GridRandomOperations, ASeededFloodOfCallsAndEventsLeavesTheGridSound) {
    const unsigned first = environmentNumber("TABULON_RANDOM_FIRST_SEED", 1);
    const unsigned seeds = environmentNumber("TABULON_RANDOM_SEEDS", 5);
    const int steps = int(environmentNumber("TABULON_RANDOM_STEPS", 2000));
    for (unsigned seed = first; seed < first + seeds; ++seed) {
        // One seed in five at a backing scale of 2; every other one with
        // columns that leave the right of the layer uncovered.
        Subject subject(seed % 5 == 3 ? 2 : 1, seed % 2 == 0);
        RandomOperations operations(seed);
        const bool sound = operations.run(subject, steps, seed);
        // Every other seed goes on after the grid closed: what still reaches it
        // must find it sound too.
        if (sound && seed % 2 == 1) {
            subject.grid->CloseControl();
            operations.run(subject, steps / 10, seed);
        }
        if (qEnvironmentVariableIsSet("TABULON_RANDOM_STATS"))
            for (const auto& [what, count] : operations.mStats) std::fprintf(stderr, "seed %u: %s %d\n", seed, what.c_str(), count);
    }
}

} // namespace
} // namespace grid_random_test
// ---- the sequences it found, kept ----

namespace grid_random_test {
namespace {

using grid_interaction_test::Cells;
using grid_interaction_test::Rows;

class RandomRegressions : public grid_interaction_test::GridInteraction {
protected:
    // Rows "r0".."r9" shown in descending order of column 0.
    void sortDescending() {
        grid->SortColumn = 0;
        T::sortDesending(*grid) = true;
        T::doSort(*grid, T::sortTimer(*grid).get());
        ASSERT_EQ(grid->Cell(0, 0), "r9c0");
    }
    // The grid's live paint of an area of its layer at scale 1, as the
    // cached layer is painted; afresh, from no cached picture.
    QImage paint(const QRect& area) {
        framework::Picture picture(area.width(), area.height());
        EXPECT_TRUE(T::paint(*grid, *picture.Graphics(), area.x(), area.y(), area.width(), area.height(), 1, area.x(),
                             area.y()));
        return picture.Image().copy();
    }
    QImage paintAfresh(const QRect& area) {
        grid->reRender();
        return paint(area);
    }
};

// A row arriving under a descending order moves every display row one down.
// The selection and the current cell stay on the rows the user chose: a
// click elsewhere deselects the old row (no phantom row, selected by its
// flag alone, for a cut to remove), and Return flips the chosen row's box.
TEST_F(RandomRegressions, RowsArrivingUnderADescendingOrderLeaveTheSelectionAndCurrentCellOnTheirRows) {
    sortDescending();
    click(at(2, 1)); // "r7"
    grid->AddRow({"new", "", "", ""});
    click(at(5, 1)); // "r5", as "r7" is at 3 now
    EXPECT_EQ(selectedRows(), Rows{5});
    EXPECT_TRUE(grid->EditCut_Action());
    EXPECT_EQ(grid->RowCount(), 10);
    EXPECT_EQ(grid->Cell(3, 0), "r7c0");
    EXPECT_EQ(grid->Cell(5, 0), "r4c0");

    grid->setColumnType(3, tabulon::CellTypeCheckBox);
    click(at(1, 3, 60)); // "r9", beside its box
    grid->AddRow({"newer", "", "", ""});
    key(Qt::Key_Return);
    EXPECT_TRUE(grid->CellChecked(2, 3)); // "r9"
    EXPECT_FALSE(grid->CellChecked(1, 3));
    EXPECT_EQ(selectedRows(), Rows{2});
}

} // namespace
} // namespace grid_random_test

namespace grid_random_test {
namespace {

// The cells a lower column count removes take their selection and their
// edit with them: no key is left without its flag, and Return on the edit
// of a removed column stores nowhere instead of raising.
TEST_F(RandomRegressions, LoweringTheColumnCountDropsTheRemovedCellsSelectionAndEdit) {
    grid->CellSelectionMode = true;
    grid->setColumnType(3, tabulon::CellTypeEditable);
    T::setEditingCell(*grid, MakeCellAddress(4, 3));
    type("typed");
    grid->setSelected(2, 3, true);
    grid->setSelected(2, 1, true);
    grid->setSelected(4, 3, false);
    grid->setColumnCount(3);
    EXPECT_EQ(edited(), std::pair(-2, -2));
    EXPECT_FALSE(editor().Visible());
    EXPECT_EQ(T::selectedCells(*grid)->Keys(), std::vector<framework::DictionaryKey>{QStringLiteral("2:1")});
    key(Qt::Key_Return);
    grid->setColumnCount(4);
    EXPECT_EQ(selectedCells(), (Cells{{2, 1}}));
    EXPECT_EQ(grid->Cell(4, 3), "");
}

} // namespace
} // namespace grid_random_test

namespace grid_random_test {
namespace {

// At the deepest zoom a heading cell is millions of pixels high, and its
// shading, a line per pixel row, took half a minute a paint. Only the rows
// the context can reach are shaded now, to the same pixels. A cell as wide
// as Int32 goes outlines the sorted column without overflowing.
TEST_F(RandomRegressions, AHeadingCellMillionsOfPixelsHighOrWideShadesOnlyWhatItsClipReaches) {
    // Rows top to top + 40 of a heading cell of that height.
    const auto shade = [&](int height, int top, int width = 30) {
        framework::Picture picture(30, 40);
        framework::Graphics g(picture.Image());
        T::standardHeadingBackgroundPaint(*grid, *g.Clip(0, -top, width, height), 1);
        return picture.Image().copy();
    };
    for (const Int32 sortColumn : {-1, 1}) {
        grid->SortColumn = sortColumn;
        framework::Picture whole(30, 200);
        framework::Graphics g(whole.Image());
        T::standardHeadingBackgroundPaint(*grid, g, 1);
        for (const int top : {0, 75, 100, 160})
            EXPECT_EQ(shade(200, top), whole.Image().copy(0, top, 30, 40)) << "sort column " << sortColumn << " top " << top;
        const QImage deep = shade(20'000'000, 10'000'000);
        EXPECT_NE(qAlpha(deep.pixel(15, 20)), 0) << "sort column " << sortColumn;
        EXPECT_EQ(shade(40, 0, INT_MAX), shade(40, 0)) << "sort column " << sortColumn;
    }
}

} // namespace
} // namespace grid_random_test

namespace grid_random_test {
namespace {

// A grid whose columns were all taken away paints no cell: the widths last
// translated still had some, and the paint read column 0 of rows that have
// no cells any more, raising out of the paint.
TEST_F(RandomRegressions, AGridWithNoColumnsLeftPaintsNoCell) {
    grid->setColumnCount(0);
    (void)grid->grab();
    grid->AddRow(std::vector<QString>{});
    settleRows();
    (void)grid->grab();
    EXPECT_EQ(grid->RowCount(), 11);
}

} // namespace
} // namespace grid_random_test

namespace grid_random_test {
namespace {

// A range from an anchor outside the grid selects only what lies within it:
// Shift and an arrow in a grid whose columns were taken away made keys of
// column -1, and an anchor as far off as Int32 goes walked billions of rows.
TEST_F(RandomRegressions, ARangeFromAnAnchorOutsideTheGridSelectsOnlyCellsOfTheGrid) {
    grid->CellSelectionMode = true;
    grid->SelectionMode = 1;
    click(at(2, 1));
    setKeys(true, false);
    key(Qt::Key_Right);
    grid->setColumnCount(0);
    key(Qt::Key_Right);
    EXPECT_EQ(T::selectedCells(*grid)->Count(), 0);

    grid->setColumnCount(4);
    setKeys(false, false);
    click(at(3, 2));
    grid->setSelected(3, 2, false);
    grid->setSelected(INT_MIN, 0, true); // the owner's key outside the grid, now the only one
    setKeys(true, false);
    key(Qt::Key_Down);
    EXPECT_EQ(selectedCells(), (Cells{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2},
                                      {3, 0}, {3, 1}, {3, 2}, {4, 0}, {4, 1}, {4, 2}}));
}

} // namespace
} // namespace grid_random_test

namespace grid_random_test {
namespace {

// A sort asked for while an edit is open follows the edited row only while
// the edit lasts: once it has ended and the user has moved on, the sort takes
// neither the current cell back to that row nor the view to it.
TEST_F(RandomRegressions, ASortAfterTheEditEndedLeavesTheCurrentCellAndTheViewAlone) {
    grid->SortColumn = 0;
    grid->setColumnType(1, tabulon::CellTypeEditable);
    T::setEditingCell(*grid, MakeCellAddress(2, 1));
    grid->AddRow({"", "", "", ""}); // sorts first
    settleRows(); // asks for the sort, the edit open
    key(Qt::Key_Escape);
    ASSERT_EQ(edited(), std::pair(-2, -2));
    click(at(6, 2));
    // The edit scrolled its cell into view: the target stays on that cell's row.
    const CellAddress& target = T::destinationCell(*grid);
    ASSERT_TRUE(target);
    const auto targetRow = T::getSortedRow(*grid, target->Left);
    fireSort();
    EXPECT_EQ(current(), std::pair(7, 2));
    EXPECT_TRUE(T::getSortedRow(*grid, target->Left) == targetRow);
    EXPECT_EQ(target->Right, 1);
}

// The heading, pinned to the view's top, lies at a fraction of a layer unit
// when the view is zoomed and scrolled. Drawn in part, into a picture of a
// few pixels as the cached layer repaints a small area, it left the last
// pixel row it reached unpainted, or one more than the whole strip there:
// what a paint showed depended on the part kept from an earlier one.
TEST_F(RandomRegressions, AHeadingDrawnInPartShowsWhatTheWholeStripShowsThere) {
    const struct {
        const char* name;
        double scrollY; // view pixels, at a zoom of 8
        QRect area; // layer units, painted at scale 1
    } cases[] = {
        {"the strip's top inside the area", 10, {150, 1, 50, 4}},
        {"the strip's bottom inside the area", 10, {20, 15, 30, 10}},
        {"the strip's bottom at a fraction past the area's", 126, {0, 16, 40, 20}},
    };
    grid->setColumnType(2, tabulon::CellTypeCheckBox);
    grid->setColumnCheckAll(2, true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setZoomNow(8);
        grid->setScrollPositionY(c.scrollY);
        ASSERT_EQ(grid->ScrollPositionY(), c.scrollY);
        const QRect layer(0, 0, grid->ScrollingLayerWidth(), grid->ScrollingLayerHeight());
        const QImage whole = paintAfresh(layer).copy(c.area); // the strip whole: the reference
        EXPECT_EQ(paint(c.area), whole) << "from the whole strip kept";
        EXPECT_EQ(paintAfresh(c.area), whole) << "from nothing";
    }
}

// A click on a heading makes its column the sort column: the heading shows
// that at once, not only once the sort it asks for has run, which on a grid
// without rows never comes.
TEST_F(RandomRegressions, AHeadingClickShowsTheNewSortColumnAtOnce) {
    const struct {
        const char* name;
        bool rows;
        bool sorted; // the sort asked for has run
    } cases[] = {
        {"before the sort runs", true, false},
        {"a grid without rows", false, true},
    };
    const QRect strip(0, 0, 400, kHeading);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        grid->SortColumn = 0;
        if (!c.rows)
            while (grid->RowCount() > 0) grid->RemoveRow(0);
        (void)paintAfresh(strip);
        click(heading(150));
        ASSERT_EQ(grid->SortColumn, 1);
        if (c.sorted) fireSort();
        const QImage shown = paint(strip);
        EXPECT_EQ(shown, paintAfresh(strip));
    }
}

// The layer is painted at once in the cached mode, also by the re-render
// AddColumn asks for before the column's title is in place: the view, and
// the heading kept from that paint, showed the new column without it.
TEST_F(RandomRegressions, AColumnAddedInTheCachedModeShowsItsTitle) {
    grid->setrenderMode(ruVexGlidepane::RenderModeBitmap);
    grid->setColumnCount(3);
    grid->setColumnWidths("100,100,100");
    grid->ColumnHeadings = {"one", "two", "three"};
    grid->reRender();
    const auto strip = [&] { return grid->grab().toImage().copy(0, 0, 400, kHeading); };
    (void)strip(); // the cached layer, drawn once, is painted in place from now on
    grid->AddColumn("300", "four"); // widens the layer, which is painted anew at once
    const QImage shown = strip();
    grid->reRender();
    EXPECT_EQ(shown, strip());
}

// A handler that selects the row of the cell it is drawing the background
// of: the text layer, drawn after it as the cell was (not selected), was
// kept, so the next paint showed the row selected but its text not.
TEST_F(RandomRegressions, ACellSelectedByItsOwnBackgroundHandlerIsPaintedSelectedNextTime) {
    grid->setListHighlightColor(framework::Color(0x3050F0));
    grid->setListHighlightedTextColor(framework::Color(0xFFFF00));
    bool first = true;
    grid->CellBackgroundPaint.Attach([&](framework::Graphics&, int row, int column) {
        if (row == 2 && column == 0 && std::exchange(first, false)) grid->setSelected(2, true);
        return false;
    });
    const QRect view(0, 0, 400, 300);
    (void)paint(view);
    ASSERT_FALSE(first);
    const QImage next = paint(view);
    EXPECT_EQ(next, paintAfresh(view));
}

// InvalidateRow settles the rows that arrived under a descending order
// first, which re-renders, and in the cached mode paints the layer at once:
// a handler that set a row picture there dropped the picture caches, and
// the cell pictures were then dropped from a cache that had gone.
TEST_F(RandomRegressions, InvalidatingARowWhoseSettlingPaintDroppedTheCachesRaisesNothing) {
    grid->setrenderMode(ruVexGlidepane::RenderModeBitmap);
    sortDescending();
    (void)grid->grab(); // the cached layer, drawn once, is painted in place from now on
    grid->CellBackgroundPaint.Attach([&](framework::Graphics&, int, int) {
        grid->setRowPicture(0, nullptr);
        return false;
    });
    grid->AddRow({"new", "", "", ""});
    EXPECT_NO_THROW(grid->InvalidateRow(3));
}

// Beside a row picture the editor stands a row's height right of its cell's
// left edge: placed before it took its row's new height, it stood by the old
// one at the first paint after the rows' height changed.
TEST_F(RandomRegressions, AnEditorBesideARowPictureStandsByItsRowsNewHeight) {
    grid->setColumnType(0, tabulon::CellTypeEditable);
    grid->setRowPicture(2, framework::New<framework::Picture>(8, 8));
    T::setEditingCell(*grid, MakeCellAddress(2, 0));
    const QRect view(0, 0, 400, 300);
    (void)paint(view);
    ASSERT_EQ(editor().Left, kRowHeight);
    grid->setRowHeight(40);
    (void)paint(view);
    EXPECT_EQ(editor().Left, 40);
}

// Settling the rows that arrived under a descending order re-rendered, and
// in the cached mode painted the layer at once: a handler that added a row
// in that paint moved the display rows again while the release that had
// asked to settle them (after its HeaderPressed handler added one) took
// each address's row, so the current cell went with the wrong row through
// the reversal.
TEST_F(RandomRegressions, RowsAHandlerAddsWhileTheRowsSettleLeaveTheCurrentCellOnItsRow) {
    grid->setrenderMode(ruVexGlidepane::RenderModeBitmap);
    sortDescending();
    (void)grid->grab(); // the cached layer, drawn once, is painted in place from now on
    press(at(2, 1)); // "r7"
    grid->HeaderPressed.Attach([&](int) {
        grid->AddRow({"new", "", "", ""});
        return false;
    });
    bool first = true;
    grid->CellTextPaint.Attach([&](framework::Graphics&, int, int, int, int) {
        if (std::exchange(first, false)) grid->AddRow({"newer", "", "", ""});
        return false;
    });
    release(heading(50)); // reverses
    ASSERT_FALSE(first);
    const auto [row, column] = current();
    ASSERT_GE(row, 0);
    EXPECT_EQ(grid->Cell(row, 0), "r7c0");
    EXPECT_EQ(column, 1);
}

// A heading picture is kept for the scale it was drawn at: one drawn at
// another whose strip came out as many pixels wide (a strip of a pixel or
// less at both) was drawn again as if it were this scale's.
TEST_F(RandomRegressions, AHeadingDrawnAtAnotherScaleIsDrawnAnew) {
    grid->setColumnCount(1);
    grid->setColumnWidths("1");
    grid->setHeadingHeight(1);
    framework::Picture half(2, 2);
    EXPECT_TRUE(T::paint(*grid, *half.Graphics(), 0, 0, 4, 4, 0.5, 0, 0));
    const QRect strip(0, 0, 1, 1);
    const QImage shown = paint(strip);
    EXPECT_EQ(shown, paintAfresh(strip));
}

} // namespace
} // namespace grid_random_test
