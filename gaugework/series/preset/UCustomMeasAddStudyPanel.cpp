#include "UCustomMeasAddStudyPanel.h"

#include "NLSTranslate.h"
#include "UBaseMeasOpDef.h"
#include "UCheckBox.h"
#include "UCheckBoxListCell.h"
#include "UChildMessage.h"
#include "UComboBox.h"
#include "UCustomMeasDataInterface.h"
#include "UEditText.h"
#include "UException.h"
#include "UListItem.h"
#include "UListView.h"
#include "UMeasComboBoxListCell.h"
#include "UMeasDefManagerEx.h"
#include "UMeasWizardDataTools.h"
#include "UStrConvertor.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

UMeasPresetPageTools::ViewCreator UCustomMeasAddStudyPanel::m_pViewCreator = nullptr;

namespace
{
constexpr short kNameBytes = 32;
constexpr int32_t kFetusRegion = 7;
constexpr UnitType kVolumeUnit = 6000;
constexpr char kVolumeTail[] = "*M1*M2*M3/1000";
} // namespace

UCustomMeasAddStudyPanel::UCustomMeasAddStudyPanel(UObject* p_parent, UCustomMeasDataInterface* p_data)
    : UCustomMeasAbstractPanel(p_parent, kHeight), m_pData(p_data)
{
    UMeasPresetPageTools::RunViewHook(m_pViewCreator, this, "UCustomMeasAddStudyPanel");
    m_pNameEdit = Named<UEditText>("MeasNameEdit");
    m_pRegionCombo = Named<UComboBox>("AppRegionCbBx");
    m_pTypeCombo = Named<UComboBox>("StudyTypeCbBx");
    m_pResultList = Named<UListView>("ResultListView");
    m_pRatioLabel = Named<UWidget>("label_4");
    m_pRatioEdit = Named<UEditText>("VolumeRatioEdit");
    m_pFetusCheck = Named<UCheckBox>("MultiFetusChkBx");
    m_pSideCheck = Named<UCheckBox>("LeftRightChkBx");
    m_pPositionCheck = Named<UCheckBox>("FarMidNearChkBx");
    if (m_pRatioEdit != nullptr)
        m_pRatioEdit->SetCaption(NLSTranslate(const_cast<char*>("0.5235988")));

    m_vecTemplates = UMeasStudyTemplate::BuiltInTemplates();
    if (m_pNameEdit != nullptr)
        m_pNameEdit->LimitBytes(kNameBytes);
    FillRegionCombo(m_pRegionCombo, m_pData != nullptr ? m_pData->m_nAppRegion : 0);
    if (m_pTypeCombo != nullptr)
    {
        for (const UMeasStudyTemplate& t : m_vecTemplates)
            m_pTypeCombo->InsertString(t.m_strName.c_str(), -1, t.m_nId);
    }
    if (m_pResultList != nullptr)
    {
        const short n_width = m_pResultList->GetWidth();
        CreateResultHeader(m_pResultList, static_cast<short>((2 * n_width - 310) / 3),
                           static_cast<short>((n_width - 155) / 3));
    }
    if (m_pData != nullptr && m_pData->m_nEditId > 0)
    {
        // Studies are not edited here: the page stays empty.
        if (UMeasDefManagerEx::GetInstance()->GetOpItemById(m_pData->m_nEditId) == nullptr)
            UException::Assert("pOpDef", "", __FILE__, __LINE__);
    }
    else
    {
        ShowAskedName(m_pNameEdit);
        LoadTemplate();
    }
    ApplyFetusVisibility();
}

UCustomMeasAddStudyPanel::~UCustomMeasAddStudyPanel()
{
    if (m_pResultList != nullptr)
        m_pResultList->Clear();
}

void UCustomMeasAddStudyPanel::ApplyFetusVisibility()
{
    SetShown(m_pFetusCheck, SelectedData(m_pRegionCombo, -1) == kFetusRegion);
}

bool UCustomMeasAddStudyPanel::LoadTemplate()
{
    SetShown(m_pRatioLabel, false);
    SetShown(m_pRatioEdit, false);
    if (m_pResultList != nullptr)
    {
        m_pResultList->Clear();
        m_pResultList->SetSortable(true, 1);
    }
    m_bTemplateChosen = false;
    const int n_sel = m_pTypeCombo != nullptr ? m_pTypeCombo->GetCurSel() : -1;
    if (n_sel < 0)
        return true;
    const auto n_id = static_cast<int32_t>(m_pTypeCombo->GetData(n_sel));
    const UMeasStudyTemplate* p_found = nullptr;
    for (const UMeasStudyTemplate& t : m_vecTemplates)
        if (t.m_nId == n_id)
            p_found = &t;
    if (p_found == nullptr)
        return false;
    m_WorkTemplate = *p_found;
    m_bTemplateChosen = true;
    m_WorkTemplate.ApplyStudyName(m_pNameEdit != nullptr ? m_pNameEdit->GetCaption() : "");
    for (const UMeasTemplateResult& r : m_WorkTemplate.m_vecResults)
        AddResultRow(m_pResultList, r.nNumber, r.bShown, UMeasWizardDataTools::TrimCustomMark(r.strName.c_str()),
                     r.eUnit);
    for (const UMeasTemplateCalc& c : m_WorkTemplate.m_vecCalcs)
        AddResultRow(m_pResultList, c.nNumber, c.bShown, UMeasWizardDataTools::TrimCustomMark(c.strName.c_str()),
                     c.eUnit);
    if (m_pResultList != nullptr)
        m_pResultList->UpdateList(0);
    return true;
}

bool UCustomMeasAddStudyPanel::OnRegionChanged(UChildMessage*)
{
    ApplyFetusVisibility();
    return true;
}

bool UCustomMeasAddStudyPanel::OnStudyTypeChanged(UChildMessage*)
{
    LoadTemplate();
    if (m_bTemplateChosen && m_WorkTemplate.m_nId == UMeasStudyTemplate::s_nVolumeTemplate)
    {
        SetShown(m_pRatioLabel, true);
        SetShown(m_pRatioEdit, true);
    }
    return true;
}

void UCustomMeasAddStudyPanel::HandleChildRequest(UChildMessage* p_request)
{
    // The result list's check boxes follow no rule for studies.
    if (p_request != nullptr && p_request->Message == kCheckToggled && m_pResultList != nullptr &&
        p_request->ChildId == m_pResultList->GetId())
        return;
    UPanelCtrl::HandleChildRequest(p_request);
}

bool UCustomMeasAddStudyPanel::ReadVolumeRatio(double& d_ratio) const
{
    const char* sz_text = m_pRatioEdit != nullptr ? m_pRatioEdit->GetCaption() : nullptr;
    if (sz_text == nullptr)
        return false;
    char* p_end = nullptr;
    d_ratio = std::strtod(sz_text, &p_end);
    if (p_end == sz_text)
        return false;
    while (*p_end != '\0' && std::isspace(static_cast<unsigned char>(*p_end)) != 0)
        ++p_end;
    return *p_end == '\0' && std::isfinite(d_ratio) && d_ratio > 0;
}

bool UCustomMeasAddStudyPanel::CheckInput()
{
    if (!AnyRowChecked(m_pResultList))
    {
        Warn("At least choose one result!");
        return false;
    }
    const std::string str_name = m_pNameEdit != nullptr ? m_pNameEdit->GetCaption() : "";
    const int32_t n_edit = m_pData != nullptr ? m_pData->m_nEditId : 0;
    bool b_name_ok = false;
    if (UStrConvertor::IsBlankString(str_name.c_str()))
        Warn("Name can not be blank");
    else if (!UMeasWizardDataTools::IsNameCharValid(str_name.c_str()))
    {
        // The check showed its own warning.
    }
    else if (UMeasWizardDataTools::IsCustomOpNameRepeated(str_name.c_str(), n_edit) ||
             UMeasWizardDataTools::IsStudyNameRepeated(m_pData != nullptr ? m_pData->m_nParentStudyId : 0,
                                                       str_name.c_str(), -1))
        Warn("Name has existed");
    else
        b_name_ok = true;
    if (!b_name_ok)
    {
        FocusAtEnd(m_pNameEdit);
        return false;
    }
    if (!CheckRowNames(m_pResultList, -1, false))
        return false;
    // A coefficient that is no positive number would make every volume of
    // the study 0 (or meaningless): refused before anything is created.
    double d_ratio = 0;
    if (m_bTemplateChosen && m_WorkTemplate.m_nId == UMeasStudyTemplate::s_nVolumeTemplate && !ReadVolumeRatio(d_ratio))
    {
        Warn("Formula is error");
        FocusAtEnd(m_pRatioEdit);
        return false;
    }
    return true;
}

UMeasTemplateResult* UCustomMeasAddStudyPanel::RecordOf(int32_t n_number)
{
    for (UMeasTemplateResult& r : m_WorkTemplate.m_vecResults)
        if (r.nNumber == n_number)
            return &r;
    for (UMeasTemplateCalc& c : m_WorkTemplate.m_vecCalcs)
        if (c.nNumber == n_number)
            return &c;
    return nullptr;
}

bool UCustomMeasAddStudyPanel::ApplyInput()
{
    if (!m_bTemplateChosen)
        return true;
    const int32_t n_region = SelectedData(m_pRegionCombo, 0);
    m_WorkTemplate.m_nAppRegion = n_region;
    m_WorkTemplate.m_bProxMidDist = m_pPositionCheck != nullptr && m_pPositionCheck->GetChecked();
    m_WorkTemplate.m_bLeftRight = m_pSideCheck != nullptr && m_pSideCheck->GetChecked();
    m_WorkTemplate.m_bMultiFetus = n_region == kFetusRegion && m_pFetusCheck != nullptr && m_pFetusCheck->GetChecked();
    double d_ratio = 0;
    if (m_WorkTemplate.m_nId == UMeasStudyTemplate::s_nVolumeTemplate && ReadVolumeRatio(d_ratio))
        for (UMeasTemplateCalc& c : m_WorkTemplate.m_vecCalcs)
            if (c.eUnit == kVolumeUnit)
            {
                std::ostringstream out;
                out << d_ratio << kVolumeTail;
                c.strFormula = out.str();
                break;
            }
    for (int i = 0; m_pResultList != nullptr && i < m_pResultList->GetCount(); ++i)
    {
        UListItem* p_row = m_pResultList->GetItem(i);
        if (p_row == nullptr || p_row->GetCellNum() < 3)
            continue;
        auto* p_check = dynamic_cast<UCheckBoxListCell*>(p_row->GetCell(0));
        UListCell* p_name = p_row->GetCell(1);
        auto* p_unit = dynamic_cast<UMeasComboBoxListCell*>(p_row->GetCell(2));
        UMeasTemplateResult* p_record = RecordOf(static_cast<int32_t>(p_row->GetData()));
        if (p_check == nullptr || p_name == nullptr || p_unit == nullptr || p_record == nullptr)
            continue;
        p_record->bShown = p_check->GetChecked();
        p_record->bReportShown = p_record->bShown;
        p_record->strName = p_name->GetText() != nullptr ? p_name->GetText() : "";
        p_record->eUnit = p_unit->GetValue();
    }
    m_WorkTemplate.CreateStudy();
    return true;
}
