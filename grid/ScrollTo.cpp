// Bringing a cell into view below the pinned heading with an eased motion:
// each 20 ms tick moves a fixed fraction of the remaining distance.
#include "grid/ruVexTabulon.h"

namespace ruVexTabulon {

using framework::Max;
using framework::ToInteger;

void tabulon::ScrollCellIntoView(Int32 row, Int32 column) {
    if (row < 0 || row > RowCount() - 1 || column > ColumnCount() - 1) return;
    settleDisplayRows();
    DestinationCell = MakeCellAddress(row, column);
    ScrollToTimer->setMode(Timer::ModeMultiple);
}

namespace {
// How far one axis still has to go; settled when it need not (or cannot) move.
struct AxisStep {
    bool settled = true;
    double delta = 0; // view pixels
};
} // namespace

void tabulon::ScrollToTimerRun(Timer& t) {
    if (!DestinationCell) {
        ScrollToTimer->setMode(Timer::ModeOff);
        return;
    }
    const framework::Rect cell = *RectFromCell(DestinationCell->Left, DestinationCell->Right);
    const double zoom = Zoom();
    // The visible part of the rows in layer units, under the pinned heading.
    const framework::Rect view(ToInteger(ScrollPositionX() / zoom), ToInteger(ScrollPositionY() / zoom + mHeadingHeight),
                               ToInteger(Width() / zoom), ToInteger(Height() / zoom - mHeadingHeight));
    if (view.Contains(framework::New<framework::Rect>(cell))) {
        ScrollToTimer->setMode(Timer::ModeOff);
        return;
    }

    AxisStep x;
    if (cell.Left < view.Left) {
        x = {false, -(double(view.Left) - cell.Left + 1) * 0.5 * zoom};
    } else {
        // A cell wider than the view settles with its left edge at the view's.
        const double reach = Max(double(view.Right()), double(view.Left) + cell.Width);
        if (cell.Right() > reach + 1) x = {false, (cell.Right() - reach + 1) * 0.5 * zoom};
    }
    // A cell exactly as high as the band is contained in one position only,
    // the band's top in the unit where the cell's top lies. A step that would
    // carry the band's top from one side of that unit to the other jumps it,
    // to and fro for ever: that step alone ends with the cell's top at the band's.
    const double bandTop = ScrollPositionY() / zoom + mHeadingHeight;
    const auto side = [&](double top) { return (ToInteger(top) > cell.Top) - (ToInteger(top) < cell.Top); };
    const auto vertical = [&](double units) {
        const double delta = units * zoom;
        const double topAfter = (ScrollPositionY() + delta) / zoom + mHeadingHeight;
        const bool jumps = cell.Height == view.Height && side(topAfter) == -side(bandTop);
        return jumps ? (cell.Top - bandTop) * zoom : delta;
    };
    AxisStep y;
    if (view.Height < 1) {
        // The heading covers the whole view: no band to bring the cell into.
    } else if (cell.Top < view.Top) {
        y = {false, vertical(-(double(view.Top) - cell.Top + 1) * 0.75)};
    } else if (cell.Height > view.Height) {
        // A cell taller than the band can never be contained: it settles once
        // its top is in view.
        if (cell.Top > view.Bottom()) y = {false, (double(cell.Top) - view.Top + 1) * 0.75 * zoom};
    } else if (cell.Bottom() > view.Bottom()) {
        y = {false, vertical((double(cell.Bottom()) - view.Bottom() + 1) * 0.75)};
    }

    // The canvas keeps the position within its scroll range: an axis that
    // did not move when asked to can go no further toward the cell.
    if (!x.settled) {
        const double before = ScrollPositionX();
        setScrollPositionX(before + x.delta);
        x.settled = ScrollPositionX() == before;
    }
    if (!y.settled) {
        const double before = ScrollPositionY();
        setScrollPositionY(before + y.delta);
        y.settled = ScrollPositionY() == before;
    }
    if (x.settled && y.settled) ScrollToTimer->setMode(Timer::ModeOff);
}

} // namespace ruVexTabulon
