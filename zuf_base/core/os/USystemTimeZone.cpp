/*
 * Holds the installed time-zone setting in an atomic pointer that Install swaps, and checks the
 * form of zone names.
 */
#include "USystemTimeZone.h"

#include "UFileSystemTimeZone.h"

#include <atomic>
#include <cctype>

namespace
{
UFileSystemTimeZone g_RealSetting;
std::atomic<USystemTimeZone*> g_Installed{&g_RealSetting};
} // namespace

const char* const USystemTimeZone::kZoneInfoDir = "/usr/share/zoneinfo";

USystemTimeZone::~USystemTimeZone() = default;

USystemTimeZone* USystemTimeZone::Instance()
{
    return g_Installed.load();
}

USystemTimeZone* USystemTimeZone::Install(USystemTimeZone* setting)
{
    return g_Installed.exchange(setting ? setting : &g_RealSetting);
}

bool USystemTimeZone::IsSafeZoneName(const std::string& zone)
{
    // Longer than any zone name; keeps paths built from it short.
    constexpr std::size_t kMaxLength = 128;
    if (zone.empty() || zone.size() > kMaxLength)
        return false;
    std::size_t partStart = 0;
    // Runs one step past the end so that the last part is checked too: "Europe/Berlin" has its
    // slash at 6 and its end at 13, giving "Europe" and "Berlin".
    for (std::size_t i = 0; i <= zone.size(); ++i)
    {
        if (i == zone.size() || zone[i] == '/')
        {
            const std::string part = zone.substr(partStart, i - partStart);
            // An empty part comes from a leading, trailing or doubled slash, so "/etc" fails at i
            // = 0.
            if (part.empty() || part == "." || part == "..")
                return false;
            partStart = i + 1;
            continue;
        }
        // isalnum is undefined for most negative values, which a plain char may hold.
        const unsigned char c = static_cast<unsigned char>(zone[i]);
        if (!std::isalnum(c) && c != '_' && c != '+' && c != '-')
            return false;
    }
    return true;
}
