/*
 * Loads INI text through C file streams and saves it through the base class, in both cases after
 * the part container has translated the path. The held sections change only once the whole file
 * has been read, so an earlier failure leaves them alone.
 */
#include "UIniProfile_Std.h"

#include "UException.h"
#include "UPartContainer.h"

#include <cstdio>
#include <memory>
#include <new>
#include <string>

namespace
{
// The path as the part container hands it out; null (and the report
// "bResult") when there is no path.
std::unique_ptr<char[]> TranslatedPath(const char* path)
{
    char* out = nullptr;
    bool bResult = UPartContainer::instance()->TransferPath(path, &out);
    if (!bResult)
    {
        ZUF_ASSERT(bResult);
        return nullptr;
    }
    // The array handed out is owned from here on and released with delete[].
    return std::unique_ptr<char[]>(out);
}

struct FileCloser
{
    void operator()(FILE* f) const
    {
        if (f != nullptr)
            std::fclose(f);
    }
};
} // namespace

UIniProfile_Std::UIniProfile_Std() = default;

bool UIniProfile_Std::LoadFile(const char* path, bool clear)
{
    std::unique_ptr<char[]> real = TranslatedPath(path);
    if (!real)
        return false;

    // Binary mode keeps the size from ftell in step with the bytes fread delivers; "e" is glibc's
    // close-on-exec flag.
    std::unique_ptr<FILE, FileCloser> file(std::fopen(real.get(), "rbe"));
    if (!file)
        return false;
    if (std::fseek(file.get(), 0, SEEK_END) != 0)
        return false;
    long size = std::ftell(file.get());
    if (size <= 0 || std::fseek(file.get(), 0, SEEK_SET) != 0)
        return false;

    std::string data;
    try
    {
        data.resize(static_cast<size_t>(size));
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    if (std::fread(data.data(), 1, data.size(), file.get()) != data.size())
        return false;
    file.reset();

    // The last argument means append, hence the negated flag.
    TakeText(data.data(), data.size(), !clear);
    return true;
}

bool UIniProfile_Std::SaveFile(const char* path)
{
    std::unique_ptr<char[]> real = TranslatedPath(path);
    if (!real)
        return false;

    return ReplaceFile(real.get());
}
