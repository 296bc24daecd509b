/*
 * Runs a command line as a child process, or hands it to an installed replacement, and keeps the
 * output and exit code until the next call.
 */
#include "framework/Shell.h"

#include <QProcess>

namespace framework {

namespace {
Shell::Runner& runner() {
    static Shell::Runner instance;
    return instance;
}
constexpr int kTimeoutMs = 5000;
} // namespace

void Shell::SetRunner(Runner replacement) { runner() = std::move(replacement); }

void Shell::Execute(const QString& command) {
    mResult.clear();
    mErrorCode = 0;
    if (runner()) {
        mResult = runner()(command);
        return;
    }
    QStringList arguments = QProcess::splitCommand(command);
    // A blank command leaves an empty result and code 0.
    if (arguments.isEmpty()) return;
    const QString program = arguments.takeFirst();
    QProcess process;
    // Error output lands in the result too, mixed with standard output.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted(kTimeoutMs)) {
        mErrorCode = -1;
        return;
    }
    process.waitForFinished(kTimeoutMs);
    mResult = QString::fromLocal8Bit(process.readAll());
    mErrorCode = process.exitCode();
}

} // namespace framework
