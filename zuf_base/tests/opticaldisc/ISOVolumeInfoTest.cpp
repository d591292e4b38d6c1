// The volume descriptors and path table of images made by xorriso with
// Joliet names, whole and damaged.

#include "ISOPathTable.h"
#include "ISOVolumeInfo.h"

#include "FileTestSupport.h"
#include "MemorySectorSource.h"
#include "RunProgram.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace isoread;

namespace
{
class ISOVolumeInfo : public ::testing::Test
{
protected:
    static constexpr size_t kPvd = 16 * 2048;

    void SetUp() override
    {
        const std::string tree = m_dir.Path() + "/tree";
        std::filesystem::create_directories(tree + "/Mixed Case Folder/inner");
        WriteWholeFile(tree + "/Mixed Case Folder/inner/a.txt", "a");
        const std::string iso = m_dir.Path() + "/t.iso";
        ASSERT_EQ(0, RunProgram({"xorriso", "-as", "mkisofs", "-quiet", "-J", "-o", iso, tree}));
        m_image = ReadWholeFile(iso);
        ASSERT_GT(m_image.size(), 20u * 2048);
        ASSERT_EQ("CD001", m_image.substr(kPvd + 1, 5));
    }

    SectorSource Source() { return MemorySectorSource(m_image, m_sector); }

    void PutLE32(size_t at, uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            m_image[at + i] = static_cast<char>(v >> (8 * i));
    }

    uint32_t LE32(size_t at) const
    {
        uint32_t v = 0;
        for (int i = 3; i >= 0; --i)
            v = v << 8 | static_cast<uint8_t>(m_image[at + i]);
        return v;
    }

    // The offset of the first supplementary descriptor.
    size_t Svd() const
    {
        for (size_t at = kPvd; at + 2048 <= m_image.size(); at += 2048)
            if (m_image[at] == 2)
                return at;
        return 0;
    }

    ScopedTempDir m_dir;
    std::string m_image;
    std::vector<uint8_t> m_sector;
};

TEST_F(ISOVolumeInfo, JolietDescriptorWinsAndItsPathTableFindsDeepFolders)
{
    VolumeInfo vol;
    ASSERT_EQ(60, ReadVolumeDescriptors(Source(), 16, &vol));
    ASSERT_NE(0u, Svd());
    EXPECT_EQ(0x45, vol.escapeByte);
    EXPECT_EQ(LE32(Svd() + 158), vol.rootExtent);
    EXPECT_NE(LE32(kPvd + 158), vol.rootExtent) << "the primary root was kept";
    EXPECT_EQ(LE32(Svd() + 132), vol.pathTableSize);

    std::vector<uint8_t> table;
    ASSERT_EQ(60, LoadPathTable(Source(), vol, &table));
    EXPECT_EQ(0u, table.size() % 2048);
    ASSERT_GE(table.size(), vol.pathTableSize);

    auto ucs2 = [](const std::string& s) {
        std::string out;
        for (char c : s)
            out += std::string(1, '\0') + c;
        return out;
    };
    uint32_t extent = 0;
    EXPECT_EQ(60, FindDirInPathTable(table.data(), vol.pathTableSize, {ucs2("Mixed Case Folder"), ucs2("inner")},
                                     true, &extent));
    EXPECT_NE(0u, extent);
    // Joliet names keep their case and are compared as recorded.
    EXPECT_EQ(24, FindDirInPathTable(table.data(), vol.pathTableSize, {ucs2("MIXED CASE FOLDER")}, true, &extent));
}

TEST_F(ISOVolumeInfo, DamagedDescriptors)
{
    const std::string pristine = m_image;
    struct Case
    {
        const char* what;
        std::function<void()> damage;
        int32_t code;
    } cases[] = {
        {"no CD001", [&] { m_image[kPvd + 1] = 'X'; }, 56},
        {"blank sectors", [&] { m_image.replace(kPvd, 2048, 2048, '\0'); }, 56},
        {"reserved descriptor type", [&] { m_image[kPvd] = 7; }, 56},
        {"path table size 0", [&] {
             PutLE32(kPvd + 132, 0);
             PutLE32(Svd() + 132, 0);
         }, 52},
        {"descriptors run off the disc", [&] { m_image.resize(17 * 2048); }, 35},
    };
    for (const Case& c : cases)
    {
        m_image = pristine;
        c.damage();
        VolumeInfo vol;
        EXPECT_EQ(c.code, ReadVolumeDescriptors(Source(), 16, &vol)) << c.what;
    }
}

TEST_F(ISOVolumeInfo, PathTablesTooLargeOrUnreadable)
{
    VolumeInfo good;
    ASSERT_EQ(60, ReadVolumeDescriptors(Source(), 16, &good));
    struct Case
    {
        const char* what;
        uint32_t size;
        uint32_t location;
        uint32_t blocks;
        int32_t code;
    } cases[] = {
        {"larger than the volume", good.volumeBlocks * 2048 + 1, good.pathTableLocation, good.volumeBlocks, 31},
        {"larger than 16 MiB", kMaxPathTableBytes + 1, good.pathTableLocation, 0xFFFFFFFF, 31},
        {"past the end of the disc", good.pathTableSize, static_cast<uint32_t>(m_image.size() / 2048),
         good.volumeBlocks, 35},
    };
    for (const Case& c : cases)
    {
        VolumeInfo vol = good;
        vol.volumeBlocks = c.blocks;
        vol.pathTableSize = c.size;
        vol.pathTableLocation = c.location;
        std::vector<uint8_t> table(3, 1);
        EXPECT_EQ(c.code, LoadPathTable(Source(), vol, &table)) << c.what;
        EXPECT_TRUE(table.empty()) << c.what;
    }
}
} // namespace
