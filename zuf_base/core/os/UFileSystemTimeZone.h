#pragma once

#include "USystemTimeZone.h"
#include "ZufBaseExport.h"

#include <string>

// The machine's zone as Debian keeps it: <etc>/localtime is a symbolic link
// to the zone's file in the zone folder and <etc>/timezone names the zone.
// The folders are parameters so that the files can be looked at in a
// scratch folder; the default instance works on /etc.
class ZUF_BASE_EXPORT UFileSystemTimeZone : public USystemTimeZone
{
public:
    explicit UFileSystemTimeZone(std::string etcDir = "/etc", std::string zoneInfoDir = kZoneInfoDir);

    // The zone the link points at; when it is no link into the zone folder,
    // the name in the timezone file.
    bool Current(std::string* zone) override;
    // Replaces the link in one step (a new link renamed over the old one),
    // then the timezone file, and makes this process read the zone again.
    // The zone's file must exist and be a zone file.
    bool Set(const std::string& zone) override;

private:
    std::string m_EtcDir;
    std::string m_ZoneInfoDir;
};
