// The one Qt application of the window tests of the local messages, on a
// private X server (the offscreen platform wraps no foreign windows), with a
// temporary folder of the program's own.

#include "LocalMessageTestSupport.h"

// The D-Bus connection Qt's platform integration opens is kept until the
// process ends; it is not a leak of the code under test.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}

namespace
{
const ::testing::Environment* const kLocalWindowQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new local_message_test::QtLocalMessageEnvironment("xcb", true));
} // namespace
