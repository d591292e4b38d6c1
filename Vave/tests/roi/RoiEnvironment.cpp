// The one Qt application and the loops of the region tests.

#include "RoiTestSupport.h"

namespace
{
const ::testing::Environment* const kRoiEnvironment =
    ::testing::AddGlobalTestEnvironment(new roi_test::RoiQtEnvironment);
} // namespace
