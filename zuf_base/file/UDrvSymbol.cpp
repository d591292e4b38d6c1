/*
 * Keeps a table of 256 drive entries and one of creators, and makes medium files from them: a
 * path's first character is folded to an upper-case key, the key's entry gives a file-system type,
 * and that type's creator builds the object. The UString overloads pass on only their first
 * character. The entry's setters change one field at a time, each under the shared lock, and the
 * list calls copy out the active keys in one pass. MapDrive ties this together by giving a letter
 * a folder and then filling its entry.
 */
#include "UDrvSymbol.h"

#include "UMediumFile.h"
#include "UMutexLock.h"
#include "UString.h"
#include "UWinFile.h"

#include <cstring>

namespace
{
// One lock for the table, whichever object is used: the drive entries are a
// process-wide fact.
UMutexLock& TableLock()
{
    // Built on first use, so a call during static initialisation finds it ready.
    static UMutexLock lock;
    return lock;
}

class TableGuard
{
public:
    TableGuard() { TableLock().Lock(); }
    ~TableGuard() { TableLock().Unlock(); }
    TableGuard(const TableGuard&) = delete;
    TableGuard& operator=(const TableGuard&) = delete;
};

// A type is an index into m_Creators, and the enum's int32_t can hold numbers outside 0 to 255.
bool ValidType(int type)
{
    return type >= 0 && type < 256;
}
} // namespace

UDrvSymbol::UDrvSymbol()
{
    for (int i = 0; i < 256; ++i)
    {
        m_Drives[i] = DriveEntry{FS_TYPE_NONE, MEDIUM_NONE, false};
        m_DiscDrvIds[i] = 0xFFFFFFFFu;
        m_Creators[i] = nullptr;
    }
}

UDrvSymbol::UDrvSymbol(const UDrvSymbol& other) : UDrvSymbol()
{
    *this = other;
}

UDrvSymbol& UDrvSymbol::operator=(const UDrvSymbol& other)
{
    if (this != &other)
    {
        // One lock covers both objects, so two tables copied into each other at the same time
        // can't deadlock.
        TableGuard guard;
        std::memcpy(m_Drives, other.m_Drives, sizeof(m_Drives));
        std::memcpy(m_DiscDrvIds, other.m_DiscDrvIds, sizeof(m_DiscDrvIds));
        std::memcpy(m_Creators, other.m_Creators, sizeof(m_Creators));
    }
    return *this;
}

UDrvSymbol::~UDrvSymbol() = default;

UDrvSymbol* UDrvSymbol::Instance()
{
    // Built once, safely against concurrent first calls; the local file
    // system is always there, so it is entered before anyone can ask.
    static UDrvSymbol* table = [] {
        static UDrvSymbol instance;
        // The table is handed over by pointer: a call of Instance() from in there would enter this
        // initialisation again before it has ended.
        UWinFile::RegisterLocalDisk(&instance);
        return &instance;
    }();
    return table;
}

// The result lies in 0 to 255 and so is a valid index for any char, negative ones included: 'c'
// gives 'C' (67), '/' stays 47.
uint8_t UDrvSymbol::VerifyDrvInput(char key)
{
    if ((key >= 'a' && key <= 'z'))
        return static_cast<uint8_t>(key - 'a' + 'A');
    return static_cast<uint8_t>(key);
}

uint8_t UDrvSymbol::VerifyDrvInput(const UString& key)
{
    return VerifyDrvInput(key.CStr()[0]);
}

bool UDrvSymbol::NamesADrive(uint8_t key)
{
    return (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z') || key == '/';
}

// Looks up type and creator under one hold of the lock, so a concurrent registration can't change
// them in between. The entry's active flag isn't asked: an inactive drive with a type and a
// creator still yields a medium file.
UMediumFile* UDrvSymbol::CreateFor(uint8_t key, bool checkKey)
{
    if (checkKey && !NamesADrive(key))
        return nullptr;
    TableGuard guard;
    FsType type = m_Drives[key].fsType;
    // SetFsType stores whatever number it is given, so the range is checked here, before the
    // number is used as an index.
    if (!ValidType(type))
        return nullptr;
    MediumFileCreator creator = m_Creators[type];
    return creator != nullptr ? creator() : nullptr;
}

UMediumFile* UDrvSymbol::CreateMediumFile(const UString& key)
{
    return CreateMediumFile(key.CStr()[0]);
}

UMediumFile* UDrvSymbol::CreateMediumFile(char key)
{
    return CreateFor(VerifyDrvInput(key), true);
}

// Goes straight to the creator slot, with no drive entry involved.
UMediumFile* UDrvSymbol::CreateMediumFile(FsType type)
{
    if (!ValidType(type))
        return nullptr;
    TableGuard guard;
    MediumFileCreator creator = m_Creators[type];
    return creator != nullptr ? creator() : nullptr;
}

void UDrvSymbol::RegisterFileCreator(MediumFileCreator creator, FsType type)
{
    if (!ValidType(type))
        return;
    TableGuard guard;
    m_Creators[type] = creator;
}

void UDrvSymbol::UnRegisterFileCreator(FsType type)
{
    RegisterFileCreator(nullptr, type);
}

void UDrvSymbol::SetFsType(const UString& key, FsType type)
{
    SetFsType(key.CStr()[0], type);
}

void UDrvSymbol::SetFsType(char key, FsType type)
{
    TableGuard guard;
    m_Drives[VerifyDrvInput(key)].fsType = type;
}

FsType UDrvSymbol::GetFsType(const UString& key)
{
    return GetFsType(key.CStr()[0]);
}

FsType UDrvSymbol::GetFsType(char key)
{
    TableGuard guard;
    return m_Drives[VerifyDrvInput(key)].fsType;
}

void UDrvSymbol::SetMediumType(const UString& key, MediumType type)
{
    SetMediumType(key.CStr()[0], type);
}

void UDrvSymbol::SetMediumType(char key, MediumType type)
{
    TableGuard guard;
    m_Drives[VerifyDrvInput(key)].mediumType = type;
}

MediumType UDrvSymbol::GetMediumType(const UString& key)
{
    return GetMediumType(key.CStr()[0]);
}

MediumType UDrvSymbol::GetMediumType(char key)
{
    TableGuard guard;
    return m_Drives[VerifyDrvInput(key)].mediumType;
}

void UDrvSymbol::SetDrvActive(const UString& key, bool active)
{
    SetDrvActive(key.CStr()[0], active);
}

void UDrvSymbol::SetDrvActive(char key, bool active)
{
    TableGuard guard;
    m_Drives[VerifyDrvInput(key)].active = active;
}

bool UDrvSymbol::GetDrvActive(const UString& key)
{
    return GetDrvActive(key.CStr()[0]);
}

bool UDrvSymbol::GetDrvActive(char key)
{
    TableGuard guard;
    return m_Drives[VerifyDrvInput(key)].active;
}

void UDrvSymbol::SetDiscDrvId(const UString& key, uint32_t id)
{
    SetDiscDrvId(key.CStr()[0], id);
}

void UDrvSymbol::SetDiscDrvId(char key, uint32_t id)
{
    m_DiscDrvIds[VerifyDrvInput(key)] = id;
}

void UDrvSymbol::GetDiscDrvId(const UString& key, uint32_t* id)
{
    GetDiscDrvId(key.CStr()[0], id);
}

void UDrvSymbol::GetDiscDrvId(char key, uint32_t* id)
{
    if (id != nullptr)
        *id = m_DiscDrvIds[VerifyDrvInput(key)];
}

// keys needs room for 256 values, the most a full table yields. A negative filter accepts every
// medium type; filter 0 (MEDIUM_NONE) finds nothing, as such entries are dropped first.
int UDrvSymbol::ListActive(uint8_t* keys, int mediumFilter) const
{
    TableGuard guard;
    int n = 0;
    for (int i = 0; i < 256; ++i)
    {
        const DriveEntry& e = m_Drives[i];
        if (!e.active || e.mediumType == MEDIUM_NONE)
            continue;
        if (mediumFilter >= 0 && e.mediumType != mediumFilter)
            continue;
        keys[n++] = static_cast<uint8_t>(i);
    }
    return n;
}

namespace
{
void CopyKeys(const uint8_t* keys, int n, char* drives)
{
    for (int i = 0; i < n; ++i)
        drives[i] = static_cast<char>(keys[i]);
}

// Here the keys stay 0 to 255, while as char those from 128 up may read as negative.
void CopyKeys(const uint8_t* keys, int n, int* drives)
{
    for (int i = 0; i < n; ++i)
        drives[i] = keys[i];
}
} // namespace

void UDrvSymbol::GetActiveDrv(char* drives, int* count) const
{
    uint8_t keys[256];
    int n = ListActive(keys, -1);
    if (count != nullptr)
        *count = n;
    if (drives == nullptr)
        return;
    CopyKeys(keys, n, drives);
    // With all 256 entries active this is the 257th byte.
    drives[n] = 0;
}

void UDrvSymbol::GetActiveDrv(int* drives, int* count) const
{
    uint8_t keys[256];
    int n = ListActive(keys, -1);
    if (count != nullptr)
        *count = n;
    if (drives != nullptr)
        CopyKeys(keys, n, drives);
}

void UDrvSymbol::GetValidDrv(int* drives, int* count) const
{
    GetActiveDrv(drives, count);
}

void UDrvSymbol::GetValidDrv(char* drives, int* count) const
{
    uint8_t keys[256];
    int n = ListActive(keys, -1);
    if (count != nullptr)
        *count = n;
    if (drives == nullptr)
        return;
    CopyKeys(keys, n, drives);
    // With no drive the first byte is 0xFF, so callers can tell an empty list by that byte alone.
    drives[n] = n > 0 ? 0 : static_cast<char>(0xFF);
}

void UDrvSymbol::GetValidDrv(char* drives, int* count, MediumType type) const
{
    uint8_t keys[256];
    int n = ListActive(keys, type);
    if (count != nullptr)
        *count = n;
    if (drives == nullptr)
        return;
    CopyKeys(keys, n, drives);
    drives[n] = 0;
}

void UDrvSymbol::GetValidDrv(int* drives, int* count, MediumType type) const
{
    uint8_t keys[256];
    int n = ListActive(keys, type);
    if (count != nullptr)
        *count = n;
    if (drives != nullptr)
        CopyKeys(keys, n, drives);
}

void UBasicFileFunc::Init()
{
    // Instance() has already registered the disk while building the table; this enters it again.
    UWinFile::RegisterLocalDisk(UDrvSymbol::Instance());
}

bool UBasicFileFunc::MapDrive(char letter, const char* folder)
{
    bool isLetter = (letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z');
    if (!isLetter)
        return false;
    UDrvSymbol* table = UDrvSymbol::Instance();
    if (folder == nullptr || folder[0] == '\0')
    {
        UWinFile::SetDriveRoot(letter, nullptr);
        table->SetFsType(letter, FS_TYPE_NONE);
        table->SetMediumType(letter, MEDIUM_NONE);
        table->SetDrvActive(letter, false);
        return true;
    }
    // The folder is set before the entry is touched, so a refused one leaves the drive table as it
    // was.
    if (!UWinFile::SetDriveRoot(letter, folder))
        return false;
    table->SetFsType(letter, FS_TYPE_WIN);
    table->SetMediumType(letter, MEDIUM_HARD_DISK);
    // Active comes last: the three calls lock separately, and a newly mapped letter isn't listed
    // until its type and medium are in place.
    table->SetDrvActive(letter, true);
    return true;
}
