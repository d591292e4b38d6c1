/*
 * Rebuilds a saved frame measurement as a set of ruler controllers and writes it back into a
 * record. Load creates a controller per usable ruler record, lets the rulers read their data and
 * then publishes the saved results; Save collects from the rulers first and then from the layer.
 * Both ask for the study state: a nonzero answer takes the results through a graph group,
 * converted to or from one or eight result items, while zero uses the result group directly. The
 * conversions work in pairs and must agree on the item order.
 */
#include "UFrmController.h"

#include "UBaseMeasOpDef.h"
#include "UChildMessage.h"
#include "UException.h"
#include "UFrmControllerData.h"
#include "UFrmRulerData.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasGraphResultGroup.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasResultGroup.h"
#include "UMeasSequenceIdGenerator.h"
#include "UMeasValue.h"
#include "URulerController.h"
#include "UShadowRulerController.h"
#include "UStrainRulerController.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr int32_t kFrmManagerId = 2471;
constexpr int32_t kFrmLayerId = 2469;
constexpr int32_t kFrmMsgFillGraphGroup = 26339;
constexpr int32_t kFrmMsgResultGroup = 5421;
constexpr int32_t kFrmMsgResultGroupDone = 5422;
constexpr int32_t kFrmReqHelpText = 26526;
constexpr int32_t kFrmMailRulerRemoved = 26555;
constexpr int32_t kFrmVFDiamOutput = 15;
// The strain kind between the histogram (2) and ratio (4) records.
constexpr int32_t kFrmStrainRatioAKind = 3;
constexpr int32_t kFrmDefaultCount = 3855;
constexpr int32_t kFrmDefaultLastCount = -1;
constexpr RULER_TYPE kFrmNoRulerType = static_cast<RULER_TYPE>(255);
// Ruler types whose results a loaded frame controller keeps to save them
// again when its view cannot give them back.
constexpr int32_t kFrmBackupRulerTypes[] = {1,  5,  6,  12, 14,  30,  31,  39,  40,  64,  75,
                                            76, 83, 93, 98, 100, 101, 105, 125, 151, 156};

// Messages carry pointers as integers. The callers here often pass the address of a local, so a
// receiver must not keep it beyond the call.
long long FrmParam(const void* p_pointer) { return static_cast<long long>(reinterpret_cast<intptr_t>(p_pointer)); }

// A count read back from a frame file: the float plus 0.1 cut to an int.
// A value that is no number or lies beyond int gives the default; the file
// may hold anything.
int32_t FrmCount(float f_value, int32_t n_default)
{
    // The 0.1 makes up for a float just below a whole number: 2.95 becomes 3.05 and gives 3. The
    // limits are checked before the cast because converting an out-of-range value to int is
    // undefined.
    const double d_value = static_cast<double>(f_value) + 0.1;
    if (std::isnan(d_value) || d_value >= static_cast<double>(std::numeric_limits<int32_t>::max()) + 1.0 ||
        d_value <= static_cast<double>(std::numeric_limits<int32_t>::min()) - 1.0)
        return n_default;
    return static_cast<int32_t>(d_value);
}

// False for an item without a value or with one that gives no float; callers then leave their own
// field as it was.
bool FrmItemNumber(const UMeasResultItem& item, float& f_value)
{
    return item.m_pValue != nullptr && item.m_pValue->GetFloatValue(f_value);
}

// Replaces a value the slot owns. The source must not be the object already in the slot, since
// that one is deleted before the source is read.
void FrmPut(UMeasValue*& p_slot, const UMeasValue* p_source)
{
    delete p_slot;
    p_slot = UMeasValue::CreateMeasValue(p_source);
}

void FrmAppendItem(UMeasResultGroup& group, int32_t n_window, UMeasValue* p_value, bool b_valid)
{
    UMeasResultItem item;
    // The range tag carries the result window type here; the way back to a graph group reads it
    // from the first item.
    item.m_nValueRangeTag = n_window;
    item.SetValue(p_value);
    item.m_bValid = b_valid;
    group.m_vecItem.push_back(item);
}
} // namespace

// The unnamed integer is ignored: the id comes from the shared sequence that also numbers the
// ruler controllers, so it differs from the id stored in the record.
UFrmController::UFrmController(UObject* p_parent, int32_t, const UFrmControllerData& data)
    : UMeasStepController(p_parent, UMeasSequenceIdGenerator::mNextId++, data.m_nMeasId, "",
                          static_cast<int16_t>(data.m_nChannel), nullptr, nullptr, true, SKIP_DONE_MEAS_ITEM),
      m_nRootControllerType(data.m_nRootControllerType)
{
    m_vecRulerController.reserve(8);
    SetResultListIds(data.m_vecResultList);
    SetROIWidth(data.m_fROIWidth);
}

UFrmController::~UFrmController()
{
    // For these root types a last graph group goes out with just the id and channel and its first
    // value marked invalid, so the receivers get no value for this group any more.
    if (m_nRootControllerType <= s_nStrainHistRootType)
    {
        UMeasGraphResultGroup group;
        group.m_nGroupId = GetGroupId();
        group.m_nChannel = GetChannel();
        group.m_bFirstValueValid = false;
        PublishMessage(s_nMsgGraphResult, 0, FrmParam(&group));
    }
    // The ruler controllers are framework children and go with the object.
    m_vecRulerController.clear();
}

void UFrmController::HandleChildMessage(UChildMessage* p_mail)
{
    // The removal is reported upwards when no ruler objects any more; an empty list also passes.
    // The state changes first, so the parent already finds the controller waiting when the mail
    // arrives.
    if (p_mail->Message != kFrmMailRulerRemoved || !IsNoRelativeRuler())
        return;
    SetState(WAIT_STATE);
    MailToParent(kFrmMailRulerRemoved, 1, FrmParam(this));
}

void UFrmController::HandleChildRequest(UChildMessage* p_request)
{
    if (p_request->Message == s_nReqIsFrameParent)
    {
        p_request->Result = 1;
        return;
    }
    // The help text request ends here with its result untouched and does not reach the base class.
    if (p_request->Message == kFrmReqHelpText)
        return;
    UMeasStepController::HandleChildRequest(p_request);
}

const char* UFrmController::GetControllerName() const { return "FrmController"; }

void UFrmController::AddRulerController(URulerController* p_ruler_controller)
{
    m_vecRulerController.push_back(p_ruler_controller);
}

// Null entries do not block the answer, and an empty list gives true.
bool UFrmController::IsNoRelativeRuler()
{
    return std::all_of(m_vecRulerController.begin(), m_vecRulerController.end(),
                       [](URulerController* p) { return p == nullptr || p->IsNoRelativeRuler(); });
}

// Looks at the list alone; the rulers are not asked for their state.
bool UFrmController::HasFinishedRuler() { return !m_vecRulerController.empty(); }

bool UFrmController::IsVisibleMeas()
{
    // A menu input controller counts as visible without asking its rulers. For the others one
    // hidden ruler is enough to give false, while an empty list gives true.
    if (m_nRootControllerType == s_nMenuInputRootType)
        return true;
    return std::all_of(m_vecRulerController.begin(), m_vecRulerController.end(),
                       [](URulerController* p) { return p == nullptr || p->IsVisibleMeas(); });
}

bool UFrmController::IsNeedBackupResultWhenLoad()
{
    for (URulerController* p_ruler : m_vecRulerController)
    {
        if (p_ruler == nullptr)
            continue;
        const auto n_type = static_cast<int32_t>(p_ruler->GetRulerType());
        // The first ruler that is not null decides, and later ones are not looked at: types 12 and
        // 2 in that order give true, 2 and 12 give false.
        return std::find(std::begin(kFrmBackupRulerTypes), std::end(kFrmBackupRulerTypes), n_type) !=
               std::end(kFrmBackupRulerTypes);
    }
    return false;
}

void UFrmController::SetShellDataWindowVisible(bool b_visible, int n_group_id)
{
    PublishMessage(s_nMsgShellDataWindow, b_visible ? 1 : 0, FrmParam(&n_group_id));
}

// Zero sends Save and Load down the result group path, any other value down the graph group path.
int32_t UFrmController::QueryStudyStateType()
{
    return static_cast<int32_t>(SendSyncMessage(kFrmManagerId, s_nMsgStudyStateType, 0, 0));
}

void UFrmController::Save(UFrmControllerData& data)
{
    data.m_resultGroup.m_nGroupId = GetGroupId();
    data.m_nChannel = GetChannel();
    data.m_nRootControllerType = m_nRootControllerType;
    // What the controller was rebuilt from goes back with it, so that the
    // record can be loaded again.
    data.m_nMeasId = GetMeasId();
    data.m_vecResultList = GetResultListIds();
    data.m_fROIWidth = GetROIWidth();
    for (URulerController* p_ruler : m_vecRulerController)
    {
        if (p_ruler != nullptr)
            p_ruler->Save(data);
    }

    if (QueryStudyStateType() != 0)
    {
        UMeasGraphResultGroup graph;
        graph.m_nGroupId = GetGroupId();
        // The first parameter tells the layer what the pointer is: 1 for a graph group, as here,
        // and 0 for a result group, as below. The two must not be mixed up.
        SendSyncMessage(kFrmLayerId, kFrmMsgFillGraphGroup, 1, FrmParam(&graph));
        if (m_nRootControllerType == s_nStrainHistRootType)
            GraphToEightItemGroup(graph, data.m_resultGroup);
        else
            GraphToOneItemGroup(graph, data.m_resultGroup);
        return;
    }

    SendSyncMessage(kFrmLayerId, kFrmMsgFillGraphGroup, 0, FrmParam(&data.m_resultGroup));
    // The backup steps in when the layer supplied no items and the controller is not visible. It
    // replaces the whole group, including the group id set at the start.
    if (data.m_resultGroup.m_vecItem.empty() && !IsVisibleMeas() && GetBackupResultGroup() != nullptr)
        data.m_resultGroup = *GetBackupResultGroup();
}

void UFrmController::Load(UFrmControllerData& data)
{
    const auto n_records = static_cast<int>(data.m_vecRuler.size());
    // All controllers are created before the first one loads, so the list is complete by then. A
    // record that yields no controller is left out, and list positions can therefore differ from
    // record positions.
    for (int i = 0; i < n_records; ++i)
    {
        if (URulerController* p_ruler = CreateRulerController(i, data))
            AddRulerController(p_ruler);
    }
    for (URulerController* p_ruler : m_vecRulerController)
    {
        p_ruler->Load(data);
        if (data.m_bVFDiamOp)
            p_ruler->AddOutPutType(static_cast<UMeasResult::VALUE_MEANING>(kFrmVFDiamOutput));
    }

    if (QueryStudyStateType() != 0)
    {
        UMeasGraphResultGroup graph;
        if (m_nRootControllerType == s_nStrainHistRootType)
        {
            EightItemGroupToGraph(data.m_resultGroup, graph);
            graph.m_nLoaded = 1;
            // The eight items hold no ruler id, so it is taken from the first rebuilt ruler.
            if (!m_vecRulerController.empty())
                graph.m_nRulerId = m_vecRulerController.front()->GetRulerId();
            PublishMessage(s_nMsgGraphResult, 0, FrmParam(&graph));
            int n_owner = graph.m_nGroupId;
            // The shell window is shown when the second or the fourth value exists, and is hidden
            // otherwise.
            const bool b_shell = graph.m_pSecondValue != nullptr || graph.m_pFourthValue != nullptr;
            PublishMessage(s_nMsgShellDataWindow, b_shell ? 1 : 0, FrmParam(&n_owner));
        }
        else
        {
            OneItemGroupToGraph(data.m_resultGroup, graph);
            PublishMessage(s_nMsgGraphResult, 0, FrmParam(&graph));
        }
        return;
    }

    // Works on a copy, so that changing the measurement id below leaves the caller's record alone.
    UMeasResultGroup group(data.m_resultGroup);
    const int32_t n_meas_id = GetMeasId();
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    const UBaseMeasOpDef* p_op = p_defs->GetOpItemById(n_meas_id);
    bool b_keep_index = p_op != nullptr && UMeasDefFacade::IsElasOp(n_meas_id);
    if (b_keep_index && p_op->IsCustomOp())
    {
        // For a custom op the id alone does not prove that it is the same op, so the record's guid
        // must also equal the one now known for this id. Otherwise the group is published with the
        // id -1.
        const char* sz_guid = p_defs->FindGuidFromId(n_meas_id);
        b_keep_index = sz_guid != nullptr && data.m_strGuid == sz_guid;
    }
    if (!b_keep_index)
        group.m_nMeasId = -1;
    PublishMessage(kFrmMsgResultGroup, 0, FrmParam(&group));
    // Must follow the group message, as it closes the transfer of the results.
    PublishMessage(kFrmMsgResultGroupDone, 0, 0);
    BackupFrmResultWhenLoad(group);
}

URulerController* UFrmController::CreateRulerController(int n_index, UFrmControllerData& data)
{
    // Drawn before the checks, so a rejected record still uses up an id.
    const int32_t n_ruler_id = UMeasSequenceIdGenerator::mNextId++;
    if (n_index < 0 || n_index >= static_cast<int>(data.m_vecRuler.size()))
    {
        UException::Assert("index < (int)data.ruler_data.size()", "", __FILE__, __LINE__);
        return nullptr;
    }
    const UFrmRulerData* p_record = data.m_vecRuler[static_cast<size_t>(n_index)];
    if (p_record == nullptr)
    {
        ZUF_ASSERT(p_record != nullptr);
        return nullptr;
    }

    // Outputs beyond s_nMaxOutputItems are dropped from the end of the list.
    const size_t n_count = std::min(p_record->m_vecOutputItem.size(), static_cast<size_t>(s_nMaxOutputItems));
    std::vector<UMeasResult::VALUE_MEANING> vec_outputs;
    vec_outputs.reserve(n_count);
    for (size_t i = 0; i < n_count; ++i)
        vec_outputs.push_back(static_cast<UMeasResult::VALUE_MEANING>(p_record->m_vecOutputItem[i]));
    const auto n_outputs = static_cast<int32_t>(vec_outputs.size());
    // Points into a local vector, so a constructor has to take over the outputs during its call.
    // Without outputs it gets null and a count of 0.
    const UMeasResult::VALUE_MEANING* p_outputs = vec_outputs.empty() ? nullptr : vec_outputs.data();
    const int16_t n_channel = p_record->m_nChannel;

    switch (p_record->m_nControllerType)
    {
    case CONTROLLER_STRAIN_HIST:
    case kFrmStrainRatioAKind:
    case CONTROLLER_STRAIN_RATIO:
        // Each strain record overwrites the member, so after a load it holds the flag of the last
        // one.
        m_bStrain = p_record->m_bStrain;
        return new UStrainRulerController(this, n_ruler_id, n_channel, kFrmNoRulerType, n_outputs, p_outputs,
                                          m_bStrain, data.m_resultGroup.m_nGroupId);
    case CONTROLLER_RULER_SHADOW: {
        UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
        // Without an image interface or with contrast off, a shadow record falls through to the
        // plain ruler controller below.
        if (p_img != nullptr && p_img->IsContrastOn())
            return new UShadowRulerController(this, n_ruler_id, n_channel, kFrmNoRulerType, n_outputs, p_outputs);
        break;
    }
    default:
        break;
    }
    return new URulerController(this, n_ruler_id, n_channel, kFrmNoRulerType, n_outputs, p_outputs, 0);
}

void UFrmController::GraphToOneItemGroup(const UMeasGraphResultGroup& graph, UMeasResultGroup& group)
{
    group.m_nGroupId = graph.m_nGroupId;
    group.m_bState = graph.m_bFirstValueValid;
    group.m_nChannel = graph.m_nChannel;
    group.m_nMeasId = graph.m_nMeasId;
    // The validity is written to the group state and to the item; the way back reads the group
    // state.
    FrmAppendItem(group, graph.m_nResultWndType, UMeasValue::CreateMeasValue(graph.m_pFirstValue),
                  graph.m_bFirstValueValid);
}

// Writes six values, the display information and the elasto type at fixed positions. An item is
// appended even for a missing value, because EightItemGroupToGraph finds each one by its index.
void UFrmController::GraphToEightItemGroup(const UMeasGraphResultGroup& graph, UMeasResultGroup& group)
{
    group.m_nGroupId = graph.m_nGroupId;
    group.m_bState = true;
    group.m_nChannel = graph.m_nChannel;
    group.m_nMeasId = graph.m_nMeasId;
    const int32_t n_window = graph.m_nResultWndType;
    FrmAppendItem(group, n_window, UMeasValue::CreateMeasValue(graph.m_pFirstValue), graph.m_bFirstValueValid);
    FrmAppendItem(group, n_window, UMeasValue::CreateMeasValue(graph.m_pSecondValue), graph.m_bFirstValueValid);
    FrmAppendItem(group, n_window, UMeasValue::CreateMeasValue(graph.m_pThirdValue), false);
    FrmAppendItem(group, n_window, UMeasValue::CreateMeasValue(graph.m_pFourthValue), false);
    FrmAppendItem(group, n_window, UMeasValue::CreateMeasValue(graph.m_pFifthValue), false);
    // The valid flag of this item records whether the sixth value exists, and is read back as its
    // presence.
    FrmAppendItem(group, n_window, UMeasValue::CreateMeasValue(graph.m_pSixthValue), graph.m_pSixthValue != nullptr);
    FrmAppendItem(group, n_window, new UFloatMeasValue(static_cast<float>(graph.m_nDisplayInfo)), false);
    FrmAppendItem(group, n_window, new UFloatMeasValue(static_cast<float>(graph.m_nElastoType)), false);
}

void UFrmController::EightItemGroupToGraph(const UMeasResultGroup& group, UMeasGraphResultGroup& graph)
{
    graph.m_nGroupId = group.m_nGroupId;
    graph.m_nChannel = static_cast<int16_t>(group.m_nChannel);
    graph.m_nMeasId = group.m_nMeasId;
    const std::vector<UMeasResultItem>& items = group.m_vecItem;
    const size_t n_count = items.size();
    // Shorter records are accepted: every item has its own count check. With six items, for
    // example, the values are filled while the display information and elasto type keep what the
    // graph group held.
    if (n_count == 0)
        return;
    FrmPut(graph.m_pFirstValue, items[0].m_pValue);
    graph.m_bFirstValueValid = items[0].m_bValid;
    if (n_count > 1)
    {
        FrmPut(graph.m_pSecondValue, items[1].m_pValue);
        graph.m_bSecondValueValid = items[1].m_bValid;
    }
    if (n_count > 2)
    {
        graph.m_nThirdValuePresent = 1;
        FrmPut(graph.m_pThirdValue, items[2].m_pValue);
    }
    if (n_count > 3)
        FrmPut(graph.m_pFourthValue, items[3].m_pValue);
    if (n_count > 4)
        FrmPut(graph.m_pFifthValue, items[4].m_pValue);
    if (n_count > 5)
    {
        FrmPut(graph.m_pSixthValue, items[5].m_pValue);
        graph.m_nSixthValuePresent = items[5].m_bValid ? 1 : 0;
    }
    float f_number = 0.0f;
    // A stored 3855 is read as 3855.1 and cut back to 3855; an unusable number gives the default
    // count.
    if (n_count > 6 && FrmItemNumber(items[6], f_number))
        graph.m_nDisplayInfo = static_cast<uint32_t>(FrmCount(f_number, kFrmDefaultCount));
    // Negative numbers are caught before FrmCount, which would turn -1 into -0.9 and cut that to
    // 0. They all become -1.
    if (n_count > 7 && FrmItemNumber(items[7], f_number))
        graph.m_nElastoType = f_number < 0.0f ? kFrmDefaultLastCount : FrmCount(f_number, kFrmDefaultLastCount);
    graph.m_nResultWndType = items[0].m_nValueRangeTag;
}

void UFrmController::OneItemGroupToGraph(const UMeasResultGroup& group, UMeasGraphResultGroup& graph)
{
    graph.m_nGroupId = group.m_nGroupId;
    graph.m_bFirstValueValid = group.m_bState;
    graph.m_nChannel = static_cast<int16_t>(group.m_nChannel);
    graph.m_nMeasId = group.m_nMeasId;
    // Without items the header fields are still taken over, but the value and window type stay as
    // they were.
    if (group.m_vecItem.empty())
        return;
    FrmPut(graph.m_pFirstValue, group.m_vecItem.front().m_pValue);
    graph.m_nResultWndType = group.m_vecItem.front().m_nValueRangeTag;
}
