#include "ISOPathTable.h"

#include "UException.h"

namespace isoread
{
namespace
{
constexpr uint32_t kRecordHead = 8;
constexpr uint32_t kSectorBytes = 2048;

// One record of the table, read only when the whole of it lies inside.
struct PathRecord
{
    uint32_t extent;
    uint16_t parent;
    const uint8_t* identifier;
    uint32_t identifierLength;
    uint32_t size; // with the pad byte of an odd identifier
};

bool ReadRecord(const uint8_t* table, uint32_t tableBytes, uint32_t at, PathRecord* out)
{
    if (at >= tableBytes || tableBytes - at < kRecordHead)
        return false;
    const uint8_t* p = table + at;
    const uint32_t length = p[0];
    const uint32_t size = kRecordHead + length + (length & 1);
    if (length == 0 || tableBytes - at < size)
        return false;
    out->extent = static_cast<uint32_t>(p[2]) | static_cast<uint32_t>(p[3]) << 8 | static_cast<uint32_t>(p[4]) << 16 |
                  static_cast<uint32_t>(p[5]) << 24;
    out->parent = static_cast<uint16_t>(p[6] | p[7] << 8);
    out->identifier = p + kRecordHead;
    out->identifierLength = length;
    out->size = size;
    return true;
}

bool SameIdentifier(const PathRecord& rec, const std::string& name, bool joliet)
{
    if (rec.identifierLength != name.size())
        return false;
    for (uint32_t i = 0; i < rec.identifierLength; ++i)
    {
        uint8_t a = rec.identifier[i];
        uint8_t b = static_cast<uint8_t>(name[i]);
        if (!joliet)
        {
            if (a >= 'a' && a <= 'z')
                a = static_cast<uint8_t>(a - 'a' + 'A');
            if (b >= 'a' && b <= 'z')
                b = static_cast<uint8_t>(b - 'a' + 'A');
        }
        if (a != b)
            return false;
    }
    return true;
}
} // namespace

int32_t CheckPathTableSize(uint32_t tableBytes, uint32_t volumeBlocks)
{
    const uint64_t volumeBytes = static_cast<uint64_t>(volumeBlocks) * kSectorBytes;
    if (tableBytes > kMaxPathTableBytes || tableBytes > volumeBytes)
        return kPathTableRefused;
    return kPathTableOk;
}

int32_t FindDirInPathTable(const uint8_t* table, uint32_t tableBytes, const std::vector<std::string>& components,
                           bool joliet, uint32_t* extent)
{
    ZUF_ASSERT(extent != nullptr);
    if (table == nullptr || extent == nullptr)
        return kPathTableNotFound;

    PathRecord rec{};
    if (!ReadRecord(table, tableBytes, 0, &rec))
        return kPathTableNotFound;
    uint32_t at = 0;        // offset of the record the walk stands on
    uint32_t number = 1;    // its record number
    uint32_t current = 1;   // number of the directory matched so far
    uint32_t found = rec.extent;

    for (size_t c = 0; c < components.size(); ++c)
    {
        if (c > 0)
        {
            // Forward to the first child of the directory just matched.
            for (;;)
            {
                at += rec.size;
                ++number;
                if (!ReadRecord(table, tableBytes, at, &rec))
                    return kPathTableNotFound;
                if (rec.parent == current)
                    break;
            }
        }
        // Among the children of the current directory, which stand together
        // since the table is ordered by parent number.
        for (;;)
        {
            if (rec.parent != current)
                return kPathTableNotFound;
            if (SameIdentifier(rec, components[c], joliet))
                break;
            at += rec.size;
            ++number;
            if (!ReadRecord(table, tableBytes, at, &rec))
                return kPathTableNotFound;
        }
        current = number;
        found = rec.extent;
    }
    *extent = found;
    return kPathTableOk;
}
} // namespace isoread
