/*
 * Answers which template ids are emergency-medicine reports and fills a report record with the
 * entries such a template lists. The ids and names come from the table here, the entries from
 * UEMDefinePool. GetData expands studies into findings, while GetDataEx keeps the study ids.
 */
#include "UEMDefine.h"

#include "NLSTranslate.h"
#include "UEMDefinePool.h"
#include "UEMReportData.h"
#include "UReportTemplate.h"

#include <cstring>

const UEMDefine::IdName UEMDefine::MAP_ID_NAME[s_nTemplateNum] = {
    {"EM_FAST", "EM FAST Ultrasound Report"},     {"EM_ABD", "EM ABD Ultrasound Report"},
    {"EM_SF", "EM Superficial Ultrasound Report"}, {"EM_VAS", "EM VAS Ultrasound Report"},
    {"EM_OB", "EM OB Ultrasound Report"},
};

namespace
{
const UEMDefine::IdName* FindRow(const char* sz_id)
{
    if (sz_id == nullptr)
        return nullptr;
    for (const UEMDefine::IdName& row : UEMDefine::MAP_ID_NAME)
    {
        if (strcmp(row.szId, sz_id) == 0)
            return &row;
    }
    return nullptr;
}

// The entries of the template, or none without a template.
std::vector<int32_t> Entries(const UReportTemplate* p_template)
{
    // A template needs a row in MAP_ID_NAME as well as in the pool's own table; with either one
    // lacking, the result is empty.
    if (p_template == nullptr || !UEMDefine::IsEMRptTemplateId(p_template->GetId()))
        return {};
    return UEMDefinePool::GetInstance()->GetTemplateEntries(p_template->GetId());
}
} // namespace

bool UEMDefine::IsEMRptTemplateId(const char* sz_id)
{
    return FindRow(sz_id) != nullptr;
}

const char* UEMDefine::GetNameById(const char* sz_id)
{
    const IdName* p_row = FindRow(sz_id);
    return p_row != nullptr ? NLSTranslate(const_cast<char*>(p_row->szName)) : nullptr;
}

void UEMDefine::GetData(const UReportTemplate* p_template, UEMReportData& data)
{
    // Cleared first, so a null or foreign template leaves no entries from an earlier fill.
    data.Clear();
    UEMDefinePool* p_pool = UEMDefinePool::GetInstance();
    for (int32_t n_id : Entries(p_template))
    {
        // EM_VAS lists 2901 and 2902, which become 2400 to 2411 and then 2412 to 2423, 24 entries
        // in all; an id that is no study, such as 2001, goes in as it is.
        if (const UEMStudyDefineData* p_study = p_pool->FindStudy(n_id))
        {
            for (int32_t n_finding : p_study->vecFinding)
                data.Append(n_finding);
        }
        else
        {
            data.Append(n_id);
        }
    }
}

void UEMDefine::GetDataEx(const UReportTemplate* p_template, UEMReportData& data)
{
    data.Clear();
    for (int32_t n_id : Entries(p_template))
        data.Append(n_id);
}
