#pragma once
// White-box access to the grid for its tests. Each area adds its accessors
// in its own section.
#include "grid/ruVexTabulon.h"

#include <algorithm>
#include <any>
#include <cmath>

namespace ruVexTabulon {

class tabulonTestAccess {
public:
    using Int32 = framework::Int32;
    using TimerRef = framework::Ref<framework::Timer>;
    using DictionaryRef = framework::Ref<framework::Dictionary>;

    // ---- fields ----
    static std::vector<framework::Ref<GridRow>>& rows(tabulon& g) { return g.Rows; }
    static DictionaryRef& selectedRows(tabulon& g) { return g.SelectedRows; }
    static DictionaryRef& selectedCells(tabulon& g) { return g.SelectedCells; }
    static DictionaryRef& renderedCells(tabulon& g) { return g.RenderedCells; }
    static DictionaryRef& renderedCellBGs(tabulon& g) { return g.RenderedCellBGs; }
    static framework::Ref<framework::Picture>& renderedHeading(tabulon& g) { return g.RenderedHeading; }
    static double lastZoom(tabulon& g) { return g.LastZoom; }
    static bool& sortDesending(tabulon& g) { return g.SortDesending; }
    static framework::Ref<CellEdit>& edit(tabulon& g) { return g.Edit; }
    static CellAddress& lastClickedCell(tabulon& g) { return g.LastClickedCell; }
    static CellAddress& destinationCell(tabulon& g) { return g.DestinationCell; }
    static framework::Ref<GridRow>& lastEditingRow(tabulon& g) { return g.LastEditingRow; }
    static std::vector<QString>& columnWidthEntries(tabulon& g) { return g.mColumnWidths; }
    static std::vector<Int32>& columnAlignments(tabulon& g) { return g.ColumnAlignments; }

    // ---- timers ----
    static TimerRef addRowCompleteTimer(tabulon& g) { return g.AddRowCompleteTimer; }
    static TimerRef holdingTimer(tabulon& g) { return g.HoldingTimer; }
    static TimerRef hoveringTimer(tabulon& g) { return g.HoveringTimer; }
    static TimerRef zoomRerenderTimer(tabulon& g) { return g.zoomRerenderTimer; }
    static TimerRef sortTimer(tabulon& g) { return g.sortTimer; }
    static TimerRef scrollToTimer(tabulon& g) { return g.ScrollToTimer; }

    // ---- the canvas's events the grid consumes ----
    static ruVexGlidepane& canvas(tabulon& g) { return g; }

    // ---- operations ----
    static framework::Ref<GridRow> getSortedRow(tabulon& g, Int32 row) { return g.GetSortedRow(row); }
    static Int32 findRow(tabulon& g, const framework::Ref<GridRow>& row) { return g.FindRow(row); }
    static std::vector<Int32> translateColumnWidths(tabulon& g) {
        const auto widths = g.TranslateColumnWidths();
        return {widths.begin(), widths.end()};
    }
    static CellAddress cellFromXY(tabulon& g, Int32 x, Int32 y) { return g.CellFromXY(x, y); }
    static framework::Ref<framework::Rect> rectFromCell(tabulon& g, Int32 row, Int32 column) {
        return g.RectFromCell(row, column);
    }
    static Int32 effectiveCellType(tabulon& g, Int32 row, Int32 column) { return g.EffectiveCellType(row, column); }
    static bool columnCheckAllChecked(tabulon& g, Int32 column) { return g.ColumnCheckAllChecked(column); }
    static void doSort(tabulon& g, framework::Timer* t) { g.doSort(t); }
    static void invalidateAllCells(tabulon& g) { g.InvalidateAllCells(); }
    static void rebuildSelections(tabulon& g) { g.RebuildSelections(); }
    static CellAddress editingCell(tabulon& g) { return g.editingCell(); }
    static void setEditingCell(tabulon& g, const CellAddress& a) { g.setEditingCell(a); }

    // ---- painting ----
    using PictureRef = framework::Ref<framework::Picture>;
    // The scrolling layer's paint handler: area in layer units, a layer point
    // (x, y) lies on g at ((x - originX) * scale, (y - originY) * scale).
    static bool paint(tabulon& g, framework::Graphics& target, double left, double top, double width, double height,
                      double scale, double originX, double originY) {
        return g.Event_PaintScrollingLayer(target, nullptr, framework::New<ruVexGeometry::DoubleRect>(left, top, width, height, 0),
                                           scale, originX, originY);
    }
    // The picture a cache holds for a cell key, Nil when none.
    static PictureRef cachedPicture(const DictionaryRef& cache, const QString& key) {
        return cache->Lookup<tabulon::RenderedPart>(key, {}).picture;
    }
    static std::vector<PictureRef>& cellBGPics(tabulon& g) { return g.CellBGPics; }
    // Whether every cached cell picture was made by a paint at this scale:
    // it has the size of its part (of the whole layer, where only the ink is
    // kept) at the backing scale, or at 1 where a cell's pictures fall back.
    static bool cachedAtScale(tabulon& g, double scale) {
        const int bs = std::max(1, g.BackingScale());
        bool all = true;
        for (const DictionaryRef& cache : {g.RenderedCells, g.RenderedCellBGs}) {
            if (!cache) continue;
            cache->ForEach([&](const framework::DictionaryKey&, const std::any& value) {
                const auto* made = std::any_cast<tabulon::RenderedPart>(&value);
                if (!made || !made->picture) return;
                const QSize size = made->ink.isEmpty() ? made->picture->Image().size() : made->fullSize;
                const auto madeAt = [&](int pixels) {
                    const auto side = [&](double units) { return std::max(1.0, units * scale * pixels); };
                    return std::abs(size.width() - side(made->part.width())) <= 1 &&
                           std::abs(size.height() - side(made->part.height())) <= 1;
                };
                all = all && (madeAt(bs) || madeAt(1));
            });
        }
        return all;
    }
    // False: cached pictures are kept as drawn, the reference for the compact forms.
    static bool& compactPictures() { return tabulon::CompactPictures; }
    static PictureRef checkboxImage(tabulon& g, bool checked, QWidget* control) {
        return g.GetCheckboxImage(checked, framework::Color(), control);
    }
    static void drawStringTruncated(tabulon& g, framework::Graphics& target, const QString& text, int x, int y,
                                    int width) {
        g.DrawStringTruncated(target, text, x, y, width);
    }
    static void standardHeadingBackgroundPaint(tabulon& g, framework::Graphics& target, int column) {
        g.StandardHeadingBackgroundPaint(target, column);
    }
    static void drawSortTriangle(tabulon& g, framework::Graphics& target, bool descending) {
        g.DrawSortTriangle(target, descending);
    }

    // ---- opening, resizing, zoom and closing ----
    static void open(tabulon& g) { g.Event_CanvasOpen(); }
    static void close(tabulon& g) { g.Event_CanvasClose(); }
    static void resizing(tabulon& g) { g.Event_Resizing(); }
    static void zoomChanged(tabulon& g) { g.Event_ZoomChanged(); }
    static bool magnify(tabulon& g, double magnification) { return g.Event_Magnify(magnification, 0, 0); }
    static double& lastZoomField(tabulon& g) { return g.LastZoom; }

    // ---- interaction ----
    static CellAddress& shiftKeyDownCell(tabulon& g) { return g.ShiftKeyDownCell; }
    static CellAddress& lastDragCell(tabulon& g) { return g.LastDragCell; }
    static bool preventDoubleClick(tabulon& g) { return g.PreventDoubleClick; }
    static bool lastMouseDownInEdit(tabulon& g) { return g.LastMouseDownInEdit; }
    static bool editKeyDown(tabulon& g, const QString& key) { return g.editKeyDownHandler(*g.Edit, key); }
    static bool copy(tabulon& g) { return g.editCopyMenuHandler(); }

    // ---- random operations: the state as it is, without following the edit ----
    static const CellAddress& editingCellAsStored(tabulon& g) { return g.meditingCell; }
    // Display rows the keys and addresses are behind by, until they are settled.
    static Int32 rowsAddedReversed(tabulon& g) { return g.mRowsAddedReversed; }
    static std::vector<TimerRef> timers(tabulon& g) {
        return {g.AddRowCompleteTimer, g.HoldingTimer, g.HoveringTimer, g.zoomRerenderTimer, g.sortTimer,
                g.ScrollToTimer};
    }
};

} // namespace ruVexTabulon
