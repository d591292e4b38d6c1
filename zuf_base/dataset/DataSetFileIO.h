#pragma once

// Whole reads and writes of the tagged data set byte format, which holds
// every number big-endian. UFile moves at most 2^31-1 bytes per call, so the
// longer blocks of a data element go in pieces.

#include "UFile.h"

#include <cstdint>

namespace dataset_io
{
// A call that makes no sense on the element at hand is reported under this
// condition text.
inline constexpr bool FALSE = false;

inline bool ReadExact(UFile* file, void* buffer, uint64_t count)
{
    auto* p = static_cast<unsigned char*>(buffer);
    while (count > 0)
    {
        const int32_t piece = count > 0x40000000u ? 0x40000000 : static_cast<int32_t>(count);
        if (file->Read(p, piece) != piece)
            return false;
        p += piece;
        count -= static_cast<uint64_t>(piece);
    }
    return true;
}

inline bool WriteExact(UFile* file, const void* buffer, uint64_t count)
{
    auto* p = static_cast<unsigned char*>(const_cast<void*>(buffer));
    while (count > 0)
    {
        const int32_t piece = count > 0x40000000u ? 0x40000000 : static_cast<int32_t>(count);
        if (file->Write(p, piece) != piece)
            return false;
        p += piece;
        count -= static_cast<uint64_t>(piece);
    }
    return true;
}

inline bool ReadBE32(UFile* file, uint32_t& value)
{
    unsigned char b[4];
    if (!ReadExact(file, b, 4))
        return false;
    value = (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | uint32_t(b[3]);
    return true;
}

inline bool ReadBE16(UFile* file, uint16_t& value)
{
    unsigned char b[2];
    if (!ReadExact(file, b, 2))
        return false;
    value = static_cast<uint16_t>((b[0] << 8) | b[1]);
    return true;
}

inline bool WriteBE32(UFile* file, uint32_t value)
{
    const unsigned char b[4] = {static_cast<unsigned char>(value >> 24), static_cast<unsigned char>(value >> 16),
                                static_cast<unsigned char>(value >> 8), static_cast<unsigned char>(value)};
    return WriteExact(file, b, 4);
}

inline bool WriteBE16(UFile* file, uint16_t value)
{
    const unsigned char b[2] = {static_cast<unsigned char>(value >> 8), static_cast<unsigned char>(value)};
    return WriteExact(file, b, 2);
}

// Bytes between the current position and the end of the file, or -1. A
// length read from a file is checked against this before anything is
// allocated or skipped: a seek past the end succeeds on POSIX, and a hostile
// length must not make the reader claim gigabytes.
inline int64_t BytesLeft(UFile* file)
{
    const int64_t pos = file->Seek(0, 1);
    const int64_t size = file->GetLength();
    if (pos < 0 || size < 0 || pos > size)
        return -1;
    return size - pos;
}
} // namespace dataset_io
