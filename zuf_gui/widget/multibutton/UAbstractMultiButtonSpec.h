#pragma once

#include "ZufGuiExport.h"

// The root of the multi-button specs: small copyable descriptions of the
// buttons a host builds. Every holder keeps its own deep copy (Clone).
class ZUF_GUI_EXPORT UAbstractMultiButtonSpec
{
public:
    UAbstractMultiButtonSpec() = default;
    UAbstractMultiButtonSpec(const UAbstractMultiButtonSpec&) = default;
    UAbstractMultiButtonSpec& operator=(const UAbstractMultiButtonSpec&) = default;
    virtual ~UAbstractMultiButtonSpec();

    // Null in the base.
    virtual UAbstractMultiButtonSpec* Clone() const;
};
