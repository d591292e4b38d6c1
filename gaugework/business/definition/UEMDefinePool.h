#pragma once

#include "GaugeworkExport.h"

#include <cstdint>
#include <string>
#include <vector>

// An emergency-medicine finding: its id, caption and option captions in
// order (the stored value of a finding is the number of its option,
// counted from 1). Captions are translated when the pool hands them out.
struct UEMDefineData
{
    int32_t nId = 0;
    std::string strCaption;
    std::vector<std::string> vecOption;
};

// A group of findings reported under one caption.
struct UEMStudyDefineData
{
    int32_t nId = 0;
    std::string strCaption;
    std::vector<int32_t> vecFinding;
};

// The built-in emergency-medicine findings and studies, and what each
// emergency-medicine template reports. Finding ids: 2001 to 2007 FAST, 2100
// to 2109 obstetrics (2100 to 2104 per fetus), 2200 to 2207 abdomen, 2300 to
// 2302 superficial, 2400 to 2423 venous compression (left leg 2400 to 2411,
// right leg 2412 to 2423); study ids from 2901.
//
// Process-wide; the main task asks it.
class GAUGEWORK_EXPORT UEMDefinePool
{
public:
    static constexpr int32_t s_nObFetusFindingFirst = 2100;
    static constexpr int32_t s_nObFetusFindingLast = 2104;

    static UEMDefinePool* GetInstance();
    static void ReleaseInstance();

    // Translated in the current language on every call.
    const std::vector<UEMDefineData>& GetDefine();
    const std::vector<UEMStudyDefineData>& GetEMStudyList();
    // Null for an id the pool does not define (captions not translated).
    const UEMDefineData* FindDefine(int32_t n_id) const;
    const UEMStudyDefineData* FindStudy(int32_t n_id) const;
    // The finding and study ids a template reports, in order; empty for an
    // id that is not an emergency-medicine template.
    std::vector<int32_t> GetTemplateEntries(const char* sz_template_id) const;

    UEMDefinePool(const UEMDefinePool&) = delete;
    UEMDefinePool& operator=(const UEMDefinePool&) = delete;

private:
    UEMDefinePool();

    std::vector<UEMDefineData> m_vecDefineKey;
    std::vector<UEMStudyDefineData> m_vecStudyKey;
    std::vector<UEMDefineData> m_vecDefine;
    std::vector<UEMStudyDefineData> m_vecStudy;
};
