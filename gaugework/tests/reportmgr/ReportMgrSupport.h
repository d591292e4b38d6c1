#pragma once

// Fakes of the report data manager tests: the measurement preset service
// (object 2478) with its report templates and find tables, and the host's
// patient and exam-mode answers.

#include "NLSTranslate.h"
#include "UMeasRecords.h"
#include "UMeasZuvavirAccessor.h"
#include "UMeasPatientInfoDataDef.h"
#include "UMessage.h"
#include "UObject.h"
#include "UReportTemplate.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace reportmgr_test
{
// Installs a translation table for the scope; every text translates to
// itself again afterwards.
class ReportNlsTable
{
public:
    explicit ReportNlsTable(std::initializer_list<std::pair<const char*, const char*>> vec_pairs)
    {
        for (const auto& pair : vec_pairs)
        {
            m_strBlock.append(pair.first).push_back('\0');
            m_strBlock.append(pair.second).push_back('\0');
        }
        NLSSetup(m_strBlock.data(), static_cast<unsigned>(m_strBlock.size()));
    }
    ~ReportNlsTable() { NLSResetForTesting(); }
    ReportNlsTable(const ReportNlsTable&) = delete;
    ReportNlsTable& operator=(const ReportNlsTable&) = delete;

private:
    std::string m_strBlock;
};

inline int64_t AddressOf(const void* p)
{
    return static_cast<int64_t>(reinterpret_cast<intptr_t>(p));
}

// A template record with the fields the manager reads.
inline UReportTemplate MakeTemplate(const char* sz_id, int32_t n_region, int32_t n_header, int32_t n_study)
{
    UReportTemplate t;
    t.SetId(sz_id);
    t.SetName(sz_id);
    t.SetAppRegion(n_region);
    t.SetPatInfoHeaderType(n_header);
    t.SetRptStudyId(n_study);
    return t;
}

class FakeReportPresetService : public UObject
{
public:
    FakeReportPresetService() : UObject(nullptr, 2478) {}

    void HandleSyncMessage(UMessage* p_msg) override
    {
        const void* p_payload = reinterpret_cast<const void*>(static_cast<intptr_t>(p_msg->LParam));
        p_msg->Result = 0;
        switch (p_msg->Message)
        {
        case 26394:
            ++nListRequests;
            for (const UReportTemplate& t : templates)
                if (hidden.count(t.GetId()) == 0)
                    static_cast<std::vector<UReportTemplate*>*>(const_cast<void*>(p_payload))
                        ->push_back(new UReportTemplate(t));
            break;
        case 26398:
            vecByIdRequests.push_back(static_cast<const char*>(p_payload));
            p_msg->Result = AddressOf(ById(static_cast<const char*>(p_payload)));
            break;
        case 26399:
        {
            vecExamRequests.push_back(*static_cast<const UGUID*>(p_payload));
            nExamWParam = static_cast<int>(p_msg->WParam);
            auto it = examTemplates.find(*static_cast<const UGUID*>(p_payload));
            if (it != examTemplates.end())
                p_msg->Result = AddressOf(ById(it->second.c_str()));
            else if (!templates.empty())
                p_msg->Result = AddressOf(new UReportTemplate(templates.front()));
            break;
        }
        case 26437:
        {
            auto it = templateGroups.find(static_cast<const char*>(p_payload));
            if (it != templateGroups.end())
                p_msg->Result = AddressOf(&it->second);
            break;
        }
        case 26439:
        {
            auto it = groupItems.find(*static_cast<const UGUID*>(p_payload));
            if (it != groupItems.end())
                p_msg->Result = AddressOf(&it->second);
            break;
        }
        case 26441:
            for (UMeasFindGroupDef& group : groups)
                if (group.m_Data.guidId == *static_cast<const UGUID*>(p_payload))
                    p_msg->Result = AddressOf(&group);
            break;
        case 26442:
            for (UMeasFindItemDef& item : items)
                if (item.m_Data.guidId == *static_cast<const UGUID*>(p_payload))
                    p_msg->Result = AddressOf(&item);
            break;
        default:
            vecOtherMessages.push_back(p_msg->Message);
            break;
        }
    }

    // A new template: the stored one with the id, or a default one
    // carrying only the id.
    UReportTemplate* ById(const char* sz_id) const
    {
        for (const UReportTemplate& t : templates)
            if (std::strcmp(t.GetId(), sz_id) == 0)
                return new UReportTemplate(t);
        auto* p_default = new UReportTemplate();
        p_default->SetId(sz_id);
        return p_default;
    }

    std::vector<UReportTemplate> templates;
    std::set<std::string> hidden;
    std::map<UGUID, std::string> examTemplates;
    int nListRequests = 0;
    int nExamWParam = -1;
    std::vector<std::string> vecByIdRequests;
    std::vector<UGUID> vecExamRequests;
    // Messages the fake does not answer, in order.
    std::vector<int> vecOtherMessages;

    std::map<std::string, std::vector<UGUID>> templateGroups;
    std::map<UGUID, std::vector<UGUID>> groupItems;
    std::vector<UMeasFindGroupDef> groups;
    std::vector<UMeasFindItemDef> items;
};

// The host: the patient record of an exam and the exam-mode flags.
class FakeReportHost : public UMeasZuvavirAccessor
{
public:
    void GetPatientInfo(int32_t n_patient, int32_t n_study, int32_t n_series, UMeasPatientInfoDataDef* p_info) override
    {
        ++nPatientRequests;
        lastPatientRequest = {n_patient, n_study, n_series};
        if (!bAnswerPatient)
            return;
        *p_info = patientAnswer;
        p_info->m_nExamIndex = n_series;
    }
    void GetCurExamModeInfo(UPatientArchives*, int32_t n_series, bool& b_stress, bool& b_stress_second, bool& b_ttqa,
                            bool& b_tissue, bool& b_vector) override
    {
        vecModeRequests.push_back(n_series);
        b_stress = bStress;
        b_stress_second = bStressSecond;
        b_ttqa = bTTQA;
        b_tissue = bTissue;
        b_vector = bVector;
    }

    bool bAnswerPatient = true;
    UMeasPatientInfoDataDef patientAnswer;
    int nPatientRequests = 0;
    std::vector<int32_t> lastPatientRequest;
    std::vector<int32_t> vecModeRequests;
    bool bStress = false;
    bool bStressSecond = false;
    bool bTTQA = false;
    bool bTissue = false;
    bool bVector = false;
};
} // namespace reportmgr_test
