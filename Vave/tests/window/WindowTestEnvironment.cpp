// The Qt application of the main window's test program, on a private X
// server: the screenshots grab a real screen.

#include "VaveXvfbQtApp.h"

namespace
{
const ::testing::Environment* const kWindowEnvironment =
    ::testing::AddGlobalTestEnvironment(new VaveXvfbQtApp("Vave_window_tests"));
} // namespace
