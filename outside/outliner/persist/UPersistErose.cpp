/*
 * Declares value0 and value1 as Short parameters, unlike UPersistDistEdge's Int ones.
 */
#include "UPersistErose.h"

UPersistErose::UPersistErose(int16_t n_first, int16_t n_second)
    : UPersistShape("UPersistErose", {{"value0", Param::Short, n_first}, {"value1", Param::Short, n_second}})
{
}
