#include "UReportDataFilterBase.h"

#include "NLSTranslate.h"
#include "UDBInterface.h"
#include "UMeasQualInfoWrapper.h"
#include "UMeasPackDefEx.h"
#include "UMeasRegionMng.h"
#include "UObject.h"
#include "UReportDataManagerV2.h"
#include "UReportGrpItems.h"
#include "UReportSingleItem.h"
#include "UReportTemplate.h"
#include "UReportViewData.h"

UReportDataFilterBase::UReportDataFilterBase(UReportDataManagerV2* p_manager, QUAL_FETUS_ENUM e_fetus)
    : m_eCurFetus(e_fetus)
{
    if (p_manager != nullptr)
    {
        m_pReportTemplate = p_manager->GetCurReportTemplate();
        m_pDBInterface = p_manager->GetDBInterface();
        m_nFetusNum = static_cast<int16_t>(p_manager->GetFetusNum());
        m_pPatientArchives = static_cast<UPatientArchives*>(p_manager->GetPatientArchives());
        m_eElasMetric = p_manager->GetCurElasMetric();
    }
    if (m_pDBInterface != nullptr)
        m_pDBInterface->GetValidQualifierTypeSet(QUAL_SHELL, m_setValidShell);
}

UReportDataFilterBase::~UReportDataFilterBase() = default;

void UReportDataFilterBase::ReleaseRptViewData()
{
    delete m_pViewData;
    m_pViewData = nullptr;
}

void UReportDataFilterBase::SetPatientAndExamId(int32_t n_patient, int32_t n_exam, int32_t n_third)
{
    m_nPatientId = n_patient;
    m_nExamId = n_exam;
    m_nThirdId = n_third;
}

void UReportDataFilterBase::SetDisplayParamFlag(bool b_split_fetus, bool b_detail)
{
    m_bSplitFetus = b_split_fetus;
    m_bDetail = b_detail;
}

void UReportDataFilterBase::GetViewFlagDesc(QUAL_ANGLE_ENUM, std::pair<std::string, std::string>&) {}

bool UReportDataFilterBase::IsOBReport() const
{
    return m_pReportTemplate != nullptr && UMeasRegionMng::IsOBAppRegion(m_pReportTemplate->GetPatInfoHeaderType());
}

std::string UReportDataFilterBase::GetGAAndEDDItemStringFromType(int32_t n_type)
{
    switch (n_type)
    {
    case 0:
        return Translate("LMP");
    case 1:
        return Translate("IVF");
    case 2:
        return Translate("PRV");
    case 3:
        return Translate("BBT");
    case 4:
        return Translate("EDD");
    case 6:
        return Translate("DOC");
    default:
        return "UNDEFINED TYPE";
    }
}

std::string UReportDataFilterBase::GetQualifierCaption(const UMeasQualifier& qualifier)
{
    static constexpr UQualifierCategory kOrder[] = {QUAL_LOC, QUAL_POSITION_PROPERTY, QUAL_POLE, QUAL_DIST};
    static constexpr int kDistNone = 4;
    std::string str_caption;
    for (UQualifierCategory e_category : kOrder)
    {
        const int n_value = qualifier.GetValueByCategory(e_category);
        if (n_value == -1)
            continue;
        if (!(e_category == QUAL_DIST && n_value == kDistNone))
        {
            const char* sz_text = UMeasQualInfoWrapper::GetQualValueCaption(e_category, n_value);
            if (sz_text != nullptr)
                str_caption += sz_text;
        }
        str_caption += ' ';
    }
    if (!str_caption.empty())
        str_caption.pop_back();
    return str_caption;
}

void UReportDataFilterBase::AddQualifierToItemCaption(UReportSingleItem* p_item)
{
    if (p_item == nullptr || p_item->GetType() == UReportGrpItems::s_nGroupItemType)
        return;
    UMeasQualifier* p_qualifier = p_item->GetMeasQualifier();
    if (p_qualifier == nullptr || p_qualifier->GetQualifier().empty())
        return;
    p_item->SetCaption(GetQualifierCaption(*p_qualifier) + " " + p_item->GetCaption());
}

std::string UReportDataFilterBase::Translate(const char* sz_key)
{
    std::string str_key(sz_key);
    return NLSTranslate(str_key.data());
}

UMeasQualifier UReportDataFilterBase::ParsedQualifier(const std::string& str_text)
{
    UMeasQualifier qualifier(str_text);
    qualifier.ParseQualifierString();
    return qualifier;
}

int64_t UReportDataFilterBase::AskObFormulaPreset(int32_t n_msg, int64_t l_param)
{
    static constexpr int kObFormulaPreset = 2475;
    UObject sender;
    return sender.SendSyncMessage(kObFormulaPreset, n_msg, 0, l_param);
}

int32_t UReportDataFilterBase::GetRptStudySideMark(const UBaseMeasRptStudyDef* p_study)
{
    static constexpr int32_t kParamSide = 2;
    return p_study != nullptr ? p_study->getParameter(kParamSide) : -1;
}

int32_t UReportDataFilterBase::GetRptStudyPositionSet(const UBaseMeasRptStudyDef* p_study)
{
    static constexpr int32_t kParamPositionSet = 22;
    return p_study != nullptr ? p_study->getParameter(kParamPositionSet) : -1;
}

int32_t UReportDataFilterBase::ItemCount(const UReportGrpItems* p_group)
{
    return p_group != nullptr ? p_group->GetCountOfItem() : 0;
}
