#pragma once

#include "ZufBaseExport.h"

#include <string>

// The machine's time-zone setting, reached only through this interface so
// that code which changes it can be run against a fake. Zones are named as
// in the system's time-zone database ("Europe/Berlin"). The real setting
// (UFileSystemTimeZone over /etc) is installed by default.
class ZUF_BASE_EXPORT USystemTimeZone
{
public:
    virtual ~USystemTimeZone();

    // The zone the machine is set to; false when it cannot be told.
    virtual bool Current(std::string* zone) = 0;
    // Sets the machine's zone; false when the name is not a zone of the
    // database or the system refuses.
    virtual bool Set(const std::string& zone) = 0;

    // The installed setting.
    static USystemTimeZone* Instance();
    // Installs a setting (not owned; null puts the real one back) and
    // returns the one installed before.
    static USystemTimeZone* Install(USystemTimeZone* setting);

    // Where the machine's zone files live.
    static const char* const kZoneInfoDir;
    // A name that can only address a file inside the zone folder: relative,
    // no empty, "." or ".." part, letters, digits and "/_+-" only.
    static bool IsSafeZoneName(const std::string& zone);
};
