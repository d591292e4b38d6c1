#pragma once

#include "ZufBaseExport.h"

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <tuple>

// Key of the key-count tables: one key per transducer and exam mode.
struct UKeyCounterItemItem
{
    std::string xdcr;
    std::string exammode;
    std::string keyname;

    bool operator<(const UKeyCounterItemItem& o) const
    {
        return std::tie(xdcr, exammode, keyname) < std::tie(o.xdcr, o.exammode, o.keyname);
    }
};

// One per-day row of a day range.
struct ExamCountItem
{
    std::string type;
    std::string key;
    int32_t value = 0;
    int32_t time = 0;
};

// A key-count row found by a lookup; index -1 when there is none.
struct KeyMapIndexAndCount
{
    int32_t index = -1;
    int32_t count = 0;
};

// A "MachineInfo" or "ExamPerDayV2" row found by a lookup; index -1 when
// there is none.
struct IndexAndValueStr
{
    int32_t index = -1;
    std::string value;
};

using UKeyCountMap = std::map<UKeyCounterItemItem, int32_t>;

// Where the metrics manager hands its metrics: gathers them and stores them
// when asked to save.
class ZUF_BASE_EXPORT ULogDBSaveHelperBace
{
public:
    virtual ~ULogDBSaveHelperBace();

    // Copies the whole store to the target file.
    virtual void Backup(const char* target) = 0;
    // Adds the counts of the map to a key-count table.
    virtual void UpdateKeyCountToDB(const UKeyCountMap& counts, const char* table) = 0;
    // Text values of the machine, kept until the next save.
    virtual void UpdateMachineInfo(const char* key, int32_t value) = 0;
    virtual void UpdateMachineInfo(const char* key, const char* value) = 0;
    // Adds to a counter, kept until the next save.
    virtual void IncreaseMachineInfo(const char* key, uint32_t count) = 0;
    // Writes the text values, counters and per-day counts gathered so far.
    virtual void SaveMachineInfoToDB() = 0;
    // Writes the key-count tables gathered so far.
    virtual void SaveKeyInfoToDB() = 0;
    // Adds a value and a time to today's count of (type, key).
    virtual void IncreasePerDayInfoV2(const char* type, const char* key, uint32_t value, int64_t time) = 0;
    // Adds to today's count of a key per user, transducer and exam mode.
    virtual void IncreaseExamPerDayInfo(const char* key, const char* user, const char* xdcr, const char* examMode,
                                        uint32_t value) = 0;
    // Adds one per-day row in the store.
    virtual void IncreaseExamPerDayInfoToDBV2(const char* type, const char* key, const char* date, int64_t time,
                                              uint32_t value) = 0;
    // Appends the per-day rows of the days first to last (inclusive).
    virtual void GetAllExamsForSelectedDay(std::list<ExamCountItem>& items, const char* first, const char* last) = 0;
};
