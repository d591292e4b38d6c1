#pragma once

#include "GaugeworkExport.h"
#include "UMeasDBRawData.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class UDBRecordSet;
class UMeasDBService;

// One stored row of "MeasData" with its accessors, passed by value between
// the store, the working database and the report side. Its store
// operations are reached only through the database service and the working
// database; a short-lived UMeasDBDataPersister carries them out.
class GAUGEWORK_EXPORT UMeasDBData : public UMeasDBRawData
{
public:
    UMeasDBData() = default;

    std::int32_t GetItemId() const { return m_nItemId; }
    void SetItemId(std::int32_t n_item_id) { m_nItemId = n_item_id; }
    const std::string& GetQualifier() const { return m_strQualifier; }
    void SetQualifier(const std::string& str_qualifier) { m_strQualifier = str_qualifier; }
    std::int32_t GetIndex() const { return m_nIndex; }
    void SetIndex(std::int32_t n_index) { m_nIndex = n_index; }
    const std::string& GetValueStr() const { return m_strValue; }
    void SetValueStr(const std::string& str_value) { m_strValue = str_value; }
    std::int32_t GetValueType() const { return m_nValueType; }
    void SetValueType(std::int32_t n_value_type) { m_nValueType = n_value_type; }
    std::int32_t GetUnit() const { return m_nUnit; }
    void SetUnit(std::int32_t n_unit) { m_nUnit = n_unit; }
    std::int32_t GetValidFlag() const { return m_nValidFlag; }
    void SetValidFlag(std::int32_t n_valid) { m_nValidFlag = n_valid; }
    std::int32_t GetEdited() const { return m_nEdited; }
    void SetEdited(std::int32_t n_edited) { m_nEdited = n_edited; }
    std::int32_t GetScanMode() const { return m_nScanMode; }
    void SetScanMode(std::int32_t n_scan_mode) { m_nScanMode = n_scan_mode; }
    const UGUID& GetGUID() const { return m_uControllerUID; }
    void SetGUID(const UGUID& uid) { m_uControllerUID = uid; }
    const std::vector<UGUID>& GetSubGUID() const { return m_vSubGUID; }
    void AddSubGuid(const UGUID& uid) { m_vSubGUID.push_back(uid); }

    // The value text read as a decimal number (0 when it holds none).
    float GetFloatValue() const;
    bool IsRawData() const { return UMeasDBRawData::IsRawData(m_nIndex); }
    // The value lies in its valid range.
    bool ValueInRange() const { return m_nValidFlag == 2; }

private:
    friend class UMeasDBService;
    friend class UDBMeasManage;
    friend class UMeasDBDataPersister;
    friend struct UMeasDBDataTestAccess;

    // Refreshes the item's "MeasTypeDef" row and inserts the row; refused
    // (reported) without a valid index and qualifier.
    bool Save(UMeasDBService* p_service);
    // Inserts the row as it is.
    bool SaveData(UMeasDBService* p_service);
    bool Load(UMeasDBService* p_service, std::int32_t n_item_id, const char* sz_qualifier, std::int32_t n_index);
    bool Load(UMeasDBService* p_service, const UGUID& controller_uid);
    // Fills the record from the record set's current row.
    bool Read(UDBRecordSet* p_record_set);
    // The rows with index 0 and up of the item (and qualifier, unless it
    // names every one), or of a controller, in the order they were added.
    // Null when there is no row. The set belongs to the session.
    static UDBRecordSet* PrepareRecordSet(UMeasDBService* p_service, std::int32_t n_item_id, const char* sz_qualifier);
    static UDBRecordSet* PrepareRecordSet(UMeasDBService* p_service, const UGUID& controller_uid);

    // In the queries below a null or "undefined" qualifier and the index
    // -100 name every qualifier and every index.
    static bool GetDataIdList(UMeasDBService* p_service, const char* sz_qualifier, std::vector<std::int32_t>& vec_ids);
    // p_read, when given, tells whether the rows could be read at all.
    static bool GetGuidList(UMeasDBService* p_service, std::int32_t n_item_id, const char* sz_qualifier,
                            std::int32_t n_index, std::vector<UGUID>& vec_guids, bool* p_read = nullptr);
    static bool HasData(UMeasDBService* p_service, std::int32_t n_item_id, const char* sz_qualifier,
                        std::int32_t n_index);
    static bool HasDataInDB(UMeasDBService* p_service);
    // The item's special texts that travel with its values, then its rows.
    static bool DeleteData(UMeasDBService* p_service, std::int32_t n_item_id, const char* sz_qualifier,
                           std::int32_t n_index);
    // As DeleteData, first removing the rows' controller relations.
    static bool Delete(UMeasDBService* p_service, std::int32_t n_item_id, const char* sz_qualifier,
                       std::int32_t n_index);
    static bool Delete(UMeasDBService* p_service, const UGUID& controller_uid);
    static bool GetDataListByQualifier(UMeasDBService* p_service, const char* sz_qualifier,
                                       std::vector<UMeasDBData>& vec_list);
    // The last row (index 0 and up) of the item and the named qualifier, in
    // the order the rows were added, with the value type of the first such
    // row; false when there is none.
    static bool GetLastRawData(UMeasDBService* p_service, std::int32_t n_item_id, const char* sz_qualifier,
                               UMeasDBData& last, std::int32_t& n_first_value_type);
    static bool GetDataListByQualifierAndId(std::int32_t n_item_id, UMeasDBService* p_service, const char* sz_qualifier,
                                            std::vector<UMeasDBData>& vec_list, std::int32_t n_first_index);
    // Deletes the controller's value of the item and qualifier and closes
    // the gap in the indices of the rest where that is unambiguous; every
    // moved row's controller gets its new index in the map.
    static bool DeleteAndUpdateAssignedData(UMeasDBService* p_service, std::int32_t n_item_id,
                                            const std::string& str_qualifier, const UGUID& controller_uid,
                                            std::map<UGUID, std::int32_t>& map_renumbered);
};
