// The body walk of the document: the sections in their order, and the
// small-parts find data.

#include "UMeasReportDataAnalyze.h"

#include "UException.h"
#include "UMeasPatientInfoDataDef.h"
#include "UReportDataFilterV2.h"
#include "UReportDataManagerV2.h"
#include "UReportGrpItems.h"
#include "UReportMeasItem.h"
#include "UReportTemplate.h"
#include "UReportViewData.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"

#include <string>

namespace
{
// Compared with an item's GetType, whereas the constants below are compared with a group's
// GetGroupType. The two sets of numbers are separate.
constexpr int32_t kFindGroupItemType = 4;
constexpr int32_t kMeasRootGroup = 1;
constexpr int32_t kSmallPartsFindGroup = 9;
constexpr int32_t kSTEElasRootGroup = 12;
constexpr int32_t kStrainRootGroup = 13;
} // namespace

// Writes the body sections under p_root in a fixed order: measurement groups, small-parts
// findings, IMT tables, elasticity tables, then the host's own data. The groups are first sorted
// into members by type, and those members are valid only until the view data is released at the
// end.
void UMeasReportDataAnalyze::AddMeasData(UXmlDocument* p_doc, UXmlElement* p_root)
{
    if (p_doc == nullptr || p_root == nullptr)
    {
        UException::Assert("NULL != p_doc && NULL != p_root_node", "", __FILE__, __LINE__);
        return;
    }
    // The references of an earlier walk pointed into view data that walk
    // gave up.
    m_pMeasRootGroup = nullptr;
    m_pSTEElasRootGroup = nullptr;
    m_pStrainRootGroup = nullptr;
    m_pSMFindGroup = nullptr;
    UReportViewData* p_view = nullptr;
    if (m_pDataFilter != nullptr)
    {
        // The display flags and the patient, study and series indexes are set before the view data
        // is requested, so that the request is made for the current selection.
        m_pDataFilter->SetDisplayParamFlag(m_bDisplayAllFetus, m_bDisplayParam);
        m_pDataFilter->SetPatientAndExamId(m_nPatientIndex, m_nStudyIndex, m_nSeriesIndex);
        p_view = m_pDataFilter->GetRptViewData();
    }
    if (p_view != nullptr)
    {
        m_nPackType = p_view->GetPackType();
        for (int32_t i = 0; i < p_view->GetCountOfGrp(); ++i)
        {
            UReportGrpItems* p_group = p_view->GetMeasGrpData(i);
            if (p_group == nullptr)
                continue;
            // If several groups share a type, the last one wins. With its option switched off, a
            // member keeps the null from the reset above, so the later steps see no such group.
            switch (p_group->GetGroupType())
            {
            case kMeasRootGroup:
                m_pMeasRootGroup = m_bMeasGroups ? p_group : m_pMeasRootGroup;
                break;
            case kSTEElasRootGroup:
                m_pSTEElasRootGroup = m_bMeasGroups ? p_group : m_pSTEElasRootGroup;
                break;
            case kStrainRootGroup:
                m_pStrainRootGroup = m_bMeasGroups ? p_group : m_pStrainRootGroup;
                break;
            case kSmallPartsFindGroup:
                m_pSMFindGroup = m_bFindData ? p_group : m_pSMFindGroup;
                break;
            default:
                break;
            }
        }
    }
    // Called even when there is no view data; the group members are then all null. They have to be
    // set before this point because the groups are not passed as arguments.
    AnalyzeMeasGroups(p_doc, p_root);

    // A find group without items writes neither the SMFindData element nor the overview image.
    if (m_pSMFindGroup != nullptr && !m_pSMFindGroup->GetRptItems().empty())
    {
        const bool b_overview = m_pSMFindGroup->GetOverviewImgFlag();
        UXmlElement* p_find = p_doc->CreateElement("SMFindData");
        p_find->SetAttributeEx("HasOverviewImg", FlagText(b_overview));
        AddFindGroupItems(p_doc, p_find, m_pSMFindGroup);
        p_root->AppendChild(p_find);
        if (b_overview)
        {
            UReportTemplate* p_template = m_pRptDataMng != nullptr ? m_pRptDataMng->GetCurReportTemplate() : nullptr;
            const bool b_breast = p_template != nullptr && p_template->BreastAnalysisVisible();
            // The template name is compared with translated text, so the match depends on the
            // language in use.
            const bool b_thyroid =
                p_template != nullptr && p_template->GetName() == UReportDataFilterBase::Translate("Thyroid");
            std::string str_image;
            CallProvider(&UMeasReportDataProviderBase::GetFindOverviewImage, str_image, b_breast, b_thyroid);
            // The FindImage element is created only once the provider has returned an image, and
            // it follows SMFindData as a sibling.
            if (!str_image.empty())
            {
                UXmlElement* p_image = p_doc->CreateElement("FindImage");
                UXmlElement* p_item = p_doc->CreateElement("Item");
                p_item->SetAttributeEx("Caption", str_image);
                p_image->AppendChild(p_item);
                p_root->AppendChild(p_image);
            }
        }
    }
    // The IMT tables need both view data and at least one sub-report module. The elasticity tables
    // below need only the view data.
    if (p_view != nullptr && m_pRptDataMng != nullptr && !m_pRptDataMng->GetAllSubRptModule().empty())
        AddIMTTables(p_doc, p_root, p_view);
    if (p_view != nullptr)
        AddElasTables(p_doc, p_root, p_view);
    CallProvider(&UMeasReportDataProviderBase::AppendHostDataA, p_doc, p_root);
    CallProvider(&UMeasReportDataProviderBase::AppendHostDataB, p_doc, p_root);
    // The fetus comparison table comes here once it is written.
    const UMeasPatientInfoDataDef info =
        m_pRptDataMng != nullptr ? m_pRptDataMng->GetPatientInfo() : UMeasPatientInfoDataDef();
    // The host's patient data goes between its B and C parts, and only for an exam index of 1 or
    // more.
    if (info.m_nExamIndex > 0)
        CallProvider(&UMeasReportDataProviderBase::AppendHostPatientData, p_doc, p_root);
    CallProvider(&UMeasReportDataProviderBase::AppendHostDataC, p_doc, p_root);
    CallProvider(&UMeasReportDataProviderBase::AppendHostDataD, p_doc, p_root);

    // The next walk builds its view data afresh; nothing of this one is
    // kept.
    m_pMeasRootGroup = nullptr;
    m_pSTEElasRootGroup = nullptr;
    m_pStrainRootGroup = nullptr;
    m_pSMFindGroup = nullptr;
    // This comes last because p_view and the group pointers refer to data held by the filter. A
    // step that reads them has to go above this point.
    if (m_pDataFilter != nullptr)
        m_pDataFilter->ReleaseRptViewData();
}

// Turns a find group into XML by recursion: a subgroup becomes a FindGroup holding its own
// children, and any other item becomes a flat Item. The nesting and order of the elements follow
// those of the groups, and null items are skipped.
void UMeasReportDataAnalyze::AddFindGroupItems(UXmlDocument* p_doc, UXmlNode* p_parent, UReportGrpItems* p_group)
{
    if (p_doc == nullptr || p_parent == nullptr || p_group == nullptr)
    {
        UException::Assert("NULL != p_doc && NULL != p_parent", "", __FILE__, __LINE__);
        return;
    }
    for (UReportSingleItem* p_item : p_group->GetRptItems())
    {
        if (p_item == nullptr)
            continue;
        // Both the type and the cast must agree. An item of type 4 that is not a UReportGrpItems
        // is written as a plain Item instead of being dropped.
        auto* p_sub = p_item->GetType() == kFindGroupItemType ? dynamic_cast<UReportGrpItems*>(p_item) : nullptr;
        if (p_sub != nullptr)
        {
            UXmlElement* p_element = p_doc->CreateElement("FindGroup");
            p_element->SetAttributeEx("Caption", p_sub->GetCaption());
            p_element->SetAttributeEx("ColumnNum", p_sub->GetColumnNum());
            p_element->SetAttributeEx("Indent", p_sub->GetItemLevel());
            p_element->SetAttributeEx("IsTopFindGroup", FlagText(p_sub->GetTopStudyFlag()));
            p_element->SetAttributeEx("HasSpecialLetter", FlagText(p_sub->GetHasSpecialLetter()));
            // The recursion fills p_element before it is attached, so p_parent receives the
            // complete subtree.
            AddFindGroupItems(p_doc, p_element, p_sub);
            p_parent->AppendChild(p_element);
            continue;
        }
        auto* p_meas = dynamic_cast<UReportMeasItem*>(p_item);
        const std::string str_value = p_meas != nullptr ? p_meas->GetFinalValue() : std::string();
        UXmlElement* p_element = p_doc->CreateElement("Item");
        // Caption and value share one attribute. A caption "Size" with value "12" gives "Size:
        // 12"; with no value, or for an item that is not a measurement, it is just "Size" without
        // the colon.
        p_element->SetAttributeEx("Caption",
                                  str_value.empty() ? p_item->GetCaption() : p_item->GetCaption() + ": " + str_value);
        p_parent->AppendChild(p_element);
    }
}
