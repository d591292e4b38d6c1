#pragma once

#include "UPresetItemDef.h"
#include "UPresetService.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

class UPresetDBTransferTool;
class UPresetItem;
class UPresetTransferStrategy;

// The preset service of the system values: typed single values addressed by
// an integer tag, one CommonData row each, in the service's database
// "System". Which tags exist, with their types, memos, transfer groups and
// defaults, is the item-definition table its owner hands it. Nothing is
// cached: every read asks the database and every write goes to it at once.
class BRISK_BASE_EXPORT USystemDBService : public UPresetService
{
public:
    static constexpr int s_nObjectId = 1860;
    static constexpr const char* s_szTitle = "System";
    // The transfer group a new service takes part in, and the mask that
    // takes every item along.
    static constexpr int s_nDefaultMode = 16;
    static constexpr int s_nAllItemsMode = 65535;

    USystemDBService(UObject* p_parent, int n_id, const UPresetItemDef* p_defs, int n_count, int n_type);
    ~USystemDBService() override;
    USystemDBService(const USystemDBService&) = delete;
    USystemDBService& operator=(const USystemDBService&) = delete;

    // Copies of the first count definitions; a tag listed already keeps its
    // first definition.
    void AddItemDef(const UPresetItemDef* p_defs, int n_count);

    // The base start-up, then every definition's default written once into
    // a CommonData table that holds no rows.
    bool Initialize() override;
    bool InitItem();
    // Whether CommonData could be counted and holds rows.
    bool ReadItemFromDB();
    // Writes every definition's default, in one transaction.
    bool SaveItemFromXml();

    // Reads the row of the item's tag into it; false without a row, an
    // item or an open session.
    bool GetPresetItem(UPresetItem* p_item);
    // Writes the item (insert when it was never read, else update), in a
    // transaction of its own when asked. False without an item or an open
    // session: nothing was written.
    bool SavePresetItem(UPresetItem* p_item, bool b_transaction);

    // A defined tag always yields a value: its row's, or the definition's
    // default when there is none (the read writes nothing). False for an
    // undefined tag (the buffer is untouched) or when the item class cannot
    // copy the value into the buffer under its rules.
    bool GetValueByTag(int n_tag, void* p_buffer, unsigned* p_size);
    // Writes a defined tag's value with the definition's memo and type
    // name; false for an undefined tag, without an open session, or when
    // the write (or its commit) failed, which is then rolled back.
    bool SaveValueByTag(int n_tag, const void* p_data, unsigned n_size, bool b_transaction);
    // Fills every entry of the binding list as GetValueByTag does; every
    // entry is tried, and the result is false when any one failed.
    bool GetPresetObject(UPresetObject* p_object);
    // Writes every defined entry in one transaction; any failed write rolls
    // the whole list back and answers false.
    bool SavePresetObject(UPresetObject* p_object);

    // Restores the listed tags from the factory database, in one
    // transaction that is rolled back when a tag fails.
    bool LoadFactory(UPresetObject* p_object);
    // The whole service back to the factory state; the CommonData rows of
    // the items in the transfer mode only.
    bool LoadFactory(UPresetNotifier& notifier) override;
    // The system presets of an exported folder; the CommonData rows of the
    // items in the transfer mode only.
    bool Import(const std::string& str_folder, UPresetNotifier& notifier) override;

    int GetPresetItemMode() const { return m_nTransferMode; }
    void SetPresetItemMode(int n_mode) { m_nTransferMode = n_mode; }

    // The definition of a tag, or null.
    const UPresetItemDef* FindItemDef(int n_tag) const;

protected:
    // The rows of every item whose mask shares a bit with the transfer
    // mode, from the tool's source into its destination, then the version
    // record; stops at the first failure.
    bool TransferCommonData(UPresetDBTransferTool* p_tool);
    // Every table from the source database into the destination in one
    // transaction (CommonData by item, the others with the strategy),
    // rolled back when a table fails.
    bool TransferTableData(const std::string& str_dst, const std::string& str_src,
                           UPresetTransferStrategy* p_strategy);

private:
    bool HasSession();
    // The item of the definition's type holding the tag's value: its row's
    // when there is one, else the definition's default when b_default is
    // set. Null when the type has no item class.
    UPresetItem* MakeItem(const UPresetItemDef& def, bool b_default);
    // Writes one item with the definition's memo and type name.
    bool WriteItem(UPresetItem& item, const UPresetItemDef& def);
    // Runs the writes inside one transaction of the service's session:
    // committed when they succeeded, rolled back otherwise.
    bool InTransaction(const std::function<bool()>& write);
    // The factory database, when it exists or the host brought it back;
    // empty otherwise, with the host's answer in b_answer (true when the
    // service has no factory database at all).
    std::string FactoryFileForLoad(bool& b_answer);
    // Brings a database file up to the service's tables through a session
    // of its own.
    bool SetUpFile(const std::string& str_file);
    // The steps shared by the factory reload and the import: the source set
    // up, its tables transferred, the appendix files copied and the change
    // announced, with their progress.
    bool TransferFrom(const std::string& str_src, const std::string& str_appendix_folder, UPresetNotifier& notifier);

    std::map<std::int32_t, UPresetItemDef> m_mapItemDefs;
    std::int32_t m_nTransferMode = s_nDefaultMode;
    // The statement id of the tag select, by item type.
    std::map<int, std::int32_t> m_mapSelectStmtIds;
};
