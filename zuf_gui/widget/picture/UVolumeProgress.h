#pragma once

#include "UProgressWithIcon.h"
#include "ZufGuiExport.h"

// The volume icon beside a bar and its percentage.
class ZUF_GUI_EXPORT UVolumeProgress : public UProgressWithIcon
{
public:
    UVolumeProgress(UObject* parent, int id, short x, short y, short width, short height);
    ~UVolumeProgress() override;
};
