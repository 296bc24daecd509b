#pragma once
// The framework's Canvas control over a QWidget. Qt's input and paint events
// become the framework's events, virtual Event_… methods that a subclass
// overrides:
// - a press the control takes (Event_MouseDown answers True) delivers
//   Event_MouseDrag until the release and then Event_MouseUp; a press it
//   declines delivers nothing more; moves without a held button deliver
//   Event_MouseMove;
// - a contextual click (right button, or Meta with the left one) builds the
//   contextual menu through Event_ConstructContextualMenu and shows it.
// Open runs once (first show, or OpenControl()), Close once (CloseControl(),
// called by the owning Window before it goes).
#include "framework/DragItem.h"
#include "framework/Geometry.h"
#include "framework/Graphics.h"
#include "framework/MenuItem.h"
#include "framework/Ref.h"

#include <QPointF>
#include <QWidget>
#include <functional>
#include <vector>

namespace framework {

// A system cursor. Nil stands for the default arrow.
class MouseCursor : public Object {
public:
    explicit MouseCursor(Qt::CursorShape shape) : Shape(shape) {}
    const Qt::CursorShape Shape;
};

namespace Cursors {
Ref<MouseCursor> StandardPointer();
Ref<MouseCursor> ArrowEastWest();
Ref<MouseCursor> IBeam();
Ref<MouseCursor> FingerPointer();
Ref<MouseCursor> SplitterEastWest();
} // namespace Cursors

class Canvas : public QWidget {
    Q_OBJECT
public:
    explicit Canvas(QWidget* parent = nullptr);
    ~Canvas() override;

    int Width() const { return width(); }
    int Height() const { return height(); }
    // Position in the window's coordinates.
    int Left() const;
    int Top() const;
    // The pointer in the window's coordinates.
    int MouseX() const;
    int MouseY() const;

    Ref<framework::MouseCursor> MouseCursor() const { return mCursor; }
    void setMouseCursor(const Ref<framework::MouseCursor>& cursor);

    // Repaint requests; the repaint follows from the event loop.
    void Invalidate(bool eraseBackground);
    void Invalidate(int x, int y, int width, int height, bool eraseBackground = true);
    void Refresh(bool eraseBackground);
    // Test seam: sees every rectangle handed to Invalidate(x, y, width, height, ...).
    std::function<void(int x, int y, int width, int height)> InvalidateObserver;

    bool EraseBackground = true;
    bool DoubleBuffer = false;
    // True: Tab and Shift-Tab reach the key events instead of moving the focus.
    bool AcceptTabs = false;
    // Lets text be dropped on the control (Event_DragOver and Event_DropObject).
    void AcceptTextDrop() { setAcceptDrops(true); }

    // The native view of the control.
    void* Handle() { return this; }

    // Run the control's Open and Close once each.
    void OpenControl();
    void CloseControl();
    bool IsOpen() const { return mOpened && !mClosed; }
    bool IsClosed() const { return mClosed; }

    // Right button, or Meta with the left button.
    static bool IsContextualButton(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    // Whether the press being handled is a contextual click.
    bool IsContextualClick() const { return mContextualPress; }
    // Ends the press being tracked without a release (one that a modal box
    // took over, say): no drag or release follows it, and moves are moves.
    void EndPress() { mTracking = false; }

protected:
    virtual void Event_Open() {}
    virtual void Event_Close() {}
    virtual bool Event_MouseDown(int x, int y) { return false; }
    virtual void Event_MouseDrag(int x, int y) {}
    virtual void Event_MouseUp(int x, int y) {}
    virtual void Event_MouseMove(int x, int y) {}
    virtual void Event_MouseEnter() {}
    virtual void Event_MouseExit() {}
    virtual bool Event_MouseWheel(int x, int y, int deltaX, int deltaY) { return false; }
    virtual void Event_DoubleClick(int x, int y) {}
    virtual void Event_Paint(Graphics& g, const std::vector<Ref<Rect>>& areas) {}
    virtual void Event_GotFocus() {}
    virtual void Event_LostFocus() {}
    virtual void Event_Activate() {}
    virtual void Event_Deactivate() {}
    virtual bool Event_KeyDown(const QString& key) { return false; }
    virtual bool Event_KeyUp(const QString& key) { return false; }
    virtual void Event_EnableMenuItems() {}
    // True refuses the drag.
    virtual bool Event_DragEnter(const Ref<DragItem>& obj, int action) { return false; }
    virtual void Event_DragExit(const Ref<DragItem>& obj, int action) {}
    virtual bool Event_DragOver(int x, int y, const Ref<DragItem>& obj, int action) { return false; }
    virtual void Event_DropObject(const Ref<DragItem>& obj, int action) {}
    // True shows the menu built in base.
    virtual bool Event_ConstructContextualMenu(const Ref<MenuItem>& base, int x, int y) { return false; }
    virtual bool Event_ContextualMenuAction(const Ref<MenuItem>& hitItem) { return false; }

    // Qt's side.
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

public:
    // The key text the framework hands to KeyDown: the typed text, or a control
    // character for the keys that have one (arrows 28-31, return 13, ...).
    static QString KeyText(const QKeyEvent& event);
    // Builds and shows the contextual menu for a click at (x, y).
    void ShowContextualMenu(int x, int y);

private:
    Ref<framework::MouseCursor> mCursor;
    Ref<DragItem> mDragItem;
    bool mOpened = false;
    bool mClosed = false;
    bool mTracking = false; // a press was taken: moves are drags
    bool mContextualPress = false;
    QPointF mWheelLines; // wheel lines not yet delivered (less than one)
};

} // namespace framework
