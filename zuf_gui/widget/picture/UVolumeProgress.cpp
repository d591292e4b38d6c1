#include "UVolumeProgress.h"

UVolumeProgress::UVolumeProgress(UObject* parent, int id, short x, short y, short width, short height)
    : UProgressWithIcon(parent, id, x, y, width, height, "Dialog_Icon_Volume_Pro", true)
{
}

UVolumeProgress::~UVolumeProgress() = default;
