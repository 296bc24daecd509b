#pragma once
// tabulon: the grid control. A table of rows and columns under a heading
// strip, drawn by the grid itself on the scrolling layer of the canvas it
// derives from.
//
// Layout in layer units: the heading from y = 0 to HeadingHeight, then display
// row r from HeadingHeight + r * RowHeight, every row RowHeight high; columns
// side by side from x = 0 with the widths translated from ColumnWidths.
// Every row argument is a display row: rows are stored in the order added (or
// ascending once sorted) and shown reversed while a sort column is set and the
// order is descending.
//
// Nothing paints inside a mutating call: changes drop cached pictures and
// queue rectangles with the canvas, whose refresh pass repaints.
#include "canvas/ruVexGlidepane.h"
#include "framework/Collections.h"
#include "framework/Color.h"
#include "framework/DragItem.h"
#include "framework/Event.h"
#include "framework/Geometry.h"
#include "framework/Graphics.h"
#include "framework/MenuItem.h"
#include "framework/Picture.h"
#include "framework/Timer.h"
#include "grid/CellEdit.h"
#include "grid/GridRow.h"
#include "grid/TextShortening.h"

#include <QRectF>
#include <QString>
#include <QVariant>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace ruVexTabulon {

// A cell's address: display row on the left, column on the right; (-1, -1)
// is no cell. Held by reference; Nil where there is none at all.
using CellAddressPair = framework::Pair<framework::Int32, framework::Int32>;
using CellAddress = framework::Ref<CellAddressPair>;
CellAddress MakeCellAddress(framework::Int32 row, framework::Int32 column);

// The key of a cell in the selection and render dictionaries: "row:column"
// (display row 12, column 3 gives "12:3").
QString CellKey(framework::Int32 row, framework::Int32 column);
// The row and column of a cell key, each part read as a number; false for a
// text without a colon.
bool ParseCellKey(QStringView key, framework::Int32& row, framework::Int32& column);

class tabulon : public ruVexGlidepane {
    Q_OBJECT
    friend class tabulonTestAccess; // white-box tests

public:
    using Int32 = framework::Int32;
    using Color = framework::Color;
    using Graphics = framework::Graphics;
    using Timer = framework::Timer;
    using PictureRef = framework::Ref<framework::Picture>;
    using MenuItemRef = framework::Ref<framework::MenuItem>;
    using DragItemRef = framework::Ref<framework::DragItem>;
    using DictionaryRef = framework::Ref<framework::Dictionary>;
    using GridRowRef = framework::Ref<GridRow>;
    using RectRef = framework::Ref<framework::Rect>;

    // Cell type codes, per column and overridable per cell.
    static constexpr Int32 CellTypeDefault = GridRow::CellTypeDefault;
    static constexpr Int32 CellTypeNormal = GridRow::CellTypeNormal;
    static constexpr Int32 CellTypeCheckBox = GridRow::CellTypeCheckBox;
    static constexpr Int32 CellTypeEditable = GridRow::CellTypeEditable;
    // Column alignment codes.
    static constexpr Int32 AlignDefault = 0;
    static constexpr Int32 AlignLeft = 1;
    static constexpr Int32 AlignCenter = 2;
    static constexpr Int32 AlignRight = 3;

    explicit tabulon(QWidget* parent = nullptr);
    ~tabulon() override;

    // ---- events for the owner: a True result means the owner did the work ----
    // Painting: raised while heading and cell pictures are rebuilt.
    framework::Event<bool(Graphics& g, int column)> HeadingBackGroundPaint;
    framework::Event<bool(Graphics& g, int row, int column)> CellBackgroundPaint;
    framework::Event<bool(Graphics& g, int row, int column, int x, int y)> CellTextPaint;
    framework::Event<bool(Graphics& g, int column, int x, int y)> HeadingTextPaint;
    // Clipboard commands; EditPasteHandler is declared for the owner and never raised.
    framework::Event<bool()> EditCopyHandler;
    framework::Event<bool()> EditPasteHandler;
    framework::Event<bool()> EditCutHandler;
    // Cells and editing.
    framework::Event<bool(int row, int column)> DoubleClick;
    framework::Event<void(int row, int column)> CellAction;
    framework::Event<bool(int row, int column, int x, int y)> CellClick;
    framework::Event<void(int row, int column)> CellGotFocus;
    framework::Event<bool(int row, int column, const QString& key)> CellKeyDown;
    framework::Event<void(int row, int column)> CellLostFocus;
    framework::Event<void(int row, int column)> CellTextChange;
    // Once for every row or cell a selection setter sets.
    framework::Event<void()> Change;
    // The grid's own; hide the canvas's events of the same names, which the grid handles.
    framework::Event<void()> Close;
    framework::Event<bool(const MenuItemRef& base, int x, int y)> ConstructContextualMenu;
    framework::Event<bool(const MenuItemRef& hitItem)> ContextualMenuAction;
    framework::Event<void()> GotFocus;
    framework::Event<bool(int column)> HeaderPressed;
    framework::Event<bool(const QString& key)> KeyDown;
    framework::Event<void(const QString& key)> KeyUp;
    framework::Event<void()> LostFocus;
    framework::Event<bool(int x, int y, int deltaX, int deltaY)> MouseWheel;
    framework::Event<void()> ZoomChanged;

    // ---- public fields: set by the owner, read by the grid ----
    // Initial contents, read once when the grid opens: lines are rows, a tab separates cells.
    QString InitialValue;
    std::vector<QString> ColumnHeadings;
    // Number of rows the grid holds; the layer height follows it.
    Int32 ListCount = 0;
    // True: clicks and keys select single cells; False: whole rows.
    bool CellSelectionMode = false;
    // 0: one row or cell at a time; any other value lets Shift and Command extend.
    Int32 SelectionMode = 0;
    // Column the rows are sorted by; -1: none.
    Int32 SortColumn = -1;
    // True: sort by cell text; False: by the text's numeric value.
    bool StringSort = true;
    // True: cached pictures re-render at every zoom change, not once zooming stopped.
    bool PrettyZoom = false;
    bool ColumnsResizable = true;
    // Column being resized by a heading drag; -1: none.
    Int32 ColumnResizingIndex = -1;
    // True: a press on a row arms the press-and-hold timer.
    bool DragReorderRows = true;
    // Widths in layer units from the last translation; empty: translate again.
    // Those of columns a lower count removed stay, unused, for their return.
    std::vector<Int32> CachedColumnWidths;

    // ---- appearance: every setter stores the value and re-renders ----
    bool HasHeading() const { return mHasHeading; }
    void setHasHeading(bool value);
    Color HeadingBGColor() const { return mHeadingBGColor; }
    void setHeadingBGColor(Color value);
    QString HeadingFont() const { return mHeadingFont; }
    void setHeadingFont(const QString& value);
    Int32 HeadingHeight() const { return mHeadingHeight; }
    void setHeadingHeight(Int32 value);
    Color HeadingTextColor() const { return mHeadingTextColor; }
    void setHeadingTextColor(Color value);
    Int32 HeadingTextSize() const { return mHeadingTextSize; }
    void setHeadingTextSize(Int32 value);
    Color ListBackgroundColorA() const { return mListBackgroundColorA; }
    void setListBackgroundColorA(Color value);
    Color ListBackgroundColorB() const { return mListBackgroundColorB; }
    void setListBackgroundColorB(Color value);
    Color ListHighlightColor() const { return mListHighlightColor; }
    void setListHighlightColor(Color value);
    Color ListHighlightedTextColor() const { return mListHighlightedTextColor; }
    void setListHighlightedTextColor(Color value);
    Int32 RowHeight() const { return mRowHeight; }
    void setRowHeight(Int32 value);
    Color TextColor() const { return mTextColor; }
    void setTextColor(Color value);
    Int32 TextSize() const { return mTextSize; }
    void setTextSize(Int32 value);

    // ---- columns: count and the ColumnWidths text ----
    // The count may be read from the owner's cooperative thread.
    Int32 ColumnCount() const { return mColumnCount; }
    // Brings every row to the new number of cells and re-renders.
    void setColumnCount(Int32 value);
    // Comma-separated entries, one per column: n (layer units), "n%" of the
    // control's width, "*" or "n*" a share of what is left.
    QString ColumnWidths() const;
    void setColumnWidths(const QString& value);

    // ---- rows (display rows) ----
    // Copies the texts; may be called from the owner's cooperative thread.
    virtual void AddRow(const std::vector<QString>& cells);
    virtual void AddRow(const QString& text);
    virtual void RemoveRow(Int32 row);
    virtual Int32 RowCount() const;
    virtual QVariant RowTag(Int32 row) const;
    virtual void setRowTag(Int32 row, const QVariant& value);
    virtual PictureRef RowPicture(Int32 row) const;
    virtual void setRowPicture(Int32 row, const PictureRef& pic);

    // ---- cells (display rows) ----
    // A column below ColumnCount that the row lacks reads as empty, and
    // writing it gives the row the cells up to it.
    virtual QString Cell(Int32 row, Int32 column) const;
    virtual void setCell(Int32 row, Int32 column, const QString& text);
    virtual QVariant CellTag(Int32 row, Int32 column) const;
    virtual void setCellTag(Int32 row, Int32 column, const QVariant& value);
    virtual bool CellChecked(Int32 row, Int32 column) const;
    virtual void setCellChecked(Int32 row, Int32 column, bool value);
    // The cell's own type code, 0 when it has none.
    virtual Int32 CellType(Int32 row, Int32 column) const;
    virtual void setCellType(Int32 row, Int32 column, Int32 code);

    // ---- columns: per-column settings (0 or False without an entry) ----
    virtual void AddColumn(const QString& widthSpec, const QString& heading);
    virtual Int32 ColumnAlignment(Int32 column) const;
    virtual void setColumnAlignment(Int32 column, Int32 code);
    virtual Int32 ColumnType(Int32 column) const;
    virtual void setColumnType(Int32 column, Int32 code);
    virtual bool ColumnCheckAll(Int32 column) const;
    virtual void setColumnCheckAll(Int32 column, bool value);
    virtual void setColumnCheckAllChecked(Int32 column, bool value);

    // ---- hit testing, layer units ----
    virtual Int32 RowFromXY(Int32 x, Int32 y);
    virtual Int32 ColumnFromXY(Int32 x, Int32 y);

    // ---- selection (display rows) ----
    virtual bool Selected(Int32 row) const;
    virtual bool Selected(Int32 row, Int32 column) const;
    virtual void setSelected(Int32 row, bool value);
    virtual void setSelected(Int32 row, Int32 column, bool value);
    virtual void ClearSelections();

    // ---- scrolling a cell into view, with an eased motion ----
    virtual void ScrollCellIntoView(Int32 row, Int32 column);

    // ---- dropping cached pictures ----
    virtual void InvalidateCell(Int32 row, Int32 column);
    virtual void InvalidateCell(const QString& key);
    virtual void InvalidateRow(Int32 row);
    // Drops the heading picture and every cell picture and redraws.
    virtual void reRender();

    // ---- editing ----
    virtual void editCellAdjust();
    virtual void editCellTextChangedHandler(CellEdit& edit);

    // ---- menu commands the owner attaches to its Copy and Cut items ----
    virtual bool EditCopy_Action();
    virtual bool EditCut_Action();

    // ---- rendering into a picture: the rows the grid holds, settled first ----
    void RenderToGraphics(Graphics& g, bool scrolling, bool drag, bool overlay) override;

protected:
    // ---- the framework's events, delivered by the control ----
    bool Event_KeyDown(const QString& key) override;
    bool Event_KeyUp(const QString& key) override;
    void Event_DoubleClick(int x, int y) override;
    void Event_EnableMenuItems() override;
    void Event_GotFocus() override;
    void Event_Activate() override;
    void Event_Deactivate() override;

    // ---- the canvas's events, attached in the constructor ----
    // Open, Close and LostFocus: the framework's handlers of those names stay
    // the canvas's, which raise the canvas's events that these answer.
    void Event_CanvasOpen();
    void Event_CanvasClose();
    void Event_CanvasLostFocus();
    bool Event_PaintScrollingLayer(Graphics& g, Graphics* g2, const DoubleRectRef& area, double scale,
                                   double originX, double originY);
    void Event_ZoomChanged();
    void Event_Resizing();
    bool Event_MouseDownScrollingLayer(double x, double y);
    void Event_Scrolled();
    bool Event_Magnify(double magnification, double x, double y);
    void Event_MouseUpScrollingLayer(double x, double y);
    bool Event_MouseMoveScrollingLayer(double x, double y);
    void Event_MouseDragScrollingLayer(double x, double y);
    bool Event_DragOverScrollingLayer(double x, double y, const DragItemRef& obj, int action);
    void Event_DropObjectScrollingLayer(const DragItemRef& obj, int action);
    bool Event_ConstructContextualMenuScrollingLayer(const MenuItemRef& base, int x, int y);
    bool Event_ContextualMenuActionScrollingLayer(const MenuItemRef& hitItem);
    bool Event_MouseWheelScrollingLayer(double x, double y, int deltaX, int deltaY);
    // The overlay and drag layers: consumed without effect, so input goes on
    // to the scrolling layer and the grid draws nothing there.
    bool Event_ConstructContextualMenuOverlayLayer(const MenuItemRef& base, int x, int y);
    bool Event_ContextualMenuActionOverlayLayer(const MenuItemRef& hitItem);
    bool Event_DragOverOverlayLayer(int x, int y, const DragItemRef& obj, int action);
    void Event_DropObjectOverlayLayer(const DragItemRef& obj, int action);
    bool Event_MouseDownOverlayLayer(int x, int y);
    void Event_MouseDragOverlayLayer(int x, int y);
    bool Event_MouseMoveOverlayLayer(int x, int y);
    void Event_MouseUpOverlayLayer(int x, int y);
    bool Event_MouseWheelOverlayLayer(int x, int y, int deltaX, int deltaY);
    bool Event_PaintDragLayer(Graphics& g, Graphics* g2, const DoubleRectRef& area, double scale, double originX,
                              double originY);
    bool Event_PaintOverlayLayer(Graphics& g, Graphics* g2, const RectRef& area, double scale, double originX,
                                 double originY);

private:
    void attachCanvasEvents();

    // ---- display rows and stored rows ----
    // Nil for a negative row; OutOfBoundsException past the last display row.
    GridRowRef GetSortedRow(Int32 row) const;
    // The display row showing this very row object, -1 when none.
    Int32 FindRow(const GridRowRef& gridRow) const;
    // Whether display row i is stored row (last - i).
    bool DisplaysReversed() const { return SortColumn != -1 && SortDesending; }
    // The stored index of a display row, without a range check.
    Int32 StoredIndex(Int32 row) const;
    bool IsDisplayRow(Int32 row) const { return row >= 0 && row < RowCount(); }
    Int32 EffectiveCellType(Int32 row, Int32 column) const;
    bool ColumnCheckAllChecked(Int32 column) const;

    // ---- rows ----
    // The add-row debounce's action; also called at once, without a timer.
    void AddRowCompleteTimerRun(Timer* t);
    // Keeps the selections and the focus, anchor and edited cells on their
    // rows once the display row removed has gone.
    void followRowRemoval(Int32 removed);
    // ScrollingLayerHeight from the rows: at least the view's height in layer units.
    void fitLayerHeight();
    // Each row added while the display order is reversed moves every display
    // row one down. What is kept by display row (the selection dictionaries,
    // the current, anchor, drag and scroll-target cells, the cached
    // pictures) follows the rows here, before it is next used.
    void settleDisplayRows();
    // Rows added under the reversed order since the display rows were settled.
    Int32 mRowsAddedReversed = 0;
    // The cell addresses kept by display row, which follow the rows as they move.
    std::array<CellAddress*, 4> displayRowAddresses() {
        return {&LastClickedCell, &ShiftKeyDownCell, &LastDragCell, &DestinationCell};
    }
    // The row objects behind those addresses, in the same order; Nil where an
    // address names no row of the grid.
    using AddressRows = std::array<GridRowRef, 4>;
    AddressRows rowsOfAddresses();
    // After a reorder: each address with a row moves to the display row now
    // showing it (one pass over the rows for all of them).
    void followReorderedRows(const AddressRows& rows);
    // After rows or columns went: an address past the last of count rows (or
    // columns, as part says) moves to the last one, or to Nil when none is left.
    void keepAddressesWithin(Int32 CellAddressPair::*part, Int32 count);

    // ---- column widths and geometry ----
    // The cached widths of the grid's columns, translated first when the
    // cache is empty; valid until the widths are next changed.
    std::span<const Int32> TranslateColumnWidths();
    void translateIntoCache();
    // How many of the cached widths lay out columns: one per column at most.
    std::size_t laidOutColumns() const;
    // ScrollingLayerWidth from the widths laid out, or from a total.
    void fitLayerToColumns();
    void fitLayerWidth(double total);
    // No cell is (-1, -1).
    CellAddress CellFromXY(Int32 x, Int32 y);
    // Layer units; any row, a column outside the grid gives Left 0 and Width 0.
    RectRef RectFromCell(Int32 row, Int32 column);
    // The column under x, -1 for none; x is tested against the layer width.
    Int32 columnAt(Int32 x);
    // Heights as divisors: a height below 1 counts as 1.
    double RowHeightDivisor() const { return mRowHeight < 1 ? 1.0 : double(mRowHeight); }
    double HeadingHeightDivisor() const { return mHeadingHeight < 1 ? 1.0 : double(mHeadingHeight); }

    // ---- scrolling a cell into view ----
    void ScrollToTimerRun(Timer& t);

    // ---- sorting ----
    // Without a timer: notes the edited cell and schedules the sort; with the
    // sort timer: sorts.
    void doSort(Timer* t);
    void sortRows();
    // Rebuilds both selection dictionaries from the rows' flags, for the
    // current display order. Every reorder and removal of rows ends with it.
    void RebuildSelections();

    // ---- selection ----
    DictionaryRef& selectedRows();
    DictionaryRef& selectedCells();

    // ---- cached pictures ----
    void InvalidateAllCells();
    void ensureRenderCaches();
    void dropCellPictures(const QString& key);
    void dropColumnPictures(bool cells);
    // Nil: the next paint that reaches the strip rebuilds it.
    void dropHeadingPicture();

    // ---- editing (the cell editor and its handlers) ----
    // The edited cell, Nil when none. Display rows move under an edit (rows
    // arriving in descending order, sorts, removals): the edit follows the
    // row it was loaded from, and ends unstored when that row is gone.
    CellAddress editingCell();
    // Opens (loaded from the stored text), moves or closes the edit.
    void setEditingCell(const CellAddress& value);
    bool editKeyDownHandler(CellEdit& edit, const QString& key);
    void EditDisplayHandler(CellEdit& edit);
    void followEditedRow();
    void closeEditor();
    // Stores the editor's text when it differs from the cell's; whether it did.
    bool storeEditedText(Int32 row, Int32 column);
    // Tab: on along the row to the next editable cell, once round at most.
    void tabAlongRow(Int32 row, Int32 column);
    // A layer x as the editor takes it: view pixels from its left edge, which
    // lies right of the row picture in column 0.
    int editorX(double x, Int32 row, Int32 column, const framework::Rect& cell);
    bool isEditedCell(Int32 row, Int32 column);

    // ---- press, release, drag and keys: shared steps ----
    // Whether a selection dictionary exists and holds exactly one entry.
    static bool holdsOne(const DictionaryRef& selection) { return selection && selection->Count() == 1; }
    // The selection dictionary of the current mode (cells or rows); may be Nil.
    const DictionaryRef& modeSelection() {
        settleDisplayRows();
        return CellSelectionMode ? SelectedCells : SelectedRows;
    }
    bool inHeadingStrip(double x, double y) const;
    // The first column (from the left) whose right edge lies strictly within
    // 2 units of x; -1 for none.
    Int32 columnEdgeNear(double x);
    double columnLeftEdge(Int32 column);
    // A press on a heading's check-all box: every row's box follows it.
    bool toggleCheckAll(double x, double y);
    bool inCheckBox(Int32 row, Int32 column, const framework::Rect& cell, double x, double y);
    // Selects the rows between two rows, or the cells of the block between
    // two cells (rows outer, ascending), both ends included, within the
    // grid; deselects nothing.
    void selectRows(Int32 from, Int32 to);
    void selectBlock(Int32 row1, Int32 column1, Int32 row2, Int32 column2);
    bool returnKeyDown();
    bool arrowKeyDown(char32_t code);

    // ---- press-and-hold and click-and-wait ----
    void HoldingTimerRun(Timer& t);
    void HoveringTimerRun(Timer& t);

    // ---- clipboard ----
    // Whether the selection of the current mode holds a selected row or cell
    // of the grid, which a copy copies.
    bool selectionCopies();
    bool editCopyMenuHandler();
    // Empties the selected cells and removes the rows wholly selected; the
    // number of rows removed.
    Int32 cutSelection();
    // Addresses held by display row follow the rows a cut removed (sorted,
    // display rows before the removal); those on a removed row are dropped.
    void followRemovedRows(const std::vector<Int32>& removed);

    // ---- painting ----
    void DrawHeader(Graphics& g, const DoubleRectRef& area, double scale, double originX, double originY);
    // bs: device pixels per view pixel of the picture.
    void renderHeading(framework::Picture& picture, const std::vector<Int32>& widths, double scale, int bs, bool whole,
                       double left, double top, double fullWidth);
    void StandardHeadingBackgroundPaint(Graphics& g, int column);
    Color mhsv(double hue, double saturation, double value, int alpha);
    void DrawSortTriangle(Graphics& g, bool descending);
    // The shared checkbox picture of that state; Nil without a control.
    PictureRef GetCheckboxImage(bool checked, Color colour, QWidget* control);
    void DrawStringTruncated(Graphics& g, const QString& text, int x, int y, int width);
    // What shortening measured of the font and line height it last ran in.
    struct ShorteningFont {
        QFont font;
        double lineHeight = -1;
        ShorteningMetrics metrics;
        bool tabStopMeasured = false;
    };
    ShorteningFont mShortening;
    Color HighlightedTextColor();
    void doZoomRerender(Timer& t);
    // A cached cell or heading picture and the part of its cell (layer units
    // from the cell's top-left) it holds: all of it, unless a picture of all
    // of it would be larger than the target it was drawn for shows.
    // A text layer over a background the grid fills itself may hold that
    // background too (opaque, drawn as one copy); it is reused only while
    // the cell's background is still that colour.
    // Such a layer keeps only its ink: the rectangle (device pixels of the
    // whole picture, fullSize) outside which every pixel is the background;
    // an empty ink means the picture is the whole layer.
    struct RenderedPart {
        PictureRef picture;
        QRectF part;
        bool whole = true;
        std::optional<Color> background;
        QRect ink;
        QSize fullSize;
    };
    // Test seam: False keeps every text layer whole and the heading picture
    // with its alpha channel, as a reference for the pixels of the compact
    // forms (the ink alone, an opaque heading drawn as a copy).
    static inline bool CompactPictures = true;
    struct CellPaint; // one cell of one paint
    // A text size below 1 becomes the context's, without a re-render inside the paint.
    void settleTextSize(const Graphics& g);
    void paintCellBackground(CellPaint& cell);
    void paintCellText(CellPaint& cell);
    void paintCellEditor(const CellPaint& cell);
    // Drops the cached cells outside the rows and columns around the view.
    void trimRenderCaches();
    // Where the heading picture was last built: the scale of its paint, its
    // full width in device pixels and the part of the strip it holds, in
    // pixels of the target it was drawn for from the strip's top-left.
    double mHeadingBuiltScale = 0;
    double mHeadingBuiltWidth = 0;
    QRectF mHeadingPart;
    // The rows and columns the caches were last trimmed to, and whether a
    // picture entered them since.
    Int32 mTrimRows[2] = {0, -1};
    Int32 mTrimColumns[2] = {0, -1};
    bool mCachesGrew = false;
    // Text layers are drawn into one scratch picture, through one drawing
    // context per picture size, and copied out: no cached picture keeps a
    // paint engine, and no cell pays for a context and a font of its own.
    struct TextScratch;
    std::shared_ptr<TextScratch> mTextScratch;
    // What one paint draws with from start to end: the caches it began with
    // and a text scratch no other paint draws into.
    struct PaintCaches;
    // Scrolling-layer paints running, the one started inside another
    // (a render into a picture from an owner's handler) included.
    int mPaintsRunning = 0;
    // Counts the drops of one kind of cached picture, so that a paint sees
    // that what it was drawing was dropped meanwhile (by an owner's handler)
    // and keeps no picture of what it showed before.
    class DropCount {
    public:
        void count() { ++mDrops; }
        class Watch {
        public:
            explicit Watch(const DropCount& drops) : mDrops(drops), mAt(drops.mDrops) {}
            bool nothingDropped() const { return mDrops.mDrops == mAt; }

        private:
            const DropCount& mDrops;
            std::uint64_t mAt;
        };
        Watch watch() const { return Watch(*this); }

    private:
        std::uint64_t mDrops = 0;
    };
    // Cell pictures dropped from the caches one by one (a whole cache
    // replaced leaves the paint drawing into the one it began with).
    DropCount mCellDrops;
    DropCount mHeadingDrops;

    // ---- stored fields ----
    std::vector<QString> mColumnWidths;
    Int32 mColumnCount = 0;
    // The rows in stored order.
    std::vector<GridRowRef> Rows;
    Int32 mRowHeight = 22;
    bool mHasHeading = false;
    Int32 mHeadingHeight = 0;
    Int32 mTextSize = 0;
    Color mHeadingBGColor{0x444444};
    Color mHeadingTextColor{0xFFFFFF};
    Color mTextColor{0x000000};
    Color mListBackgroundColorA{0xFFFFFF};
    Color mListBackgroundColorB{0xEEEEEE};
    // Cell of the last click or keyboard move, anchor of range selection.
    CellAddress LastClickedCell;
    framework::Ref<Timer> HoldingTimer;
    framework::Ref<Timer> HoveringTimer;
    framework::Ref<Timer> zoomRerenderTimer;
    // Nil: the next paint rebuilds the heading picture.
    PictureRef RenderedHeading;
    // Descending display order while SortColumn is not -1.
    bool SortDesending = false;
    framework::Ref<Timer> sortTimer;
    framework::Ref<Timer> AddRowCompleteTimer;
    std::vector<Int32> ColumnAlignments;
    Color mListHighlightColor{0x000000};
    // CellKey -> Picture of the cell's text layer; may be Nil.
    DictionaryRef RenderedCells;
    double LastZoom = 1.0;
    // CellKey -> Picture of a background the owner painted; may be Nil.
    DictionaryRef RenderedCellBGs;
    // One scratch picture per column for CellBackgroundPaint.
    std::vector<PictureRef> CellBGPics;
    // CellKey -> True per selected cell; Nil until first used.
    DictionaryRef SelectedCells;
    framework::Ref<CellEdit> Edit;
    CellAddress meditingCell;
    // Display row -> True per selected row; Nil until first used.
    DictionaryRef SelectedRows;
    framework::Ref<Timer> ScrollToTimer;
    CellAddress DestinationCell;
    // Row of the edited cell, so that the edit follows its row through a sort.
    GridRowRef LastEditingRow;
    CellAddress ShiftKeyDownCell;
    bool LastMouseDownInEdit = false;
    CellAddress LastDragCell;
    bool LastDragInEdit = false;
    Color mListHighlightedTextColor{0x000000};
    std::vector<Int32> ColumnTypes;
    // Set by a press that toggled a check box; a double click is then ignored.
    bool PreventDoubleClick = false;
    std::vector<bool> ColumnCheckAlls;
    std::vector<bool> ColumnCheckAllCheckedarray;
    Int32 mHeadingTextSize = 0;
    QString mHeadingFont;
};

} // namespace ruVexTabulon
