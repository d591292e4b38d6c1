/*
 * Provides the one process-wide holder for the host's id-translation accessor.
 */
#include "UMeasIdConvertAccessor.h"

UMeasIdConvertAccessor::~UMeasIdConvertAccessor() = default;

UMeasIdConvertAccessorMng* UMeasIdConvertAccessorMng::Instance()
{
    static UMeasIdConvertAccessorMng s_holder;
    return &s_holder;
}
