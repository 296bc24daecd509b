// Copy and Cut of the selection as clipboard text.
#include "framework/Application.h"
#include "framework/MenuBar.h"
#include "tests/grid/InteractionFixture.h"

#include <QClipboard>
#include <QGuiApplication>

namespace grid_interaction_test {
namespace {

// The application's Edit menu, its Copy and Cut handled by the grid.
class EditMenu {
public:
    // The handlers keep a reference to the grid, so the grid must outlive every use of the menu.
    // The two lookups at the end take no argument and can find the items only through what was set
    // up before them, so they come after the menu is filled and its bar handed to the application.
    explicit EditMenu(tabulon& grid) {
        const auto edit = framework::New<framework::MenuItem>("&Edit");
        for (const char* name : {"EditCut", "EditCopy", "EditPaste"}) {
            const auto item = framework::New<framework::MenuItem>(name);
            item->Name = name;
            edit->Append(item);
        }
        bar->Append(edit);
        app.setMenuBar(bar);
        grid.AddMenuHandler("EditCopy", [&grid] { return grid.EditCopy_Action(); });
        grid.AddMenuHandler("EditCut", [&grid] { return grid.EditCut_Action(); });
        copyItem = framework::EditCopy();
        cutItem = framework::EditCut();
    }
    // Whether Copy and Cut are enabled, as the framework updates them.
    std::pair<bool, bool> enabled() {
        framework::EnableMenuItems(*bar);
        return std::pair(copyItem->Enabled, cutItem->Enabled);
    }

    // Declared first, so it is constructed before the bar and the item references, and destroyed
    // after them.
    framework::Application app;
    const framework::Ref<framework::MenuBar> bar = framework::New<framework::MenuBar>();
    framework::Ref<framework::MenuItem> copyItem;
    framework::Ref<framework::MenuItem> cutItem;
};

// Expected texts name the cell they started in: "r3c1" began in row 3, column 1. The grid starts
// with ten rows of four columns, so after a sort or a cut a text still tells which row has moved
// where.
class Clipboard : public GridInteraction {
protected:
    void SetUp() override {
        GridInteraction::SetUp();
        // A known marker: a test that reads "before" again knows that nothing wrote to the
        // clipboard.
        QGuiApplication::clipboard()->setText("before");
    }
    static QString clipboard() { return QGuiApplication::clipboard()->text(); }
    bool copy() { return grid->EditCopy_Action(); }
    bool cut() { return grid->EditCut_Action(); }
    // Leaves the grid in cell mode and only adds to the selection, so a test that selects several
    // times has to clear in between.
    void selectCells(const Cells& cells) {
        grid->CellSelectionMode = true;
        for (const auto& [r, c] : cells) grid->setSelected(r, c, true);
    }
    // The first cell's text of every row, in display order.
    std::vector<QString> firstCells() const {
        std::vector<QString> texts;
        for (int r = 0; r < grid->RowCount(); ++r) texts.push_back(grid->Cell(r, 0));
        return texts;
    }
};

TEST_F(Clipboard, RowsAreCopiedWholeWithTabsBetweenCellsAndLineFeedsBetweenRows) {
    // The emptied cell keeps its place in the row, which shows as two tabs in a row in the
    // expected text.
    grid->setCell(3, 2, "");
    // Row 3 is selected ahead of row 1, yet row 1 is expected first: the order of selecting does
    // not count.
    grid->setSelected(3, true);
    grid->setSelected(1, true);
    EXPECT_TRUE(copy());
    EXPECT_EQ(clipboard(), "r1c0\tr1c1\tr1c2\tr1c3\nr3c0\tr3c1\t\tr3c3");
    // A row deselected again is not copied.
    grid->setSelected(1, false);
    EXPECT_TRUE(copy());
    EXPECT_EQ(clipboard(), "r3c0\tr3c1\t\tr3c3");
}

TEST_F(Clipboard, CellsAreCopiedAloneRowByRowSkippingRowsWithoutOne) {
    struct Case {
        const char* name;
        Cells cells;
        QString text;
    };
    const Case cases[] = {
        {"a block, rows below it", {{3, 1}, {3, 2}, {4, 1}, {4, 2}}, "r3c1\tr3c2\nr4c1\tr4c2"},
        {"two corners", {{0, 0}, {5, 3}}, "r0c0\nr5c3"},
        {"a gap between columns leaves no trace", {{2, 1}, {2, 3}}, "r2c1\tr2c3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid->ClearSelections();
        selectCells(c.cells);
        EXPECT_TRUE(copy());
        EXPECT_EQ(clipboard(), c.text);
    }
    // Only empty cells: an empty text, and still a copy.
    grid->ClearSelections();
    grid->setCell(6, 0, "");
    selectCells({{6, 0}});
    // A text that is not empty goes in first, so the empty one read below can only come from the
    // copy.
    QGuiApplication::clipboard()->setText("before");
    EXPECT_TRUE(copy());
    EXPECT_EQ(clipboard(), "");
}

TEST_F(Clipboard, OnlyCellsASpreadsheetWouldMisreadAreQuoted) {
    struct Case {
        QString cell;
        QString copied;
    };
    // A cell is quoted if it holds a tab, line feed or carriage return, or if it begins with a
    // quote; quotes inside it are then doubled. A lone quote thus becomes four: the opening one,
    // the doubled pair and the closing one. A quote further in, even just after a space, changes
    // nothing.
    const Case cases[] = {
        {"a\tb", "\"a\tb\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\rhere", "\"cr\rhere\""},
        {"a \"b\"\tc", "\"a \"\"b\"\"\tc\""},
        {"\"quoted\" first", "\"\"\"quoted\"\" first\""},
        {"\"", "\"\"\"\""},
        {"say \"hi\"", "say \"hi\""},
        {"5\" floppy", "5\" floppy"},
        {" \"spaced\"", " \"spaced\""},
        {"a, b; 'c'", "a, b; 'c'"},
        {" spaced ", " spaced "},
        {"=1+1", "=1+1"},
    };
    // The neighbour is selected too, so the text also shows that the separating tab stays outside
    // the quotes. The selection is made once and survives the changes of the cell's text.
    selectCells({{2, 1}, {2, 2}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell.toStdString());
        grid->setCell(2, 1, c.cell);
        EXPECT_TRUE(copy());
        EXPECT_EQ(clipboard(), c.copied + "\tr2c2");
    }
}

TEST_F(Clipboard, RowsComeInTheOrderShown) {
    grid->SortColumn = 0;
    fireSort();
    // Set after the sort, with no second one: shown row 0 is now r9 and row 1 is r8. Selected rows
    // are therefore positions on display.
    T::sortDesending(*grid) = true;
    grid->setSelected(1, true);
    grid->setSelected(0, true);
    EXPECT_TRUE(copy());
    EXPECT_EQ(clipboard(), "r9c0\tr9c1\tr9c2\tr9c3\nr8c0\tr8c1\tr8c2\tr8c3");
}

TEST_F(Clipboard, WithNothingSelectedBothCommandsFailAndChangeNothing) {
    EXPECT_FALSE(copy());
    EXPECT_FALSE(cut());
    // Selecting and clearing again covers a grid that has been used, not only a fresh one.
    click(at(2, 1));
    grid->ClearSelections();
    EXPECT_FALSE(copy());
    EXPECT_FALSE(cut());
    EXPECT_EQ(clipboard(), "before");
    EXPECT_EQ(grid->RowCount(), 10);
}

TEST_F(Clipboard, AnOwnerHandlerReplacesTheCommands) {
    grid->setSelected(2, true);
    // The handlers do nothing but report success, so the results below are theirs, while the
    // marker and the ten rows show that the built-in commands did not run.
    grid->EditCopyHandler.Attach([] { return true; });
    grid->EditCutHandler.Attach([] { return true; });
    EXPECT_TRUE(copy());
    EXPECT_TRUE(cut());
    EXPECT_EQ(clipboard(), "before");
    EXPECT_EQ(grid->RowCount(), 10);
}

TEST_F(Clipboard, CopyAndCutAreEnabledExactlyWhileTheModesSelectionHoldsSomething) {
    EditMenu menu(*grid);
    EXPECT_EQ(menu.enabled(), std::pair(false, false));
    click(at(2, 1));
    EXPECT_EQ(menu.enabled(), std::pair(true, true));
    grid->CellSelectionMode = true; // a row is selected, no cell
    EXPECT_EQ(menu.enabled(), std::pair(false, false));
    click(at(2, 1));
    EXPECT_EQ(menu.enabled(), std::pair(true, true));

    // Chosen, the item runs the grid's command.
    EXPECT_TRUE(framework::ChooseMenuItem(*menu.bar, menu.copyItem));
    EXPECT_EQ(clipboard(), "r2c1");
    EXPECT_TRUE(framework::ChooseMenuItem(*menu.bar, menu.cutItem));
    EXPECT_EQ(grid->Cell(2, 1), "");
    grid->ClearSelections();
    EXPECT_FALSE(framework::ChooseMenuItem(*menu.bar, menu.copyItem)); // disabled now
}

// Selections the owner makes outside the grid, or that hold no column,
// copy nothing: the items are then disabled.
TEST_F(Clipboard, CopyAndCutAreEnabledExactlyWhenACopyWouldCopySomething) {
    EditMenu menu(*grid);
    const struct {
        const char* name;
        bool cellMode;
        Cells cells; // rows in row mode: (row, 0)
        int columns;
        bool copies;
    } cases[] = {
        {"a cell right of the columns", true, {{2, 40}}, 4, false},
        {"no cell", true, {{-1, -1}}, 4, false},
        {"a cell beside one right of the columns", true, {{2, 40}, {2, 1}}, 4, true},
        {"a row of no columns", false, {{2, 0}}, 0, false},
        {"a row", false, {{2, 0}}, 4, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        grid->ClearSelections();
        grid->setColumnCount(c.columns);
        grid->CellSelectionMode = c.cellMode;
        for (const auto& [r, column] : c.cells) {
            if (c.cellMode) grid->setSelected(r, column, true);
            else grid->setSelected(r, true);
        }
        // The menu state and the result of the copy are held to the same flag, so the two cannot
        // drift apart.
        EXPECT_EQ(menu.enabled(), std::pair(c.copies, c.copies));
        EXPECT_EQ(copy(), c.copies);
    }
}

TEST_F(Clipboard, CopyTakesTheStoredTextNotWhatIsBeingTyped) {
    grid->setColumnType(1, tabulon::CellTypeEditable);
    doubleClick(at(2, 1));
    type("typed");
    EXPECT_TRUE(copy());
    EXPECT_EQ(clipboard(), "r2c0\tr2c1\tr2c2\tr2c3");
}

TEST_F(Clipboard, CuttingRowsRemovesExactlyTheSelectedOnes) {
    // Removing a row renumbers those below it: once row 2 is gone, the old row 5 is row 4. The
    // texts left over show that the right three went.
    for (int r : {2, 5, 7}) grid->setSelected(r, true);
    EXPECT_TRUE(cut());
    EXPECT_EQ(clipboard(), "r2c0\tr2c1\tr2c2\tr2c3\nr5c0\tr5c1\tr5c2\tr5c3\nr7c0\tr7c1\tr7c2\tr7c3");
    EXPECT_EQ(firstCells(), (std::vector<QString>{"r0c0", "r1c0", "r3c0", "r4c0", "r6c0", "r8c0", "r9c0"}));
    EXPECT_EQ(grid->ListCount, 7);
    EXPECT_EQ(selectedRows(), Rows{});
    EXPECT_EQ(T::selectedRows(*grid)->Count(), 0);
}

TEST_F(Clipboard, CuttingCellsEmptiesThemAndRemovesOnlyWhollySelectedRows) {
    // Row 2 has all four of its cells selected and is removed; row 5 has two of four and stays.
    selectCells({{2, 0}, {2, 1}, {2, 2}, {2, 3}, {5, 1}, {5, 2}});
    EXPECT_TRUE(cut());
    EXPECT_EQ(clipboard(), "r2c0\tr2c1\tr2c2\tr2c3\nr5c1\tr5c2");
    EXPECT_EQ(grid->RowCount(), 9);
    EXPECT_EQ(grid->ListCount, 9);
    // What was row 5 is row 4 now: emptied where it was cut, and still selected there.
    EXPECT_EQ(grid->Cell(4, 0), "r5c0");
    EXPECT_EQ(grid->Cell(4, 1), "");
    EXPECT_EQ(grid->Cell(4, 2), "");
    EXPECT_EQ(grid->Cell(4, 3), "r5c3");
    EXPECT_EQ(selectedCells(), (Cells{{4, 1}, {4, 2}}));
    // The stored keys are renumbered as well: "5:1" has become "4:1", and the count of two rules
    // out leftovers under old numbers.
    EXPECT_TRUE(T::selectedCells(*grid)->HasKey(QString("4:1")));
    EXPECT_EQ(T::selectedCells(*grid)->Count(), 2);
}

TEST_F(Clipboard, AfterACutTheCurrentCellAndTheSelectionReferToRowsThatExist) {
    grid->SelectionMode = 1;
    click(at(8, 1));
    // With the second flag set, a click adds to the selection, so rows 8 and 9 are both cut and
    // eight remain.
    setKeys(false, true);
    click(at(9, 1));
    setKeys(false, false);
    EXPECT_TRUE(cut());
    EXPECT_EQ(grid->RowCount(), 8);
    EXPECT_EQ(current(), std::pair(-2, -2)); // its row went
    EXPECT_EQ(T::selectedRows(*grid)->Count(), 0);
    EXPECT_EQ(grid->Cell(7, 0), "r7c0");

    // A current cell below a removed row moves up with its row.
    grid->CellSelectionMode = true;
    // Row 2 is selected cell by cell and so removed whole. The last click makes (6, 1) current;
    // its row stays and becomes row 5.
    click(at(2, 0));
    setKeys(false, true);
    for (int c = 1; c < 4; ++c) click(at(2, c));
    click(at(6, 1));
    setKeys(false, false);
    EXPECT_TRUE(cut());
    EXPECT_EQ(current(), std::pair(5, 1));
    EXPECT_EQ(grid->Cell(5, 0), "r6c0");
    // The keyboard's anchor is the cell where it is now.
    setKeys(true, false);
    // The range has to start at row 5. An anchor still at the old row 6 would leave that row out.
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(selectedCells(), (Cells{{5, 1}, {6, 1}}));
}

TEST_F(Clipboard, CuttingTheEditedRowEndsTheEditWithoutStoringIt) {
    std::vector<QString> lost;
    grid->CellLostFocus.Attach([&](int r, int c) { lost.push_back(QStringLiteral("%1,%2").arg(r).arg(c)); });
    grid->setColumnType(1, tabulon::CellTypeEditable);
    T::setEditingCell(*grid, MakeCellAddress(4, 1)); // its row is the selection
    type("typed");
    EXPECT_TRUE(cut());
    EXPECT_EQ(edited(), std::pair(-2, -2));
    EXPECT_FALSE(editor().Visible());
    EXPECT_EQ(lost, std::vector<QString>{"4,1"});
    // With the edit over, Return must not store the typed text in any row, including the one that
    // moved up into row 4.
    QTest::keyClick(grid, Qt::Key_Return);
    for (int r = 0; r < grid->RowCount(); ++r) EXPECT_NE(grid->Cell(r, 1), "typed") << r;
    // The handler refers to a local vector, so it is detached before that vector goes out of
    // scope.
    grid->CellLostFocus.Detach();
}

TEST_F(Clipboard, AnEditBelowACutRowFollowsItsRow) {
    grid->CellSelectionMode = true;
    grid->setColumnType(1, tabulon::CellTypeEditable);
    T::setEditingCell(*grid, MakeCellAddress(6, 1));
    // All four cells, so that the cut removes row 2 and the row being edited moves from 6 to 5.
    for (int c = 0; c < 4; ++c) grid->setSelected(2, c, true);
    type("typed");
    EXPECT_TRUE(cut());
    EXPECT_EQ(edited(), std::pair(5, 1));
    // The edit is still open after the cut, and Return stores its text at the new position.
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->Cell(5, 0), "r6c0");
    EXPECT_EQ(grid->Cell(5, 1), "typed");
}

} // namespace
} // namespace grid_interaction_test
