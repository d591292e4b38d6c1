#pragma once

#include "GaugeworkExport.h"
#include "UPersistObject.h"

#include <cstdint>
#include <string>

class UPersistFieldDef;
struct UTableDef;

// MeasShortkey: one element of the measurement chain bound to a function
// key (level 0 the package, 1 the study, 2 and up the operations).
class GAUGEWORK_EXPORT UMeasShortkeyPair : public UPersistObject
{
public:
    struct Data
    {
        int32_t nFuncId = -1;
        int32_t nLevel = -1;
        int32_t nMeasId = -1;
        std::string strName;
        std::string strUniqueName;
    };
    static const UPersistFieldDef s_MeasShortkeyTableFieldDef[5];
    static const UTableDef* TableDef();

    UMeasShortkeyPair();
    UMeasShortkeyPair(const UMeasShortkeyPair& other);
    UMeasShortkeyPair& operator=(const UMeasShortkeyPair& other);
    ~UMeasShortkeyPair() override;
    UPersistObject* Clone() const override { return new UMeasShortkeyPair(); }

    Data m_Data;
};
