#include "USystemDBService.h"

#include "UDBSession.h"
#include "UFsObj.h"
#include "UPresetAllTransferStrategy.h"
#include "UPresetConfig.h"
#include "UPresetDBTransferTool.h"
#include "UPresetFrameworkTables.h"
#include "UPresetInterface.h"
#include "UPresetItem.h"
#include "UPresetNotifier.h"
#include "UDBValuePair.h"
#include "UQueryExpression.h"
#include "UStrLogItem.h"
#include "USysLog.h"

#include <memory>

namespace
{
constexpr const char* kLogger = "zuvavir.preset";

bool IsExistingFile(const std::string& str_path)
{
    return !str_path.empty() && UFsObj().IsFileExist(str_path.c_str());
}

UQueryExpression TagCondition(std::int32_t n_tag)
{
    UQueryExpression query;
    query.And(UQueryExpression::EqualExp("Tag", n_tag));
    return query;
}
} // namespace

USystemDBService::USystemDBService(UObject* p_parent, int n_id, const UPresetItemDef* p_defs, int n_count, int n_type)
    : UPresetService(p_parent, n_id, s_szTitle, n_type)
{
    AddItemDef(p_defs, n_count);
    AddTableDef(&g_CommonDataTable);
}

USystemDBService::~USystemDBService() = default;

void USystemDBService::AddItemDef(const UPresetItemDef* p_defs, int n_count)
{
    if (p_defs == nullptr)
        return;
    for (int i = 0; i < n_count; ++i)
        m_mapItemDefs.try_emplace(p_defs[i].GetId(), p_defs[i]);
}

const UPresetItemDef* USystemDBService::FindItemDef(int n_tag) const
{
    const auto it = m_mapItemDefs.find(n_tag);
    return it == m_mapItemDefs.end() ? nullptr : &it->second;
}

bool USystemDBService::HasSession()
{
    return m_pSession != nullptr && m_pSession->IsDBOpenSuccess();
}

// ---- Start-up ----------------------------------------------------------------

bool USystemDBService::Initialize()
{
    return UPresetService::Initialize() && InitItem();
}

bool USystemDBService::InitItem()
{
    return ReadItemFromDB() || SaveItemFromXml();
}

bool USystemDBService::ReadItemFromDB()
{
    if (!HasSession())
        return false;
    std::int32_t n_rows = 0;
    const bool b_read = m_pSession->Get(&n_rows, DB_INT, "SELECT count(*) FROM CommonData;");
    // The count's statement would keep a read lock on the file.
    m_pSession->Finalize();
    return b_read && n_rows > 0;
}

bool USystemDBService::SaveItemFromXml()
{
    if (m_mapItemDefs.empty())
        return true;
    UPresetObject defaults;
    for (const auto& [n_tag, def] : m_mapItemDefs)
        defaults.AddItem(def);
    return SavePresetObject(&defaults);
}

// ---- Single items ------------------------------------------------------------

bool USystemDBService::GetPresetItem(UPresetItem* p_item)
{
    if (p_item == nullptr || !HasSession())
        return false;
    // The select is compiled once per connection and kind of item, the tag
    // bound; it reads, answers and reports as the select with the tag
    // written into its text did.
    auto [it, b_new] = m_mapSelectStmtIds.try_emplace(p_item->GetTypeId(), -1);
    if (b_new)
        it->second = m_pSession->GetDBManage()->GetStatementUniqueID();
    const UDBValuePair tag("Tag", static_cast<std::int32_t>(p_item->GetTag()));
    return m_pSession->GetFirstKept(
        it->second,
        [p_item] {
            UQueryExpression query;
            query.And(UQueryExpression::PropEqualExp("Tag", "?1"));
            return std::string(p_item->GetSelectSQL()) + " WHERE " + query.ToString();
        },
        &tag, 1, *p_item);
}

bool USystemDBService::InTransaction(const std::function<bool()>& write)
{
    if (!m_pSession->StartTransaction())
        return false;
    if (write() && m_pSession->CommitTransaction())
        return true;
    m_pSession->RollBack();
    return false;
}

bool USystemDBService::SavePresetItem(UPresetItem* p_item, bool b_transaction)
{
    // Answering true here would tell the caller a value was kept that no
    // database holds.
    if (p_item == nullptr || !HasSession())
        return false;
    if (!b_transaction)
        return m_pSession->Save(p_item);
    return InTransaction([&] { return m_pSession->Save(p_item); });
}

UPresetItem* USystemDBService::MakeItem(const UPresetItemDef& def, bool b_default)
{
    UPresetItem* p_item = UPresetItemFactory().Create(def.GetType());
    if (p_item == nullptr)
        return nullptr;
    p_item->SetTag(def.GetId());
    // The read also tells a later save whether to update or insert.
    if (!GetPresetItem(p_item) && b_default)
        p_item->SetValue(def.GetDefaultValue(), UPresetItem::GetTypeSize(def.GetType()));
    return p_item;
}

bool USystemDBService::WriteItem(UPresetItem& item, const UPresetItemDef& def)
{
    // The row names the definition's type, whatever an older row said.
    item.SetMemo(def.GetMemo());
    item.SetType(UPresetItem::GetTypeString(def.GetType()));
    return m_pSession->Save(&item);
}

bool USystemDBService::GetValueByTag(int n_tag, void* p_buffer, unsigned* p_size)
{
    const UPresetItemDef* p_def = FindItemDef(n_tag);
    if (p_def == nullptr)
        return false;
    const std::unique_ptr<UPresetItem> p_item(MakeItem(*p_def, true));
    return p_item != nullptr && p_item->GetValue(p_buffer, p_size);
}

bool USystemDBService::SaveValueByTag(int n_tag, const void* p_data, unsigned n_size, bool b_transaction)
{
    const UPresetItemDef* p_def = FindItemDef(n_tag);
    if (p_def == nullptr || !HasSession())
        return false;
    const std::unique_ptr<UPresetItem> p_item(MakeItem(*p_def, false));
    if (p_item == nullptr)
        return false;
    p_item->SetValue(p_data, n_size);
    if (!b_transaction)
        return WriteItem(*p_item, *p_def);
    return InTransaction([&] { return WriteItem(*p_item, *p_def); });
}

// ---- Binding lists -----------------------------------------------------------

namespace
{
// The byte size an entry's variable has: what its size pointer holds, else
// the width of its type.
unsigned EntrySize(const UPresetObjectItemDef& entry)
{
    return entry.GetSize() != nullptr ? *entry.GetSize() : UPresetItem::GetTypeSize(entry.GetType());
}
} // namespace

bool USystemDBService::GetPresetObject(UPresetObject* p_object)
{
    if (p_object == nullptr)
        return true;
    bool b_ok = true;
    for (int i = 0; i < p_object->GetSize(); ++i)
    {
        const UPresetObjectItemDef* p_entry = p_object->GetItem(i);
        if (p_entry == nullptr)
            continue;
        unsigned n_size = EntrySize(*p_entry);
        unsigned* p_size = p_entry->GetSize() != nullptr ? p_entry->GetSize() : &n_size;
        const UPresetItemDef* p_def = FindItemDef(p_entry->GetId());
        const std::unique_ptr<UPresetItem> p_item(p_def != nullptr ? MakeItem(*p_def, true) : nullptr);
        if (p_item == nullptr || !p_item->GetValue(p_entry->GetAddress(), p_size))
            b_ok = false;
    }
    return b_ok;
}

bool USystemDBService::SavePresetObject(UPresetObject* p_object)
{
    if (!HasSession())
        return false;
    // A list is kept whole or not at all: one failed write rolls back the
    // ones before it.
    return InTransaction([&] {
        for (int i = 0; p_object != nullptr && i < p_object->GetSize(); ++i)
        {
            const UPresetObjectItemDef* p_entry = p_object->GetItem(i);
            if (p_entry == nullptr)
                continue;
            const UPresetItemDef* p_def = FindItemDef(p_entry->GetId());
            if (p_def == nullptr)
                continue;
            const std::unique_ptr<UPresetItem> p_item(MakeItem(*p_def, false));
            if (p_item == nullptr)
                continue;
            p_item->SetValue(p_entry->GetAddress(), EntrySize(*p_entry));
            if (!WriteItem(*p_item, *p_def))
                return false;
        }
        return true;
    });
}

// ---- Transfers ---------------------------------------------------------------

bool USystemDBService::TransferCommonData(UPresetDBTransferTool* p_tool)
{
    if (p_tool == nullptr)
        return false;
    for (const auto& [n_tag, def] : m_mapItemDefs)
    {
        if ((def.GetMode() & m_nTransferMode) == 0)
            continue;
        UQueryExpression query = TagCondition(n_tag);
        if (!p_tool->DeleteFromDstDB(&g_CommonDataTable, &query) || !p_tool->CopyData(&g_CommonDataTable, &query))
            return false;
    }
    return p_tool->CopyVersion();
}

bool USystemDBService::TransferTableData(const std::string& str_dst, const std::string& str_src,
                                         UPresetTransferStrategy* p_strategy)
{
    return TransferTables(str_dst, str_src, p_strategy,
                          [this, p_strategy](UPresetDBTransferTool& tool, UPresetTableDef* p_def)
                          {
                              return *p_def == &g_CommonDataTable ? TransferCommonData(&tool)
                                                                  : p_strategy->TransferData(&tool, p_def);
                          });
}

std::string USystemDBService::FactoryFileForLoad(bool& b_answer)
{
    if (m_pSession != nullptr)
        m_pSession->Finalize();
    b_answer = true;
    const std::string str_factory = GetFactoryFile();
    if (str_factory.empty() || IsExistingFile(str_factory))
        return str_factory;
    // The host may bring the factory presets back. Without them the user's
    // values stay as they are: opening the missing file would make an empty
    // factory database and copying from it would wipe the user's rows.
    UPresetInterface* p_interface = UPresetConfig::Instance()->GetInterface();
    b_answer = p_interface != nullptr && p_interface->RestoreFactory(false);
    return IsExistingFile(str_factory) ? str_factory : std::string();
}

bool USystemDBService::SetUpFile(const std::string& str_file)
{
    if (str_file.empty())
        return false;
    UDBSession session(str_file.c_str());
    return InitDB(&session);
}

bool USystemDBService::LoadFactory(UPresetObject* p_object)
{
    bool b_answer = true;
    const std::string str_factory = FactoryFileForLoad(b_answer);
    if (str_factory.empty())
        return b_answer;
    const std::string str_current = GetCurrentFile();
    if (!SetUpFile(str_factory) || str_current.empty())
        return false;
    UPresetDBTransferTool tool(str_factory, str_current, UGUID());
    bool b_ok = true;
    for (int i = 0; b_ok && p_object != nullptr && i < p_object->GetSize(); ++i)
    {
        const UPresetObjectItemDef* p_entry = p_object->GetItem(i);
        if (p_entry == nullptr)
            continue;
        UQueryExpression query = TagCondition(p_entry->GetId());
        b_ok = tool.DeleteFromDstDB(&g_CommonDataTable, &query) && tool.CopyData(&g_CommonDataTable, &query);
    }
    // Tags restored before a failing one are not kept either.
    if (!b_ok)
        tool.RollBack();
    return b_ok;
}

bool USystemDBService::TransferFrom(const std::string& str_src, const std::string& str_appendix_folder,
                                    UPresetNotifier& notifier)
{
    if (!SetUpFile(str_src))
        return false;
    notifier(20, 100, this);
    UPresetAllTransferStrategy strategy;
    if (!TransferTableData(GetCurrentFile(), str_src, &strategy))
        return false;
    notifier(40, 100, this);
    if (!ImportAppendix(str_appendix_folder, notifier) || !NotifyPresetDataChanged())
        return false;
    notifier(20, 100, this);
    return true;
}

bool USystemDBService::LoadFactory(UPresetNotifier& notifier)
{
    bool b_ok = true;
    const std::string str_factory = FactoryFileForLoad(b_ok);
    if (!str_factory.empty())
    {
        std::string str_factory_path;
        if (UPresetInterface* p_interface = UPresetConfig::Instance()->GetInterface())
            p_interface->GetFactoryPath(str_factory_path);
        b_ok = TransferFrom(str_factory, str_factory_path, notifier);
    }
    if (!b_ok)
        USysLog::Instance()->Error(kLogger, UStrLogItem("[%s] Preset Service LoadFactory Failed!", GetTitle().c_str()));
    return b_ok;
}

bool USystemDBService::Import(const std::string& str_folder, UPresetNotifier& notifier)
{
    const std::string str_file = GetMainFile(str_folder, GetScene(str_folder));
    return !str_file.empty() && TransferFrom(str_file, str_folder, notifier);
}
