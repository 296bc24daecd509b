#pragma once
// The application object. Made once at start-up, before any window, with the
// menu bar; from its Open on it uses the framework's GDI+ drawing option.
#include "framework/Application.h"

class App : public framework::Application {
public:
    App();

protected:
    void Event_Open() override;
};

// The application object, found afresh at each call. NilObjectException
// before it exists.
class App& App();
