#pragma once

// Shared pieces of the image builder tests: a fixture that puts the
// builder's process-wide state back, the recorder's list made from pairs of
// paths, and a small reader of the images the tests build.

#include "BurnProgressNotice.h"
#include "ISO9660Image.h"
#include "ISO9660Tree.h"
#include "UOpticalISOWriter.h"
#include "UPeriPALImp.h"

#include "../support/FileTestSupport.h"
#include "../support/ISOImageWriters.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

class ISOBuildTest : public ::testing::Test
{
protected:
    static constexpr char kBurnLetter = 'E';

    void SetUp() override
    {
        UPeriPALImp::InitPeriPAL();
        isoimage::set_burn_drive_letter(kBurnLetter);
    }
    void TearDown() override
    {
        isoimage::ResetImageForTesting();
        UOpticalISOWriter::ResetForTesting();
        UPeriPALImp::ResetForTesting();
    }
};

// The recorder's list: source and destination (empty for the root).
class ItemList
{
public:
    explicit ItemList(const std::vector<std::pair<std::string, std::string>>& items)
    {
        for (const auto& item : items)
        {
            m_Texts.push_back(item.first);
            m_Texts.push_back(item.second);
        }
        m_Items.resize(items.size());
        for (size_t i = 0; i < items.size(); ++i)
        {
            m_Items[i].source = m_Texts[2 * i].data();
            m_Items[i].destination = items[i].second.empty() ? nullptr : m_Texts[2 * i + 1].data();
            m_Items[i].next = i + 1 < items.size() ? &m_Items[i + 1] : nullptr;
        }
    }
    ListPath* First() { return m_Items.empty() ? nullptr : m_Items.data(); }

private:
    std::vector<std::string> m_Texts;
    std::vector<ListPath> m_Items;
};

// Counts the units it is told and answers false from a chosen call on.
class CountingNotice : public BurnProgressNotice
{
public:
    bool Advance(uint32_t units) override
    {
        ++calls;
        total += units;
        return stopAtCall == 0 || calls < stopAtCall;
    }
    int calls = 0;
    uint64_t total = 0;
    int stopAtCall = 0;
};

inline uint32_t Le32(const uint8_t* p)
{
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

inline uint32_t Be32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
}

struct ImageDirRecord
{
    std::string iso;      // identifier bytes as they stand
    std::u16string ucs;   // the identifier read as big-endian UCS-2
    uint32_t extent = 0;
    uint32_t size = 0;
    uint8_t flags = 0;
    uint8_t length = 0;
};

// Reads an image held in memory whose first sector is `start` on the disc.
class ImageView
{
public:
    ImageView(const std::vector<uint8_t>& image, uint32_t start) : m_Image(image), m_nStart(start) {}

    const uint8_t* Sector(uint32_t absolute) const
    {
        size_t at = static_cast<size_t>(absolute - m_nStart) * 2048;
        return at + 2048 <= m_Image.size() ? m_Image.data() + at : nullptr;
    }

    // The root record of the primary (16) or Joliet (17) descriptor.
    ImageDirRecord Root(bool joliet) const { return Parse(Sector(m_nStart + (joliet ? 17 : 16)) + 156); }

    std::vector<ImageDirRecord> Directory(const ImageDirRecord& dir) const
    {
        std::vector<ImageDirRecord> out;
        for (uint32_t s = 0; s < (dir.size + 2047) / 2048; ++s)
        {
            const uint8_t* sector = Sector(dir.extent + s);
            if (sector == nullptr)
                break;
            for (uint32_t at = 0; at < 2048 && sector[at] != 0; at += sector[at])
                out.push_back(Parse(sector + at));
        }
        return out;
    }

    // The record of a path of identifiers below the root, or an empty one.
    ImageDirRecord Find(bool joliet, const std::vector<std::string>& isoPath, const std::vector<std::u16string>& jPath) const
    {
        ImageDirRecord cur = Root(joliet);
        size_t n = joliet ? jPath.size() : isoPath.size();
        for (size_t i = 0; i < n; ++i)
        {
            bool found = false;
            for (const ImageDirRecord& r : Directory(cur))
            {
                if ((joliet && r.ucs == jPath[i]) || (!joliet && r.iso == isoPath[i]))
                {
                    cur = r;
                    found = true;
                    break;
                }
            }
            if (!found)
                return ImageDirRecord{};
        }
        return cur;
    }

    static ImageDirRecord Parse(const uint8_t* r)
    {
        ImageDirRecord d;
        d.length = r[0];
        d.extent = Le32(r + 2);
        d.size = Le32(r + 10);
        d.flags = r[25];
        d.iso.assign(reinterpret_cast<const char*>(r + 33), r[32]);
        for (int i = 0; i + 1 < r[32]; i += 2)
            d.ucs.push_back(static_cast<char16_t>(r[33 + i] << 8 | r[34 + i]));
        return d;
    }

private:
    const std::vector<uint8_t>& m_Image;
    uint32_t m_nStart;
};

inline std::vector<std::string> NamesOf(const std::vector<ImageDirRecord>& records)
{
    std::vector<std::string> out;
    for (const ImageDirRecord& r : records)
        out.push_back(r.iso);
    return out;
}

inline std::vector<std::u16string> JolietNamesOf(const std::vector<ImageDirRecord>& records)
{
    std::vector<std::u16string> out;
    for (const ImageDirRecord& r : records)
        out.push_back(r.ucs);
    return out;
}
