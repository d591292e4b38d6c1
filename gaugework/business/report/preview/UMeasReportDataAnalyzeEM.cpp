// The emergency-medicine findings of the report data document.

#include "UMeasReportDataAnalyze.h"

#include "UDBData.h"
#include "UDBInterface.h"
#include "UEMDefine.h"
#include "UEMDefinePool.h"
#include "UEMReportData.h"
#include "UException.h"
#include "UMeasQualifier.h"
#include "UReportDataManagerV2.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"

#include <vector>

namespace
{
constexpr MEAS_PACK_TYPE kEMObPack = static_cast<MEAS_PACK_TYPE>(7);

// Null means that the id has no definition, which WriteEMItem reports as a failure.
const UEMDefineData* FindEMDefine(int32_t n_id)
{
    for (const UEMDefineData& define : UEMDefinePool::GetInstance()->GetDefine())
        if (define.nId == n_id)
            return &define;
    return nullptr;
}

// Null is no error here: it tells AnalyzeEMData that the template entry is a finding of its own
// and not a study.
const UEMStudyDefineData* FindEMStudy(int32_t n_id)
{
    for (const UEMStudyDefineData& study : UEMDefinePool::GetInstance()->GetEMStudyList())
        if (study.nId == n_id)
            return &study;
    return nullptr;
}

// Both ends of the range belong to it. AnalyzeOBEMData uses the test twice, once plain and once
// negated, so each entry falls into exactly one of its two passes.
bool IsFetusFinding(int32_t n_id)
{
    return n_id >= UEMDefinePool::s_nObFetusFindingFirst && n_id <= UEMDefinePool::s_nObFetusFindingLast;
}

// Copies the ids out in template order, which then decides the order of the elements in the
// document.
std::vector<int32_t> TemplateEntries(UReportDataManagerV2* p_manager)
{
    UEMReportData data;
    UEMDefine::GetDataEx(p_manager != nullptr ? p_manager->GetCurReportTemplate() : nullptr, data);
    std::vector<int32_t> vec_ids;
    for (int32_t i = 0; i < data.GetCount(); ++i)
        vec_ids.push_back(data.GetItem(i)->nId);
    return vec_ids;
}
} // namespace

bool UMeasReportDataAnalyze::AnalyzeEMData(UXmlDocument* p_doc, UXmlElement* p_em_data)
{
    if (p_doc == nullptr || p_em_data == nullptr)
    {
        UException::Assert("NULL != p_doc && NULL != p_root_node", "", __FILE__, __LINE__);
        return false;
    }
    // The obstetric pack reads the same template but walks it by fetus, so it branches off before
    // the entries are fetched.
    if (m_nPackType == kEMObPack)
        return AnalyzeOBEMData(p_doc, p_em_data);
    const std::vector<int32_t> vec_entries = TemplateEntries(m_pRptDataMng);
    if (vec_entries.empty())
        return false;
    bool b_result = true;
    for (int32_t n_id : vec_entries)
    {
        const UEMStudyDefineData* p_study = FindEMStudy(n_id);
        if (p_study == nullptr)
        {
            // After the first failure no further finding is tried, so a later success cannot turn
            // the result back to true.
            if (b_result)
                b_result = AnalyzeEMItem(p_doc, n_id, p_em_data);
            continue;
        }
        UXmlElement* p_study_element = p_doc->CreateElement("EmStudy");
        p_study_element->SetAttributeEx("Type", "em_study");
        p_study_element->SetAttributeEx("Caption", p_study->strCaption);
        for (int32_t n_finding : p_study->vecFinding)
            if (b_result)
                b_result = AnalyzeEMItem(p_doc, n_finding, p_study_element);
        // The study is placed even when one of its findings failed; the false result makes the
        // caller drop the whole tree, this element included.
        p_em_data->AppendChild(p_study_element);
    }
    return b_result;
}

bool UMeasReportDataAnalyze::AnalyzeOBEMData(UXmlDocument* p_doc, UXmlElement* p_em_data)
{
    if (p_doc == nullptr || p_em_data == nullptr)
    {
        UException::Assert("NULL != p_doc && NULL != p_root_node", "", __FILE__, __LINE__);
        return false;
    }
    std::vector<int32_t> vec_fetuses;
    // With three fetuses and all of them displayed the list is 1, 2, 3; in every other case it
    // holds just the current fetus.
    if (m_nFetusNum > 1 && m_bDisplayAllFetus)
        for (int32_t n_fetus = 1; n_fetus <= m_nFetusNum; ++n_fetus)
            vec_fetuses.push_back(n_fetus);
    else
        vec_fetuses.push_back(m_nCurFetus);
    const std::vector<int32_t> vec_entries = TemplateEntries(m_pRptDataMng);
    // An empty template gives false at once, and the loops below then have nothing to visit.
    bool b_result = !vec_entries.empty();
    // The fetus is the outer loop, so findings a and b for two fetuses come out as a1, b1, a2, b2
    // and each fetus stays together.
    for (int32_t n_fetus : vec_fetuses)
        for (int32_t n_id : vec_entries)
            if (IsFetusFinding(n_id) && b_result)
                b_result = AnalyzeOBEMItem(p_doc, n_id, n_fetus, p_em_data);
    for (int32_t n_id : vec_entries)
        if (!IsFetusFinding(n_id) && b_result)
            b_result = AnalyzeEMItem(p_doc, n_id, p_em_data);
    return b_result;
}

bool UMeasReportDataAnalyze::AnalyzeEMItem(UXmlDocument* p_doc, int32_t n_finding, UXmlNode* p_parent)
{
    return WriteEMItem(p_doc, n_finding, std::string(), UMeasQualifier(), p_parent);
}

bool UMeasReportDataAnalyze::AnalyzeOBEMItem(UXmlDocument* p_doc, int32_t n_finding, int32_t n_fetus,
                                             UXmlNode* p_parent)
{
    // The fetus number travels in the qualifier, so that the stored value is looked up for this
    // fetus.
    UMeasQualifier qualifier;
    qualifier.SetValueByCategory(QUAL_FETUS, n_fetus);
    // Fetus 1 gives character 65, "A", and fetus 2 gives "B". The letter is left out when just one
    // fetus is reported, as there is nothing to tell apart.
    const std::string str_fetus =
        m_nFetusNum > 1 && m_bDisplayAllFetus ? std::string(1, static_cast<char>(64 + n_fetus)) : std::string();
    return WriteEMItem(p_doc, n_finding, str_fetus, qualifier, p_parent);
}

bool UMeasReportDataAnalyze::WriteEMItem(UXmlDocument* p_doc, int32_t n_finding, const std::string& str_fetus,
                                         const UMeasQualifier& qualifier, UXmlNode* p_parent)
{
    if (p_doc == nullptr || p_parent == nullptr)
    {
        UException::Assert("NULL != p_doc && NULL != p_parent", "", __FILE__, __LINE__);
        return false;
    }
    // Looked up before any element is created, so a missing definition leaves nothing to free.
    const UEMDefineData* p_define = FindEMDefine(n_finding);
    if (p_define == nullptr)
        return false;
    UXmlElement* p_item = p_doc->CreateElement("EmItems");
    p_item->SetAttributeEx("Type", "em_item");
    p_item->SetAttributeEx("Caption", p_define->strCaption);
    if (!str_fetus.empty())
        p_item->SetAttributeEx("fetus", str_fetus);
    // One stored value serves every option of the finding.
    UDBIntData value;
    UDBInterface* p_db = m_pRptDataMng != nullptr ? m_pRptDataMng->GetDBInterface() : nullptr;
    // A finding without options needs no stored value, but its element is still written below.
    if (p_db != nullptr && !p_define->vecOption.empty())
        p_db->GetEMDataValue(value, n_finding, &qualifier);
    bool b_appended = true;
    for (size_t k = 0; k < p_define->vecOption.size() && b_appended; ++k)
    {
        UXmlElement* p_option = p_doc->CreateElement("options");
        p_option->SetAttributeEx("Caption", p_define->vecOption[k]);
        // Stored values count the options from 1: a value of 2 checks vecOption[1]. A value
        // outside the list checks none, and no more than one option can be checked.
        const bool b_checked = value.HasValue() && value.GetValue() == static_cast<int32_t>(k + 1);
        p_option->SetAttributeEx("checked", b_checked ? "true" : "false");
        b_appended = p_item->AppendChild(p_option);
    }
    if (!b_appended)
    {
        // The item has no parent yet, so it must be deleted here together with the options already
        // appended to it.
        delete p_item;
        return false;
    }
    return p_parent->AppendChild(p_item);
}
