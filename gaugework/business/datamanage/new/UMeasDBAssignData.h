#pragma once

#include "GaugeworkExport.h"
#include "UGUID.h"
#include "UPersistObject.h"

#include <cstdint>
#include <string>
#include <vector>

class UDBRecordSet;
class UMeasDBService;
class UPersistFieldDef;
class UQueryExpression;

// One row of "AssignData": the result assigned to one report item.
class GAUGEWORK_EXPORT UMeasDBAssignData
{
public:
    static constexpr std::int32_t s_nDefaultUnit = 13000;

    struct Data
    {
        UGUID mItemId{0};
        std::string m_strName;
        std::string m_strValue;
        std::int32_t m_nUnit = s_nDefaultUnit;
        std::string m_strRptName;
        bool m_bEdit = false;
        UGUID m_uControllerUID{0};
    };

    UMeasDBAssignData();
    explicit UMeasDBAssignData(const Data& data);
    UMeasDBAssignData(const UMeasDBAssignData& other);
    UMeasDBAssignData& operator=(const UMeasDBAssignData& other);
    ~UMeasDBAssignData();

    void Reset();
    const Data& GetData() const { return m_Data; }

    // One row per report item; an empty value removes the item's row.
    bool Save(UMeasDBService* p_service) const;
    // Removes every assignment of a report.
    static bool Delete(UMeasDBService* p_service, const char* sz_rpt_name);
    // Append the rows of one report, or all rows, in the order they were added.
    static bool GetDataList(UMeasDBService* p_service, const char* sz_rpt_name,
                            std::vector<UMeasDBAssignData>& vec_list);
    static bool GetDataList(UMeasDBService* p_service, std::vector<UMeasDBAssignData>& vec_list);
    static bool HasDataInDB(UMeasDBService* p_service);

    // Fills the record from the record set's current row: integers default
    // to 0, texts to empty, an absent GUID text to the null GUID, "Edit" is
    // set when it is not 0.
    bool Read(UDBRecordSet* p_record_set);

private:
    static const UPersistFieldDef* InitPersistFieldDef();
    static bool AppendRows(UMeasDBService* p_service, UQueryExpression* p_condition,
                           std::vector<UMeasDBAssignData>& vec_list);

    Data m_Data;
    mutable UPersistObject m_Persist;
};
