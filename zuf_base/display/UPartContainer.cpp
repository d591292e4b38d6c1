#include "UPartContainer.h"

#include <cstring>

UPartContainer* UPartContainer::instance()
{
    static UPartContainer container;
    return &container;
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
