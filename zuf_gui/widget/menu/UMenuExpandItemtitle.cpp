#include "UMenuExpandItemtitle.h"

#include "UIconLib.h"
#include "UImageInfoFileParser.h"
#include "UZufGuiConfigManager.h"

namespace
{
const UImage* ExpandIcon(const char* key)
{
    UImageInfoFileParser* images = UZufGuiConfigManager::GetImageInfoFile();
    const UString name = images != nullptr ? images->GetImageName(key) : UString();
    return UIconLib::Instance()->LoadIcon(name, false);
}
} // namespace

UMenuExpandItemtitle::UMenuExpandItemtitle(UObject* parent, int64_t itemKey, UMenuItemFuncDel* funcDel)
    : UMenuCmdItem(parent, TitleId, itemKey, false, nullptr, funcDel)
{
    m_pCollapsedIcon = ExpandIcon("LCD_Menu_UnExpand_Normal_Key");
    m_pExpandedIcon = ExpandIcon("LCD_Menu_Expand_Normal_Key");
}

UMenuExpandItemtitle::~UMenuExpandItemtitle() = default;

const UImage* UMenuExpandItemtitle::GetCurIcon()
{
    return mExpanded != 0 ? m_pExpandedIcon : m_pCollapsedIcon;
}
