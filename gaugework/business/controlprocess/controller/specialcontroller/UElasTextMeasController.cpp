/*
 * Gathers elastography statistics into a graph result group, publishes it for the text window and
 * supplies the same numbers for export. NotifyResult builds the group through OrgnizeResult and
 * keeps the last one in m_pLastGraphGroup, which Load fills as well. Export marks store metric
 * groups in m_pExportHandler, and a later export request collects them into a region object. Ops
 * with the histogram output take their export values from the last group, so a group must have
 * been published or loaded first; other ops read their outputs directly. The display info word
 * selects the rows and can be read and replaced by message.
 */
#include "UElasTextMeasController.h"

#include "UBaseMeasOpDef.h"
#include "UElasExportData.h"
#include "UElasExportDataHandler.h"
#include "UException.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasGraphResultGroup.h"
#include "UMeasImgInterface.h"
#include "UMeasParamMng.h"
#include "UMeasValue.h"
#include "UMessage.h"

#include <algorithm>
#include <cstdint>

namespace
{
constexpr const char* kAllRowsOps[] = {"B.MOPID.GEN.Elas", "B.MOPID.GEN.Strain"};
constexpr int32_t kHistogramOutput = 117;
constexpr int32_t kCircleValueOutput = 141;
constexpr int32_t kQualityOutput = 164;
constexpr int32_t kQualityOutputs2[2] = {166, 165};
constexpr int32_t kShearWaveType = 1;
constexpr int32_t kStrainType = 0;

// The statistics of the region, of region and shell, and of the shell, in
// the order the window shows them.
constexpr int32_t kRegionWindowOrder[4] = {152, 151, 153, 154};
constexpr int32_t kRegionShellWindowOrder[4] = {160, 159, 161, 162};
constexpr int32_t kShellWindowOrder[4] = {156, 155, 157, 158};
// The same values in export order.
constexpr int32_t kRegionExportOrder[4] = {151, 152, 153, 154};
constexpr int32_t kRegionShellExportOrder[4] = {159, 160, 161, 162};
constexpr int32_t kShellExportOrder[4] = {155, 156, 157, 158};

// Pairs an output type with the display info value it contributes.
struct TextRowRule
{
    int32_t nOutput;
    int32_t nValue;
};
constexpr TextRowRule kDisplayRows[] = {{5, 8},   {163, 8},  {117, 1}, {152, 1}, {118, 2},
                                        {160, 2}, {119, 4},  {156, 4}, {164, 16}};
// Report values start at 0x100, above the display values 1 to 16, so both kinds fit into one
// integer.
constexpr TextRowRule kReportRows[] = {{152, 0x100}, {151, 0x200}, {153, 0x400}, {154, 0x800}};

// The first matching rule wins; an output without a rule gives 0 and so changes nothing.
int32_t TextRowValue(const TextRowRule* p_rules, std::size_t n_count, int32_t n_output)
{
    for (std::size_t i = 0; i < n_count; ++i)
    {
        if (p_rules[i].nOutput == n_output)
            return p_rules[i].nValue;
    }
    return 0;
}

// Message parameters are integers, so addresses travel through them as numbers. TextTarget turns
// them back, and since nothing checks the type, sender and receiver must agree on it.
long long TextPtr(const void* p) { return static_cast<long long>(reinterpret_cast<std::intptr_t>(p)); }

template <class T>
T* TextTarget(long long n_param)
{
    return reinterpret_cast<T*>(static_cast<std::intptr_t>(n_param));
}

// A window-ordered array of four statistics as one export quadruple: the
// first two exchanged so the values follow the output order.
void TextQuadrupleFromWindow(const UMeasValue* p_value, float (&a_quad)[4])
{
    // Without a value the caller's quadruple is left as it was.
    if (p_value == nullptr)
        return;
    float a_values[4] = {};
    int n_count = 4;
    p_value->GetFloatArrayValue(a_values, n_count);
    const int num = p_value->GetArrayLength();
    ZUF_ASSERT(num >= 4);
    std::copy(std::begin(a_values), std::end(a_values), std::begin(a_quad));
    // Window order 152, 151, 153, 154 becomes export order 151, 152, 153, 154. The other two
    // statistics groups are exchanged at the same places.
    std::swap(a_quad[0], a_quad[1]);
}
} // namespace

UElasTextMeasController::UElasTextMeasController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id,
                                                 const char* sz_name, int16_t n_channel,
                                                 UDataStrategyBase* p_candidate, UDataStrategyBase* p_save,
                                                 bool b_root)
    : UHistStrainController(p_parent, n_group_id, n_meas_id, sz_name, n_channel, p_candidate, p_save, b_root)
{
    m_bHistogram = true;
    m_bText = true;
    m_pExportHandler = new UElasExportDataHandler();
    m_pLastGraphGroup = new UMeasGraphResultGroup();
    // Needs the measurement id, which the base constructor has already received.
    m_nDisplayInfo = InitResultDisplayInfo();
    SubscribeMessage(s_nMsgExportMark);
    SubscribeMessage(s_nMsgExportRequest);
    SubscribeMessage(s_nMsgOwnerOfGroup);
    SubscribeMessage(s_nMsgSetDisplayInfo);
    SubscribeMessage(s_nMsgGetDisplayInfo);
}

UElasTextMeasController::~UElasTextMeasController()
{
    // Subscriptions end before the handler and the last group are deleted, because the export
    // messages use both. Each message subscribed in the constructor needs its counterpart here.
    UnSubscribeMessage(s_nMsgExportMark);
    UnSubscribeMessage(s_nMsgExportRequest);
    UnSubscribeMessage(s_nMsgOwnerOfGroup);
    UnSubscribeMessage(s_nMsgSetDisplayInfo);
    UnSubscribeMessage(s_nMsgGetDisplayInfo);
    delete m_pExportHandler;
    m_pExportHandler = nullptr;
    delete m_pLastGraphGroup;
    m_pLastGraphGroup = nullptr;
}

int UElasTextMeasController::InitResultDisplayInfo()
{
    int n_info = 0;
    // Ops matching one of these names start with all statistic rows, whatever their result
    // definitions say.
    for (const char* sz_name : kAllRowsOps)
    {
        if (UMeasDefFacade::IsUniqueNameMatched(GetMeasId(), sz_name))
            n_info = static_cast<int>(s_nAllStatisticRows);
    }
    UBaseMeasOpDef* p_op = UMeasDefManagerEx::GetInstance()->GetOpItemById(GetMeasId());
    // An op that is unknown or no measurement has no results to walk, so only the name rule
    // counts.
    if (p_op == nullptr || !p_op->IsMeasOp())
        return n_info;
    UMeasOpDef::OpResult results(p_op);
    while (results.Next())
    {
        const int32_t n_output = results.CurrentType();
        if (results.CurrentIsDispaly())
            n_info += TextRowValue(kDisplayRows, std::size(kDisplayRows), n_output);
        if (results.CurrentRptIsDispaly())
            n_info |= TextRowValue(kReportRows, std::size(kReportRows), n_output);
    }
    return n_info;
}

bool UElasTextMeasController::GetResultValueByOutputType(int32_t n_output, float& f_value) const
{
    return OutputValue(n_output, f_value);
}

bool UElasTextMeasController::OutputValues(const int32_t (&a_outputs)[4], float (&a_values)[4]) const
{
    // All or nothing: the values are collected locally and copied out only when all four outputs
    // exist. A failed call leaves a_values untouched.
    float a_read[4] = {};
    for (int i = 0; i < 4; ++i)
    {
        if (!GetResultValueByOutputType(a_outputs[i], a_read[i]))
            return false;
    }
    std::copy(std::begin(a_read), std::end(a_read), std::begin(a_values));
    return true;
}

void UElasTextMeasController::HandleSyncMessage(UMessage* p_msg)
{
    switch (p_msg->Message)
    {
    case s_nMsgExportMark:
        // A mark carries the channel in LParam, while the export request below carries it in
        // WParam.
        if (p_msg->LParam == GetChannel() && IsValidMeas())
            OnExportMark(p_msg->WParam != 0);
        break;
    case s_nMsgOwnerOfGroup:
        // The sender passes the address of an int, which the controller of that group fills with
        // its measurement id.
        if (p_msg->WParam == GetGroupId() && p_msg->LParam != 0)
            *TextTarget<int>(p_msg->LParam) = GetMeasId();
        break;
    case s_nMsgSetDisplayInfo:
        // LParam points to two ints, the measurement id and the display info. Controllers with
        // another id ignore the message; the addressed one publishes again so that the new rows
        // show.
        if (p_msg->LParam != 0 && TextTarget<int>(p_msg->LParam)[0] == GetMeasId())
        {
            m_nDisplayInfo = TextTarget<int>(p_msg->LParam)[1];
            NotifyResult();
        }
        break;
    case s_nMsgGetDisplayInfo:
        if (p_msg->LParam != 0 && TextTarget<int>(p_msg->LParam)[0] == GetMeasId())
            TextTarget<int>(p_msg->LParam)[1] = m_nDisplayInfo;
        break;
    case s_nMsgExportRequest:
        // Answered only when valid export data has been stored by an earlier mark; otherwise the
        // sender's pointer is not written.
        if (p_msg->WParam == GetChannel() && p_msg->LParam != 0 && IsValidMeas() &&
            m_pExportHandler->HasValidExportData())
        {
            UMeasImgInterface* p_img = ImgInterface();
            // The object is handed over through the sender's pointer and no reference is kept
            // here, so the receiver becomes responsible for it.
            auto* p_region = new UElasMeasRegionData();
            p_region->m_nChannel = GetChannel();
            // -1 stands for an elastography type that cannot be determined without an image
            // interface.
            p_region->m_nElasType = p_img != nullptr ? p_img->GetElastoType() : -1;
            p_region->m_bHQE = p_img != nullptr && p_img->IsElasHQEOn();
            const UBaseMeasOpDef* p_op = UMeasDefManagerEx::GetInstance()->GetOpItemById(GetMeasId());
            if (p_op != nullptr)
                p_region->m_strMeasName = p_op->GetFullName();
            m_pExportHandler->GetExportData(p_region);
            *TextTarget<UElasMeasRegionData*>(p_msg->LParam) = p_region;
        }
        break;
    default:
        UHistStrainController::HandleSyncMessage(p_msg);
        break;
    }
}

void UElasTextMeasController::OnExportMark(bool b_marked)
{
    // Adding and removing both pass the shell thickness in force at the time of the message.
    const float f_thick = UMeasParamMng::GetInstance()->GetStrainShellThick();
    if (!b_marked)
    {
        m_pExportHandler->RemoveExportData(f_thick);
        return;
    }
    UElasExportMetricGroup group;
    // A group is stored only if it could be built; for shear wave images that requires a ruler
    // view image.
    if (OrginalElasExportData(group))
        m_pExportHandler->AddExportData(f_thick, group);
}

bool UElasTextMeasController::OrginalElasExportData(UElasExportMetricGroup& group)
{
    UMeasImgInterface* p_img = ImgInterface();
    // Only shear wave data has a metric type to look up. For strain the group keeps the type it
    // was constructed with.
    if (p_img != nullptr && p_img->GetElastoType() == kShearWaveType)
    {
        const UGUID* p_image = RulerViewImage();
        if (p_image == nullptr)
            return false;
        group.m_nMetricType = p_img->GetSWEIElasType(*p_image);
    }
    // Slot 0 holds the region, slot 1 region and shell, slot 2 the shell. The histogram branch
    // reads them from the third, fourth and fifth value of the last group, which are in window
    // order and so need the exchange.
    if (MatchOpResultWithRulerOutput(kHistogramOutput) != nullptr)
    {
        TextQuadrupleFromWindow(m_pLastGraphGroup->m_pThirdValue, group.m_aValues[0]);
        TextQuadrupleFromWindow(m_pLastGraphGroup->m_pFourthValue, group.m_aValues[1]);
        TextQuadrupleFromWindow(m_pLastGraphGroup->m_pFifthValue, group.m_aValues[2]);
        return true;
    }
    // Already in export order, so no exchange is needed. A missing statistics group is no error:
    // its slot keeps its initial values and the export goes ahead.
    OutputValues(kRegionExportOrder, group.m_aValues[0]);
    OutputValues(kRegionShellExportOrder, group.m_aValues[1]);
    OutputValues(kShellExportOrder, group.m_aValues[2]);
    return true;
}

void UElasTextMeasController::OrgnizeResult(UMeasGraphResultGroup& group)
{
    // With a histogram output the base class fills the group, and none of the slots below are
    // touched.
    if (MatchOpResultWithRulerOutput(kHistogramOutput) != nullptr)
    {
        UHistStrainController::OrgnizeResult(group);
        return;
    }
    float a_values[4] = {};
    if (OutputValues(kRegionWindowOrder, a_values))
    {
        // The group holds its values by pointer, so the old one is deleted before its replacement
        // is stored. The same pattern recurs for the slots below.
        delete group.m_pThirdValue;
        group.m_pThirdValue = new UFloatArrMeasValue(a_values, 4);
        group.m_nThirdValuePresent = 1;
    }
    else if (HasValidValue())
    {
        // Some result is valid but the region statistics are incomplete: four times -1 keeps the
        // slot present. With no valid value at all the slot stays as it was.
        const float a_none[4] = {-1.0f, -1.0f, -1.0f, -1.0f};
        delete group.m_pThirdValue;
        group.m_pThirdValue = new UFloatArrMeasValue(a_none, 4);
        group.m_nThirdValuePresent = 1;
    }
    // Shell statistics are optional and get no placeholder. a_values can be reused here because a
    // failed read does not alter it.
    if (OutputValues(kShellWindowOrder, a_values))
    {
        delete group.m_pFifthValue;
        group.m_pFifthValue = new UFloatArrMeasValue(a_values, 4);
    }
    if (OutputValues(kRegionShellWindowOrder, a_values))
    {
        delete group.m_pFourthValue;
        group.m_pFourthValue = new UFloatArrMeasValue(a_values, 4);
    }
    float f_quality = 0.0f;
    // The first quality output decides whether the slot is filled. The other two are read without
    // a check and start from 0.
    if (GetResultValueByOutputType(kQualityOutput, f_quality))
    {
        float a_quality[3] = {f_quality, 0.0f, 0.0f};
        GetResultValueByOutputType(kQualityOutputs2[0], a_quality[1]);
        GetResultValueByOutputType(kQualityOutputs2[1], a_quality[2]);
        delete group.m_pFirstValue;
        group.m_pFirstValue = new UFloatArrMeasValue(a_quality, 3);
        group.m_bFirstValueValid = true;
    }
    float f_circle = 0.0f;
    if (GetResultValueByOutputType(kCircleValueOutput, f_circle))
    {
        delete group.m_pSixthValue;
        group.m_pSixthValue = new UFloatMeasValue(f_circle);
        group.m_nSixthValuePresent = 1;
    }
}

int32_t UElasTextMeasController::ElastoTypeCode()
{
    UMeasImgInterface* p_img = ImgInterface();
    // -1 means that no type applies: no image interface, elastography off, an unknown type, or a
    // shear wave image without a ruler view image.
    if (p_img == nullptr || !p_img->IsElastoOn())
        return -1;
    const int n_type = p_img->GetElastoType();
    if (n_type == kStrainType)
        return 1;
    if (n_type != kShearWaveType)
        return -1;
    const UGUID* p_image = RulerViewImage();
    if (p_image == nullptr)
        return -1;
    const int n_metric = p_img->GetSWEIElasType(*p_image);
    // Code 1 is strain, so shear wave metrics are shifted by two: metric 0 becomes 2 and metric 2
    // becomes 4. Other metrics give -1.
    return (n_metric >= 0 && n_metric <= 2) ? n_metric + 2 : -1;
}

void UElasTextMeasController::NotifyResult()
{
    // No publication while a save is in progress.
    if (m_bSaving)
        return;
    // Without a ruler in the view, results go out only while the measurement is still being made.
    if (!HasRulerInMeasView() && GetCurState() != DOING_STATE)
        return;
    UMeasGraphResultGroup group;
    // The head and the state fields are set before OrgnizeResult adds the values, and the group is
    // published only when complete. It is then kept as the last group, from which a histogram op's
    // export reads.
    FillGraphGroupHead(group);
    group.m_bNoValidValue = !HasValidValue();
    group.m_bShellOn = UMeasParamMng::GetInstance()->GetStrainShellState();
    group.m_nDisplayInfo = static_cast<uint32_t>(m_nDisplayInfo);
    group.m_nElastoType = ElastoTypeCode();
    group.m_nMeasId = OperationKey();
    OrgnizeResult(group);
    PublishGraphGroup(group);
    TakeCircleDiam(group);
    *m_pLastGraphGroup = group;
}

void UElasTextMeasController::Save(UFrmControllerData& data)
{
    UHistStrainController::Save(data);
    // The elastography part is saved after the base class has stored its own data.
    SaveElasResult();
}

void UElasTextMeasController::Load(UFrmControllerData& data)
{
    UMeasGraphResultGroup group;
    // The loaded group also becomes the last group, so a histogram op can be marked for export
    // without being measured again.
    LoadGraphGroup(data, group);
    *m_pLastGraphGroup = group;
    PublishMessage(s_nMsgTextFinished, 0, TextPtr(&group));
}

void UElasTextMeasController::LoadStrain(UFrmControllerData& data)
{
    UHistStrainController::LoadStrain(data);
    // Runs after the base class has loaded the strain data, so the update works on the loaded
    // state.
    Update(false, 0.0f, false, static_cast<SpecialPath>(0), false);
}

// The data is not looked at: no result is filtered out of a save by this test.
bool UElasTextMeasController::NeedSaveResult(const UUnivMeasData&) const { return true; }
