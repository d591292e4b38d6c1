// The Qt application of the panels' test program.

#include "VaveOffscreenQtApp.h"

namespace
{
const ::testing::Environment* const kPanelsEnvironment =
    ::testing::AddGlobalTestEnvironment(new VaveOffscreenQtApp("Vave_panels_tests"));
} // namespace
