#include "UParamProgressTouchPadWidget.h"

#include "UException.h"
#include "UParamProgressTouchPadUnit.h"

namespace
{
constexpr short kUnitHalfWidth = 52, kUnitY = 74, kUnitWidth = 104, kUnitHeight = 46;

// The unit when it is a parameter unit; the failures are reported.
UParamProgressTouchPadUnit* ParamUnit(UProgressTouchPadUnit* unit)
{
    if (unit == nullptr)
    {
        UException::Assert("mProgressUnit", "", __FILE__, __LINE__);
        return nullptr;
    }
    if (unit->GetType() != UParamProgressTouchPadUnit::UE_ParamProgressTouchPadUnit)
    {
        UException::Assert("UE_ParamProgressTouchPadUnit == mProgressUnit->GetType()", "", __FILE__, __LINE__);
        return nullptr;
    }
    return static_cast<UParamProgressTouchPadUnit*>(unit);
}
} // namespace

UParamProgressTouchPadWidget::UParamProgressTouchPadWidget(UObject* parent, int x, int y, int width, int height,
                                                           int unused)
    : UProgressTouchPadWidget(parent, x, y, width, height, unused)
{
    auto* unit = new UParamProgressTouchPadUnit(this, static_cast<short>(width / 2 - kUnitHalfWidth), kUnitY,
                                                kUnitWidth, kUnitHeight, false);
    unit->SetTextAlign(Align_HCenter, Align_VCenter);
    SetProgressUnit(unit);
}

UParamProgressTouchPadWidget::~UParamProgressTouchPadWidget()
{
    // The unit frees the formatter; the button must not keep it.
    UParamTouchPadButton::SetParamToStr(nullptr);
}

UParamToStr* UParamProgressTouchPadWidget::GetParamToStr()
{
    UParamProgressTouchPadUnit* unit = ParamUnit(GetProgressUnit());
    return unit != nullptr ? unit->GetParamToStr() : nullptr;
}

void UParamProgressTouchPadWidget::SetParamToStr(UParamToStr* formatter)
{
    UParamProgressTouchPadUnit* unit = ParamUnit(GetProgressUnit());
    if (unit == nullptr)
        return;
    unit->SetParamToStr(formatter);
    UParamTouchPadButton::SetParamToStr(formatter);
}
