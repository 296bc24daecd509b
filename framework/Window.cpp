/*
 * A top-level window whose positions and sizes speak of the content area below an optional menu
 * bar. Setters store their value and rebuild flags, bar or layout from it; placeControls derives
 * each control's rectangle from its design rectangle and the window's growth since the design
 * size, so it places nothing before setContentSize. The first show event orders the tabs, opens
 * the controls and then calls Event_Open; closing, by event or destructor, runs the closing steps
 * once.
 */
#include "framework/Window.h"

#include "framework/Application.h"
#include "framework/Canvas.h"
#include "framework/MenuBar.h"
#include "framework/Thread.h"

#include <QCloseEvent>
#include <QScreen>
#include <algorithm>

namespace framework {

Window::Window(QWidget* parent) : QWidget(parent, Qt::Window) { applyFlags(); }

Window::~Window() {
    // Covers a window destroyed without having been closed; after an earlier close, closeControls
    // finds mClosed set and does nothing.
    Application::RunGuarded([this] { closeControls(); });
}

// Opening, closing and the window's other events are calls into the program.
bool Window::event(QEvent* event) {
    // The answer given when QWidget::event does not get to return one.
    bool handled = true;
    Application::RunGuarded([&] { handled = QWidget::event(event); });
    return handled;
}

// ---- properties ----

void Window::setFrame(int frame) {
    // The frame kind decides both the window flags and whether a menu bar may show, so both are
    // worked out again.
    mFrame = frame;
    applyFlags();
    applyMenuBar();
}

void Window::applyFlags() {
    // setWindowFlags hides the window, so visibility is read before it and a visible window is
    // shown again afterwards.
    const bool wasVisible = isVisible();
    Qt::WindowFlags flags = (mFrame == FrameFloating ? Qt::Tool : Qt::Window) | Qt::CustomizeWindowHint |
                            Qt::WindowTitleHint;
    if (mCloseButton) flags |= Qt::WindowCloseButtonHint;
    if (mMinimizeButton) flags |= Qt::WindowMinimizeButtonHint;
    if (mMaximizeButton && mResizeable) flags |= Qt::WindowMaximizeButtonHint;
    setWindowFlags(flags);
    if (wasVisible) show();
}

int Window::Left() const { return geometry().x(); }
// With a bar 24 high and the widget at y 76, Top is 100; setTop(100) takes the 24 off again.
int Window::Top() const { return geometry().y() + menuBarHeight(); }
// move() would place the frame; these place the content area.
void Window::setLeft(int left) { setGeometry(geometry().translated(left - geometry().x(), 0)); }
void Window::setTop(int top) { setGeometry(geometry().translated(0, top - menuBarHeight() - geometry().y())); }

void Window::setContentSize(int width, int height) {
    // The design size is the base that placeControls measures growth against, so it is stored
    // before the resize that may trigger a layout.
    mDesignSize = QSize(width, height);
    resizeContent(width, height);
}

void Window::resizeContent(int width, int height) {
    if (mResizeable) resize(width, height + menuBarHeight());
    else setFixedSize(width, height + menuBarHeight());
}

void Window::setMinimumContentSize(int width, int height) {
    // A fixed window ignores this, since a new minimum would replace the one that setFixedSize
    // set.
    if (mResizeable) setMinimumSize(width, height + menuBarHeight());
}

void Window::setMaximumContentSize(int width, int height) {
    if (mResizeable)
        setMaximumSize(std::min(width, QWIDGETSIZE_MAX), std::min(height + menuBarHeight(), QWIDGETSIZE_MAX));
}

void Window::setResizeable(bool resizeable) {
    mResizeable = resizeable;
    // Fixing the window takes it back to its design size, not the size the user gave it.
    if (!resizeable && mDesignSize.isValid()) setFixedSize(mDesignSize.width(), mDesignSize.height() + menuBarHeight());
    applyFlags();
}

void Window::setCloseButton(bool shown) {
    mCloseButton = shown;
    applyFlags();
}
void Window::setMinimizeButton(bool shown) {
    mMinimizeButton = shown;
    applyFlags();
}
void Window::setMaximizeButton(bool shown) {
    mMaximizeButton = shown;
    applyFlags();
}

void Window::setFullScreen(bool fullScreen) {
    // Changes the full-screen bit alone, so a maximized state set beside it survives.
    if (fullScreen) setWindowState(windowState() | Qt::WindowFullScreen);
    else setWindowState(windowState() & ~Qt::WindowFullScreen);
}

void Window::setBackColor(bool hasBackColor, Color color) {
    setAutoFillBackground(hasBackColor);
    if (!hasBackColor) return;
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(color.Red(), color.Green(), color.Blue()));
    setPalette(p);
}

void Window::setMenuBar(const Ref<framework::MenuBar>& bar) {
    mMenuBar = bar;
    applyMenuBar();
}

void Window::setMenuBarVisible(bool visible) {
    mMenuBarVisible = visible;
    applyMenuBar();
}

// Only document windows show the bar: a palette has none of its own here, and
// the shortcuts of the document window's bar work in every window.
void Window::applyMenuBar() {
    const bool shown = mMenuBar && mMenuBarVisible && mFrame == FrameDocument;
    // Measured before the bar comes or goes, so that the resize below can keep the content size
    // and let the window grow or shrink: content 300 high with a new bar of 24 makes 324.
    const QSize content(Width(), Height());
    if (mMenuBarView && (!shown || mMenuBarView->Bar() != mMenuBar)) {
        delete mMenuBarView;
        mMenuBarView = nullptr;
    }
    if (shown && !mMenuBarView) {
        mMenuBarView = new MenuBarView(mMenuBar, this);
        mMenuBarView->setGeometry(0, 0, width(), mMenuBarView->sizeHint().height());
        mMenuBarView->show();
    }
    if (mDesignSize.isValid()) resizeContent(content.width(), content.height());
    // Qt holds back the resize event of a hidden window, so the controls are moved for the new bar
    // height here.
    placeControls();
}

int Window::menuBarHeight() const { return mMenuBarView ? mMenuBarView->height() : 0; }

void Window::Show() {
    if (mPlacement == PlacementMainScreen) {
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect available = screen->availableGeometry();
            QRect area = geometry();
            area.moveCenter(available.center());
            setGeometry(area);
        }
    }
    show();
}

// ---- controls ----

void Window::AddControl(const QString& name, QWidget& control, const ControlLayout& layout) {
    // A name added again keeps its first place in the order, while its entry is replaced.
    if (!mPlaced.count(name) && !mObjects.count(name)) mOrder.push_back(name);
    mPlaced[name] = Placed{&control, layout};
    // Without TabStop the control loses click focus too. The policy is overwritten, so adding it
    // again with TabStop does not bring the old one back.
    control.setFocusPolicy(layout.TabStop ? control.focusPolicy() : Qt::NoFocus);
    placeControls();
}

void Window::AddControl(const QString& name, const Ref<Object>& object) {
    if (!mPlaced.count(name) && !mObjects.count(name)) mOrder.push_back(name);
    mObjects[name] = object;
}

// The top left of parent's area in content coordinates.
QPoint Window::contentOrigin(const QWidget& parent) const {
    // The content starts below the bar, so for the window itself the origin is negative: with a
    // bar of 24, a control at content top 10 lands at widget y 34.
    if (&parent == this) return QPoint(0, -menuBarHeight());
    return parent.mapTo(this, QPoint(0, 0)) - QPoint(0, menuBarHeight());
}

void Window::placeControls() {
    if (!mDesignSize.isValid()) return;
    const int grownX = Width() - mDesignSize.width();
    const int grownY = Height() - mDesignSize.height();
    // Placement follows the order of adding: a container added before its controls is already in
    // its new position when theirs are computed from it.
    for (const QString& name : mOrder) {
        auto found = mPlaced.find(name);
        if (found == mPlaced.end() || !found->second.widget) continue;
        QWidget& widget = *found->second.widget;
        const ControlLayout& l = found->second.layout;
        QRect r(l.Left, l.Top, l.Width, l.Height);
        // Locks on both sides stretch, a far lock alone moves, and anything else stays. With a
        // design width of 400 now 460, a control at 10 and 100 wide becomes 160 wide when locked
        // left and right, or moves to 70 when locked right only.
        const bool left = l.Locks & ControlLayout::LockLeft, right = l.Locks & ControlLayout::LockRight;
        const bool top = l.Locks & ControlLayout::LockTop, bottom = l.Locks & ControlLayout::LockBottom;
        if (left && right) r.setWidth(std::max(0, l.Width + grownX));
        else if (right) r.moveLeft(l.Left + grownX);
        if (top && bottom) r.setHeight(std::max(0, l.Height + grownY));
        else if (bottom) r.moveTop(l.Top + grownY);
        QWidget* parent = widget.parentWidget();
        // Layouts are in content coordinates, geometry in the parent's: a control at (60, 50) in a
        // container at (50, 40) gets (10, 10).
        widget.setGeometry(r.translated(-contentOrigin(parent ? *parent : *this)));
    }
}

// Tab order: the controls of each parent by tab index, a container's own
// controls in its place.
void Window::orderTabs() {
    std::vector<std::pair<QWidget*, int>> placed;
    for (const auto& [name, p] : mPlaced)
        if (p.widget) placed.emplace_back(p.widget.data(), p.layout.TabIndex);
    std::vector<QWidget*> chain;
    std::function<void(QWidget*)> visit = [&](QWidget* parent) {
        std::vector<std::pair<QWidget*, int>> children;
        for (const auto& entry : placed)
            if (entry.first->parentWidget() == parent) children.push_back(entry);
        // Stable, so controls with equal tab indexes keep the order in which they were collected.
        std::stable_sort(children.begin(), children.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
        for (const auto& [child, index] : children) {
            // A container that takes no Tab focus is left out of the chain, but its controls are
            // still visited.
            if (child->focusPolicy() & Qt::TabFocus) chain.push_back(child);
            visit(child);
        }
    };
    visit(this);
    for (std::size_t i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);
}

void Window::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (mMenuBarView) mMenuBarView->setGeometry(0, 0, width(), mMenuBarView->height());
    placeControls();
}

// ---- opening and closing ----

void Window::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Show events come again whenever the window is reshown, as applyFlags does; opening happens
    // on the first alone.
    if (mOpened) return;
    mOpened = true;
    orderTabs();
    for (const QString& name : mOrder) {
        auto found = mPlaced.find(name);
        if (found == mPlaced.end() || !found->second.widget) continue;
        if (auto* control = dynamic_cast<framework::Control*>(found->second.widget.data())) control->OpenControl();
    }
    for (Canvas* control : findChildren<Canvas*>()) control->OpenControl();
    Event_Open();
}

void Window::Close() {
    // Tells closeEvent that the program asked, so the close goes through even without a close
    // button. It holds just for the length of close(), which delivers the event before it returns.
    mClosingByProgram = true;
    close();
    mClosingByProgram = false;
}

void Window::closeEvent(QCloseEvent* event) {
    if (!mClosingByProgram && !mCloseButton) return event->ignore();
    // Read before closeControls sets mClosed; a repeated close event then does not ask the
    // application to quit again.
    const bool wasOpen = !mClosed;
    closeControls();
    QWidget::closeEvent(event);
    if (wasOpen && mFrame == FrameDocument && !otherDocumentWindowOpen())
        if (Application* app = Application::Current()) app->Quit();
}

bool Window::otherDocumentWindowOpen() const {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* window = dynamic_cast<Window*>(widget);
        // A hidden document window does not count as open, so closing the last visible one quits
        // the application.
        if (window && window != this && !window->mClosed && window->mFrame == FrameDocument && window->isVisible())
            return true;
    }
    return false;
}

void Window::closeControls() {
    if (mClosed) return;
    // Set before Event_Close runs, so a handler that closes the window again does not start the
    // sequence a second time.
    mClosed = true;
    // The handler comes first, while the threads have not been killed here and the controls have
    // not been closed.
    Event_Close();
    // A thread's body may touch the controls: it ends before any of them closes.
    for (const auto& [name, object] : mObjects)
        if (auto* thread = dynamic_cast<Thread*>(object.get())) thread->Kill();
    for (Canvas* control : findChildren<Canvas*>()) control->CloseControl();
    for (const auto& [name, placed] : mPlaced)
        if (auto* control = dynamic_cast<framework::Control*>(placed.widget.data())) control->CloseControl();
}

} // namespace framework
