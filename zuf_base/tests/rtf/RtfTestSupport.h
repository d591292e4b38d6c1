#pragma once

// Helpers of the RTF tests: a file that keeps what is written to it in
// memory (and can run out of room), and a reader of hexadecimal digits.

#include "UFile.h"

#include <cstdint>
#include <string>
#include <vector>

// Collects writes in memory; once `limit` bytes are reached a write takes
// only what still fits, as a full disk does.
class MemoryFile : public UFile
{
public:
    explicit MemoryFile(size_t limit = SIZE_MAX) : m_Limit(limit) {}

    int32_t Write(unsigned char* buffer, int32_t count) override
    {
        writes.push_back(count);
        size_t take = size_t(count);
        if (data.size() + take > m_Limit)
            take = m_Limit - data.size();
        data.append(reinterpret_cast<const char*>(buffer), take);
        return int32_t(take);
    }

    std::string data;
    std::vector<int32_t> writes;

private:
    size_t m_Limit;
};

// The bytes of a text of hexadecimal digit pairs; empty when a character is
// no hexadecimal digit or the count is odd.
inline std::vector<unsigned char> FromHex(const std::string& digits)
{
    auto value = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        return -1;
    };
    std::vector<unsigned char> bytes;
    if (digits.size() % 2 != 0)
        return bytes;
    for (size_t i = 0; i < digits.size(); i += 2)
    {
        const int high = value(digits[i]);
        const int low = value(digits[i + 1]);
        if (high < 0 || low < 0)
            return {};
        bytes.push_back(static_cast<unsigned char>(high << 4 | low));
    }
    return bytes;
}
