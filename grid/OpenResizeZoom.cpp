// The grid's answers to the canvas's life and geometry: opening from the
// initial value, resizing, zooming, magnifying, scrolling and closing.
#include "grid/ruVexTabulon.h"

#include "framework/System.h"
#include "framework/Text.h"

#include <QStringList>

namespace ruVexTabulon {

using framework::New;
using framework::Timer;

namespace {
std::vector<QString> cellsOf(const QString& line) {
    const QStringList cells = line.split(QChar(9));
    return {cells.begin(), cells.end()};
}
} // namespace

void tabulon::Event_CanvasOpen() {
    if (!InitialValue.isEmpty()) {
        InitialValue = framework::ReplaceLineEndings(InitialValue, QStringLiteral("\n"));
        QStringList lines = InitialValue.split(QLatin1Char('\n'));
        if (HasHeading() && !lines.isEmpty()) {
            ColumnHeadings = cellsOf(lines.takeFirst());
        }
        if (HasHeading() && HeadingHeight() < 1) {
            framework::Picture scratch(10, 10);
            Graphics sg(scratch.Image());
            sg.setTextSize(TextSize());
            setHeadingHeight(framework::ToInteger(sg.TextHeight() + 5));
        }
        for (const QString& line : lines) AddRow(cellsOf(line));
    }
    setScrollingLayerWidth(Width());
    setScrollingLayerHeight(Height());
    setListHighlightColor(framework::System::HighlightColor());
    setListHighlightedTextColor(HighlightedTextColor());
    RefreshRectStaticLayer(0, 0, Width(), Height());
    AcceptTabs = true;
    AcceptTextDrop();
}

void tabulon::Event_Resizing() {
    dropHeadingPicture();
    RenderedCells = New<framework::Dictionary>();
    RenderedCellBGs = New<framework::Dictionary>();
    CachedColumnWidths.clear();
    TranslateColumnWidths();
    fitLayerHeight();
    editCellAdjust();
}

// Zooming stretches the cached pictures until the zoom has been still for
// 100 ms, unless it more than doubled since they were made.
void tabulon::Event_ZoomChanged() {
    fitLayerHeight();
    if (PrettyZoom || LastZoom / Zoom() < 0.5) {
        LastZoom = Zoom();
        InvalidateAllCells();
    } else {
        zoomRerenderTimer->setMode(Timer::ModeOff);
        zoomRerenderTimer->setMode(Timer::ModeSingle);
    }
    editCellAdjust();
    ZoomChanged.Raise();
}

void tabulon::doZoomRerender(Timer&) {
    RenderedCells = nullptr;
    InvalidateAllCells();
    dropHeadingPicture();
    LastZoom = Zoom();
}

// Refuses steps that would take the zoom far beyond its limits; the canvas
// zooms for the others.
bool tabulon::Event_Magnify(double magnification, double, double) {
    if (MinZoom > -1 && magnification < 0 && Zoom() + magnification < MinZoom / 2) return true;
    if (MaxZoom > -1 && magnification > 0 && Zoom() + magnification > MaxZoom * 1.5) return true;
    fitLayerHeight();
    return false;
}

void tabulon::Event_Scrolled() { editCellAdjust(); }

// After this no timer and no editor event reaches grid code.
void tabulon::Event_CanvasClose() {
    for (const auto& timer :
         {AddRowCompleteTimer, HoldingTimer, HoveringTimer, sortTimer, zoomRerenderTimer, ScrollToTimer})
        timer->Action.Detach();
    Edit->TextChange.Detach();
    Edit->KeyDown.Detach();
    Edit->NeedsDisplay.Detach();
    Close.Raise();
}

} // namespace ruVexTabulon
