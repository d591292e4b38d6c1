/*
 * Declares two 16-bit leaves, named exactly as the getters request them.
 */
#include "UPersistPWErose.h"

UPersistPWErose::UPersistPWErose(int16_t n_first, int16_t n_second)
    : UPersistShape("UPersistPWErose", {{"value0", Param::Short, n_first}, {"value1", Param::Short, n_second}})
{
}
