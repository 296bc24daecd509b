// Calls into the program run guarded: an exception that no handler took is
// reported, never thrown into Qt's event loop, and the default report quits
// the application with a non-zero status.
#include "framework/Application.h"
#include "framework/Canvas.h"
#include "framework/Exceptions.h"
#include "framework/Timer.h"
#include "framework/Window.h"
#include "tests/framework/RecordedReports.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QProcess>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

using namespace framework;

namespace {

// Each test gets its own recorder as a member, built before the body runs and destroyed after it.
// Exceptions provoked on purpose are thus collected, while outside these tests a report counts as
// a failure again.
class ApplicationGuard : public ::testing::Test {
protected:
    RecordedReports recorded;
};

// Hands the open, press and paint events to callbacks that a test fills in. All three must be set
// before the event can arrive, since calling an empty std::function throws std::bad_function_call,
// which would show up as a report of the wrong type.
class ThrowingCanvas : public Canvas {
public:
    std::function<void()> onPress, onPaint, onOpen;

protected:
    bool Event_MouseDown(int, int) override {
        onPress();
        return true;
    }
    void Event_Paint(Graphics&, const std::vector<Ref<Rect>>&) override { onPaint(); }
    void Event_Open() override { onOpen(); }
};

} // namespace

// One exception is thrown through each of five routes, in the order of the expected list: opening,
// pressing, painting, a timer action and a direct guarded call. A report missing in the middle
// would shift the rest, so the size is asserted before the entries are compared.
TEST_F(ApplicationGuard, EveryEntryPointReportsTheExceptionAndGoesOn) {
    Window window;
    auto* canvas = new ThrowingCanvas;
    canvas->setParent(&window);
    canvas->resize(50, 40);
    canvas->onOpen = [] { throw NilObjectException("no grid yet"); };
    canvas->onPress = [] { throw OutOfBoundsException("row 7"); };
    canvas->onPaint = [] { throw std::runtime_error("paint failed"); };
    auto timer = New<Timer>();
    timer->Action.Attach([](Timer&) { throw FunctionNotFoundException("CGContextFlush"); });

    window.show(); // opens the control
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // The event still counts as delivered and handled although the handler threw before it could
    // return true.
    EXPECT_TRUE(QCoreApplication::sendEvent(canvas, &press));
    canvas->grab(); // paints
    timer->setMode(Timer::ModeSingle);
    timer->Fire();
    // A thrown int has no what(), so the report carries its type name and an empty message. The
    // false result is how the caller learns that the call did not finish.
    const bool ran = Application::RunGuarded([] { throw 42; });

    EXPECT_FALSE(ran);
    const std::vector<std::pair<QString, QString>> expected = {
        {"framework::NilObjectException", "no grid yet"},
        {"framework::OutOfBoundsException", "row 7"},
        {"std::runtime_error", "paint failed"},
        {"framework::FunctionNotFoundException", "Function not found: CGContextFlush"},
        {"int", ""},
    };
    ASSERT_EQ(recorded.reports.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(recorded.reports[i].type, expected[i].first) << i;
        EXPECT_EQ(recorded.reports[i].message, expected[i].second) << i;
    }
    EXPECT_EQ(timer->Mode(), Timer::ModeOff); // the single shot ended as usual
    EXPECT_TRUE(Application::RunGuarded([] {}));
}

// The default report, in a program of its own: standard error names the
// exception, a message box shows it, and the application ends with status 1.
TEST(ApplicationDefaultReport, WritesShowsAndQuitsWithAFailureStatus) {
    // Quitting with a status can only be observed from outside, hence the separate process. The
    // offscreen platform lets it create its message box without a display, and the environment
    // must be set before start to take effect.
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    probe.setProcessEnvironment(environment);
    probe.start(UNHANDLED_EXCEPTION_PROBE, {});
    // Asserted, because the exit status and output checked below mean nothing while the process is
    // still running.
    ASSERT_TRUE(probe.waitForFinished(20000));
    // A normal exit together with code 1 separates an orderly quit from a crash or abort, which
    // would also end the process.
    EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(probe.exitCode(), 1);
    const QString errors = QString::fromLocal8Bit(probe.readAllStandardError());
    EXPECT_TRUE(errors.contains("framework::OutOfBoundsException")) << errors.toStdString();
    EXPECT_TRUE(errors.contains("row 12 of 3")) << errors.toStdString();
    const QString output = QString::fromLocal8Bit(probe.readAllStandardOutput());
    EXPECT_TRUE(output.contains("message box: An unhandled framework::OutOfBoundsException occurred: row 12 of 3"))
        << output.toStdString();
}
