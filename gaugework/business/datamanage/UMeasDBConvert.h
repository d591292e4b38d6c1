#pragma once

#include "GaugeworkExport.h"
#include "UGUID.h"

#include <cstdint>
#include <string>
#include <vector>

class UDBRecordSet;
class UDBSession;
class UMeasDBService;
class UQueryExpression;

// Turns the measurement store file of an earlier release (the tables
// "HistMeasTable", "MeasFindTable" and "AssignDataTable") into a store of
// the current format in place, and rewrites a current-format file as a fresh
// store. The whole work is done by the constructor.
//
// The path holds a complete store at every moment: the new store is written
// to a temporary file in the same folder and synced, the old file is kept
// as "Old_Meas.PID" in that folder by a second name (never replacing a file
// of that name), and only then is the temporary file renamed over the path.
// A file that cannot be read whole, a folder that cannot take the new file,
// an existing "Old_Meas.PID" of another file and a store of a newer data
// version all leave every file as it was.
class GAUGEWORK_EXPORT UMeasDBConvert
{
public:
    // The name under which the older store stays in its folder.
    static constexpr const char* s_szOldFileName = "Old_Meas.PID";

    // One row of "HistMeasTable", by the columns the conversion reads.
    struct HistMeasRow
    {
        std::int32_t nSeriesIndex = 0;
        std::int32_t nCategory = 0;
        std::int32_t nMeasId = 0;
        std::string strMeasGUId;
        std::string strQualifier;
        std::int32_t nDataId = 0;
        std::string strDataGUId;
        std::int32_t nDataItemId = 0;
        std::int32_t nResultNo = 0;
        std::string strValue;
        std::int32_t nEdit = 0;
        std::int32_t nUnit = 0;
        std::int32_t nDataType = 0;
        std::int32_t nValid = 0;
        std::int32_t nScanMode = 0;
        bool bRptDisplay = false;
        UGUID uControllerUID{0};
    };

    // One row of "MeasFindTable".
    struct FindRow
    {
        UGUID uDataId{0};
        std::string strQualifier;
        std::string strValue;
    };

    // One row of "AssignDataTable".
    struct AssignRow
    {
        UGUID uId{0};
        std::string strName;
        std::string strValue;
        std::int32_t nUnit = 0;
        std::string strRptName;
        bool bEdited = false;
        UGUID uCID{0};
    };

    // The points of a conversion at which the file system has reached a new
    // state; a test hook may stop the process at each one.
    enum class Step
    {
        // The file was read into the working database.
        Read,
        // The new store is complete in its temporary file.
        TempWritten,
        // ... and synced.
        TempSynced,
        // The older store also has the name "Old_Meas.PID".
        OldKept,
        // The new store is in place at the path.
        Replaced,
    };
    using StepHook = void (*)(Step e_step);
    // Process-wide; for tests that stop a conversion part-way. Null (the
    // default) calls nothing. Answers the hook it replaces.
    static StepHook SetStepHook(StepHook p_hook);

    // Converts (or rewrites) the store file at the path; see the class.
    explicit UMeasDBConvert(const char* sz_path);
    ~UMeasDBConvert();
    UMeasDBConvert(const UMeasDBConvert&) = delete;
    UMeasDBConvert& operator=(const UMeasDBConvert&) = delete;

    // Converts every table of the older store into the working database;
    // nothing unless both are open.
    void ConvertDataBase();
    // Opens the older store at the path and a new working database, unless
    // "Old_Meas.PID" in its folder is already another file.
    void RenameOldDBCreateNewDB(const char* sz_path);
    // The first non-empty machine type of the older store's version rows.
    std::string GetMachineType();

private:
    void ConvertOlderStore(const std::string& str_path);
    void RewriteCurrentStore(const std::string& str_path, std::int32_t n_version);
    // Writes the working database to a temporary file beside the path,
    // syncs it, keeps the old file as `str_keep_as` when that is not empty,
    // then puts the new file in place. False, with the files as they were,
    // when any step fails.
    bool ReplaceFile(const std::string& str_path, const std::string& str_keep_as);

    void GetAllMeasDataByCondition(const char* sz_table, UQueryExpression* p_condition,
                                   std::vector<HistMeasRow>& vec_rows);
    static void GetRowData(UDBRecordSet* p_record_set, HistMeasRow& row);
    void GetAllAssignData(const char* sz_table, std::vector<AssignRow>& vec_rows);
    void GetFindData(const char* sz_table, std::vector<FindRow>& vec_rows);

    void GetAssignData();
    void GetFormulaInfo();
    void GetMeasAnalysis();
    void GetMeasDataAndMeasType();
    void GetMeasMethodInfo();
    void GetRptTemplateData();
    void GetSpecialData();

    UDBSession* m_pOldSession = nullptr;
    UMeasDBService* m_pService = nullptr;
    // The older store's file could be kept: the conversion may go on.
    std::string m_strKeepAs;
};
