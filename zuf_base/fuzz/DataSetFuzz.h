#pragma once

// One fuzz input for the tagged data sets: the first byte picks the tag kind
// and the storage mode, the second the element threshold, and the rest is
// read as a data set file. What was read must write out again to exactly
// the length it claims, and read back to the same length. Shared by the fuzz
// program and the regression test that replays its inputs.

#include "UDataSet.h"
#include "UFile.h"
#include "UGroupElement.h"
#include "UIndexElement.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace dataset_fuzz
{
// A file in memory, for reading data sets without touching the disk.
class MemoryFile : public UFile
{
public:
    explicit MemoryFile(std::string bytes = std::string()) : m_Bytes(std::move(bytes)) {}

    int64_t GetLength() override { return static_cast<int64_t>(m_Bytes.size()); }
    int32_t Read(unsigned char* buffer, int32_t count) override
    {
        if (buffer == nullptr || count < 0)
            return -1;
        const size_t at = std::min(m_nPos, m_Bytes.size());
        const size_t n = std::min(static_cast<size_t>(count), m_Bytes.size() - at);
        std::memcpy(buffer, m_Bytes.data() + at, n);
        m_nPos += n;
        return static_cast<int32_t>(n);
    }
    int32_t Write(unsigned char* buffer, int32_t count) override
    {
        if (buffer == nullptr || count < 0)
            return -1;
        if (m_Bytes.size() < m_nPos)
            m_Bytes.resize(m_nPos, '\0');
        m_Bytes.replace(m_nPos, std::min(static_cast<size_t>(count), m_Bytes.size() - m_nPos),
                        reinterpret_cast<const char*>(buffer), static_cast<size_t>(count));
        m_nPos += static_cast<size_t>(count);
        return count;
    }
    // Like a POSIX file, a seek may go past the end.
    int64_t Seek(int64_t offset, int16_t origin) override
    {
        const int64_t base = origin == 1 ? static_cast<int64_t>(m_nPos)
                                         : (origin == 2 ? static_cast<int64_t>(m_Bytes.size()) : 0);
        if (base + offset < 0)
            return -1;
        m_nPos = static_cast<size_t>(base + offset);
        return base + offset;
    }
    int64_t SeekToBegin() override { return Seek(0, 0); }
    int64_t SeekToEnd() override { return Seek(0, 2); }
    bool Close() override { return true; }

    const std::string& Bytes() const { return m_Bytes; }

private:
    std::string m_Bytes;
    size_t m_nPos = 0;
};

inline bool HoldsIndexElements(UGroupElement& group)
{
    for (UElement* e = group.HeadElement(); e != nullptr; e = group.NextElement())
    {
        auto* sub = dynamic_cast<UGroupElement*>(e);
        if (sub != nullptr ? HoldsIndexElements(*sub) : e->GetElementType() == INDEX_ELEMENT)
            return true;
    }
    return false;
}

struct Outcome
{
    bool consistent = true;
    int32_t result = 0;
};

inline Outcome ReadBytes(const uint8_t* data, size_t size)
{
    Outcome out;
    if (size < 2)
        return out;
    const auto kind = static_cast<IDTAG_TYPE>(1 + data[0] % 3);
    const ELEMENT_TYPE mode = (data[0] & 4) != 0 ? INDEX_ELEMENT : ENTITY_ELEMENT;
    UDataSet set(kind, mode);
    set.SetElementThreshold(5 + data[1]);
    MemoryFile file(std::string(reinterpret_cast<const char*>(data + 2), size - 2));
    out.result = set.Read(&file);
    if (HoldsIndexElements(set))
        return out;
    // Everything is in memory: the tree writes out whole, and its bytes read
    // back into a tree of the same length.
    MemoryFile written;
    if (set.Write(&written) == 0 || written.Bytes().size() != set.GetLength())
    {
        out.consistent = false;
        return out;
    }
    written.SeekToBegin();
    UDataSet again(kind, mode);
    again.SetElementThreshold(5 + data[1]);
    again.Read(&written);
    out.consistent = again.GetLength() == set.GetLength();
    return out;
}
} // namespace dataset_fuzz
