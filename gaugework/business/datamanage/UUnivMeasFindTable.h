#pragma once

#include "GaugeworkExport.h"

#include <cstdint>
#include <vector>

class UDBSession;
class UGUID;
class UQueryExpression;
struct UMeasFindRowData;
struct UUnivMeasFindData;

// The find table "MeasFindTable" of the older store format: one value text
// per owner GUID (DataId) and qualifier. The connection belongs to the
// creator; every value in a condition is a bound parameter.
class GAUGEWORK_EXPORT UUnivMeasFindTable
{
public:
    explicit UUnivMeasFindTable(UDBSession* p_session);
    ~UUnivMeasFindTable();
    UUnivMeasFindTable(const UUnivMeasFindTable&) = delete;
    UUnivMeasFindTable& operator=(const UUnivMeasFindTable&) = delete;

    // Creates "MeasFindTable" when it does not exist.
    bool CreateTable();
    // Replaces the rows of the record's GUID and qualifier by one row whose
    // value is the record's value as the current store writes it. The
    // replacement is one step: a failure keeps the old rows and gives false.
    bool SaveData(const UUnivMeasFindData& data);
    // Fills the value text from the first row of the record's GUID and
    // qualifier; unchanged when there is none.
    void GetData(UMeasFindRowData& row);
    // One record per row of the table (DataId, Qualifier and Value by their
    // places 3, 4 and 5), in insertion order; empty when it cannot be read.
    void GetAllMeasData(const char* sz_table, std::vector<UMeasFindRowData>& vec_rows);
    // Deletes the rows of the GUID, of that qualifier when it is not empty;
    // the result of the delete.
    bool ClearData(const UGUID& data_id, const char* sz_qualifier);
    // Sets the patient, study and series index of the rows that meet the
    // condition (every row without one).
    bool UpdatePatientSeriesInfo(const char* sz_table, std::int32_t n_patient_index, std::int32_t n_study_index,
                                 std::int32_t n_series_index, UQueryExpression* p_condition);
    // The qualifier clearing of the measurement table (rows whose qualifier
    // contains the text, rows without "Fetus", rows with an empty
    // qualifier), with no display-method rows to keep.
    void ClearAllData(const char* sz_table, const char* sz_qualifier);
    // Deletes every row.
    void ClearAllData(const char* sz_table);

    // Statement-cache slots: -1 until first used.
    static std::int32_t m_nDelItemDataID;
    static std::int32_t m_nGetDataWithoutIndexID;

private:
    UDBSession* m_pSession;
};
