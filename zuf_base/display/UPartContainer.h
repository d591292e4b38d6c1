#pragma once

#include "ZufBaseExport.h"

class UString;

// The process-wide translator that file-opening code asks before it opens a
// path, so that storage split into partitions could map a mount point to the
// partition serving it. This platform has no partitions: paths come back
// unchanged, as copies, and every partition query answers "no partition"
// (symbol 255) or false.
class ZUF_BASE_EXPORT UPartContainer
{
public:
    static UPartContainer* instance();

    // `out` becomes `in`; true.
    bool TransferPath(const UString& in, UString& out);
    // False for a null path (or a null out pointer), `*out` untouched.
    // Otherwise `*out` receives a new copy of the path, which the caller
    // frees with delete[], and the answer is true.
    bool TransferPath(const char* path, char** out);

    char GetSymbolByMountPoint(char* mountPoint);
    char GetSymbolByPartDevFileName(char* deviceFileName);
    char SetPartInfo(char* deviceFileName, char* mountPoint, char* label, char* fileSystem, bool removable,
                     bool readOnly);
    bool GetPartInfo(char symbol, char** deviceFileName, char** mountPoint, char** label, char** fileSystem,
                     bool* removable, bool* readOnly);
    bool ClearPartInfo(char symbol);
    bool SetMountPoint(char symbol, char* mountPoint);

    UPartContainer& operator=(const UPartContainer&) = default;

private:
    UPartContainer() = default;
    UPartContainer(const UPartContainer&) = default;

    char allocsymbol();
};

// A record of two pointers: GetCDRomDev stores the first into the second.
struct UCDRomDevRecord
{
    void* source;
    void* target;
};

extern "C" ZUF_BASE_EXPORT void* GetCDRomDev(UCDRomDevRecord* record);
