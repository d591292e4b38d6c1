// The one Qt application of the local message tests, on the offscreen
// platform, with a temporary folder of the program's own.

#include "LocalMessageTestSupport.h"

// Qt's offscreen platform keeps its screen when the application goes; that
// is not a leak of the code under test.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions()
{
    return "leak:libqoffscreen.so\n";
}

namespace
{
const ::testing::Environment* const kLocalMessageQtEnvironment = ::testing::AddGlobalTestEnvironment(
    new local_message_test::QtLocalMessageEnvironment("offscreen", false));
} // namespace
