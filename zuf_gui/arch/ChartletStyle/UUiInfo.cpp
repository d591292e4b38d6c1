#include "UUiInfo.h"

UUiInfo::UUiInfo()
    : m_nImgFlag(0), m_eSizingType(SIZING_TYPE_NONE), m_strBkGroundRole("WIDGET_NORMAL_BACKGROUND"),
      m_strFontRole("WIDGET_NORMAL_FONT"), m_strLUBorderRole("WIDGET_NORMAL_LUBORDERCOLOR"),
      m_strRDBorderRole("WIDGET_NORMAL_RDBORDERCOLOR")
{
}

UUiInfo::UUiInfo(const UUiInfo& other) = default;

UUiInfo& UUiInfo::operator=(const UUiInfo& other) = default;

UUiInfo::~UUiInfo() = default;

void UUiInfo::SetImgInfo(const char* name, SizingMargin margins, SizingType type)
{
    m_nImgFlag = 1;
    if (name != nullptr)
        m_strImgName = name;
    m_SizingMargin = margins;
    m_eSizingType = type;
}
