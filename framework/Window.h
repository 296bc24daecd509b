#pragma once
// A top-level window of the framework. It owns its controls (Qt parents) and
// closes every framework control inside it, once, before it goes.
#include <QString>
#include <QWidget>

namespace framework {

class Window : public QWidget {
    Q_OBJECT
public:
    explicit Window(QWidget* parent = nullptr);
    ~Window() override;

    QString Title() const { return windowTitle(); }
    void setTitle(const QString& title) { setWindowTitle(title); }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    virtual void Event_Open() {}
    virtual void Event_Close() {}
    void showEvent(QShowEvent* event) override;

private:
    void closeControls();
    bool mOpened = false;
    bool mClosed = false;
};

} // namespace framework
