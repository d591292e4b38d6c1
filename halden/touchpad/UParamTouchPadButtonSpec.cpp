#include "UParamTouchPadButtonSpec.h"

#include "UException.h"
#include "UImgFuncDesc.h"

UParamTouchPadButtonSpec::UParamTouchPadButtonSpec(int ctrlId, int x, int y, int width, int height)
    : UFuncTouchPadButtonSpec(ctrlId, x, y, width, height)
{
    InitSpecType("UParamTouchPadButtonSpec");
}

UParamTouchPadButtonSpec::~UParamTouchPadButtonSpec() = default;

void UParamTouchPadButtonSpec::InitFuncDestByXmlNode(UXmlNode*)
{
    ZUF_ASSERT(0);
}

UImgFuncDesc UParamTouchPadButtonSpec::GetFuncDescForImg(const char*) const
{
    return UImgFuncDesc(-10, std::string(), nullptr);
}
