#pragma once

#include "ZufGuiExport.h"

#include <cstdint>

class UImage;

// The icon of one paint state of a button: the image (the icon library's),
// where it sits and its see-through colour. A record may hold only a name
// to load the image from when first asked.
class ZUF_GUI_EXPORT UButtonIconInfo
{
public:
    UButtonIconInfo() = default;
    UButtonIconInfo(const UButtonIconInfo&) = delete;
    UButtonIconInfo& operator=(const UButtonIconInfo&) = delete;
    virtual ~UButtonIconInfo();

    // Stores a copy of the name to load on demand (null clears it).
    void SetImageName(const char* name);

    const UImage* m_pImage = nullptr;
    int16_t m_nLeftMargin = 3;
    int16_t m_nTopMargin = 3;
    uint32_t m_nMaskColor = 0;
    bool m_bLoadPending = false;
    char* m_pImageName = nullptr;
};
