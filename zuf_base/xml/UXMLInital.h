#pragma once

#include "ZufBaseExport.h"

// Start and end of the XML library's process-wide platform.
//
// The application platform calls Initialize once at start-up and Terminate
// once at the end. Both may be called from any thread. Parsers and writers
// also start the platform themselves when it is down, so a program that never
// calls Initialize still works. Terminate never pulls the platform from under
// living documents: while a parser or writer exists the end is put off until
// the last of them is destroyed.
class ZUF_BASE_EXPORT UXMLInital
{
public:
    static void Initialize();
    static void Terminate();
};
