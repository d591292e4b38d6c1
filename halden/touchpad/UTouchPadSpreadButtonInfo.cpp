/*
 * Stores what is needed to build a spread button and makes the widget on demand: Create constructs
 * it at the stored place, runs the shared choose-one setup and then applies the title flag.
 */
#include "UTouchPadSpreadButtonInfo.h"

#include "UTouchPadSpreadButton.h"

UTouchPadSpreadButtonInfo::UTouchPadSpreadButtonInfo(int funcId, ETouchType type, UParamToStr* formatter, int firstExtra, int secondExtra, int x, int y, int width,
       int height, int pageIndex, int positionNumber)
    : UTouchPadPresetWidgetInfo(funcId, type, formatter, firstExtra, secondExtra, x, y, width, height, pageIndex,
                                positionNumber)
{
}

UTouchPadSpreadButtonInfo::~UTouchPadSpreadButtonInfo() = default;

UWidgetInfo* UTouchPadSpreadButtonInfo::Clone() const
{
    // The copy constructor takes m_bTitleVisible along, which the other constructor has no
    // argument for.
    return new UTouchPadSpreadButtonInfo(*this);
}

UWidget* UTouchPadSpreadButtonInfo::Create(UGraphObject* parent)
{
    auto* button = new UTouchPadSpreadButton(parent, 0, GetX(), GetY(), GetWidth(), GetHeight());
    InitNChoose1Button(button, this);
    button->SetTitleVisable(m_bTitleVisible);
    return button;
}
