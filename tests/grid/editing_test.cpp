// In-place editing: opening, moving and closing the edit, storing it, the Tab
// walk, the edit's row through sorts, arrivals and removals, placing the
// editor and dropping text on it.
#include "tests/grid/InteractionFixture.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <stdexcept>

namespace grid_interaction_test {
namespace {

// Logs the cell focus events as "got row,column" and "lost row,column" in the order they are
// raised, so a test can compare a whole sequence, including cells opened only in passing.
class Editing : public GridInteraction {
protected:
    std::vector<QString> log;

    void SetUp() override {
        GridInteraction::SetUp();
        grid->CellGotFocus.Attach([this](int r, int c) { log.push_back(QStringLiteral("got %1,%2").arg(r).arg(c)); });
        grid->CellLostFocus.Attach([this](int r, int c) { log.push_back(QStringLiteral("lost %1,%2").arg(r).arg(c)); });
    }
    // The handlers write to log through this, so they are detached before the fixture's members
    // are destroyed. The base TearDown runs first; focus events it raises still find log alive.
    void TearDown() override {
        GridInteraction::TearDown();
        grid->CellGotFocus.Detach();
        grid->CellLostFocus.Detach();
    }
    void open(int row, int column) { T::setEditingCell(*grid, MakeCellAddress(row, column)); }
    void setTypes(std::initializer_list<int> types) {
        int c = 0;
        for (int t : types) grid->setColumnType(c++, t);
    }
    static constexpr int E = tabulon::CellTypeEditable;
    static constexpr int N = tabulon::CellTypeNormal;
};

TEST_F(Editing, AnEditOpensLoadedAndSelectedAndEveryMoveLeavesTheOldCellFirst) {
    grid->setColumnAlignment(1, tabulon::AlignRight);
    open(2, 1);
    EXPECT_EQ(log, std::vector<QString>{"got 2,1"});
    CellEdit& e = editor();
    EXPECT_EQ(e.Text(), "r2c1");
    // The text r2c1 has four characters, so a start of 0 with a length of 4 selects all of it and
    // the next typed character replaces it.
    EXPECT_EQ(e.SelStart(), 0);
    EXPECT_EQ(e.SelLength(), 4);
    EXPECT_EQ(e.Alignment(), tabulon::AlignRight);
    EXPECT_TRUE(e.HasFocus());
    EXPECT_TRUE(e.Active());
    EXPECT_TRUE(e.Visible());
    EXPECT_EQ(e.Width(), 100);
    EXPECT_EQ(e.Height, 22);
    EXPECT_EQ(current(), std::pair(2, 1));
    EXPECT_EQ(selectedRows(), Rows{2});
    EXPECT_EQ(T::destinationCell(*grid)->Left, 2);

    // The same cell again is left and opened anew, from its stored text.
    type("typed");
    log.clear();
    open(2, 1);
    EXPECT_EQ(log, (std::vector<QString>{"lost 2,1", "got 2,1"}));
    EXPECT_EQ(e.Text(), "r2c1");

    log.clear();
    grid->CellSelectionMode = true;
    open(3, 2);
    EXPECT_EQ(log, (std::vector<QString>{"lost 2,1", "got 3,2"}));
    EXPECT_EQ(selectedCells(), (Cells{{3, 2}}));

    log.clear();
    T::setEditingCell(*grid, nullptr);
    EXPECT_EQ(log, std::vector<QString>{"lost 3,2"});
    EXPECT_FALSE(e.Visible());
    EXPECT_FALSE(e.HasFocus());
    EXPECT_TRUE(grid->hasFocus());

    // An address outside the grid closes like Nil.
    open(2, 1);
    open(-1, 1);
    EXPECT_EQ(edited(), std::pair(-2, -2));
    open(2, 1);
    // The grid has rows 0 to 9, so row 10 is the first one past the end. edited() gives (-2, -2)
    // when no edit is open.
    open(10, 1);
    EXPECT_EQ(edited(), std::pair(-2, -2));

    // The row picture takes its square off the editor's width.
    grid->setRowPicture(4, framework::New<framework::Picture>(4, 4));
    open(4, 0);
    // Column 0 is 100 wide and the row 22 high: the square picture takes 22, which leaves 78.
    EXPECT_EQ(e.Width(), 78);
}

TEST_F(Editing, EscapeDropsTheTextReturnAndTabStoreIt) {
    setTypes({E, E, N, N});
    open(2, 1);
    type("dropped");
    log.clear();
    key(Qt::Key_Escape);
    EXPECT_EQ(grid->Cell(2, 1), "r2c1");
    EXPECT_EQ(log, std::vector<QString>{"lost 2,1"});
    EXPECT_FALSE(editor().Visible());
    EXPECT_TRUE(grid->hasFocus());

    open(2, 1);
    type("stored");
    key(Qt::Key_Return);
    EXPECT_EQ(grid->Cell(2, 1), "stored");
    EXPECT_EQ(edited(), std::pair(-2, -2));

    open(2, 1);
    type("tabbed");
    key(Qt::Key_Tab);
    EXPECT_EQ(grid->Cell(2, 1), "tabbed");
    // From column 1 the walk passes the Normal columns 2 and 3, wraps and stops at the editable
    // column 0.
    EXPECT_EQ(edited(), std::pair(2, 0));
}

TEST_F(Editing, InTheSortColumnReturnAlwaysResortsTabOnlyWhenTheTextChanged) {
    setTypes({E, E, N, N});
    grid->SortColumn = 1;
    // Reads whether a sort is pending from the timer's mode instead of letting it fire, so the
    // rows stay in place between the steps.
    const auto sortScheduled = [&] { return T::sortTimer(*grid)->Mode() == framework::Timer::ModeSingle; };
    const auto unschedule = [&] { T::sortTimer(*grid)->setMode(framework::Timer::ModeOff); };

    open(2, 1);
    key(Qt::Key_Return);
    EXPECT_TRUE(sortScheduled());
    // Without this the sort left pending by Return would make the check after Tab fail.
    unschedule();
    open(2, 1);
    key(Qt::Key_Tab);
    EXPECT_FALSE(sortScheduled());
    open(2, 1);
    type("x");
    key(Qt::Key_Tab);
    EXPECT_TRUE(sortScheduled());
}

TEST_F(Editing, TabWalksAlongTheRowOpeningEachCellOnTheWayAndWraps) {
    struct Case {
        const char* name;
        std::vector<int> types;
        int from;
        bool shift;
        std::vector<QString> events;
    };
    // The events hold a lost and got pair for each step. With Editable, Normal, Editable, Normal
    // from column 2, the walk opens column 3, leaves it because it is Normal, wraps to column 0
    // and stays there. Where column 1 alone is editable it goes round through 2, 3 and 0 and ends
    // where it began.
    const Case cases[] = {
        {"Editable, Normal, Editable", {E, N, E, N}, 0, false, {"lost 2,0", "got 2,1", "lost 2,1", "got 2,2"}},
        {"on from the last column", {E, N, E, N}, 2, false, {"lost 2,2", "got 2,3", "lost 2,3", "got 2,0"}},
        {"Shift-Tab from column 0", {E, N, E, N}, 0, true, {"lost 2,0", "got 2,3", "lost 2,3", "got 2,2"}},
        {"the one editable cell again",
         {N, E, N, N},
         1,
         false,
         {"lost 2,1", "got 2,2", "lost 2,2", "got 2,3", "lost 2,3", "got 2,0", "lost 2,0", "got 2,1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int k = 0; k < kColumns; ++k) grid->setColumnType(k, c.types[std::size_t(k)]);
        open(2, c.from);
        type("typed");
        log.clear();
        setKeys(c.shift, false);
        key(Qt::Key_Tab);
        setKeys(false, false);
        EXPECT_EQ(log, c.events);
        // The cell it ends on is loaded from its stored text, all of it selected.
        const auto [row, column] = edited();
        EXPECT_EQ(editor().Text(), grid->Cell(row, column));
        EXPECT_EQ(editor().SelLength(), grid->Cell(row, column).size());
        key(Qt::Key_Escape);
    }
}

TEST_F(Editing, TabInARowWithoutAnEditableCellStopsWhereItStartedAfterOnePass) {
    setTypes({N, E, N, N});
    int opened = 0;
    // Ends a walk that fails to stop: past 20 openings it throws, which fails the test instead of
    // hanging it.
    grid->CellGotFocus.Attach([&](int, int) {
        if (++opened > 20) throw std::runtime_error("the walk does not end");
    });
    open(2, 1);
    grid->setColumnType(1, N); // changed while it is edited
    opened = 0;
    // Called directly so that an exception from the handler reaches EXPECT_NO_THROW; sent as a key
    // event it would have to pass through Qt's event delivery, which does not support exceptions.
    EXPECT_NO_THROW(T::editKeyDown(*grid, "\t"));
    // Columns 2, 3, 0 and then 1 again. The count was reset above, so the opening by open() is not
    // in it.
    EXPECT_EQ(opened, 4);
    EXPECT_EQ(edited(), std::pair(2, 1));
}

TEST_F(Editing, TheTabWalkReadsShiftOnce) {
    setTypes({E, N, N, E});
    // Shift changes while the walk goes: it keeps the direction it began with.
    grid->CellGotFocus.Attach([&](int, int) { setKeys(true, false); });
    open(2, 0);
    // The open above raised CellGotFocus and so set Shift; it is cleared for the walk to begin
    // forwards. The handler sets it again at column 1, where a walk that read it anew would turn
    // back to the editable column 0 instead of reaching column 3.
    setKeys(false, false);
    T::editKeyDown(*grid, "\t");
    EXPECT_EQ(edited(), std::pair(2, 3));
}

// ---- the edit's row while display rows move ----

TEST_F(Editing, ASortKeepsWhatIsBeingTypedAndTheEditOnItsRow) {
    // Column 0 gets k9 down to k0, so an ascending sort reverses the rows: row 2, with k7, goes to
    // row 7, and row 7, with k2, comes to row 2.
    for (int r = 0; r < 10; ++r) grid->setCell(r, 0, QStringLiteral("k%1").arg(9 - r));
    grid->SortColumn = 0;
    open(2, 1);
    type("typed");
    T::doSort(*grid, nullptr);
    fireSort();
    EXPECT_EQ(edited(), std::pair(7, 1));
    EXPECT_EQ(grid->Cell(7, 0), "k7");
    EXPECT_EQ(editor().Text(), "typed");
    key(Qt::Key_Return);
    EXPECT_EQ(grid->Cell(7, 1), "typed");
    EXPECT_EQ(grid->Cell(2, 1), "r7c1");
}

TEST_F(Editing, RowsArrivingInDescendingOrderDoNotMoveTheEditToAnotherRow) {
    grid->SortColumn = 0;
    T::sortDesending(*grid) = true;
    fireSort();
    ASSERT_EQ(grid->Cell(0, 0), "r9c0");
    open(0, 1);
    type("typed");
    addRowsUnsettled(3); // shown above it, until the sort
    // In descending order the display row is the row count minus 1 minus the stored index. The row
    // r9c0 is stored at 9, so it shows at 0 among 10 rows and at 3 among 13.
    EXPECT_EQ(edited(), std::pair(3, 1));
    key(Qt::Key_Return);
    EXPECT_EQ(grid->Cell(3, 0), "r9c0");
    EXPECT_EQ(grid->Cell(3, 1), "typed");
    EXPECT_EQ(grid->Cell(0, 1), "r12c1");

    // Through the arrivals' re-sort too, with the text kept.
    open(3, 2);
    type("kept");
    addRowsUnsettled(2);
    settleRows(); // schedules the sort, noting the edited row
    fireSort();
    EXPECT_EQ(edited(), std::pair(0, 2)); // "r9c0" sorts last, and shows first
    EXPECT_EQ(grid->Cell(0, 0), "r9c0");
    EXPECT_EQ(editor().Text(), "kept");
    click(at(0, 3)); // a press on another cell stores the edit
    EXPECT_EQ(grid->Cell(0, 2), "kept");
}

TEST_F(Editing, RemovingRowsMovesTheEditWithItsRowOrEndsIt) {
    open(5, 1);
    type("typed");
    grid->RemoveRow(4); // the row just above
    EXPECT_EQ(edited(), std::pair(4, 1));
    EXPECT_EQ(editor().Text(), "typed");
    log.clear();
    grid->RemoveRow(4); // its own
    EXPECT_EQ(edited(), std::pair(-2, -2));
    EXPECT_EQ(log, std::vector<QString>{"lost 4,1"});
    for (int r = 0; r < grid->RowCount(); ++r) EXPECT_NE(grid->Cell(r, 1), "typed") << r;
}

// ---- placing the editor ----

TEST_F(Editing, TheEditorIsPlacedOverItsCellInViewPixels) {
    setZoomNow(2);
    grid->setScrollPositionX(30);
    grid->setScrollPositionY(10);
    ASSERT_EQ(grid->ScrollPositionX(), 30);
    ASSERT_EQ(grid->ScrollPositionY(), 10);
    open(1, 1); // layer (100, 42)
    grid->editCellAdjust();
    // Layer units times the zoom, less the scroll position: 100 * 2 - 30 = 170 across and 42 * 2 -
    // 10 = 74 down.
    EXPECT_EQ(editor().Left, 170);
    EXPECT_EQ(editor().Top, 74);

    // In column 0 beside a row picture the editor starts right of it.
    grid->setRowPicture(1, framework::New<framework::Picture>(4, 4));
    open(1, 0);
    grid->editCellAdjust();
    // Column 0 begins at layer 0, which is -30 in the view; the square picture is as wide as the
    // editor is high.
    EXPECT_EQ(editor().Left, -30 + editor().Height);
}

// ---- text dragged onto the edit ----

class DroppingText : public Editing {
protected:
    // The events hold a pointer to this data and do not own it, so it has to outlive them.
    QMimeData text;
    // The drag's steps as the platform sends them; whether the last was accepted.
    bool dragTo(QPoint p) {
        QDragMoveEvent moveEvent(p, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid, &moveEvent);
        return moveEvent.isAccepted();
    }
    void enter(QPoint p) {
        QDragEnterEvent enterEvent(p, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid, &enterEvent);
    }
    void drop(QPoint p) {
        QDropEvent dropEvent(QPointF(p), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid, &dropEvent);
    }
};

TEST_F(DroppingText, TextIsTakenOnlyOverTheEditedCellAndStaysInTheEditor) {
    text.setText("in");
    grid->setCell(2, 1, "abcdef");
    open(2, 1);
    enter(at(4, 1));
    EXPECT_FALSE(dragTo(at(4, 1)));
    EXPECT_FALSE(dragTo(at(2, 2)));
    EXPECT_TRUE(dragTo(at(2, 1, 3)));
    EXPECT_EQ(editor().SelStart(), 0); // the caret follows the pointer
    EXPECT_EQ(editor().SelLength(), 0);
    drop(at(2, 1, 3));
    // The drop inserts at the caret, which the move put at 0, before abcdef.
    EXPECT_EQ(editor().Text(), "inabcdef");
    EXPECT_EQ(edited(), std::pair(2, 1));
    EXPECT_EQ(grid->Cell(2, 1), "abcdef");

    // Without text nothing is taken.
    QMimeData empty;
    QDragMoveEvent moveEvent(at(2, 1, 3), Qt::CopyAction, &empty, Qt::LeftButton, Qt::NoModifier);
    QDragEnterEvent enterEvent(at(2, 1, 3), Qt::CopyAction, &empty, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid, &enterEvent);
    QApplication::sendEvent(grid, &moveEvent);
    EXPECT_FALSE(moveEvent.isAccepted());
}

} // namespace
} // namespace grid_interaction_test
