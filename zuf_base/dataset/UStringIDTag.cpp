#include "UStringIDTag.h"

#include "DataSetFileIO.h"
#include "UException.h"

#include <cstring>

UStringIDTag::UStringIDTag(const char* text)
{
    Assign(text == nullptr ? "" : text);
}

UStringIDTag::UStringIDTag(const UIDTag* tag)
{
    ZUF_ASSERT(tag != nullptr);
    if (tag == nullptr)
        return;
    const UIDTag* pTag = tag;
    ZUF_ASSERT(pTag->GetIDType() == STR_IDTAG);
    if (pTag->GetIDType() == STR_IDTAG)
        Assign(static_cast<const UStringIDTag*>(pTag)->m_strIDBuf);
}

UStringIDTag::UStringIDTag(const UStringIDTag& other) : UIDTag(other)
{
    Assign(other.m_strIDBuf);
}

UStringIDTag& UStringIDTag::operator=(const UStringIDTag& other)
{
    if (this != &other)
        Assign(other.m_strIDBuf);
    return *this;
}

UStringIDTag::~UStringIDTag()
{
    delete[] m_strIDBuf;
}

void UStringIDTag::Assign(const char* text)
{
    char* copy = nullptr;
    if (text != nullptr)
    {
        const size_t n = std::strlen(text);
        copy = new char[n + 1];
        std::memcpy(copy, text, n + 1);
    }
    delete[] m_strIDBuf;
    m_strIDBuf = copy;
}

void UStringIDTag::SetStrIDTag(const char* text)
{
    Assign(text == nullptr ? "" : text);
}

uint32_t UStringIDTag::GetLength() const
{
    return m_strIDBuf == nullptr ? 1 : static_cast<uint32_t>(std::strlen(m_strIDBuf)) + 1;
}

int UStringIDTag::Compare(const UIDTag& tag) const
{
    ZUF_ASSERT(tag.GetIDType() == STR_IDTAG);
    const char* other = "";
    if (tag.GetIDType() == STR_IDTAG && static_cast<const UStringIDTag&>(tag).m_strIDBuf != nullptr)
        other = static_cast<const UStringIDTag&>(tag).m_strIDBuf;
    // strcmp compares as unsigned characters.
    const int r = std::strcmp(m_strIDBuf == nullptr ? "" : m_strIDBuf, other);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int32_t UStringIDTag::operator==(const UIDTag& tag) const
{
    return Compare(tag) == 0 ? 1 : 0;
}

int32_t UStringIDTag::operator>(const UIDTag& tag) const
{
    return Compare(tag) > 0 ? 1 : 0;
}

int32_t UStringIDTag::operator<(const UIDTag& tag) const
{
    return Compare(tag) < 0 ? 1 : 0;
}

int32_t UStringIDTag::Read(UFile* file)
{
    if (file == nullptr)
        return 0;
    // The text has no length in front: it ends at its NUL, which must come
    // within the longest text a tag may hold.
    char text[kMaxReadChars + 1];
    for (uint32_t n = 0; n <= kMaxReadChars; ++n)
    {
        if (!dataset_io::ReadExact(file, &text[n], 1))
            return 0;
        if (text[n] == '\0')
        {
            Assign(text);
            return 1;
        }
    }
    return 0;
}

int32_t UStringIDTag::Write(UFile* file)
{
    if (file == nullptr)
        return 0;
    const char* text = m_strIDBuf == nullptr ? "" : m_strIDBuf;
    return dataset_io::WriteExact(file, text, std::strlen(text) + 1) ? 1 : 0;
}
