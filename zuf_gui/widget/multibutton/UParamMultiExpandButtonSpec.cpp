/*
 * Builds a pop-up parameter button from the values that the base spec holds. It shares the base's
 * MakesButton test but hands everything over through the constructor, so the spec's hide-progress,
 * display type and rotate settings are not applied.
 */
#include "UParamMultiExpandButtonSpec.h"

#include "UPopParamMultiButton.h"

UParamMultiExpandButtonSpec::UParamMultiExpandButtonSpec(int32_t funcId, const UParamToStr* paramToStr,
                                                         UCurProgressParam::ProgressType progressType,
                                                         int32_t clickFuncId, const UParamToStr* secondToStr,
                                                         bool showCaption, bool showParam)
    : UParamMultiButtonSpec(funcId, paramToStr, progressType, clickFuncId, secondToStr, showCaption, showParam)
{
}

UParamMultiExpandButtonSpec::~UParamMultiExpandButtonSpec() = default;

UMultiButtonElem* UParamMultiExpandButtonSpec::CreateMultiButtonItem()
{
    if (!MakesButton())
        return nullptr;
    // The show-param flag given to the spec is passed on here, while the base spec passes a fixed
    // true.
    return new UPopParamMultiButton(GetFuncId(), GetParamToStr(), GetClickFuncId(), GetSecondParamToStr(),
                                    GetProgressType(), IsShowCaption(), IsShowParam());
}
