/*
 * Hands both arguments to FillCoreParam unless either is null, dropping its result.
 */
#include "UBCoreParamTransform.h"

#include "FillCoreParam.h"

void UBCoreParamTransform::Fill(const UBackEndImgParam* image, UCoordiConvertCoreParam* param)
{
    if (image != nullptr && param != nullptr)
        FillCoreParam(*image, *param);
}
