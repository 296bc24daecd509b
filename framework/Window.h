#pragma once
// A top-level window of the framework, built from a layout description: its
// own properties, then its controls, each registered under its name and placed
// at its left, top, width and height in points of the content area (pixels
// here), origin at its top left. A control keeps its distance to the window
// edges it is locked to when the window is resized; the tab order follows the
// controls' tab indexes within each parent.
//
// The window owns its controls (Qt parents, or Refs for the timers and threads
// it registers) and closes every control, once, before it goes. A document
// window shows the menu bar above its content area; the last document window
// to close quits the application, as there is no menu bar without one here.
#include "framework/Color.h"
#include "framework/Control.h"
#include "framework/Exceptions.h"
#include "framework/Ref.h"

#include <QApplication>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <type_traits>
#include <vector>

namespace framework {

class MenuBar;
class MenuBarView;

// Where a control stands in its window, and how it follows a resize.
struct ControlLayout {
    enum Lock { LockLeft = 1, LockTop = 2, LockRight = 4, LockBottom = 8 };
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    int Locks = LockLeft | LockTop;
    int TabIndex = 0;
    bool TabStop = true;
};

class Window : public QWidget {
    Q_OBJECT
public:
    static constexpr int FrameDocument = 0;
    static constexpr int FrameFloating = 3;
    static constexpr int PlacementDefault = 0;
    static constexpr int PlacementMainScreen = 2;

    explicit Window(QWidget* parent = nullptr);
    ~Window() override;

    // ---- window properties ----
    QString Title() const { return windowTitle(); }
    void setTitle(const QString& title) { setWindowTitle(title); }
    int Frame() const { return mFrame; }
    void setFrame(int frame);
    // The content area, in screen coordinates and points.
    int Left() const;
    int Top() const;
    int Width() const { return width(); }
    int Height() const { return height() - menuBarHeight(); }
    void setLeft(int left);
    void setTop(int top);
    void setContentSize(int width, int height);
    void setMinimumContentSize(int width, int height);
    void setMaximumContentSize(int width, int height);
    bool Resizeable() const { return mResizeable; }
    void setResizeable(bool resizeable);
    // The title-bar buttons (a window without a close button is not closed by the user).
    void setCloseButton(bool shown);
    void setMinimizeButton(bool shown);
    void setMaximizeButton(bool shown);
    bool CloseButton() const { return mCloseButton; }
    bool MinimizeButton() const { return mMinimizeButton; }
    bool MaximizeButton() const { return mMaximizeButton; }
    void setFullScreen(bool fullScreen);
    int Placement() const { return mPlacement; }
    void setPlacement(int placement) { mPlacement = placement; }
    // Without HasBackColor the window takes the platform's background.
    void setBackColor(bool hasBackColor, Color color);
    Ref<framework::MenuBar> MenuBar() const { return mMenuBar; }
    void setMenuBar(const Ref<framework::MenuBar>& bar);
    void setMenuBarVisible(bool visible);
    MenuBarView* MenuBarWidget() const { return mMenuBarView; }

    // Shows the window, placed as its Placement says.
    void Show();
    // Closes it as the program does; any other close is the user's, which a
    // window without a close button ignores.
    void Close();
    bool IsClosed() const { return mClosed; }

    // ---- controls by name ----
    // Registers a control and places it; a control whose parent is another
    // registered control (a group box) is still placed in window coordinates.
    void AddControl(const QString& name, QWidget& control, const ControlLayout& layout);
    // Registers an object without a place: a timer, a thread.
    void AddControl(const QString& name, const Ref<Object>& object);
    // The control of that name as T; NilObjectException when there is none of that class.
    template <class T>
    T& Control(const QString& name) const;
    // Makes a control of class T in parent (the window when Nil), registers and places it.
    template <class T>
    T& NewControl(const QString& name, const ControlLayout& layout, QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
    virtual void Event_Open() {}
    virtual void Event_Close() {}
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Placed {
        QPointer<QWidget> widget;
        ControlLayout layout;
    };
    void closeControls();
    // Keeps the content area's size with or without the menu bar above it.
    void resizeContent(int width, int height);
    void applyFlags();
    void applyMenuBar();
    int menuBarHeight() const;
    void placeControls();
    void orderTabs();
    QPoint contentOrigin(const QWidget& parent) const;
    bool otherDocumentWindowOpen() const;

    int mFrame = FrameDocument;
    int mPlacement = PlacementDefault;
    bool mResizeable = true;
    bool mCloseButton = true;
    bool mMinimizeButton = true;
    bool mMaximizeButton = true;
    bool mMenuBarVisible = true;
    QSize mDesignSize; // the content size the layouts were written for
    Ref<framework::MenuBar> mMenuBar;
    MenuBarView* mMenuBarView = nullptr;
    std::vector<QString> mOrder; // names in registration order
    std::map<QString, Placed> mPlaced;
    std::map<QString, Ref<Object>> mObjects;
    bool mOpened = false;
    bool mClosed = false;
    bool mClosingByProgram = false;
};

// The open window of class T, or a new one: built by T's constructor and
// shown, and deleted once it closes. At most one such window is open at a time.
template <class T>
T& SingletonWindow();

// A handler bound to a method of a window. It holds the window weakly: an
// event that reaches it once the window is gone raises NilObjectException.
template <class W, class R, class... A>
std::function<R(A...)> Bind(W* window, R (W::*method)(A...)) {
    return [weak = QPointer<W>(window), method](A... args) -> R {
        if (!weak) throw NilObjectException("the handler's window is gone");
        return (weak.data()->*method)(std::forward<A>(args)...);
    };
}

// ---- templates ----

template <class T>
T& Window::Control(const QString& name) const {
    if constexpr (std::is_base_of_v<QWidget, T>) {
        auto found = mPlaced.find(name);
        T* control = found == mPlaced.end() ? nullptr : dynamic_cast<T*>(found->second.widget.data());
        if (!control) throw NilObjectException("no control " + name.toStdString());
        return *control;
    } else {
        auto found = mObjects.find(name);
        T* object = found == mObjects.end() ? nullptr : dynamic_cast<T*>(found->second.get());
        if (!object) throw NilObjectException("no control " + name.toStdString());
        return *object;
    }
}

template <class T>
T& Window::NewControl(const QString& name, const ControlLayout& layout, QWidget* parent) {
    AddControl(name, *new T(parent ? parent : this), layout);
    return Control<T>(name);
}

template <class T>
T& SingletonWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (T* window = dynamic_cast<T*>(widget); window && !window->IsClosed()) return *window;
    T* window = new T;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->Show();
    return *window;
}

} // namespace framework
