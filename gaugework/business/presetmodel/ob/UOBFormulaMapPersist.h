#pragma once

#include "GaugeworkExport.h"
#include "UPersistObject.h"

#include <cstdint>
#include <string>

class UPersistFieldDef;
struct UTableDef;
struct UTableFieldDef;

// The shape shared by OB_GAMap, OB_FGMap and OB_FWMap: an OB item of one
// list with its default formula and flags. The three record classes differ
// only in their table.
class GAUGEWORK_EXPORT UOBFormulaMapPersist : public UPersistObject
{
public:
    struct Data
    {
        int32_t nIndexN = -1;
        int32_t nItemId = 0;
        std::string strDefaultFormaulId;
        bool bIsDisplay = false;
        bool bIsItemIntrinsic = false;
    };
    static constexpr int32_t s_nFieldCount = 5;

    UOBFormulaMapPersist& operator=(const UOBFormulaMapPersist& other);
    ~UOBFormulaMapPersist() override;
    void Reset() { m_Data = Data(); }
    // The column definitions every map table shares.
    static const UTableFieldDef* Columns();

    Data m_Data;

protected:
    explicit UOBFormulaMapPersist(const UPersistFieldDef* p_fields);
    // The n-th column of a map table (0 to 4) as a record field of the
    // table given.
    static UPersistFieldDef Field(const UTableDef* p_table, int n_column);
};
