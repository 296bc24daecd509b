#pragma once
// Runs a command and keeps its output. The command line is split into a
// program and its arguments and run directly, never through a shell, so no
// text in it is interpreted. A program that cannot be started reads as no
// output.
#include "framework/Ref.h"

#include <QString>
#include <functional>

namespace framework {

class Shell : public Object {
public:
    // Waits for the command to finish.
    void Execute(const QString& command);
    QString Result() const { return mResult; }
    int ErrorCode() const { return mErrorCode; }

    // Test seam: answers commands in place of the machine; empty restores it.
    using Runner = std::function<QString(const QString& command)>;
    static void SetRunner(Runner runner);

private:
    QString mResult;
    int mErrorCode = 0;
};

} // namespace framework
