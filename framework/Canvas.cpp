/*
 * Turns Qt's events for one widget into calls of the virtual Event_ methods and turns their
 * answers back into accepted or ignored Qt events. Qt's dispatch enters through event(), which
 * turns input away once the control is closed, sends Tab to the key handler when AcceptTabs is
 * set, and otherwise lets QWidget pick the specific handler. State carried between events links
 * them: a taken press decides how later moves and the release are read, one drag item lasts from
 * enter to leave or drop, and wheel remainders add up. Opening must come before closing, and each
 * takes effect once.
 */
#include "framework/Canvas.h"

#include "framework/Application.h"
#include "framework/Numbers.h"
#include "framework/System.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace framework {

namespace Cursors {
// The static local is made at the first call and shared by later ones, so a given cursor is one
// object throughout the program.
Ref<MouseCursor> StandardPointer() { static auto c = New<MouseCursor>(Qt::ArrowCursor); return c; }
Ref<MouseCursor> ArrowEastWest() { static auto c = New<MouseCursor>(Qt::SizeHorCursor); return c; }
Ref<MouseCursor> IBeam() { static auto c = New<MouseCursor>(Qt::IBeamCursor); return c; }
Ref<MouseCursor> FingerPointer() { static auto c = New<MouseCursor>(Qt::PointingHandCursor); return c; }
Ref<MouseCursor> SplitterEastWest() { static auto c = New<MouseCursor>(Qt::SplitHCursor); return c; }
} // namespace Cursors

namespace {
// The program sees drop actions as numbers; anything but copy, move or link, such as
// Qt::IgnoreAction, becomes 0.
int dropAction(Qt::DropAction action) {
    switch (action) {
    case Qt::CopyAction: return 1;
    case Qt::MoveAction: return 2;
    case Qt::LinkAction: return 3;
    default: return 0;
    }
}
} // namespace

Canvas::Canvas(QWidget* parent) : QWidget(parent) {
    // Without tracking, Qt sends moves only while a button is held, and Event_MouseMove would
    // never run.
    setMouseTracking(true);
    setAcceptDrops(true);
    setFocusPolicy(Qt::StrongFocus);
    // Qt does not fill the background before a paint, so Event_Paint has to cover every area it is
    // given.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
}

Canvas::~Canvas() = default;

// Adds the offsets of all parents up to the window: a canvas at 10 in a panel at 200 answers 210.
int Canvas::Left() const { return mapTo(window(), QPoint(0, 0)).x(); }
int Canvas::Top() const { return mapTo(window(), QPoint(0, 0)).y(); }
// Relative to the window, whereas the x and y passed to the mouse events are relative to the
// control; subtract Left() to compare them.
int Canvas::MouseX() const { return window()->mapFromGlobal(System::MousePosition()).x(); }
int Canvas::MouseY() const { return window()->mapFromGlobal(System::MousePosition()).y(); }

void Canvas::setMouseCursor(const Ref<framework::MouseCursor>& cursor) {
    mCursor = cursor;
    if (cursor) setCursor(cursor->Shape);
    else unsetCursor();
}

void Canvas::Invalidate(bool) { update(); }
void Canvas::Invalidate(int x, int y, int w, int h, bool) {
    // The observer gets the rectangle as requested, before clipping and even when it is empty.
    if (InvalidateObserver) InvalidateObserver(x, y, w, h);
    if (w <= 0 || h <= 0) return;
    // Clipped to the control in 64 bits: a rectangle reaching past the Int32
    // range has no QRect, and nothing outside the control is repainted anyway.
    const long long left = std::max<long long>(x, 0);
    const long long top = std::max<long long>(y, 0);
    // With x = -10, w = 50 and a control 200 wide, left is 0 and right is 40, so 40 columns are
    // repainted.
    const long long right = std::min<long long>(static_cast<long long>(x) + w, width());
    const long long bottom = std::min<long long>(static_cast<long long>(y) + h, height());
    if (right > left && bottom > top)
        update(QRect(int(left), int(top), int(right - left), int(bottom - top)));
}
void Canvas::Refresh(bool) { update(); }

void Canvas::OpenControl() {
    if (mOpened) return;
    // Set before the call, so that an Event_Open which leads back here does not run twice.
    mOpened = true;
    Event_Open();
}

void Canvas::CloseControl() {
    // Closing a control that never opened does nothing and leaves mClosed False, so a later show
    // still opens it.
    if (!mOpened || mClosed) return;
    mClosed = true;
    Event_Close();
}

bool Canvas::IsContextualButton(Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    // On macOS Qt reports the Control key as Meta by default, which makes this Control-click
    // there.
    return button == Qt::RightButton || (button == Qt::LeftButton && (modifiers & Qt::MetaModifier));
}

namespace {
// Paint, show and focus events are not listed, so a closed control still receives them.
bool isInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
    case QEvent::NativeGesture:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::Enter:
    case QEvent::Leave: return true;
    default: return false;
    }
}
} // namespace

// A closed control has let go of what its handlers use: it takes no more
// input. Every event handler is a call into the program, so it runs guarded.
bool Canvas::event(QEvent* event) {
    if (mClosed && isInput(event->type())) {
        event->ignore();
        return true;
    }
    if (AcceptTabs && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // QWidget::event would use these keys to move the focus, so they go straight to the key
        // handler.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            Application::RunGuarded([&] { keyPressEvent(key); });
            return true;
        }
    }
    // Stays True when a handler raises, because the assignment below is then never reached.
    bool handled = true;
    Application::RunGuarded([&] { handled = QWidget::event(event); });
    return handled;
}

void Canvas::showEvent(QShowEvent* event) {
    // Runs at every show, but mOpened lets only the first one through; Event_Open thus precedes
    // the first paint.
    OpenControl();
    QWidget::showEvent(event);
}

void Canvas::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // The painter lives only for this call, so Event_Paint must not keep g.
    Graphics g(painter, width(), height());
    std::vector<Ref<Rect>> areas;
    for (const QRect& r : event->region()) areas.push_back(New<Rect>(r.x(), r.y(), r.width(), r.height()));
    Event_Paint(g, areas);
}

void Canvas::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) return;
    mContextualPress = IsContextualButton(event->button(), event->modifiers());
    mTracking = Event_MouseDown(p.x(), p.y());
    const bool contextual = mContextualPress;
    // Cleared before the menu opens: IsContextualClick answers for the Event_MouseDown call only,
    // and the local copy decides about the menu.
    mContextualPress = false;
    if (contextual && !mTracking) ShowContextualMenu(p.x(), p.y());
}

void Canvas::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt sends a double click in place of the second press. Handling it as a press first lets that
    // click be tracked too, so the order is MouseDown, DoubleClick, then MouseUp if the press was
    // taken.
    mousePressEvent(event);
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton) Event_DoubleClick(p.x(), p.y());
}

void Canvas::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (mTracking) Event_MouseDrag(p.x(), p.y());
    else if (event->buttons() == Qt::NoButton) Event_MouseMove(p.x(), p.y());
}

void Canvas::mouseReleaseEvent(QMouseEvent* event) {
    if (!mTracking) return;
    // Cleared first, so moves that arrive while Event_MouseUp runs, under a modal box for
    // instance, are not taken for drags.
    mTracking = false;
    const QPoint p = event->position().toPoint();
    Event_MouseUp(p.x(), p.y());
}

// Wheel steps in lines, 3 a notch of 120: positive deltas scroll toward the
// end (down, right). What is less than a line (a high-resolution wheel's
// small steps) waits for the steps that follow.
void Canvas::wheelEvent(QWheelEvent* event) {
    const QPoint p = event->position().toPoint();
    // Two steps of -30 show the carry: the first gives 0.75 and delivers nothing, the second makes
    // 1.5, delivers 1 and keeps 0.5. Truncation treats both directions alike.
    mWheelLines -= QPointF(event->angleDelta()) / 40.0;
    const double wholeX = std::trunc(mWheelLines.x());
    const double wholeY = std::trunc(mWheelLines.y());
    mWheelLines -= QPointF(wholeX, wholeY);
    if (wholeX == 0 && wholeY == 0) {
        event->accept(); // a part of a line, kept for later
        return;
    }
    if (Event_MouseWheel(p.x(), p.y(), ToInteger(wholeX), ToInteger(wholeY))) event->accept();
    else event->ignore();
}

void Canvas::contextMenuEvent(QContextMenuEvent* event) {
    // Mouse-made menus are raised from the press; the keyboard's here.
    if (event->reason() == QContextMenuEvent::Mouse) return;
    ShowContextualMenu(event->pos().x(), event->pos().y());
}

void Canvas::ShowContextualMenu(int x, int y) {
    auto base = New<MenuItem>();
    // Declining and leaving the menu empty both show nothing.
    if (!Event_ConstructContextualMenu(base, x, y) || base->Count() == 0) return;
    Ref<MenuItem> chosen = base->PopUp(this);
    if (!chosen) return;
    // The item's own Action is the fallback, raised only when the control did not handle the
    // choice.
    if (!Event_ContextualMenuAction(chosen)) chosen->Action.Raise();
}

void Canvas::enterEvent(QEnterEvent*) { Event_MouseEnter(); }
void Canvas::leaveEvent(QEvent*) { Event_MouseExit(); }
// A popup (a contextual menu, a combo box's list) borrows the keyboard focus
// while it is open and gives it back when it closes: the control keeps it.
void Canvas::focusInEvent(QFocusEvent* event) {
    if (event->reason() != Qt::PopupFocusReason) Event_GotFocus();
}
void Canvas::focusOutEvent(QFocusEvent* event) {
    if (event->reason() != Qt::PopupFocusReason) Event_LostFocus();
}

void Canvas::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow()) Event_Activate();
        else Event_Deactivate();
    }
    QWidget::changeEvent(event);
}

QString Canvas::KeyText(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Left: return QString(QChar(28));
    case Qt::Key_Right: return QString(QChar(29));
    case Qt::Key_Up: return QString(QChar(30));
    case Qt::Key_Down: return QString(QChar(31));
    case Qt::Key_Return:
    case Qt::Key_Enter: return QString(QChar(13));
    case Qt::Key_Tab: return QString(QChar(9));
    // Shift-Tab reads the same as Tab, so a handler that tells them apart must look at the
    // modifiers itself.
    case Qt::Key_Backtab: return QString(QChar(9));
    case Qt::Key_Backspace: return QString(QChar(8));
    case Qt::Key_Delete: return QString(QChar(127));
    case Qt::Key_Escape: return QString(QChar(27));
    case Qt::Key_Home: return QString(QChar(1));
    case Qt::Key_End: return QString(QChar(4));
    case Qt::Key_PageUp: return QString(QChar(11));
    case Qt::Key_PageDown: return QString(QChar(12));
    default: break;
    }
    // Ctrl+C may carry the text 3, which is not printable; it falls through to the letter case and
    // yields a lower-case "c".
    if (!event.text().isEmpty() && event.text().at(0).isPrint()) return event.text();
    // Ctrl+letter: the letter itself, so shortcuts read as their key.
    if (event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z)
        return QString(QChar('a' + (event.key() - Qt::Key_A)));
    return event.text();
}

void Canvas::keyPressEvent(QKeyEvent* event) {
    // An unhandled key goes to QWidget, which normally ignores it so that the parent can have it.
    if (!Event_KeyDown(KeyText(*event))) QWidget::keyPressEvent(event);
}

void Canvas::keyReleaseEvent(QKeyEvent* event) {
    if (!Event_KeyUp(KeyText(*event))) QWidget::keyReleaseEvent(event);
}

void Canvas::dragEnterEvent(QDragEnterEvent* event) {
    mDragItem = New<DragItem>(*event->mimeData());
    if (Event_DragEnter(mDragItem, dropAction(event->proposedAction()))) event->ignore();
    else event->acceptProposedAction();
}

void Canvas::dragMoveEvent(QDragMoveEvent* event) {
    // Leaving or dropping clears the item, so a move that finds none builds it afresh from the
    // same data.
    if (!mDragItem) mDragItem = New<DragItem>(*event->mimeData());
    const QPoint p = event->position().toPoint();
    mDragItem->DropLeft = p.x();
    mDragItem->DropTop = p.y();
    if (Event_DragOver(p.x(), p.y(), mDragItem, dropAction(event->proposedAction()))) event->ignore();
    else event->acceptProposedAction();
}

void Canvas::dragLeaveEvent(QDragLeaveEvent*) {
    if (mDragItem) Event_DragExit(mDragItem, 0);
    mDragItem = nullptr;
}

void Canvas::dropEvent(QDropEvent* event) {
    Ref<DragItem> item = mDragItem ? mDragItem : New<DragItem>(*event->mimeData());
    const QPoint p = event->position().toPoint();
    item->DropLeft = p.x();
    item->DropTop = p.y();
    // Cleared before the handler runs; the local reference keeps the item alive for it.
    mDragItem = nullptr;
    // Must come before dropAction() is read below: accepting makes the proposed action the drop
    // action, which is what Event_DropObject is told.
    event->acceptProposedAction();
    Event_DropObject(item, dropAction(event->dropAction()));
}

} // namespace framework
