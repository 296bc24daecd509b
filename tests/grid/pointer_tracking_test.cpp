// The pointer over the grid: cursor shapes, column resizing by a heading
// edge, and drag selection.
#include "tests/grid/InteractionFixture.h"

namespace grid_interaction_test {
namespace {

using PointerTracking = GridInteraction;

Qt::CursorShape shapeOf(const framework::Ref<framework::MouseCursor>& cursor) {
    return cursor ? cursor->Shape : Qt::ArrowCursor;
}

TEST_F(PointerTracking, TheCursorShowsTheGrabbableEdgesAndTheEditedCell) {
    grid->setColumnType(1, tabulon::CellTypeEditable);
    T::setEditingCell(*grid, MakeCellAddress(2, 1));
    struct Case {
        QPoint at;
        bool resizable;
        Qt::CursorShape shape;
    };
    const Case cases[] = {
        {heading(99), true, Qt::SplitHCursor},  {heading(101), true, Qt::SplitHCursor},
        {heading(98), true, Qt::ArrowCursor},   {heading(102), true, Qt::ArrowCursor},
        {heading(99), false, Qt::ArrowCursor},  {at(0, 0, 99), true, Qt::ArrowCursor}, // an edge below the heading
        {at(2, 1, 1), true, Qt::IBeamCursor},   {at(2, 1, 99, 21), true, Qt::IBeamCursor},
        {at(2, 2, 0), true, Qt::ArrowCursor},   {at(3, 1), true, Qt::ArrowCursor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x() << "," << c.at.y() << " resizable " << c.resizable);
        grid->ColumnsResizable = c.resizable;
        move(QPoint(1, 200)); // somewhere else first: the canvas skips a move to the same point
        move(c.at);
        EXPECT_EQ(shapeOf(grid->MouseCursor()), c.shape);
    }
}

TEST_F(PointerTracking, AGrabbedEdgeFollowsThePointerDownToFifteenUnits) {
    // Edges 2 apart: the left one wins. (The share keeps the layer as wide
    // as the view, which centres a narrower one.)
    grid->setColumnWidths("100,2,198,*");
    press(heading(101));
    EXPECT_EQ(grid->ColumnResizingIndex, 0);
    move(heading(140));
    EXPECT_EQ(grid->ColumnWidths(), "140,2,198,*");
    EXPECT_EQ(T::translateColumnWidths(*grid), (std::vector<int>{140, 2, 198, 60}));
    EXPECT_TRUE(T::renderedHeading(*grid).IsNil());
    move(heading(5));
    EXPECT_EQ(grid->ColumnWidths(), "15,2,198,*");
    release(heading(5));
    EXPECT_EQ(grid->ColumnResizingIndex, -1);
    EXPECT_EQ(grid->ColumnWidths(), "15,2,198,*");
    EXPECT_EQ(grid->SortColumn, -1); // the release of a resize is no heading click

    // A share becomes a width; the other entries keep their text. The right
    // edge goes where the pointer is, not where the edge was grabbed.
    grid->setColumnWidths("100,*,20%,100");
    const int shareEdge = 100 + T::translateColumnWidths(*grid)[1];
    press(heading(shareEdge + 1));
    move(heading(230));
    EXPECT_EQ(grid->ColumnWidths(), "100,130,20%,100");
    release(heading(230));

    // Not resizable: the edge is no edge, and the press is a heading press.
    grid->ColumnsResizable = false;
    press(heading(99));
    EXPECT_EQ(grid->ColumnResizingIndex, -1);
    move(heading(150));
    EXPECT_EQ(grid->ColumnWidths(), "100,130,20%,100");
    release(heading(150));
}

TEST_F(PointerTracking, AResizeAtAZoomMeasuresInLayerUnits) {
    setZoomNow(2);
    press(QPoint(200, 10)); // layer 100, the edge of column 0
    move(QPoint(251, 10));
    EXPECT_EQ(grid->ColumnWidths(), "125.5,100,100,100");
    EXPECT_EQ(T::translateColumnWidths(*grid)[0], 125);
    release(QPoint(251, 10));
}

TEST_F(PointerTracking, DraggingSelectsTheBlockOfCellsFromTheAnchor) {
    grid->CellSelectionMode = true;
    grid->SelectionMode = 1;
    press(at(2, 1));
    move(at(4, 3));
    Cells block;
    for (int r = 2; r <= 4; ++r)
        for (int c = 1; c <= 3; ++c) block.insert({r, c});
    EXPECT_EQ(selectedCells(), block);
    move(at(2, 1, 20)); // back on the anchor: the block stays
    EXPECT_EQ(selectedCells(), block);
    move(at(3, 1));
    EXPECT_EQ(selectedCells(), (Cells{{2, 1}, {3, 1}}));
    // Outside every cell the last selection stays.
    move(nowhere());
    move(QPoint(150, 5));
    EXPECT_EQ(selectedCells(), (Cells{{2, 1}, {3, 1}}));
    release(at(3, 1));
}

TEST_F(PointerTracking, DraggingSelectsTheRangeOfRowsAndDropsWhatCommandAdded) {
    grid->SelectionMode = 1;
    click(at(8, 0));
    setKeys(false, true);
    press(at(5, 1));
    setKeys(false, false);
    EXPECT_EQ(selectedRows(), (Rows{5, 8}));
    move(at(2, 1));
    EXPECT_EQ(selectedRows(), (Rows{2, 3, 4, 5}));
    grid->setSelected(3, false);
    move(at(2, 3)); // another column of the same row: nothing is redone
    EXPECT_EQ(selectedRows(), (Rows{2, 4, 5}));
    move(at(5, 2)); // back on the anchor's row: it alone
    EXPECT_EQ(selectedRows(), Rows{5});
    release(at(5, 2));
}

TEST_F(PointerTracking, WithSelectionModeZeroADragSelectsNothingMore) {
    press(at(2, 1));
    move(at(6, 1));
    release(at(6, 1));
    EXPECT_EQ(selectedRows(), Rows{2});
}

TEST_F(PointerTracking, EveryDragStepStopsThePressAndHoldTimer) {
    grid->DragReorderRows = true;
    press(at(2, 1));
    ASSERT_EQ(T::holdingTimer(*grid)->Mode(), framework::Timer::ModeSingle);
    move(at(2, 1, 51)); // a step that changes nothing else
    EXPECT_EQ(T::holdingTimer(*grid)->Mode(), framework::Timer::ModeOff);
    release(at(2, 1, 51));
    press(at(3, 1));
    release(at(3, 1));
    EXPECT_EQ(T::holdingTimer(*grid)->Mode(), framework::Timer::ModeOff);
    grid->DragReorderRows = false;
}

TEST_F(PointerTracking, ADragThatBeganInTheEditorStaysWithIt) {
    grid->SelectionMode = 1;
    grid->setColumnType(1, tabulon::CellTypeEditable);
    grid->setCell(2, 1, "abcdefghij");
    T::setEditingCell(*grid, MakeCellAddress(2, 1));
    press(at(2, 1, 3)); // before the first character
    EXPECT_TRUE(T::lastMouseDownInEdit(*grid));
    move(at(5, 3)); // far outside the cell: the whole text
    EXPECT_EQ(editor().SelStart(), 0);
    EXPECT_EQ(editor().SelLength(), 10);
    EXPECT_EQ(selectedRows(), Rows{2});
    release(at(5, 3));
    EXPECT_EQ(edited(), std::pair(2, 1));
}

} // namespace
} // namespace grid_interaction_test
