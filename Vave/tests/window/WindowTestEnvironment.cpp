// The Qt application of the main window's test program, on a private X
// server: the screenshots grab a real screen.

#include "VaveXvfbQtApp.h"

#include <QApplication>

namespace
{
const ::testing::Environment* const kWindowEnvironment =
    ::testing::AddGlobalTestEnvironment(new VaveXvfbQtApp<QApplication>("Vave_window_tests"));
} // namespace
