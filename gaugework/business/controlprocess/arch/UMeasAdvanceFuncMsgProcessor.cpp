/*
 * Translates messages from outside into hook calls for one advanced function and drives the
 * measurement manager on its behalf. Entering and leaving take two steps: a request or a hidden
 * image only announces the change to the page, and the active flag moves when function event 1 or
 * 6 arrives. While the function is inactive, most messages are dropped at the door. EnterMeasItem
 * remembers the current item and ruler type, which the later begin and end messages use to call
 * the item hooks and to switch the function keys.
 */
#include "UMeasAdvanceFuncMsgProcessor.h"

#include "UBaseMeasOpDef.h"
#include "UChannelMng.h"
#include "UDataBaseDataStrategy.h"
#include "UException.h"
#include "UMeasControllerGenerator.h"
#include "UMeasDataManager.h"
#include "UMeasDefManagerEx.h"
#include "UMessage.h"
#include "UDBMeasManage.h"
#include "UStepController.h"
#include "UStrLogItem.h"
#include "USysLog.h"

#include <vector>

namespace
{
constexpr const char* s_szAdvanceFuncLogger = "zuvavir.application";
constexpr int s_nAdvanceFuncMeasManagerId = 2471;
constexpr int s_nAdvanceFuncMenuManagerId = 2474;
constexpr int s_nAdvanceFuncLayerId = 2469;
constexpr int s_nAdvanceFuncUICenterId = 0x1000002;

constexpr int s_nAdvanceFuncMsgItemBeginEnd = 5451;
constexpr int s_nAdvanceFuncMsgImageHidden = 5559;
constexpr int s_nAdvanceFuncMsgEvent = 5566;
constexpr int s_nAdvanceFuncMsgRequest = 5567;
constexpr int s_nAdvanceFuncMsgCollectKeys = 5582;
constexpr int s_nAdvanceFuncMsgPosted = 26681;
constexpr int s_nAdvanceFuncMsgRulerType = 26676;
constexpr int s_nAdvanceFuncMsgPage = 5418;
constexpr int s_nAdvanceFuncMsgKeyState = 16781347;
constexpr int s_nAdvanceFuncMsgKeyEnable = 16781346;
constexpr int s_nAdvanceFuncMsgMenuFlag = 26244;
constexpr int s_nAdvanceFuncMsgTrace = 26113;
constexpr int s_nAdvanceFuncMsgPackage = 26129;
constexpr int s_nAdvanceFuncMsgCursor = 26176;
constexpr int s_nAdvanceFuncMsgEmptyClear = 26682;
constexpr int s_nAdvanceFuncMsgStartStudy = 26141;
constexpr int s_nAdvanceFuncMsgMenuItem = 26135;
constexpr int s_nAdvanceFuncMsgChannels = 26186;

constexpr int32_t s_nAdvanceFuncAnyRuler = 255;
constexpr int32_t s_nAdvanceFuncItem = 132924;
constexpr int32_t s_nAdvanceFuncRootOp = 101;
constexpr int32_t s_nAdvanceFuncStudyBit = 8;

// What the touch-panel page is told on entering or leaving the function.
struct AdvanceFuncPageNote
{
    int32_t nFuncId;
    uint8_t bEnter;
    uint8_t bCallerOwned;
};

// The request of message 5567.
struct AdvanceFuncRequest
{
    int32_t nFuncId;
    const UGUID* pImageId;
};

template <class T>
T* AdvanceFuncFromParam(long long n_param)
{
    // Message parameters carry addresses as integers; going through intptr_t keeps the conversion
    // at pointer width. The type is not checked, so sender and receiver must agree on it for each
    // message number.
    return reinterpret_cast<T*>(static_cast<intptr_t>(n_param));
}

long long AdvanceFuncToParam(const void* p_value)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p_value));
}

bool AdvanceFuncIsOpNode(const UBaseMeasOpDef* p_op)
{
    if (p_op == nullptr)
        return false;
    const int n_type = p_op->GetNodeType();
    // Only the node types 10 to 12, 30 to 33 and 40 to 42 pass; type 20, for example, is refused.
    return (n_type >= 10 && n_type <= 12) || (n_type >= 30 && n_type <= 33) || (n_type >= 40 && n_type <= 42);
}

// The operation of an item id: 101 is the definition root; other ids must
// name a study, measurement or calculation operation.
UBaseMeasOpDef* AdvanceFuncOpOf(int32_t n_item_id)
{
    UBaseMeasOpDef* p_op = UMeasDefManagerEx::GetInstance()->GetOpItemById(n_item_id);
    // The root is returned before the node type test, so its type does not matter; it may still be
    // null.
    if (n_item_id == s_nAdvanceFuncRootOp)
        return p_op;
    return AdvanceFuncIsOpNode(p_op) ? p_op : nullptr;
}
} // namespace

UMeasAdvanceFuncMsgProcessor::UMeasAdvanceFuncMsgProcessor(UObject* p_parent, int n_object_id)
    : UObject(p_parent, n_object_id)
{
    SubscribeMessage(s_nAdvanceFuncMsgItemBeginEnd);
    SubscribeMessage(s_nAdvanceFuncMsgEvent);
    SubscribeMessage(s_nAdvanceFuncMsgRequest);
    SubscribeMessage(s_nAdvanceFuncMsgImageHidden);
    SubscribeMessage(s_nAdvanceFuncMsgCollectKeys);
}

UMeasAdvanceFuncMsgProcessor::~UMeasAdvanceFuncMsgProcessor()
{
    // Subscriptions end before the members that the handlers read are destroyed.
    UnSubscribeAll();
    m_mapFuncKeys.clear();
}

// The base offers no keys; it empties the caller's set so that leftovers are not taken for this
// function's keys.
void UMeasAdvanceFuncMsgProcessor::CollectFuncKeys(std::set<int32_t>& set_keys) { set_keys.clear(); }

const char* UMeasAdvanceFuncMsgProcessor::GetFuncName() const { return "Meas Advance Func Base"; }

void UMeasAdvanceFuncMsgProcessor::HandleSyncMessage(UMessage* p_msg)
{
    // A null message is reported and nothing is read from it.
    if (p_msg == nullptr)
    {
        UException::Assert("pMsg", "", __FILE__, __LINE__);
        return;
    }
    const int n_message = p_msg->Message;
    // While inactive, only function events, requests and posted commands get through. Events and
    // requests must, since they are what starts the function; the rest, including messages meant
    // for the base class, is dropped here.
    if (!m_bActive && n_message != s_nAdvanceFuncMsgEvent && n_message != s_nAdvanceFuncMsgRequest &&
        n_message != s_nAdvanceFuncMsgPosted)
        return;
    switch (n_message)
    {
    case s_nAdvanceFuncMsgItemBeginEnd:
        OnItemBeginEnd(p_msg);
        break;
    case s_nAdvanceFuncMsgImageHidden:
    {
        const auto* p_image = AdvanceFuncFromParam<const UGUID>(p_msg->LParam);
        // Only the image remembered from the enter request ends the function; hiding another image
        // has no effect.
        if (p_image != nullptr && *p_image == m_imageId && m_bActive)
        {
            // The reason is set before the announcement, so that a function event 10 sent in
            // answer finds it and does not replace it with 1. The function stays active until
            // event 6.
            m_nExitReason = 2;
            AnnounceFunc(false);
        }
        break;
    }
    case s_nAdvanceFuncMsgEvent:
        OnFuncEvent(p_msg);
        break;
    case s_nAdvanceFuncMsgRequest:
        OnOuterRequest(p_msg);
        break;
    case s_nAdvanceFuncMsgCollectKeys:
        // Several functions may receive this message, so the set is filled only when the id is
        // this function's own.
        if (p_msg->WParam == m_nFuncId)
        {
            if (auto* p_keys = AdvanceFuncFromParam<std::set<int32_t>>(p_msg->LParam))
                CollectFuncKeys(*p_keys);
        }
        break;
    case s_nAdvanceFuncMsgPosted:
        OnPostedCommand(p_msg->WParam, p_msg->LParam);
        break;
    default:
        UObject::HandleSyncMessage(p_msg);
        break;
    }
}

void UMeasAdvanceFuncMsgProcessor::OnItemBeginEnd(const UMessage* p_msg)
{
    const auto* p_items = AdvanceFuncFromParam<const std::vector<int32_t>>(p_msg->LParam);
    // The first id of the list counts; without a list, or with an empty one, the item last given
    // to EnterMeasItem is used.
    const int32_t n_item = (p_items != nullptr && !p_items->empty()) ? p_items->front() : m_nCurItemId;
    const int32_t n_ruler = m_nCurRulerType;
    // Receivers get the address of a copy, so whatever they write there reaches neither the member
    // nor the hooks below. The message goes out for a begin as well as for an end.
    int32_t n_ruler_copy = m_nCurRulerType;
    PublishMessage(s_nAdvanceFuncMsgRulerType, 0, AdvanceFuncToParam(&n_ruler_copy));
    if (p_msg->WParam != 0)
    {
        // The hook runs before the keys are lit, so changes it makes to the key map already count
        // for this item.
        OnMeasItemBegin(n_item, n_ruler);
        LightKeysForItem(n_item, n_ruler);
    }
    else
    {
        OnMeasItemEnd(n_item, n_ruler);
    }
}

void UMeasAdvanceFuncMsgProcessor::OnFuncEvent(const UMessage* p_msg)
{
    // The event names its function in LParam; events of other functions are ignored.
    if (p_msg->LParam != m_nFuncId)
        return;
    const int n_type = p_msg->WParam;
    // Before event 1 only the events 0, 1, 8 and 10 are accepted; event 6, for example, cannot run
    // the exit hook of a function that was not entered.
    if (!m_bActive && n_type != 0 && n_type != 1 && n_type != 8 && n_type != 10)
        return;
    switch (n_type)
    {
    case 0:
        OnOuterEvent0();
        break;
    case 1:
        // The old exit reason is cleared and the function made active first, so that the hook can
        // already receive the messages its own work causes.
        m_nExitReason = 0;
        m_bActive = true;
        OnEnterFunc();
        break;
    case 2:
        OnOuterEvent2();
        break;
    case 5:
        OnOuterEvent5();
        break;
    case 6:
        // Made inactive before the hook, so item and key messages caused by the cleanup are
        // dropped.
        m_bActive = false;
        OnExitFunc();
        break;
    case 7:
        OnOuterEvent7();
        break;
    case 8:
        OnOuterEvent8();
        break;
    case 9:
        OnOuterEvent9();
        break;
    case 10:
        // Reason 1 is only the default. After a hidden image or an exit request the reason is 2
        // and stays 2; it returns to 0 with the next event 1.
        if (m_nExitReason == 0)
            m_nExitReason = 1;
        OnOuterEvent10();
        break;
    default:
        break;
    }
}

void UMeasAdvanceFuncMsgProcessor::OnOuterRequest(const UMessage* p_msg)
{
    const auto* p_request = AdvanceFuncFromParam<const AdvanceFuncRequest>(p_msg->LParam);
    if (p_request == nullptr || p_request->nFuncId != m_nFuncId)
        return;
    // A request that asks for the present state, such as entering an active function, does
    // nothing.
    if (p_msg->WParam == 0 && !m_bActive)
    {
        // The image is remembered so that hiding it can end the function later; a null address
        // leaves the previous id in place.
        if (p_request->pImageId != nullptr)
            m_imageId = *p_request->pImageId;
        AnnounceFunc(true);
    }
    else if (p_msg->WParam == 1 && m_bActive)
    {
        m_nExitReason = 2;
        AnnounceFunc(false);
    }
}

// Tells the page and the log only. The active flag is left alone, because it follows the function
// events 1 and 6.
void UMeasAdvanceFuncMsgProcessor::AnnounceFunc(bool b_enter)
{
    AdvanceFuncPageNote note{m_nFuncId, static_cast<uint8_t>(b_enter ? 1 : 0), 1};
    PublishMessage(s_nAdvanceFuncMsgPage, 3, AdvanceFuncToParam(&note));
    USysLog::Instance()->Info(s_szAdvanceFuncLogger,
                              UStrLogItem(b_enter ? "[meas][%s] enter function by outer event."
                                                  : "[meas][%s] exit function by outer event.",
                                          GetFuncName()));
}

void UMeasAdvanceFuncMsgProcessor::LightKeysForItem(int32_t n_item_id, int32_t n_ruler_type)
{
    // Each key gets a state, on or off, so keys lit for the previous item go dark without a
    // separate step.
    for (const auto& [n_key, entry] : m_mapFuncKeys)
    {
        bool b_on = false;
        // The ruler type 255 matches on either side. A key for ruler type 3 lights when its item
        // is measured with 3 or 255 and not with 5, unless the item is also among its related
        // items, where the ruler type is not compared.
        if (entry.nItemId == n_item_id &&
            (n_ruler_type == s_nAdvanceFuncAnyRuler || entry.nRulerType == s_nAdvanceFuncAnyRuler ||
             entry.nRulerType == n_ruler_type))
            b_on = true;
        else if (entry.setRelatedItems.count(n_item_id) != 0)
            b_on = true;
        SetFuncKeyState(b_on, entry.nFuncKeyId);
    }
}

void UMeasAdvanceFuncMsgProcessor::OnMeasItemEnd(int32_t n_item_id, int32_t)
{
    // Without an item there is nothing to end, and the keys keep their state.
    if (n_item_id == -1)
        return;
    // Back to the idle state: only keys marked with -1 stay lit. An override that does not call
    // this version must reset the keys itself.
    for (const auto& [n_key, entry] : m_mapFuncKeys)
        SetFuncKeyState(entry.nItemId == -1 || entry.setRelatedItems.count(-1) != 0, entry.nFuncKeyId);
}

void UMeasAdvanceFuncMsgProcessor::SetFuncKeyState(bool b_on, int32_t n_func_key_id)
{
    // The state message takes the address of a key list, here with one element, while the enable
    // message below takes the key id itself.
    int32_t a_keys[1] = {n_func_key_id};
    const short n_wparam = static_cast<short>(b_on ? 0x001 : 0x101);
    SendSyncMessage(s_nAdvanceFuncUICenterId, s_nAdvanceFuncMsgKeyState, n_wparam, AdvanceFuncToParam(a_keys));
    // Lighting a key also enables it; switching it off sends no second message.
    if (b_on)
        SendSyncMessage(s_nAdvanceFuncUICenterId, s_nAdvanceFuncMsgKeyEnable, 0, n_func_key_id);
}

void UMeasAdvanceFuncMsgProcessor::EnterMeasItem(int32_t n_item_id, int32_t n_ruler_type, bool b_notify)
{
    // Stored before anything is sent, because a begin message without an item list falls back on
    // these two values.
    m_nCurItemId = n_item_id;
    m_nCurRulerType = n_ruler_type;
    OnBeforeEnterMeasItem(n_item_id, n_ruler_type, b_notify);
    // The managers are prepared only on the first entry. This class does not clear the flag again,
    // so later entries skip the block and OnFirstMeasEntry with it.
    if (!m_bManagerSwitchedOn)
    {
        SendSyncMessage(s_nAdvanceFuncMenuManagerId, s_nAdvanceFuncMsgMenuFlag, 4, 0);
        SendSyncMessage(s_nAdvanceFuncMeasManagerId, s_nAdvanceFuncMsgTrace, 1, 0);
        OnFirstMeasEntry();
        SendSyncMessage(s_nAdvanceFuncMeasManagerId, s_nAdvanceFuncMsgPackage, 1, -1);
        m_bManagerSwitchedOn = true;
    }
    SendSyncMessage(s_nAdvanceFuncLayerId, s_nAdvanceFuncMsgCursor, 0, 1);
    if (b_notify)
        SendSyncMessage(s_nAdvanceFuncMeasManagerId, s_nAdvanceFuncMsgEmptyClear, 0, 0);
    UBaseMeasOpDef* p_op = AdvanceFuncOpOf(n_item_id);
    // An unknown id ends here, after the preparations above and with the id already stored as
    // current.
    if (p_op == nullptr)
        return;
    if ((p_op->GetOpType() & s_nAdvanceFuncStudyBit) != 0)
    {
        // A study is started through a list of ids, and the ruler type plays no part in it. The
        // list is local, so the receiver must read it during the synchronous call.
        std::vector<int32_t> vec_ids{n_item_id};
        SendSyncMessage(s_nAdvanceFuncMeasManagerId, s_nAdvanceFuncMsgStartStudy, 0, AdvanceFuncToParam(&vec_ids));
        return;
    }
    int32_t n_ruler = n_ruler_type;
    // With 255 the caller leaves the choice to the definition; any other ruler type overrides it.
    if (n_ruler == s_nAdvanceFuncAnyRuler)
        n_ruler = p_op->GetRulerType();
    SendSyncMessage(s_nAdvanceFuncMeasManagerId, s_nAdvanceFuncMsgMenuItem, static_cast<short>(n_ruler), n_item_id);
}

UStepController* UMeasAdvanceFuncMsgProcessor::CreateFuncController(UObject* p_parent)
{
    UBaseMeasOpDef* p_op = AdvanceFuncOpOf(s_nAdvanceFuncItem);
    const int16_t n_ruler = static_cast<int16_t>(p_op != nullptr ? p_op->GetRulerType() : s_nAdvanceFuncAnyRuler);
    // A static method has no object of its own to send from, so a temporary one asks the layer;
    // the answer is the channel manager's address.
    UObject asker(nullptr, 0);
    auto* p_channels = AdvanceFuncFromParam<UChannelMng>(
        asker.SendSyncMessage(s_nAdvanceFuncLayerId, s_nAdvanceFuncMsgChannels, 0, 0));
    // Channel 0 stands in when the layer returns no channel manager.
    const int16_t n_channel = p_channels != nullptr ? p_channels->AssignAvailableChannel() : 0;
    UDataBaseDataStrategy strategy;
    // The controller is set up to work on the measurement store that is current at the time of
    // this call.
    strategy.SetDataSource(UMeasDataManager::Instance()->GetCurMeasDB());
    UMeasControllerGenerator generator;
    if (AdvanceFuncOpOf(s_nAdvanceFuncItem) == nullptr)
        return nullptr;
    return generator.CreateMeasController(p_parent, s_nAdvanceFuncItem, n_ruler, n_channel, true,
                                          static_cast<CALCITEMMEASMETHOD>(1), &strategy);
}
