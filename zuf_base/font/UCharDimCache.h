#pragma once

#include "UFontGlyphDim.h"
#include "ZufBaseExport.h"

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class UCharsetCodec;
class UFontDriver;

// The measured size of every character a font descriptor has met, by the
// character's code (its bytes combined big-endian), so that measuring a text
// again walks no codec tables and asks no driver. The entries hold for one
// setting: the codec, the two drivers, the sides' Unicode wishes and the
// drivers' generation (which moves whenever any driver is resized or
// destroyed); Use empties the cache when the setting differs. A copy starts
// empty. Not locked: it belongs to its descriptor's drawing thread.
class ZUF_BASE_EXPORT UCharDimCache
{
public:
    struct Setting
    {
        const UCharsetCodec* codec = nullptr;
        const UFontDriver* asc = nullptr;
        const UFontDriver* ext = nullptr;
        bool ascUnicode = false;
        bool extUnicode = false;
        uint64_t generation = 0;

        bool operator==(const Setting& other) const = default;
    };

    UCharDimCache() = default;
    UCharDimCache(const UCharDimCache&) {}
    UCharDimCache& operator=(const UCharDimCache& other);
    ~UCharDimCache();

    // Keeps the entries when they were made for this setting, else drops
    // them and takes it.
    void Use(const Setting& setting);
    // False when the character has not been kept since the setting began.
    bool Find(uint32_t code, UFontGlyphDim& dim) const
    {
        if (code < kPagedCodes)
        {
            const Page* page = code / kPageSize < m_Pages.size() ? m_Pages[code / kPageSize].get() : nullptr;
            if (page == nullptr || !(*page)[code % kPageSize].kept)
                return false;
            dim = (*page)[code % kPageSize].dim;
            return true;
        }
        return FindWide(code, dim);
    }
    void Keep(uint32_t code, const UFontGlyphDim& dim);
    void Clear();

private:
    struct Entry
    {
        UFontGlyphDim dim;
        bool kept = false;
    };
    // Codes of one and two bytes sit in pages of 256 by their first byte;
    // the longer ones (UTF-8 beyond two bytes) in a map.
    static constexpr uint32_t kPageSize = 256;
    static constexpr uint32_t kPagedCodes = 0x10000;
    using Page = std::array<Entry, kPageSize>;

    bool FindWide(uint32_t code, UFontGlyphDim& dim) const;

    Setting m_Setting;
    std::vector<std::unique_ptr<Page>> m_Pages;
    std::unordered_map<uint32_t, UFontGlyphDim> m_Wide;
};
