/*
 * Holds the layout and the query flag of one spread volume button and builds the button from them;
 * Clone copies both.
 */
#include "UTouchPadSpreadVolumeButtonInfo.h"

#include "UTouchPadSpreadVolumeButton.h"

UTouchPadSpreadVolumeButtonInfo::UTouchPadSpreadVolumeButtonInfo(int funcId, ETouchType type, UParamToStr* formatter, int firstExtra, int secondExtra, int x, int y, int width,
       int height, int pageIndex, int positionNumber)
    : UTouchPadPresetWidgetInfo(funcId, type, formatter, firstExtra, secondExtra, x, y, width, height, pageIndex,
                                positionNumber)
{
}

UTouchPadSpreadVolumeButtonInfo::~UTouchPadSpreadVolumeButtonInfo() = default;

UWidgetInfo* UTouchPadSpreadVolumeButtonInfo::Clone() const
{
    return new UTouchPadSpreadVolumeButtonInfo(*this);
}

UWidget* UTouchPadSpreadVolumeButtonInfo::Create(UGraphObject* parent)
{
    auto* button = new UTouchPadSpreadVolumeButton(parent, 0, GetX(), GetY(), GetWidth(), GetHeight());
    // The flag is set before the shared set-up, so that a value query made from then on already
    // asks the owner for an index when the flag is on.
    button->SetSelectNeedQuery(m_bSelectNeedQuery);
    InitNChoose1Button(button, this);
    return button;
}
