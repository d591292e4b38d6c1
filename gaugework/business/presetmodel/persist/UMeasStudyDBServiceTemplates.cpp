// The report templates of the measurement preset service in memory.

#include "UMeasStudyDBService.h"

#include "NLSTranslate.h"
#include "UMeasDAG.h"
#include "UMeasDefManagerEx.h"
#include "UMeasIdGenerator.h"
#include "UMeasPackDefEx.h"
#include "UMeasXmlReportMng.h"
#include "UReportTemplate.h"
#include "URptTemplateToAnatomyImgPair.h"

#include <algorithm>

namespace
{
constexpr int32_t kIMTItems[] = {113268, 113269, 113270, 113271, 114001};

bool HasId(const UReportTemplate* p_template, const std::string& str_id) { return str_id == p_template->GetId(); }
} // namespace

void UMeasStudyDBService::ClearReportTemplates(std::list<UReportTemplate*>& list)
{
    for (UReportTemplate* p_template : list)
        delete p_template;
    list.clear();
}

void UMeasStudyDBService::LoadReportTemplateData()
{
    if (m_bTemplatesLoaded)
        return;
    m_bTemplatesLoaded = true;
    std::vector<UReportTemplate*> vec_loaded;
    UMeasXmlReportMng::GetInstance()->GetReportTemplateList(GetXmlReportPath(GetCurrentFile()), vec_loaded);
    m_listTemplate.insert(m_listTemplate.end(), vec_loaded.begin(), vec_loaded.end());

    std::vector<URptTemplateToAnatomyImgPair> vec_images;
    ReadAll(vec_images);
    for (const URptTemplateToAnatomyImgPair& row : vec_images)
    {
        auto it = std::find_if(m_listTemplate.begin(), m_listTemplate.end(), [&](const UReportTemplate* p) {
            return HasId(p, row.m_Data.strReportTemplateId);
        });
        if (it != m_listTemplate.end())
            (*it)->GetAnatomyImageList().push_back(row.m_Data.strAnatomyImageName);
    }
    ReadAll(m_vecExamBinding);
    LoadFindData();
}

void UMeasStudyDBService::LoadFindData()
{
    ReadAll(m_vecFindGroup);
    ReadAll(m_vecFindItem);
    std::vector<UMeasFindGroup2Item> vec_links;
    ReadAll(vec_links);
    for (const UMeasFindGroup2Item& row : vec_links)
        m_mapGroupItems[row.m_Data.guidGroupId].push_back(row.m_Data.guidItemId);
    std::vector<UMeasReport2FindItem> vec_report;
    ReadAll(vec_report);
    for (const UMeasReport2FindItem& row : vec_report)
        m_mapReportFindItems[row.m_Data.strRptId].push_back(row.m_Data.guidFindId);
}

void UMeasStudyDBService::CheckReportTemplateData()
{
    if (GetReportTemplateRefById(UReportTemplate::s_szIMTTemplateId) == nullptr)
    {
        auto* p_template = new UReportTemplate();
        p_template->SetId(UReportTemplate::s_szIMTTemplateId);
        std::string str_name = "IMT Report";
        p_template->SetName(NLSTranslate(str_name.data()));
        p_template->SetAppRegion(8);
        p_template->SetPatInfoHeaderType(8);
        AddIMTReportTemplate(p_template);
        m_listTemplate.push_back(p_template);
    }
    CheckLSTReportTemplateData();
}

void UMeasStudyDBService::CheckLSTReportTemplateData()
{
    if (GetReportTemplateRefById(UReportTemplate::s_szLSTTemplateId) != nullptr)
        return;
    auto* p_template = new UReportTemplate();
    p_template->SetId(UReportTemplate::s_szLSTTemplateId);
    p_template->SetName("LST");
    p_template->SetAppRegion(9);
    p_template->SetPatInfoHeaderType(9);
    m_listTemplate.push_back(p_template);
}

void UMeasStudyDBService::AddIMTReportTemplate(UReportTemplate* p_template)
{
    UMeasDefManagerEx* p_manager = UMeasDefManagerEx::GetInstance();
    UMeasIdGenerator* p_ids = p_manager->GetIdGenerator();
    UMeasDAG* p_dag = p_manager->GetDAG();
    if (p_ids == nullptr || p_dag == nullptr)
        return;
    const int32_t n_id = p_ids->Generate(UMeasIdGenerator::ID_NS_REPORT_STUDY);
    p_ids->Exclude(UMeasIdGenerator::ID_NS_REPORT_STUDY, n_id);
    auto* p_study = new UMeasRptStudyDefCustom(n_id, "IMTReportTemplate", false);
    p_study->setParameter(1, -1);
    p_dag->AttachNode(p_study);
    for (int32_t n_item : kIMTItems)
    {
        p_study->RemoveSubItem(n_item);
        UPersistDAGData* p_node = p_manager->SearchNode(n_item);
        if (p_node != nullptr)
            p_dag->AttachNode(p_node, p_study);
    }
    p_study->SetDataChanged(false);
    p_study->SetChanged(false);
    p_template->SetRptStudy(p_study);
}

bool UMeasStudyDBService::ClearOneReportTemplate(const std::string& str_id)
{
    auto it = std::find_if(m_listTemplate.begin(), m_listTemplate.end(),
                           [&](const UReportTemplate* p) { return HasId(p, str_id); });
    if (it == m_listTemplate.end())
        return false;
    delete *it;
    m_listTemplate.erase(it);
    return true;
}

bool UMeasStudyDBService::IsReportTemplateDisplay(const std::string& str_id)
{
    LoadReportTemplateData();
    for (const UReportTemplate* p_template : m_listTemplate)
        if (HasId(p_template, str_id))
            return !p_template->IsNeedHide();
    return false;
}

void UMeasStudyDBService::GetRptTemplates(TemplateList& vec_out)
{
    LoadReportTemplateData();
    for (const UReportTemplate* p_template : m_listTemplate)
        if (!p_template->IsNeedHide())
            vec_out.push_back(new UReportTemplate(*p_template));
}

void UMeasStudyDBService::SetRptTemplates(const TemplateList& vec_in)
{
    LoadReportTemplateData();
    UMeasDefManagerEx* p_manager = UMeasDefManagerEx::GetInstance();
    for (auto it = m_listTemplate.begin(); it != m_listTemplate.end();)
    {
        UReportTemplate* p_template = *it;
        bool b_keep = false;
        if (p_template->IsNeedHide() && !HasId(p_template, UReportTemplate::s_szIMTTemplateId))
        {
            const int32_t n_root = p_template->GetRptStudyId();
            UPersistDAGData* p_node = n_root > 0 ? p_manager->SearchNode(n_root) : nullptr;
            b_keep = n_root <= 0 || (p_node != nullptr && p_node->GetNodeType() >= 60 && p_node->GetNodeType() <= 62);
        }
        if (b_keep)
            ++it;
        else
        {
            delete p_template;
            it = m_listTemplate.erase(it);
        }
    }
    for (const UReportTemplate* p_given : vec_in)
    {
        if (p_given == nullptr)
            continue;
        ClearOneReportTemplate(p_given->GetId());
        m_listTemplate.push_back(new UReportTemplate(*p_given));
    }
    std::vector<UExamModeToRptTemplatePair> vec_kept;
    for (const UExamModeToRptTemplatePair& binding : m_vecExamBinding)
        if (std::any_of(m_listTemplate.begin(), m_listTemplate.end(),
                        [&](const UReportTemplate* p) { return HasId(p, binding.m_Data.strReportTemplateId); }))
            vec_kept.push_back(binding);
    m_vecExamBinding = std::move(vec_kept);
}

std::string UMeasStudyDBService::GetRptTemplateIdByExamMode(const UGUID& exam_mode, bool b_fallback)
{
    LoadReportTemplateData();
    std::string str_id;
    for (const UExamModeToRptTemplatePair& binding : m_vecExamBinding)
        if (binding.m_Data.guidExamMode == exam_mode)
        {
            if (IsReportTemplateDisplay(binding.m_Data.strReportTemplateId))
                str_id = binding.m_Data.strReportTemplateId;
            break;
        }
    if (str_id.empty() && b_fallback)
        for (const UReportTemplate* p_template : m_listTemplate)
            if (!p_template->IsNeedHide())
            {
                str_id = p_template->GetId();
                break;
            }
    return str_id;
}

void UMeasStudyDBService::SetRptTemplateIdByExamMode(const UGUID& exam_mode, const std::string& str_id)
{
    LoadReportTemplateData();
    for (UExamModeToRptTemplatePair& binding : m_vecExamBinding)
        if (binding.m_Data.guidExamMode == exam_mode)
        {
            binding.m_Data.strReportTemplateId = str_id;
            return;
        }
    m_vecExamBinding.emplace_back(exam_mode, str_id);
}

UReportTemplate* UMeasStudyDBService::GetReportTemplateById(const std::string& str_id)
{
    LoadReportTemplateData();
    CheckReportTemplateData();
    auto* p_template = new UReportTemplate();
    p_template->SetId(str_id.c_str());
    if (UReportTemplate* p_own = GetReportTemplateRefById(str_id))
        p_template->Copy(*p_own);
    return p_template;
}

UReportTemplate* UMeasStudyDBService::GetReportTemplateRefById(const std::string& str_id)
{
    LoadReportTemplateData();
    for (UReportTemplate* p_template : m_listTemplate)
        if (HasId(p_template, str_id))
            return p_template;
    return nullptr;
}
