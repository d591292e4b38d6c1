#include "UISOFile.h"

#include "DiscDriveAddress.h"
#include "DiscUnitReady.h"
#include "ISOIdentifierMatch.h"
#include "ISOTextCodec.h"
#include "PeriBase_CS.h"
#include "ScsiMMC.h"
#include "UDiscUserMng.h"
#include "UDrvSymbol.h"
#include "UException.h"
#include "UISOCacheMng.h"
#include "UISOReader.h"
#include "UString.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace
{
constexpr int32_t kBadParameter = 2;
constexpr int32_t kNotReady = 3;
constexpr int32_t kInvalidPath = 18;
constexpr int32_t kNotFound = 24;
constexpr int32_t kUnreadable = 35;
constexpr int32_t kFailed = 37;
constexpr int32_t kBlank = 53;
constexpr int32_t kReadFailed = 55;
constexpr int32_t kDamaged = 56;
constexpr int32_t kWriteMedium = 57;
constexpr int32_t kOk = 60;
constexpr int32_t kBurning = 61;

// The open modes of the file objects that write: write only, read and
// write, create, empty.
constexpr uint16_t kWritingModes = 0x030B;
constexpr int32_t kReadyTries = 30;
// A listing starts after the records "." and "..", 34 bytes each unless
// they carry system use data.
constexpr int64_t kFirstEntryOffset = 68;
constexpr int64_t kSector = isoread::kDirSectorBytes;

// The open disc: its root path and its reader. Guarded by the class lock.
struct OpenDisc
{
    bool open = false;
    std::string path;
    std::unique_ptr<UISOReader> reader;
};

OpenDisc& Disc()
{
    static OpenDisc disc;
    return disc;
}

PeriBase_CS& ClassLock()
{
    static PeriBase_CS lock;
    return lock;
}

void ForgetDisc()
{
    OpenDisc& disc = Disc();
    disc.open = false;
    disc.path.clear();
    disc.reader.reset();
}

void CopyText(char* out, size_t size, const std::string& text)
{
    const size_t n = std::min(text.size(), size - 1);
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
}
} // namespace

UISOFile::UISOFile() = default;

UISOFile::~UISOFile() = default;

bool UISOFile::Refuse(int32_t code)
{
    m_nError = code;
    return false;
}

bool UISOFile::Admit(bool needDisc)
{
    if (!UDiscUserMng::CheckDiscUser())
        return Refuse(kBurning);
    if (needDisc && !Disc().open)
        return Refuse(kNotReady);
    return true;
}

// ---- The disc --------------------------------------------------------------

bool UISOFile::OpenDisk(const UString& path)
{
    return OpenDisk(path.CStr());
}

bool UISOFile::OpenDisk(const char* path)
{
    peri_auto_cs guard(&ClassLock());
    if (!Admit(false))
        return false;
    return OpenDiskLocked(path);
}

bool UISOFile::OpenDiskLocked(const char* path)
{
    if (path == nullptr || path[0] == '\0')
        return Refuse(kInvalidPath);
    OpenDisc& disc = Disc();
    if (disc.open)
    {
        m_nError = kOk;
        return true;
    }
    const char drive = path[0];
    if (!testUnitReady(drive, kReadyTries))
    {
        UISOCacheMng::instance()->Reset(static_cast<uint8_t>(drive));
        return Refuse(kUnreadable);
    }
    disc.path = path;
    disc.open = true;
    if (!ReadISOHead(drive))
    {
        ForgetDisc();
        UISOCacheMng::instance()->Reset(static_cast<uint8_t>(drive));
        return false;
    }
    m_nError = kOk;
    return true;
}

bool UISOFile::ReadISOHead(char drive)
{
    uint8_t info[32] = {};
    if (!scsiReadDiscInformation(DiscDeviceOf(drive), info))
        return Refuse(kUnreadable);
    // A blank disc holds one empty session, which the count below would
    // take for an unreadable one.
    if ((info[2] & 0x03) == 0)
        return Refuse(kBlank);
    uint32_t sessions = static_cast<uint32_t>(info[9]) << 8 | info[4];
    // An open last session holds no volume yet: read the one before it.
    if (((info[2] >> 2) & 0x03) != 0x03)
    {
        if (sessions < 2)
            return Refuse(kUnreadable);
        --sessions;
    }
    if (!UISOCacheMng::instance()->SetDrv(static_cast<uint8_t>(drive)))
        return Refuse(kUnreadable);
    auto reader = std::make_unique<UISOReader>(static_cast<uint8_t>(drive), sessions);
    if (!reader->ReadVolumeInfo())
        return Refuse(reader->GetLastError());
    Disc().reader = std::move(reader);
    return true;
}

bool UISOFile::CloseDisk(const UString& path)
{
    return CloseDisk(path.CStr());
}

bool UISOFile::CloseDisk(const char* path)
{
    peri_auto_cs guard(&ClassLock());
    if (!Admit(false))
        return false;
    OpenDisc& disc = Disc();
    if (disc.open && path != nullptr && !disc.path.empty() && path[0] == disc.path[0])
    {
        m_nError = kOk;
        UISOCacheMng::instance()->Reset(static_cast<uint8_t>(disc.path[0]));
        ForgetDisc();
        UISOCacheMng::instance()->Reset(UISOCacheMng::kAllDrives);
    }
    return true;
}

bool UISOFile::RealeaseBuf()
{
    ForgetDisc();
    UISOCacheMng::instance()->Reset(UISOCacheMng::kAllDrives);
    return true;
}

void UISOFile::ResetForTesting()
{
    peri_auto_cs guard(&ClassLock());
    ForgetDisc();
    UISOCacheMng::instance()->Reset(UISOCacheMng::kAllDrives);
}

UISOReader* UISOFile::GetReader()
{
    peri_auto_cs guard(&ClassLock());
    return Disc().reader.get();
}

bool UISOFile::testUnitReady(char driveLetter, int32_t tries)
{
    return DiscTestUnitReady(driveLetter, tries);
}

bool UISOFile::testUnitReady(const char* path, int32_t tries)
{
    if (path == nullptr || path[0] == '\0')
        return false;
    return DiscTestUnitReady(path[0], tries);
}

void UISOFile::Init()
{
    UDrvSymbol::Instance()->RegisterFileCreator(&UISOFile::CreateISOFile, FS_TYPE_ISO);
}

UMediumFile* UISOFile::CreateISOFile()
{
    return new UISOFile();
}

// ---- Fixed answers: the disc is read-only ----------------------------------

bool UISOFile::FreeSpace(const UString&, uint32_t* kib)
{
    return FreeSpace(static_cast<const char*>(nullptr), kib);
}

bool UISOFile::FreeSpace(const char*, uint32_t* kib)
{
    if (kib != nullptr)
        *kib = 0;
    m_nError = kOk;
    return true;
}

bool UISOFile::TotalSpace(const UString&, uint32_t* kib)
{
    return FreeSpace(static_cast<const char*>(nullptr), kib);
}

bool UISOFile::TotalSpace(const char*, uint32_t* kib)
{
    return FreeSpace(static_cast<const char*>(nullptr), kib);
}

bool UISOFile::MakerDir(const UString&)
{
    return Refuse(kWriteMedium);
}

bool UISOFile::MakerDir(const char*)
{
    return Refuse(kWriteMedium);
}

bool UISOFile::RemoveDir(const UString&)
{
    return Refuse(kWriteMedium);
}

bool UISOFile::RemoveDir(const char*)
{
    return Refuse(kWriteMedium);
}

bool UISOFile::UTime(const UString&, uint16_t, uint16_t)
{
    return Refuse(kWriteMedium);
}

bool UISOFile::UTime(const char*, uint16_t, uint16_t)
{
    return Refuse(kWriteMedium);
}

bool UISOFile::Rename(const UString&, const UString&)
{
    return Refuse(kWriteMedium);
}

bool UISOFile::Rename(const char*, const char*)
{
    return Refuse(kWriteMedium);
}

bool UISOFile::DeleteFile(const UString&)
{
    return Refuse(kWriteMedium);
}

bool UISOFile::DeleteFile(const char*)
{
    return Refuse(kWriteMedium);
}

bool UISOFile::DelAll(const UString&)
{
    return Refuse(kWriteMedium);
}

bool UISOFile::DelAll(const char*)
{
    return Refuse(kWriteMedium);
}

int32_t UISOFile::Write(const unsigned char*, int32_t)
{
    m_nError = kWriteMedium;
    return 0;
}

bool UISOFile::Truncate(int64_t)
{
    return Refuse(kWriteMedium);
}

bool UISOFile::Flush()
{
    return Refuse(kWriteMedium);
}

bool UISOFile::SetAttributes(const UString&, uint32_t)
{
    return Refuse(kFailed);
}

bool UISOFile::SetAttributes(const char*, uint32_t)
{
    return Refuse(kFailed);
}

bool UISOFile::DirIsDot(const char*)
{
    return Refuse(kFailed);
}

bool UISOFile::DirIsDotDot(const char*)
{
    return Refuse(kFailed);
}

// ---- Listings ----------------------------------------------------------------

bool UISOFile::GetFirst(const UString& pattern, FS_NODE_DATA* data)
{
    return GetFirst(pattern.CStr(), data);
}

bool UISOFile::GetFirst(const char* pattern, FS_NODE_DATA* data)
{
    peri_auto_cs guard(&ClassLock());
    if (!Admit(true))
        return false;
    return GetFirstLocked(pattern, data);
}

bool UISOFile::GetFirstLocked(const char* path, FS_NODE_DATA* data)
{
    ZUF_ASSERT(data != nullptr);
    if (data == nullptr)
        return Refuse(kBadParameter);
    GetDoneLocked();
    if (path == nullptr)
        return Refuse(kInvalidPath);
    const char* slash = std::strrchr(path, '\\');
    if (slash == nullptr)
        return Refuse(kInvalidPath);
    UISOReader& reader = *Disc().reader;
    const std::string directory(path, static_cast<size_t>(slash - path) + 1);
    const std::string pattern(slash + 1);
    uint32_t extent = 0;
    if (!reader.FindDirExtent(directory.c_str(), &extent))
        return Refuse(reader.GetLastError());

    m_KeptPath = path;
    m_bListing = true;
    m_nDirStart = extent;
    RewindListing();

    if (std::count(path, path + std::strlen(path), '\\') > 1 && pattern == "*.*")
    {
        InitDSTAT(data);
        CopyText(data->name, sizeof data->name, "..");
        CopyText(data->shortName, sizeof data->shortName, "..      ");
        CopyText(data->extension, sizeof data->extension, "   ");
        data->attributes = FS_ATTR_DIRECTORY;
        m_nError = kOk;
        return true;
    }

    int32_t result = Inquiry(pattern, data);
    if (result == kNotFound)
    {
        // Identifiers of files without an extension end in '.': search
        // again with the name in that form.
        RewindListing();
        result = Inquiry(ISODotForm(pattern), data);
    }
    if (result == kOk)
    {
        m_nError = kOk;
        return true;
    }
    m_KeptPath.clear();
    m_bListing = false;
    return Refuse(result);
}

bool UISOFile::GetNext(FS_NODE_DATA* data)
{
    peri_auto_cs guard(&ClassLock());
    if (!Admit(true))
        return false;
    ZUF_ASSERT(data != nullptr);
    if (data == nullptr)
        return Refuse(kBadParameter);
    if (!m_bListing)
        return Refuse(kNotFound);
    const int32_t result = Inquiry(m_KeptPath.substr(m_KeptPath.rfind('\\') + 1), data);
    if (result != kOk)
        return Refuse(result);
    m_nError = kOk;
    return true;
}

void UISOFile::GetDone()
{
    peri_auto_cs guard(&ClassLock());
    GetDoneLocked();
}

void UISOFile::RewindListing()
{
    m_nCurSector = m_nDirStart;
    m_nDirLength = -1;
    m_nEntriesSeen = 2;
    m_nDirOffset = kFirstEntryOffset;
}

void UISOFile::GetDoneLocked()
{
    m_KeptPath.clear();
    m_bListing = false;
    m_nDirStart = kNone;
    m_nCurSector = kNone;
    m_nDirLength = -1;
    m_nEntriesSeen = -1;
    m_nDirOffset = -1;
}

int32_t UISOFile::Inquiry(const std::string& pattern, FS_NODE_DATA* data)
{
    UISOReader& reader = *Disc().reader;
    const std::string form = reader.IdentifierForm(pattern.c_str());
    for (;;)
    {
        if (m_nDirLength >= 0 && m_nDirLength - m_nDirOffset <= 0)
            return kNotFound;
        const uint8_t* sector = nullptr;
        if (!reader.ReadSector(m_nCurSector, &sector))
            return kUnreadable;
        if (m_nCurSector == m_nDirStart && m_nDirLength < 0)
        {
            // The first record, ".", gives the directory's length; the
            // directory must lie inside the volume. The entries start after
            // "." and "..", which are longer than their 34 bytes on discs
            // that keep system use data (Rock Ridge) in them.
            isoread::DirRecord self;
            isoread::DirRecord parent;
            if (isoread::ReadDirRecord(sector, 0, kSector, &self) != isoread::RecordRead::Record)
                return kDamaged;
            const uint32_t selfLength = sector[0];
            if (!reader.InsideVolume(m_nDirStart, self.dataLength) ||
                isoread::ReadDirRecord(sector, selfLength, self.dataLength, &parent) != isoread::RecordRead::Record)
                return kDamaged;
            m_nDirLength = self.dataLength;
            m_nDirOffset = selfLength + sector[selfLength];
            if (m_nDirLength - m_nDirOffset <= 0)
                return kNotFound;
        }
        uint32_t offset = static_cast<uint32_t>(m_nDirOffset % kSector);
        // What is left of the directory from this sector's start.
        const uint64_t sectorLeft = static_cast<uint64_t>(m_nDirLength - m_nDirOffset) + offset;
        while (offset < kSector)
        {
            isoread::DirRecord record;
            const isoread::RecordRead got = isoread::ReadDirRecord(sector, offset, sectorLeft, &record);
            if (got == isoread::RecordRead::End)
                break;
            if (got == isoread::RecordRead::Damaged)
                return kDamaged;
            const uint32_t length = sector[offset];
            offset += length;
            m_nDirOffset += length;
            ++m_nEntriesSeen;
            if (MatchFileIdentifier(reinterpret_cast<const uint8_t*>(record.identifier.data()), form.data(),
                                    static_cast<int>(form.size()), reader.GetEscapeByte(), false))
            {
                if (m_nDirOffset % kSector == 0)
                    ++m_nCurSector;
                GetStat(data, record, reader.GetEscapeByte());
                return kOk;
            }
        }
        ++m_nCurSector;
        m_nDirOffset = (m_nDirOffset + kSector - 1) / kSector * kSector;
    }
}

void UISOFile::InitDSTAT(FS_NODE_DATA* data)
{
    std::memset(data->name, 0, sizeof data->name);
    std::memset(data->shortName, 0, sizeof data->shortName);
    std::memset(data->extension, 0, sizeof data->extension);
    data->attributes = 0;
    data->date = 0;
    data->time = 0;
    data->size = 0;
}

void UISOFile::GetStat(FS_NODE_DATA* data, const isoread::DirRecord& record, uint8_t escapeByte) const
{
    InitDSTAT(data);
    const uint8_t* id = reinterpret_cast<const uint8_t*>(record.identifier.data()) + 1;
    const size_t idLength = static_cast<uint8_t>(record.identifier[0]);
    std::string name;
    if (IsJolietEscape(escapeByte))
    {
        size_t units = 0;
        while (units + 1 < idLength && !(id[units] == 0 && id[units + 1] == ';'))
            units += 2;
        name = isoread::FromUcs2BE(id, units, sizeof data->name - 1);
    }
    else
    {
        const uint8_t* end = std::find(id, id + idLength, static_cast<uint8_t>(';'));
        name.assign(reinterpret_cast<const char*>(id), static_cast<size_t>(end - id));
        name = name.c_str(); // a zero byte ends the name
    }
    CopyText(data->name, sizeof data->name, name);

    if (record.IsDirectory())
    {
        data->attributes = FS_ATTR_DIRECTORY;
        CopyText(data->shortName, sizeof data->shortName, name.substr(0, 8));
    }
    else
    {
        const size_t dot = name.rfind('.');
        if (dot != std::string::npos)
        {
            CopyText(data->shortName, sizeof data->shortName, name.substr(0, std::min<size_t>(dot, 8)));
            CopyText(data->extension, sizeof data->extension, name.substr(dot + 1, 3));
        }
        else
        {
            CopyText(data->shortName, sizeof data->shortName, name.substr(0, 8));
        }
        data->size = record.dataLengthBE;
    }
    if ((record.flags & 0x01) != 0)
        data->attributes |= FS_ATTR_HIDDEN;
    const uint8_t* date = record.date;
    data->date = static_cast<uint16_t>((date[0] - 80) << 9 | date[1] << 5 | date[2]);
    data->time = static_cast<uint16_t>(date[3] << 11 | date[4] << 5 | date[5] / 2);
}

// ---- Queries -------------------------------------------------------------------

bool UISOFile::GetAttributes(const UString& path, uint32_t* attributes)
{
    return GetAttributes(path.CStr(), attributes);
}

bool UISOFile::GetAttributes(const char* path, uint32_t* attributes)
{
    peri_auto_cs guard(&ClassLock());
    if (!Admit(true))
        return false;
    ZUF_ASSERT(attributes != nullptr);
    if (attributes == nullptr)
        return Refuse(kBadParameter);
    FS_NODE_DATA entry;
    if (!GetFirstLocked(path, &entry))
    {
        GetDoneLocked();
        return Refuse(kNotFound);
    }
    *attributes = entry.attributes | FS_ATTR_READONLY;
    GetDoneLocked();
    return true;
}

bool UISOFile::IsFileExist(const UString& path)
{
    return IsFileExist(path.CStr());
}

bool UISOFile::IsFileExist(const char* path)
{
    peri_auto_cs guard(&ClassLock());
    if (!Admit(true))
        return false;
    FS_NODE_DATA entry;
    const bool found = GetFirstLocked(path, &entry);
    GetDoneLocked();
    return found;
}

bool UISOFile::IsDirExist(const UString& path)
{
    return IsDirExist(path.CStr());
}

bool UISOFile::IsDirExist(const char* path)
{
    peri_auto_cs guard(&ClassLock());
    if (!Admit(true))
        return false;
    if (path == nullptr)
        return Refuse(kInvalidPath);
    UISOReader& reader = *Disc().reader;
    uint32_t extent = 0;
    if (!reader.FindDirExtent(path, &extent))
        return Refuse(reader.GetLastError());
    m_nError = kOk;
    return true;
}

namespace
{
bool NameValid(const char* name, size_t length)
{
    if (name == nullptr || length == 0)
        return false;
    const char* firstDot = static_cast<const char*>(std::memchr(name, '.', length));
    if (firstDot == name || name[length - 1] == '.')
        return false;
    static const char kForbidden[] = "=[\\]?*;,><\"/+|:";
    for (size_t i = 0; i < length; ++i)
        if (name[i] == '\0' || std::strchr(kForbidden, name[i]) != nullptr)
            return false;
    return true;
}
} // namespace

bool UISOFile::PathValid(const UString& name)
{
    return NameValid(name.CStr(), std::strlen(name.CStr()));
}

bool UISOFile::PathValid(const char* name)
{
    return name != nullptr && NameValid(name, std::strlen(name));
}

// ---- The open file ---------------------------------------------------------------

bool UISOFile::Open(const UString& path, uint16_t mode)
{
    return Open(path.CStr(), mode);
}

bool UISOFile::Open(const char* path, uint16_t mode)
{
    peri_auto_cs guard(&ClassLock());
    if (!Admit(true))
        return false;
    Clean();
    if ((mode & kWritingModes) != 0)
        return Refuse(kWriteMedium);
    if (path == nullptr || std::strchr(path, '\\') == nullptr)
        return Refuse(kInvalidPath);
    UISOReader& reader = *Disc().reader;
    isoread::DirRecord record;
    if (!reader.FindFileRecord(path, &record))
        return Refuse(reader.GetLastError());
    CopyText(m_szName, sizeof m_szName, path);
    m_File.extent = record.extent;
    m_File.length = record.dataLength;
    m_File.unitSize = record.unitSize;
    m_File.gap = record.gap;
    m_File.position = 0;
    m_bFileOpen = true;
    m_nError = kOk;
    return true;
}

bool UISOFile::Close()
{
    peri_auto_cs guard(&ClassLock());
    Clean();
    m_nError = kOk;
    return true;
}

void UISOFile::Clean()
{
    m_szName[0] = '\0';
    m_bFileOpen = false;
    m_File = isoread::FileCursor{kNone, 0, 0, 0, 0};
}

int64_t UISOFile::GetLength()
{
    peri_auto_cs guard(&ClassLock());
    if (!Disc().open || !FileIsOpen())
    {
        m_nError = kNotReady;
        return -1;
    }
    return m_File.length;
}

int32_t UISOFile::Read(unsigned char* buffer, int32_t count)
{
    peri_auto_cs guard(&ClassLock());
    if (!Admit(true))
        return -1;
    if (!FileIsOpen())
    {
        m_nError = kNotReady;
        return -1;
    }
    ZUF_ASSERT(count >= 0 && (buffer != nullptr || count == 0));
    if (count < 0 || (buffer == nullptr && count != 0))
    {
        m_nError = kBadParameter;
        return -1;
    }
    UISOReader& reader = *Disc().reader;
    const isoread::SectorSource cached = [&reader](uint32_t sector, const uint8_t** data) {
        return reader.ReadSector(sector, data);
    };
    const int64_t got = isoread::ReadFileBytes(cached, &m_File, buffer, static_cast<uint32_t>(count));
    if (got < 0)
    {
        m_nError = kReadFailed;
        return -1;
    }
    m_nError = kOk;
    return static_cast<int32_t>(got);
}

int64_t UISOFile::Seek(int64_t offset, int16_t origin)
{
    peri_auto_cs guard(&ClassLock());
    if (!Admit(true))
        return -1;
    if (!FileIsOpen())
    {
        m_nError = kNotReady;
        return -1;
    }
    return FileSeek(offset, origin);
}

int64_t UISOFile::FileSeek(int64_t offset, int16_t origin)
{
    const int64_t position = isoread::SeekFile(&m_File, offset, origin);
    m_nError = position < 0 ? kBadParameter : kOk;
    return position;
}

int64_t UISOFile::SeekToBegin()
{
    return Seek(0, 0);
}

int64_t UISOFile::SeekToEnd()
{
    return Seek(0, 2);
}
