#pragma once

#include "SizingMargin.h"
#include "SizingType.h"
#include "UString.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <string>

// The skin entry of one widget type in one state: its image and the colour
// roles of its background, text and border. A default entry has no image
// and the "WIDGET_NORMAL_..." roles.
class ZUF_GUI_EXPORT UUiInfo
{
public:
    UUiInfo();
    UUiInfo(const UUiInfo& other);
    UUiInfo& operator=(const UUiInfo& other);
    ~UUiInfo();

    // Marks the entry as having an image; a null name keeps the image name.
    void SetImgInfo(const char* name, SizingMargin margins, SizingType type);

    int32_t m_nImgFlag;              // 1 once an image was set
    SizingType m_eSizingType;
    std::string m_strImgName;        // empty by default
    SizingMargin m_SizingMargin;
    UString m_strBkGroundRole;       // "WIDGET_NORMAL_BACKGROUND"
    UString m_strFontRole;           // "WIDGET_NORMAL_FONT"
    UString m_strLUBorderRole;       // "WIDGET_NORMAL_LUBORDERCOLOR"
    UString m_strRDBorderRole;       // "WIDGET_NORMAL_RDBORDERCOLOR"
};
