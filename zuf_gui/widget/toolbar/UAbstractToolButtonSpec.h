#pragma once

#include "ZufGuiExport.h"

// The root of every tool-button description. A description is a prototype:
// resource managers and user records keep their own copies through Clone.
class ZUF_GUI_EXPORT UAbstractToolButtonSpec
{
public:
    virtual ~UAbstractToolButtonSpec();
    // A new, independent copy of the most derived description.
    virtual UAbstractToolButtonSpec* Clone() const = 0;

protected:
    UAbstractToolButtonSpec() = default;
    UAbstractToolButtonSpec(const UAbstractToolButtonSpec&) = default;
    UAbstractToolButtonSpec& operator=(const UAbstractToolButtonSpec&) = default;
};
