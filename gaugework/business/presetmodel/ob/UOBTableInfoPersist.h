#pragma once

#include "GaugeworkExport.h"
#include "UPersistObject.h"

#include <cstdint>
#include <string>

class UPersistFieldDef;
struct UOBTableInfo;
struct UTableDef;

// OB_OBTableInfo: the header of one custom OB table. Its item rows carry
// the same AuthorId.
class GAUGEWORK_EXPORT UOBTableInfoPersist : public UPersistObject
{
public:
    struct Data
    {
        int32_t nMeasId = 0;
        std::string strAuthorId;
        std::string strAuthorName;
        float fLowLimit = -1.0f;
        float fHighLimit = -1.0f;
        int32_t nUnitType = -1;
        int32_t nSdType = -1;
        int32_t nNumOfItem = 0;
        int32_t nGAUnitType = -1;
        int32_t nSDUnitType = -1;
        int32_t nTableType = -1;
    };
    static const UPersistFieldDef s_OB_OBTableInfoTableFieldDef[11];
    static const UTableDef* TableDef();

    UOBTableInfoPersist();
    UOBTableInfoPersist(const UOBTableInfoPersist& other);
    UOBTableInfoPersist& operator=(const UOBTableInfoPersist& other);
    ~UOBTableInfoPersist() override;
    UPersistObject* Clone() const override { return new UOBTableInfoPersist(); }
    void Reset() { m_Data = Data(); }
    // The table header without the author name and the table type.
    void ExtraceOBTableInfo(UOBTableInfo* p_info) const;

    Data m_Data;
};
