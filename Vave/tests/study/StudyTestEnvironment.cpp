// The one Qt application of the study tests, on the headless offscreen
// platform: the progress dialog is a widget.

#include "VaveOffscreenQtApp.h"

namespace
{
const ::testing::Environment* const kQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new VaveOffscreenQtApp("Vave_study_tests"));
} // namespace
