// The Qt application of the end-to-end tests, on a private X server: the
// program's window is shown and driven as on a user's desktop.

#include "VaveXvfbQtApp.h"

#include <QApplication>

namespace
{
const ::testing::Environment* const kEndToEndEnvironment =
    ::testing::AddGlobalTestEnvironment(new VaveXvfbQtApp<QApplication>("Vave_endtoend_tests"));
} // namespace
