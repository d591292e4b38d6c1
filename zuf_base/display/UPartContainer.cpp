#include "UPartContainer.h"

#include "UString.h"

#include <cstring>

namespace
{
// The answer of every partition query: no partition.
constexpr char kNoPartition = static_cast<char>(255);
} // namespace

UPartContainer* UPartContainer::instance()
{
    static UPartContainer container;
    return &container;
}

bool UPartContainer::TransferPath(const UString& in, UString& out)
{
    out = in;
    return true;
}

bool UPartContainer::TransferPath(const char* path, char** out)
{
    if (path == nullptr || out == nullptr)
        return false;
    size_t len = std::strlen(path);
    char* copy = new char[len + 1];
    std::memcpy(copy, path, len + 1);
    *out = copy;
    return true;
}

char UPartContainer::GetSymbolByMountPoint(char*) { return kNoPartition; }

char UPartContainer::GetSymbolByPartDevFileName(char*) { return kNoPartition; }

char UPartContainer::SetPartInfo(char*, char*, char*, char*, bool, bool) { return kNoPartition; }

bool UPartContainer::GetPartInfo(char, char**, char**, char**, char**, bool*, bool*) { return false; }

bool UPartContainer::ClearPartInfo(char) { return false; }

bool UPartContainer::SetMountPoint(char, char*) { return false; }

char UPartContainer::allocsymbol() { return kNoPartition; }

extern "C" void* GetCDRomDev(UCDRomDevRecord* record)
{
    if (record == nullptr)
        return nullptr;
    record->target = record->source;
    return record->target;
}
