/*
 * Declares a 16-bit limit and a flag, held as 0 or 1.
 */
#include "UPersistPWSpline.h"

UPersistPWSpline::UPersistPWSpline(int16_t n_limit, bool b_flag)
    : UPersistShape("UPersistPWSpline", {{"pw_limit", Param::Short, n_limit}, {"flag", Param::Bool, b_flag}})
{
}
