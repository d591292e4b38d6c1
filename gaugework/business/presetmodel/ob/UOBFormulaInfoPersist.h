#pragma once

#include "GaugeworkExport.h"
#include "UPersistObject.h"

#include <cstdint>
#include <string>

class UCustomObFormulaInfo;
class UPersistFieldDef;
struct UTableDef;

// OB_FormulaInfo: one custom OB formula without its variables (those are
// OB_FormulaVariable rows of the same AuthorId).
class GAUGEWORK_EXPORT UOBFormulaInfoPersist : public UPersistObject
{
public:
    struct Data
    {
        int32_t nTableType = -1;
        int32_t nMeasItemId = 0;
        std::string strAuthorId;
        std::string strAuthorName;
        int32_t nCalcUnitType = -1;
        int32_t nSDType = -1;
        int32_t nSDUnitType = -1;
        int32_t nIsNewAdded = 0;
        int32_t nIsImported = 0;
        std::string strCalcName;
        std::string strDPName;
        std::string strDNName;
    };
    static const UPersistFieldDef s_OB_FormulaInfoTableFieldDef[12];
    static const UTableDef* TableDef();

    UOBFormulaInfoPersist();
    UOBFormulaInfoPersist(const UOBFormulaInfoPersist& other);
    UOBFormulaInfoPersist& operator=(const UOBFormulaInfoPersist& other);
    ~UOBFormulaInfoPersist() override;
    UPersistObject* Clone() const override { return new UOBFormulaInfoPersist(); }
    void Reset() { m_Data = Data(); }
    // Fills the formula from the row. The author name is cut to its 32
    // characters and each expression to the 199 its field holds; an empty
    // expression column leaves the formula's text as it was.
    void ExtractOBFormulaInfo(UCustomObFormulaInfo* p_info) const;

    Data m_Data;
};
