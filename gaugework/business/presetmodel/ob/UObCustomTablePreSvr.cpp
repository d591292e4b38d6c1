/*
 * Holds the custom tables and formulas in two owned lists and keeps the calculator and the
 * database in step with them. Each header or formula row read starts one list element, whose table
 * rows or variables come from a second read keyed on the author id. Changes arrive through
 * HandleSyncMessage, alter the lists and are passed on to the calculator; they reach the database
 * only with MSG_SAVE. A reload frees both lists first, so unsaved changes are lost and element
 * pointers handed out earlier go stale.
 */
#include "UObCustomTablePreSvr.h"

#include "UCustomObFormulaInfo.h"
#include "UCustomObTable.h"
#include "UDelCustomInfoDataDef.h"
#include "UException.h"
#include "UFGTable.h"
#include "UGACalculator.h"
#include "UGACalculatorMng.h"
#include "UGATable.h"
#include "UItemValueQueryParam.h"
#include "UMessage.h"
#include "UOBCustomSaver.h"
#include "UOBFormulaInfoPersist.h"
#include "UOBFormulaVariablePersist.h"
#include "UOBPresetDataReader.h"
#include "UOBTableFGItemPersist.h"
#include "UOBTableGAItemPersist.h"
#include "UOBTableInfoPersist.h"
#include "UOBTableManager.h"
#include "UPresetLoadDataMsg.h"
#include "UPresetMsg.h"
#include "UPresetUpdateDataMsg.h"

#include <algorithm>
#include <cstdint>

namespace
{
constexpr int kDatabaseServiceId = 2480;
// The database service's read of one author's rows, per item table.
constexpr int kMsgReadGAItems = 26391;
constexpr int kMsgReadFGItems = 26392;
constexpr int kMsgReadVariables = 26393;

// Messages carry a payload's address as an integer, so pointers pass through intptr_t here and
// HandleSyncMessage turns them back the same way.
long long Address(const void* p) { return static_cast<long long>(reinterpret_cast<std::intptr_t>(p)); }

bool HasCalculator() { return UGACalculatorMng::GetInstance()->GetCalculator() != nullptr; }

// Every row of a table, through the database service.
void ReadAll(UPresetDataReader& reader)
{
    // The message holds only a pointer to the reader. Both can be short-lived because the send is
    // synchronous: the reader is filled by the time it returns.
    UPresetLoadDataMsg msg;
    msg.m_pReader = &reader;
    UObject sender(nullptr, 0);
    sender.SendSyncMessage(kDatabaseServiceId, PRESET_MSG_LOAD_DATA, 0, Address(&msg));
}

// The rows of one author, through the database service.
void ReadAuthor(int n_msg, UOBPresetDataReader& reader)
{
    UObject sender(nullptr, 0);
    sender.SendSyncMessage(kDatabaseServiceId, n_msg, 0, Address(&reader));
}

// A table of the rows read for the header, at most NumOfItem of them; it
// counts only the rows it holds. Null without rows.
template <class Table, class Row, class Record>
UObTable* BuildTable(const UOBTableInfoPersist& header, int n_msg, void (Record::*extract)(Row*) const)
{
    Record prototype;
    UOBPresetDataReader reader(&prototype, header.m_Data.strAuthorId);
    ReadAuthor(n_msg, reader);
    std::vector<Row> vec_rows;
    // Stops at the header's count or at the last row, whichever comes first: a header of 40 gives
    // 38 rows when 38 are stored, and 40 when 45 are.
    for (bool b_more = reader.HasData(); b_more && static_cast<int32_t>(vec_rows.size()) < header.m_Data.nNumOfItem;
         b_more = reader.Next())
    {
        const auto* p_row = dynamic_cast<const Record*>(*reader);
        // A record of another type ends the table; the rows taken before it are still used.
        if (p_row == nullptr)
            break;
        (p_row->*extract)(&vec_rows.emplace_back());
    }
    if (vec_rows.empty())
        return nullptr;
    UOBTableInfo info;
    header.ExtraceOBTableInfo(&info);
    // Set after the header's values are extracted, so that the number of rows really held is what
    // the table is built with.
    info.nItemNum = static_cast<int32_t>(vec_rows.size());
    return new Table(info, vec_rows.data());
}

// The variable count doubles as the index of the next free slot, so it must start at 0. With ids
// 7, 8 and 9 in turn, 7 goes to nItemId1, 8 to nItemId2, and 9 is ignored with the count staying
// at 2.
void AddVariable(UCustomObFormula& formula, int32_t n_id, UnitType e_unit)
{
    if (formula.m_nVariableNum >= 2)
        return;
    if (formula.m_nVariableNum == 0)
    {
        formula.nItemId1 = n_id;
        formula.eUnit1 = e_unit;
    }
    else
    {
        formula.nItemId2 = n_id;
        formula.eUnit2 = e_unit;
    }
    ++formula.m_nVariableNum;
}
} // namespace

UObCustomTablePreSvr::UObCustomTablePreSvr(UObject* p_parent, int n_id) : UObject(p_parent, n_id) { ReadData(); }

UObCustomTablePreSvr::~UObCustomTablePreSvr()
{
    ClearCustomTable();
    ClearCustomFormula();
}

void UObCustomTablePreSvr::ReadData()
{
    ReadCustomTableData();
    ReadCustomFormulaData();
}

long long UObCustomTablePreSvr::SendToCalculator(int n_msg, const void* p_payload)
{
    return SendSyncMessage(UGACalculator::s_nObjectId, n_msg, 0, Address(p_payload));
}

void UObCustomTablePreSvr::ClearCustomTable()
{
    for (UCustomObTable* p_table : m_vecTables)
        delete p_table;
    m_vecTables.clear();
}

void UObCustomTablePreSvr::ClearCustomFormula()
{
    for (UCustomObFormulaInfo* p_formula : m_vecFormulas)
        delete p_formula;
    m_vecFormulas.clear();
}

// Rebuilds the list from nothing: the old bundles are freed, the calculator drops its custom
// tables, and one bundle is made per header with a positive row count. Registration waits until
// the list is complete.
void UObCustomTablePreSvr::ReadCustomTableData()
{
    ClearCustomTable();
    // Asked once and kept, so that the removal here and the registration at the end are either
    // both done or both left out.
    const bool b_calculator = HasCalculator();
    if (b_calculator)
        SendToCalculator(UGACalculator::MSG_REMOVE_ALL_CUSTOM_TABLES, nullptr);
    UOBTableInfoPersist prototype;
    UPresetDataReader reader(&prototype);
    ReadAll(reader);
    for (bool b_more = reader.HasData(); b_more; b_more = reader.Next())
    {
        const auto* p_header = dynamic_cast<const UOBTableInfoPersist*>(*reader);
        if (p_header == nullptr || p_header->m_Data.nNumOfItem <= 0)
            continue;
        const UOBTableInfoPersist::Data& d = p_header->m_Data;
        auto* p_bundle = new UCustomObTable(d.nMeasId, d.strAuthorId, d.strAuthorName);
        if (d.nTableType == UObTableItem::GA_TABLE || d.nTableType == UObTableItem::FG_TABLE)
        {
            const auto e_kind = static_cast<UObTableItem::UObTableType>(d.nTableType);
            // A header with an invalid SD type, or one whose rows are not found, still leaves a
            // bundle with its ids and name, but without a table.
            if (IsValidSDType(d.nSdType))
            {
                UObTable* p_table =
                    e_kind == UObTableItem::GA_TABLE
                        ? BuildTable<UGATable, UGATableItem>(*p_header, kMsgReadGAItems, &UOBTableGAItemPersist::ExtraceOBTableGAItem)
                        : BuildTable<UFGTable, UFGTableItem>(*p_header, kMsgReadFGItems, &UOBTableFGItemPersist::ExtraceOBTableFGItem);
                if (p_table != nullptr)
                {
                    // The built table is deleted right after this call, so the code relies on
                    // AddTable taking a copy.
                    p_bundle->AddTable(p_table);
                    delete p_table;
                }
                p_bundle->SetDefaultSDType(e_kind, d.nSdType);
            }
        }
        else
        {
            ZUF_ASSERT(false);
        }
        m_vecTables.push_back(p_bundle);
    }
    // The calculator dropped its custom tables above: it takes the ones read.
    if (b_calculator)
        for (const UCustomObTable* p_bundle : m_vecTables)
            SendToCalculator(UGACalculator::MSG_REGISTER_CUSTOM_TABLE, p_bundle);
}

// Every formula row needs a second read for the variables of its author id. That read has its own
// reader, so the outer one keeps its place.
void UObCustomTablePreSvr::ReadCustomFormulaData()
{
    ClearCustomFormula();
    const bool b_calculator = HasCalculator();
    if (b_calculator)
        SendToCalculator(UGACalculator::MSG_REMOVE_ALL_FORMULAS, nullptr);
    UOBFormulaInfoPersist prototype;
    UPresetDataReader reader(&prototype);
    ReadAll(reader);
    for (bool b_more = reader.HasData(); b_more; b_more = reader.Next())
    {
        const auto* p_row = dynamic_cast<const UOBFormulaInfoPersist*>(*reader);
        if (p_row == nullptr)
            continue;
        auto* p_formula = new UCustomObFormulaInfo();
        p_row->ExtractOBFormulaInfo(p_formula);
        UOBFormulaVariablePersist var_prototype;
        UOBPresetDataReader vars(&var_prototype, p_row->m_Data.strAuthorId);
        ReadAuthor(kMsgReadVariables, vars);
        for (bool b_var = vars.HasData(); b_var; b_var = vars.Next())
        {
            const auto* p_var = dynamic_cast<const UOBFormulaVariablePersist*>(*vars);
            if (p_var == nullptr)
                continue;
            // Each of the three formulas counts its own variables: rows of types 1, 1, 2 and 3
            // fill both slots of calcFormula and the first slot of the other two.
            switch (p_var->m_Data.nFormulaType)
            {
            case 1: AddVariable(p_formula->calcFormula, p_var->m_Data.nId, p_var->m_Data.nUnitType); break;
            case 2: AddVariable(p_formula->upperFormula, p_var->m_Data.nId, p_var->m_Data.nUnitType); break;
            case 3: AddVariable(p_formula->lowerFormula, p_var->m_Data.nId, p_var->m_Data.nUnitType); break;
            default: ZUF_ASSERT(false); break;
            }
        }
        m_vecFormulas.push_back(p_formula);
    }
    if (b_calculator)
    {
        // The formulas are put into the table library before MSG_INIT_GA_FORMULA goes out;
        // UpdateCustomFormula keeps the same order.
        RegisterFormulasWithCalculator();
        SendToCalculator(UGACalculator::MSG_INIT_GA_FORMULA, nullptr);
    }
}

void UObCustomTablePreSvr::RegisterFormulasWithCalculator()
{
    // No message carries a formula: the calculator's table library takes
    // copies directly.
    UGACalculator* p_calculator = UGACalculatorMng::GetInstance()->GetCalculator();
    if (p_calculator == nullptr)
        return;
    for (const UCustomObFormulaInfo* p_formula : m_vecFormulas)
        p_calculator->GetObTableLib()->RegisterCustomFormula(p_formula);
}

UCustomObTable* UObCustomTablePreSvr::FindBundle(const std::string& str_author_id) const
{
    auto it = std::find_if(m_vecTables.begin(), m_vecTables.end(),
                           [&](const UCustomObTable* p) { return p != nullptr && p->GetAuthorId() == str_author_id; });
    return it != m_vecTables.end() ? *it : nullptr;
}

// Both the author id and the name must match, so a known id under another name counts as new.
// Making a std::string of one name ensures that text is compared.
bool UObCustomTablePreSvr::IsCustomTableExist(const UCustomObTable* p_table) const
{
    return std::any_of(m_vecTables.begin(), m_vecTables.end(), [&](const UCustomObTable* p) {
        return p != nullptr && p->GetAuthorId() == p_table->GetAuthorId() &&
               std::string(p->GetAuthorName()) == p_table->GetAuthorName();
    });
}

// A table with a known id and name refreshes the stored bundle; otherwise the list gets its own
// copy. Either way the caller keeps p_table, and the calculator is sent the caller's object.
void UObCustomTablePreSvr::AddCustomTable(const UCustomObTable* p_table)
{
    if (IsCustomTableExist(p_table))
        AddOneObTable(p_table);
    else
        m_vecTables.push_back(new UCustomObTable(*p_table));
    SendToCalculator(UGACalculator::MSG_REGISTER_CUSTOM_TABLE, p_table);
}

// Replaces the tables of one kind in the stored bundle and leaves the other kind alone: a GA
// update of a bundle with GA and FG tables swaps the GA tables for every SD type and keeps the FG
// ones. p_table must not be the stored bundle itself, since its tables are removed before the new
// ones are read. An unknown author id changes nothing.
void UObCustomTablePreSvr::AddOneObTable(const UCustomObTable* p_table)
{
    UCustomObTable* p_bundle = FindBundle(p_table->GetAuthorId());
    if (p_bundle == nullptr)
        return;
    const int32_t n_kind = p_table->GetCustomTableType();
    if (n_kind != UObTableItem::GA_TABLE && n_kind != UObTableItem::FG_TABLE)
    {
        ZUF_ASSERT(false);
        return;
    }
    const auto e_kind = static_cast<UObTableItem::UObTableType>(n_kind);
    p_bundle->RemoveTables(e_kind);
    for (int32_t n_sd = 0; n_sd < SD_TYPE_COUNT; ++n_sd)
        p_bundle->AddTable(p_table->GetTable(e_kind, n_sd));
    p_bundle->SetMeasId(p_table->GetMeasId());
    p_bundle->SetAuthorId(p_table->GetAuthorId());
    p_bundle->SetNewAddFlag(p_table->IsNewAdded());
    p_bundle->SetAuthorName(p_table->GetAuthorName());
}

// An unknown author id changes nothing and sends nothing. A known one keeps its bundle in the list
// and loses just the tables of the requested kind: deleting GA leaves the FG tables and the
// author's id and name.
void UObCustomTablePreSvr::DeleteCustomTable(const UDelCustomInfoDataDef* p_request)
{
    UCustomObTable* p_bundle = FindBundle(p_request->strAuthorId);
    if (p_bundle == nullptr)
        return;
    // The calculator reads the author id and, in the GA field, the table
    // type of the tables to log out.
    UItemValueQueryParam logout;
    logout.strAuthorId = p_request->strAuthorId;
    logout.nGA = p_request->nTableType;
    SendToCalculator(UGACalculator::MSG_LOGOUT_CUSTOM_TABLE, &logout);
    if (p_request->nTableType == UObTableItem::GA_TABLE || p_request->nTableType == UObTableItem::FG_TABLE)
        p_bundle->RemoveTables(static_cast<UObTableItem::UObTableType>(p_request->nTableType));
}

void UObCustomTablePreSvr::UpdateCustomFormula(const FormulaList& vec_formulas)
{
    // Copied before the old list goes: the caller may hand in this list.
    FormulaList vec_copies;
    // Null entries are dropped, so the stored list can be shorter than the given one.
    for (const UCustomObFormulaInfo* p_formula : vec_formulas)
        if (p_formula != nullptr)
            vec_copies.push_back(new UCustomObFormulaInfo(*p_formula));
    ClearCustomFormula();
    m_vecFormulas = std::move(vec_copies);
    // The table library works on copies, so replacing the list here does not change them: the old
    // ones must be removed before the new ones are registered.
    SendToCalculator(UGACalculator::MSG_REMOVE_ALL_FORMULAS, nullptr);
    RegisterFormulasWithCalculator();
    SendToCalculator(UGACalculator::MSG_INIT_GA_FORMULA, nullptr);
}

// Sends both lists in one update message. The saver and the message may be locals because the send
// is synchronous.
void UObCustomTablePreSvr::SaveData()
{
    UOBCustomSaver saver(m_vecTables, m_vecFormulas);
    UPresetUpdateDataMsg msg;
    msg.m_pSaver = &saver;
    UObject sender(nullptr, 0);
    sender.SendSyncMessage(kDatabaseServiceId, PRESET_MSG_UPDATE_DATA, 0, Address(&msg));
}

// The operation alone fixes the real type behind the void pointer, and nothing can check it: the
// sender must pair change and add with a table, and delete with a UDelCustomInfoDataDef. Other
// operations are ignored.
void UObCustomTablePreSvr::ProcessObCustomTableOpMsg(int16_t n_op, void* p_payload)
{
    if (p_payload == nullptr)
        return;
    switch (n_op)
    {
    case OP_CHANGE:
        AddOneObTable(static_cast<const UCustomObTable*>(p_payload));
        SendToCalculator(UGACalculator::MSG_MODIFY_CUSTOM_TABLE, p_payload);
        break;
    case OP_ADD: AddCustomTable(static_cast<const UCustomObTable*>(p_payload)); break;
    case OP_DELETE: DeleteCustomTable(static_cast<const UDelCustomInfoDataDef*>(p_payload)); break;
    default: break;
    }
}

void UObCustomTablePreSvr::HandleSyncMessage(UMessage* p_msg)
{
    if (p_msg == nullptr)
        return;
    void* p_payload = reinterpret_cast<void*>(static_cast<std::intptr_t>(p_msg->LParam));
    switch (p_msg->Message)
    {
    case MSG_RELOAD: ReadData(); break;
    case MSG_TABLE_OP: ProcessObCustomTableOpMsg(p_msg->WParam, p_payload); break;
    case MSG_SET_FORMULAS:
        if (p_payload != nullptr)
            UpdateCustomFormula(*static_cast<const FormulaList*>(p_payload));
        break;
    // The answer is the address of the member vector, not a copy. That address stays the same
    // across reloads, while the elements in it are replaced.
    case MSG_GET_TABLES: p_msg->Result = Address(&m_vecTables); break;
    case MSG_GET_FORMULAS: p_msg->Result = Address(&m_vecFormulas); break;
    case MSG_SAVE: SaveData(); break;
    default: UObject::HandleSyncMessage(p_msg); break;
    }
}
