/*
 * Reuses the cycle button description but creates a volume button from it. Clone and Create are
 * overridden so that copies and widgets keep the volume kind; the lists and flags come from the
 * base info.
 */
#include "UTouchPadPresetCycleVolumeButtonInfo.h"

#include "UCmdTouchPadButtonVolume.h"

UTouchPadPresetCycleVolumeButtonInfo::UTouchPadPresetCycleVolumeButtonInfo(int funcId, ETouchType type,
                                                                           UParamToStr* formatter, int firstExtra,
                                                                           int secondExtra, int x, int y, int width,
                                                                           int height)
    : UTouchPadPresetCycleButtonInfo(funcId, type, formatter, firstExtra, secondExtra, x, y, width, height)
{
}

UTouchPadPresetCycleVolumeButtonInfo::~UTouchPadPresetCycleVolumeButtonInfo() = default;

UWidgetInfo* UTouchPadPresetCycleVolumeButtonInfo::Clone() const
{
    return new UTouchPadPresetCycleVolumeButtonInfo(*this);
}

UWidget* UTouchPadPresetCycleVolumeButtonInfo::Create(UGraphObject* parent)
{
    auto* button = new UCmdTouchPadButtonVolume(parent, 0, GetX(), GetY(), GetWidth(), GetHeight());
    // This button is also handed the info's formatter directly, ahead of the common initialisation
    // that the other cycle buttons share.
    button->SetParamToStr(GetParamToStr());
    InitCreated(button);
    return button;
}
