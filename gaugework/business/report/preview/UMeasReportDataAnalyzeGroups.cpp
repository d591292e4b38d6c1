// The measurement groups of the document: per fetus, by template kind, or
// item by item; the elastography and strain groups; the emergency data.

#include "UMeasReportDataAnalyze.h"

#include "GetQualifierCaption.h"
#include "UException.h"
#include "UMeasDefManagerEx.h"
#include "UMeasPackDefEx.h"
#include "UMeasQualifier.h"
#include "UMeasThyroidQualModify.h"
#include "UReportDataFilterV2.h"
#include "UReportDataManagerV2.h"
#include "UReportGrpItems.h"
#include "UReportMeasItem.h"
#include "UReportTemplate.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{
constexpr int32_t kGroupStudyType = 4;
constexpr int32_t kFetusPackType = 7;

// Null covers a null item as well as one that is not a study, so the loops below can use it as
// their only test.
UReportGrpItems* AsGroupStudy(UReportSingleItem* p_item)
{
    return p_item != nullptr && p_item->GetType() == kGroupStudyType ? dynamic_cast<UReportGrpItems*>(p_item)
                                                                      : nullptr;
}

// Compares the text of the ids, not the pointers; a missing manager or template counts as no
// match.
bool TemplateIdIs(const UReportDataManagerV2* p_manager, const char* sz_id)
{
    const UReportTemplate* p_template = p_manager != nullptr ? p_manager->GetCurReportTemplate() : nullptr;
    return p_template != nullptr && std::strcmp(p_template->GetId(), sz_id) == 0;
}

// The caption and property of a study written with its position.
void SetPositionCaption(UXmlElement* p_element, UReportGrpItems* p_study)
{
    // Works on a copy, so the adjustment made by CheckModifyQual changes the caption and property
    // written here but not the study's own qualifier. The qualifier is dereferenced without a
    // test, so the caller must have checked it for null.
    UMeasQualifier qualifier(*p_study->GetMeasQualifier());
    UMeasThyroidQualModify::CheckModifyQual(p_study->GetId(), &qualifier);
    p_element->SetAttributeEx("Caption", GetQualifierCaption(&qualifier) + " " + p_study->GetCaption());
    p_element->SetAttributeEx("Property", qualifier.GetQualifier());
}
} // namespace

// Names the studies that AnalyzeGroupItems leaves out for the IVF template. The first range
// includes both ends. In the second only each seventh id counts: 114930 and 114937 match, 114938
// does not, and the upper end 115042 does, being 16 steps of 7 from the start.
bool UMeasReportDataAnalyze::IsIVFTableStudy(int32_t n_id)
{
    if (n_id == 110427 || n_id == 110465 || (n_id >= 112362 && n_id <= 112380))
        return true;
    return n_id >= 114930 && n_id <= 115042 && (n_id - 114930) % 7 == 0;
}

// Writes the main measurement group first, in a form chosen by template, then the elastography and
// strain groups, then the emergency data. The later parts do not depend on the first: a null main
// group skips only its own block.
void UMeasReportDataAnalyze::AnalyzeMeasGroups(UXmlDocument* p_doc, UXmlElement* p_root)
{
    if (p_doc == nullptr || p_root == nullptr)
    {
        UException::Assert("NULL != p_doc && NULL != p_root_node", "", __FILE__, __LINE__);
        return;
    }
    if (m_pMeasRootGroup != nullptr)
    {
        if (IsObTemplate())
        {
            UXmlElement* p_multi = p_doc->CreateElement("MultiFetus");
            for (UReportSingleItem* p_item : m_pMeasRootGroup->GetRptItems())
            {
                if (p_item == nullptr)
                    continue;
                UXmlElement* p_element = nullptr;
                // Maternal data is tested first, so such an item is captioned as maternal even if
                // its qualifier names a fetus.
                if (p_item->HasMaternalData())
                {
                    p_element = p_doc->CreateElement("Maternal");
                    p_element->SetAttributeEx("Caption", p_item->GetMaternalCaption());
                }
                else
                {
                    p_element = p_doc->CreateElement("Fetus");
                    const UMeasQualifier* p_qualifier = p_item->GetMeasQualifier();
                    const int n_fetus = p_qualifier != nullptr ? p_qualifier->GetValueByCategory(QUAL_FETUS) : -1;
                    // With pack type 7 and a fetus number, the caption is the translated letter
                    // form: number 1 gives "Fetus A". Otherwise the caption comes from the
                    // qualifier, and without a qualifier none is set.
                    if (p_qualifier != nullptr && m_nPackType == kFetusPackType && n_fetus != -1)
                    {
                        const std::string str_key = std::string("Fetus ") + static_cast<char>(64 + n_fetus);
                        p_element->SetAttributeEx("Caption", UReportDataFilterBase::Translate(str_key.c_str()));
                    }
                    else if (p_qualifier != nullptr)
                    {
                        // Copied before CheckModifyQual, which takes it by pointer, so the item
                        // keeps its own qualifier.
                        UMeasQualifier qualifier(*p_qualifier);
                        UMeasThyroidQualModify::CheckModifyQual(p_item->GetId(), &qualifier);
                        p_element->SetAttributeEx("Caption", GetQualifierCaption(&qualifier));
                    }
                }
                UReportGrpItems* p_study = AsGroupStudy(p_item);
                if (p_study == nullptr)
                {
                    // The element has not been given to a parent yet, so it must be freed here
                    // before the item is skipped.
                    delete p_element;
                    continue;
                }
                AnalyzeGroupItems(p_doc, p_study, p_element);
                p_multi->AppendChild(p_element);
            }
            // Written also when no fetus has a study.
            p_root->AppendChild(p_multi);
        }
        else if (TemplateIdIs(m_pRptDataMng, "IVFReportTemplate"))
        {
            // The history form takes its tables from the filter's view data and needs the filter.
            // The current form writes the ordinary groups first, without the IVF table studies,
            // and then calls AnalyzeIVFData.
            if (!m_pRptDataMng->IsIVFHistReport())
            {
                AnalyzeGroupItems(p_doc, m_pMeasRootGroup, p_root);
                AnalyzeIVFData(p_doc, p_root);
            }
            else if (m_pDataFilter != nullptr)
            {
                AddIVFHistTables(p_doc, p_root, m_pDataFilter->GetRptViewData());
            }
        }
        else if (TemplateIdIs(m_pRptDataMng, "Fluid_Management"))
        {
            AnalyzeFluidManagement(p_doc, p_root, m_pMeasRootGroup);
        }
        else
        {
            AnalyzeGroupItems(p_doc, m_pMeasRootGroup, p_root);
        }
    }
    // Both groups are handled alike and either may be null; elastography comes first.
    for (UReportGrpItems* p_group : {m_pSTEElasRootGroup, m_pStrainRootGroup})
    {
        if (p_group == nullptr)
            continue;
        for (UReportSingleItem* p_item : p_group->GetRptItems())
        {
            UReportGrpItems* p_study = AsGroupStudy(p_item);
            if (p_study == nullptr)
            {
                // A null item also ends up here; the cast then gives null and nothing is written.
                if (auto* p_meas = dynamic_cast<UReportMeasItem*>(p_item))
                    AnalyzeStdMeasItem(p_doc, p_meas, p_root);
                continue;
            }
            // The empty id and property are written on purpose as present attributes, unlike the
            // studies in AnalyzeGroupItems, which carry their number.
            UXmlElement* p_element = p_doc->CreateElement("StudyItem");
            p_element->SetAttributeEx("Type", "0");
            p_element->SetAttributeEx("Caption", p_study->GetCaption());
            p_element->SetAttributeEx("FormatType", "-1");
            p_element->SetAttributeEx("Property", "");
            p_element->SetAttributeEx("id", "");
            AnalyzeStudyChildren(p_doc, p_study, p_element);
            p_root->AppendChild(p_element);
        }
    }
    // Built detached, because only the result of AnalyzeEMData tells whether it belongs in the
    // document; if not, no parent owns it and it is deleted here.
    UXmlElement* p_em = p_doc->CreateElement("EMData");
    if (AnalyzeEMData(p_doc, p_em))
        p_root->AppendChild(p_em);
    else
        delete p_em;
}

// Walks the children in order and treats them in one of four ways: a single item goes to
// AnalyzeSingleItem, an IVF table study is skipped, a compound study is written through a
// temporary group, and any other study becomes a StudyItem element with its children inside.
void UMeasReportDataAnalyze::AnalyzeGroupItems(UXmlDocument* p_doc, UReportGrpItems* p_group, UXmlNode* p_parent)
{
    if (p_doc == nullptr || p_parent == nullptr || p_group == nullptr)
    {
        UException::Assert("NULL != p_doc && NULL != p_parent", "", __FILE__, __LINE__);
        return;
    }
    const bool b_ivf = TemplateIdIs(m_pRptDataMng, "IVFReportTemplate");
    // The walk below may mark items handled but never changes the list.
    const std::vector<UReportSingleItem*> vec_items = p_group->GetRptItems();
    for (int32_t i = 0; i < static_cast<int32_t>(vec_items.size()); ++i)
    {
        UReportSingleItem* p_item = vec_items[static_cast<size_t>(i)];
        if (p_item == nullptr)
            continue;
        UReportGrpItems* p_study = AsGroupStudy(p_item);
        if (p_study == nullptr)
        {
            // The index is the position in the group's full list, nulls and studies included, and
            // is passed along with the group and its id.
            AnalyzeSingleItem(p_doc, p_group, p_item, p_parent, p_group->GetId(), i);
            continue;
        }
        const int32_t n_id = p_study->GetId();
        // Applies only under the IVF template; elsewhere the same ids are written as ordinary
        // studies.
        if (b_ivf && IsIVFTableStudy(n_id))
            continue;
        UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
        const UBaseMeasRptStudyDef* p_def = p_defs != nullptr ? p_defs->GetReportStudyDef(n_id) : nullptr;
        // A study is compound when the filter knows it as left-right or near-mid-far, or when its
        // report definition is standard. Without a filter no study is compound, whatever its
        // definition says.
        const bool b_compound = m_pDataFilter != nullptr &&
                                (m_pDataFilter->IsHasLeftRightRptStudy(n_id) ||
                                 (p_def != nullptr && p_def->IsStandard()) || m_pDataFilter->IsNearMidFarStudy(n_id));
        if (b_compound)
        {
            // A group of its own lets the study itself become the compound;
            // the study goes back to its owner before the group is freed.
            UReportGrpItems temp(4, n_id);
            temp.SetItemType(kGroupStudyType);
            temp.SetCaption(p_study->GetCaption());
            temp.SetColumnNum(1);
            temp.SetRptDataType(1);
            temp.SetMaternalDataFlag(false);
            temp.SetHasSpecialLetter(false);
            // The study is the group's only child, so index 0 in the removal below refers to it.
            temp.AddItem(p_study);
            // The output goes straight into p_parent, with no StudyItem element around it.
            AnalyzeStudyChildren(p_doc, &temp, p_parent);
            temp.RemoveItem(0);
            continue;
        }
        UXmlElement* p_element = p_doc->CreateElement("StudyItem");
        p_element->SetAttributeEx("Type", "0");
        // The null test on the qualifier is needed because SetPositionCaption dereferences it; a
        // positioned study without one gets its plain caption and an empty property.
        if (m_pDataFilter != nullptr && m_pDataFilter->IsHasPosRptStudy(n_id) && p_study->GetMeasQualifier() != nullptr)
        {
            SetPositionCaption(p_element, p_study);
        }
        else
        {
            p_element->SetAttributeEx("Caption", p_study->GetCaption());
            p_element->SetAttributeEx("Property", "");
        }
        p_element->SetAttributeEx("FormatType", "-1");
        p_element->SetAttributeEx("id", std::to_string(n_id));
        AnalyzeStudyChildren(p_doc, p_study, p_element);
        // Appended even if AnalyzeStudyChildren wrote nothing into it, so the study's caption
        // still appears.
        p_parent->AppendChild(p_element);
    }
}
