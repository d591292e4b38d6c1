#include "UMeasPresetInfoAccessor.h"

UMeasPresetInfoAccessor::~UMeasPresetInfoAccessor() = default;

UMeasPresetInfoAccessorMng* UMeasPresetInfoAccessorMng::Instance()
{
    // Lives until the process ends and frees the accessor then.
    static UMeasPresetInfoAccessorMng s_holder;
    return &s_holder;
}
