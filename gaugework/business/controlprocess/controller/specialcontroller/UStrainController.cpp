/*
 * Runs elastography measurements: it draws a shell around a ruler and a shadow on the companion
 * image, recalculates dependent results and saves them. Shell, DoShadow and Update send parameter
 * blocks to the measurement layer, then refresh and save what depends on the answer. Shell,
 * shadow, thickness and metric settings live in the shared UMeasParamMng, so a change here is seen
 * by other controllers. m_bRatioSide marks operations without a shell of their own, while
 * m_bLoading, m_bSaving and m_bLoaded keep loading and saving from setting off notifications or
 * further saves.
 */
#include "UStrainController.h"

#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UControllerDataStrategy.h"
#include "UDataStrategyBase.h"
#include "UDoShadowParam.h"
#include "UDoUpdateParam.h"
#include "UException.h"
#include "UFrmControllerData.h"
#include "UMeasControllerResult.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasParamMng.h"
#include "UMeasQualifier.h"
#include "UMeasResultGroup.h"
#include "UMeasValue.h"
#include "UMessage.h"
#include "UPromptlyController.h"
#include "URulerController.h"
#include "URulerPointLocate.h"

#include "UChildMessage.h"

#include <strings.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <climits>
#include <cstdint>
#include <string>

namespace
{
// Operations that are the reference side of a ratio: they never show a
// shell of their own. Compared without regard to case.
constexpr std::array<const char*, 6> kRatioSideNames = {
    "B.MOPID.GEN.StrainRatioEllipse.B", "B.MOPID.GEN.StrainRatioTrace.B", "B.MOPID.GEN.StrainRatio.B",
    "B.MOPID.GEN.ElasRatio.B",          "B.MOPID.GEN.DirectionalRatio.D2", "B.MOPID.GEN.Elas.Axial.VMean"};
constexpr const char* kLSMName = "MOPID.ABD.LSM.Elas";
constexpr const char* kTSMName = "B.MOPID.GEN.TSM.Elas";
// The ratio operations of shear-wave images that are saved once, not per metric.
constexpr std::array<const char*, 4> kSWERatioNames = {"B.MOPID.GEN.ElasRatio.A", "B.MOPID.GEN.ElasRatio.B",
                                                       "B.MOPID.GEN.DirectionalRatio.D1",
                                                       "B.MOPID.GEN.DirectionalRatio.D2"};
constexpr const char* kAutoRimName = "B.MOPID.GEN.Elas.AutoRim";
constexpr int32_t kAutoRimItem = 115383;

// Items of the stiffness measurements: the main value, the HQE mark, the
// always-set mark and the percentage that must exist. LSM first, TSM second.
constexpr int32_t kStiffMainItem[2] = {116331, 119729};
constexpr int32_t kStiffHQEItem[2] = {116337, 119735};
constexpr int32_t kStiffMarkItem[2] = {116336, 119734};
constexpr int32_t kStiffPercentItem[2] = {116333, 119731};
constexpr int32_t kLSMOrderItems[2] = {116335, 116334};
// A stiffness value must be greater than this to be saved; zero and NaN both fail the test.
constexpr float kStiffMinValue = 1e-5f;

constexpr int32_t kShearWave = 1;
constexpr int32_t kStrainImage = 0;
// Ruler outputs of the quality-map values, emptied without a quality map.
constexpr std::array<int32_t, 3> kQualityOutputs = {164, 165, 166};
// Quality values below this limit are refused as results; -1 is refused, while 0 and the limit
// itself are accepted.
constexpr float kNoQualityValue = -0.1f;
// Ruler outputs holding the Cs and the G metric of a ratio.
constexpr std::array<int32_t, 3> kMetricCsOutputs = {121, 122, 123};
constexpr std::array<int32_t, 3> kMetricGOutputs = {124, 125, 126};
// The outputs that give a shell measurement its index, in order of preference.
constexpr std::array<int32_t, 3> kShellIndexOutputs = {152, 106, 78};

constexpr int32_t kSpecialSource = 18;
constexpr int32_t kPlainNumberUnit = 13000;
constexpr int32_t kPercentUnit = 14000;
// A loaded shell thickness of at most this size counts as no shell.
constexpr float kShellZero = 1e-6f;

bool StrainNameIs(const std::string& str_name, const char* sz_name)
{
    return strcasecmp(str_name.c_str(), sz_name) == 0;
}

template <std::size_t N>
bool StrainNameIn(const std::string& str_name, const std::array<const char*, N>& names)
{
    for (const char* sz_name : names)
    {
        // This comparison is exact, unlike StrainNameIs, which ignores case.
        if (str_name == sz_name)
            return true;
    }
    return false;
}

UDoShadowParam StrainShadowParam(int32_t n_ruler_id)
{
    UDoShadowParam param;
    param.m_nRulerId = n_ruler_id;
    return param;
}

// Turns an address into the integer that messages and parent requests carry; the receiver casts it
// back.
long long StrainPtr(const void* p) { return static_cast<long long>(reinterpret_cast<std::intptr_t>(p)); }

// Reports a missing ruler controller; answers whether there is one. The
// parameter carries the member's name so the report names the member.
bool StrainHasRuler(const URulerController* m_pRulerController)
{
    ZUF_ASSERT(m_pRulerController);
    return m_pRulerController != nullptr;
}
} // namespace

UStrainController::UStrainController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id, const char* sz_name,
                                     int16_t n_channel, UDataStrategyBase* p_candidate, UDataStrategyBase* p_save,
                                     bool b_root)
    : UMeasStepController(p_parent, n_group_id, n_meas_id, sz_name, n_channel, p_candidate, p_save, b_root,
                          static_cast<CALCITEMMEASMETHOD>(1))
{
    // Without an operation definition the name tests are skipped and m_bRatioSide keeps its
    // default.
    const UBaseMeasOpDef* p_op = UMeasDefManagerEx::GetInstance()->GetOpItemById(n_meas_id);
    if (p_op != nullptr)
    {
        const std::string str_name = UMeasDefFacade::GetUniqueName(n_meas_id);
        for (const char* sz_name : kRatioSideNames)
            m_bRatioSide = m_bRatioSide || StrainNameIs(str_name, sz_name);
        // Stiffness operations are counted among the ratio sides too, so they share the path
        // without a shell thickness. HandleChildRequest still tells the two apart.
        m_bRatioSide = m_bRatioSide || IsStiffnessOp() || UMeasDefFacade::IsElasAppRatioBOp(n_meas_id);
    }
    // Starts from the diameter last stored for this operation, so a new circle can be offered at
    // the earlier size.
    m_fCircleDiam = UMeasParamMng::GetInstance()->GetStrainCircleDiam(OperationKey());

    m_pStrainStrategy = new UControllerDataStrategy();
    m_pStrainStrategy->SetDataSource(this);

    UMeasImgInterface* p_img = ImgInterface();
    // Only a shear-wave image sets the shared metric and HQE parameters; in a strain image, or
    // with elastography off, they keep the values they had.
    if (p_img != nullptr && p_img->IsElastoOn() && p_img->GetElastoType() == kShearWave)
    {
        UMeasParamMng* p_param = UMeasParamMng::GetInstance();
        p_param->SetElasMetricParam(p_img->GetSWEIElasType());
        p_param->SetElasHQEParam(p_img->IsElasHQEOn() ? 1 : 2);
    }
    CheckLSMResultList();

    SubscribeMessage(s_nMsgSaveEnable);
    SubscribeMessage(s_nMsgHasShellRuler);
    SubscribeMessage(s_nMsgSaveElasResult);
}

UStrainController::~UStrainController()
{
    UnSubscribeMessage(s_nMsgSaveEnable);
    UnSubscribeMessage(s_nMsgHasShellRuler);
    UnSubscribeMessage(s_nMsgSaveElasResult);
    // The strategy was created by this object's constructor and has this object as its data
    // source, so it must not outlive it.
    delete m_pStrainStrategy;
    m_pStrainStrategy = nullptr;
}

// Converts without undefined behaviour, since casting a double outside the int32_t range has none
// defined. NaN has to be tested first because its comparisons are false and it would reach the
// cast. Examples: 3.9 gives 3, -3.9 gives -3, 1e12 gives INT32_MAX, and NaN gives n_none.
int32_t UStrainController::TruncToInt(double d_value, int32_t n_none)
{
    if (std::isnan(d_value))
        return n_none;
    if (d_value >= static_cast<double>(INT32_MAX))
        return INT32_MAX;
    if (d_value <= static_cast<double>(INT32_MIN))
        return INT32_MIN;
    return static_cast<int32_t>(d_value);
}

int16_t UStrainController::CircleDiamForRuler() const
{
    // Adding 0.3 rounds up only from a fraction of about 0.7: 4.8 becomes 5, while 4.5 becomes 4.
    // The clamp keeps the 16-bit cast in range, so 40000 gives 32767, and NaN gives 0.
    const int32_t n_diam = TruncToInt(m_fCircleDiam + 0.3f, 0);
    return static_cast<int16_t>(std::clamp<int32_t>(n_diam, INT16_MIN, INT16_MAX));
}

UMeasImgInterface* UStrainController::ImgInterface()
{
    return UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
}

int32_t UStrainController::OperationKey() const
{
    const int32_t n_id = GetMeasId();
    const UBaseMeasOpDef* p_op = UMeasDefManagerEx::GetInstance()->GetOpItemById(n_id);
    // A pseudo operation uses its context id, so pseudo operations of one context share a stored
    // circle diameter instead of each keeping their own.
    if (p_op != nullptr && p_op->IsMeasOp() && p_op->IsPseudoOp())
        return p_op->GetContextId();
    return n_id;
}

bool UStrainController::IsDirectionalRatio() const { return UMeasDefFacade::IsSWEIDirectionalRatioOp(GetMeasId()); }

bool UStrainController::IsStiffnessOp() const
{
    return UMeasDefFacade::IsUniqueNameMatched(GetMeasId(), kLSMName) ||
           UMeasDefFacade::IsUniqueNameMatched(GetMeasId(), kTSMName);
}

UUnivMeasData* UStrainController::FindResult(int32_t n_item_id)
{
    // Returns the first entry with the id, pointing into the result list itself, so writes through
    // the pointer change the result. Do not keep it across calls that may rebuild the list.
    for (UUnivMeasData& data : GetResult())
    {
        if (data.m_nItemId == n_item_id)
            return &data;
    }
    return nullptr;
}

const UUnivMeasData* UStrainController::FindResult(int32_t n_item_id) const
{
    return const_cast<UStrainController*>(this)->FindResult(n_item_id);
}

// Goes from a ruler output to the operation's item, and from there to its result entry. It fails
// if the operation has no such output, or if the entry is missing, invalid or empty; f_value is
// then left untouched, so the caller must initialise it.
bool UStrainController::OutputValue(int32_t n_output, float& f_value) const
{
    const UBaseMeasItemDefEx* p_item = MatchOpResultWithRulerOutput(n_output);
    if (p_item == nullptr)
        return false;
    const UUnivMeasData* p_data = FindResult(p_item->GetNodeId());
    if (p_data == nullptr || !p_data->m_bValid || p_data->m_vecData.empty())
        return false;
    f_value = p_data->m_vecData.front().m_value.fValue;
    return true;
}

void UStrainController::HandleSyncMessage(UMessage* p_msg)
{
    switch (p_msg->Message)
    {
    case s_nMsgSaveEnable:
        m_bSavingEnabled = p_msg->WParam != 0;
        break;
    case s_nMsgHasShellRuler:
        // Only a yes is written, so the sender has to preset its variable to 0. Count goes up by
        // one for each controller that answers yes.
        if (p_msg->LParam != 0 && HasShellRuler())
        {
            *reinterpret_cast<int*>(static_cast<std::intptr_t>(p_msg->LParam)) = 1;
            ++p_msg->Count;
        }
        break;
    case s_nMsgSaveElasResult:
        SaveElasResult();
        break;
    default:
        UMeasStepController::HandleSyncMessage(p_msg);
        break;
    }
}

void UStrainController::HandleChildRequest(UChildMessage* p_request)
{
    switch (p_request->Message)
    {
    case s_nReqRulerValue:
        if (p_request->LParam != 0)
        {
            // The answer is 0 for a plain operation, 1 for a ratio side and 2 for a stiffness
            // operation. Stiffness operations also have m_bRatioSide set, so their test has to
            // come second and overwrite the 1.
            int n_value = m_bRatioSide ? 1 : 0;
            if (IsStiffnessOp())
                n_value = 2;
            *reinterpret_cast<int*>(static_cast<std::intptr_t>(p_request->LParam)) = n_value;
        }
        break;
    case s_nReqOutputShadow:
        OutputShadow(p_request->WParam != 0);
        break;
    default:
        UMeasStepController::HandleChildRequest(p_request);
        break;
    }
}

// Left empty on purpose of the saving scheme here: results reach the store through SaveAllResults,
// which calls the UBaseMeasController version by name and so bypasses this override.
void UStrainController::SaveResult(bool) {}

bool UStrainController::HasRulerInMeasView() { return RulerViewImage() != nullptr; }

const UGUID* UStrainController::RulerViewImage()
{
    URulerController* p_ruler = GetRulerController();
    if (!StrainHasRuler(p_ruler))
        return nullptr;
    // The layer answers with an image id pointer packed into an integer. Zero becomes a null
    // pointer, which HasRulerInMeasView reads as not in view.
    const long long n_answer = SendSyncMessage(s_nMeasLayerId, s_nMsgRulerView, static_cast<short>(GetRulerId()), 0);
    return reinterpret_cast<const UGUID*>(static_cast<std::intptr_t>(n_answer));
}

bool UStrainController::HasShellRuler() { return !m_bRatioSide && HasFinishedRuler() && !IsDirectionalRatio(); }

void UStrainController::ApplyQualifierToRelatives(int32_t n_category, int32_t n_value)
{
    const auto e_category = static_cast<UQualifierCategory>(n_category);
    for (UPromptlyController* p_relative : GetRelativeControllers())
    {
        UMeasQualifier qualifier(p_relative->GetQualifier());
        qualifier.ParseQualifierString();
        const int n_old = qualifier.GetValueByCategory(e_category);
        // -1 means the qualifier does not have this category, and it is not added. An equal value
        // is skipped as well, so SetQualifier runs only on a real change.
        if (n_old == -1 || n_old == n_value)
            continue;
        if (qualifier.SetValueByCategory(e_category, n_value))
            p_relative->SetQualifier(qualifier.GetQualifier());
    }
}

// Sends the shell request for the ruler, then brings dependent results up to date. The path value
// tells who is calling: OnMeasFinished passes 0 and LoadStrain passes 6, and the value decides
// below whether results are notified, uploaded or saved.
void UStrainController::Shell(bool b_shell_on, float f_thickness, SpecialPath e_path)
{
    if (!HasRulerInMeasView())
        return;
    const bool b_directional = IsDirectionalRatio();
    if (b_directional && e_path != 0)
        return;

    UDoShellParam param;
    param.m_nRulerId = GetRulerId();
    // Directional ratios are sent to the layer like a ratio side, with a thickness of 0, though
    // m_bRatioSide itself may be false for them.
    param.m_bRatioSide = m_bRatioSide || b_directional;
    param.m_bShellOn = b_shell_on;
    param.m_fShellThickness = (m_bRatioSide || b_directional) ? 0.0f : f_thickness;
    param.m_bHistogram = m_bHistogram;
    param.m_nGroupId = GetGroupId();
    param.m_ePath = e_path;

    UMeasParamMng* p_param = UMeasParamMng::GetInstance();
    UMeasImgInterface* p_img = ImgInterface();
    // The relatives get the new shell qualifier before the request goes out, so results
    // recalculated afterwards already carry it.
    if (!m_bHistogram && p_img != nullptr && p_img->IsElastoOn())
        ApplyQualifierToRelatives(QUAL_SHELL, p_param->GetShellQualifier());

    SendSyncMessage(s_nMeasLayerId, s_nMsgDoShell, 0, StrainPtr(&param));

    // A histogram without text has no results to refresh, so for it only the drawing request above
    // is sent. DoShadow and OnMeasFinished make the same distinction.
    if (!m_bHistogram || m_bText)
    {
        if (m_bRatioSide)
        {
            // Paths 6 and 7 are the ones LoadStrain uses; a restored frame must not announce its
            // results as new.
            if (e_path != 6 && e_path != 7)
                NotifyResult();
            RefreshCalcResultFromController();
        }
        else if (e_path != 0)
        {
            // Path 0 skips this block, because the finish handling that follows in OnMeasFinished
            // deals with the results. Path 6 uploads and refreshes but does not save, since the
            // results come from a loaded record.
            UploadMeasResult();
            RefreshCalcResultFromController();
            if (e_path != 6)
                SaveFinalResult();
        }
    }
    if (m_bRatioSide)
        return;
    if (HasFinishedRuler() && !b_directional)
    {
        // The thickness is sent as an integer in hundredths, so 0.25 goes out as 25. A NaN is sent
        // as 0.
        const long long n_shown = TruncToInt(p_param->GetStrainShellThick() * 100.0f, 0);
        SendSyncMessage(s_nMeasLayerId, s_nMsgShowShellThick, 0, n_shown);
    }
}

void UStrainController::Shadow(bool b_shadow_on)
{
    if (!HasRulerInMeasView())
        return;
    UMeasParamMng* p_param = UMeasParamMng::GetInstance();
    // Directional ratios have no shell, so their shadow is requested without one even when the
    // shared shell state is on.
    const bool b_shell = IsDirectionalRatio() ? false : p_param->GetStrainShellState();
    DoShadow(b_shadow_on, b_shell, p_param->GetStrainShellThick(), static_cast<SpecialPath>(0));
    if (m_bRatioSide)
        RefreshCalcResultFromController();
}

void UStrainController::DoShadow(bool b_shadow_on, bool b_shell_on, float f_thickness, SpecialPath e_path)
{
    URulerController* p_ruler = GetRulerController();
    if (!StrainHasRuler(p_ruler))
        return;

    UDoShadowParam param = StrainShadowParam(GetRulerId());
    param.m_nChannel = GetChannel();
    param.m_bShadowOn = b_shadow_on;
    param.m_bRatioSide = m_bRatioSide;
    param.m_bShellOn = b_shell_on;
    param.m_fShellThickness = f_thickness;
    param.m_bHistogram = m_bHistogram;
    param.m_nGroupId = GetGroupId();
    param.m_pRulerIdentify = p_ruler;
    param.m_ePath = e_path;
    SendSyncMessage(s_nMeasLayerId, s_nMsgDoShadow, 0, StrainPtr(&param));

    // The drawing request has gone out by now; a histogram without text has no results to bring up
    // to date.
    if (m_bHistogram && !m_bText)
        return;
    if (GetCurState() == DONE_STATE)
    {
        // Uploading also happens when the shadow is switched off, but recalculating and saving
        // only when it is on. After a load m_bLoaded stays true, so a restored controller is not
        // saved again from here.
        UploadMeasResult();
        if (b_shadow_on)
        {
            RefreshCalcResultFromController();
            if (!m_bLoaded)
                SaveFinalResult();
        }
    }
}

void UStrainController::OutputShadow(bool b_flag)
{
    URulerController* p_ruler = GetRulerController();
    if (!StrainHasRuler(p_ruler))
        return;
    UDoShadowParam param = StrainShadowParam(GetRulerId());
    param.m_nChannel = GetChannel();
    param.m_pRulerIdentify = p_ruler;
    param.m_bOutput = b_flag;
    SendSyncMessage(s_nMeasLayerId, s_nMsgOutputShadow, 1, StrainPtr(&param));
}

// Measures the ruler again on the current image. Without b_force it runs only for histograms;
// SaveElasResult forces it after changing the metric. The unnamed parameters have no effect.
void UStrainController::Update(bool, float, bool, SpecialPath, bool b_force)
{
    if (!HasRulerInMeasView())
        return;
    if (!m_bHistogram && !b_force)
        return;
    // While a ruler is still being drawn, only the circle type is updated.
    if (GetCurState() == DOING_STATE && GetRulerType() != s_nCircleRulerType)
        return;

    UMeasImgInterface* p_img = ImgInterface();
    const bool b_shear = p_img != nullptr && p_img->GetElastoType() == kShearWave;
    // Sets the metric qualifier before the layer is asked to update, so that the new values are
    // filed under the metric now selected.
    if (!m_bHistogram && b_shear)
        ApplyQualifierToRelatives(QUAL_METRIC, UMeasParamMng::GetInstance()->GetElasMetricParam());
    // Without a quality map, old quality values would stay in the list beside the new ones, so
    // they are emptied before the update. b_shear is true only when p_img is not null, which makes
    // the call valid.
    if (b_shear && !p_img->HasSTEQualityMapImage())
    {
        for (int32_t n_output : kQualityOutputs)
        {
            const UBaseMeasItemDefEx* p_item = MatchOpResultWithRulerOutput(n_output);
            UUnivMeasData* p_data = p_item != nullptr ? FindResult(p_item->GetNodeId()) : nullptr;
            if (p_data == nullptr)
                continue;
            p_data->m_bValid = false;
            p_data->m_vecData.clear();
        }
    }

    UDoUpdateParam param;
    param.m_nRulerId = GetRulerId();
    SendSyncMessage(s_nMeasLayerId, s_nMsgDoUpdate, 0, StrainPtr(&param));

    if ((!m_bHistogram && m_bRatioSide) || m_bText)
        RefreshCalcResultFromController();
}

// The relative controllers exist only for this calculation. The first clear removes leftovers that
// would otherwise be counted twice, and the last one drops them once the result has been
// announced.
void UStrainController::RecalcWithStrategy(UDataStrategyBase* p_strategy)
{
    ClearRelativeControllers();
    AddRelativeCalcController(p_strategy);
    CalcRelativeResult();
    NotifyResult();
    ClearRelativeControllers();
}

void UStrainController::RefreshCalcResultFromController()
{
    if (m_bText)
    {
        // Text measurements recalculate without a strategy and do not need a related controller.
        RecalcWithStrategy(nullptr);
        return;
    }
    // The parent is asked for the strain controller that belongs with this one, for example the
    // other side of a ratio. If there is none, or it has no strategy, nothing is recalculated.
    auto* p_related = reinterpret_cast<UStrainController*>(
        static_cast<std::intptr_t>(RequestToParent(s_nReqRelatedStrain, StrainPtr(this))));
    if (p_related != nullptr && p_related->GetControllerStrategy() != nullptr)
        RecalcWithStrategy(p_related->GetControllerStrategy());
}

void UStrainController::OnMeasFinished(int16_t n_code)
{
    // The settings are read once up front, so the shell and the shadow flag used below stay the
    // same even if a handler changes the shared parameters on the way.
    UMeasParamMng* p_param = UMeasParamMng::GetInstance();
    const float f_thick = p_param->GetStrainShellThick();
    const bool b_shell = p_param->GetStrainShellState();
    const bool b_shadow = p_param->GetStrainShadowState();

    if (b_shadow && HasRulerController())
    {
        UDoShadowParam param = StrainShadowParam(GetRulerId());
        SendSyncMessage(s_nMeasLayerId, s_nMsgShadowState, 0, StrainPtr(&param));
    }
    // Only a ruler being modified asks the layer for its related-ruler flag; a nonzero answer
    // skips the shell. The shadow request follows in either case.
    bool b_run_shell = true;
    if (IsModifyState() && HasRulerController())
        b_run_shell = SendSyncMessage(s_nMeasLayerId, s_nMsgRelatedRulerFlag, 0, GetRulerId()) == 0;
    if (b_run_shell)
        Shell(b_shell, f_thick, static_cast<SpecialPath>(0));
    Shadow(b_shadow);

    if (UMeasDefFacade::IsUniqueNameMatched(GetMeasId(), kAutoRimName))
    {
        // The rim value is passed to the image only when its entry is valid and not empty.
        const UUnivMeasData* p_rim = FindResult(kAutoRimItem);
        UMeasImgInterface* p_img = ImgInterface();
        if (p_rim != nullptr && p_rim->m_bValid && !p_rim->m_vecData.empty() && p_img != nullptr)
            p_img->NotifyAutoRimResult(p_rim->m_vecData.front().m_value.fValue);
    }

    // Comes after the shell and shadow requests, so the base class finishes the measurement with
    // the results they produced.
    UMeasStepController::OnMeasFinished(n_code);

    if (!m_bHistogram || m_bText)
    {
        // The outside object hears of the finish only after the base class has completed it. Text
        // measurements also publish it to subscribers.
        SendSyncMessage(s_nOutsideObjectId, s_nMsgFinishedOutside, 0, 0);
        if (m_bText)
            PublishMessage(s_nMsgTextFinished, 0, 0);
    }
}

URulerCmd* UStrainController::CreateRulerCmd(RULER_TYPE e_type, const UGUID&)
{
    // A preset circle needs the circle ruler type, an operation with the circle output and a
    // diameter above 0.9. The limit guarantees a whole-number diameter of at least 1, as 0.95 +
    // 0.3 truncates to 1. The negated comparison also turns away NaN, and null means no preset.
    if (e_type != s_nCircleRulerType || MatchOpResultWithRulerOutput(s_nCircleOutput) == nullptr ||
        !(m_fCircleDiam > 0.9f))
        return nullptr;
    return new URulerPointLocate(UPoint(CircleDiamForRuler(), 0));
}

// Answers false only for a quality output with a readable value below -0.1. For such a value the
// stored entry still gets its sequence number, though not the value; every other result is taken
// over as usual.
bool UStrainController::IsNeedSetResultFromRuler(const UMeasControllerResult& result)
{
    bool b_quality = false;
    for (int32_t n_output : kQualityOutputs)
        b_quality = b_quality || result.m_nOutputItem == n_output;
    float f_value = 0.0f;
    if (!b_quality || !result.m_bHasValue || result.m_pValue == nullptr || !result.m_pValue->GetFloatValue(f_value) ||
        !(f_value < kNoQualityValue))
        return true;

    const UBaseMeasItemDefEx* p_item = MatchOpResultWithRulerOutput(result.m_nOutputItem);
    UUnivMeasData* p_data = p_item != nullptr ? FindResult(p_item->GetNodeId()) : nullptr;
    if (p_data != nullptr)
    {
        // The index depends on the item and its qualifier, so the stored qualifier string has to
        // be parsed before the lookup.
        UMeasQualifier qualifier(p_data->m_strQualifier);
        qualifier.ParseQualifierString();
        p_data->m_nMeasSequence = GetIndexFromDB(p_data->m_nItemId, qualifier);
    }
    return false;
}

// Filters results only for the shear-wave ratio operations; on other images and for other
// operations every result is kept.
bool UStrainController::NeedSaveResult(const UUnivMeasData& data) const
{
    UMeasImgInterface* p_img = ImgInterface();
    if (p_img == nullptr || p_img->GetElastoType() != kShearWave ||
        !StrainNameIn(UMeasDefFacade::GetUniqueName(GetMeasId()), kSWERatioNames))
        return true;
    // Tells whether the item belongs to one of the given ruler outputs, going through the
    // operation's definition because item ids differ between operations.
    auto output_of_item = [this, &data](const auto& outputs) {
        for (int32_t n_output : outputs)
        {
            const UBaseMeasItemDefEx* p_item = MatchOpResultWithRulerOutput(n_output);
            if (p_item != nullptr && p_item->GetNodeId() == data.m_nItemId)
                return true;
        }
        return false;
    };
    // Metric 2 goes with outputs 124 to 126 and metric 1 with 121 to 123. If the image supports
    // metric 1 but not 2, an item of output 125 is dropped and one of output 122 is kept. Items
    // outside both groups pass.
    if (!p_img->IsElasSupportMetric(2) && output_of_item(kMetricGOutputs))
        return false;
    if (!p_img->IsElasSupportMetric(1) && output_of_item(kMetricCsOutputs))
        return false;
    return true;
}

void UStrainController::SaveAllResults()
{
    // The common index must be set before the save, because it is stored with each result.
    CheckShellResultIndex();
    UBaseMeasController::SaveResult(true);
}

// Saves the results once, or once per supported metric, depending on the image and the operation.
// It does nothing while saving is disabled or elastography is off. Save calls it with each frame
// record and s_nMsgSaveElasResult triggers it directly, so it must tolerate being run again.
void UStrainController::SaveElasResult()
{
    UMeasImgInterface* p_img = ImgInterface();
    if (!m_bSavingEnabled || p_img == nullptr || !p_img->IsElastoOn())
        return;
    // Only the first save clears the index cache; later ones keep it, so saving again can reuse
    // the indexes given before.
    if (!m_bSavedOnce)
        ClearIndexCache();

    const bool b_stiffness = IsStiffnessOp();
    if (b_stiffness)
    {
        const int n_kind = UMeasDefFacade::IsUniqueNameMatched(GetMeasId(), kLSMName) ? 0 : 1;
        const UUnivMeasData* p_main = FindResult(kStiffMainItem[n_kind]);
        // A stiffness operation without a usable main value saves nothing, and as m_bSavedOnce
        // stays unset the next call counts as the first again.
        if (p_main == nullptr || !p_main->m_bValid || p_main->m_vecData.empty() ||
            !(p_main->m_vecData.front().m_value.fValue > kStiffMinValue))
            return;
    }

    const int n_type = p_img->GetElastoType();
    // Strain images have no metrics to go through, and the shear-wave ratio and RAC operations are
    // saved once whatever the metric.
    const bool b_once = n_type == kStrainImage ||
                        (n_type == kShearWave &&
                         (StrainNameIn(UMeasDefFacade::GetUniqueName(GetMeasId()), kSWERatioNames) ||
                          UMeasDefFacade::IsSWEIRACOp(GetMeasId())));
    if (b_once)
    {
        // Keeps NotifyResult silent while Update recalculates. An early return added before the
        // reset below would leave this controller silent for good.
        m_bSaving = true;
        if (!m_bSavedOnce)
            Update(false, 0.0f, false, static_cast<SpecialPath>(0), true);
        SaveAllResults();
    }
    else if (n_type == kShearWave)
    {
        // The metric shown is saved as it stands, then every other metric
        // the image supports, then the shown one again so that it is the
        // latest in the store and current when the cycle ends.
        m_bSaving = true;
        // Only the first save measures again. Later saves take the results as they stand, which
        // the end of the previous cycle left on the metric then shown.
        if (!m_bSavedOnce)
            Update(false, 0.0f, false, static_cast<SpecialPath>(0), true);
        SaveAllResults();
        UMeasParamMng* p_param = UMeasParamMng::GetInstance();
        const QUAL_ELAS_METRIC_NUM n_current = p_param->GetElasMetricParam();
        for (int n_metric = 0; n_metric <= 2; ++n_metric)
        {
            // With metric 1 shown and 0, 1 and 2 supported, the saves run in the order 1, 0, 2, 1.
            if (n_metric == n_current || !p_img->IsElasSupportMetric(n_metric))
                continue;
            p_param->SetElasMetricParam(n_metric);
            Update(false, 0.0f, false, static_cast<SpecialPath>(0), true);
            SaveAllResults();
        }
        // The metric is a shared setting, so it has to be put back; otherwise other controllers
        // would go on with the last metric tried here. The forced update then brings the results
        // back to it.
        p_param->SetElasMetricParam(n_current);
        Update(false, 0.0f, false, static_cast<SpecialPath>(0), true);
        SaveAllResults();
        if (b_stiffness)
            SaveTSMSpecialData();
    }

    // Notifications are allowed again before the display is refreshed, and the manager is told
    // last, when the results are already stored.
    m_bSaving = false;
    m_bSavedOnce = true;
    UpdateDBDisplayState();
    PostMessage(s_nMeasManagerId, s_nMsgElasSaved, 0, 0);
}

void UStrainController::CheckShellResultIndex()
{
    const UBaseMeasItemDefEx* p_item = nullptr;
    // The first output that the operation defines decides, even if its result then proves
    // unusable; the later ones are not tried as a fallback.
    for (int32_t n_output : kShellIndexOutputs)
    {
        p_item = MatchOpResultWithRulerOutput(n_output);
        if (p_item != nullptr)
            break;
    }
    if (p_item == nullptr)
        return;
    const UUnivMeasData* p_main = FindResult(p_item->GetNodeId());
    if (p_main == nullptr || !p_main->m_bValid || p_main->m_nMeasSequence <= 0)
        return;
    const int32_t n_sequence = p_main->m_nMeasSequence;
    // Gives all valid results the main value's index, so values from one shell measurement stay
    // together in the store. With a main index of 4, each valid entry becomes 4, and the cache
    // learns it so that later lookups agree. Invalid entries keep their own.
    for (UUnivMeasData& data : GetResult())
    {
        if (!data.m_bValid)
            continue;
        data.m_nMeasSequence = n_sequence;
        AddIndexCache(data.m_nItemId, n_sequence);
    }
}

void UStrainController::SaveRoundDiamParam()
{
    if (!HasRulerController() || GetRulerType() != s_nCircleRulerType)
        return;
    const int32_t n_key = OperationKey();
    const int16_t n_diam = CircleDiamForRuler();
    UMeasParamMng* p_param = UMeasParamMng::GetInstance();
    // Compares the rounded diameter, so a change that rounds to the same whole number does not
    // write the parameter.
    if (n_diam != p_param->GetStrainCircleDiam(n_key))
        p_param->SetStrainCircleDiam(n_diam, n_key);
}

void UStrainController::SaveTSMSpecialData()
{
    // The kind picks the column of the item tables: 0 for LSM, 1 for the other stiffness
    // operation.
    const int n_kind = UMeasDefFacade::IsUniqueNameMatched(GetMeasId(), kLSMName) ? 0 : 1;
    const UUnivMeasData* p_main = FindResult(kStiffMainItem[n_kind]);
    UDataStrategyBase* p_save = GetSaveStrategy();
    if (p_main == nullptr || !p_main->m_bValid || p_save == nullptr)
        return;
    UMeasImgInterface* p_img = ImgInterface();
    const bool b_hqe = p_img != nullptr && p_img->IsElasHQEOn();

    // Builds one extra result that shares the main value's qualifier, index and scan mode, so the
    // store files it with the same measurement. It goes straight to the save strategy and is not
    // added to this controller's result list.
    auto save_one = [&](int32_t n_item_id, int32_t n_unit, int32_t n_flag, float f_value) {
        UUnivMeasData data;
        data.m_nItemParam = kSpecialSource;
        data.m_nOpId = GetMeasId();
        data.m_uid = UGUID();
        data.m_nItemId = n_item_id;
        data.m_strQualifier = p_main->m_strQualifier;
        data.m_nMeasSequence = p_main->m_nMeasSequence;
        data.m_nScanMode = p_main->m_nScanMode;
        data.m_bValid = true;
        UResultDataItem entry = UResultDataItem::Make(0, n_unit, 0, n_flag);
        entry.m_value.fValue = f_value;
        data.m_vecData.push_back(entry);
        p_save->SaveData(&data, true, nullptr);
    };
    save_one(kStiffHQEItem[n_kind], kPlainNumberUnit, 2, b_hqe ? 1.0f : 0.0f);
    save_one(kStiffMarkItem[n_kind], kPlainNumberUnit, 2, 1.0f);
    const UUnivMeasData* p_percent = FindResult(kStiffPercentItem[n_kind]);
    // The percentage must exist in the store, so -1 is written as a placeholder when no valid one
    // was measured.
    if (p_percent == nullptr || !p_percent->m_bValid)
        save_one(kStiffPercentItem[n_kind], kPercentUnit, 1, -1.0f);
}

void UStrainController::CheckLSMResultList()
{
    if (!UMeasDefFacade::IsElasLSMOp(GetMeasId()))
        return;
    std::vector<int32_t> vec_ids = GetResultListIds();
    // Moves the two items to the end, 116335 before 116334, and leaves the rest in order. The list
    // 116334, 116331, 116335 becomes 116331, 116335, 116334. Items that are not in the list are
    // not added.
    for (int32_t n_item : kLSMOrderItems)
    {
        auto it = std::find(vec_ids.begin(), vec_ids.end(), n_item);
        if (it == vec_ids.end())
            continue;
        vec_ids.erase(it);
        vec_ids.push_back(n_item);
    }
    SetResultListIds(vec_ids);
}

void UStrainController::NotifyResult()
{
    // Loading and saving recalculate through the same methods as live measuring; this check keeps
    // those passes from being announced as new results.
    if (m_bLoading || m_bSaving)
        return;
    UMeasStepController::NotifyResult();
    if (!IsTempMeas() || !HasRulerController() || GetRulerType() != s_nCircleRulerType)
        return;
    float f_diam = 0.0f;
    // A temporary circle passes its size on to the next one: a measured 7.8 is kept here as 7.8
    // and stored as 8. If the output has no valid value, the earlier diameter stays.
    if (OutputValue(s_nCircleOutput, f_diam))
    {
        m_fCircleDiam = f_diam;
        SaveRoundDiamParam();
    }
}

bool UStrainController::UpdateCalcResult()
{
    UMeasResultGroup group;
    group.m_nGroupId = GetGroupId();
    group.m_bState = true;
    PublishMessage(s_nMsgEmptyCalcResult, 0, StrainPtr(&group));
    return true;
}

void UStrainController::SaveStrain(UFrmControllerData& data)
{
    UMeasParamMng* p_param = UMeasParamMng::GetInstance();
    data.m_bShadow = p_param->GetStrainShadowState();
    // A shell that is off is recorded as thickness 0, the value LoadStrain reads back as no shell,
    // so the record needs no separate flag.
    data.m_fShellThick = p_param->GetStrainShellState() ? p_param->GetStrainShellThick() : 0.0f;
}

void UStrainController::Save(UFrmControllerData& data)
{
    UMeasStepController::Save(data);
    SaveStrain(data);
    if (!IsRoot())
        data.m_nRootControllerType = 3;
    // Saving a frame record also stores the results, and it comes last, when the record is already
    // filled in.
    SaveElasResult();
}

void UStrainController::Load(UFrmControllerData& data)
{
    // m_bLoading silences NotifyResult for the whole load. m_bLoaded is set before LoadStrain
    // because DoShadow checks it there and would otherwise save the restored results again.
    m_bLoading = true;
    UMeasStepController::Load(data);
    m_bLoaded = true;
    LoadStrain(data);
    m_bLoading = false;
}

void UStrainController::LoadStrain(UFrmControllerData& data)
{
    UMeasParamMng* p_param = UMeasParamMng::GetInstance();
    const bool b_directional = IsDirectionalRatio();
    const float f_thick = data.m_fShellThick;
    // A thickness that is no finite number (a damaged frame file) counts as none.
    const bool b_shell_on = !b_directional && std::isfinite(f_thick) && std::fabs(f_thick) > kShellZero;
    // Directional ratios have no shell, so they leave the shared shell settings alone. When the
    // shell is off, only the state changes and the last thickness is kept for the next time it is
    // switched on.
    if (!b_directional)
    {
        p_param->SetStrainShellState(b_shell_on);
        if (b_shell_on)
            p_param->SetStrainShellThick(f_thick);
    }
    p_param->SetStrainShadowState(data.m_bShadow);

    long long n_related = 0;
    if (HasRulerController())
        n_related = SendSyncMessage(s_nMeasLayerId, s_nMsgRelatedRulerFlag, 0, GetRulerId());
    if (!b_shell_on)
    {
        // Sends a shown thickness of 0, so a value left from an earlier frame does not stay on
        // screen.
        if (!m_bRatioSide && HasFinishedRuler() && !b_directional)
            SendSyncMessage(s_nMeasLayerId, s_nMsgShowShellThick, 0, 0);
    }
    else if (n_related == 0)
    {
        // Runs only if the layer reports no related-ruler flag, the same rule that OnMeasFinished
        // applies to a modified ruler. Path 6 keeps Shell from saving what was just loaded.
        Shell(true, f_thick, static_cast<SpecialPath>(6));
    }
    // Calls DoShadow directly, not Shadow, so the shell settings come from the record and the
    // request goes out even when the ruler is not in view.
    if (data.m_bShadow)
        DoShadow(true, b_shell_on, f_thick, static_cast<SpecialPath>(7));
}

void UStrainController::SetShellDataWindowVisible(bool, int) {}
