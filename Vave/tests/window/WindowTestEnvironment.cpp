// The Qt application of the main window's test program.

#include "VaveOffscreenQtApp.h"

namespace
{
const ::testing::Environment* const kWindowEnvironment =
    ::testing::AddGlobalTestEnvironment(new VaveOffscreenQtApp("Vave_window_tests"));
} // namespace
