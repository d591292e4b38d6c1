#pragma once

#include "GaugeworkExport.h"
#include "UGUID.h"
#include "UPersistObject.h"

#include <cstdint>

class UDBRecordSet;
class UMeasDBData;
class UMeasDBService;
class UPersistFieldDef;

// Reads and writes one UMeasDBData as a "MeasData" row for the length of
// one store operation: it refers to the record and owns a persist object
// bound to the record's columns.
class GAUGEWORK_EXPORT UMeasDBDataPersister
{
public:
    static constexpr std::int32_t m_nPersistFieldNum = 10;

    explicit UMeasDBDataPersister(UMeasDBData& data);
    ~UMeasDBDataPersister();
    UMeasDBDataPersister(const UMeasDBDataPersister&) = delete;
    UMeasDBDataPersister& operator=(const UMeasDBDataPersister&) = delete;

    // Integer columns default to 0, texts to empty, an absent controller
    // text to the null GUID.
    bool ReadData(UDBRecordSet* p_record_set);
    // The columns of a query that reads its rows by position, in that
    // order, and the read of such a row: no column is looked up by name.
    static const char* OrderedColumns();
    bool ReadOrderedData(UDBRecordSet* p_record_set);
    // The same read into a record without a persister (whole-table reads
    // fill thousands of records: no field buffers are set up per row).
    static bool ReadOrderedRow(UDBRecordSet* p_record_set, UMeasDBData& data);
    // Inserts the record as a new row.
    bool SaveData(UMeasDBService* p_service);
    // The first row of item, qualifier and index; false for a null
    // qualifier.
    bool LoadData(UMeasDBService* p_service, std::int32_t n_item_id, const char* sz_qualifier,
                  std::int32_t n_data_index);
    // The first row of the controller.
    bool LoadData(UMeasDBService* p_service, const UGUID& uControllerUID);

    static UDBRecordSet* PrepareRecordSet(UMeasDBService* p_service, std::int32_t n_item_id, const char* sz_qualifier);
    static UDBRecordSet* PrepareRecordSet(UMeasDBService* p_service, const UGUID& uControllerUID);
    // Deletes the item's rows; a null or "undefined" qualifier and the index
    // -100 name every qualifier and index.
    static bool DeleteData(UMeasDBService* p_service, std::int32_t n_item_id, const char* sz_qualifier,
                           std::int32_t n_data_index);

private:
    static const UPersistFieldDef* InitPersistFieldDef();

    static const UPersistFieldDef* m_pPersistFieldDef;
    UMeasDBData& m_Data;
    UPersistObject m_Persist;
};
