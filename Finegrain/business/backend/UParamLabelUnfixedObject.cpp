#include "UParamLabelUnfixedObject.h"

#include "UBackEndSystem.h"
#include "UFinegrainVMInfo.h"
#include "UFinegrainVelmoraParamPack.h"
#include "UParamLabelGroup.h"
#include "UParamLabelStyle.h"

bool UParamLabelUnfixedObject::Update()
{
    char buffer[kTextBytes] = {};
    const char* text = FormatText(buffer);
    return m_pGroup != nullptr && m_pGroup->SetLabelText(m_strKey, text != nullptr ? text : "");
}

const UFinegrain2DParamArea& UParamLabelUnfixedObject::Area()
{
    static const UFinegrain2DParamArea s_empty;
    const UBackEndSystem* backEnd = UBackEndSystem::GetInstance();
    const UFinegrain2DParamArea* area = backEnd != nullptr ? backEnd->GetParamArea() : nullptr;
    return area != nullptr ? *area : s_empty;
}

const UFinegrainVelmoraParamPack& UParamLabelUnfixedObject::Pack()
{
    static const UFinegrainVelmoraParamPack s_empty;
    const UBackEndSystem* backEnd = UBackEndSystem::GetInstance();
    const UFinegrainVelmoraParamPack* pack = backEnd != nullptr ? backEnd->GetParamPack() : nullptr;
    return pack != nullptr ? *pack : s_empty;
}

const UFinegrainVMInfo& UParamLabelUnfixedObject::VMInfo()
{
    static const UFinegrainVMInfo s_empty;
    const UBackEndSystem* backEnd = UBackEndSystem::GetInstance();
    const UFinegrainVMInfo* info = backEnd != nullptr ? backEnd->GetVMInfo() : nullptr;
    return info != nullptr ? *info : s_empty;
}

const char* UParamLabelUnfixedObject::Separator()
{
    return UParamLabelStyle::Instance().title_param_separator.c_str();
}
