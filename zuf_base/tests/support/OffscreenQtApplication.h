#pragma once

// The one QApplication of a benchmark or test program that lays out, paints
// and shows Qt widgets without a screen: made on the first call, on the
// offscreen platform unless the environment names another. Only programs
// that link Qt Widgets include this.

#include <QApplication>
#include <QByteArray>

#include <string>

inline QApplication& OffscreenQtApplication(const char* program_name)
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static std::string s_name = program_name;
    static int s_argc = 1;
    static char* s_argv[] = {s_name.data(), nullptr};
    static QApplication s_app(s_argc, s_argv);
    return s_app;
}
