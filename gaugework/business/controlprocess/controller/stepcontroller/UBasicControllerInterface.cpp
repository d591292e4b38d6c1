/*
 * Supplies the default for controllers without a marker number, leaving n_num untouched.
 */
#include "UBasicControllerInterface.h"

bool UBasicControllerInterface::GetCurRulerNum(int32_t& /*n_num*/)
{
    return false;
}
