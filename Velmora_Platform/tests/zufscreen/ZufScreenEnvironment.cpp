// The one framework application of the framework-screen tests, on the
// headless offscreen platform.

#include "OffscreenQtLeaks.h"
#include "ZufScreenTestApp.h"

namespace
{
const ::testing::Environment* const kZufScreenEnvironment =
    ::testing::AddGlobalTestEnvironment(new ZufScreenTestApp(false));
} // namespace
