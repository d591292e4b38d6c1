/*
 * Builds DICOM UIDs as text and copies them into buffers supplied by callers. The single instance
 * fixes machine number, start time and process id on first use, so afterwards only the atomic
 * counter tells its rooted UIDs apart. Each request reads the root setting anew: an empty one
 * leads to a UUID-derived UID, any other must pass the root check before the components are
 * printed. An empty string carries failure from the making step to the copying step.
 */
#include "UBriskGUIDToolkit.h"

#include "UDicomUID.h"
#include "UEnvironmentConfig.h"
#include "UException.h"

#include <unistd.h>

#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>

namespace
{
constexpr const char* kRootSetting = "DicomUIDRoot";
constexpr size_t kMaxUIDLength = 64;

// A root is numbers joined by single dots, none with a leading zero.
bool IsValidRoot(const std::string& root)
{
    if (root.empty() || root.size() > static_cast<size_t>(UBriskGUIDToolkit::MAX_ROOT_LENGTH))
        return false;
    size_t start = 0;
    // The bound includes root.size() so that a trailing dot is caught: for "1.2." the last pass
    // starts at 4, finds an empty component and rejects the root.
    while (start <= root.size())
    {
        size_t end = root.find('.', start);
        if (end == std::string::npos)
            end = root.size();
        if (end == start)
            return false;
        for (size_t i = start; i < end; ++i)
            if (!std::isdigit(static_cast<unsigned char>(root[i])))
                return false;
        // A lone 0 is a valid component, so "1.0.3" passes and "1.03" does not.
        if (root[start] == '0' && end - start > 1)
            return false;
        start = end + 1;
    }
    return true;
}

// The first 32 bits of the machine's random id; a hash of the host name on
// a machine without one.
uint32_t MachineNumber()
{
    std::ifstream file("/etc/machine-id");
    std::string id;
    if (file >> id && id.size() >= 8)
    {
        uint32_t value = 0;
        // An id starting with 0000002a gives 42. Text without leading hex digits falls through to
        // the host name hash.
        if (std::sscanf(id.substr(0, 8).c_str(), "%8" SCNx32, &value) == 1)
            return value;
    }
    char host[256] = {};
    ::gethostname(host, sizeof(host) - 1);
    uint32_t hash = 2166136261u; // FNV-1a
    for (const char* p = host; *p != '\0'; ++p)
        hash = (hash ^ static_cast<unsigned char>(*p)) * 16777619u;
    return hash;
}

} // namespace

UBriskGUIDToolkit::UBriskGUIDToolkit()
    : m_nMachine(MachineNumber()), m_nStartTime(static_cast<int64_t>(std::time(nullptr))),
      m_nProcess(static_cast<uint32_t>(::getpid())), m_nCounter(0)
{
}

UBriskGUIDToolkit* UBriskGUIDToolkit::GetInstance()
{
    static UBriskGUIDToolkit instance;
    return &instance;
}

std::string UBriskGUIDToolkit::MakeUID()
{
    const char* configured = UEnvironmentConfig::GetInstance()->GetLocation(kRootSetting, true);
    if (configured == nullptr || configured[0] == '\0')
        return UDicomUID::NewUUIDDerived();
    const std::string root(configured);
    const bool validRoot = IsValidRoot(root);
    ZUF_ASSERT_MSG(validRoot, "DicomUIDRoot is no UID root: numbers without leading zeros, joined by dots, at most "
                              "24 characters");
    if (!validRoot)
        return {};
    // Each component is printed as a plain number: no leading zeros.
    char uid[kMaxUIDLength + 64];
    // A 24-character root, four dots, a 10-digit machine number, a 10-digit time and a 7-digit
    // process id take 55 characters, leaving 9 digits for the counter. The buffer exceeds the
    // limit so that an overlong UID is measured in full, not cut.
    const int length = std::snprintf(uid, sizeof(uid), "%s.%" PRIu32 ".%" PRId64 ".%" PRIu32 ".%" PRIu64,
                                     root.c_str(), m_nMachine, m_nStartTime, m_nProcess, ++m_nCounter);
    if (length < 0 || static_cast<size_t>(length) > kMaxUIDLength)
    {
        ZUF_ASSERT_MSG(false, "the UID outgrew 64 characters");
        return {};
    }
    return std::string(uid, static_cast<size_t>(length));
}

bool UBriskGUIDToolkit::GenerateGUID(char* buffer, int& size)
{
    const std::string uid = MakeUID();
    if (uid.empty())
        return false;
    // Every call makes a new UID, even one that fails for lack of room, so a retry with a larger
    // buffer receives a different one.
    const int needed = static_cast<int>(uid.size()) + 1;
    const int available = size;
    size = needed;
    if (buffer == nullptr || available < needed)
        return false;
    std::memcpy(buffer, uid.c_str(), uid.size() + 1);
    return true;
}
