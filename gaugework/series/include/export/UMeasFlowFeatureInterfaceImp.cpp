#include "UMeasFlowFeatureInterfaceImp.h"

#include "CustomizedStreamixMassMeas.h"
#include "UAppFieldDef.h"
#include "UBaseMeasOpDef.h"
#include "UDAGDataAccessor.h"
#include "UException.h"
#include "UMeasCodes.h"
#include "UMeasDAG.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasPackDefEx.h"
#include "UMeasParamMng.h"
#include "UMeasQualInfoWrapper.h"
#include "UMeasQualifier.h"
#include "UMeasThyroidQualModify.h"
#include "UObject.h"
#include "UPWAutoCalcParamMng.h"
#include "UPWAutoTraceParameterData.h"
#include "URulerLib.h"
#include "UStrLogItem.h"
#include "USysLog.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <string_view>

namespace
{
// The two ruler kinds that a general package lists among the calculations
// instead of among the measurements: 50 before them, 45 after them.
constexpr int32_t kRulerBeforeCalcs = 50;
constexpr int32_t kRulerAfterCalcs = 45;

constexpr int32_t kKindMeas = 2;
constexpr int32_t kKindCalc = 4;
constexpr int32_t kKindAll = 14;
constexpr int32_t kKindEverySubOp = 15;
constexpr int32_t kGeneralRegion = 1;

// Histogram tools measure grey levels, which the flow panels do not offer:
// the common beginning of their unique names, then the four shapes.
constexpr std::string_view kHistogramPrefix = "B.MOPID.GEN.B.Hist";
constexpr std::array<std::string_view, 4> kHistogramShapes = {"Ellipse", "Trace", "Spline", "Rectangle"};

// Auto-trace switches a flow feature turns on: PS, ED, TAMAX, PI, RI, SD
// and HR.
constexpr std::array<int32_t, 7> kFlowTraceSwitches = {
    UPWAutoTraceParameterData::PS, UPWAutoTraceParameterData::ED, UPWAutoTraceParameterData::TAMAX,
    UPWAutoTraceParameterData::PI, UPWAutoTraceParameterData::RI, UPWAutoTraceParameterData::SD,
    UPWAutoTraceParameterData::HR};

struct RegionOfField
{
    const UGUID* pGuid;
    int32_t nRegion;
};

UMeasDefManagerEx* Defs() { return UMeasDefManagerEx::GetInstance(); }

UBaseMeasOpDef* OpOf(int32_t n_id) { return Defs()->GetOpItemById(n_id); }

bool IsHistogramName(const char* sz_name)
{
    // Most names differ within the first letters: no need to measure them.
    if (std::strncmp(sz_name, kHistogramPrefix.data(), kHistogramPrefix.size()) != 0)
        return false;
    const std::string_view shape(sz_name + kHistogramPrefix.size());
    return std::find(kHistogramShapes.begin(), kHistogramShapes.end(), shape) != kHistogramShapes.end();
}

// The operations among the custom package's children (items hang there
// too). The graph makes each node type of one class, so the type tells.
UBaseMeasOpDef* AsOperation(UPersistDAGData* p_node)
{
    if (p_node == nullptr)
        return nullptr;
    switch (p_node->GetNodeType())
    {
    case MEAS_NODE_STUDY_STD:
    case MEAS_NODE_STUDY_CUSTOM:
    case MEAS_NODE_MEAS_OP_STD:
    case MEAS_NODE_PSEUDO_OP_STD:
    case MEAS_NODE_PSEUDO_OP_CUSTOM:
    case MEAS_NODE_MEAS_OP_CUSTOM:
    case MEAS_NODE_CALC_OP_STD:
    case MEAS_NODE_CALC_OP_CUSTOM:
    case MEAS_NODE_EFW_CALC_OP_STD:
    case MEAS_NODE_PLACE_HOLDER_OP:
        return static_cast<UBaseMeasOpDef*>(p_node);
    default:
        return nullptr;
    }
}

// The ids a list walk appends to, with the ones already there: "unless
// already listed" must not cost a scan of the list per operation, nor an
// allocation per id (the panels ask on every image-type change). An open-
// addressing table of the ids seen, at most half full.
class IdAppender
{
public:
    IdAppender(std::vector<int>& vec_ids, size_t n_expected) : m_vecIds(vec_ids)
    {
        m_vecIds.reserve(m_vecIds.size() + n_expected);
        Resize(2 * (m_vecIds.size() + n_expected));
        for (const int n_id : m_vecIds)
            Insert(n_id);
    }
    void AddOnce(int n_id)
    {
        if (Insert(n_id))
            m_vecIds.push_back(n_id);
    }
    void Add(int n_id)
    {
        Insert(n_id);
        m_vecIds.push_back(n_id);
    }

private:
    static constexpr int kFree = INT32_MIN;

    size_t SlotOf(int n_id) const
    {
        return static_cast<size_t>(static_cast<uint32_t>(n_id) * 2654435761u) & (m_vecSlots.size() - 1);
    }
    // True when the id was not there yet.
    bool Insert(int n_id)
    {
        if (n_id == kFree)
        {
            const bool b_new = !m_bFreeSeen;
            m_bFreeSeen = true;
            return b_new;
        }
        if (2 * (m_nCount + 1) > m_vecSlots.size())
            Resize(2 * m_vecSlots.size());
        for (size_t i = SlotOf(n_id);; i = (i + 1) & (m_vecSlots.size() - 1))
        {
            if (m_vecSlots[i] == n_id)
                return false;
            if (m_vecSlots[i] == kFree)
            {
                m_vecSlots[i] = n_id;
                ++m_nCount;
                return true;
            }
        }
    }
    void Resize(size_t n_least)
    {
        size_t n_size = 16;
        while (n_size < n_least)
            n_size *= 2;
        std::vector<int> vec_old = std::move(m_vecSlots);
        m_vecSlots.assign(n_size, kFree);
        m_nCount = 0;
        for (const int n_id : vec_old)
        {
            if (n_id != kFree)
                Insert(n_id);
        }
    }

    std::vector<int>& m_vecIds;
    std::vector<int> m_vecSlots;
    size_t m_nCount = 0;
    bool m_bFreeSeen = false;
};

// The measurement operations of a study with the ruler type, in order.
void AddMeasOpsOfRuler(UMeasStudyDefEx* p_study, int32_t n_ruler, IdAppender& ids)
{
    UMeasCompositeOpDef::SubOpIterator it(p_study, kKindMeas);
    while (it.Next())
    {
        const UBaseMeasOpDef* p_op = it.Current();
        if (p_op != nullptr && p_op->GetRulerType() == n_ruler)
            ids.AddOnce(p_op->GetNodeId());
    }
}

bool IsLateMeas(const UBaseMeasOpDef* p_op)
{
    return p_op->IsMeasOp() && (p_op->GetRulerType() == kRulerBeforeCalcs || p_op->GetRulerType() == kRulerAfterCalcs);
}

// Whether a custom operation of another study suits the view: a
// measurement of the region, under a study, whose ruler can be drawn on
// that view. The cheap questions come first.
bool SuitsOtherStudy(const UBaseMeasOpDef* p_op, int32_t n_region, int32_t n_view_type)
{
    if (!p_op->IsMeasOp() || p_op->getParameter(1) != n_region || Defs()->GetStudyDef(p_op->GetParentId()) == nullptr)
        return false;
    const URulerProperty* p_ruler = URulerLib::GetRulerProperty(p_op->GetRulerType());
    if (p_ruler == nullptr)
        return false;
    if (n_view_type < MEAS_VIEW_B || n_view_type >= UNDEF_MEAS_VIEW)
    {
        UException::Assert("e_meas_view_type >= MEAS_VIEW_B && e_meas_view_type < UNDEF_MEAS_VIEW", "", __FILE__,
                           __LINE__);
        return false;
    }
    return (p_ruler->GetViewMask() & (1u << n_view_type)) != 0;
}

void AddCustomItems(const UMeasFlowFeatureTraits& traits, UMeasPackDefEx* p_custom, const UMeasStudyDefEx* p_study,
                    int32_t n_region, int32_t n_view_type, int32_t n_kind_mask, IdAppender& ids)
{
    if (p_custom == nullptr)
        return;
    int32_t n_wanted_type = -1;
    if (n_kind_mask == kKindMeas)
        n_wanted_type = MEAS_NODE_MEAS_OP_CUSTOM;
    else if (n_kind_mask == kKindCalc)
        n_wanted_type = MEAS_NODE_CALC_OP_CUSTOM;
    else if (n_kind_mask != kKindAll)
        return;
    const int32_t n_study_id = p_study->GetNodeId();
    const int32_t n_count = p_custom->GetChildsNum();
    for (int32_t i = 0; i < n_count; ++i)
    {
        // Items hang under the custom package too; only operations belong
        // to a study.
        const UBaseMeasOpDef* p_op = AsOperation(p_custom->GetChildData(i));
        if (p_op == nullptr || (n_wanted_type != -1 && p_op->GetNodeType() != n_wanted_type))
            continue;
        // Custom operations come last and each once from the package, so
        // they are appended without asking the list.
        const int32_t n_parent = p_op->GetParentId();
        if (n_parent == n_study_id)
            ids.Add(p_op->GetNodeId());
        else if (traits.bStreamixRules && SuitsOtherStudy(p_op, n_region, n_view_type))
            ids.Add(p_op->GetNodeId());
    }
}

void LogInfo(const char* sz_logger, const UStrLogItem& item) { USysLog::Instance()->Info(sz_logger, item); }

std::string AttributeOf(const std::map<std::string, std::string>& attributes, const char* sz_key)
{
    const auto it = attributes.find(sz_key);
    return it != attributes.end() ? it->second : std::string();
}

bool KeyEquals(int32_t n_category, int32_t n_value, const std::string& str_text)
{
    const char* sz_key = UMeasQualInfoWrapper::GetQualValueKey(n_category, n_value);
    return sz_key != nullptr && str_text == sz_key;
}

// Framework messages from outside framework objects go through a sender
// made for the one call.
void Post(int32_t n_dest, int32_t n_msg, int16_t n_wparam, long long n_lparam)
{
    UObject sender(nullptr, 0);
    sender.PostMessage(n_dest, n_msg, n_wparam, n_lparam);
}

long long Send(int32_t n_dest, int32_t n_msg)
{
    UObject sender(nullptr, 0);
    return sender.SendSyncMessage(n_dest, n_msg, 0, 0);
}
} // namespace

int32_t UMeasFlowFeatureInterfaceImp::GetMeasRegionId(const UGUID& field_guid)
{
    const RegionOfField regions[] = {
        {&UAppFieldDef::s_GUID_ABD, 9}, {&UAppFieldDef::s_GUID_CARD, 2}, {&UAppFieldDef::s_GUID_GYN, 5},
        {&UAppFieldDef::s_GUID_OB, 7},  {&UAppFieldDef::s_GUID_URO, 6},  {&UAppFieldDef::s_GUID_SMP, 3},
        {&UAppFieldDef::s_GUID_VAS, 8}, {&UAppFieldDef::s_GUID_PED, 4},  {&UAppFieldDef::s_GUID_EM, 16},
        {&UAppFieldDef::s_GUID_NERV, 17}};
    for (const RegionOfField& region : regions)
    {
        if (*region.pGuid == field_guid)
            return region.nRegion;
    }
    return kGeneralRegion;
}

void UMeasFlowFeatureInterfaceImp::GetMeasItemList(const UMeasFlowFeatureTraits& traits, const UGUID& field_guid,
                                                   int32_t n_view_type, int32_t n_kind_mask, std::vector<int>& vec_ids)
{
    const int32_t n_region = GetMeasRegionId(field_guid);
    UMeasPackDefEx* p_pack = Defs()->GetPackDef(n_region);
    UMeasStudyDefEx* p_study = p_pack != nullptr ? UMeasPackDefEx::GetStudy4Image(p_pack, n_view_type) : nullptr;
    if (p_study == nullptr)
        return;
    const bool b_general = p_pack->GetAppRegion() == kGeneralRegion;
    const bool b_late_measures = b_general && n_kind_mask == kKindCalc;
    const bool b_hide_late = b_general && n_kind_mask == kKindMeas;
    UMeasPackDefEx* p_custom = Defs()->GetCustomOpTopPack();
    IdAppender ids(vec_ids, p_study->GetChildsNum() + (p_custom != nullptr ? p_custom->GetChildsNum() : 0));

    if (b_late_measures)
        AddMeasOpsOfRuler(p_study, kRulerBeforeCalcs, ids);
    UMeasCompositeOpDef::SubOpIterator it(p_study, n_kind_mask);
    while (it.Next())
    {
        const UBaseMeasOpDef* p_op = it.Current();
        if (p_op == nullptr)
        {
            UException::Assert("sub_op", "", traits.szAssertSource, traits.nSubOpAssertLine);
            continue;
        }
        const int32_t n_id = p_op->GetNodeId();
        // A pseudo operation was put into the study on purpose: it is listed
        // whatever its name says.
        if (p_op->IsPseudoOp())
        {
            ids.AddOnce(n_id);
            continue;
        }
        if (b_hide_late && IsLateMeas(p_op))
            continue;
        if (IsHistogramName(p_op->GetUniqueName()) || UMeasDefFacade::IsProfileOp(n_id) ||
            UMeasDefFacade::IsStrainOp(n_id))
            continue;
        // Only a study can be the auto-bladder study: the others need not
        // be asked (the list is asked for on every image-type change).
        if (traits.bStreamixRules && p_op->IsStudyOp() && UMeasDefFacade::IsAutoBladderStudy(n_id))
            continue;
        ids.AddOnce(n_id);
    }
    if (b_late_measures)
        AddMeasOpsOfRuler(p_study, kRulerAfterCalcs, ids);
    AddCustomItems(traits, p_custom, p_study, n_region, n_view_type, n_kind_mask, ids);
}

void UMeasFlowFeatureInterfaceImp::GetMeasSubItemList(int32_t n_id, std::vector<int>& vec_ids)
{
    auto* p_study = dynamic_cast<UMeasCompositeOpDef*>(OpOf(n_id));
    if (p_study == nullptr || !p_study->IsStudyOp())
        return;
    UMeasCompositeOpDef::SubOpIterator it(p_study, kKindEverySubOp);
    while (it.Next())
    {
        if (it.Current() != nullptr)
            vec_ids.push_back(it.Current()->GetNodeId());
    }
}

const char* UMeasFlowFeatureInterfaceImp::GetItemName(int32_t n_id, std::string& str_buffer)
{
    const UBaseMeasOpDef* p_op = OpOf(n_id);
    if (p_op == nullptr)
        return nullptr;
    // The full name is prefix, blank and caption already; only measurements
    // show the prefix.
    if (p_op->IsMeasOp() && p_op->GetPrefix()[0] != '\0')
    {
        str_buffer = p_op->GetFullName();
        return str_buffer.c_str();
    }
    return p_op->GetCaption();
}

void UMeasFlowFeatureInterfaceImp::GetItemIcon(int32_t n_id, std::string& str_icon, unsigned int& n_colour,
                                               bool b_open)
{
    str_icon.clear();
    n_colour = s_nDefaultIconColour;
    const UBaseMeasOpDef* p_op = OpOf(n_id);
    if (p_op == nullptr)
        return;
    if (p_op->IsMeasOp())
        str_icon = IsLateMeas(p_op) ? "calcicon" : "measicon";
    else if (p_op->IsCalcOp())
        str_icon = "calcicon";
    else if (p_op->IsStudyOp())
    {
        str_icon = b_open ? "studyiconopn" : "studyiconclosed";
        n_colour = s_nStudyIconColour;
    }
}

std::string UMeasFlowFeatureInterfaceImp::GetMeasQualifier(int32_t n_distance, int32_t n_side)
{
    UMeasQualifier qualifier;
    qualifier.SetValueByCategory(QUAL_DIST, n_distance);
    qualifier.SetValueByCategory(QUAL_LOC, n_side);
    return qualifier.CreateQualifierString();
}

CustomizedStreamixMassMeas* UMeasFlowFeatureInterfaceImp::GenerateCustomizedMassMeas(int32_t n_id, const UGUID& guid,
                                                                                     const std::string& str_name,
                                                                                     const std::string& str_qualifier)
{
    auto* p_record = new CustomizedStreamixMassMeas;
    p_record->m_nOpId = n_id;
    p_record->m_ExamMode = guid;
    p_record->m_strName = str_name;
    p_record->m_Qualifier.SetQualifierString(str_qualifier);
    if (!str_qualifier.empty())
        p_record->m_Qualifier.ParseQualifierString();
    else
        p_record->m_Qualifier.SetChanged(true);
    return p_record;
}

bool UMeasFlowFeatureInterfaceImp::IsGenOpItem(int32_t n_id) { return UMeasDefFacade::IsGenOpItem(n_id); }

bool UMeasFlowFeatureInterfaceImp::IsGenOpItem(const std::string& str_unique_name)
{
    const int32_t n_id = GetIdOfUniqueName(str_unique_name);
    return n_id >= 1 && UMeasDefFacade::IsGenOpItem(n_id);
}

int32_t UMeasFlowFeatureInterfaceImp::GetLocType(const std::string& str_text,
                                                 const std::tuple<const char*, const char*>& names)
{
    const auto equals = [&str_text](const char* sz_name) { return sz_name != nullptr && str_text == sz_name; };
    if (equals(std::get<0>(names)))
        return 1;
    if (equals(std::get<1>(names)))
        return 2;
    return -1;
}

int32_t UMeasFlowFeatureInterfaceImp::GetDistType(const std::string& str_text,
                                                  const std::tuple<const char*, const char*, const char*>& names)
{
    const auto equals = [&str_text](const char* sz_name) { return sz_name != nullptr && str_text == sz_name; };
    if (equals(std::get<0>(names)))
        return 1;
    if (equals(std::get<1>(names)))
        return 2;
    if (equals(std::get<2>(names)))
        return 3;
    return -1;
}

bool UMeasFlowFeatureInterfaceImp::IsLRMeas(int32_t n_id)
{
    const UBaseMeasOpDef* p_op = OpOf(n_id);
    return p_op != nullptr && p_op->HasParameter(2) && p_op->getParameter(2) == 1;
}

bool UMeasFlowFeatureInterfaceImp::IsPositionMeas(int32_t n_id, std::vector<std::string>& vec_captions,
                                                  std::vector<std::string>& vec_keys)
{
    const UBaseMeasOpDef* p_op = OpOf(n_id);
    if (p_op == nullptr || !p_op->HasParameter(22) || p_op->getParameter(22) < 1)
        return false;
    const bool b_thyroid = UMeasThyroidQualModify::IsCanModify(n_id);
    std::vector<int> vec_properties;
    UMeasQualInfoWrapper::GetValiablePositionProperties(p_op->getParameter(22), vec_properties);
    for (const int n_property : vec_properties)
    {
        const int n_shown = b_thyroid ? UMeasThyroidQualModify::GetThyroidProperty(n_property) : n_property;
        const char* sz_caption = UMeasQualInfoWrapper::GetQualValueCaption(QUAL_POSITION_PROPERTY, n_shown);
        const char* sz_key = UMeasQualInfoWrapper::GetQualValueKey(QUAL_POSITION_PROPERTY, n_property);
        vec_captions.emplace_back(sz_caption != nullptr ? sz_caption : "");
        vec_keys.emplace_back(sz_key != nullptr ? sz_key : "");
    }
    return true;
}

void UMeasFlowFeatureInterfaceImp::PrepareMeasQualifier(const UMeasFlowFeatureTraits& traits, int32_t n_id,
                                                        const std::map<std::string, std::string>& attributes)
{
    const UBaseMeasOpDef* p_op = OpOf(n_id);
    if (p_op == nullptr)
        return;
    UMeasParamMng* p_params = UMeasParamMng::GetInstance();
    if (p_op->getParameter(2) > 0)
    {
        const std::string str_side = AttributeOf(attributes, s_szLocationKey);
        if (KeyEquals(QUAL_LOC, QUAL_LOC_LEFT, str_side))
            p_params->SetMeasSide(QUAL_LOC_LEFT);
        else if (KeyEquals(QUAL_LOC, QUAL_LOC_RIGHT, str_side))
            p_params->SetMeasSide(QUAL_LOC_RIGHT);
        else
            LogInfo(traits.szLogger, UStrLogItem("invalid meas side attribute %s", str_side.c_str()));
    }
    const int32_t n_list = p_op->getParameter(22);
    if (n_list == -1)
        return;
    const std::string str_position = AttributeOf(attributes, s_szDistanceKey);
    std::vector<int> vec_properties;
    UMeasQualInfoWrapper::GetValiablePositionProperties(n_list, vec_properties);
    const auto it = std::find_if(vec_properties.begin(), vec_properties.end(), [&str_position](int n_property) {
        return KeyEquals(QUAL_POSITION_PROPERTY, n_property, str_position);
    });
    if (it == vec_properties.end())
    {
        LogInfo(traits.szLogger, UStrLogItem("invalid meas position attribute %s", str_position.c_str()));
        return;
    }
    if (traits.bStreamixRules)
        p_params->SetPositionPropertyByMeasId(n_id, *it);
    else
        p_params->SetMeasPositionPropertyQualifier(n_list, *it);
}

bool UMeasFlowFeatureInterfaceImp::StartMeas(int32_t n_id, int32_t n_start_param)
{
    const UBaseMeasOpDef* p_op = OpOf(n_id);
    if (p_op == nullptr)
        return false;
    if (p_op->IsMeasOp())
    {
        UMeasParamMng* p_params = UMeasParamMng::GetInstance();
        std::vector<int32_t> vec_angles;
        // Only pseudo operations carry angle lists.
        if (const auto* p_pseudo = dynamic_cast<const UMeasPseudoOpDef*>(p_op))
            p_pseudo->GetIMTAngle(vec_angles, p_params->GetMeasSideQualifier() == QUAL_LOC_LEFT);
        if (!vec_angles.empty() && p_params->GetMeasAngleQualifier() == -1)
            p_params->SetMeasAngle(std::clamp(vec_angles.front(), 1, 12));
    }
    Post(s_nLayerId, s_nMsgItemStartFlag, 0, 1);
    Post(s_nManagerId, s_nMsgStartItem, static_cast<int16_t>(n_start_param), n_id);
    return true;
}

bool UMeasFlowFeatureInterfaceImp::StartInsertTypeMeas(const UMeasFlowFeatureTraits& traits,
                                                       CustomizedStreamixMassMeas& record, int32_t n_id,
                                                       const std::string& str_name, const UGUID& guid)
{
    if (n_id <= 0)
        return false;
    record.m_nOpId = n_id;
    record.m_ExamMode = guid;
    record.m_strName = str_name;
    record.m_Qualifier = UMeasQualifier();
    record.m_Qualifier.SetChanged(true);
    // The manager reads the record when the message comes; a second call
    // before then overwrites it, so both messages start the second item.
    Post(s_nManagerId, traits.nInsertMsg, s_nInsertWParam, static_cast<long long>(reinterpret_cast<intptr_t>(&record)));
    return true;
}

void UMeasFlowFeatureInterfaceImp::SetPWParam(const UMeasFlowFeatureTraits& traits, const UGUID& exam_mode)
{
    UPWAutoCalcParamMng* p_cache = UPWAutoCalcParamMng::Instance();
    if (traits.bStreamixRules)
    {
        UPWAutoTraceParameterData current;
        p_cache->GetPwParam(exam_mode, &current, false);
        // Untouched means every switch off; the cache names the exam mode
        // in the record, so the empty set compared against carries it too.
        UPWAutoTraceParameterData untouched;
        untouched.mExamMode = exam_mode;
        if (current != untouched)
            return;
    }
    UPWAutoTraceParameterData param;
    param.mExamMode = exam_mode;
    for (const int32_t n_switch : kFlowTraceSwitches)
        param.m_aSwitch[n_switch] = 1;
    p_cache->SetPwParam(exam_mode, &param, false);
}

bool UMeasFlowFeatureInterfaceImp::ExitMeas() { return Send(s_nManagerId, s_nMsgLeaveMeas) != 0; }

bool UMeasFlowFeatureInterfaceImp::ClearAllMeas() { return Send(s_nControlRootId, s_nMsgClearAll) != 0; }

int32_t UMeasFlowFeatureInterfaceImp::GetMeasIdFromUnicName(const UMeasFlowFeatureTraits& traits,
                                                            const std::string& str_name)
{
    if (str_name.empty())
        return 0;
    if (str_name[0] == '$')
    {
        UException::Assert("false", "invalid meas uniquename", traits.szAssertSource, traits.nUniqueNameAssertLine);
        return GetIdOfUniqueName(std::string());
    }
    return GetIdOfUniqueName(str_name);
}

int32_t UMeasFlowFeatureInterfaceImp::GetIdOfUniqueName(const std::string& str_name)
{
    UMeasDAG* p_dag = Defs()->GetDAG();
    UDAGDataAccessor* p_accessor = p_dag != nullptr ? p_dag->GetAcessor() : nullptr;
    if (p_accessor == nullptr)
        return -1;
    return p_accessor->GetIdByUniqueName(str_name.c_str());
}

std::string UMeasFlowFeatureInterfaceImp::GetUniqueNameById(int32_t n_id)
{
    UMeasDAG* p_dag = Defs()->GetDAG();
    const char* sz_name = p_dag != nullptr ? p_dag->GetUniqueNameById(n_id) : nullptr;
    return sz_name != nullptr ? sz_name : std::string();
}
