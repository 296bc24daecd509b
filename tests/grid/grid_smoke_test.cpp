/*
 * Checks a grid that has just been made in a window and has had nothing done to it but a resize.
 * Public settings are read directly and private state through tabulonTestAccess, going from plain
 * defaults to caches, timers and event bindings. The Nil checks separate what exists from
 * construction from what is made later, so a change to when one of these is built shows up here.
 * The event checks fix which events of the canvas and the editor the grid takes for itself and
 * which stay unattached.
 */
#include "framework/Window.h"
#include "tests/grid/TestAccess.h"

#include <gtest/gtest.h>

using namespace ruVexTabulon;
using T = tabulonTestAccess;

TEST(Grid, NewGridInAWindowHasTheDefaults) {
    framework::Window window;
    auto* grid = new tabulon(&window);
    grid->resize(648, 413);

    EXPECT_EQ(grid->RowCount(), 0);
    EXPECT_EQ(grid->ColumnCount(), 0);
    EXPECT_EQ(grid->ListCount, 0);
    EXPECT_EQ(grid->RowHeight(), 22);
    EXPECT_EQ(grid->HeadingHeight(), 0);
    // Column numbers begin at 0, so -1 names no column; the same holds for ColumnResizingIndex
    // below.
    EXPECT_EQ(grid->SortColumn, -1);
    EXPECT_TRUE(grid->StringSort);
    EXPECT_EQ(grid->SelectionMode, 0);
    EXPECT_FALSE(grid->CellSelectionMode);
    EXPECT_TRUE(grid->ColumnsResizable);
    EXPECT_TRUE(grid->DragReorderRows);
    EXPECT_EQ(grid->ColumnResizingIndex, -1);
    EXPECT_FALSE(grid->PrettyZoom);
    EXPECT_FALSE(grid->HasHeading());
    EXPECT_EQ(grid->TextSize(), 0);
    EXPECT_EQ(grid->HeadingTextSize(), 0);
    EXPECT_TRUE(grid->HeadingFont().isEmpty());
    EXPECT_TRUE(grid->ColumnWidths().isEmpty());
    EXPECT_DOUBLE_EQ(T::lastZoom(*grid), 1.0);
    EXPECT_FALSE(T::sortDesending(*grid));
    EXPECT_FALSE(grid->UseOverlayLayer);

    using framework::Color;
    EXPECT_EQ(grid->HeadingBGColor(), Color(0x444444));
    EXPECT_EQ(grid->HeadingTextColor(), Color(0xFFFFFF));
    EXPECT_EQ(grid->TextColor(), Color(0x000000));
    EXPECT_EQ(grid->ListBackgroundColorA(), Color(0xFFFFFF));
    EXPECT_EQ(grid->ListBackgroundColorB(), Color(0xEEEEEE));
    EXPECT_EQ(grid->ListHighlightColor(), Color(0x000000));
    EXPECT_EQ(grid->ListHighlightedTextColor(), Color(0x000000));

    // Made on first use; the render caches exist from the start.
    EXPECT_TRUE(T::selectedRows(*grid).IsNil());
    // Code that reads either selection list has to expect Nil at this stage, not an empty list.
    EXPECT_TRUE(T::selectedCells(*grid).IsNil());
    EXPECT_FALSE(T::renderedCells(*grid).IsNil());
    EXPECT_FALSE(T::renderedCellBGs(*grid).IsNil());
    EXPECT_TRUE(T::renderedHeading(*grid).IsNil());
    EXPECT_TRUE(T::lastClickedCell(*grid).IsNil());

    // Six timers, stopped, with their periods and actions.
    const std::pair<T::TimerRef, int> timers[] = {
        {T::addRowCompleteTimer(*grid), 100}, {T::holdingTimer(*grid), 600}, {T::hoveringTimer(*grid), 1000},
        {T::zoomRerenderTimer(*grid), 100},   {T::sortTimer(*grid), 5},       {T::scrollToTimer(*grid), 20}};
    for (const auto& [timer, period] : timers) {
        EXPECT_EQ(timer->Mode(), framework::Timer::ModeOff);
        EXPECT_EQ(timer->Period(), period);
        EXPECT_TRUE(timer->Action.IsAttached());
    }

    // The editor, with three of its events bound and Exited left alone.
    const auto& edit = T::edit(*grid);
    // The checks below dereference the editor, so a missing one has to stop the test here.
    ASSERT_FALSE(edit.IsNil());
    EXPECT_TRUE(edit->TextChange.IsAttached());
    EXPECT_TRUE(edit->KeyDown.IsAttached());
    EXPECT_TRUE(edit->NeedsDisplay.IsAttached());
    EXPECT_FALSE(edit->Exited.IsAttached());

    // The canvas events the grid handles are taken; those left to the owner are free.
    ruVexGlidepane& canvas = T::canvas(*grid);
    EXPECT_TRUE(canvas.PaintScrollingLayer.IsAttached());
    EXPECT_TRUE(canvas.MouseDownOverlayLayer.IsAttached());
    // Close and ZoomChanged exist on the canvas and on the grid as separate events. The grid
    // attaches to the canvas's; its own, checked further down, stay free for the owner.
    EXPECT_TRUE(canvas.ruVexGlidepane::Close.IsAttached());
    EXPECT_TRUE(canvas.ruVexGlidepane::ZoomChanged.IsAttached());
    EXPECT_TRUE(canvas.ruVexGlidepane::LostFocus.IsAttached());
    EXPECT_FALSE(canvas.DragOver.IsAttached());
    EXPECT_FALSE(canvas.ScrollPastY.IsAttached());
    EXPECT_FALSE(grid->Close.IsAttached());
    EXPECT_FALSE(grid->ZoomChanged.IsAttached());
}
