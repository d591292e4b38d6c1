#pragma once

#include "GaugeworkExport.h"
#include "UPersistObject.h"

#include <cstdint>
#include <string>

class UPersistFieldDef;
struct UTableDef;

// MeasMethod: the ruler chosen for a measurement operation.
class GAUGEWORK_EXPORT UOpItem2RulerPersist : public UPersistObject
{
public:
    struct Data
    {
        int32_t nId = 0;
        int32_t nRuler = -1;
    };
    static const UPersistFieldDef s_MeasMethodTableFieldDef[2];
    static const UTableDef* TableDef();

    UOpItem2RulerPersist();
    UOpItem2RulerPersist(int32_t n_op_id, int32_t n_ruler);
    UOpItem2RulerPersist(const UOpItem2RulerPersist& other);
    UOpItem2RulerPersist& operator=(const UOpItem2RulerPersist& other);
    ~UOpItem2RulerPersist() override;
    UPersistObject* Clone() const override { return new UOpItem2RulerPersist(); }

    Data m_Data;
};
