#include "UDataSetUtil.h"

#include "ByteSwap.h"
#include "DataSetFileIO.h"
#include "UException.h"
#include "UGroupElement.h"
#include "UIndexElement.h"
#include "UIntIDTag.h"
#include "USingleElement.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
void Reverse(unsigned char* bytes, uint32_t n)
{
    std::reverse(bytes, bytes + n);
}

// The library swaps accept any alignment.
void Swap16(unsigned char* bytes, uint32_t n)
{
    SWAPWORD(reinterpret_cast<uint16_t*>(bytes), static_cast<int32_t>(n / 2));
}

void Swap32(unsigned char* bytes, uint32_t n)
{
    SWAPDWORD(reinterpret_cast<uint32_t*>(bytes), static_cast<int32_t>(n / 4));
}
} // namespace

bool UDataSetUtil::Add(const void* bytes, uint32_t n, int32_t key, UGroupElement& group)
{
    if (bytes == nullptr || n < 1)
        return false;
    auto* element = new USingleElement(INT_IDTAG, nullptr, 0);
    const UIntIDTag tag(key);
    if (element->SetElement(&tag, n, bytes) == 0 || group.InsertElement(element) == 0)
    {
        delete element;
        return false;
    }
    return true;
}

bool UDataSetUtil::Read(void* out, uint32_t n, int32_t key, UGroupElement& group)
{
    if (out == nullptr)
        return false;
    UIntIDTag tag(key);
    UElement* found = group.FindElement(&tag);
    auto* single = dynamic_cast<USingleElement*>(found);
    if (single == nullptr || found->GetElementType() != ENTITY_ELEMENT || found->GetDataLength() > n)
        return false;
    std::vector<unsigned char> stored(n, 0);
    single->GetElementData(stored.data());
    std::memcpy(out, stored.data(), n);
    return true;
}

// Each conversion works on a private copy: the caller's value stays as it
// was. Values are put together byte by byte, so the big-endian layout in the
// element does not depend on the host's byte order.
bool UDataSetUtil::AddElement16(const void* value, uint32_t data_len, int32_t key, UGroupElement& group)
{
    ZUF_ASSERT(2 == data_len);
    if (2 != data_len || value == nullptr)
        return false;
    uint16_t v = 0;
    std::memcpy(&v, value, 2);
    const unsigned char bytes[2] = {static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
    return Add(bytes, 2, key, group);
}

bool UDataSetUtil::AddElement32(const void* value, uint32_t data_len, int32_t key, UGroupElement& group)
{
    ZUF_ASSERT(4 == data_len);
    if (4 != data_len || value == nullptr)
        return false;
    uint32_t v = 0;
    std::memcpy(&v, value, 4);
    const unsigned char bytes[4] = {static_cast<unsigned char>(v >> 24), static_cast<unsigned char>(v >> 16),
                                    static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
    return Add(bytes, 4, key, group);
}

bool UDataSetUtil::AddElement64(const void* value, uint32_t data_len, int32_t key, UGroupElement& group)
{
    ZUF_ASSERT(8 == data_len);
    if (8 != data_len || value == nullptr)
        return false;
    unsigned char bytes[8];
    std::memcpy(bytes, value, 8);
    Reverse(bytes, 8);
    return Add(bytes, 8, key, group);
}

bool UDataSetUtil::AddElement16Array(const void* values, uint32_t data_len, int32_t key, UGroupElement& group)
{
    ZUF_ASSERT(0 == (data_len % 2));
    if (0 != (data_len % 2) || values == nullptr)
        return false;
    std::vector<unsigned char> bytes(static_cast<const unsigned char*>(values),
                                     static_cast<const unsigned char*>(values) + data_len);
    Swap16(bytes.data(), data_len);
    return Add(bytes.data(), data_len, key, group);
}

bool UDataSetUtil::AddElement32Array(const void* values, uint32_t data_len, int32_t key, UGroupElement& group)
{
    ZUF_ASSERT(0 == (data_len % 4));
    if (0 != (data_len % 4) || values == nullptr)
        return false;
    std::vector<unsigned char> bytes(static_cast<const unsigned char*>(values),
                                     static_cast<const unsigned char*>(values) + data_len);
    Swap32(bytes.data(), data_len);
    return Add(bytes.data(), data_len, key, group);
}

bool UDataSetUtil::AddElement(const void* data, uint32_t data_len, int32_t key, UGroupElement& group)
{
    return Add(data, data_len, key, group);
}

bool UDataSetUtil::ReadElement16(void* value, uint32_t buf_len, int32_t key, UGroupElement& group)
{
    ZUF_ASSERT(2 == buf_len);
    unsigned char bytes[2];
    if (2 != buf_len || value == nullptr || !Read(bytes, 2, key, group))
        return false;
    const uint16_t v = static_cast<uint16_t>((bytes[0] << 8) | bytes[1]);
    std::memcpy(value, &v, 2);
    return true;
}

bool UDataSetUtil::ReadElement32(void* value, uint32_t buf_len, int32_t key, UGroupElement& group)
{
    ZUF_ASSERT(4 == buf_len);
    unsigned char bytes[4];
    if (4 != buf_len || value == nullptr || !Read(bytes, 4, key, group))
        return false;
    const uint32_t v = (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) | bytes[3];
    std::memcpy(value, &v, 4);
    return true;
}

bool UDataSetUtil::ReadElement64(void* value, uint32_t buf_len, int32_t key, UGroupElement& group)
{
    ZUF_ASSERT(8 == buf_len);
    unsigned char bytes[8];
    if (8 != buf_len || value == nullptr || !Read(bytes, 8, key, group))
        return false;
    Reverse(bytes, 8);
    std::memcpy(value, bytes, 8);
    return true;
}

bool UDataSetUtil::ReadElement16Array(void* values, uint32_t data_len, int32_t key, UGroupElement& group)
{
    ZUF_ASSERT(0 == (data_len % 2));
    if (0 != (data_len % 2) || !Read(values, data_len, key, group))
        return false;
    Swap16(static_cast<unsigned char*>(values), data_len);
    return true;
}

bool UDataSetUtil::ReadElement32Array(void* values, uint32_t data_len, int32_t key, UGroupElement& group)
{
    ZUF_ASSERT(0 == (data_len % 4));
    if (0 != (data_len % 4) || !Read(values, data_len, key, group))
        return false;
    Swap32(static_cast<unsigned char*>(values), data_len);
    return true;
}

bool UDataSetUtil::ReadElement(void* buffer, uint32_t buf_len, int32_t key, UGroupElement& group)
{
    return Read(buffer, buf_len, key, group);
}

int64_t UDataSetUtil::ReadLargeElement(void* buffer, uint32_t buf_len, int32_t key, UGroupElement& group,
                                       UFile* file)
{
    if (buffer == nullptr)
        return -1;
    UIntIDTag tag(key);
    UElement* found = group.FindElement(&tag);
    if (found == nullptr || found->IsGroupElement() || found->GetDataLength() > buf_len)
        return -1;
    const uint32_t n = found->GetDataLength();
    const ELEMENT_TYPE ele_type = found->GetElementType();
    auto* single = dynamic_cast<USingleElement*>(found);
    auto* index = dynamic_cast<UIndexElement*>(found);
    if (ENTITY_ELEMENT == ele_type && single != nullptr)
    {
        single->GetElementData(buffer);
        return n;
    }
    if (INDEX_ELEMENT == ele_type && index != nullptr)
    {
        if (file == nullptr || file->Seek(index->GetOffset(), 0) != index->GetOffset() ||
            !dataset_io::ReadExact(file, buffer, n))
            return -1;
        return n;
    }
    ZUF_ASSERT(INDEX_ELEMENT == ele_type || ENTITY_ELEMENT == ele_type);
    return -1;
}

int64_t UDataSetUtil::ReadLargeElement32(void* buffer, uint32_t buf_len, int32_t key, UGroupElement& group,
                                         UFile* file)
{
    const int64_t n = ReadLargeElement(buffer, buf_len, key, group, file);
    if (n > 0 && n % 4 == 0)
        Swap32(static_cast<unsigned char*>(buffer), static_cast<uint32_t>(n));
    return n;
}

UGroupElement* UDataSetUtil::FindGroup(int32_t key, UGroupElement& group)
{
    UIntIDTag tag(key);
    UElement* found = group.FindElement(&tag);
    if (found == nullptr || !found->IsGroupElement())
        return nullptr;
    return dynamic_cast<UGroupElement*>(found);
}
