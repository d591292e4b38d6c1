#include "UVolumeControlButtonBase.h"

UVolumeControlButtonBase::UVolumeControlButtonBase(UObject* parent, int id, short x, short y, short width,
                                                   short height)
    : UFuncTouchPadButton(parent, id, x, y, width, height)
{
}

UVolumeControlButtonBase::~UVolumeControlButtonBase() = default;
