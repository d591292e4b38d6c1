/*
 * Collects strain histogram results into one graph group with six value slots, publishes it, and
 * converts it to and from the item list of a frame record. A result finds its slot by value type
 * and, for arrays, by op name. Saving asks the measurement layer for the graph, while loading
 * restores the ruler and the strain data first and then publishes the saved graph. Slots are
 * replaced through HistPut, which frees the old value. The float in the sixth slot is also stored
 * as the circle diameter.
 */
#include "UHistStrainController.h"

#include "UBaseMeasOpDef.h"
#include "UChildMessage.h"
#include "UDelControllerByChannel.h"
#include "UFrmControllerData.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasGraphResultGroup.h"
#include "UMeasResultConvertor.h"
#include "UMeasResultGroup.h"
#include "UMeasUtility.h"
#include "UMeasValue.h"
#include "URulerController.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace
{
// Names are compared whole, so "B.GEN.Strain.HistShell" does not also match its ".Value" item.
constexpr const char* kHistShellNames[] = {"B.GEN.Strain.HistShell", "B.GEN.Elas.HistShell"};
constexpr const char* kShellValueNames[] = {"B.GEN.Strain.HistShell.Value", "B.GEN.Elas.HistShell.Value",
                                            "B.GEN.Strain.Shell", "B.GEN.Elas.Shell"};
constexpr const char* kRegionValueNames[] = {"B.GEN.Strain1", "B.GEN.Elas1"};
constexpr uint32_t kAllRows = 0xF00;
constexpr int32_t kStrainHistRootType = 2;
constexpr float kHistShellZero = 1e-6f;

template <std::size_t N>
bool HistNameIn(const std::string& str_name, const char* const (&names)[N])
{
    for (const char* sz_name : names)
    {
        if (str_name == sz_name)
            return true;
    }
    return false;
}

// The old value is freed before the new one is stored, so p_value must not already sit in p_slot.
// A null p_value empties the slot.
void HistPut(UMeasValue*& p_slot, UMeasValue* p_value)
{
    delete p_slot;
    p_slot = p_value;
}

float HistNumber(const UMeasResultItem& item)
{
    float f_value = 0.0f;
    if (item.m_pValue != nullptr)
        item.m_pValue->GetFloatValue(f_value);
    return f_value;
}

// Callers pass the address of a local object, so the receiver must be done with it when the call
// returns.
long long HistPtr(const void* p) { return static_cast<long long>(reinterpret_cast<std::intptr_t>(p)); }
} // namespace

UHistStrainController::UHistStrainController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id,
                                             const char* sz_name, int16_t n_channel, UDataStrategyBase* p_candidate,
                                             UDataStrategyBase* p_save, bool b_root)
    : UStrainController(p_parent, n_group_id, n_meas_id, sz_name, n_channel, p_candidate, p_save, b_root)
{
    m_bHistogram = true;
}

UHistStrainController::~UHistStrainController() { PublishEmptyGraphGroup(); }

void UHistStrainController::HandleChildRequest(UChildMessage* p_request)
{
    if (p_request->Message == s_nReqRulerValue)
    {
        // The answer 2 is written through the address in LParam. A null address gets no answer,
        // but the request still ends here and does not reach the base class.
        if (p_request->LParam != 0)
            *reinterpret_cast<int*>(static_cast<std::intptr_t>(p_request->LParam)) = 2;
        return;
    }
    UStrainController::HandleChildRequest(p_request);
}

void UHistStrainController::FillGraphGroupHead(UMeasGraphResultGroup& group) const
{
    group.m_nGroupId = GetGroupId();
    group.m_nResultWndType = UMeasUtility::GetResultWindowType(GetMeasId());
    group.m_nChannel = GetChannel();
    if (HasRulerController())
        group.m_nRulerId = GetRulerId();
}

void UHistStrainController::PublishGraphGroup(UMeasGraphResultGroup& group)
{
    PublishMessage(s_nMsgGraphResult, 0, HistPtr(&group));
}

void UHistStrainController::TakeCircleDiam(const UMeasGraphResultGroup& group)
{
    float f_diam = 0.0f;
    // Without a readable float in the sixth slot the last diameter is kept and nothing is stored.
    if (group.m_pSixthValue == nullptr || !group.m_pSixthValue->GetFloatValue(f_diam))
        return;
    m_fCircleDiam = f_diam;
    SaveRoundDiamParam();
}

void UHistStrainController::NotifyResult()
{
    if (m_bSaving)
        return;
    UMeasGraphResultGroup group;
    FillGraphGroupHead(group);
    OrgnizeResult(group);
    PublishGraphGroup(group);
    TakeCircleDiam(group);
}

void UHistStrainController::OrgnizeResult(UMeasGraphResultGroup& group)
{
    for (const UUnivMeasData& data : GetResult())
    {
        UMeasValue* p_value = UMeasResultConvertor::ConvertUnivDataToStructData(data);
        if (p_value == nullptr)
            continue;
        const std::string str_name = UMeasDefFacade::GetUniqueName(data.m_nItemId);
        // Several arrays of one type can arrive, so the type alone does not tell the slot. A float
        // array named "B.GEN.Elas.Shell" goes to the fourth slot, "B.GEN.Strain1" to the fifth and
        // any other name to the third. If two results share a slot, the later one wins.
        switch (p_value->GetType())
        {
        case MEAS_VALUE_INT_ARRAY:
            if (HistNameIn(str_name, kHistShellNames))
            {
                HistPut(group.m_pSecondValue, p_value);
                group.m_bSecondValueValid = data.m_bValid;
            }
            else
            {
                HistPut(group.m_pFirstValue, p_value);
                group.m_bFirstValueValid = data.m_bValid;
            }
            break;
        case MEAS_VALUE_FLOAT_ARRAY:
            if (HistNameIn(str_name, kShellValueNames))
            {
                HistPut(group.m_pFourthValue, p_value);
            }
            else if (HistNameIn(str_name, kRegionValueNames))
            {
                HistPut(group.m_pFifthValue, p_value);
            }
            else
            {
                HistPut(group.m_pThirdValue, p_value);
                group.m_nThirdValuePresent = data.m_bValid ? 1 : 0;
            }
            break;
        case MEAS_VALUE_FLOAT:
            HistPut(group.m_pSixthValue, p_value);
            group.m_nSixthValuePresent = data.m_bValid ? 1 : 0;
            break;
        default:
            // The converted value belongs to this loop, so one that fits no slot must be deleted
            // here.
            delete p_value;
            break;
        }
    }
}

void UHistStrainController::PublishEmptyGraphGroup()
{
    UMeasGraphResultGroup group;
    group.m_nGroupId = GetGroupId();
    group.m_nResultWndType = UMeasUtility::GetResultWindowType(GetMeasId());
    group.m_nChannel = GetChannel();
    PublishGraphGroup(group);
}

void UHistStrainController::ClearResultWindow() { PublishEmptyGraphGroup(); }

void UHistStrainController::SetShellDataWindowVisible(bool b_shown, int n_group_id)
{
    // The group id travels as the address of the parameter, not as a number, so a receiver has to
    // read it through the pointer.
    PublishMessage(s_nMsgShellDataWindow, b_shown ? 1 : 0, HistPtr(&n_group_id));
}

void UHistStrainController::Save(UFrmControllerData& data)
{
    data.m_nChannel = GetChannel();
    data.m_nMeasId = GetMeasId();
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    const UBaseMeasOpDef* p_op = p_defs->GetOpItemById(GetMeasId());
    // Unlike in UHistProfileController, a pseudo op keeps its own id in m_nMeasId, and its context
    // id goes into m_fROIWidth. A float holds every whole number exactly only up to 16777216.
    if (p_op != nullptr && p_op->IsPseudoOp())
        data.m_fROIWidth = static_cast<float>(p_op->GetContextId());
    const auto& map_custom = p_defs->GetOpCustomDefText();
    auto it = map_custom.find(GetMeasId());
    if (it != map_custom.end())
        data.m_strGuid = it->second;
    if (HasRulerController())
        GetRulerController()->Save(data);

    UMeasGraphResultGroup graph;
    graph.m_nGroupId = GetGroupId();
    SendSyncMessage(s_nMeasLayerId, s_nMsgFillGraphGroup, 1, HistPtr(&graph));
    GraphGroupToResultGroup(graph, data.m_resultGroup);
    SaveStrain(data);
    if (UMeasDefFacade::IsStrainHistOp(GetMeasId()))
        data.m_nRootControllerType = kStrainHistRootType;
}

void UHistStrainController::LoadGraphGroup(UFrmControllerData& data, UMeasGraphResultGroup& group)
{
    if (HasRulerController())
        GetRulerController()->Load(data);
    LoadStrain(data);
    ResultGroupToGraphGroup(data.m_resultGroup, group);
    // The item list carries no ruler id, so it is taken from the ruler loaded above.
    if (HasRulerController())
        group.m_nRulerId = GetRulerId();
    group.m_nLoaded = 1;
    if (group.m_nMeasId < 1)
        group.m_nMeasId = GetMeasId();
    PublishGraphGroup(group);
    // A shell thickness of 0.5 shows the shell window and 0 hides it; the tolerance keeps float
    // noise from counting as a shell.
    SetShellDataWindowVisible(std::fabs(data.m_fShellThick) > kHistShellZero, GetGroupId());
}

void UHistStrainController::Load(UFrmControllerData& data)
{
    UMeasGraphResultGroup group;
    LoadGraphGroup(data, group);
}

bool UHistStrainController::IsUnSupportRetainWithoutRuler() { return UMeasDefFacade::IsElasOp(GetMeasId()); }

URulerCmd* UHistStrainController::CreateRulerCmd(RULER_TYPE e_type, const UGUID& image)
{
    if (e_type == s_nCircleRulerType)
    {
        // For a circle ruler the tree walk comes before the new command is made. The visitor is a
        // local, so the walk has to end within the request.
        UDelControllerByChannel by_channel(GetChannel(), this);
        RequestToParent(s_nReqTravelTree, 0, HistPtr(&by_channel));
    }
    return UStrainController::CreateRulerCmd(e_type, image);
}

// Answers no for each single result; the frame record receives the whole graph through Save
// instead.
bool UHistStrainController::NeedSaveResult(const UUnivMeasData&) const { return false; }

void UHistStrainController::GraphGroupToResultGroup(const UMeasGraphResultGroup& graph, UMeasResultGroup& group)
{
    group.m_nGroupId = graph.m_nGroupId;
    group.m_nChannel = graph.m_nChannel;
    group.m_nMeasId = graph.m_nMeasId;
    group.m_bState = true;
    const UMeasValue* a_values[6] = {graph.m_pFirstValue, graph.m_pSecondValue, graph.m_pThirdValue,
                                     graph.m_pFourthValue, graph.m_pFifthValue,  graph.m_pSixthValue};
    const bool a_valid[6] = {graph.m_bFirstValueValid,      graph.m_bSecondValueValid,
                             graph.m_nThirdValuePresent != 0, graph.m_pFourthValue != nullptr,
                             graph.m_pFifthValue != nullptr,  graph.m_nSixthValuePresent != 0};
    // Position is the only key to an item: 0 to 5 hold the values, 6 the display info, 7 the
    // elasto type. A null value still gets its item, as skipping it would shift the rest, and the
    // group must arrive with an empty item list.
    for (int i = 0; i < s_nFrameItemCount; ++i)
    {
        UMeasResultItem item;
        item.m_nValueRangeTag = graph.m_nResultWndType;
        if (i < 6)
        {
            item.SetValue(UMeasValue::CreateMeasValue(a_values[i]));
            item.m_bValid = a_valid[i];
        }
        else
        {
            const float f_number = i == 6 ? static_cast<float>(graph.m_nDisplayInfo)
                                          : static_cast<float>(graph.m_nElastoType);
            item.SetValue(new UFloatMeasValue(f_number));
            item.m_bValid = true;
        }
        group.m_vecItem.push_back(item);
    }
}

void UHistStrainController::ResultGroupToGraphGroup(const UMeasResultGroup& group, UMeasGraphResultGroup& graph)
{
    graph.m_nGroupId = group.m_nGroupId;
    graph.m_nChannel = static_cast<int16_t>(group.m_nChannel);
    graph.m_nMeasId = group.m_nMeasId;
    const std::vector<UMeasResultItem>& items = group.m_vecItem;
    // Shorter lists are accepted: a field is set only when its item exists, and an empty list
    // leaves just the three ids filled.
    if (items.empty())
        return;
    const auto n_count = static_cast<int>(items.size());
    UMeasValue** a_slots[6] = {&graph.m_pFirstValue,  &graph.m_pSecondValue, &graph.m_pThirdValue,
                               &graph.m_pFourthValue, &graph.m_pFifthValue,  &graph.m_pSixthValue};
    for (int i = 0; i < n_count && i < 6; ++i)
        HistPut(*a_slots[i], UMeasValue::CreateMeasValue(items[i].m_pValue));
    graph.m_bFirstValueValid = items[0].m_bValid;
    if (n_count > 1)
        graph.m_bSecondValueValid = items[1].m_bValid;
    if (n_count > 2)
        graph.m_nThirdValuePresent = 1;
    if (n_count > 5)
        graph.m_nSixthValuePresent = graph.m_pSixthValue != nullptr ? 1 : 0;
    if (n_count > 6)
    {
        // Adding 0.1 keeps a float slightly below its whole number from being cut down: 3839.95
        // still gives 3840. When none of the kAllRows bits is set, all four are added: 5 becomes
        // 3845, while 0x105 stays as it is.
        auto n_info = static_cast<uint32_t>(TruncToInt(HistNumber(items[6]) + 0.1f, 0));
        if ((n_info & kAllRows) == 0)
            n_info += kAllRows;
        graph.m_nDisplayInfo = n_info;
    }
    if (n_count > 7)
    {
        const float f_code = HistNumber(items[7]);
        // The sign is tested first because -1 + 0.1 would be cut to 0 and no longer read as -1.
        graph.m_nElastoType = f_code < 0.0f ? -1 : TruncToInt(f_code + 0.1f, -1);
    }
    graph.m_nResultWndType = items[0].m_nValueRangeTag;
}
