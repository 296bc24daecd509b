#include "framework/Application.h"

namespace framework {

namespace {
Application* gCurrent = nullptr;
}

Application::Application() { gCurrent = this; }
Application::~Application() {
    if (gCurrent == this) gCurrent = nullptr;
}
Application* Application::Current() { return gCurrent; }

} // namespace framework
