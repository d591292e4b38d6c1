#include "UWidgetEditSwitchInfoLib.h"

#include "UWidgetEditSwitchInfo.h"

UWidgetEditSwitchInfoLib* UWidgetEditSwitchInfoLib::mInstance = nullptr;

UWidgetEditSwitchInfoLib::UWidgetEditSwitchInfoLib() = default;

UWidgetEditSwitchInfoLib::~UWidgetEditSwitchInfoLib() = default;

UWidgetEditSwitchInfoLib* UWidgetEditSwitchInfoLib::Instance()
{
    if (mInstance == nullptr)
        mInstance = new UWidgetEditSwitchInfoLib;
    return mInstance;
}

void UWidgetEditSwitchInfoLib::RegisterWidgetEditSwitchInfo(const UString& name, UWidgetEditSwitchInfo* info)
{
    std::unique_ptr<UWidgetEditSwitchInfo>& slot = m_Infos[name];
    if (slot.get() != info)
        slot.reset(info);
}

void UWidgetEditSwitchInfoLib::UnRegisterWidgetEditSwitchInfo(const UString& name)
{
    m_Infos.erase(name);
}

UWidgetEditSwitchInfo* UWidgetEditSwitchInfoLib::GetWidgetEditSwitchInfo(const UString& name) const
{
    auto it = m_Infos.find(name);
    return it == m_Infos.end() ? nullptr : it->second.get();
}
