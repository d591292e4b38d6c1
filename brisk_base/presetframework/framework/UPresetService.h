#pragma once

#include "UPresetServiceBase.h"
#include "UGUID.h"
#include "UPresetTableDef.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class UDBSession;
class UPersistObject;
class UPresetNotifier;
class UPresetTransferStrategy;
class UPresetDBTransferTool;
class UPresetVersion;

// One store of presets: a framework object that owns the session on one
// SQLite preset database, knows the tables of that database with their
// instructions, and answers the preset messages. Concrete services derive
// from it, register their tables in their constructors and replace the
// operations their kind of preset needs.
class BRISK_BASE_EXPORT UPresetService : public UPresetServiceBase
{
public:
    // Bit of the type: the service keeps one database per scene.
    static constexpr std::int32_t s_nSceneTypeBit = 0x100;

    UPresetService(UObject* p_parent, int n_id, const char* sz_title, int n_type);
    ~UPresetService() override;

    int GetType() const { return m_nType; }
    void SetType(int n_type) { m_nType = n_type; }
    int GetCode() const { return m_nCode; }
    void SetCode(int n_code) { m_nCode = n_code; }
    std::string GetTitle() const { return m_strTitle; }
    // The preset file suffix the host gives; empty when no host interface
    // is registered (reported by the configuration).
    std::string GetSuffix() const;
    std::int32_t GetCurVersion() const { return m_nCurVersion; }
    std::int32_t GetPreVersion() const { return m_nPreVersion; }
    std::vector<std::string> GetRegionNameList() const { return m_vecRegionNames; }
    std::string GetCurRegionName() const { return m_strCurRegion; }
    void SetCurRegionName(std::string str_region) { m_strCurRegion = std::move(str_region); }
    bool IsSupportRegionPreset() const { return m_bSupportRegionPreset; }
    bool IsRegionOperation() const { return m_bRegionOperation; }
    void SetRegionOperationStatus(bool b_status) { m_bRegionOperation = b_status; }

    // The first table definition of that name, or null.
    UPresetTableDef* GetTableDef(const std::string& str_name);
    // Whether any table of the service has an instruction of that kind.
    bool IsRelatedInstruct(int n_type) const;
    const std::vector<UPresetTableDef*>& GetTableDefs() const { return m_vecTables; }

    bool CopyIP(UPresetIPTransferStruct& ip) override;
    bool UpdatePresetData(UPresetDataSaver* p_saver) override;
    bool LoadPresetData(UPresetDataReader* p_reader, UQueryExpression* p_condition) override;

    // Brings the service's current database into use: a missing one is
    // copied from the factory database, one that cannot be brought up to
    // date is renamed aside ("<file>.v<version>.bak", "<file>.unreadable.bak"
    // when no version can be read) and rebuilt, and a
    // replaced one is filled by LoadFactory.
    bool Initialize() override;
    // Brings the database of any session (current, factory, exported or
    // imported) up to the service's tables and version.
    bool InitDB(UDBSession* p_session);
    // Merges the factory rows whose key tuple the user's table lacks, for
    // every table with a key-list instruction; stops merging at the first
    // table that fails.
    bool PDAUpGradeByFiledsKey();
    // The merge for one table: the factory rows whose key tuple is missing
    // from the current table are inserted, nothing else changes. Table,
    // key and column names must be plain identifiers.
    bool TableUpGradeByFiledsKey(std::string str_table, std::vector<std::string> vec_keys);

    // The database file of the service in a folder for a scene (an empty
    // scene names the host's current scene; a service without the scene
    // bit always uses the default scene). With a current region, a path in
    // the factory folder leads to that region's file. Empty when a folder
    // is unknown or a scene, region or title is not one plain path
    // component.
    virtual std::string GetMainFile(const std::string& str_folder, std::string str_scene);
    // The current and the factory database of the service, and whether
    // each exists.
    virtual std::string GetCurrentFile();
    virtual std::string GetFactoryFile();
    bool HasCurrent();
    bool HasFactory();
    // The scene in use recorded in the scene database inside the folder;
    // empty when there is none.
    std::string GetScene(const std::string& str_folder);
    // Every file below the service's appendix folder in the folder for the
    // scene; empty when the folder is missing.
    virtual std::vector<std::string> GetAppendixFile(const std::string& str_folder, std::string str_scene);
    // Copy the appendix files from an exported or factory folder into the
    // user's presets, or from the user's current scene into the folder;
    // they stop at the first failed copy.
    virtual bool ImportAppendix(const std::string& str_folder, UPresetNotifier& notifier);
    virtual bool ExportAppendix(const std::string& str_folder, UPresetNotifier& notifier);

    // The region configuration in use and the factory's, the file of a
    // region seen from a folder, and a region's exchange file; empty when a
    // folder is unknown or a name is not one plain path component.
    std::string GetUsingRegionConfigFile();
    std::string GetFactoryRegionConfigFile();
    std::string GetRegionUsingFile(std::string str_folder, std::string str_region);
    std::string GetRegionBackupFile(std::string str_region);
    // Appends the regions that the configuration in use lists for the
    // service and takes the one marked current; false when the file is
    // missing or a listed name cannot be a folder name (that one is left
    // out).
    bool InitRegionList();
    // Marks that region (and no other) current in the configuration file.
    void UpdateCurrentRegionConfig(std::string str_region);
    // Marks no region current in the configuration file.
    void ResetRegionConfig();

    // Moving preset data: exports into and imports from a folder of a
    // package, the factory reload, copies and deletions inside the current
    // database, and the per-scene databases. A failed table transfer is
    // rolled back as a whole.
    bool LoadFactory(UPresetNotifier& notifier) override;
    bool Import(const std::string& str_folder, UPresetNotifier& notifier) override;
    bool ImportExamMode(const std::string& str_folder, UPresetNotifier& notifier,
                        const std::vector<UGUID>& vec_exam_modes) override;
    bool ImportProbe(const std::string& str_folder, UPresetNotifier& notifier,
                     const std::vector<int>& vec_probes) override;
    bool ImportIP(const std::string& str_folder, UPresetNotifier& notifier,
                  const std::vector<UPresetIPTransferStruct>& vec_ips) override;
    bool ImportScene(const std::string& str_folder, UPresetNotifier& notifier,
                     const std::vector<std::string>& vec_scenes) override;
    virtual bool ImportRegion(const std::string& str_folder, UPresetNotifier& notifier,
                              std::vector<std::string> vec_regions);
    bool Export(const std::string& str_folder, UPresetNotifier& notifier) override;
    bool ExportExamMode(const std::string& str_folder, UPresetNotifier& notifier,
                        const std::vector<UGUID>& vec_exam_modes) override;
    bool ExportProbe(const std::string& str_folder, UPresetNotifier& notifier,
                     const std::vector<int>& vec_probes) override;
    bool ExportScene(const std::string& str_folder, UPresetNotifier& notifier,
                     const std::vector<std::string>& vec_scenes) override;
    virtual bool ExportRegion(const std::string& str_folder, UPresetNotifier& notifier,
                              std::vector<std::string> vec_regions);
    bool CopyExamMode(const UGUID& from, const UGUID& to) override;
    bool CopyProbe(int n_from, int n_to) override;
    virtual bool CopyProbeExamMode(int& n_probe, const UGUID& from, const UGUID& to);
    bool DeleteExamMode(const std::vector<UGUID>& vec_exam_modes) override;
    bool DeleteIP(const std::vector<UPresetIPTransferStruct>& vec_ips) override;
    bool DeleteProbe(const std::vector<int>& vec_probes) override;
    bool AddScene(const std::string& str_name, int n_mask) override;
    bool DeleteScene(const std::string& str_name) override;
    bool SwitchScene(const std::string& str_name) override;
    virtual bool HasScene(const std::string& str_name);

    virtual bool IsIgnored();
    // Takes the database and table versions of a record that names this
    // service (exactly its title); a record of another service is refused
    // and logged, and nothing changes.
    virtual bool InitVersion(const UPresetVersion& version);
    virtual bool NewIP(std::string& str_new_id, const std::string& str_caption, int n_probe, UGUID exam_mode);

protected:
    // Every table of the service from the source database into the
    // destination with the strategy, in one transaction that is rolled back
    // when a table fails; false for an empty path or no strategy.
    bool TransferTableData(const std::string& str_dst, const std::string& str_src,
                           UPresetTransferStrategy* p_strategy);
    // The same with each table moved by `transfer_table`, for services that
    // move some tables otherwise than the strategy.
    bool TransferTables(const std::string& str_dst, const std::string& str_src, UPresetTransferStrategy* p_strategy,
                        const std::function<bool(UPresetDBTransferTool&, UPresetTableDef*)>& transfer_table);
    // One run of the strategy with a file tool from source to destination.
    bool TransferFileData(const std::string& str_dst, const std::string& str_src,
                          UPresetTransferStrategy* p_strategy);
    // Closes the service's own session when it is open on that file, before
    // the file is deleted or replaced; true when it was closed.
    bool ReleaseFile(const std::string& str_file);

    // A table of the service's database; a null schema or a name already
    // listed is ignored.
    void AddTableDef(const UTableDef* p_table);
    void AddTableDef(const UTableDef* p_table, int n_version);
    // Adds an instruction to the named table; an unknown table is ignored.
    void AddTableInstruct(const std::string& str_table, int n_type, const std::string& str_key_field);
    void AddTableInstruct(const std::string& str_table, int n_type, const std::string& str_key_field,
                          const std::vector<UPresetAssioTableInstruct>& vec_assio);
    void AddTableInstruct(const std::string& str_table, int n_type, std::vector<std::string> vec_key_fields);
    void SetTableVersion(const std::string& str_name, int n_version);
    void SetCurVersion(std::int32_t n_version) { m_nCurVersion = n_version; }

    // Writes one record in a transaction of its own: into the first row the
    // condition selects, or as a new row; rolled back on failure.
    bool UpdatePresetData(UPersistObject* p_obj, UQueryExpression* p_condition);
    // The same with a plain save (insert when new, else update).
    bool SavePresetData(UPersistObject* p_obj);

    UDBSession* m_pSession = nullptr; // owned
    std::int32_t m_nPreVersion = 0;
    bool m_bCurFileFallback = false;
    std::vector<std::string> m_vecRegionNames;
    bool m_bSupportRegionPreset = false;

private:
    // (Re)opens the service's own session on the current database, notes
    // its stored version and brings it up to date.
    bool InitDB();
    // Moves a current database that cannot be brought up to date out of
    // the way, never over an earlier backup; true when it was moved.
    bool MoveCurrentAside(const std::string& str_file);

    // Runs one write of a record inside its own transaction.
    bool WriteRecord(UPersistObject* p_obj, bool (*p_write)(UDBSession*, UPersistObject*, UQueryExpression*),
                     UQueryExpression* p_condition);

    int m_nType;
    int m_nCode = 0;
    std::string m_strTitle;
    std::vector<UPresetTableDef*> m_vecTables; // owned
    std::int32_t m_nCurVersion = 0;
    std::string m_strCurRegion;
    bool m_bRegionOperation = false;
};
