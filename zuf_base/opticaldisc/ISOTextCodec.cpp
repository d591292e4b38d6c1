#include "ISOTextCodec.h"

#include "UPeriPALImp.h"

#include <vector>

namespace isoread
{
std::string ToUcs2BE(const std::string& text)
{
    std::string out;
    PeriPAL* pal = GetPeriPAL();
    if (pal->MultiByteToUnicode != nullptr)
    {
        // Each byte gives at most one unit; the converter keeps room for its
        // terminator.
        std::vector<char> buffer(2 * text.size() + 4);
        int32_t bytes = 0;
        pal->MultiByteToUnicode(text.c_str(), buffer.data(), static_cast<int32_t>(buffer.size()), &bytes, true);
        out.assign(buffer.data(), static_cast<size_t>(bytes));
        return out;
    }
    for (unsigned char c : text)
    {
        out.push_back('\0');
        out.push_back(static_cast<char>(c < 0x80 ? c : '_'));
    }
    return out;
}

std::string FromUcs2BE(const uint8_t* units, size_t bytes, size_t maxBytes)
{
    bytes &= ~static_cast<size_t>(1);
    PeriPAL* pal = GetPeriPAL();
    if (pal->UnicodeToMultiByte != nullptr)
    {
        std::vector<char> buffer(maxBytes + 1);
        pal->UnicodeToMultiByte(reinterpret_cast<const char*>(units), static_cast<int32_t>(bytes), buffer.data(),
                                static_cast<int32_t>(buffer.size()), true);
        return std::string(buffer.data());
    }
    std::string out;
    for (size_t i = 0; i + 1 < bytes && out.size() < maxBytes; i += 2)
    {
        const uint16_t unit = static_cast<uint16_t>(units[i] << 8 | units[i + 1]);
        if (unit == 0)
            break;
        out.push_back(static_cast<char>(unit < 0x80 ? unit : '_'));
    }
    return out;
}
} // namespace isoread
