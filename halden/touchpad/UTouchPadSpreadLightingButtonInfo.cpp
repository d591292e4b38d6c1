/*
 * Holds the layout of one spread lighting button and builds the button from it; Clone copies the
 * whole description, the caption flag included.
 */
#include "UTouchPadSpreadLightingButtonInfo.h"

#include "UTouchPadSpreadLightingButton.h"

UTouchPadSpreadLightingButtonInfo::UTouchPadSpreadLightingButtonInfo(int funcId, ETouchType type, UParamToStr* formatter, int firstExtra, int secondExtra, int x, int y, int width,
       int height, int pageIndex, int positionNumber)
    : UTouchPadPresetWidgetInfo(funcId, type, formatter, firstExtra, secondExtra, x, y, width, height, pageIndex,
                                positionNumber)
{
}

UTouchPadSpreadLightingButtonInfo::~UTouchPadSpreadLightingButtonInfo() = default;

UWidgetInfo* UTouchPadSpreadLightingButtonInfo::Clone() const
{
    return new UTouchPadSpreadLightingButtonInfo(*this);
}

UWidget* UTouchPadSpreadLightingButtonInfo::Create(UGraphObject* parent)
{
    auto* button = new UTouchPadSpreadLightingButton(parent, 0, GetX(), GetY(), GetWidth(), GetHeight());
    InitNChoose1Button(button, this);
    // The caption flag is applied after the shared set-up, so the value in this description is the
    // one that stands when the button is returned.
    button->SetTitleVisable(m_bTitleVisible);
    return button;
}
