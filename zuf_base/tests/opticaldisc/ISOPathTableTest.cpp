// Directory lookups in a volume's path table: tables laid out by hand for
// the damaged cases, and the tables xorriso writes for real trees, checked against isoinfo.

#include "ISOPathTable.h"

#include "FileTestSupport.h"
#include "RunProgram.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace isoread;

namespace
{
struct Dir
{
    std::string identifier;
    uint32_t extent;
    uint16_t parent;
};

std::vector<uint8_t> Table(const std::vector<Dir>& dirs)
{
    std::vector<uint8_t> out;
    for (const Dir& d : dirs)
    {
        out.push_back(static_cast<uint8_t>(d.identifier.size()));
        out.push_back(0);
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(d.extent >> (8 * i)));
        out.push_back(static_cast<uint8_t>(d.parent));
        out.push_back(static_cast<uint8_t>(d.parent >> 8));
        out.insert(out.end(), d.identifier.begin(), d.identifier.end());
        if (d.identifier.size() % 2 != 0)
            out.push_back(0);
    }
    return out;
}

// Record 1 the root; 2 A, 3 B, 4 C under the root; 5 A\X, 6 B\X, 7 B\X\DEEP.
const std::vector<Dir> kTree = {
    {std::string(1, '\0'), 20, 1}, {"A", 21, 1}, {"B", 22, 1}, {"C", 23, 1},
    {"X", 24, 2},                  {"X", 25, 3}, {"DEEP", 26, 6},
};

int32_t Find(const std::vector<uint8_t>& table, const std::vector<std::string>& path, uint32_t* extent,
             bool joliet = false)
{
    return FindDirInPathTable(table.data(), static_cast<uint32_t>(table.size()), path, joliet, extent);
}

TEST(ISOPathTable, LookupsInAWellFormedTable)
{
    const std::vector<uint8_t> table = Table(kTree);
    struct Case
    {
        std::vector<std::string> path;
        int32_t code;
        uint32_t extent;
    } cases[] = {
        {{}, 60, 20},
        {{"A"}, 60, 21},
        {{"c"}, 60, 23}, // case of ASCII letters is not compared
        {{"A", "X"}, 60, 24},
        {{"B", "X"}, 60, 25},
        {{"B", "X", "DEEP"}, 60, 26},
        {{"A", "X", "DEEP"}, 24, 0},
        {{"D"}, 24, 0},
        {{"C", "X"}, 24, 0}, // C has no children: the end of the table
        {{"X"}, 24, 0},      // only under A and B
    };
    for (const Case& c : cases)
    {
        uint32_t extent = 0;
        EXPECT_EQ(c.code, Find(table, c.path, &extent)) << ::testing::PrintToString(c.path);
        if (c.code == 60)
        {
            EXPECT_EQ(c.extent, extent) << ::testing::PrintToString(c.path);
        }
    }
}

TEST(ISOPathTable, JolietComponentsCompareByteForByte)
{
    const std::string a16("\0A", 2);
    const std::vector<uint8_t> table = Table({{std::string(1, '\0'), 20, 1}, {a16, 30, 1}});
    uint32_t extent = 0;
    EXPECT_EQ(60, Find(table, {a16}, &extent, true));
    EXPECT_EQ(30u, extent);
    EXPECT_EQ(24, Find(table, {std::string("\0a", 2)}, &extent, true));
}

TEST(ISOPathTable, RecordsThatRunPastTheTableEndTheWalk)
{
    const std::vector<uint8_t> whole = Table(kTree);
    uint32_t extent = 0;

    // The last record (DEEP) cut at every length short of whole: the lookup
    // of it is not found, and nothing past the cut is read (the copy below
    // is exactly as long as the cut, so ASan would see an overrun).
    const size_t deepAt = whole.size() - 12;
    for (size_t cut = deepAt; cut < whole.size(); ++cut)
    {
        std::vector<uint8_t> shortTable(whole.begin(), whole.begin() + static_cast<long>(cut));
        EXPECT_EQ(24, Find(shortTable, {"B", "X", "DEEP"}, &extent)) << cut;
        EXPECT_EQ(60, Find(shortTable, {"B", "X"}, &extent)) << cut;
    }

    // An identifier length that claims more than the table holds.
    std::vector<uint8_t> lying = Table({{std::string(1, '\0'), 20, 1}, {"A", 21, 1}});
    lying[10] = 200;
    EXPECT_EQ(24, Find(lying, {"A"}, &extent));

    // A zero identifier length is no record either.
    std::vector<uint8_t> empty = Table({{std::string(1, '\0'), 20, 1}, {"A", 21, 1}});
    empty[10] = 0;
    EXPECT_EQ(24, Find(empty, {"A"}, &extent));

    // No root record at all.
    EXPECT_EQ(24, Find(std::vector<uint8_t>(5, 0), {}, &extent));
}

TEST(ISOPathTable, SizeLimits)
{
    struct Case
    {
        uint32_t bytes;
        uint32_t blocks;
        int32_t code;
    } cases[] = {
        {10, 1, 60},
        {2048, 1, 60},
        {2049, 1, 31},                      // larger than the volume
        {kMaxPathTableBytes, 100000, 60},
        {kMaxPathTableBytes + 1, 100000, 31},
        {0xFFFFFFFFu, 0xFFFFFFFFu, 31},     // the volume's size does not wrap
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.code, CheckPathTableSize(c.bytes, c.blocks)) << c.bytes << " / " << c.blocks;
}

uint32_t PathTableLE32(const std::string& s, size_t at)
{
    return static_cast<uint32_t>(static_cast<uint8_t>(s[at])) | static_cast<uint32_t>(static_cast<uint8_t>(s[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(s[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(s[at + 3])) << 24;
}

// The extent isoinfo's listing gives for a directory of the image: the
// extent on the "." line after "Directory listing of <dir>/".
uint32_t ExtentByIsoinfo(const std::string& listing, const std::string& dir)
{
    const size_t at = listing.find("Directory listing of " + dir + "/\n");
    if (at == std::string::npos)
        return 0;
    const size_t bracket = listing.find('[', at);
    if (bracket == std::string::npos)
        return 0;
    return static_cast<uint32_t>(std::stoul(listing.substr(bracket + 1)));
}

TEST(ISOPathTable, DeepTreeOfAnImageMadeByXorriso)
{
    ScopedTempDir dir;
    const std::string tree = dir.Path() + "/tree";
    std::string deep = tree;
    std::vector<std::string> components;
    for (int level = 0; level < 7; ++level)
    {
        const std::string name = "LEVEL" + std::to_string(level);
        deep += "/" + name;
        components.push_back(name);
        std::filesystem::create_directories(deep);
        std::filesystem::create_directories(deep + "_SIDE");
    }
    WriteWholeFile(deep + "/FILE.TXT", "x");
    const std::string iso = dir.Path() + "/t.iso";
    ASSERT_EQ(0, RunProgram({"xorriso", "-as", "mkisofs", "-quiet", "-J", "-o", iso, tree}));

    const std::string image = ReadWholeFile(iso);
    ASSERT_GT(image.size(), 17u * 2048);
    const size_t pvd = 16 * 2048;
    ASSERT_EQ("CD001", image.substr(pvd + 1, 5));
    const uint32_t size = PathTableLE32(image, pvd + 132);
    const uint32_t location = PathTableLE32(image, pvd + 140);
    ASSERT_EQ(60, CheckPathTableSize(size, PathTableLE32(image, pvd + 80)));
    ASSERT_LE(static_cast<size_t>(location) * 2048 + size, image.size());
    const std::vector<uint8_t> table(image.begin() + location * 2048L, image.begin() + location * 2048L + size);

    std::string listing;
    ASSERT_EQ(0, RunProgram({"isoinfo", "-i", iso, "-l"}, listing));
    std::string isoPath;
    for (size_t n = 1; n <= components.size(); ++n)
    {
        isoPath += "/" + components[n - 1];
        const std::vector<std::string> path(components.begin(), components.begin() + static_cast<long>(n));
        uint32_t extent = 0;
        ASSERT_EQ(60, Find(table, path, &extent)) << isoPath;
        EXPECT_NE(0u, extent) << isoPath;
        EXPECT_EQ(ExtentByIsoinfo(listing, isoPath), extent) << isoPath;
    }
    uint32_t extent = 0;
    EXPECT_EQ(24, Find(table, {"LEVEL0", "LEVEL2"}, &extent));
}
} // namespace
