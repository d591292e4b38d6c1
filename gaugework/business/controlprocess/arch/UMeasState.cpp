/*
 * Gives the states of the measurement manager their common ground: a message a state does not act
 * on goes to the root controller of the control tree, and small helpers drive the key lamps, the
 * menu flag and the preparation for entry through synchronous messages.
 */
#include "UMeasState.h"

#include "UMeasControlRootElement.h"
#include "UMeasManager.h"
#include "UObject.h"

#include <cstdint>

namespace
{
constexpr int s_nUICenterId = 0x1000002;
constexpr int s_nMsgSetFunctionsOff = 16781347;
constexpr int s_nLayerId = 2469;
constexpr int s_nMsgResultViewEntry = 26323;
constexpr int s_nMenuManagerId = 2474;
constexpr int s_nMsgMenuFlag = 26244;

// wParam: the number of ids in the low byte, the off flag in the high byte.
void SendKeyLamp(int32_t n_function, bool b_off)
{
    int32_t n_id = n_function;
    // Lighting a key gives 0x001 and putting it out gives 0x101: one id in the low byte, the flag
    // in the byte above.
    const short n_wparam = static_cast<short>((b_off ? 0x100 : 0) | 1);
    UObject sender;
    // The lParam is the address of a local variable, so the id can be read only while this
    // synchronous call runs.
    sender.SendSyncMessage(s_nUICenterId, s_nMsgSetFunctionsOff, n_wparam,
                           static_cast<long long>(reinterpret_cast<intptr_t>(&n_id)));
}
} // namespace

void UMeasState::OnMessage(UMessage* p_msg) { m_pMeasManager->GetRootController()->OnMessage(p_msg); }

void UMeasState::LightTraceKey() { SendKeyLamp(s_nTraceKey, false); }
void UMeasState::UnlightTraceKey() { SendKeyLamp(s_nTraceKey, true); }
void UMeasState::LightCaliperKey() { SendKeyLamp(s_nCaliperKey, false); }
void UMeasState::UnlightCaliperKey() { SendKeyLamp(s_nCaliperKey, true); }

void UMeasState::SetMenuFlag(long long n_value)
{
    UObject sender;
    sender.SendSyncMessage(s_nMenuManagerId, s_nMsgMenuFlag, 4, n_value);
}

void UMeasState::PrepareEntry()
{
    m_pMeasManager->ResubscribeEscape();
    UObject sender;
    sender.SendSyncMessage(s_nLayerId, s_nMsgResultViewEntry, 1, 0);
}
