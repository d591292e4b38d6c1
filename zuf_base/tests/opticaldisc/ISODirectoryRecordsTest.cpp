// File lookups in a volume's directories: images made by xorriso, read
// sector by sector from memory, and the same images with damaged records.

#include "ISODirectoryRecords.h"

#include "FileTestSupport.h"
#include "MemorySectorSource.h"
#include "RunProgram.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace isoread;

namespace
{
uint32_t LE32(const std::string& s, size_t at)
{
    return static_cast<uint32_t>(static_cast<uint8_t>(s[at])) |
           static_cast<uint32_t>(static_cast<uint8_t>(s[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(s[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(s[at + 3])) << 24;
}

// A plain ISO image (no Joliet) of a root folder holding many files, so that
// the root directory spans more than one sector.
class ISODirectoryRecords : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::string tree = m_dir.Path() + "/tree";
        std::filesystem::create_directories(tree + "/SUBDIR");
        for (int i = 0; i < 120; ++i)
            WriteWholeFile(tree + "/FILE" + std::to_string(i) + ".TXT", std::to_string(i));
        WriteWholeFile(tree + "/NOEXT", "n");
        const std::string iso = m_dir.Path() + "/t.iso";
        ASSERT_EQ(0, RunProgram({"xorriso", "-as", "mkisofs", "-quiet", "-o", iso, tree}));
        m_image = ReadWholeFile(iso);
        ASSERT_GT(m_image.size(), 17u * 2048);
        ASSERT_EQ("CD001", m_image.substr(16 * 2048 + 1, 5));
        m_root = LE32(m_image, 16 * 2048 + 156 + 2);
        ASSERT_GT(LE32(m_image, 16 * 2048 + 156 + 10), 2048u) << "the root must span sectors";
    }

    SectorSource Source() { return MemorySectorSource(m_image, m_sector); }

    int32_t Find(const std::string& name, DirRecord* rec)
    {
        return FindFileInDirectory(Source(), m_root, name.data(), static_cast<int>(name.size()), 0, rec);
    }

    ScopedTempDir m_dir;
    std::string m_image;
    std::vector<uint8_t> m_sector;
    uint32_t m_root = 0;
};

TEST_F(ISODirectoryRecords, FindsFilesAcrossTheDirectorysSectors)
{
    struct Case
    {
        const char* name;
        int32_t code;
        const char* content;
    } cases[] = {
        {"FILE0.TXT", 60, "0"},
        {"file119.txt", 60, "119"}, // in a later sector of the root
        {"NOEXT.", 60, "n"},        // a name without extension ends in '.'
        {"NOEXT", 24, nullptr},     // the dot form is the caller's second try
        {"SUBDIR", 24, nullptr},    // directories are passed over
        {"FILE120.TXT", 24, nullptr},
    };
    for (const Case& c : cases)
    {
        DirRecord rec;
        ASSERT_EQ(c.code, Find(c.name, &rec)) << c.name;
        if (c.content == nullptr)
            continue;
        EXPECT_EQ(rec.dataLength, rec.dataLengthBE) << c.name;
        ASSERT_EQ(std::string(c.content).size(), rec.dataLength) << c.name;
        EXPECT_EQ(c.content, m_image.substr(rec.extent * 2048L, rec.dataLength)) << c.name;
    }
}

TEST_F(ISODirectoryRecords, DamagedRecordsEndTheLookup)
{
    // The record of FILE0.TXT in the root's first sector.
    const size_t rootAt = m_root * 2048L;
    size_t at = rootAt;
    while (at < rootAt + 2048 && m_image.compare(at + 33, 9, "FILE0.TXT") != 0)
        at += static_cast<uint8_t>(m_image[at]);
    ASSERT_LT(at, rootAt + 2048);
    const std::string pristine = m_image;

    struct Case
    {
        const char* what;
        size_t offset; // within the record
        uint8_t value;
    } cases[] = {
        {"record length below its fixed part", 0, 20},
        {"identifier longer than its record", 32, 250},
    };
    for (const Case& c : cases)
    {
        m_image = pristine;
        m_image[at + c.offset] = static_cast<char>(c.value);
        DirRecord rec;
        EXPECT_EQ(24, Find("FILE119.TXT", &rec)) << c.what;
    }

    // The last record of the first sector made longer than what is left of
    // the sector.
    m_image = pristine;
    size_t last = rootAt;
    while (true)
    {
        const size_t next = last + static_cast<uint8_t>(m_image[last]);
        if (next >= rootAt + 2048 || m_image[next] == 0)
            break;
        last = next;
    }
    const size_t room = rootAt + 2048 - last;
    ASSERT_LT(room, 245u);
    m_image[last] = static_cast<char>(room + 10);
    {
        DirRecord rec;
        EXPECT_EQ(24, Find("FILE119.TXT", &rec));
    }

    // A directory whose length ends inside a record.
    m_image = pristine;
    m_image[rootAt + 10] = 40;
    m_image[rootAt + 11] = 0;
    m_image[rootAt + 12] = 0;
    m_image[rootAt + 13] = 0;
    DirRecord rec;
    EXPECT_EQ(24, Find("FILE0.TXT", &rec));
}

TEST_F(ISODirectoryRecords, UnreadableSectorGives35)
{
    DirRecord rec;
    const SectorSource failing = [](uint32_t, const uint8_t**) { return false; };
    EXPECT_EQ(35, FindFileInDirectory(failing, m_root, "A", 1, 0, &rec));

    // The first sector reads, the next does not.
    const SectorSource firstOnly = [this, inner = Source()](uint32_t sector, const uint8_t** data) {
        return sector == m_root && inner(sector, data);
    };
    EXPECT_EQ(35, FindFileInDirectory(firstOnly, m_root, "FILE119.TXT", 11, 0, &rec));
}

TEST(ISODirectoryRecord, RecordAtTheSectorsLastBytesIsReadOnlyWhenItFits)
{
    std::vector<uint8_t> sector(2048, 0);
    // At offset 2040 a length byte of 40: byte 32 of it would lie past the
    // sector, so nothing of it beyond the length byte may be read.
    sector[2040] = 40;
    DirRecord rec;
    EXPECT_EQ(RecordRead::Damaged, ReadDirRecord(sector.data(), 2040, 4096, &rec));
    EXPECT_EQ(RecordRead::End, ReadDirRecord(sector.data(), 2047, 4096, &rec));
    sector[2014] = 34;
    sector[2014 + 32] = 1;
    sector[2014 + 33] = 'A';
    EXPECT_EQ(RecordRead::Record, ReadDirRecord(sector.data(), 2014, 4096, &rec));
    EXPECT_EQ(std::string("\x01" "A", 2), rec.identifier);
    EXPECT_EQ(RecordRead::Damaged, ReadDirRecord(sector.data(), 2014, 2014 + 33, &rec));
    EXPECT_EQ(RecordRead::Damaged, ReadDirRecord(sector.data(), 2048, 4096, &rec));
}
} // namespace
