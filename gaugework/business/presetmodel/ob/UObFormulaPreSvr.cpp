/*
 * Keeps the chosen formula of each measurement item in three lists (GA, FG and FW), with the unit
 * settings and default SD types beside them, and answers for them by message. Built-in FW defaults
 * come first and database rows are laid over them; later changes stay in memory until MSG_SAVE.
 * Several queries check the stored choice against what the calculator offers at that moment, and
 * so may rewrite the list they read. GA and FG queries first pass their lists to the calculator
 * through InitOBTable. Two messages also arrive by subscription and can set an event when done.
 */
#include "UObFormulaPreSvr.h"

#include "UEFWDefManager.h"
#include "UEvent.h"
#include "UException.h"
#include "UGACalculator.h"
#include "UGACalculatorMng.h"
#include "UHCCACCDefManager.h"
#include "UMessage.h"
#include "UObAuthorList.h"
#include "UOBFGFormulaMapPersist.h"
#include "UOBFWFormulaMapPersist.h"
#include "UOBFormulaSDPresetPersist.h"
#include "UOBGAFormulaMapPersist.h"
#include "UOBSingleValuePersist.h"
#include "UObFormulaSaver.h"
#include "UObTableItem.h"
#include "UPresetDataReader.h"
#include "UPresetLoadDataMsg.h"
#include "UPresetMsg.h"
#include "UPresetUpdateDataMsg.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace
{
constexpr int kDatabaseServiceId = 2480;
constexpr const char* kDefaultEFWFormula = "OB.EFW_Tokyo";
// Preferred replacements of a default formula that is no longer offered.
constexpr const char* kHadlockAuthors[] = {"MOPID.OB.CRL_Hadlock", "MOPID.OB.BPD_Hadlock", "MOPID.OB.HC_Hadlock",
                                           "MOPID.OB.AC_Hadlock", "MOPID.OB.FL_Hadlock"};

long long Address(const void* p) { return static_cast<long long>(reinterpret_cast<std::intptr_t>(p)); }

// The reverse of Address. The cast is unchecked, so T must be the type that the sender of this
// message used.
template <class T>
T* Payload(const UMessage* p_msg)
{
    return reinterpret_cast<T*>(static_cast<std::intptr_t>(p_msg->LParam));
}

// Takes the low 32 bits of LParam as a signed id. HandleSyncMessage does this for every message,
// so for those carrying a pointer the result has no meaning and is not used.
int32_t ItemIdOf(const UMessage* p_msg) { return static_cast<int32_t>(p_msg->LParam & 0xFFFFFFFF); }

bool IsEFWItem(int32_t n_id)
{
    return std::find(std::begin(UEFWDefManager::m_sEFWItemId), std::end(UEFWDefManager::m_sEFWItemId), n_id) !=
           std::end(UEFWDefManager::m_sEFWItemId);
}

bool IsHCCACCItem(int32_t n_id)
{
    return std::find(std::begin(UHCCACCDefManager::m_sHCCACCItemId), std::end(UHCCACCDefManager::m_sHCCACCItemId),
                     n_id) != std::end(UHCCACCDefManager::m_sHCCACCItemId);
}

UGACalculator* Calculator() { return UGACalculatorMng::GetInstance()->GetCalculator(); }

// Compares the exact text. The loop is bounded by the array size as well as by nCount, so a count
// above s_nMaxAuthors does not lead past the array.
bool ListHolds(const UObAuthorList& list, const std::string& str_author)
{
    for (int32_t i = 0; i < list.nCount && i < UObAuthorList::s_nMaxAuthors; ++i)
        if (str_author == list.arrAuthors[i].szAuthorId)
            return true;
    return false;
}

// Every row of a table, through the database service; the reader holds them.
void ReadAll(UPresetDataReader& reader)
{
    UPresetLoadDataMsg msg;
    msg.m_pReader = &reader;
    UObject sender(nullptr, 0);
    sender.SendSyncMessage(kDatabaseServiceId, PRESET_MSG_LOAD_DATA, 0, Address(&msg));
}

// Lays the rows of one map table over the list by item id: a known item gets its three values
// overwritten, an unknown one is appended. Items without a row keep what they had, which is how
// the built-in FW defaults survive. Of two rows with the same id, the later one's values remain.
template <class Record>
void MergeMapRows(UObFormulaPreSvr::ItemList& vec_list)
{
    Record prototype;
    UPresetDataReader reader(&prototype);
    ReadAll(reader);
    for (bool b_more = reader.HasData(); b_more; b_more = reader.Next())
    {
        const auto* p_row = dynamic_cast<const Record*>(*reader);
        if (p_row == nullptr)
            continue;
        const UOBFormulaMapPersist::Data& d = p_row->m_Data;
        auto it = std::find_if(vec_list.begin(), vec_list.end(),
                               [&](const Ob_Formula_Item& e) { return e.nMeasId == d.nItemId; });
        if (it == vec_list.end())
            vec_list.push_back({d.nItemId, d.strDefaultFormaulId, d.bIsDisplay, d.bIsItemIntrinsic});
        else
        {
            it->strAuthorId = d.strDefaultFormaulId;
            it->IsDisplay = d.bIsDisplay;
            it->IsItemIntrinsic = d.bIsItemIntrinsic;
        }
    }
}

// Item, author and table type form the key. nSDType is the value and is left out, so a preset with
// a changed SD type still finds its entry.
bool SamePreset(const UOBFormulaSDPreset& a, const UOBFormulaSDPreset& b)
{
    return a.nItemId == b.nItemId && a.strAuthorId == b.strAuthorId && a.eTableType == b.eTableType;
}
} // namespace

std::atomic<int> UObFormulaPreSvr::s_nPipeAnswerers{0};

UObFormulaPreSvr::UObFormulaPreSvr(UObject* p_parent, int n_id) : UObject(p_parent, n_id)
{
    // The defaults must be in m_vecFW before the rows are merged. The other way round, a stored
    // item would get a second entry holding the default formula.
    SetFWHCCACCDefaultData();
    ReadData();
    SubscribeMessage(MSG_COLLECT_SR_DATA);
    SubscribeMessage(MSG_ASK_GA_DEFAULT_FORMULA);
    // Raised after both subscriptions are made and lowered in the destructor before they are
    // dropped, so the object is counted only while it can be reached by them.
    ++s_nPipeAnswerers;
}

UObFormulaPreSvr::~UObFormulaPreSvr()
{
    --s_nPipeAnswerers;
    UnSubscribeAll();
}

void UObFormulaPreSvr::SetDefaultData()
{
    // -1 means that no GA unit waits to be handed over; OnMsgAskFWUnit acts only on 1 and 2.
    m_nGAUnit = -1;
    m_nGACycle = s_nDefaultGACycle;
    SetFWHCCACCDefaultData();
}

// Appends one entry per item without looking for an existing one. All start as displayed and not
// intrinsic. The HCC item takes the first HCC description, and the other ids of that array take
// the first ACC description.
void UObFormulaPreSvr::SetFWHCCACCDefaultData()
{
    for (int32_t n_id : UEFWDefManager::m_sEFWItemId)
        m_vecFW.push_back({n_id, kDefaultEFWFormula, true, false});
    for (int32_t n_id : UHCCACCDefManager::m_sHCCACCItemId)
    {
        const char* sz_formula = n_id == UHCCACCDefManager::s_nHCcItemId
                                     ? UHCCACCDefManager::m_sHCCDefDescription[0].szFormulaId
                                     : UHCCACCDefManager::m_sACCDefDescription[0].szFormulaId;
        m_vecFW.push_back({n_id, sz_formula, true, false});
    }
}

void UObFormulaPreSvr::ReadData()
{
    MergeMapRows<UOBGAFormulaMapPersist>(m_vecGA);
    MergeMapRows<UOBFGFormulaMapPersist>(m_vecFG);
    MergeMapRows<UOBFWFormulaMapPersist>(m_vecFW);
    {
        UOBSingleValuePersist prototype;
        UPresetDataReader reader(&prototype);
        ReadAll(reader);
        // Only the first row counts. Without one, the five settings keep their present values.
        if (reader.HasData())
            if (const auto* p_row = dynamic_cast<const UOBSingleValuePersist*>(*reader))
            {
                m_nGAUnit = p_row->m_Data.nGAUnit;
                m_nGACycle = p_row->m_Data.nGACycle;
                m_nFWUnit = p_row->m_Data.nFWUnit;
                m_nFWGPFormula = p_row->m_Data.nFWGPFormula;
                m_nFWGADisplay = p_row->m_Data.nFWGADisplay;
            }
    }
    UOBFormulaSDPresetPersist prototype;
    UPresetDataReader reader(&prototype);
    ReadAll(reader);
    for (bool b_more = reader.HasData(); b_more; b_more = reader.Next())
    {
        const auto* p_row = dynamic_cast<const UOBFormulaSDPresetPersist*>(*reader);
        if (p_row == nullptr)
            continue;
        const UOBFormulaSDPreset sd{p_row->m_Data.nItemId, p_row->m_Data.strAuthorId, p_row->m_Data.nTableType,
                                    p_row->m_Data.nSDType};
        // A row whose key is already known changes just the SD type, so reading again does not
        // double the presets.
        auto it = std::find_if(m_vecSD.begin(), m_vecSD.end(), [&](const UOBFormulaSDPreset& e) { return SamePreset(e, sd); });
        if (it == m_vecSD.end())
            m_vecSD.push_back(sd);
        else
            it->nSDType = sd.nSDType;
    }
}

void UObFormulaPreSvr::SaveData()
{
    // The five settings travel as one record. It and the saver are locals, which must outlive the
    // synchronous send and do.
    const UOBSingleValuePersist single(m_nGAUnit, m_nGACycle, m_nFWUnit, m_nFWGPFormula, m_nFWGADisplay);
    UObFormulaSaver saver(m_vecGA, m_vecFG, m_vecFW, single, m_vecSD);
    UPresetUpdateDataMsg msg;
    msg.m_pSaver = &saver;
    UObject sender(nullptr, 0);
    sender.SendSyncMessage(kDatabaseServiceId, PRESET_MSG_UPDATE_DATA, 0, Address(&msg));
}

// Hands the two lists to the calculator, with wParam 1 for FG and 0 for GA. The flag makes later
// calls return at once, so each GA or FG query can simply call this first.
void UObFormulaPreSvr::InitOBTable()
{
    if (m_bOBTableInited)
        return;
    SendSyncMessage(UGACalculator::s_nObjectId, UGACalculator::MSG_INIT_PRESVR_TABLE, 1, Address(&m_vecFG));
    SendSyncMessage(UGACalculator::s_nObjectId, UGACalculator::MSG_INIT_PRESVR_TABLE, 0, Address(&m_vecGA));
    m_bOBTableInited = true;
}

void UObFormulaPreSvr::InitGPMap()
{
    InitOBTable();
    if (UGACalculator* p_calculator = Calculator())
        p_calculator->SaveGPMap();
}

// Makes sure that the stored choice is still on offer, and rewrites the caller's string if not. A
// choice found among the tables or the formulas stays as it is; otherwise a Hadlock table is
// preferred, then the first table offered.
void UObFormulaPreSvr::CorrectOneItem(int32_t n_item_id, std::string& str_formula, int n_table_msg, int n_formula_msg)
{
    // Without a calculator nothing is offered and nothing can be checked:
    // the stored choice stays rather than being wiped.
    if (Calculator() == nullptr)
        return;
    UObAuthorList tables;
    tables.nMeasId = n_item_id;
    SendSyncMessage(UGACalculator::s_nObjectId, n_table_msg, 0, Address(&tables));
    if (ListHolds(tables, str_formula))
        return;
    UObAuthorList formulas;
    formulas.nMeasId = n_item_id;
    SendSyncMessage(UGACalculator::s_nObjectId, n_formula_msg, 0, Address(&formulas));
    if (ListHolds(formulas, str_formula))
        return;
    // Replacements come from the tables alone: an item with formulas but no tables on offer ends
    // up with the empty text.
    const int32_t n_count = std::min(tables.nCount, UObAuthorList::s_nMaxAuthors);
    if (n_count <= 0)
    {
        str_formula.clear();
        return;
    }
    // The order of the offer decides, not that of kHadlockAuthors. If the tables are some other
    // author, then HC_Hadlock, then CRL_Hadlock, the choice becomes HC_Hadlock.
    for (int32_t i = 0; i < n_count; ++i)
        for (const char* sz_hadlock : kHadlockAuthors)
            if (std::strcmp(tables.arrAuthors[i].szAuthorId, sz_hadlock) == 0)
            {
                str_formula = sz_hadlock;
                return;
            }
    str_formula = tables.arrAuthors[0].szAuthorId;
}

// Unlike the GA and FG queries, this does not pass over HCC and ACC items. m_vecFW is left alone.
void UObFormulaPreSvr::CorrectAllItem()
{
    for (Ob_Formula_Item& item : m_vecGA)
        CorrectOneItem(item.nMeasId, item.strAuthorId, UGACalculator::MSG_GET_GA_TABLE_LIST,
                       UGACalculator::MSG_GET_GA_FORMULA_LIST);
    for (Ob_Formula_Item& item : m_vecFG)
        CorrectOneItem(item.nMeasId, item.strAuthorId, UGACalculator::MSG_GET_FG_TABLE_LIST,
                       UGACalculator::MSG_GET_FG_FORMULA_LIST);
}

// The result points into the vector, so it must not be kept across a change that adds, removes or
// replaces entries.
Ob_Formula_Item* UObFormulaPreSvr::FindFirst(ItemList& vec_list, int32_t n_item_id)
{
    auto it = std::find_if(vec_list.begin(), vec_list.end(), [&](const Ob_Formula_Item& e) { return e.nMeasId == n_item_id; });
    return it != vec_list.end() ? &*it : nullptr;
}

const Ob_Formula_Item* UObFormulaPreSvr::FindFirst(const ItemList& vec_list, int32_t n_item_id)
{
    // The cast only borrows the search above, which does not write; the result is const again.
    return FindFirst(const_cast<ItemList&>(vec_list), n_item_id);
}

// Corrects each entry in place and then appends a copy to vec_out, so the caller sees the
// corrected choice. What vec_out already holds stays, and the count returned is that of the stored
// list. vec_out must not be vec_list itself, since appending would invalidate the running loop.
int32_t UObFormulaPreSvr::AskItems(ItemList& vec_list, ItemList& vec_out, bool b_skip_hcc_acc, int n_table_msg,
                                   int n_formula_msg)
{
    for (Ob_Formula_Item& item : vec_list)
    {
        if (!b_skip_hcc_acc || !IsHCCACCItem(item.nMeasId))
            CorrectOneItem(item.nMeasId, item.strAuthorId, n_table_msg, n_formula_msg);
        vec_out.push_back(item);
    }
    return static_cast<int32_t>(vec_list.size());
}

int32_t UObFormulaPreSvr::OnMsgAskGAMeasItem(ItemList& vec_out)
{
    InitOBTable();
    return AskItems(m_vecGA, vec_out, true, UGACalculator::MSG_GET_GA_TABLE_LIST, UGACalculator::MSG_GET_GA_FORMULA_LIST);
}

int32_t UObFormulaPreSvr::OnMsgAskFGMeasItem(ItemList& vec_out)
{
    InitOBTable();
    return AskItems(m_vecFG, vec_out, true, UGACalculator::MSG_GET_FG_TABLE_LIST, UGACalculator::MSG_GET_FG_FORMULA_LIST);
}

// InitOBTable is not needed here, as it hands over just the GA and FG lists. HCC and ACC items are
// checked too, because the skip flag is false.
int32_t UObFormulaPreSvr::OnMsgAskFWMeasItem(ItemList& vec_out)
{
    return AskItems(m_vecFW, vec_out, false, UGACalculator::MSG_GET_EFW_LIST, UGACalculator::MSG_GET_EFW_FORMULA_LIST);
}

// Null means that the item is not in the list; the empty text means that it is, but no table was
// on offer to replace its choice. The pointer leads into the stored string, so it holds only until
// that entry or its list changes.
const char* UObFormulaPreSvr::AskDefaultFormula(ItemList& vec_list, int32_t n_item_id, int n_table_msg,
                                                int n_formula_msg)
{
    InitOBTable();
    Ob_Formula_Item* p_item = FindFirst(vec_list, n_item_id);
    if (p_item == nullptr)
        return nullptr;
    if (!IsHCCACCItem(n_item_id))
        CorrectOneItem(n_item_id, p_item->strAuthorId, n_table_msg, n_formula_msg);
    return p_item->strAuthorId.c_str();
}

const char* UObFormulaPreSvr::OnMsgAskGADefaultFormula(int32_t n_item_id)
{
    return AskDefaultFormula(m_vecGA, n_item_id, UGACalculator::MSG_GET_GA_TABLE_LIST,
                             UGACalculator::MSG_GET_GA_FORMULA_LIST);
}

const char* UObFormulaPreSvr::OnMsgAskFGDefaultFormula(int32_t n_item_id)
{
    return AskDefaultFormula(m_vecFG, n_item_id, UGACalculator::MSG_GET_FG_TABLE_LIST,
                             UGACalculator::MSG_GET_FG_FORMULA_LIST);
}

// Answers the stored choice without checking it against the calculator, and null for an id outside
// the EFW, HCC and ACC sets.
const char* UObFormulaPreSvr::OnMsgAskFWDefaultFormula(int32_t n_item_id) const
{
    if (!IsEFWItem(n_item_id) && !IsHCCACCItem(n_item_id))
        return nullptr;
    // Searches from the back, so if an item has two entries the one appended last answers.
    // FindFirst would give the earlier one.
    auto it = std::find_if(m_vecFW.rbegin(), m_vecFW.rend(), [&](const Ob_Formula_Item& e) { return e.nMeasId == n_item_id; });
    return it != m_vecFW.rend() ? it->strAuthorId.c_str() : nullptr;
}

int UObFormulaPreSvr::OnMsgAskFWMeasItemDisplay(int32_t n_item_id) const
{
    const Ob_Formula_Item* p_item = FindFirst(m_vecFW, n_item_id);
    // The conditional applies to the whole "or" expression: an unknown item answers 1, just like
    // one marked for display.
    return p_item == nullptr || p_item->IsDisplay ? 1 : 0;
}

int UObFormulaPreSvr::OnMsgAskFGMeasItemPrint(int32_t n_item_id)
{
    InitOBTable();
    const Ob_Formula_Item* p_item = FindFirst(m_vecFG, n_item_id);
    return p_item == nullptr || p_item->IsDisplay ? 1 : 0;
}

// An item that is not in the list is ignored rather than added, so the print query goes on
// answering 1 for it.
void UObFormulaPreSvr::OnMsgSetFGMeasItemPrint(int32_t n_item_id, bool b_print)
{
    if (Ob_Formula_Item* p_item = FindFirst(m_vecFG, n_item_id))
        p_item->IsDisplay = b_print;
}

void UObFormulaPreSvr::OnSetFormulaTable(ItemList& vec_list, const ItemList& vec_given)
{
    // Copied first: the caller may hand in the list itself.
    ItemList vec_copy(vec_given);
    vec_list.clear();
    vec_list.reserve(std::max<size_t>(64, vec_copy.size()));
    // A new list cancels a GA unit still waiting to be handed over, so the next OnMsgAskFWUnit
    // answers m_nFWUnit as it stands.
    m_nGAUnit = -1;
    vec_list.insert(vec_list.end(), vec_copy.begin(), vec_copy.end());
}

// This query can change state. With a GA unit of 2 and an FW unit of 0, the first call answers 2,
// stores 2 as the FW unit and sets the GA unit to -1; the second call answers 2 from m_nFWUnit.
int32_t UObFormulaPreSvr::OnMsgAskFWUnit()
{
    // A GA unit of 1 or 2 comes only from an older database: it is handed
    // over to the FW unit mode at the first query.
    if (m_nGAUnit == 1 || m_nGAUnit == 2)
    {
        const int32_t n_unit = m_nGAUnit;
        m_nFWUnit = n_unit;
        m_nGAUnit = -1;
        return n_unit;
    }
    return m_nFWUnit;
}

// The record is both question and answer: item, author and table type go in, nSDType comes out. It
// is set to -1 before the search, so a failed lookup does not leave the caller's old value
// standing.
int UObFormulaPreSvr::OnMsgAskFormulaDefaultSD(UOBFormulaSDPreset* p_sd) const
{
    if (p_sd == nullptr)
        return 0;
    p_sd->nSDType = -1;
    auto it = std::find_if(m_vecSD.begin(), m_vecSD.end(), [&](const UOBFormulaSDPreset& e) { return SamePreset(e, *p_sd); });
    if (it == m_vecSD.end())
        return 0;
    p_sd->nSDType = it->nSDType;
    return 1;
}

void UObFormulaPreSvr::OnMsgSetFormulaDefaultSD(const UOBFormulaSDPreset& sd)
{
    auto it = std::find_if(m_vecSD.begin(), m_vecSD.end(), [&](const UOBFormulaSDPreset& e) { return SamePreset(e, sd); });
    if (it != m_vecSD.end())
    {
        it->nSDType = sd.nSDType;
        return;
    }
    // Checked just for a preset about to be added: the table type must lie from FG_TABLE up to,
    // but not including, UNDEF_TABLE.
    ZUF_ASSERT(sd.eTableType >= UObTableItem::FG_TABLE && sd.eTableType < UObTableItem::UNDEF_TABLE);
    m_vecSD.push_back(sd);
}

// The map is keyed by author id alone, so when two items share an author within this table type,
// the later preset's value stays. Entries already in the map for other authors are kept.
void UObFormulaPreSvr::OnMsgAskAllFormulasDefaultSD(int32_t n_table_type, SDMap& map_out) const
{
    for (const UOBFormulaSDPreset& sd : m_vecSD)
        if (sd.eTableType == n_table_type)
            map_out[sd.strAuthorId] = sd.nSDType;
}

// The event is set last, so whoever waits on it finds the GP map saved. A zero parameter means
// that nobody waits.
void UObFormulaPreSvr::OnCollectSRData(long long l_param)
{
    InitOBTable();
    if (UGACalculator* p_calculator = Calculator())
        p_calculator->SaveGPMap();
    if (auto* p_event = reinterpret_cast<UOperationSystem::UEvent*>(static_cast<std::intptr_t>(l_param)))
        p_event->Set();
}

// The parameter points to three 64-bit slots: the address of an event or 0, the item id, and room
// for the answer. The sender must keep them alive until the answer is in.
void UObFormulaPreSvr::OnAskGADefaultFormulaFromThread(long long l_param)
{
    auto* p_request = reinterpret_cast<int64_t*>(static_cast<std::intptr_t>(l_param));
    if (p_request == nullptr)
        return;
    const char* sz_answer = OnMsgAskGADefaultFormula(static_cast<int32_t>(p_request[1]));
    // The answer has to be written before the event is set, since the waiting side may read the
    // slot at once. It is the address of text held in m_vecGA, not a copy.
    p_request[2] = static_cast<int64_t>(reinterpret_cast<std::intptr_t>(sz_answer));
    if (auto* p_event = reinterpret_cast<UOperationSystem::UEvent*>(static_cast<std::intptr_t>(p_request[0])))
        p_event->Set();
}

// Subscribed and direct messages share one handler. The filter lets just the two subscribed kinds
// through to it; the rest goes to the base class.
void UObFormulaPreSvr::HandleSubscribedMessage(UMessage* p_msg)
{
    if (p_msg != nullptr && (p_msg->Message == MSG_COLLECT_SR_DATA || p_msg->Message == MSG_ASK_GA_DEFAULT_FORMULA))
        HandleSyncMessage(p_msg);
    else
        UObject::HandleSubscribedMessage(p_msg);
}

void UObFormulaPreSvr::HandleSyncMessage(UMessage* p_msg)
{
    if (p_msg == nullptr)
        return;
    const int32_t n_item = ItemIdOf(p_msg);
    // The messages that carry a list, map or record do nothing without it.
    static constexpr int32_t kWithPayload[] = {MSG_ASK_GA_ITEMS, MSG_SET_GA_ITEMS, MSG_ASK_FG_ITEMS, MSG_SET_FG_ITEMS,
                                               MSG_ASK_FW_ITEMS, MSG_SET_FW_ITEMS, MSG_SET_FORMULA_SD,
                                               MSG_ASK_ALL_FORMULAS_SD};
    // These cases dereference the payload without a test of their own. MSG_ASK_FORMULA_SD is not
    // among them because its handler accepts null and answers 0.
    if (p_msg->LParam == 0 && std::find(std::begin(kWithPayload), std::end(kWithPayload), p_msg->Message) !=
                                  std::end(kWithPayload))
        return;
    switch (p_msg->Message)
    {
    case MSG_COLLECT_SR_DATA: OnCollectSRData(p_msg->LParam); break;
    case MSG_ASK_GA_DEFAULT_FORMULA:
        // wParam selects the form of the request: with 0 the item id is in LParam and the answer
        // goes into Result; otherwise LParam is the address of the three-slot block and Result is
        // not set.
        if (p_msg->WParam == 0)
            p_msg->Result = Address(OnMsgAskGADefaultFormula(n_item));
        else
            OnAskGADefaultFormulaFromThread(p_msg->LParam);
        break;
    case MSG_RELOAD: ReadData(); break;
    case MSG_SAVE: SaveData(); break;
    case MSG_ASK_FG_DEFAULT_FORMULA: p_msg->Result = Address(OnMsgAskFGDefaultFormula(n_item)); break;
    case MSG_ASK_FW_DEFAULT_FORMULA: p_msg->Result = Address(OnMsgAskFWDefaultFormula(n_item)); break;
    case MSG_ASK_FW_GP_FORMULA: p_msg->Result = m_nFWGPFormula; break;
    case MSG_SET_FW_GP_FORMULA: m_nFWGPFormula = static_cast<int32_t>(p_msg->LParam); break;
    case MSG_ASK_FW_GA_DISPLAY: p_msg->Result = m_nFWGADisplay; break;
    case MSG_SET_FW_GA_DISPLAY: m_nFWGADisplay = static_cast<int32_t>(p_msg->LParam); break;
    case MSG_ASK_FW_UNIT: p_msg->Result = OnMsgAskFWUnit(); break;
    case MSG_SET_FW_UNIT: OnMsgSetFWUnit(static_cast<int32_t>(p_msg->LParam)); break;
    case MSG_ASK_FW_ITEM_DISPLAY: p_msg->Result = OnMsgAskFWMeasItemDisplay(n_item); break;
    case MSG_ASK_HCCACC_ITEM_DISPLAY: p_msg->Result = OnMsgAskHCCACCMeasItemDisplay(n_item); break;
    case MSG_ASK_FG_ITEM_PRINT: p_msg->Result = OnMsgAskFGMeasItemPrint(n_item); break;
    // The item id takes up LParam, so the flag travels in wParam, where any nonzero value means
    // print.
    case MSG_SET_FG_ITEM_PRINT: OnMsgSetFGMeasItemPrint(n_item, p_msg->WParam != 0); break;
    case MSG_ASK_GA_ITEMS: p_msg->Result = OnMsgAskGAMeasItem(*Payload<ItemList>(p_msg)); break;
    case MSG_SET_GA_ITEMS: OnSetFormulaTable(m_vecGA, *Payload<const ItemList>(p_msg)); break;
    case MSG_ASK_FG_ITEMS: p_msg->Result = OnMsgAskFGMeasItem(*Payload<ItemList>(p_msg)); break;
    case MSG_SET_FG_ITEMS: OnSetFormulaTable(m_vecFG, *Payload<const ItemList>(p_msg)); break;
    case MSG_ASK_FW_ITEMS: p_msg->Result = OnMsgAskFWMeasItem(*Payload<ItemList>(p_msg)); break;
    case MSG_SET_FW_ITEMS: OnSetFormulaTable(m_vecFW, *Payload<const ItemList>(p_msg)); break;
    case MSG_ASK_FORMULA_SD: p_msg->Result = OnMsgAskFormulaDefaultSD(Payload<UOBFormulaSDPreset>(p_msg)); break;
    case MSG_SET_FORMULA_SD: OnMsgSetFormulaDefaultSD(*Payload<const UOBFormulaSDPreset>(p_msg)); break;
    case MSG_ASK_ALL_FORMULAS_SD: OnMsgAskAllFormulasDefaultSD(p_msg->WParam, *Payload<SDMap>(p_msg)); break;
    default: break;
    }
}
