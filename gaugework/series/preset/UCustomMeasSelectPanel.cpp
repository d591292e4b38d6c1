#include "UCustomMeasSelectPanel.h"

#include "UCustomMeasDataInterface.h"
#include "UEditText.h"
#include "UGroupBox.h"
#include "UMeasBasicUtils.h"
#include "UMeasWizardDataTools.h"
#include "UStrConvertor.h"

#include <cstdint>
#include <string>

UMeasPresetPageTools::ViewCreator UCustomMeasSelectPanel::m_pViewCreator = nullptr;

namespace
{
constexpr short kNameBytes = 32;
} // namespace

UCustomMeasSelectPanel::UCustomMeasSelectPanel(UObject* p_parent, UCustomMeasDataInterface* p_data,
                                               Custom_Meas_Type e_kind)
    : UCustomMeasAbstractPanel(p_parent, kHeight), m_pData(p_data)
{
    UMeasPresetPageTools::RunViewHook(m_pViewCreator, this, "UCustomMeasSelectPanel");
    m_pNameEdit = Named<UEditText>("Name_Edit");
    m_pTypeGroup = Named<UGroupBox>("MeasType");
    if (m_pNameEdit != nullptr)
    {
        m_pNameEdit->LimitBytes(kNameBytes);
        m_pNameEdit->SetCaption(AskItemName().c_str());
    }
    if (m_pTypeGroup != nullptr)
    {
        const bool b_known = e_kind == Meas_type || e_kind == Calc_type || e_kind == Study_type;
        // The group's choices are numbered from 1 in the order of the kinds;
        // 0 selects none.
        m_pTypeGroup->SetCurSel(b_known ? static_cast<int>(e_kind) : 0);
    }
    FocusNameEdit();
}

UCustomMeasSelectPanel::~UCustomMeasSelectPanel() = default;

int UCustomMeasSelectPanel::GetNewItemId() { return m_pData != nullptr ? m_pData->m_nNewId : 0; }

void UCustomMeasSelectPanel::FocusNameEdit() { FocusAtEnd(m_pNameEdit); }

bool UCustomMeasSelectPanel::CheckInput()
{
    const std::string str_name =
        UMeasBasicUtils::GetTrimedString(m_pNameEdit != nullptr ? m_pNameEdit->GetCaption() : "");
    bool b_ok = false;
    if (UStrConvertor::IsBlankString(str_name.c_str()))
        Warn("Name can not be blank");
    else if (!UMeasWizardDataTools::IsNameCharValid(str_name.c_str()))
    {
        // The check showed its own warning.
    }
    else if (UMeasWizardDataTools::IsCustomOpNameRepeated(str_name.c_str(), -1) ||
             UMeasWizardDataTools::IsCustomItemNameRepeated(str_name.c_str(), -1) ||
             UMeasWizardDataTools::IsStudyNameRepeated(m_pData != nullptr ? m_pData->m_nParentStudyId : 0,
                                                       str_name.c_str(), -1))
        Warn("Name has existed");
    else
        b_ok = true;
    if (!b_ok)
        FocusNameEdit();
    return b_ok;
}

bool UCustomMeasSelectPanel::OnNameChanged(UChildMessage*)
{
    const char* sz_text = m_pNameEdit != nullptr ? m_pNameEdit->GetCaption() : "";
    RequestToParent(MSG_CUSTOM_MEAS_SET_NAME, 0, static_cast<long long>(reinterpret_cast<std::intptr_t>(sz_text)));
    return true;
}

bool UCustomMeasSelectPanel::OnTypeChanged(UChildMessage*)
{
    RequestToParent(MSG_CUSTOM_MEAS_SET_TYPE, 0, m_pTypeGroup != nullptr ? m_pTypeGroup->GetCurSel() : 0);
    return true;
}
