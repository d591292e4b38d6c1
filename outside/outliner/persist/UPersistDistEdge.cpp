/*
 * Declares value0 and value1 as Int parameters holding the constructor's arguments.
 */
#include "UPersistDistEdge.h"

UPersistDistEdge::UPersistDistEdge(int n_first, int n_second)
    : UPersistShape("UPersistDistEdge", {{"value0", Param::Int, n_first}, {"value1", Param::Int, n_second}})
{
}
