/*
 * Keeps both arguments as base parameters, so Save and Load cover them.
 */
#include "UPersistSpline.h"

UPersistSpline::UPersistSpline(int16_t n_limit, bool b_flag)
    : UPersistShape("UPersistSpline", {{"limit", Param::Short, n_limit}, {"flag", Param::Bool, b_flag}})
{
}
