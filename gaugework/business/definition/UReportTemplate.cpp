/*
 * Holds a report template: a stored block mapped to the ReportTemplate table, plus working state
 * such as a list of report studies. The studies come either from the stored root id or, when
 * m_bUseRptStudyList is set, from the list. IsItemExist searches the definition graph below those
 * studies and remembers its answers in m_mapItemExist. Whatever changes the studies or their
 * children through the template must therefore clear that map, as the setters, Copy and AddOneItem
 * do.
 */
#include "UReportTemplate.h"

#include "NLSTranslate.h"
#include "UBaseMeasOpDef.h"
#include "UEMDefine.h"
#include "UException.h"
#include "UMeasDefManagerEx.h"
#include "UMeasPackDefEx.h"
#include "UMeasRegionMng.h"
#include "UPersistFieldDef.h"
#include "UTableDef.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <unordered_set>

namespace
{
// The array has a fixed size of s_nFieldNum: one row too many fails to compile, but a missing row
// would silently become a zeroed entry with a null name.
const UTableFieldDef kReportTemplateCols[UReportTemplate::s_nFieldNum] = {
    {"Id", DB_STRING, false, 0, nullptr, 0.0f, false, false},
    {"Name", DB_STRING, false, 0, nullptr, 0.0f, false, false},
    {"RootStudyId", DB_INT, false, 0, nullptr, 0.0f, false, false},
    {"PVAnalysis", DB_INT, false, 0, nullptr, 0.0f, false, false},
    {"ObAnalysis", DB_INT, false, 0, nullptr, 0.0f, false, false},
    {"UltraComment", DB_INT, false, 0, nullptr, 0.0f, false, false},
    {"UltraSymptom", DB_INT, false, 0, nullptr, 0.0f, false, false},
    {"UltraDiagnose", DB_INT, false, 0, nullptr, 0.0f, false, false},
    {"PatInfoHead", DB_INT, false, 0, nullptr, 0.0f, false, false},
    {"USImgNum", DB_INT, false, 0, nullptr, 0.0f, false, false},
    {"AnatomyImgNum", DB_INT, false, 0, nullptr, 0.0f, false, false},
    {"AnatomyImgSize", DB_INT, false, 0, nullptr, 0.0f, false, false},
    {"HtmlReportTemplate", DB_INT, false, 0, nullptr, 0.0f, false, false},
    {"DefaultComment", DB_STRING, false, 0, nullptr, 0.0f, false, false},
    {"AppRegion", DB_INT, false, 0, nullptr, 0.0f, false, false},
    {"BreastAnalysis", DB_INT, false, 0, nullptr, 0.0f, false, false},
    {"CustomReportTemplate", DB_STRING, false, 0, nullptr, 0.0f, false, false},
};
const UTableDef kReportTemplateTable = {"ReportTemplate", kReportTemplateCols, UReportTemplate::s_nFieldNum,
                                        nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0};

// The report study nodes of the graph, null without a definition manager.
UBaseMeasRptStudyDef* ReportStudy(int32_t n_id)
{
    // Zero and negative ids mean that no study is set, and they are answered without asking the
    // manager.
    if (n_id <= 0)
        return nullptr;
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    return p_defs != nullptr ? p_defs->GetReportStudyDef(n_id) : nullptr;
}
} // namespace

const UTableDef* UReportTemplate::TableDef()
{
    return &kReportTemplateTable;
}

// The stored block sits inside the template, so every column's address is
// the block's offset in the template plus the member's in the block.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
const UPersistFieldDef* UReportTemplate::FieldDefs()
{
    constexpr std::size_t base = offsetof(UReportTemplate, m_Stored);
    const UTableDef* t = &kReportTemplateTable;
// Adds the two offsets, since the definitions are relative to the whole template and not to
// m_Stored. The macro is undefined right after the array.
#define RPT_FIELD(name, member, type) \
    UPersistFieldDef(t, name, static_cast<int64_t>(base + offsetof(Stored, member)), type, true, true, -1, false, "main")
    static const UPersistFieldDef s_defs[s_nFieldNum] = {
        RPT_FIELD("Id", strId, DB_STRING),
        RPT_FIELD("Name", strName, DB_STRING),
        RPT_FIELD("RootStudyId", nRootStudyId, DB_INT),
        RPT_FIELD("PVAnalysis", nPVAnalysis, DB_INT),
        RPT_FIELD("ObAnalysis", nObAnalysis, DB_INT),
        RPT_FIELD("UltraComment", nUltraComment, DB_INT),
        RPT_FIELD("UltraSymptom", nUltraSymptom, DB_INT),
        RPT_FIELD("UltraDiagnose", nUltraDiagnose, DB_INT),
        RPT_FIELD("PatInfoHead", nPatInfoHead, DB_INT),
        RPT_FIELD("USImgNum", nUSImgNum, DB_INT),
        RPT_FIELD("AnatomyImgNum", nAnatomyImgNum, DB_INT),
        RPT_FIELD("AnatomyImgSize", nAnatomyImgSize, DB_INT),
        RPT_FIELD("HtmlReportTemplate", nHtmlReportTemplate, DB_INT),
        RPT_FIELD("DefaultComment", strDefaultComment, DB_STRING),
        RPT_FIELD("AppRegion", nAppRegion, DB_INT),
        RPT_FIELD("BreastAnalysis", nBreastAnalysis, DB_INT),
        RPT_FIELD("CustomReportTemplate", strCustomReportTemplate, DB_STRING),
    };
#undef RPT_FIELD
    return s_defs;
}
#pragma GCC diagnostic pop

UReportTemplate& UReportTemplate::operator=(const UReportTemplate& other)
{
    if (this != &other)
        Copy(other);
    return *this;
}

// Copies the stored block and the working state member by member, so a new member has to be added
// here by hand or assignment will drop it.
void UReportTemplate::Copy(const UReportTemplate& other)
{
    if (this == &other)
        return;
    m_Stored = other.m_Stored;
    m_vecRptStudyId = other.m_vecRptStudyId;
    m_bUseRptStudyList = other.m_bUseRptStudyList;
    m_bIMTData = other.m_bIMTData;
    m_bRIMTData = other.m_bRIMTData;
    m_bQASData = other.m_bQASData;
    m_bHasElasSTEData = other.m_bHasElasSTEData;
    m_bHasStrainData = other.m_bHasStrainData;
    m_nSTQModeType = other.m_nSTQModeType;
    m_nSTEQModeType = other.m_nSTEQModeType;
    m_vecAnatomyImage = other.m_vecAnatomyImage;
    m_vecHtmlGrowthCurveItem = other.m_vecHtmlGrowthCurveItem;
    // The remembered answers are dropped rather than copied; the next IsItemExist searches again
    // with the studies just taken over.
    m_mapItemExist.clear();
}

std::string UReportTemplate::GetName() const
{
    // A name known to UEMDefine for this id wins over the stored one and is returned without
    // translation.
    if (const char* sz_em_name = UEMDefine::GetNameById(GetId()))
        return sz_em_name;
    // Translation works on a local copy, so the stored name stays untouched. The returned string
    // is built before the copy is destroyed.
    std::string str_name = m_Stored.strName;
    return NLSTranslate(str_name.data());
}

int32_t UReportTemplate::GetRptStudyId() const
{
    // An active but empty list falls back to the root id here, while the overload that fills a
    // vector returns no ids. With root 7 and an empty active list this gives 7 and the overload
    // gives nothing.
    if (m_bUseRptStudyList && !m_vecRptStudyId.empty())
        return m_vecRptStudyId.front();
    return m_Stored.nRootStudyId;
}

// Switches back to the single root id and discards the list. Unlike SetRptStudy it does not ask
// the manager to remove the former study.
void UReportTemplate::SetRptStudyId(int32_t n_id)
{
    m_Stored.nRootStudyId = n_id;
    m_bUseRptStudyList = false;
    m_vecRptStudyId.clear();
    m_mapItemExist.clear();
}

void UReportTemplate::GetRptStudyId(std::vector<int32_t>& vec_ids) const
{
    vec_ids.clear();
    if (m_bUseRptStudyList)
        vec_ids = m_vecRptStudyId;
    else if (m_Stored.nRootStudyId > 0)
        vec_ids.push_back(m_Stored.nRootStudyId);
}

// The stored root id is left as it was; the list takes precedence over it as long as the flag is
// set.
void UReportTemplate::SetRptStudyIdList(const std::vector<int32_t>& vec_ids)
{
    m_vecRptStudyId = vec_ids;
    m_bUseRptStudyList = true;
    m_mapItemExist.clear();
}

UBaseMeasRptStudyDef* UReportTemplate::GetRptStudy() const
{
    return ReportStudy(GetRptStudyId());
}

void UReportTemplate::SetRptStudy(UBaseMeasRptStudyDef* rpt_study)
{
    ZUF_ASSERT(rpt_study);
    if (rpt_study == nullptr)
        return;
    // Done before the ids are compared, so setting the study that is already the root still ends
    // list mode and forgets old answers.
    m_mapItemExist.clear();
    m_vecRptStudyId.clear();
    m_bUseRptStudyList = false;
    const int32_t n_new_id = rpt_study->GetNodeId();
    if (n_new_id == m_Stored.nRootStudyId)
        return;
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    // Must come before the root id is overwritten, because the old id is what the manager needs
    // for the removal.
    if (p_defs != nullptr && m_Stored.nRootStudyId > 0)
        p_defs->RemoveCustomRptStudyDef(m_Stored.nRootStudyId);
    m_Stored.nRootStudyId = n_new_id;
}

void UReportTemplate::AddOneItem(int32_t n_def_id)
{
    // The cast gives null both when there is no study and when it is not a custom one; in either
    // case nothing is added.
    auto* p_study = dynamic_cast<UMeasRptStudyDefCustom*>(GetRptStudy());
    if (p_study == nullptr)
        return;
    // GetInstance() needs no null test, since a study was just obtained through the same manager.
    // Looking up the node before the removal leaves the study unchanged when the id is unknown.
    UPersistDAGData* p_node = UMeasDefManagerEx::GetInstance()->SearchNode(n_def_id);
    if (p_node == nullptr)
        return;
    // Removing first keeps an item that is already in the study from being listed twice.
    p_study->RemoveSubItem(n_def_id);
    p_study->AddChild(p_node);
    m_mapItemExist.clear();
}

bool UReportTemplate::IsItemExist(int32_t n_item_id) const
{
    auto it = m_mapItemExist.find(n_item_id);
    if (it != m_mapItemExist.end())
        return it->second;
    const bool b_exist = FindItem(n_item_id);
    // Negative answers are remembered as well, so an absent item costs one search until the map is
    // cleared.
    m_mapItemExist.emplace(n_item_id, b_exist);
    return b_exist;
}

// Walks the graph with an explicit stack instead of recursion. The starting studies are not
// compared with the id themselves; only nodes found as children are.
bool UReportTemplate::FindItem(int32_t n_item_id) const
{
    std::vector<int32_t> vec_ids;
    GetRptStudyId(vec_ids);
    std::vector<UPersistDAGData*> vec_open;
    for (int32_t n_id : vec_ids)
    {
        if (UBaseMeasRptStudyDef* p_study = ReportStudy(n_id))
            vec_open.push_back(p_study);
    }
    // A node with several parents is reached more than once; look at it once.
    std::unordered_set<const UPersistDAGData*> set_seen;
    while (!vec_open.empty())
    {
        UPersistDAGData* p_node = vec_open.back();
        vec_open.pop_back();
        // Skipping visited nodes also ends the walk should the graph contain a cycle.
        if (!set_seen.insert(p_node).second)
            continue;
        const int32_t n_count = p_node->GetChildsNum();
        for (int32_t i = 0; i < n_count; ++i)
        {
            UPersistDAGData* p_child = p_node->GetChildData(i);
            if (p_child == nullptr)
                continue;
            // Compared before the type test below, so a measured or calculated item is found even
            // though its own children are not searched.
            if (p_child->GetNodeId() == n_item_id)
                return true;
            // Sub-studies and the results of ops belong to the report; the
            // inputs of a calculated item do not.
            if (dynamic_cast<UBaseMeasRptStudyDef*>(p_child) != nullptr ||
                dynamic_cast<UBaseMeasOpDef*>(p_child) != nullptr)
                vec_open.push_back(p_child);
        }
    }
    return false;
}

// Splits two modes packed as STEQ * 256 + STQ. For 515 the division gives 2 and the remainder 3,
// so STEQ becomes 2 and STQ 3. Anything above the lower 16 bits of a non-negative value is
// dropped: 66051 gives the same pair.
void UReportTemplate::SetElasSpcRptMode(int32_t n_value)
{
    m_nSTEQModeType = static_cast<ElasSTQModeType>((n_value / 256) % 256);
    m_nSTQModeType = static_cast<ElasSTQModeType>(n_value % 256);
}

// Decided by nPatInfoHead, not by nAppRegion.
bool UReportTemplate::IsObReportTemplate() const
{
    return UMeasRegionMng::IsOBAppRegion(m_Stored.nPatInfoHead);
}

bool UReportTemplate::LSMDataVisible() const
{
    return m_Stored.nAppRegion == MEAS_PACK_ABDOMEN && !UEMDefine::IsEMRptTemplateId(GetId());
}

const char* UReportTemplate::GetReportNameKey() const
{
    // A general template takes its kind from the patient info head, any other from its application
    // region. Both numbers are read on the same scale below.
    const int32_t n_kind = IsGeneralTemplate() ? m_Stored.nPatInfoHead : m_Stored.nAppRegion;
    // Asked before the switch, so a region counted as obstetric gives "OB" whatever the cases say.
    if (UMeasRegionMng::IsOBAppRegion(n_kind))
        return "OB";
    switch (n_kind)
    {
    case MEAS_PACK_CARDIAC:
        return "CAR";
    case MEAS_PACK_SMALL_PARTS:
        return "SML";
    case MEAS_PACK_PEDIATRIC:
        return "ORTH";
    case MEAS_PACK_GYNECOLOGY:
        return "GYN";
    case MEAS_PACK_UROLOGY:
        return "URO";
    case MEAS_PACK_VASCULAR:
        return "VAS";
    case MEAS_PACK_ABDOMEN:
        return "ABD";
    case MEAS_PACK_EMERGENCY:
        return "EM";
    case MEAS_PACK_NERVE_BLOCK:
        return "NB";
    // Kinds without a case of their own share the general key.
    default:
        return "GEN";
    }
}

// True just for the two fixed template ids; no other stored field is considered.
bool UReportTemplate::IsNeedHide() const
{
    return m_Stored.strId == s_szIMTTemplateId || m_Stored.strId == s_szLSTTemplateId;
}
