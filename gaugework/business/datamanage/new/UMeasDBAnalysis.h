#pragma once

#include "GaugeworkExport.h"
#include "UPersistObject.h"

#include <string>
#include <vector>

class UMeasDBService;
class UPersistFieldDef;
class UQueryExpression;

// One row of "MeasAnalysis": an analysis or finding text, owned by an item
// id in decimal or by a GUID text, under a qualifier or sub-key.
class GAUGEWORK_EXPORT UMeasDBAnalysis
{
public:
    struct Data
    {
        std::string m_strItemId;
        std::string m_strQualifier;
        std::string m_strValue;
    };

    UMeasDBAnalysis();
    UMeasDBAnalysis(const std::string& str_item_id, const std::string& str_qualifier, const std::string& str_value);
    UMeasDBAnalysis(const UMeasDBAnalysis& other);
    UMeasDBAnalysis& operator=(const UMeasDBAnalysis& other);
    ~UMeasDBAnalysis();

    // The owner becomes the null GUID's text; qualifier and text empty.
    void Reset();

    const std::string& GetItemIdStr() const { return m_Data.m_strItemId; }
    void SetItemIdStr(const std::string& str_item_id) { m_Data.m_strItemId = str_item_id; }
    const std::string& GetQualifierStr() const { return m_Data.m_strQualifier; }
    void SetQualifierStr(const std::string& str_qualifier) { m_Data.m_strQualifier = str_qualifier; }
    const std::string& GetValueStr() const { return m_Data.m_strValue; }
    void SetValueStr(const std::string& str_value) { m_Data.m_strValue = str_value; }

    // One row per owner and qualifier.
    bool Save(UMeasDBService* p_service);
    // An empty qualifier loads the owner's first row of any qualifier.
    bool Load(UMeasDBService* p_service, const std::string& str_item_id, const std::string& str_qualifier);

    // Every row, or those of one qualifier when it is not empty.
    static bool GetDataList(UMeasDBService* p_service, const std::string& str_qualifier,
                            std::vector<UMeasDBAnalysis>& vec_list);
    static bool ClearData(UMeasDBService* p_service, const std::string& str_item_id, const std::string& str_qualifier);
    static bool ClearData(UMeasDBService* p_service, const std::string& str_item_id);
    // Deletes the rows whose qualifier contains the pattern ("*" any run of
    // characters, "?" one; "%" and "_" match themselves); every row for an
    // empty pattern.
    static bool ClearAllData(UMeasDBService* p_service, const std::string& str_pattern);
    static bool HasData(UMeasDBService* p_service, const std::string& str_item_id, const std::string& str_qualifier);
    static bool HasDataInDB(UMeasDBService* p_service);

private:
    static const UPersistFieldDef* InitPersistFieldDef();
    static std::vector<UMeasDBAnalysis> ReadRows(UMeasDBService* p_service, UQueryExpression& condition,
                                                 bool b_first_only);

    Data m_Data;
    UPersistObject m_Persist;
};
