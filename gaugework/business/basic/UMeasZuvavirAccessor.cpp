/*
 * Creates the one shared accessor manager on the first Instance call.
 */
#include "UMeasZuvavirAccessor.h"

UMeasZuvavirAccessor::~UMeasZuvavirAccessor() = default;

UMeasZuvavirAccessorMng* UMeasZuvavirAccessorMng::Instance()
{
    static UMeasZuvavirAccessorMng s_holder;
    return &s_holder;
}
