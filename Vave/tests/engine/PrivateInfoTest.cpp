// The private image information of contrast loops: the visitor's mode and
// values against pydicom's reading of the same files, the defaults the
// maker's files fall back to, and the readers' stops at missing values.

#include "DicomTestSupport.h"
#include "UDicomFile.h"
#include "UDicomFileVistor_VavePrivateInfo.h"
#include "UVavePrivateDefaults.h"
#include "VavePrivateTags.h"
#include "VaveTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace
{
// pydicom's reading of the private values, in the block's order: red, green,
// blue (256 each), overall gain, 8 first gains, selector, 8 second gains,
// offset in, offset out, slope, gain constant; "nan" for what is missing.
const char* const kPrivatePeer = R"(
import sys, pydicom
ds = pydicom.dcmread(sys.argv[1])
def values(tag, count):
    if tag not in ds:
        return ["nan"] * count
    raw = ds[tag].value
    if isinstance(raw, bytes):
        parts = raw.decode("ascii").strip(" \0").split("\\")
    elif isinstance(raw, (list, pydicom.multival.MultiValue)):
        parts = [str(v) for v in raw]
    else:
        parts = [str(raw)]
    parts = parts + ["nan"] * (count - len(parts))
    return parts[:count]
out = []
for tag in (0x8FF16036, 0x8FF16037, 0x8FF16038):
    out += values(tag, 256)
out += values(0x8FF16031, 1) + values(0x8FF16034, 8) + values(0x8FF16030, 1)
out += values(0x9EF16002, 8) + values(0x9EF16001, 2) + values(0x9EF16004, 1) + values(0x9EF16003, 1)
print(" ".join(out))
)";

// What one visit of a file yields. When the load fails, mode stays -1 and info stays all zero, so
// a test must assert loaded before it reads the rest.
struct VisitResult
{
    bool loaded = false;
    UVavePrivateInfo info{};
    int32_t mode = -1;
    std::string model;
};

// Loads the file and runs one visitor over it, then takes the results out while file and visitor
// still exist. A failed load returns early without visiting; a failed visit is recorded as a test
// failure but the values are still handed back.
VisitResult VisitFile(const std::string& path)
{
    VisitResult result;
    UDicomFile file;
    result.loaded = file.LoadFile(path.c_str());
    if (!result.loaded)
        return result;
    UDicomFileVistor_VavePrivateInfo visitor;
    EXPECT_TRUE(file.Visit(visitor));
    result.info = visitor.GetPrivateInfo();
    result.mode = visitor.GetConversionMode();
    result.model = visitor.GetModelName();
    return result;
}

// The block's values in the peer's order.
std::vector<double> BlockValues(const UVavePrivateInfo& b)
{
    // Flattens the block into 790 numbers: 768 colour bytes widened to double, then 22 gains and
    // mapping values. The order has to follow the Python script's output exactly, because the two
    // lists are compared index by index; the overall gain, for example, sits at 768 and the slope
    // at 788.
    std::vector<double> v;
    for (const uint8_t* table : {b.m_Red, b.m_Green, b.m_Blue})
        v.insert(v.end(), table, table + 256);
    v.push_back(b.m_dOverallGain);
    v.insert(v.end(), b.m_dFirstGainSet, b.m_dFirstGainSet + 8);
    v.push_back(b.m_dMapSelector);
    v.insert(v.end(), b.m_dSecondGainSet, b.m_dSecondGainSet + 8);
    v.push_back(b.m_dMapOffsetIn);
    v.push_back(b.m_dMapOffsetOut);
    v.push_back(b.m_dMapSlope);
    v.push_back(b.m_dGainConstant);
    return v;
}

// The fatal assertions stop at the first differing entry, so a wrong table does not report 768
// failures. They leave only this helper; the calling test goes on with its remaining checks.
void ExpectDefaultColorMap(const UVavePrivateInfo& b)
{
    UVavePrivateDefaults defaults;
    for (int i = 0; i < 256; ++i)
    {
        ASSERT_EQ(b.m_Red[i], defaults.m_DefaultColorMap[i].r) << i;
        ASSERT_EQ(b.m_Green[i], defaults.m_DefaultColorMap[i].g) << i;
        ASSERT_EQ(b.m_Blue[i], defaults.m_DefaultColorMap[i].b) << i;
    }
}

void ExpectAllZero(const double* values, int count)
{
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(values[i], 0.0) << i;
}

// The sample files are made once for the whole suite and only read by the tests, so the tests do
// not depend on their order.
class PrivateInfo : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_pFolder = new ScopedTempDir();
        const std::string f = s_pFolder->Path();
        const std::vector<std::string> base = {"--frames", "2", "--rows", "16", "--columns", "16", "--region",
                                               "0,0,16,16"};
        // Puts the shared size and region arguments before a file's own. The list is taken by
        // value, so the insertion changes only this copy.
        auto with = [&base](std::vector<std::string> more) {
            more.insert(more.begin(), base.begin(), base.end());
            return more;
        };
        // The files differ in maker, colour map, quantities and encoding, one combination per rule
        // under test. In the private values the doubled backslash is a single one in the string,
        // the DICOM separator between values of one attribute.
        s_bMade = vave_test::MakeLoops({
            {f + "/all.dcm", with({"--manufacturer", "Corvane Medical", "--model", "CX7", "--colormap", "--quant"})},
            {f + "/all_implicit.dcm",
             with({"--manufacturer", "CORVANE", "--colormap", "--quant", "--transfer-syntax", "implicit"})},
            {f + "/no_colormap.dcm", with({"--manufacturer", "CORVANE", "--quant"})},
            {f + "/colormap_only.dcm", with({"--manufacturer", "corVANE ltd", "--colormap", "--selector", "55.0"})},
            {f + "/colormap_selector_far.dcm", with({"--manufacturer", "CORVANE", "--colormap", "--selector", "1e300"})},
            {f + "/other_colormap.dcm", with({"--manufacturer", "Other", "--colormap", "--quant"})},
            {f + "/other_plain.dcm", with({"--manufacturer", "Other", "--model", "M1"})},
            {f + "/hostile_bytes.dcm",
             with({"--manufacturer", "Other", "--private", "8FF16036=IS:300\\-1\\12345678901", "--private",
                   "8FF16037=IS:1\\2\\3", "--private", "8FF16038=IS:4\\5\\6"})},
        });
    }
    static void TearDownTestSuite()
    {
        // Deleting here ends the folder's life with the suite rather than at program exit; the
        // null pointer leaves nothing dangling if the suite is run again.
        delete s_pFolder;
        s_pFolder = nullptr;
    }
    // A fatal failure here skips the test body, so files that could not be made show up as such
    // and not as misleading load errors.
    void SetUp() override { ASSERT_TRUE(s_bMade); }
    std::string Path(const char* name) const { return s_pFolder->Path() + "/" + name + ".dcm"; }

    // A non-static member, so it is built anew for each test before SetUp and outlives every
    // VisitFile call in the test body.
    ScopedDicomLibrary m_Library;
    static ScopedTempDir* s_pFolder;
    static bool s_bMade;
};
ScopedTempDir* PrivateInfo::s_pFolder = nullptr;
bool PrivateInfo::s_bMade = false;
} // namespace

TEST_F(PrivateInfo, MakersFileWithEveryAttributeTakesEveryValueFromTheFile)
{
    // Implicit transfer syntax stores no value types in the file, so the second file checks that
    // the private values come out the same without them.
    for (const char* name : {"all", "all_implicit"})
    {
        SCOPED_TRACE(name);
        const VisitResult r = VisitFile(Path(name));
        ASSERT_TRUE(r.loaded);
        EXPECT_EQ(r.mode, CONVERSION_GAIN_LINEAR);
        const std::vector<double> peer = vave_test::PythonNumbers(kPrivatePeer, {Path(name)});
        const std::vector<double> ours = BlockValues(r.info);
        ASSERT_EQ(peer.size(), ours.size());
        for (size_t i = 0; i < peer.size(); ++i)
        {
            // The script prints nan for a missing value, so this proves that the file really holds
            // the attribute before the two readings are compared.
            ASSERT_FALSE(std::isnan(peer[i])) << i;
            ASSERT_DOUBLE_EQ(ours[i], peer[i]) << "value " << i;
        }
        // The fields no attribute fills stay zero.
        EXPECT_EQ(r.info.m_dReserved0[0], 0.0);
        EXPECT_EQ(r.info.m_dReserved2, 0.0);
        EXPECT_EQ(r.info.m_pOwnedBuffer1, nullptr);
        EXPECT_EQ(r.info.m_pOwnedBuffer2, nullptr);
    }
    EXPECT_EQ(VisitFile(Path("all")).model, "CX7");
}

TEST_F(PrivateInfo, MakersFileWithoutColourMapTakesTheDefaults)
{
    const VisitResult r = VisitFile(Path("no_colormap"));
    ASSERT_TRUE(r.loaded);
    EXPECT_EQ(r.mode, CONVERSION_GAIN_LINEAR);
    // The file does carry quantities, yet without a colour map the mapping is expected from the
    // defaults and both gain sets stay zero.
    ExpectDefaultColorMap(r.info);
    EXPECT_DOUBLE_EQ(r.info.m_dMapSlope, 0.00679155);
    EXPECT_EQ(r.info.m_dMapOffsetIn, 28884.0);
    EXPECT_EQ(r.info.m_dMapOffsetOut, 82.0);
    EXPECT_EQ(r.info.m_dOverallGain, 0.0);
    EXPECT_EQ(r.info.m_dGainConstant, -5.0);
    ExpectAllZero(r.info.m_dFirstGainSet, 8);
    ExpectAllZero(r.info.m_dSecondGainSet, 8);
}

TEST_F(PrivateInfo, MakersFileWithColourMapButNoQuantitiesTakesTheSelectedRow)
{
    // The maker's name in mixed case counts.
    const VisitResult r = VisitFile(Path("colormap_only"));
    ASSERT_TRUE(r.loaded);
    EXPECT_EQ(r.mode, CONVERSION_GAIN_LINEAR);
    EXPECT_EQ(r.info.m_dMapSelector, 55.0);
    // The slope alone tells which table row was taken: every row has the offsets 28884 and 82,
    // while the slopes fall from row to row after the first two.
    EXPECT_DOUBLE_EQ(r.info.m_dMapSlope, 0.00679155);
    EXPECT_EQ(r.info.m_dMapOffsetIn, 28884.0);
    EXPECT_EQ(r.info.m_dMapOffsetOut, 82.0);
    EXPECT_EQ(r.info.m_dGainConstant, -5.0);
    ExpectAllZero(r.info.m_dSecondGainSet, 8);
    // The colour map is the file's, not the default one.
    EXPECT_EQ(r.info.m_Green[0], 255);
    EXPECT_EQ(r.info.m_Red[1], 4);

    // A selector no row has (and far outside the integers) leaves the
    // mapping alone.
    const VisitResult far = VisitFile(Path("colormap_selector_far"));
    ASSERT_TRUE(far.loaded);
    EXPECT_EQ(far.mode, CONVERSION_GAIN_LINEAR);
    EXPECT_EQ(far.info.m_dMapSlope, 0.0);
    EXPECT_EQ(far.info.m_dGainConstant, -5.0);
}

TEST_F(PrivateInfo, OtherMakersFilesByTheirColourData)
{
    const VisitResult colour = VisitFile(Path("other_colormap"));
    ASSERT_TRUE(colour.loaded);
    EXPECT_EQ(colour.mode, CONVERSION_GAIN_INDEX);
    // 3.5 comes from the file, since the default gain for other makers is 0.0. The colour data is
    // thus read for any maker, the quantities are not.
    EXPECT_EQ(colour.info.m_dOverallGain, 3.5);
    // Another maker's quantities are not read.
    EXPECT_EQ(colour.info.m_dMapSlope, 0.0);

    const VisitResult plain = VisitFile(Path("other_plain"));
    ASSERT_TRUE(plain.loaded);
    EXPECT_EQ(plain.mode, CONVERSION_LUMA);
    EXPECT_EQ(plain.info.m_dOverallGain, 0.0);
    ExpectAllZero(plain.info.m_dFirstGainSet, 8);
    EXPECT_EQ(plain.model, "M1");
}

TEST_F(PrivateInfo, ColourValuesKeepTheirLowByteWithoutOverflow)
{
    const VisitResult r = VisitFile(Path("hostile_bytes"));
    ASSERT_TRUE(r.loaded);
    // Three entries only: the map is incomplete, so the file counts as one
    // without colour data, and what was read stays.
    EXPECT_EQ(r.mode, CONVERSION_LUMA);
    // 300 is 0x12C, which leaves 0x2C, or 44; the -1 after it leaves 255.
    EXPECT_EQ(r.info.m_Red[0], 300 & 0xFF);
    EXPECT_EQ(r.info.m_Red[1], 0xFF);
    // The value needs more than 32 bits. Its low byte is 53, whereas clamping to the largest
    // 32-bit integer would give 255, so the check tells the two apart.
    EXPECT_EQ(r.info.m_Red[2], 12345678901LL & 0xFF);
    EXPECT_EQ(r.info.m_Green[2], 3);
    EXPECT_EQ(r.info.m_Blue[2], 6);
    EXPECT_EQ(r.info.m_Red[3], 0);
}

TEST(PrivateDefaults, TableAndColourMapAsTheScannersUseThem)
{
    UVavePrivateDefaults d;
    EXPECT_EQ(d.m_nDefaultTableKey, 110);
    EXPECT_EQ(d.m_nDefaultOverallGainPercent, 50);
    EXPECT_EQ(d.m_dOtherMakerOverallGain, 0.0);
    // The first row twice, then keys rising.
    EXPECT_EQ(d.m_MapTable[0].nKey, d.m_MapTable[1].nKey);
    std::map<int, int> keys;
    for (int i = 0; i < UVavePrivateDefaults::kMapRows; ++i)
    {
        EXPECT_EQ(d.m_MapTable[i].nOffsetIn, 28884);
        EXPECT_EQ(d.m_MapTable[i].nOffsetOut, 82);
        // Rows 0 and 1 share a key, so the strict comparison can start only at row 2.
        if (i > 1)
        {
            EXPECT_GT(d.m_MapTable[i].nKey, d.m_MapTable[i - 1].nKey);
            EXPECT_LT(d.m_MapTable[i].dSlope, d.m_MapTable[i - 1].dSlope);
        }
    }
    EXPECT_EQ(d.m_MapTable[31].nSelector, 100);
    EXPECT_EQ(d.m_MapTable[31].dSlope, 0.00373535);
    EXPECT_EQ(d.m_MapTable[31].nKey, 200);
    // Entries that the scanners' map reaches: dark, middle, white; never
    // darker than the one before.
    EXPECT_EQ(d.m_DefaultColorMap[0].r, 0);
    EXPECT_EQ(d.m_DefaultColorMap[0].g, 1);
    EXPECT_EQ(d.m_DefaultColorMap[128].r, 226);
    EXPECT_EQ(d.m_DefaultColorMap[128].g, 190);
    EXPECT_EQ(d.m_DefaultColorMap[128].b, 148);
    EXPECT_EQ(d.m_DefaultColorMap[255].b, 255);
    // Equal neighbours are allowed, as the map may stay level over several entries; entry 0 has
    // none before it.
    for (int i = 1; i < 256; ++i)
    {
        EXPECT_GE(d.m_DefaultColorMap[i].r, d.m_DefaultColorMap[i - 1].r) << i;
        EXPECT_GE(d.m_DefaultColorMap[i].b, d.m_DefaultColorMap[i - 1].b) << i;
    }
}
