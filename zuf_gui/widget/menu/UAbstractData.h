#pragma once

#include "ZufGuiExport.h"

// The root of the menu description records. A record is plain data; whoever
// receives one keeps its own deep copy made by Clone.
class ZUF_GUI_EXPORT UAbstractData
{
public:
    UAbstractData() = default;
    UAbstractData(const UAbstractData&) = default;
    UAbstractData& operator=(const UAbstractData&) = default;
    virtual ~UAbstractData();
    virtual UAbstractData* Clone() const = 0;
};
