#include "UWidgetEditSwitchInfo.h"

#include "UException.h"
#include "UWidgetInfoSwitcherBase.h"

UWidgetEditSwitchInfo::UWidgetEditSwitchInfo(const UString& typeName) : m_strTypeName(typeName) {}

UWidgetEditSwitchInfo::UWidgetEditSwitchInfo(const UWidgetEditSwitchInfo& other) = default;

UWidgetEditSwitchInfo& UWidgetEditSwitchInfo::operator=(const UWidgetEditSwitchInfo& other) = default;

UWidgetEditSwitchInfo::~UWidgetEditSwitchInfo() = default;

void UWidgetEditSwitchInfo::SetSize(int w, int h)
{
    if (!(w > 0 && h > 0))
    {
        UException::Assert("w >0 && h > 0", "", __FILE__, __LINE__);
        return;
    }
    m_bFixSize = true;
    m_nFixWidth = w;
    m_nFixHeight = h;
}

void UWidgetEditSwitchInfo::SetEnableMergeSpace(bool enable)
{
    m_bEnableMergeSpace = enable;
}

void UWidgetEditSwitchInfo::SetIsSubstitute(bool is)
{
    m_bIsSubstitute = is;
}

void UWidgetEditSwitchInfo::SetIsPlaceholder(bool is)
{
    m_bIsPlaceholder = is;
}

void UWidgetEditSwitchInfo::SetCanSwitchWidgetTypeArray(const UStringArray& types)
{
    m_CanSwitchWidgetTypeArray = types;
}

void UWidgetEditSwitchInfo::SetWidgetInfoSwitcher(UWidgetInfoSwitcherBase* switcher)
{
    if (switcher == m_pSwitcher.get())
        return;
    m_pSwitcher.reset(switcher);
}

UWidgetInfoSwitcherBase* UWidgetEditSwitchInfo::GetWidgetInfoSwitcher()
{
    if (!m_pSwitcher)
        m_pSwitcher = std::make_shared<UWidgetInfoSwitcherBase>();
    return m_pSwitcher.get();
}
