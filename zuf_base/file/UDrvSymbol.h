#pragma once

#include "ZufBaseExport.h"

#include <cstdint>

class UMediumFile;
class UString;

// File-system type of a drive; the number is the index of the creator slot.
enum FsType : int32_t
{
    FS_TYPE_NONE = 0,
    FS_TYPE_ISO = 2,
    FS_TYPE_WIN_DISC = 3,
    FS_TYPE_WIN = 4,
};

// Kind of medium of a drive (the file dialogs show "Floppy", "Hard disk",
// "USB", "CDR" and "Flash" for 1 to 5).
enum MediumType : int32_t
{
    MEDIUM_NONE = 0,
    MEDIUM_FLOPPY = 1,
    MEDIUM_HARD_DISK = 2,
    MEDIUM_USB = 3,
    MEDIUM_CDR = 4,
    MEDIUM_FLASH = 5,
    MEDIUM_NETWORK = 6,
};

typedef UMediumFile* (*MediumFileCreator)();

// The process-wide table of drives, keyed by the first character of a path
// (a drive letter, or '/' for the local file system), and the factory of
// medium files: the key selects the entry, the entry's file-system type the
// creator.
//
// One process-wide recursive lock guards every table (the disc drive ids
// excepted); creators run under it and may call back into the table.
class ZUF_BASE_EXPORT UDrvSymbol
{
public:
    struct DriveEntry
    {
        FsType fsType;
        MediumType mediumType;
        bool active;
    };

    // Every entry empty and inactive, every disc drive id 0xFFFFFFFF, no
    // creator.
    UDrvSymbol();
    UDrvSymbol(const UDrvSymbol& other);
    UDrvSymbol& operator=(const UDrvSymbol& other);
    ~UDrvSymbol();

    // The single table. On this platform it comes up with the local file
    // system registered (UBasicFileFunc::Init), since every absolute path
    // names it.
    static UDrvSymbol* Instance();

    // A new medium file for the key's drive (the caller owns it), or null
    // when the key is neither a letter nor '/' or its type has no creator.
    UMediumFile* CreateMediumFile(const UString& key);
    UMediumFile* CreateMediumFile(char key);
    UMediumFile* CreateMediumFile(FsType type);

    void RegisterFileCreator(MediumFileCreator creator, FsType type);

    void SetFsType(const UString& key, FsType type);
    void SetFsType(char key, FsType type);
    FsType GetFsType(const UString& key);
    FsType GetFsType(char key);
    void SetMediumType(const UString& key, MediumType type);
    void SetMediumType(char key, MediumType type);
    MediumType GetMediumType(const UString& key);
    MediumType GetMediumType(char key);
    void SetDrvActive(const UString& key, bool active);
    void SetDrvActive(char key, bool active);
    bool GetDrvActive(const UString& key);
    bool GetDrvActive(char key);
    void SetDiscDrvId(const UString& key, uint32_t id);
    void SetDiscDrvId(char key, uint32_t id);
    void GetDiscDrvId(const UString& key, uint32_t* id);
    void GetDiscDrvId(char key, uint32_t* id);

    // Active keys (flag set and a medium type) in ascending order. A char
    // buffer needs room for 257 bytes, an int buffer for 256 values.
    void GetActiveDrv(char* drives, int* count) const;      // then a 0 byte
    void GetActiveDrv(int* drives, int* count) const;       // no terminator
    void GetValidDrv(int* drives, int* count) const;        // as GetActiveDrv
    void GetValidDrv(char* drives, int* count) const;       // then 0, or 0xFF when none
    void GetValidDrv(char* drives, int* count, MediumType type) const; // then a 0 byte
    void GetValidDrv(int* drives, int* count, MediumType type) const;

private:
    void UnRegisterFileCreator(FsType type);
    static uint8_t VerifyDrvInput(char key);
    static uint8_t VerifyDrvInput(const UString& key);
    static bool NamesADrive(uint8_t key);
    UMediumFile* CreateFor(uint8_t key, bool checkKey);
    // Appends the active keys (of one medium type when type >= 0).
    int ListActive(uint8_t* keys, int mediumFilter) const;

    DriveEntry m_Drives[256];
    uint32_t m_DiscDrvIds[256];
    MediumFileCreator m_Creators[256];
};

// Start-up of the file layer.
class ZUF_BASE_EXPORT UBasicFileFunc
{
public:
    // Registers the local medium file for the file-system types 4 and 3 and
    // enters "/" as a fixed disk (type 4, medium 2, active). Safe to repeat.
    static void Init();
    static void DeInit() {}

    // Lets a drive letter stand for a folder of the local file system (the
    // letter's paths, with backslash separators, are looked up below that
    // folder) and enters the letter as an active fixed disk. A null or empty
    // folder removes the mapping and clears the entry. False for a key that is
    // no letter, or a folder that is not absolute.
    static bool MapDrive(char letter, const char* folder);
};
