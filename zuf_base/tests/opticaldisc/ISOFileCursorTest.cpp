// Reading files of a disc's volume: contiguous files of an image made by
// xorriso, read in pieces of every awkward size, interleaved layouts, and
// seeking.

#include "ISOFileCursor.h"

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
// i * 7 alone repeats every 256 bytes and would make all sectors alike. Adding i / 2048 shifts
// each sector by one, so its first byte is 0, then 1, then 2, and a read from the wrong sector
// shows up.
std::string Pattern(size_t n)
{
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>(i * 7 + i / 2048);
    return s;
}

// Sectors served from memory, counting which were asked for.
struct Disc
{
    std::string bytes;
    std::vector<uint32_t> asked;
    std::vector<uint8_t> sector;

    SectorSource Source()
    {
        // The returned function captures this, so the Disc must stay in place while the source is
        // in use. The log lives in the Disc and runs on across several sources.
        return [this, read = MemorySectorSource(bytes, sector)](uint32_t s, const uint8_t** data) {
            asked.push_back(s);
            return read(s, data);
        };
    }
};

TEST(ISOFileCursor, ReadsAFileOfAnImageInPiecesOfAnySize)
{
    ScopedTempDir dir;
    const std::string content = Pattern(3 * 2048 + 100);
    std::filesystem::create_directories(dir.Path() + "/tree");
    WriteWholeFile(dir.Path() + "/tree/DATA.BIN", content);
    const std::string iso = dir.Path() + "/t.iso";
    ASSERT_EQ(0, RunProgram({"xorriso", "-as", "mkisofs", "-quiet", "-o", iso, dir.Path() + "/tree"}));
    Disc disc{ReadWholeFile(iso), {}, {}};
    const size_t at = disc.bytes.find(content.substr(0, 64));
    ASSERT_NE(std::string::npos, at);
    // A cursor starts at a whole sector, so the division by 2048 below must leave no remainder.
    ASSERT_EQ(0u, at % 2048);

    // Sizes just below, at and above a sector, and one larger than the whole file of 6244 bytes.
    for (uint32_t piece : {1u, 7u, 2047u, 2048u, 2049u, 5000u, 100000u})
    {
        FileCursor file{static_cast<uint32_t>(at / 2048), static_cast<uint32_t>(content.size()), 0, 0, 0};
        std::string got;
        std::vector<char> buf(piece);
        for (;;)
        {
            // The source is made anew for every call, so only the cursor carries the position from
            // one piece to the next.
            const int64_t n = ReadFileBytes(disc.Source(), &file, buf.data(), piece);
            ASSERT_GE(n, 0);
            // 0 marks the end of the file. Before it comes a short piece: with 5000 asked for, the
            // reads give 5000, then 1244.
            if (n == 0)
                break;
            got.append(buf.data(), static_cast<size_t>(n));
        }
        EXPECT_EQ(content, got) << piece;
        EXPECT_EQ(content.size(), file.position);
    }
}

TEST(ISOFileCursor, InterleavedFileSkipsTheGaps)
{
    // Unit size 2, gap 1: the sectors e, e+1, e+3, e+4, e+6 ... hold the file.
    const uint32_t e = 4;
    Disc disc;
    // Gaps and the unused rest of the last sector stay 'x', so bytes taken from there would spoil
    // the comparison.
    disc.bytes.assign(20 * 2048, 'x');
    const std::string content = Pattern(5 * 2048 + 10);
    const uint32_t sectors[] = {e, e + 1, e + 3, e + 4, e + 6, e + 7};
    for (size_t i = 0; i < 6; ++i)
    {
        const size_t n = std::min<size_t>(2048, content.size() - i * 2048);
        disc.bytes.replace(sectors[i] * 2048L, n, content, i * 2048, n);
    }
    FileCursor file{e, static_cast<uint32_t>(content.size()), 2, 1, 0};
    std::vector<char> buf(content.size() + 50);
    // More is asked for than the file holds. The read must stop at the file's length, which is
    // what the buffer is sized for.
    ASSERT_EQ(static_cast<int64_t>(content.size()), ReadFileBytes(disc.Source(), &file, buf.data(), 100000));
    EXPECT_EQ(content, std::string(buf.data(), content.size()));
    // With e = 4 the sectors asked for are 4, 5, 7, 8, 10 and 11, each once; the gaps 6 and 9 are
    // not read.
    EXPECT_EQ(std::vector<uint32_t>(std::begin(sectors), std::end(sectors)), disc.asked);

    // After a seek the interleaving still holds.
    SeekFile(&file, 3 * 2048 + 5, 0);
    char c = 0;
    ASSERT_EQ(1, ReadFileBytes(disc.Source(), &file, &c, 1));
    EXPECT_EQ(content[3 * 2048 + 5], c);
    // Byte 6149 lies in the file's sector 3: unit 3 / 2 = 1, second sector of it, so e + 1 * 3 + 1
    // = e + 4.
    EXPECT_EQ(e + 4, disc.asked.back());
}

TEST(ISOFileCursor, UnreadableSectorGivesMinusOne)
{
    Disc disc;
    disc.bytes.assign(2 * 2048, 'x');
    FileCursor file{1, 3 * 2048, 0, 0, 0}; // runs past the disc's end
    std::vector<char> buf(3 * 2048);
    // Sector 1 can be read and sector 2 cannot. The result is -1, not the count of bytes read
    // before the failure.
    EXPECT_EQ(-1, ReadFileBytes(disc.Source(), &file, buf.data(), 3 * 2048));
}

TEST(ISOFileCursor, SeekHoldsThePositionInsideTheFile)
{
    struct Case
    {
        uint32_t from;
        int64_t offset;
        // 0 counts from the start, 1 from the current position, 2 from the end; other values give
        // -1.
        int origin;
        int64_t result;
    } cases[] = {
        {50, -10, 0, 0}, {50, 10, 2, 100}, {50, -10, 2, 90}, {50, 20, 1, 70},
        {50, -80, 1, 0}, {50, 0, 3, -1},   {50, 0, -1, -1},  {0, 200, 0, 100},
    };
    for (const Case& c : cases)
    {
        FileCursor file{0, 100, 0, 0, c.from};
        EXPECT_EQ(c.result, SeekFile(&file, c.offset, c.origin)) << c.offset << " from " << c.origin;
        // Targets outside 0 to 100 are held at the nearer end, so 50 - 80 gives 0. A refused
        // origin leaves the position as it was.
        EXPECT_EQ(c.result < 0 ? c.from : static_cast<uint32_t>(c.result), file.position);
    }
}
} // namespace
