/*
 * Runs a pelvic floor measurement whose results can be switched on and off by category and shown
 * or hidden as a whole. Messages bring in the category switches, the show or hide order and the
 * news that a sibling has finished. PrepareGroupData applies the switches to the result flags
 * before the base builds the group. The controller is tied to one image, m_image, and ignores
 * switch and show or hide messages while that image is not active. Save and Load carry the
 * switches as a bit mask and keep the result group for showing it again.
 */
#include "UKeenPFController.h"

#include "UException.h"
#include "UFrmControllerData.h"
#include "UMeasDBData.h"
#include "UMeasDefFacade.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasPresetRecords.h"
#include "UMeasResultConvertor.h"
#include "UMessage.h"
#include "URulerController.h"

#include <algorithm>

namespace
{
long long KeenPFAddress(const void* p_value)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p_value));
}

bool KeenPFValidOf(const std::vector<UUnivMeasData>& vec_results, bool (*fn_rule)(int32_t))
{
    return std::any_of(vec_results.begin(), vec_results.end(),
                       [fn_rule](const UUnivMeasData& d) { return d.m_bValid && fn_rule(d.m_nItemId); });
}
} // namespace

UKeenPFController::UKeenPFController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id, const char* sz_name,
                                     int16_t n_channel, UDataStrategyBase* p_candidate, UDataStrategyBase* p_save,
                                     bool b_root, CALCITEMMEASMETHOD e_method)
    : UMeasStepController(p_parent, n_group_id, n_meas_id, sz_name, n_channel, p_candidate, p_save, b_root, e_method)
{
    // The active B image at creation becomes the image this controller answers for, until Load
    // replaces it with the one its ruler lies on.
    if (UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface())
        m_image = p_img->GetActiveBImg();
}

UKeenPFController::~UKeenPFController() = default;

int32_t UKeenPFController::CategoriesOf(int32_t n_item_id)
{
    using F = UMeasDefFacade;
    // The order of these rows is a contract: row i gives bit i, and the same i indexes the switch
    // arrays and the stored mask. An item that matches only the third row gives 4, and one that
    // matches none gives 0, so no switch touches it.
    const bool a_in[s_nCategoryCount] = {
        F::IsKeenPFBSDResult(n_item_id) || F::IsKeenPFBNDCalcItem(n_item_id),
        F::IsKeenPFPVDResult(n_item_id),
        F::IsKeenPFPUAResult(n_item_id),
        F::IsKeenPFPVAResult(n_item_id),
        F::IsKeenPFRVAResult(n_item_id),
        F::IsKeenPFUTAResult(n_item_id) || F::IsPelvicURAItem(n_item_id),
        F::IsKeenPFCSDResult(n_item_id),
        F::IsKeenPFRSDResult(n_item_id),
    };
    int32_t n_bits = 0;
    for (int i = 0; i < s_nCategoryCount; ++i)
        n_bits |= a_in[i] ? (1 << i) : 0;
    return n_bits;
}

bool UKeenPFController::IsRestOp() const
{
    return UMeasDefFacade::IsKeenPFRestOp(GetMeasId());
}

bool UKeenPFController::IsRelativeImgActive()
{
    UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    return p_img != nullptr && p_img->IsImgActive(m_image);
}

void UKeenPFController::SetSwitches(const UKeenPFMeasParamData& switches)
{
    m_bSwitchesReceived = true;
    m_nSwitchBits = 0;
    for (int i = 0; i < s_nCategoryCount; ++i)
    {
        m_aSwitch[i] = switches.m_aSwitch[i] != 0;
        // The mask mirrors the array for Save: with switches 0 and 2 set it becomes 1 + 4 = 5.
        m_nSwitchBits |= m_aSwitch[i] ? (1 << i) : 0;
    }
}

void UKeenPFController::HandleSyncMessage(UMessage* p_msg)
{
    if (p_msg == nullptr)
    {
        UMeasStepController::HandleSyncMessage(p_msg);
        return;
    }
    switch (p_msg->Message)
    {
    case s_nMsgSwitches: {
        // wParam 0 addresses the strain ops, any other the rest ops.
        const auto* p_switches = reinterpret_cast<const UKeenPFMeasParamData*>(static_cast<intptr_t>(p_msg->LParam));
        // Switches meant for the other kind of op, or arriving while the image is inactive, are
        // dropped without reaching the base.
        if (p_switches != nullptr && IsRelativeImgActive() && (p_msg->WParam != 0) == IsRestOp())
            SetSwitches(*p_switches);
        return;
    }
    case s_nMsgShowHide:
        ShowOrHide(*p_msg);
        return;
    case s_nMsgSiblingFinished:
        // OnMeasFinished publishes this message with the sender's own id, so a controller skips
        // the one it sent itself.
        if (p_msg->LParam == GetMeasId())
            return;
        // The relative results are recomputed first, so that the notification and the message
        // after it speak of the new values.
        CalcRelativeResult();
        NotifyResult();
        PublishMessage(s_nMsgResultsRecomputed, 0, 0);
        return;
    default:
        UMeasStepController::HandleSyncMessage(p_msg);
        return;
    }
}

void UKeenPFController::ShowOrHide(UMessage& msg)
{
    if (!IsRelativeImgActive())
        return;
    // One message carries both selectors, WParam for rest ops and LParam for the others. Zero asks
    // to hide and anything else to show.
    const long long n_selector = IsRestOp() ? msg.WParam : msg.LParam;
    const bool b_hidden = IsResultIsHidden();
    // Reported under the name the step controller keeps it by.
    URulerController* m_pRulerController = GetRulerController();
    if (n_selector == 0 && !b_hidden)
    {
        ClearResultWindow();
        SetResultIsHidden(true);
        PublishMessage(s_nMsgResultWindowsChanged, 0, 0);
        ZUF_ASSERT(m_pRulerController);
        if (m_pRulerController != nullptr)
            SendSyncMessage(s_nMeasLayerId, s_nMsgShowRuler, 0, m_pRulerController->GetRulerId());
        return;
    }
    // Only a change of state gets past here: a repeated hide or a repeated show does nothing and
    // leaves msg.Result as it was.
    if (n_selector == 0 || !b_hidden)
        return;
    SetResultIsHidden(false);
    RecoverResultShow();
    // The group kept by Load is published only if the manager answers 1 and the group has items.
    // The window is cleared first so that the kept results replace what RecoverResultShow put
    // there.
    if (SendSyncMessage(s_nMeasManagerId, s_nMsgIsBackApp, 0, 0) == 1 && !m_savedGroup.m_vecItem.empty())
    {
        ClearResultWindow();
        PublishMessage(s_nMsgResultGroup, 0, KeenPFAddress(&m_savedGroup));
    }
    PublishMessage(s_nMsgResultWindowsChanged, 0, 0);
    ZUF_ASSERT(m_pRulerController);
    if (m_pRulerController != nullptr)
        SendSyncMessage(s_nMeasLayerId, s_nMsgShowRuler, 1, m_pRulerController->GetRulerId());
    msg.Result = 1;
}

void UKeenPFController::OnMeasFinished(int16_t n_code)
{
    UMeasStepController::OnMeasFinished(n_code);
    // A copy of the results as they stood at the finish. PrepareGroupData later looks in it to
    // decide whether a result that was switched off may become valid again.
    m_vecFinished = GetResult();
    PublishMessage(s_nMsgSiblingFinished, 0, GetMeasId());
    PostMessage(s_nPelvicFloorSideId, s_nMsgMeasFinished, 0, 0);
}

bool UKeenPFController::IsShownByPreset(int32_t n_item_id) const
{
    // With no accessor there is no preset to hide anything, so every item counts as shown.
    UMeasPresetInfoAccessor* p_accessor = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
    if (p_accessor == nullptr)
        return true;
    const UKeenPFMeasParamData preset = p_accessor->GetKeenPFMeasParamData(IsRestOp());
    const int32_t n_categories = CategoriesOf(n_item_id);
    for (int i = 0; i < s_nCategoryCount; ++i)
    {
        // One switched-off category is enough to hide an item: with categories 0 and 5 it needs
        // both switches on. An item with no category is shown.
        if ((n_categories & (1 << i)) != 0 && preset.m_aSwitch[i] == 0)
            return false;
    }
    return true;
}

bool UKeenPFController::NeedDispResult(int32_t n_item_id)
{
    // Sign results are kept from display whatever the preset says. NeedSaveResult has no such
    // test, so they can still be saved.
    if (UMeasDefFacade::IsKeenPFUTASignResult(n_item_id))
        return false;
    return IsShownByPreset(n_item_id);
}

bool UKeenPFController::NeedSaveResult(const UUnivMeasData& data) const
{
    return IsShownByPreset(data.m_nItemId);
}

void UKeenPFController::PrepareGroupData(UMeasResultGroup& group)
{
    // This is a reference to the controller's own results, so the flags changed below stay changed
    // after the group is built.
    std::vector<UUnivMeasData>& vec_results = GetResult();
    const MEAS_CONTROLLER_STATE e_state = GetCurState();
    if (e_state == DOING_STATE || e_state == DONE_STATE)
    {
        // A derived value stands only with the value it comes from.
        const bool b_bsd = KeenPFValidOf(vec_results, UMeasDefFacade::IsKeenPFBSDResult);
        const bool b_uta = KeenPFValidOf(vec_results, UMeasDefFacade::IsKeenPFUTAResult);
        for (UUnivMeasData& data : vec_results)
        {
            // For example, a valid BND item is marked invalid when no BSD result is valid, and the
            // URA items depend on the UTA results in the same way.
            if (data.m_bValid && UMeasDefFacade::IsKeenPFBNDCalcItem(data.m_nItemId) && !b_bsd)
                data.m_bValid = false;
            if (data.m_bValid && UMeasDefFacade::IsPelvicURAItem(data.m_nItemId) && !b_uta)
                data.m_bValid = false;
        }
    }
    if (m_bSwitchesReceived)
    {
        for (UUnivMeasData& data : vec_results)
        {
            const int32_t n_categories = CategoriesOf(data.m_nItemId);
            for (int i = 0; i < s_nCategoryCount; ++i)
            {
                if ((n_categories & (1 << i)) == 0)
                    continue;
                if (m_aSwitch[i])
                {
                    data.m_bValid = false;
                    continue;
                }
                const int32_t n_item = data.m_nItemId;
                // A clear switch revives only what was valid at the finish; a result that never
                // was valid stays as it is.
                if (std::any_of(m_vecFinished.begin(), m_vecFinished.end(), [n_item](const UUnivMeasData& d) {
                        return d.m_nItemId == n_item && d.m_bValid;
                    }))
                    data.m_bValid = true;
            }
        }
    }
    // The base comes last because it has to see the flags as adjusted above.
    UMeasStepController::PrepareGroupData(group);
}

bool UKeenPFController::GetResult(std::vector<UMeasDBData>* p_result)
{
    if (p_result == nullptr || p_result->empty())
    {
        ZUF_ASSERT(p_result && p_result->size() > 0);
        return false;
    }
    // The vector serves as both question and answer: its first row names the item and qualifier
    // wanted. It is copied before the clear, which would destroy it.
    const UMeasDBData request = p_result->front();
    p_result->clear();
    bool b_found = false;
    for (const UUnivMeasData& result : GetResult())
    {
        if (!result.m_bValid || result.m_nItemId != request.GetItemId() ||
            result.m_strQualifier != request.GetQualifier())
            continue;
        b_found = true;
        if (result.m_vecData.empty())
            continue;
        // One row: the first value only.
        UUnivMeasData first = result;
        // The cut is made on a copy, so the stored result keeps all its values.
        first.m_vecData.resize(1);
        UMeasResultConvertor::GetRowDataFromUnivData(first, *p_result);
    }
    // With no match the caller gets its request row back along with false. A match without values
    // returns true and adds no row.
    if (!b_found)
        p_result->push_back(request);
    return b_found;
}

void UKeenPFController::Save(UFrmControllerData& data)
{
    data.m_nKeenPFResultDisplay = m_nSwitchBits;
    UMeasStepController::Save(data);
    // The group is built here only if the base left none, so one that the base stored is not
    // overwritten.
    if (data.m_resultGroup.m_vecItem.empty())
    {
        UMeasResultGroup group;
        PrepareGroupData(group);
        data.m_resultGroup = group;
    }
}

void UKeenPFController::Load(UFrmControllerData& data)
{
    UMeasStepController::Load(data);
    URulerController* m_pRulerController = GetRulerController();
    ZUF_ASSERT(m_pRulerController);
    if (m_pRulerController == nullptr)
        return;
    // The ruler layer answers with the address of the image id the ruler lies on. If it has none,
    // the rest of the load is skipped and the switches and the kept group stay as they were.
    const long long n_view = SendSyncMessage(s_nMeasLayerId, s_nMsgRulerView, 0, m_pRulerController->GetRulerId());
    const auto* p_view = reinterpret_cast<const UGUID*>(static_cast<intptr_t>(n_view));
    if (p_view == nullptr)
        return;
    if (*p_view != m_image)
        m_image = *p_view;
    m_nSwitchBits = data.m_nKeenPFResultDisplay;
    // Reverses the packing in SetSwitches: a stored 5 turns on switches 0 and 2 and turns off the
    // others.
    for (int i = 0; i < s_nCategoryCount; ++i)
        m_aSwitch[i] = (m_nSwitchBits & (1 << i)) != 0;
    // A stored mask of 0 counts as no switches received, so PrepareGroupData leaves out its switch
    // pass.
    m_bSwitchesReceived = m_nSwitchBits != 0;
    // Kept for ShowOrHide, which publishes this group when the results are shown again.
    m_savedGroup = data.m_resultGroup;
    SendSyncMessage(s_nPelvicFloorSideId, s_nMsgLoaded, 0, 0);
}
