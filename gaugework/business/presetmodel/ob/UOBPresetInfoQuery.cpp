/*
 * Turns each query or change into a message to the formula preset object, a system preset access
 * or a call on the host's accessor. Small values travel inside the message, while lists and
 * records travel as addresses of the caller's data, which works because the sends are synchronous.
 * GetGADefaultFormula is the exception: off the main task it posts a record to the pipe and blocks
 * on an event until the answer is there. Setters of formula data leave saving to SaveObPresetData,
 * except SetFGItemPrint, which saves itself.
 */
#include "UOBPresetInfoQuery.h"

#include "OSFunctions.h"
#include "OSMessagePipe.h"
#include "RudevUrudev.h"
#include "UEvent.h"
#include "UGACalculator.h"
#include "UGACalculatorMng.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMessage.h"
#include "UOBFormulaSDPreset.h"
#include "UObCustomTablePreSvr.h"
#include "UObFormulaPreSvr.h"
#include "UPresetModelUtil.h"
#include "USystemPresetProvider.h"

#include <cstdint>

namespace
{
using Svr = UObFormulaPreSvr;

// n_wparam has only 16 bits, so whole item ids travel in n_lparam or inside the payload.
long long SendToFormula(int n_msg, short n_wparam, long long n_lparam)
{
    return UPresetModelUtil::Send(Svr::s_nObjectId, n_msg, n_wparam, n_lparam);
}

long long SendToFormula(int n_msg, const void* p_payload)
{
    return SendToFormula(n_msg, 0, UPresetModelUtil::Address(p_payload));
}

// Fetched afresh for each call and not kept; it can be null, so the callers below test it.
UMeasPresetInfoAccessor* Accessor() { return UMeasPresetInfoAccessorMng::Instance()->GetAccessor(); }

// Copies the text, so the result no longer depends on the memory the answer points to. A null
// answer becomes an empty string.
std::string TextOf(long long n_answer)
{
    const char* sz = UPresetModelUtil::Pointer<const char>(n_answer);
    return sz != nullptr ? std::string(sz) : std::string();
}

// What a thread off the main task hands to the formula preset object: the
// event to set, the item and the answer. The layout is the one the object
// reads (three 64-bit words).
struct GADefaultFormulaRequest
{
    int64_t nEvent;
    int64_t nItemId;
    int64_t nAnswer;
};
static_assert(sizeof(GADefaultFormulaRequest) == 24);
} // namespace

void UOBPresetInfoQuery::SaveObPresetData()
{
    SendToFormula(Svr::MSG_SAVE, 0, 0);
    UPresetModelUtil::Send(UObCustomTablePreSvr::s_nObjectId, UObCustomTablePreSvr::MSG_SAVE, 0, 0LL);
}

int UOBPresetInfoQuery::GetGAMeasItem(ItemList& vec_items)
{
    return static_cast<int>(SendToFormula(Svr::MSG_ASK_GA_ITEMS, &vec_items));
}

int UOBPresetInfoQuery::GetFGMeasItem(ItemList& vec_items)
{
    return static_cast<int>(SendToFormula(Svr::MSG_ASK_FG_ITEMS, &vec_items));
}

int UOBPresetInfoQuery::GetFWMeasItem(ItemList& vec_items)
{
    return static_cast<int>(SendToFormula(Svr::MSG_ASK_FW_ITEMS, &vec_items));
}

void UOBPresetInfoQuery::SetGAMeasItem(const ItemList& vec_items) { SendToFormula(Svr::MSG_SET_GA_ITEMS, &vec_items); }

void UOBPresetInfoQuery::SetFGMeasItem(const ItemList& vec_items) { SendToFormula(Svr::MSG_SET_FG_ITEMS, &vec_items); }

void UOBPresetInfoQuery::SetFWMeasItem(const ItemList& vec_items) { SendToFormula(Svr::MSG_SET_FW_ITEMS, &vec_items); }

int UOBPresetInfoQuery::GetFWUnitMode() { return static_cast<int>(SendToFormula(Svr::MSG_ASK_FW_UNIT, 0, 0)); }

void UOBPresetInfoQuery::SetFWUnitMode(int n_mode) { SendToFormula(Svr::MSG_SET_FW_UNIT, 0, n_mode); }

int UOBPresetInfoQuery::GetFWGPFormula() { return static_cast<int>(SendToFormula(Svr::MSG_ASK_FW_GP_FORMULA, 0, 0)); }

void UOBPresetInfoQuery::SetFWGPFormula(int n_formula) { SendToFormula(Svr::MSG_SET_FW_GP_FORMULA, 0, n_formula); }

int UOBPresetInfoQuery::GetFWGPType()
{
    int32_t n_type = 0;
    unsigned n_size = sizeof(n_type);
    if (!USystemPresetProvider().GetValueByTag(s_nTagFWGPType, &n_type, &n_size))
        return 0;
    return n_type;
}

void UOBPresetInfoQuery::SetFWGPType(int n_type)
{
    // The fixed-width copy keeps the stored value at four bytes, the size GetFWGPType offers when
    // it reads the tag back.
    const int32_t n_value = n_type;
    USystemPresetProvider().SaveValueByTag(s_nTagFWGPType, &n_value, sizeof(n_value), true);
}

bool UOBPresetInfoQuery::IsFWGADisplay() { return SendToFormula(Svr::MSG_ASK_FW_GA_DISPLAY, 0, 0) != 0; }

void UOBPresetInfoQuery::SetFWGADisplay(bool b_display)
{
    SendToFormula(Svr::MSG_SET_FW_GA_DISPLAY, 0, b_display ? 1 : 0);
}

std::string UOBPresetInfoQuery::GetGADefaultFormula(int n_item_id)
{
    // The synchronous send is used on the main task only; another thread must let the main task do
    // the lookup.
    if (OS_Current_Task_Id() != RudevUrudev::GetMainTaskThreadID())
        return AskGADefaultFormulaFromThread(n_item_id);
    // The cast to unsigned keeps a negative id from being sign-extended: -1 goes out as
    // 4294967295, not as a 64-bit -1.
    return TextOf(SendToFormula(Svr::MSG_ASK_GA_DEFAULT_FORMULA, 0, static_cast<uint32_t>(n_item_id)));
}

// Sends the address of a request on this stack through the pipe, sleeps until the event is set,
// then reads the answer out of the same request. The main task must be free to read its pipe
// meanwhile; if it is itself waiting for the calling thread, neither goes on.
std::string UOBPresetInfoQuery::AskGADefaultFormulaFromThread(int n_item_id)
{
    // Nobody would set the event: no formula preset object listens to the
    // pipe's records, or there is no pipe the main task reads.
    void* p_pipe = RudevUrudev::GetPipeInfoToMainTask();
    if (!Svr::IsAnsweringFromPipe() || p_pipe == nullptr)
        return {};
    // The event and the request live in this stack frame and are reached by address from the main
    // task. Once the record is sent, the function must not return before the event is set, or the
    // answer would be written into a dead frame; a wait that gives up early would break this.
    UOperationSystem::UEvent event(false, false);
    GADefaultFormulaRequest request{UPresetModelUtil::Address(&event), static_cast<uint32_t>(n_item_id), 0};
    UMessage record = MakeMessage(nullptr, 0, Svr::MSG_ASK_GA_DEFAULT_FORMULA, 1, UPresetModelUtil::Address(&request));
    record.Receiver = 0;
    // A refused record (the pipe full) would never be answered either.
    if (OS_Send_To_Pipe(p_pipe, &record, static_cast<int>(sizeof(record)), 0) != 0)
        return {};
    std::string str_answer;
    if (event.WaitFor(0xFFFFFFFFu) == 0)
    {
        // The answer is read only after a successful wait; until then nAnswer is still the 0 set
        // above.
        event.Clear();
        str_answer = TextOf(request.nAnswer);
    }
    return str_answer;
}

const char* UOBPresetInfoQuery::GetFGDefaultFormula(int n_item_id)
{
    return UPresetModelUtil::Pointer<const char>(
        SendToFormula(Svr::MSG_ASK_FG_DEFAULT_FORMULA, 0, static_cast<uint32_t>(n_item_id)));
}

const char* UOBPresetInfoQuery::GetFWDefaultFormula(int n_item_id)
{
    return UPresetModelUtil::Pointer<const char>(
        SendToFormula(Svr::MSG_ASK_FW_DEFAULT_FORMULA, 0, static_cast<uint32_t>(n_item_id)));
}

void UOBPresetInfoQuery::SetSDPreset(int n_item_id, std::string str_formula, int n_table_type, int n_sd_type)
{
    // The record can be a local because the send returns only after the object has handled it.
    UOBFormulaSDPreset preset;
    preset.nItemId = n_item_id;
    preset.strAuthorId = std::move(str_formula);
    preset.eTableType = n_table_type;
    preset.nSDType = n_sd_type;
    // The short parameter carries just the low 16 bits of the id, so 70000 arrives there as 4464;
    // the full id is in preset.nItemId.
    SendToFormula(Svr::MSG_SET_FORMULA_SD, static_cast<short>(n_item_id & 0xFFFF), UPresetModelUtil::Address(&preset));
    // Has to follow the send, otherwise the calculator would reread the presets before the new SD
    // type is in them.
    if (UGACalculator* p_calculator = UGACalculatorMng::GetInstance()->GetCalculator())
        p_calculator->ReLoadSDPresets();
}

bool UOBPresetInfoQuery::IsFWItemDisplay(int n_item_id)
{
    return SendToFormula(Svr::MSG_ASK_FW_ITEM_DISPLAY, 0, static_cast<uint32_t>(n_item_id)) != 0;
}

bool UOBPresetInfoQuery::IsFGItemPrint(int n_item_id)
{
    return SendToFormula(Svr::MSG_ASK_FG_ITEM_PRINT, 0, static_cast<uint32_t>(n_item_id)) != 0;
}

void UOBPresetInfoQuery::SetFGItemPrint(int n_item_id, bool b_print)
{
    // Here the flag takes the short parameter and the item id the long one, unlike the FW setters
    // above, which put their value in the long one.
    SendToFormula(Svr::MSG_SET_FG_ITEM_PRINT, b_print ? 1 : 0, static_cast<uint32_t>(n_item_id));
    // Saves the formula object alone; pending custom table changes still wait for
    // SaveObPresetData.
    SendToFormula(Svr::MSG_SAVE, 0, 0);
}

bool UOBPresetInfoQuery::IsSdDisplay()
{
    UMeasPresetInfoAccessor* p_accessor = Accessor();
    return p_accessor != nullptr && p_accessor->IsSdDisplay();
}

void UOBPresetInfoQuery::SetSdDisplay(bool b_display)
{
    if (UMeasPresetInfoAccessor* p_accessor = Accessor())
        p_accessor->SetSdDisplay(b_display);
}

bool UOBPresetInfoQuery::IsEddDisplay()
{
    UMeasPresetInfoAccessor* p_accessor = Accessor();
    return p_accessor != nullptr && p_accessor->IsEddDisplay();
}

void UOBPresetInfoQuery::SetEddDisplay(bool b_display)
{
    if (UMeasPresetInfoAccessor* p_accessor = Accessor())
        p_accessor->SetEddDisplay(b_display);
}

int UOBPresetInfoQuery::GetGACycleForEddCalc()
{
    UMeasPresetInfoAccessor* p_accessor = Accessor();
    return p_accessor != nullptr ? p_accessor->GetGACycleForEDD() : -1;
}

void UOBPresetInfoQuery::SetGACycleForEDD(int n_cycle)
{
    if (UMeasPresetInfoAccessor* p_accessor = Accessor())
        p_accessor->SetGACycleForEDD(n_cycle);
}
