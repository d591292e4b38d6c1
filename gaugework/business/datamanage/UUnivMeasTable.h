#pragma once

#include "GaugeworkExport.h"
#include "UGUID.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class UDBSession;
class UDBValuePair;
class UIndexIndicator;
class UQueryExpression;
struct UMeasDataInfo;
struct UMeasRowData;
struct UUnivMeasData;

// Reads and maintains a measurement table of the older store format (the
// layout of "HistMeasTable"); each operation names the table it works on.
// The connection belongs to the creator. Every value in a condition is a
// bound parameter; each query keeps its compiled statement in the
// connection under one of the static slots below.
//
// Codes of the index column (ResultNo): 0 and above a stored value; -1 the
// average row; -2 the latest value (in a request); -3 the row holding an
// item's display method (kind 6); -4 assign a new index (in a save); -5 a
// temporary value; -6 and -7 minimum and maximum; -8 any index (in a
// request).
class GAUGEWORK_EXPORT UUnivMeasTable
{
public:
    // The kind (DataItemId) of a measured value.
    static constexpr std::int32_t MEAS_VALUE = 0;
    static constexpr std::int32_t TEMP_VALUE_INDEX = -5;

    explicit UUnivMeasTable(UDBSession* p_session);
    ~UUnivMeasTable();
    UUnivMeasTable(const UUnivMeasTable&) = delete;
    UUnivMeasTable& operator=(const UUnivMeasTable&) = delete;

    // Handles a save or delete request of a datum and returns the index it
    // concerns: a new index for -4 (taken from the rows through the
    // indicator), -8 for deleting at -4. Deleting removes the datum's rows at
    // its index; both drop the item's average row. The datum's own row is
    // not written.
    std::int32_t SaveData(const char* sz_table, const UUnivMeasData* p_data, UIndexIndicator& indicator);

    // The rows of the item and qualifier, at the info's index when it is -3
    // or above, at every index below that. A request for the latest value
    // (-2) of a measurement item that finds nothing looks up the latest
    // stored index, writes it into the info and reads again.
    void GetData(const char* sz_table, UMeasDataInfo& info, std::vector<UMeasRowData>& vec_rows);
    // Every row of the item with an index above -2, any qualifier.
    void GetDataWithoutQualifier(const char* sz_table, const UMeasDataInfo& info,
                                 std::vector<UMeasRowData>& vec_rows);
    // Every row of the item, in insertion order.
    void GetDataById(const char* sz_table, std::int32_t n_item_id, std::vector<UMeasRowData>& vec_rows);
    // Every row of the info's kind at its index.
    void GetDataByTypeAndIndex(const char* sz_table, const UMeasDataInfo& info, std::vector<UMeasRowData>& vec_rows);
    // One row per item that has stored values (index 0 or above) of the
    // info's category and qualifier; only the item id is filled.
    void GetDataByMeasValue(const char* sz_table, const UMeasDataInfo& info, std::vector<UMeasRowData>& vec_rows);
    // One row per item that has stored values; only the item id is filled.
    void GetDataByAllMeasData(const char* sz_table, std::vector<UMeasRowData>& vec_rows);
    // Every measured-value row (kind 0) with an index of -1 or above.
    void GetAllMeasData(const char* sz_table, std::vector<UMeasRowData>& vec_rows);
    // Every row whose item id is greater than the given one.
    void GetAllMeasData(const char* sz_table, std::vector<UMeasRowData>& vec_rows, std::int32_t n_item_id);

    // Whether the item and qualifier have a row at the info's index (any
    // index above -2 for -8).
    bool HasData(const char* sz_table, const UMeasDataInfo& info);
    // Whether the category has a row with an index of -1 or above.
    bool HasData(const char* sz_table, std::int32_t n_category);
    // Whether a row of that kind and index exists.
    bool HasData(const char* sz_table, std::int32_t n_data_item_id, std::int32_t n_index);

    // The display method stored for the item and qualifier; for maximum (-7)
    // and minimum (-6) the index of the winning value instead. False without
    // a stored method.
    bool GetDisplayMethod(const char* sz_table, std::int32_t n_item_id, const char* sz_qualifier,
                          std::int32_t& n_method);
    // Replaces maximum (-7) or minimum (-6) by the index of the largest or
    // smallest stored value in range, compared in the first row's unit (the
    // first row's index when none is in range). False without stored values,
    // and for any other method, which stays as it is.
    bool GetMValueIndex(const char* sz_table, std::int32_t n_item_id, const char* sz_qualifier,
                        std::int32_t& n_method);

    // Moves every row with that DataGUId to the item.
    void ChangeDataId(const char* sz_table, const char* sz_data_guid, std::int32_t n_item_id);
    // Sets the value of every row of the item.
    void ChangeValue(const char* sz_table, std::int32_t n_item_id, std::int32_t n_value);

    // Deletes the item's rows of the info's kind (and qualifier when it is not
    // empty), all but the display-method row.
    void DeleteData(const char* sz_table, const UMeasDataInfo& info);
    // Deletes every row of the item.
    void DeleteDataWithAnyQuilifier(const char* sz_table, const UMeasDataInfo& info);
    // Deletes the measured value of the info's controller and closes the gap
    // it leaves: later indices move down by one and the average row takes the
    // mean of the remaining values (or goes when none remain), all in one
    // step that a failure undoes. The map is not used.
    void DeleteAndUpdateAssignedData(const char* sz_table, const UMeasDataInfo& data_info,
                                     const std::map<UGUID, std::int32_t>& map_index);
    // Deletes the rows of the info's category whose qualifier contains its
    // qualifier text, except report pictures (kind 9).
    void ClearFindDataItem(const char* sz_table, const UMeasDataInfo& info);
    // Deletes the diagnosis rows (items 8055, 8056 and 8057) of the info's
    // picture group (MeasGUId).
    void ClearDiagnoseDataItem(const char* sz_table, const UMeasDataInfo& info);
    // Deletes the assignment rows (kind 14) of the picture group.
    bool ClearAssignedData(const char* sz_meas_guid, const char* sz_table);
    // Deletes the rows whose qualifier contains the text (all but display
    // methods), then every row whose qualifier does not contain "Fetus", then
    // every row with an empty qualifier.
    void ClearAllData(const char* sz_table, const char* sz_qualifier);
    // Deletes every row.
    void ClearAllData(const char* sz_table);

    // Whether the list holds a row.
    bool GetDiagnoseData(const std::vector<UMeasRowData>& vec_rows);

    // Members kept for the exported interface: they do nothing. Those with a
    // result give false, GetAssignedData true.
    bool CreateTable(const char* sz_table);
    void InsertIndexData(const char* sz_table, const UMeasDataInfo& info);
    bool AddAssignIndexData(const char* sz_table, const UMeasDataInfo& info);
    bool UpdatePatientSeriesInfo(const char* sz_table, std::int32_t n_patient_index, std::int32_t n_study_index,
                                 std::int32_t n_series_index, UQueryExpression* p_condition);
    bool SaveDiagnoseData(const char* sz_table, const UUnivMeasData* p_data);
    bool SaveAssignedData(const char* sz_table, const UUnivMeasData* p_data);
    bool GetAssignedData(const char* sz_table, const char* sz_meas_guid, std::vector<UMeasRowData>& vec_rows);

    // The condition and bound values of a delete of the info's rows: item,
    // kind, qualifier when not empty, and index unless it is -8.
    static void PrepareDeleteDataSql(const UMeasDataInfo& info, UQueryExpression& condition,
                                     std::vector<UDBValuePair>& vec_values);
    // The same for the rows of an item, qualifier text (null as empty) and
    // exactly that index, of every kind.
    static void PrepareDeleteDataSql(std::int32_t n_item_id, const char* sz_qualifier, std::int32_t n_index,
                                     UQueryExpression& condition, std::vector<UDBValuePair>& vec_values);

    // Statement-cache slots, one per query: -1 until first used.
    static std::int32_t m_nGetStatisticRecordID;
    static std::int32_t m_nDelIndexDataID;
    static std::int32_t m_nDelItemDataID;
    static std::int32_t m_nGetMeasValueRecord;
    static std::int32_t m_nGetDataWithIndexID;
    static std::int32_t m_nGetDataWithoutIndexID;
    static std::int32_t m_nGetDataWithoutQualifier;
    static std::int32_t m_nGetDataWithScanMode;
    static std::int32_t m_nGetDisplayMethod;
    static std::int32_t m_nHasDataID;
    static std::int32_t m_nHasDataIDWithOutQualifier;
    static std::int32_t m_nHasDataPackId;
    static std::int32_t m_nHasDataTypeIndex;
    static std::int32_t m_nHasDataWith2Info;
    static std::int32_t m_nHasDataWith3Info;
    static std::int32_t m_nInsertDataID;

private:
    // Fills the indicator from the ResultNo of the item's measured rows in
    // insertion order; the free index, else the oldest one.
    std::int32_t AssignIndex(const char* sz_table, std::int32_t n_item_id, const std::string& str_qualifier,
                             UIndexIndicator& indicator);
    // The same filling; the latest recorded index, or -1.
    std::int32_t AssignLatestIndex(const char* sz_table, std::int32_t n_item_id, const std::string& str_qualifier,
                                   UIndexIndicator& indicator);
    void FillIndicator(const char* sz_table, std::int32_t n_item_id, const std::string& str_qualifier,
                       UIndexIndicator& indicator);
    // The steps of DeleteAndUpdateAssignedData; false at the first one that
    // fails.
    bool RemoveAssignedValue(const char* sz_table, const UMeasDataInfo& data_info);
    // Drops the item's average row for each measured value of the datum.
    void CalcAverVal(const char* sz_table, const UUnivMeasData* p_data);

    // Full rows of the table that meet the condition (in insertion order),
    // or none when the query fails.
    bool ReadRows(const char* sz_table, UQueryExpression& condition, const std::vector<UDBValuePair>& vec_values,
                  std::int32_t* p_slot, std::vector<UMeasRowData>& vec_rows);
    // The distinct item ids of the rows that meet the condition.
    void ReadItemIds(const char* sz_table, UQueryExpression& condition, const std::vector<UDBValuePair>& vec_values,
                     std::int32_t* p_slot, std::vector<UMeasRowData>& vec_rows);
    bool Exists(const char* sz_table, UQueryExpression& condition, const std::vector<UDBValuePair>& vec_values,
                std::int32_t* p_slot);
    bool Delete(const char* sz_table, UQueryExpression& condition, const std::vector<UDBValuePair>& vec_values,
                std::int32_t* p_slot);
    // UPDATE table SET <set> WHERE <condition>; the values bind the SET
    // column first, then the condition's parameters.
    bool Update(const char* sz_table, const char* sz_set_column, UQueryExpression& condition,
                const std::vector<UDBValuePair>& vec_values);

    UDBSession* m_pSession;
};
