/*
 * Builds the emergency-medicine findings and studies once, in the constructor, with captions kept
 * as translation keys. The Find methods search those key tables, while GetDefine and
 * GetEMStudyList refill separate lists with translated copies. The entries of a template come from
 * a static table that refers to findings and studies by id, so an id has to agree in both places.
 */
#include "UEMDefinePool.h"

#include "NLSTranslate.h"

#include <cstring>
#include <memory>
#include <mutex>

namespace
{
std::mutex g_InstanceLock;
std::unique_ptr<UEMDefinePool> g_pInstance;

// The order of the options carries meaning, since a stored value counts from 1: with this list 2
// means Negative. Reordering a list or inserting into its middle changes what stored values say.
const std::vector<std::string> kPosNeg = {"Positive", "Negative", "Indeterminate"};
const std::vector<std::string> kYesNo = {"Yes", "No", "Indeterminate"};
const std::vector<std::string> kPresent = {"Present", "Absent"};
const std::vector<std::string> kCompress = {"Compressible", "Non-compressible", "Not visualized"};

const char* const kVeinSites[12] = {
    "Common Femoral Vein", "Saphenofemoral Junction", "Proximal Femoral Vein", "Mid Femoral Vein",
    "Distal Femoral Vein", "Deep Femoral Vein",       "Popliteal Vein",        "Posterior Tibial Veins",
    "Peroneal Veins",      "Gastrocnemius Veins",     "Great Saphenous Vein",  "Small Saphenous Vein",
};

// Shared by the template table and the constructor, so that EM_VAS names the same studies the pool
// defines.
constexpr int32_t kLeftLegStudy = 2901;
constexpr int32_t kRightLegStudy = 2902;

struct TemplateEntries
{
    const char* szId;
    std::vector<int32_t> vecEntry;
};

// Both ends are included: 2001 to 2007 gives seven ids. A last id below the first gives an empty
// list.
std::vector<int32_t> Range(int32_t n_first, int32_t n_last)
{
    std::vector<int32_t> vec;
    for (int32_t n = n_first; n <= n_last; ++n)
        vec.push_back(n);
    return vec;
}

// Built on the first call and kept for the rest of the process, independent of ReleaseInstance.
const std::vector<TemplateEntries>& Templates()
{
    static const std::vector<TemplateEntries> s_templates = {
        {"EM_FAST", Range(2001, 2007)}, {"EM_OB", Range(2100, 2109)},
        {"EM_ABD", Range(2200, 2207)},  {"EM_SF", Range(2300, 2302)},
        {"EM_VAS", {kLeftLegStudy, kRightLegStudy}},
    };
    return s_templates;
}

std::string Translate(const std::string& str_key)
{
    // NLSTranslate is handed a writable copy, which keeps the key itself unchanged. The result
    // becomes a string of its own before the copy goes away.
    std::string str_copy = str_key;
    return NLSTranslate(str_copy.data());
}
} // namespace

// Fills the key tables that the other methods rely on. A new finding also has to fall into a range
// in Templates() or into a study's list, or no template reports it.
UEMDefinePool::UEMDefinePool()
{
    auto add = [this](int32_t n_id, const char* sz_caption, const std::vector<std::string>& options) {
        m_vecDefineKey.push_back({n_id, sz_caption, options});
    };
    add(2001, "Pericardial Effusion", kPosNeg);
    add(2002, "Right Upper Quadrant", kPosNeg);
    add(2003, "Left Upper Quadrant", kPosNeg);
    add(2004, "Pelvis", kPosNeg);
    add(2005, "Right Hemothorax", kPosNeg);
    add(2006, "Left Hemothorax", kPosNeg);
    add(2007, "Pneumothorax", kPosNeg);

    add(2100, "Fetal Cardiac Activity", kPresent);
    add(2101, "Fetal Movement", kPresent);
    add(2102, "Fetal Presentation", {"Cephalic", "Breech", "Transverse"});
    add(2103, "Placenta Location", {"Anterior", "Posterior", "Fundal", "Previa"});
    add(2104, "Amniotic Fluid", {"Normal", "Decreased", "Increased"});
    add(2105, "Intrauterine Pregnancy", kYesNo);
    add(2106, "Ectopic Pregnancy", kYesNo);
    add(2107, "Free Fluid", kYesNo);
    add(2108, "Adnexal Mass", kYesNo);
    add(2109, "Subchorionic Hemorrhage", kYesNo);

    add(2200, "Abdominal Aortic Aneurysm", kYesNo);
    add(2201, "Gallstones", kYesNo);
    add(2202, "Gallbladder Wall Thickening", kYesNo);
    add(2203, "Pericholecystic Fluid", kYesNo);
    add(2204, "Sonographic Murphy Sign", kPosNeg);
    add(2205, "Right Hydronephrosis", kYesNo);
    add(2206, "Left Hydronephrosis", kYesNo);
    add(2207, "Free Fluid", kYesNo);

    add(2300, "Abscess", kYesNo);
    add(2301, "Cellulitis", kYesNo);
    add(2302, "Foreign Body", kYesNo);

    UEMStudyDefineData left{kLeftLegStudy, "Left Leg", {}};
    UEMStudyDefineData right{kRightLegStudy, "Right Leg", {}};
    // Both legs use the same twelve site captions, so the id and the study tell the sides apart.
    // Site 6, the Popliteal Vein, is 2406 on the left and 2418 on the right.
    for (int32_t i = 0; i < 12; ++i)
    {
        add(2400 + i, kVeinSites[i], kCompress);
        left.vecFinding.push_back(2400 + i);
    }
    for (int32_t i = 0; i < 12; ++i)
    {
        add(2412 + i, kVeinSites[i], kCompress);
        right.vecFinding.push_back(2412 + i);
    }
    // Set after both loops because the studies are copied in here; findings added to left or right
    // later would not reach the pool.
    m_vecStudyKey = {left, right};
}

UEMDefinePool* UEMDefinePool::GetInstance()
{
    std::lock_guard<std::mutex> lock(g_InstanceLock);
    if (!g_pInstance)
        g_pInstance.reset(new UEMDefinePool());
    return g_pInstance.get();
}

void UEMDefinePool::ReleaseInstance()
{
    std::lock_guard<std::mutex> lock(g_InstanceLock);
    g_pInstance.reset();
}

const std::vector<UEMDefineData>& UEMDefinePool::GetDefine()
{
    // Starting again from the keys lets a changed language take effect, as text already translated
    // is no key. The refill also overwrites the list handed out before, so callers should not keep
    // pointers into it across calls.
    m_vecDefine = m_vecDefineKey;
    for (UEMDefineData& data : m_vecDefine)
    {
        data.strCaption = Translate(data.strCaption);
        for (std::string& str_option : data.vecOption)
            str_option = Translate(str_option);
    }
    return m_vecDefine;
}

const std::vector<UEMStudyDefineData>& UEMDefinePool::GetEMStudyList()
{
    // Refilled in the same way as in GetDefine, with the same limit on keeping pointers into the
    // list.
    m_vecStudy = m_vecStudyKey;
    for (UEMStudyDefineData& study : m_vecStudy)
        study.strCaption = Translate(study.strCaption);
    return m_vecStudy;
}

const UEMDefineData* UEMDefinePool::FindDefine(int32_t n_id) const
{
    // Searches the key table, which stays unchanged after construction, so the pointer holds until
    // ReleaseInstance.
    for (const UEMDefineData& data : m_vecDefineKey)
    {
        if (data.nId == n_id)
            return &data;
    }
    return nullptr;
}

const UEMStudyDefineData* UEMDefinePool::FindStudy(int32_t n_id) const
{
    for (const UEMStudyDefineData& study : m_vecStudyKey)
    {
        if (study.nId == n_id)
            return &study;
    }
    return nullptr;
}

std::vector<int32_t> UEMDefinePool::GetTemplateEntries(const char* sz_template_id) const
{
    if (sz_template_id == nullptr)
        return {};
    for (const TemplateEntries& entries : Templates())
    {
        // The match is exact, including letter case.
        if (strcmp(entries.szId, sz_template_id) == 0)
            return entries.vecEntry;
    }
    return {};
}
