#include "UFileInfo.h"

#include <cstring>

namespace
{
std::unique_ptr<char[]> Copy(const char* text)
{
    if (text == nullptr)
        return nullptr;
    const size_t length = std::strlen(text);
    std::unique_ptr<char[]> out(new char[length + 1]);
    std::memcpy(out.get(), text, length + 1);
    return out;
}
} // namespace

UFileInfo::UFileInfo(const char* path, const char* name, const char* type, const char* date, const char* size)
    : m_pPath(Copy(path)), m_pName(Copy(name)), m_pType(Copy(type)), m_pDate(Copy(date)), m_pSize(Copy(size))
{
}

UFileInfo::~UFileInfo() = default;

bool UFileInfo::IsFolder() const
{
    const size_t length = m_pPath != nullptr ? std::strlen(m_pPath.get()) : 0;
    return length > 0 && m_pPath[length - 1] == '\\';
}
