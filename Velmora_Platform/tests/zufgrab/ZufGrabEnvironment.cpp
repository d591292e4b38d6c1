// The one framework application of the pointer tests, on a private X server:
// the pointer and its grabs need a real window system.

#include "ZufScreenTestApp.h"

// The D-Bus connection Qt's platform integration opens is kept until the
// process ends; it is not a leak of the code under test.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}

namespace
{
const ::testing::Environment* const kZufGrabEnvironment =
    ::testing::AddGlobalTestEnvironment(new ZufScreenTestApp(true));
} // namespace
