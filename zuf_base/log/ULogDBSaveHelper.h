#pragma once

#include "ULogDBSaveHelperBace.h"
#include "ZufBaseExport.h"

#include <cstdint>

// The metrics store: one SQLite file, "metrics.db" in the folder of the
// location "LOG_METRICS_DB", opened through SQLite's own interface. Metrics
// are gathered in process-wide tables, shared by every helper, and written
// in one transaction per save. A save that fails is rolled back and its
// values kept for the next save.
//
// One process-wide lock guards the tables and the connection, so the save
// thread and the threads that add metrics may run at once.
class ZUF_BASE_EXPORT ULogDBSaveHelper : public ULogDBSaveHelperBace
{
public:
    // Opens (or creates) the file and makes the five tables.
    ULogDBSaveHelper();
    ~ULogDBSaveHelper() override;

    ULogDBSaveHelper(const ULogDBSaveHelper&) = delete;
    ULogDBSaveHelper& operator=(const ULogDBSaveHelper&) = delete;

    void Backup(const char* target) override;
    void UpdateKeyCountToDB(const UKeyCountMap& counts, const char* table) override;
    void UpdateMachineInfo(const char* key, int32_t value) override;
    void UpdateMachineInfo(const char* key, const char* value) override;
    void IncreaseMachineInfo(const char* key, uint32_t count) override;
    void SaveMachineInfoToDB() override;
    void SaveKeyInfoToDB() override;
    void IncreasePerDayInfoV2(const char* type, const char* key, uint32_t value, int64_t time) override;
    void IncreaseExamPerDayInfo(const char* key, const char* user, const char* xdcr, const char* examMode,
                                uint32_t value) override;
    void IncreaseExamPerDayInfoToDBV2(const char* type, const char* key, const char* date, int64_t time,
                                      uint32_t value) override;
    void GetAllExamsForSelectedDay(std::list<ExamCountItem>& items, const char* first, const char* last) override;

    // One "MachineInfo" row each: sets a text value, or adds to a counter
    // held as decimal text. False when a statement failed.
    virtual bool UpdateMachineInfoToDB(const char* key, int32_t value);
    virtual bool UpdateMachineInfoToDB(const char* key, const char* value);
    virtual bool IncreaseMachineInfoToDB(const char* key, uint32_t count);
    // Per-user counts have no table of their own: writes nothing (false).
    virtual bool IncreaseExamPerDayInfoToDB(const char* key, const char* user, const char* xdcr, const char* examMode,
                                            const char* date, uint32_t value);

    // For test programs, which run many cases in one process: empties the
    // process-wide tables.
    static void ResetForTesting();

private:
    struct Private;

    void CloseDB();
    bool WriteExamPerDay(const char* type, const char* key, const char* date, int64_t time, uint32_t value);
    bool WriteKeyCounts(const UKeyCountMap& counts, const char* table);

    Private* m_pDB;
};
