// The one Qt application of the follow-up tests, on the headless offscreen
// platform: the exams they compare are analysed by the studies first.

#include "VaveOffscreenQtApp.h"

namespace
{
const ::testing::Environment* const kQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new VaveOffscreenQtApp("Vave_followup_tests"));
} // namespace
