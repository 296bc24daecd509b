#pragma once
// Records the exception reports of one test, then puts the suite's back
// (a report fails the test that caused it).
#include "framework/Application.h"

#include <gtest/gtest.h>
#include <vector>

struct RecordedReports {
    struct Report {
        QString type, message;
    };
    RecordedReports() {
        framework::Application::SetExceptionReport(
            [this](const QString& type, const QString& message) { reports.push_back({type, message}); });
    }
    ~RecordedReports() {
        framework::Application::SetExceptionReport([](const QString& type, const QString& message) {
            ADD_FAILURE() << "unhandled " << type.toStdString() << ": " << message.toStdString();
        });
    }
    std::vector<Report> reports;
};
