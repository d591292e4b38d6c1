/*
 * Describes a rotation button by value: a clone carries the whole description, parameter list
 * included, while Create builds the real button from the geometry, function id and formatter.
 */
#include "UTouchPadRotationButtonInfo.h"

#include "URotationTouchPadButton.h"

UTouchPadRotationButtonInfo::UTouchPadRotationButtonInfo(int funcId, ETouchType type, UParamToStr* formatter, int firstExtra, int secondExtra, int x, int y, int width,
       int height, int pageIndex, int positionNumber)
    : UTouchPadPresetWidgetInfo(funcId, type, formatter, firstExtra, secondExtra, x, y, width, height, pageIndex,
                                positionNumber)
{
}

UTouchPadRotationButtonInfo::~UTouchPadRotationButtonInfo() = default;

UWidgetInfo* UTouchPadRotationButtonInfo::Clone() const
{
    // The implicit copy constructor copies m_ParamList too, so changing the clone's list leaves
    // this one alone.
    return new UTouchPadRotationButtonInfo(*this);
}

UWidget* UTouchPadRotationButtonInfo::Create(UGraphObject* parent)
{
    auto* button = new URotationTouchPadButton(parent, 0, GetX(), GetY(), GetWidth(), GetHeight());
    button->SetFuncId(GetFuncid());
    button->SetParamToStr(GetParamToStr());
    return button;
}
