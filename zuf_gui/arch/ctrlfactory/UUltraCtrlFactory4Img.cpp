/*
 * Provides one shared factory that differs from its base class only in image style.
 */
#include "UUltraCtrlFactory4Img.h"

UUltraCtrlFactory4Img::UUltraCtrlFactory4Img() : UCtrlAbstractFactory(UI_STYLE_IMAGE)
{
}

UUltraCtrlFactory4Img::~UUltraCtrlFactory4Img() = default;

UUltraCtrlFactory4Img* UUltraCtrlFactory4Img::Instance()
{
    static UUltraCtrlFactory4Img instance;
    return &instance;
}
