// Construction, destruction, the wiring of the canvas's events, the
// appearance properties and the dropping of all cached pictures.
#include "grid/ruVexTabulon.h"

#include "framework/Text.h"

namespace ruVexTabulon {

using framework::New;
using framework::Ref;

// Makes a new pair for every call, with the row in Left and the column in Right. doSort reads
// addresses back in that order, so swapping the arguments would send the view and the editor to
// the wrong cell.
CellAddress MakeCellAddress(framework::Int32 row, framework::Int32 column) {
    return New<CellAddressPair>(row, column);
}

// The colon keeps keys unambiguous: row 1, column 23 gives "1:23" and row 12, column 3 gives
// "12:3", which would both be "123" without it. ParseCellKey splits at the same character, so the
// two must change together.
QString CellKey(framework::Int32 row, framework::Int32 column) {
    return QString::number(row) + QLatin1Char(':') + QString::number(column);
}

// The reverse of CellKey: "3:12" yields row 3 and column 12. Without a colon it returns false and
// leaves row and column as the caller had them. True means that a colon was found, not that both
// parts were checked to be numbers.
bool ParseCellKey(QStringView key, framework::Int32& row, framework::Int32& column) {
    const qsizetype colon = key.indexOf(QLatin1Char(':'));
    if (colon < 0) return false;
    // A part's number ends at the next colon, if there is one.
    row = framework::ToInteger(framework::Val(key.left(colon)));
    column = framework::ToInteger(framework::Val(key.mid(colon + 1)));
    return true;
}

namespace {
// The period is in milliseconds. Neither a handler nor a mode is set here; that is left to the
// code that uses the timer.
Ref<framework::Timer> makeTimer(int period) {
    auto timer = New<framework::Timer>();
    timer->setPeriod(period);
    return timer;
}
} // namespace

// The handlers attached here capture a bare this, which does not keep the grid alive, so whatever
// is attached to a timer or to the editor has to be detached again in the destructor.
tabulon::tabulon(QWidget* parent) : ruVexGlidepane(parent) {
    AddRowCompleteTimer = makeTimer(100);
    AddRowCompleteTimer->setMode(Timer::ModeOff);
    AddRowCompleteTimer->Action.Attach([this](Timer& t) { AddRowCompleteTimerRun(&t); });
    // The grid draws nothing on the static layer.
    UseOverlayLayer = false;
    HoldingTimer = makeTimer(600);
    HoveringTimer = makeTimer(1000);
    RenderedCells = New<framework::Dictionary>();
    RenderedCellBGs = New<framework::Dictionary>();
    HoldingTimer->Action.Attach([this](Timer& t) { HoldingTimerRun(t); });
    HoveringTimer->Action.Attach([this](Timer& t) { HoveringTimerRun(t); });
    zoomRerenderTimer = makeTimer(100);
    zoomRerenderTimer->Action.Attach([this](Timer& t) { doZoomRerender(t); });
    sortTimer = makeTimer(5);
    // The timer's address must be passed on: doSort sorts when it receives a timer, while a null
    // argument makes it note the open edit and start this timer in single mode. Passing null here
    // would restart the timer on every tick and never sort.
    sortTimer->Action.Attach([this](Timer& t) { doSort(&t); });
    ScrollToTimer = makeTimer(20);
    ScrollToTimer->Action.Attach([this](Timer& t) { ScrollToTimerRun(t); });

    Edit = New<CellEdit>();
    // Through the virtual operation, so a subclass's override receives it.
    Edit->TextChange.Attach([this](CellEdit& edit) { editCellTextChangedHandler(edit); });
    Edit->KeyDown.Attach([this](CellEdit& edit, const QString& key) { return editKeyDownHandler(edit, key); });
    Edit->NeedsDisplay.Attach([this](CellEdit& edit) { EditDisplayHandler(edit); });

    // Comes last, so that the timers, the picture dictionaries and the editor already exist when
    // the first canvas event arrives.
    attachCanvasEvents();
}

// Closing detached the handlers of an opened grid; a grid destroyed unopened
// (or whose close left a timer running) must not be reached by its timers.
tabulon::~tabulon() {
    // The list holds references to the same timers as the members, so detaching through it takes
    // effect on them. A timer added to the constructor must be added here too.
    for (const auto& timer :
         {AddRowCompleteTimer, HoldingTimer, HoveringTimer, zoomRerenderTimer, sortTimer, ScrollToTimer}) {
        timer->Action.Detach();
        timer->setMode(Timer::ModeOff);
    }
    // The editor is held by reference and could outlive the grid if something else still refers to
    // it; its handlers would then call into a destroyed object.
    Edit->TextChange.Detach();
    Edit->KeyDown.Detach();
    Edit->NeedsDisplay.Detach();
}

// The grid handles these events of the canvas, so its owner cannot: the
// owner attaches to the grid's own events instead.
void tabulon::attachCanvasEvents() {
    // The base class is named to pick the canvas's event: an unqualified name finds a member of
    // the grid first, if the grid declares one by that name. The same goes for the other qualified
    // events below.
    ruVexGlidepane::Open.Attach([this] { Event_CanvasOpen(); });
    ruVexGlidepane::Close.Attach([this] { Event_CanvasClose(); });
    ruVexGlidepane::LostFocus.Attach([this] { Event_CanvasLostFocus(); });
    PaintScrollingLayer.Attach([this](Graphics& g, Graphics* g2, const DoubleRectRef& area, double scale,
                                      double originX, double originY) {
        return Event_PaintScrollingLayer(g, g2, area, scale, originX, originY);
    });
    ruVexGlidepane::ZoomChanged.Attach([this] { Event_ZoomChanged(); });
    Resizing.Attach([this] { Event_Resizing(); });
    // Where a handler has a result, the lambda must return it, since that is how it gets back to
    // the canvas. Mouse up, drag and drop handlers have none.
    MouseDownScrollingLayer.Attach([this](double x, double y) { return Event_MouseDownScrollingLayer(x, y); });
    Scrolled.Attach([this] { Event_Scrolled(); });
    Magnify.Attach([this](double magnification, double x, double y) { return Event_Magnify(magnification, x, y); });
    MouseUpScrollingLayer.Attach([this](double x, double y) { Event_MouseUpScrollingLayer(x, y); });
    MouseMoveScrollingLayer.Attach([this](double x, double y) { return Event_MouseMoveScrollingLayer(x, y); });
    MouseDragScrollingLayer.Attach([this](double x, double y) { Event_MouseDragScrollingLayer(x, y); });
    DragOverScrollingLayer.Attach([this](double x, double y, const DragItemRef& obj, int action) {
        return Event_DragOverScrollingLayer(x, y, obj, action);
    });
    DropObjectScrollingLayer.Attach(
        [this](const DragItemRef& obj, int action) { Event_DropObjectScrollingLayer(obj, action); });
    ConstructContextualMenuScrollingLayer.Attach([this](const MenuItemRef& base, int x, int y) {
        return Event_ConstructContextualMenuScrollingLayer(base, x, y);
    });
    ContextualMenuActionScrollingLayer.Attach(
        [this](const MenuItemRef& hitItem) { return Event_ContextualMenuActionScrollingLayer(hitItem); });
    ConstructContextualMenuOverlayLayer.Attach([this](const MenuItemRef& base, int x, int y) {
        return Event_ConstructContextualMenuOverlayLayer(base, x, y);
    });
    ContextualMenuActionOverlayLayer.Attach(
        [this](const MenuItemRef& hitItem) { return Event_ContextualMenuActionOverlayLayer(hitItem); });
    DragOverOverlayLayer.Attach([this](int x, int y, const DragItemRef& obj, int action) {
        return Event_DragOverOverlayLayer(x, y, obj, action);
    });
    DropObjectOverlayLayer.Attach(
        [this](const DragItemRef& obj, int action) { Event_DropObjectOverlayLayer(obj, action); });
    // Overlay positions are whole numbers, while those of the scrolling layer are doubles.
    MouseDownOverlayLayer.Attach([this](int x, int y) { return Event_MouseDownOverlayLayer(x, y); });
    MouseDragOverlayLayer.Attach([this](int x, int y) { Event_MouseDragOverlayLayer(x, y); });
    MouseMoveOverlayLayer.Attach([this](int x, int y) { return Event_MouseMoveOverlayLayer(x, y); });
    MouseUpOverlayLayer.Attach([this](int x, int y) { Event_MouseUpOverlayLayer(x, y); });
    MouseWheelOverlayLayer.Attach([this](int x, int y, int deltaX, int deltaY) {
        return Event_MouseWheelOverlayLayer(x, y, deltaX, deltaY);
    });
    PaintDragLayer.Attach([this](Graphics& g, Graphics* g2, const DoubleRectRef& area, double scale,
                                 double originX, double originY) {
        return Event_PaintDragLayer(g, g2, area, scale, originX, originY);
    });
    PaintOverlayLayer.Attach([this](Graphics& g, Graphics* g2, const RectRef& area, double scale, double originX,
                                    double originY) {
        return Event_PaintOverlayLayer(g, g2, area, scale, originX, originY);
    });
    MouseWheelScrollingLayer.Attach([this](double x, double y, int deltaX, int deltaY) {
        return Event_MouseWheelScrollingLayer(x, y, deltaX, deltaY);
    });
}

// ---- appearance ----

namespace {
// Every appearance setter stores the value as given and re-renders, also
// when it did not change.
template <class T, class U>
void storeAndReRender(tabulon& grid, T& field, const U& value) {
    // Stored before the re-render, so that a repaint already sees the new value. The field is a
    // private-style member handed over by the setter, so this free function needs access to
    // nothing but reRender.
    field = value;
    grid.reRender();
}
} // namespace

// Setting several properties in a row drops the pictures once per call; nothing here gathers the
// changes.
void tabulon::setHasHeading(bool value) { storeAndReRender(*this, mHasHeading, value); }
void tabulon::setHeadingBGColor(Color value) { storeAndReRender(*this, mHeadingBGColor, value); }
void tabulon::setHeadingFont(const QString& value) { storeAndReRender(*this, mHeadingFont, value); }
void tabulon::setHeadingHeight(Int32 value) { storeAndReRender(*this, mHeadingHeight, value); }
void tabulon::setHeadingTextColor(Color value) { storeAndReRender(*this, mHeadingTextColor, value); }
void tabulon::setHeadingTextSize(Int32 value) { storeAndReRender(*this, mHeadingTextSize, value); }
void tabulon::setListBackgroundColorA(Color value) { storeAndReRender(*this, mListBackgroundColorA, value); }
void tabulon::setListBackgroundColorB(Color value) { storeAndReRender(*this, mListBackgroundColorB, value); }
void tabulon::setListHighlightColor(Color value) { storeAndReRender(*this, mListHighlightColor, value); }
void tabulon::setListHighlightedTextColor(Color value) {
    storeAndReRender(*this, mListHighlightedTextColor, value);
}
void tabulon::setRowHeight(Int32 value) { storeAndReRender(*this, mRowHeight, value); }
void tabulon::setTextColor(Color value) { storeAndReRender(*this, mTextColor, value); }
void tabulon::setTextSize(Int32 value) { storeAndReRender(*this, mTextSize, value); }

// ---- dropping all cached pictures ----

void tabulon::reRender() {
    // The heading's picture is kept apart from the cell dictionaries, so InvalidateAllCells alone
    // would leave it stale. doSort makes the same two calls after reordering the rows.
    dropHeadingPicture();
    InvalidateAllCells();
}

// Covers the cells' pictures and backgrounds but not the heading.
void tabulon::InvalidateAllCells() {
    RenderedCells = New<framework::Dictionary>();
    RenderedCellBGs = New<framework::Dictionary>();
    // Asked for after both dictionaries are replaced, so that the repaint cannot pick up an old
    // picture.
    Refresh();
}

} // namespace ruVexTabulon
