/*
 * Serves the OB preset tables: it answers read requests for the rows of an author, owns the custom
 * table and formula preset objects, and moves presets between database files. Factory load, import
 * and export follow one path: prepare the source or target file, finalize the own session, then
 * run the transfer steps and the appendix in RunTransfer. m_mapItemGuid links the entry points to
 * GetNewMeasId: Import fills it, the other two empty it. After a load or import the formula object
 * is told to reread, which must wait until the transfer has committed.
 */
#include "UOBTableDBService.h"

#include "UDBSession.h"
#include "UMeasDAGNode.h"
#include "UMeasDefManagerEx.h"
#include "UMessage.h"
#include "UOBFGFormulaMapPersist.h"
#include "UOBFWFormulaMapPersist.h"
#include "UOBFormulaInfoPersist.h"
#include "UOBFormulaSDPresetPersist.h"
#include "UOBFormulaVariablePersist.h"
#include "UOBGAFormulaMapPersist.h"
#include "UOBMeasItemGuidMapPersist.h"
#include "UOBPresetDataReader.h"
#include "UOBSingleValuePersist.h"
#include "UOBTableFGItemPersist.h"
#include "UOBTableGAItemPersist.h"
#include "UOBTableInfoPersist.h"
#include "UObCustomTablePreSvr.h"
#include "UObFormulaPreSvr.h"
#include "UPresetConfig.h"
#include "UPresetDBTransferTool.h"
#include "UPresetInterface.h"
#include "UPresetMsg.h"
#include "UPresetNotifier.h"
#include "UQueryExpression.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

namespace
{
// Every row of the source's table, in row order.
template <class Record>
std::vector<Record> ReadSourceRows(UPresetDBTransferTool& tool)
{
    std::vector<Record> vec_rows;
    Record rec;
    UQueryExpression all;
    // The first call passes the condition and starts the query; the later ones pass null to step
    // to the next row. A second call with &all would start over.
    for (bool b_row = tool.GetFromSrcDB(rec, &all); b_row; b_row = tool.GetFromSrcDB(rec, nullptr))
        vec_rows.push_back(rec);
    // Ends the query before the caller goes on to write through the same tool, which is why the
    // rows are collected first.
    tool.GetSession()->Finalize();
    return vec_rows;
}
} // namespace

UOBTableDBService::UOBTableDBService(UObject* p_parent, int n_id, int n_type)
    : UPresetService(p_parent, n_id, s_szTitle, n_type)
{
    const UTableDef* tables[] = {
        UOBTableInfoPersist::TableDef(),     UOBTableGAItemPersist::TableDef(),  UOBTableFGItemPersist::TableDef(),
        UOBFormulaInfoPersist::TableDef(),   UOBFormulaVariablePersist::TableDef(), UOBGAFormulaMapPersist::TableDef(),
        UOBFGFormulaMapPersist::TableDef(),  UOBFWFormulaMapPersist::TableDef(), UOBSingleValuePersist::TableDef(),
        UOBMeasItemGuidMapPersist::TableDef(), UOBFormulaSDPresetPersist::TableDef(),
    };
    for (const UTableDef* p_table : tables)
        AddTableDef(p_table);
    SetCurVersion(s_nDataVersion);
}

UOBTableDBService::~UOBTableDBService()
{
    // Both objects were created with this service as parent, so they go here, while it is still
    // whole, and not after the base destructor has begun.
    delete m_pCustomTablePreSvr;
    m_pCustomTablePreSvr = nullptr;
    delete m_pFormulaPreSvr;
    m_pFormulaPreSvr = nullptr;
}

void UOBTableDBService::HandleSyncMessage(UMessage* p_msg)
{
    if (p_msg == nullptr)
        return;
    switch (p_msg->Message)
    {
    case MSG_PROBE: p_msg->Result = 1; break;
    case MSG_READ_GA_ITEMS:
    case MSG_READ_FG_ITEMS:
    case MSG_READ_VARIABLES:
        // One body serves three messages because the reader's prototype, not the message number,
        // decides which table is read. A null reader is ignored.
        if (auto* p_reader = reinterpret_cast<UOBPresetDataReader*>(static_cast<std::intptr_t>(p_msg->LParam)))
        {
            UQueryExpression condition;
            condition.And(UQueryExpression::EqualExp("AuthorId", p_reader->GetAuthorId().c_str()));
            LoadPresetData(p_reader, &condition);
        }
        break;
    // Caught here so that these two do not fall through to the base class handler.
    case PRESET_MSG_IMPORT_MODULE:
    case PRESET_MSG_EXPORT_MODULE: break;
    default: UPresetService::HandleSyncMessage(p_msg); break;
    }
}

bool UOBTableDBService::Initialize()
{
    UPresetService::Initialize();
    // A repeated call replaces both objects. The old one goes before its successor is built, so
    // two never share an object id, and the pointer is null in between, so a throwing constructor
    // leaves nothing to be deleted twice.
    delete m_pCustomTablePreSvr;
    m_pCustomTablePreSvr = nullptr;
    m_pCustomTablePreSvr = new UObCustomTablePreSvr(this, UObCustomTablePreSvr::s_nObjectId);
    delete m_pFormulaPreSvr;
    m_pFormulaPreSvr = nullptr;
    m_pFormulaPreSvr = new UObFormulaPreSvr(this, UObFormulaPreSvr::s_nObjectId);
    return true;
}

bool UOBTableDBService::NotifyPresetDataChanged()
{
    UObject sender(nullptr, 0);
    sender.SendSyncMessage(UObFormulaPreSvr::s_nObjectId, PRESET_MSG_LOAD_DATA, 0, 0);
    return true;
}

bool UOBTableDBService::TransferAllData(UPresetDBTransferTool* p_tool, bool)
{
    // The first step that fails stops the rest; RunTransfer then rolls back what was already
    // written.
    return p_tool != nullptr && ImportObItemDefaultFormula(p_tool) && ImportSingleValue(p_tool) &&
           ImportFormulaSDPreset(p_tool);
}

bool UOBTableDBService::TransferData(UPresetTransFile*, UPresetDBTransferTool* p_tool, UPresetTransferStrategy*,
                                     bool b_flag)
{
    return TransferAllData(p_tool, b_flag);
}

// Translates an item id of the source into one of this system, or -1 when there is no usable item.
// If the map links 310 to an identifier known here as 452, the result is 452; an id without an
// entry is taken as it stands. Either way the node must exist.
int32_t UOBTableDBService::GetNewMeasId(int32_t n_id) const
{
    UMeasDefManagerEx* p_manager = UMeasDefManagerEx::GetInstance();
    if (p_manager == nullptr)
        return -1;
    auto it = m_mapItemGuid.find(n_id);
    if (it != m_mapItemGuid.end())
        n_id = p_manager->FindIdFromGuid(it->second.c_str());
    UPersistDAGData* p_node = n_id >= 0 ? p_manager->SearchNode(n_id) : nullptr;
    // The accepted node types are a range, both ends included, so this check depends on the order
    // of the enumerators.
    if (p_node == nullptr || p_node->GetNodeType() < MEAS_NODE_MEAS_ITEM_STD ||
        p_node->GetNodeType() > MEAS_NODE_ELAS_CALC_ITEM_STD)
        return -1;
    return n_id;
}

namespace
{
// The stored map rows of the source, renumbered into this system's item
// ids, over the destination's rows of the same item; items the destination
// lacks gain no row.
template <class Record>
bool ImportMapTable(UPresetDBTransferTool& tool, bool b_intrinsic_only, const std::function<int32_t(int32_t)>& new_id)
{
    for (Record& rec : ReadSourceRows<Record>(tool))
    {
        // An ordinary run-time test, so each Record type must have bIsItemIntrinsic, even where
        // the caller passes false.
        if (b_intrinsic_only && !rec.m_Data.bIsItemIntrinsic)
            continue;
        const int32_t n_new = new_id(rec.m_Data.nItemId);
        if (n_new == -1)
            continue;
        rec.m_Data.nItemId = n_new;
        UQueryExpression same_item;
        same_item.And(UQueryExpression::EqualExp("ItemId", n_new));
        int32_t n_found = 0;
        // Only asks whether the item has a row here; the value read into n_found is not used.
        if (!tool.GetFromDstDB(Record::TableDef(), "ItemId", &n_found, &same_item))
            continue;
        // Closes the lookup before the update runs on the same tool.
        tool.GetSession()->Finalize();
        if (!tool.UpdateDstDBField(rec, &same_item))
            return false;
    }
    return true;
}
} // namespace

// For GA, only rows of intrinsic items are taken over; FG and FW take all rows whose item is found
// here.
bool UOBTableDBService::ImportObItemDefaultFormula(UPresetDBTransferTool* p_tool)
{
    const auto new_id = [this](int32_t n_id) { return GetNewMeasId(n_id); };
    return ImportMapTable<UOBGAFormulaMapPersist>(*p_tool, true, new_id) &&
           ImportMapTable<UOBFGFormulaMapPersist>(*p_tool, false, new_id) &&
           ImportMapTable<UOBFWFormulaMapPersist>(*p_tool, false, new_id);
}

bool UOBTableDBService::ImportSingleValue(UPresetDBTransferTool* p_tool)
{
    UOBSingleValuePersist rec;
    UQueryExpression all;
    const bool b_found = p_tool->GetFromSrcDB(rec, &all);
    // Done before the test, so the query is closed whether or not a row came back.
    p_tool->GetSession()->Finalize();
    // A source without the row is no failure: the destination keeps its own settings and the
    // transfer goes on.
    if (!b_found)
        return true;
    UQueryExpression every_row;
    return p_tool->UpdateDstDBField(rec, &every_row);
}

bool UOBTableDBService::ImportFormulaSDPreset(UPresetDBTransferTool* p_tool)
{
    // The table is replaced, not merged: destination rows the source lacks are gone afterwards,
    // and the copied rows meet no old ones.
    return p_tool->DeleteFromDstDB(UOBFormulaSDPresetPersist::TableDef(), nullptr) &&
           p_tool->CopyData(UOBFormulaSDPresetPersist::TableDef(), nullptr);
}

bool UOBTableDBService::InitDBFile(const std::string& str_file)
{
    // The session ends with this function, so it no longer holds the file when RunTransfer opens
    // it.
    UDBSession session(str_file.c_str());
    return InitDB(&session);
}

namespace
{
// One transfer between two databases: the steps, then the appendix files,
// in one transaction of the transfer tool that commits when the tool goes
// and is rolled back at the first failure, so a half-done transfer never
// stays.
bool RunTransfer(const std::string& str_src, const std::string& str_dst, UPresetNotifier& notifier,
                 const std::function<bool(UPresetDBTransferTool&)>& steps, const std::function<bool()>& appendix)
{
    UPresetDBTransferTool tool(str_src, str_dst, UGUID(0));
    if (steps(tool))
    {
        notifier(40, 100, nullptr);
        // The commit comes only when the tool is destroyed on return, so callers notify after
        // RunTransfer, never from within the steps or the appendix.
        if (appendix())
            return true;
    }
    tool.RollBack();
    return false;
}
} // namespace

bool UOBTableDBService::LoadFactory(UPresetNotifier& notifier)
{
    // Only an import fills the identifier map; the factory database's ids
    // are this system's own.
    m_mapItemGuid.clear();
    // Ends any statement still open on the service's own session before the transfer tool writes
    // to the current file.
    if (m_pSession != nullptr)
        m_pSession->Finalize();
    bool b_result = true;
    UPresetInterface* p_host = UPresetConfig::Instance()->GetInterface();
    if (!HasFactory())
        b_result = p_host != nullptr && p_host->RestoreFactory(false);
    std::string str_factory_folder;
    if (p_host != nullptr)
        p_host->GetFactoryPath(str_factory_folder);
    const std::string str_factory = GetFactoryFile();
    // No factory file is not in itself a failure: the answer is true if a factory was there or the
    // host restored one, false if the restore failed or there is no host.
    if (str_factory.empty())
        return b_result;
    if (!InitDBFile(str_factory))
        return false;
    notifier(20, 100, nullptr);
    const bool b_done = RunTransfer(
        str_factory, GetCurrentFile(), notifier, [this](UPresetDBTransferTool& tool) { return TransferAllData(&tool, true); },
        [&] { return ImportAppendix(str_factory_folder, notifier); });
    // The formula presets reread what the transfer committed.
    if (!b_done || !NotifyPresetDataChanged())
        return false;
    notifier(20, 100, nullptr);
    return true;
}

bool UOBTableDBService::Import(const std::string& str_folder, UPresetNotifier& notifier)
{
    const std::string str_import = GetMainFile(str_folder, GetScene(str_folder));
    if (str_import.empty())
        return false;
    // Entries of an earlier import must go first, since emplace below does not overwrite an id
    // already present.
    m_mapItemGuid.clear();
    if (!InitDBFile(str_import))
        return false;
    notifier(20, 100, nullptr);
    if (m_pSession != nullptr)
        m_pSession->Finalize();
    // The map has to be filled before the other steps, because they look up their item ids in it.
    // If the source lists an id twice, the first identifier counts.
    const auto steps = [this](UPresetDBTransferTool& tool) {
        for (const UOBMeasItemGuidMapPersist& rec : ReadSourceRows<UOBMeasItemGuidMapPersist>(tool))
            m_mapItemGuid.emplace(rec.m_Data.nMeasItemId, rec.m_Data.strMeasItemGuid);
        return ImportObItemDefaultFormula(&tool) && ImportSingleValue(&tool) && ImportFormulaSDPreset(&tool);
    };
    if (!RunTransfer(str_import, GetCurrentFile(), notifier, steps, [&] { return ImportAppendix(str_folder, notifier); }) ||
        !NotifyPresetDataChanged())
        return false;
    notifier(20, 100, nullptr);
    return true;
}

bool UOBTableDBService::Export(const std::string& str_folder, UPresetNotifier& notifier)
{
    const std::string str_export = GetMainFile(str_folder, "");
    if (str_export.empty())
        return false;
    m_mapItemGuid.clear();
    std::error_code ec;
    // Starts the export from a new file instead of adding to an old one. With the error code, a
    // file that does not exist raises no exception.
    std::filesystem::remove(str_export, ec);
    if (!InitDBFile(str_export))
        return false;
    notifier(20, 100, nullptr);
    if (m_pSession != nullptr)
        m_pSession->Finalize();
    // Source and destination are swapped compared with Import. The current data is only read, so
    // the formula object needs no notice afterwards.
    if (!RunTransfer(
            GetCurrentFile(), str_export, notifier, [this](UPresetDBTransferTool& tool) { return TransferAllData(&tool, true); },
            [&] { return ExportAppendix(str_folder, notifier); }))
        return false;
    notifier(20, 100, nullptr);
    return true;
}
