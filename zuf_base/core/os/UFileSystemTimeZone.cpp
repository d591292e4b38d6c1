/*
 * Reads and changes the machine's zone through two files in the etc folder. Current looks at the
 * localtime link first and falls back to the first line of timezone. Set checks the name and the
 * zone file before it touches anything, then swaps the link, writes the name and refreshes the
 * process's own zone.
 */
#include "UFileSystemTimeZone.h"

#include "UAtomicFileReplace.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace
{
// stat follows links, so a zone that is itself a link to a regular file can pass, while a folder
// is turned down.
bool IsZoneFile(const std::string& path)
{
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    std::ifstream in(path, std::ios::binary);
    char magic[4] = {};
    return in.read(magic, 4) && magic[0] == 'T' && magic[1] == 'Z' && magic[2] == 'i' && magic[3] == 'f';
}
} // namespace

UFileSystemTimeZone::UFileSystemTimeZone(std::string etcDir, std::string zoneInfoDir)
    : m_EtcDir(std::move(etcDir)), m_ZoneInfoDir(std::move(zoneInfoDir))
{
}

bool UFileSystemTimeZone::Current(std::string* zone)
{
    if (zone == nullptr)
        return false;
    char target[PATH_MAX];
    const ssize_t n = ::readlink((m_EtcDir + "/localtime").c_str(), target, sizeof(target) - 1);
    const std::string prefix = m_ZoneInfoDir + "/";
    if (n > 0)
    {
        const std::string link(target, std::size_t(n));
        // With the zone folder "/z", a link to "/z/Europe/Berlin" leaves "Europe/Berlin"; a
        // relative link does not match the prefix and falls to the timezone file.
        if (link.compare(0, prefix.size(), prefix) == 0 && IsSafeZoneName(link.substr(prefix.size())))
        {
            *zone = link.substr(prefix.size());
            return true;
        }
    }
    std::ifstream in(m_EtcDir + "/timezone");
    std::string name;
    if (!std::getline(in, name) || !IsSafeZoneName(name))
        return false;
    *zone = name;
    return true;
}

bool UFileSystemTimeZone::Set(const std::string& zone)
{
    if (!IsSafeZoneName(zone))
        return false;
    const std::string zoneFile = m_ZoneInfoDir + "/" + zone;
    if (!IsZoneFile(zoneFile))
        return false;
    // A new link under a name of this process, renamed over the old one, so
    // that the machine never is without a zone.
    const std::string link = m_EtcDir + "/localtime";
    const std::string temp = m_EtcDir + "/.localtime." + std::to_string(::getpid());
    ::unlink(temp.c_str());
    if (::symlink(zoneFile.c_str(), temp.c_str()) != 0)
        return false;
    if (::rename(temp.c_str(), link.c_str()) != 0)
    {
        ::unlink(temp.c_str());
        return false;
    }
    // The link is already switched here, so a false result does not mean that the zone is
    // unchanged.
    const bool named = UAtomicFileReplace::Replace((m_EtcDir + "/timezone").c_str(), zone + "\n");
    ::tzset();
    return named;
}
