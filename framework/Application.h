#pragma once
// The application object: one per process, registered when it is made.
#include <QString>

namespace framework {

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The registered application object, or nullptr before there is one.
    static Application* Current();

    // A drawing option of the framework with no effect on this platform.
    bool UseGDIPlus = false;

protected:
    virtual void Event_Open() {}

public:
    void Open() { Event_Open(); }
};

} // namespace framework
