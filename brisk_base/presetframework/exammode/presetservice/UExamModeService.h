#pragma once

#include "BriskBaseExport.h"
#include "UAppFieldDef.h"
#include "UExamMode2Probe.h"
#include "UExamModeDef.h"
#include "UExamModePersist.h"
#include "UExamModeWithPosition.h"
#include "UImageParameterDef.h"
#include "UImageParameterPersist.h"
#include "UPresetService.h"
#include "UProbeDef.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

class UExamModeFilter;
class UPresetMsg;
class UPresetTransferStrategy;
struct UPresetIPTransferStruct;

// Object id and service type under which the preset service manager makes
// the one exam-mode service.
inline constexpr int EXAM_MODE_SERVICE_ID = 1859;
inline constexpr int EXAM_MODE_SERVICE_TYPE = 4096;

// The preset service that owns application fields, exam modes, probes, image
// parameters and the places of exam modes in each probe's list. It keeps
// them in five tables and, for quick answers, in memory; every load
// reconciles the configuration files, the stored rows and the host (probe
// list, filter, release matrix). What the filter hides or the release matrix
// does not list is moved to masked lists, not dropped, so positions and
// default exam modes stay put when the masking changes.
//
// Main task thread only; nothing is locked.
class BRISK_BASE_EXPORT UExamModeService : public UPresetService
{
public:
    UExamModeService(UObject* p_parent, int n_id, int n_type);
    ~UExamModeService() override;

    UExamModeService(const UExamModeService&) = delete;
    UExamModeService& operator=(const UExamModeService&) = delete;

    bool Initialize() override;
    std::string GetCurrentFile() override;
    std::string GetFactoryFile() override;
    // Directly in the folder, whatever the scene, as the current and the
    // factory database lie: exports write there and imports read there.
    std::string GetMainFile(const std::string& str_folder, std::string str_scene) override;

    // Reads the product's exam-mode map into the replacement table; without
    // a map file the table stays as it was.
    void ReloadExamModeMap(const std::string& str_product);

    // Record writes: each writes one row in a transaction of its own, and
    // memory follows only a write that succeeded (or a row already stored).
    bool AddAppField(const UAppFieldDef& field);
    bool AddExamMode(const UExamModePersist& mode);
    bool AddExamModeProbe(const UExamMode2Probe& place);
    bool AddIP(const UImageParameterPersist& ip);
    bool AddProbe(const UProbeDef& probe);
    bool DeleteAppField(const UAppFieldDef& field);
    bool DeleteExamMode(const UExamModePersist& mode);
    bool DeleteExamModeProbe(const UExamMode2Probe& place);
    bool DeleteProbe(const UProbeDef& probe);

    // Memory-only edits; no table is touched.
    void SetAppFieldForMem(const UAppFieldDef& field);
    void SetExamModeForMem(const UExamModePersist& mode);
    void SetProbeForMem(const UProbeDef& probe);
    bool SetExamModeProbeForMem(const UExamMode2Probe& place);
    void DeleteAppFieldForMem(const UGUID& field);
    void DeleteExamModeForMem(const UGUID& mode);
    void DeleteProbeForMem(int n_probe);
    void DeleteExamModeProbeForMem(const UGUID& mode);
    void DeleteExamModeProbeForMem(int n_probe);
    void DeleteExamModeProbeForMem(const UGUID& mode, int n_probe);
    void ResetExamModeProbeForMem(const std::vector<UExamMode2Probe>& vec_places);

    // The current exam mode: the one in use, or null with an assertion.
    UExamModeDef* GetCurExamMode();
    bool GetCurExamMode(UGUID& exam_mode, int& n_probe);
    bool GetCurIP(UImageParameterDef& ip);

    // The standard exam modes the configuration gained and lost since the
    // stored data was written; true when either list is not empty.
    bool GetExamModeInc(std::vector<UGUID>& vec_added, std::vector<UGUID>& vec_removed);

    // Queries over the lists in use (out lists are emptied first unless
    // said otherwise; lookups that fail leave their out value alone).
    bool GetAllAppField(std::vector<UAppFieldDef>& vec_out);
    bool GetAllAppField(std::vector<UGUID>& vec_out);
    bool GetAllExamMode(std::vector<UExamModeDef>& vec_out);
    bool GetAllExamMode(std::vector<UGUID>& vec_out);
    // These two append.
    bool GetAllProbe(std::vector<int>& vec_out);
    bool GetAllProbe(std::vector<UProbeDef>& vec_out);
    bool GetAllProbeMap(std::vector<UExamMode2Probe>& vec_out);
    bool GetAllProbesByExamMode(const UGUID& exam_mode, std::vector<int>& vec_out);
    bool GetAppFieldByGUID(const UGUID& guid, UAppFieldDef& out);
    bool GetAppFieldByName(const std::string& str_name, UAppFieldDef& out);
    bool GetBasicIP(int n_probe, const UGUID& exam_mode, UImageParameterDef& out);
    UExamModeDef* GetExamModeByGUID(const UGUID& guid);
    bool GetExamModeByGUID(const UGUID& guid, UExamModeDef& out);
    bool GetExamModeByGUIDEx(const UGUID& guid, UGUID& out);
    bool GetExamModeByName(const std::string& str_name, UExamModeDef& out);
    bool GetExamModeByNameAbbr(const std::string& str_abbr, UExamModeDef& out);
    UExamModeDef* GetExamModeBySrcName(const std::string& str_source);
    UExamModeDef* GetExamModeInPresetData(const UGUID& guid);
    bool GetExamModesByProbe(int n_probe, std::vector<UExamModeWithPosition>& vec_out);
    bool GetExamModesByProbe(int n_probe, std::vector<UGUID>& vec_out);
    bool GetIPs(std::vector<UImageParameterDef>& vec_out);
    bool GetIPsByProbe2Exam(int n_probe, const UGUID& exam_mode, std::vector<UImageParameterDef>& vec_out);
    bool GetImageParameterByIPID(int n_probe, const UGUID& exam_mode, const std::string& str_ipid,
                                 UImageParameterDef& out);
    int GetMaxExamModePerProbe() const { return m_nMaxExamModePerProbe; }
    bool GetPositionByExamProbe(int n_probe, const UGUID& exam_mode, int& n_position);
    bool GetProbeByIndex(int n_index, UProbeDef& out);
    bool GetProbeByName(const std::string& str_name, UProbeDef& out);
    bool GetProbesByExamMode(const UGUID& exam_mode, std::vector<int>& vec_out);
    bool GetStandardExamMode(std::vector<UGUID>& vec_out);
    bool IsExamModeBeMasked(const UGUID& exam_mode);
    bool IsExamModeMatchProbe(const UGUID& exam_mode, int n_probe);
    bool IsIPInMem(const UImageParameterPersist& ip);
    UExamModePersist GetUniqueExamMode(const UExamModePersist& mode);
    UGUID GetDefaultExamModeByProbe(int n_probe);
    // The position the place gets in its probe's list; -1 when it is full.
    int GetExamModeProbePosition(const UExamMode2Probe& place);
    void UpdateDefaultProbeMapData();
    void TrimExamModeProbeMap(int n_probe, const UGUID& exam_mode);

    // Requests that change the model together with the tables.
    bool NewExamMode(const std::string& str_caption, const UGUID& template_exam_mode, int n_probe,
                     UGUID& new_exam_mode);
    bool NewIPWithNewExam(int n_probe, const UGUID& source_exam_mode, const UGUID& new_exam_mode);
    bool NewIP(std::string& str_new_id, const std::string& str_caption, int n_probe, UGUID exam_mode) override;
    bool GetIncExamModeList(const std::string& str_package, std::vector<UGUID>& vec_new,
                            std::vector<UGUID>& vec_existing, std::vector<UGUID>& vec_all);
    bool GetIncIPList(const std::string& str_package, std::vector<UPresetIPTransferStruct>& vec_out);

    // The masked lists, for the host's pages and the tests.
    const std::vector<UAppFieldDef>& GetMaskedAppFields() const { return m_vMaskedAppField; }
    const std::vector<UExamModeDef>& GetMaskedExamModes() const { return m_vMaskedExamMode; }
    const std::vector<UExamMode2Probe>& GetMaskedExamModeProbes() const { return m_vMaskedExamModeProbe; }

    // Imports and deletes run the framework's strategies and then bring the
    // lists in memory up to date; the other preset operations are the
    // framework's own.
    bool Import(const std::string& str_folder, UPresetNotifier& notifier) override;
    bool ImportExamMode(const std::string& str_folder, UPresetNotifier& notifier,
                        const std::vector<UGUID>& vec_exam_modes) override;
    bool ImportProbe(const std::string& str_folder, UPresetNotifier& notifier,
                     const std::vector<int>& vec_probes) override;
    bool ImportIP(const std::string& str_folder, UPresetNotifier& notifier,
                  const std::vector<UPresetIPTransferStruct>& vec_ips) override;
    bool DeleteExamMode(const std::vector<UGUID>& vec_exam_modes) override;
    bool DeleteIP(const std::vector<UPresetIPTransferStruct>& vec_ips) override;
    bool DeleteProbe(const std::vector<int>& vec_probes) override;

protected:
    // A reload that leaves the database unchanged.
    void Reset();

private:
    // Preset message handlers.
    bool OnNewExamMode(UPresetMsg* p_msg);
    bool OnRenameExamMode(UPresetMsg* p_msg);
    bool OnSwitchExamModeProbe(UPresetMsg* p_msg);
    bool OnSwitchIP(UPresetMsg* p_msg);
    bool OnUpdateExamModeProbe(UPresetMsg* p_msg);
    bool OnUpdateDefaultExamModeProbe(UPresetMsg* p_msg);
    bool OnGetIncImportExamMode(UPresetMsg* p_msg);
    // Rewrites the place table sorted by probe and position.
    bool SortExamModeProbe();
    // Gives every (exam mode, probe) pair of the list without an image
    // parameter a generic one.
    void UpdateExamModeProbe2IP(std::vector<UExamMode2Probe> vec_places);
    // Stand-ins for the base's table-by-table work: runs the strategy over
    // every table, from the source file into the current database, in one
    // transaction.
    bool RunOverTables(const std::string& str_source, UPresetTransferStrategy& strategy);
    // The service's main file inside a package folder; empty when none.
    std::string GetPackageFile(const std::string& str_folder);
    void Reload();

    // The load.
    void CheckExamMode();
    bool UpdateAppFieldData();
    bool UpdateExamModeData();
    bool UpdateImageParameterData();
    bool UpdateProbeData();
    bool UpdateProbeMapData();
    bool ProcessAppField(const std::vector<UAppFieldDef>& vec_file, const std::vector<UAppFieldDef>& vec_stored);
    bool ProcessExamMode(const std::vector<UExamModePersist>& vec_file,
                         const std::vector<UExamModePersist>& vec_stored);
    bool ProcessProbeMap(const std::vector<UExamMode2Probe>& vec_places);
    bool ReadAppFieldFromDB(std::vector<UAppFieldDef>& vec_out);
    bool ReadExamModeFromDB(std::vector<UExamModePersist>& vec_out);
    bool ReadIPFromDB(std::vector<UImageParameterPersist>& vec_out);
    bool ReadExamModeProbeFromDB(std::vector<UExamMode2Probe>& vec_out);
    void GenerateExamModeInc(const std::vector<UExamModePersist>& vec_new,
                             const std::vector<UExamModePersist>& vec_stale);
    void InitializeStandardProbeMap();
    void InitializeCurExamMode();
    void Clear();

    // Masking.
    void FiltrateData(UExamModeFilter* p_filter);
    void FiltrateAppField(const UAppFieldDef& field);
    void FiltrateExamMode(const UExamModeDef& mode);
    void FiltrateExamModeProbe(const UExamMode2Probe& place);
    void FiltrateExamModeData();

    bool IsAppFieldInUse(const UGUID& field) const;
    bool IsProbeInUse(int n_probe) const;
    // Deletes the rows the condition selects in a transaction of its own.
    bool DeleteRows(const char* sz_table, UQueryExpression& condition);
    bool HasRow(const char* sz_table, const char* sz_field, UQueryExpression& condition);
    // HasRow for a row named by its key columns' texts (joined by '\x1f'):
    // during the load answered from one read of the table's keys.
    bool HasKeyRow(const char* sz_table, const char* sz_columns, const std::string& str_key,
                   UQueryExpression& condition);
    // A row with the key now exists.
    void NoteKeyRow(const char* sz_table, const std::string& str_key);
    // Marks the valid positions of the probe's places in the byte map and
    // counts them; places of the probe at invalid positions are removed.
    void GetExamModeProbeBitmap(std::vector<UExamMode2Probe>& vec_places, int n_probe,
                                std::vector<unsigned char>* p_map, int& n_count);

    std::vector<UAppFieldDef> m_vAppField;
    std::vector<UExamModeDef> m_vExamMode;
    std::vector<UImageParameterDef> m_vIP;
    std::vector<UProbeDef> m_vProbe;
    std::vector<UExamMode2Probe> m_vExamModeProbe;
    std::vector<UExamMode2Probe> m_vStdProbeMap;
    std::vector<UAppFieldDef> m_vMaskedAppField;
    std::vector<UExamModeDef> m_vMaskedExamMode;
    std::vector<UExamMode2Probe> m_vMaskedExamModeProbe;
    std::vector<UGUID> m_vIncExamMode;
    std::vector<UGUID> m_vDecExamMode;
    std::map<UGUID, UGUID> m_mapExamModeReplace;
    UGUID m_CurExamMode{0};
    std::int32_t m_nCurProbe = -1;
    std::int32_t m_nMaxExamModePerProbe = 0;
    std::int32_t m_nCheckNum = 0;
    // While the load runs: the key texts of every table it asked about, read
    // once per table and kept true by the load's writes (a delete drops the
    // table's keys, read again when next asked). The load asks about
    // hundreds of rows; a compiled query for each cost more than the rest
    // of the start-up.
    bool m_bKeyCache = false;
    std::map<std::string, std::set<std::string>> m_mapStoredKeys;
};
