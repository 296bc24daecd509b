#pragma once
// The framework's view of the machine: the microsecond clock, the global mouse
// button, the pointer position, the modifier keys, the double-click interval
// and the highlight colours. The clock, the mouse and the keys go through
// seams that a test may replace, so kinetic, refresh and edge behaviour is
// tested on a test clock.
#include "framework/Color.h"

#include <QPoint>
#include <functional>
#include <optional>

namespace framework {

class System {
public:
    // Microseconds since the process started.
    static double Microseconds();
    // True while a mouse button is held.
    static bool MouseDown();
    // The pointer in global (screen) coordinates.
    static QPoint MousePosition();
    // Milliseconds between the clicks of a double click.
    static int DoubleClickInterval();
    // The colour the system marks selected text with.
    static Color HighlightColor();
    // The colour of selected text on that mark.
    static Color HighlightedTextColor();

    // Test seams; an empty function restores the real reading.
    static void SetClock(std::function<double()> clock);
    static void SetMouseDown(std::function<bool()> mouseDown);
    static void SetMousePosition(std::function<QPoint()> position);
};

// Modifier keys as they are now (not as an event saw them). The Command key is
// Ctrl here and Option is Alt.
class Keyboard {
public:
    static bool AsyncShiftKey();
    static bool AsyncCommandKey();
    static bool AsyncOptionKey();
    static bool AsyncControlKey();

    struct State {
        bool shift = false;
        bool command = false;
        bool option = false;
        bool control = false;
    };
    // Test seam; std::nullopt restores the real reading.
    static void SetState(std::optional<State> state);
};

} // namespace framework
