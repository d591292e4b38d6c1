#include "UISOReader.h"

#include "DiscDriveAddress.h"
#include "ISOIdentifierMatch.h"
#include "ISOPathTable.h"
#include "ISOTextCodec.h"
#include "ISOVolumeInfo.h"
#include "ScsiMMC.h"
#include "UException.h"
#include "UISOCacheMng.h"

#include <cstring>

namespace
{
constexpr int32_t kOk = 60;
constexpr int32_t kTooLong = 17;
constexpr int32_t kNotFound = 24;
constexpr int32_t kUnreadable = 35;
constexpr int32_t kBadArgument = 46;
constexpr int32_t kBlank = 53;
constexpr int32_t kNoVolume = 56;
constexpr size_t kMaxPath = 256;

uint32_t Be32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 |
           p[3];
}

void TrimBlanks(std::string& text)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
    {
        text.clear();
        return;
    }
    text.erase(text.find_last_not_of(' ') + 1);
    text.erase(0, first);
}
} // namespace

std::string ISODotForm(const std::string& name)
{
    if (!name.empty() && name.back() == '.')
        return name.substr(0, name.size() - 1);
    return name + '.';
}

UISOReader::UISOReader(uint32_t driveLetter, uint32_t trackNumber) : m_nDrive(driveLetter), m_nTrack(trackNumber) {}

UISOReader::~UISOReader() = default;

void UISOReader::Release()
{
    m_PathTable.clear();
    m_PathTable.shrink_to_fit();
    m_nPathTableSize = 0;
}

bool UISOReader::Fail(int32_t code)
{
    m_nError = code;
    return false;
}

bool UISOReader::IsJoliet() const
{
    return IsJolietEscape(m_EscapeByte);
}

bool UISOReader::ReadSector(uint32_t sector, const uint8_t** data) const
{
    uint8_t* window = nullptr;
    if (!UISOCacheMng::instance()->ReadSector(static_cast<uint8_t>(m_nDrive), sector, &window))
        return false;
    *data = window;
    return true;
}

bool UISOReader::InsideVolume(uint32_t sector, uint64_t bytes) const
{
    return static_cast<uint64_t>(sector) * isoread::kDirSectorBytes + bytes <=
           static_cast<uint64_t>(m_nVolumeSize) * isoread::kDirSectorBytes;
}

std::string UISOReader::IdentifierForm(const char* name) const
{
    return IsJoliet() ? isoread::ToUcs2BE(name) : std::string(name);
}

bool UISOReader::ReadVolumeInfo()
{
    Release();
    const ScsiImpUse device = DiscDeviceOf(static_cast<char>(m_nDrive));
    uint8_t disc[32] = {};
    if (!scsiReadDiscInformation(device, disc))
        return Fail(kUnreadable);
    if ((disc[2] & 0x03) == 0)
        return Fail(kBlank);
    uint8_t track[48] = {};
    if (!scsiReadTrackInformation(device, static_cast<uint16_t>(m_nTrack), track))
        return Fail(kUnreadable);
    const uint32_t trackStart = Be32(track + 8);
    if (trackStart > UINT32_MAX - 16)
        return Fail(kNoVolume);

    const isoread::SectorSource cached = [this](uint32_t sector, const uint8_t** data) {
        return ReadSector(sector, data);
    };
    isoread::VolumeInfo volume;
    int32_t result = isoread::ReadVolumeDescriptors(cached, trackStart + 16, &volume);
    if (result != kOk)
        return Fail(result);

    // The path table is read once, straight from the drive, so that it takes
    // no window of the cache from the directories.
    uint8_t sectorBuffer[isoread::kDirSectorBytes];
    const isoread::SectorSource direct = [&](uint32_t sector, const uint8_t** data) {
        if (!scsiRead(device, sector, 1, isoread::kDirSectorBytes, sectorBuffer))
            return false;
        *data = sectorBuffer;
        return true;
    };
    result = isoread::LoadPathTable(direct, volume, &m_PathTable);
    if (result != kOk)
        return Fail(result);

    m_nPathTableSize = volume.pathTableSize;
    m_EscapeByte = volume.escapeByte;
    m_nRootExtent = volume.rootExtent;
    m_nVolumeSize = volume.volumeBlocks;
    std::string identifier =
        IsJoliet() ? isoread::FromUcs2BE(volume.volumeIdentifier, sizeof volume.volumeIdentifier, 32)
                   : std::string(reinterpret_cast<const char*>(volume.volumeIdentifier), sizeof volume.volumeIdentifier);
    identifier = identifier.c_str(); // a unit or byte 0 ends the text
    TrimBlanks(identifier);
    std::memset(m_VolumeId, 0, sizeof m_VolumeId);
    std::memcpy(m_VolumeId, identifier.data(), std::min(identifier.size(), sizeof m_VolumeId - 1));
    m_nError = kOk;
    return true;
}

bool UISOReader::FindDirExtent(const char* path, uint32_t* sector)
{
    ZUF_ASSERT(path != nullptr && sector != nullptr);
    if (path == nullptr || sector == nullptr)
        return Fail(kBadArgument);
    if (m_PathTable.empty())
        return Fail(kNoVolume);
    const size_t length = std::strlen(path);
    if (length + 1 > kMaxPath)
        return Fail(kTooLong);
    if (length < 4)
    {
        if (static_cast<uint8_t>(path[0]) != static_cast<uint8_t>(m_nDrive))
            return Fail(kBadArgument);
        *sector = m_nRootExtent;
        m_nError = kOk;
        return true;
    }
    const char* rest = std::strchr(path, '\\');
    if (rest == nullptr)
        return Fail(kBadArgument);

    std::vector<std::string> components;
    for (const char* at = rest + 1; *at != '\0';)
    {
        const char* end = std::strchr(at, '\\');
        const std::string name(at, end != nullptr ? static_cast<size_t>(end - at) : std::strlen(at));
        components.push_back(IdentifierForm(name.c_str()));
        if (end == nullptr)
            break;
        at = end + 1;
    }
    uint32_t found = 0;
    if (isoread::FindDirInPathTable(m_PathTable.data(), m_nPathTableSize, components, IsJoliet(), &found) != kOk)
        return Fail(kNotFound);
    *sector = found;
    m_nError = kOk;
    return true;
}

bool UISOReader::FindInDirectory(uint32_t sector, const char* name, isoread::DirRecord* record)
{
    ZUF_ASSERT(name != nullptr && record != nullptr);
    if (name == nullptr || record == nullptr)
        return Fail(kBadArgument);
    // A directory that claims to run past the volume is damaged: its walk
    // would go on through other data.
    const uint8_t* first = nullptr;
    if (!ReadSector(sector, &first))
        return Fail(kUnreadable);
    isoread::DirRecord self;
    if (isoread::ReadDirRecord(first, 0, isoread::kDirSectorBytes, &self) != isoread::RecordRead::Record ||
        !InsideVolume(sector, self.dataLength))
        return Fail(kNotFound);
    const std::string form = IdentifierForm(name);
    const isoread::SectorSource cached = [this](uint32_t at, const uint8_t** data) { return ReadSector(at, data); };
    const int32_t result = isoread::FindFileInDirectory(cached, sector, form.data(), static_cast<int>(form.size()),
                                                        m_EscapeByte, record);
    if (result != kOk)
        return Fail(result);
    m_nError = kOk;
    return true;
}

bool UISOReader::FindFileRecord(const char* path, isoread::DirRecord* record)
{
    ZUF_ASSERT(path != nullptr && record != nullptr);
    if (path == nullptr || record == nullptr)
        return Fail(kBadArgument);
    if (m_PathTable.empty())
        return Fail(kNoVolume);
    const char* slash = std::strrchr(path, '\\');
    if (slash == nullptr || slash[1] == '\0')
        return Fail(kBadArgument);
    const std::string directory(path, static_cast<size_t>(slash - path) + 1);
    const std::string name(slash + 1);
    uint32_t extent = 0;
    if (!FindDirExtent(directory.c_str(), &extent))
        return false;
    if (FindInDirectory(extent, name.c_str(), record))
        return true;
    if (m_nError != kNotFound)
        return false;
    if (FindInDirectory(extent, ISODotForm(name).c_str(), record))
        return true;
    return false;
}

bool UISOReader::GetFileExtent(const char* path, uint32_t* sector)
{
    ZUF_ASSERT(sector != nullptr);
    if (sector == nullptr)
        return Fail(kBadArgument);
    isoread::DirRecord record;
    if (!FindFileRecord(path, &record))
        return false;
    *sector = record.extent;
    return true;
}

bool UISOReader::GetRootExtent(uint32_t* sector)
{
    if (sector == nullptr)
        return Fail(kBadArgument);
    *sector = m_nRootExtent;
    m_nError = kOk;
    return true;
}

bool UISOReader::GetVolumeSize(uint32_t* blocks)
{
    if (blocks == nullptr)
        return Fail(kBadArgument);
    *blocks = m_nVolumeSize;
    m_nError = kOk;
    return true;
}
