#pragma once

#include "ULogDBSaveHelperBace.h"
#include "UTime.h"
#include "ZufBaseExport.h"

#include <cstdint>
#include <list>
#include <set>
#include <string>

// The process-wide collector of usage metrics: machine counters, text values
// and per-day counts of application fields, users and transducers. It keeps
// nothing itself but hands every metric to the save helper the program
// installs; until then counter increments wait in a pending table and the
// other metrics are dropped.
//
// Used from the main task; the manager takes no lock (the helper guards its
// own tables against the save thread).
class ZUF_BASE_EXPORT UMetricsManager
{
public:
    static constexpr uint32_t MAX_NUMBER_KEYS = 3;

    // Made on first use; lives until process exit, when it saves through
    // the helper and destroys it.
    static UMetricsManager* Instance();
    // For test programs, which run many cases in one process: destroys the
    // manager (with the helper's last save) and empties the process-wide
    // pending counters and remembered transducer and application field. No
    // other thread may use the manager meanwhile.
    static void ResetForTesting();

    // Takes ownership; counts a boot and dumps the store to the backup
    // location ("LOG_METRICS_DB_BAK").
    void InitSaveHelper(ULogDBSaveHelperBace* helper);
    // The installed helper (null before InitSaveHelper).
    ULogDBSaveHelperBace* GetSaveHelper() const { return m_pSaveHelper; }

    UMetricsManager* IncreaseMachineInfo(const char* key, uint32_t count);
    UMetricsManager* UpdateMachineInfo(const char* key, const char* value, const char* prefix);
    UMetricsManager* UpdateMachineInfo(const char* key, int32_t value);
    UMetricsManager* IncreaseMachineInfoWithExam(const char* name, int32_t count);
    UMetricsManager* FrequencyForXdcr(const char* xdcr, const char* exam, const char* scanMode, const char* frequency);
    UMetricsManager* LogAppUsage(const char* name);
    // Starts a new exam: counts the transducer and empties the exam sets.
    UMetricsManager* IncreaseXDCRUsageCnt();
    UMetricsManager* IncreaseXDCRUsageCntForXDCRChange(bool force);
    UMetricsManager* IncreaseAppFieldUsageCntForExamChange(bool force);
    UMetricsManager* LogAppEachDate_Inc(bool force);
    UMetricsManager* LogUserEachDate_Inc(const char* user);
    UMetricsManager* SetXdcr(const char* name);
    UMetricsManager* SetXdcrWithSN(const char* name, const char* serial);
    UMetricsManager* SetExamMode(const char* name);
    UMetricsManager* SetAppField(const char* name);

    // Copies the store to path; null: to "LOG_HOME" followed by
    // "Metrics.data". Without a helper an Error line is written instead.
    void Dump(const char* path);
    void ExportToView();
    void Save();
    void SaveMachineInfoToFile();
    UMetricsManager* GetAllExamsForSelectedDay(std::list<ExamCountItem>& items, const char* first, const char* last);
    // The key queue, oldest first, each key enclosed in "<" and ">".
    std::string GetAllKeysQueue() const;
    // Keys are not recorded: no effect.
    void Log(const char* key);

    UMetricsManager(const UMetricsManager&) = delete;
    UMetricsManager& operator=(const UMetricsManager&) = delete;

private:
    friend class UMetricsManagerTestAccess;
    struct ExitSave;

    UMetricsManager();
    ~UMetricsManager();

    void LogXDCREachDate_Inc(bool force);
    void PerDay(const char* type, const std::string& key, uint32_t value, int64_t time);

    std::list<std::string> m_KeyQueue;
    std::set<std::string> m_ExamXdcrs;
    std::set<std::string> m_ExamAppFields;
    std::string m_Xdcr;
    std::string m_XdcrWithSN;
    std::string m_PrevXdcrWithSN;
    std::string m_ExamMode;
    std::string m_AppField;
    ULogDBSaveHelperBace* m_pSaveHelper;
    // When the transducer usage time was last taken.
    UTime m_LastXdcrChange;
};
