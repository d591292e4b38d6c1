#pragma once

#include "ZufBaseExport.h"

#include <cstdint>

class UFile;
class UGroupElement;

// Plain values kept as data elements of a group with integer tags, always
// big-endian in the element. Every operation takes the caller's value or
// buffer, its byte count, the integer key and the group; the large-element
// readers also take the open file the group was read from.
//
// Adding appends (an element with the same key is not replaced). Reading
// finds the first direct child with the key; it must be held in memory and
// its stored length must fit the count. A shorter stored value is padded with
// zero bytes at its end before it is converted back.
class ZUF_BASE_EXPORT UDataSetUtil
{
public:
    static bool AddElement16(const void* value, uint32_t data_len, int32_t key, UGroupElement& group);
    static bool AddElement32(const void* value, uint32_t data_len, int32_t key, UGroupElement& group);
    // The 8 bytes in reverse order.
    static bool AddElement64(const void* value, uint32_t data_len, int32_t key, UGroupElement& group);
    static bool AddElement16Array(const void* values, uint32_t data_len, int32_t key, UGroupElement& group);
    static bool AddElement32Array(const void* values, uint32_t data_len, int32_t key, UGroupElement& group);
    // The bytes unchanged.
    static bool AddElement(const void* data, uint32_t data_len, int32_t key, UGroupElement& group);

    static bool ReadElement16(void* value, uint32_t buf_len, int32_t key, UGroupElement& group);
    static bool ReadElement32(void* value, uint32_t buf_len, int32_t key, UGroupElement& group);
    static bool ReadElement64(void* value, uint32_t buf_len, int32_t key, UGroupElement& group);
    // The caller's words past a shorter stored array become 0.
    static bool ReadElement16Array(void* values, uint32_t data_len, int32_t key, UGroupElement& group);
    static bool ReadElement32Array(void* values, uint32_t data_len, int32_t key, UGroupElement& group);
    static bool ReadElement(void* buffer, uint32_t buf_len, int32_t key, UGroupElement& group);

    // The stored bytes, from memory or, for an element left in the file,
    // from `file`; the stored length, or -1.
    static int64_t ReadLargeElement(void* buffer, uint32_t buf_len, int32_t key, UGroupElement& group, UFile* file);
    // As ReadLargeElement, then every 32-bit word swapped when the length is
    // a multiple of 4.
    static int64_t ReadLargeElement32(void* buffer, uint32_t buf_len, int32_t key, UGroupElement& group,
                                      UFile* file);

    // The direct child group with the key, or null.
    static UGroupElement* FindGroup(int32_t key, UGroupElement& group);

    UDataSetUtil() = delete;

private:
    static bool Add(const void* bytes, uint32_t n, int32_t key, UGroupElement& group);
    // Copies the in-memory element's bytes into `out` (n bytes, zero padded);
    // false when there is none or it does not fit.
    static bool Read(void* out, uint32_t n, int32_t key, UGroupElement& group);
};
