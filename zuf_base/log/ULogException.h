#pragma once

#include "ZufBaseExport.h"

// A component that adds its own lines to the exception report. It registers
// itself with ULogExceptionManager and must unregister before it is
// destroyed.
class ZUF_BASE_EXPORT ULogException
{
public:
    ULogException();
    virtual ~ULogException();

    // Writes the component's report lines.
    virtual void Log() = 0;
};
