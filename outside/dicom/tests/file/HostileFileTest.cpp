// Damaged and hostile files: the parse refuses them (or, where the structure
// is sound, the frame reads do), never crashing and never reading outside
// the file. Run under the sanitizers.

#include "DicomTestSupport.h"
#include "PixelDataElement.h"

#include <random>

using namespace dicom_test;
using namespace DcmFrmDataStruct;

namespace
{
std::string U16(uint16_t v, bool little = true)
{
    std::string s(2, '\0');
    s[little ? 0 : 1] = static_cast<char>(v & 0xFF);
    s[little ? 1 : 0] = static_cast<char>(v >> 8);
    return s;
}

std::string U32(uint32_t v, bool little = true)
{
    return little ? U16(static_cast<uint16_t>(v & 0xFFFF)) + U16(static_cast<uint16_t>(v >> 16))
                  : U16(static_cast<uint16_t>(v >> 16), false) + U16(static_cast<uint16_t>(v & 0xFFFF), false);
}

std::string Tag(uint32_t tag, bool little = true)
{
    return U16(static_cast<uint16_t>(tag >> 16), little) + U16(static_cast<uint16_t>(tag & 0xFFFF), little);
}

constexpr uint32_t kUndefined = 0xFFFFFFFFu;
constexpr uint32_t kNest = 0x0040A730u;

// A file of preamble, meta information naming `syntax`, and `dataset`.
std::string RawFile(const std::string& syntax, const std::string& dataset)
{
    std::string uid = syntax;
    if (uid.size() % 2)
        uid.push_back('\0');
    const std::string ts = Tag(0x00020010) + "UI" + U16(static_cast<uint16_t>(uid.size())) + uid;
    const std::string length = Tag(0x00020000) + "UL" + U16(4) + U32(static_cast<uint32_t>(ts.size()));
    return std::string(128, '\0') + "DICM" + length + ts + dataset;
}

// `depth` implicit-VR sequences of undefined length, one item each.
std::string ImplicitNest(int depth)
{
    std::string open;
    std::string close;
    for (int i = 0; i < depth; ++i)
    {
        open += Tag(kNest) + U32(kUndefined) + Tag(0xFFFEE000) + U32(kUndefined);
        close += Tag(0xFFFEE00D) + U32(0) + Tag(0xFFFEE0DD) + U32(0);
    }
    return open + close;
}

// `depth` explicit-VR elements of VR `vr` and undefined length, each holding
// one item with the next, the innermost holding `inner`.
std::string ExplicitNest(uint32_t tag, const char* vr, int depth, const std::string& inner)
{
    std::string open;
    std::string close;
    for (int i = 0; i < depth; ++i)
    {
        open += Tag(tag) + vr + std::string(2, '\0') + U32(kUndefined) + Tag(0xFFFEE000) + U32(kUndefined);
        close += Tag(0xFFFEE00D) + U32(0) + Tag(0xFFFEE0DD) + U32(0);
    }
    return open + inner + close;
}

// A patient ID element in explicit VR, so that the file has an ordinary
// element before the nest.
std::string PatientId()
{
    return Tag(0x00100020) + "LO" + U16(4) + "ID01";
}

struct HostileCase
{
    const char* name;
    std::vector<std::string> options;
    bool parses;
};

class HostileFileTest : public ::testing::Test
{
protected:
    ScopedTempDir m_Dir;

    bool Loads(const std::string& path)
    {
        Parsed parsed = Parse(path);
        return parsed.ok;
    }

    // Makes every case's file in one run and checks whether each parses.
    void ExpectParses(const std::vector<HostileCase>& cases)
    {
        std::vector<Fixture> fixtures;
        for (const HostileCase& c : cases)
            fixtures.push_back({m_Dir / (std::string(c.name) + ".dcm"), c.options});
        ASSERT_TRUE(MakeDicoms(m_Dir / "list.txt", fixtures));
        for (const HostileCase& c : cases)
            EXPECT_EQ(Loads(m_Dir / (std::string(c.name) + ".dcm")), c.parses) << c.name;
    }
};

// Nesting at and past the limit, in every encoding; the deep ones would
// exhaust the stack of a recursive reader.
TEST_F(HostileFileTest, NestingDeeperThanTheLimitIsRefused)
{
    const std::vector<HostileCase> cases = {
        {"explicit64", {"--nest-depth", "64"}, true},
        {"explicit65", {"--nest-depth", "65"}, false},
        {"explicit10000", {"--nest-depth", "10000"}, false},
        {"explicitDefined64", {"--nest-depth", "64", "--nest-length", "defined"}, true},
        {"explicitDefined10000", {"--nest-depth", "10000", "--nest-length", "defined"}, false},
        {"implicit64", {"--nest-depth", "64", "--transfer-syntax", "implicit"}, true},
        {"implicit65", {"--nest-depth", "65", "--transfer-syntax", "implicit"}, false},
        {"implicit10000", {"--nest-depth", "10000", "--transfer-syntax", "implicit"}, false},
        {"implicitDefined65", {"--nest-depth", "65", "--transfer-syntax", "implicit", "--nest-length", "defined"},
         false},
        {"implicitDefined10000",
         {"--nest-depth", "10000", "--transfer-syntax", "implicit", "--nest-length", "defined"},
         false},
        {"big64", {"--nest-depth", "64", "--transfer-syntax", "big"}, true},
        {"big10000", {"--nest-depth", "10000", "--transfer-syntax", "big"}, false},
        {"deflated64", {"--nest-depth", "64", "--transfer-syntax", "deflate"}, true},
        {"deflated65", {"--nest-depth", "65", "--transfer-syntax", "deflate"}, false},
    };
    ExpectParses(cases);
}

// Sequences the parser finds inside elements of other VRs count as well:
// undefined-length UN (whose content is implicit VR), undefined-length OB,
// a VR no standard names, and unknown private tags in implicit VR.
TEST_F(HostileFileTest, NestingInsideOtherElementsIsCounted)
{
    struct RawCase
    {
        const char* name;
        std::string bytes;
        bool parses;
    };
    const std::string explicitLE = "1.2.840.10008.1.2.1";
    const std::string implicitLE = "1.2.840.10008.1.2";
    const std::vector<RawCase> cases = {
        {"un64", RawFile(explicitLE, PatientId() + ExplicitNest(0x00091010, "UN", 1, ImplicitNest(63))), true},
        {"un65", RawFile(explicitLE, PatientId() + ExplicitNest(0x00091010, "UN", 1, ImplicitNest(64))), false},
        {"un10000", RawFile(explicitLE, PatientId() + ExplicitNest(0x00091010, "UN", 1, ImplicitNest(9999))), false},
        {"implicitPrivate10000",
         RawFile(implicitLE, Tag(0x00100020) + U32(4) + "ID01" + [] {
             std::string open;
             std::string close;
             for (int i = 0; i < 10000; ++i)
             {
                 open += Tag(0x00091010) + U32(kUndefined) + Tag(0xFFFEE000) + U32(kUndefined);
                 close += Tag(0xFFFEE00D) + U32(0) + Tag(0xFFFEE0DD) + U32(0);
             }
             return open + close;
         }()),
         false},
    };
    for (const RawCase& c : cases)
    {
        const std::string path = m_Dir / (std::string(c.name) + ".dcm");
        WriteAll(path, c.bytes);
        EXPECT_EQ(Loads(path), c.parses) << c.name;
    }
    // Whatever the parser makes of these, the deep ones never reach it.
    const std::vector<RawCase> unusual = {
        {"ob10000", RawFile(explicitLE, PatientId() + ExplicitNest(0x00091010, "OB", 10000, "")), false},
        {"zz10000", RawFile(explicitLE, PatientId() + ExplicitNest(0x00091010, "ZZ", 1, ImplicitNest(9999))), false},
        {"zzExplicit10000", RawFile(explicitLE, PatientId() + ExplicitNest(0x00091010, "ZZ", 10000, "")), false},
    };
    for (const RawCase& c : unusual)
    {
        const std::string path = m_Dir / (std::string(c.name) + ".dcm");
        WriteAll(path, c.bytes);
        EXPECT_FALSE(Loads(path)) << c.name;
    }
}

// Cut short anywhere: inside the preamble, the meta information, an
// element's header or value, the pixel data.
TEST_F(HostileFileTest, TruncatedFilesAreRefused)
{
    const std::string whole = m_Dir / "whole.dcm";
    ASSERT_TRUE(MakeDicom(whole, {"--frames", "2", "--region", "1,2,3,4"}));
    const std::string bytes = ReadAll(whole);
    ASSERT_TRUE(Loads(whole));
    const std::string cut = m_Dir / "cut.dcm";
    for (size_t size : {size_t(0), size_t(3), size_t(100), size_t(131), size_t(140), size_t(200), size_t(333),
                        bytes.size() / 2, bytes.size() - 200, bytes.size() - 1})
    {
        WriteAll(cut, bytes.substr(0, size));
        EXPECT_FALSE(Loads(cut)) << size;
    }
}

// Lengths that claim more than the file holds.
TEST_F(HostileFileTest, HugeElementLengthsAreRefused)
{
    const std::vector<HostileCase> cases = {
        {"pixelData", {"--patch-length", "7FE00010=0xFFFFFFF0"}, false},
        {"pixelDataOdd", {"--patch-length", "7FE00010=0x7FFFFFFF"}, false},
        {"privateBytes", {"--skip-gui-bytes", "10", "--patch-length", "8FF16110=0xFFFFFFF0"}, false},
        {"sequence", {"--region", "1,2,3,4", "--patch-length", "00186011=0x7FFFFFF0"}, false},
        {"implicitText", {"--transfer-syntax", "implicit", "--patch-length", "00100020=0xFFFFFF00"}, false},
        {"implicitOneTooMany", {"--transfer-syntax", "implicit", "--patch-length", "00100020=9"}, false},
        {"metaTransferSyntax", {"--patch-length", "00020010=0xFFF0"}, false},
    };
    ExpectParses(cases);
}

// Sound files whose VRs the standard does not name: a VR of two capitals or
// one of the parser's own names "ox", "px" and "lt" has a 32-bit length, any
// other one ("??", lower case, digits) a 16-bit one; pixel data of VR UN and
// undefined length is a sequence of implicit VR; the meta information is
// read in the coding of its first element. The walk reads them as the
// parser does, so they load whole: the element is there, and what follows
// it is read as elements of their own, not as its value.
TEST_F(HostileFileTest, UnusualVRsAreWalkedAsTheParserReadsThem)
{
    const std::string explicitLE = "1.2.840.10008.1.2.1";
    const std::string implicitUid = std::string("1.2.840.10008.1.2") + '\0';
    const std::string after = Tag(0x00200010) + "SH" + U16(4) + "ST01";
    const std::string item = Tag(kNest) + "SQ" + U16(0) + U32(kUndefined) + Tag(0xFFFEE000) + U32(kUndefined);
    const std::string itemEnd = Tag(0xFFFEE00D) + U32(0) + Tag(0xFFFEE0DD) + U32(0);
    struct Case
    {
        const char* name;
        std::string bytes;
        // The element of the unnamed VR, or 0.
        uint32_t unnamed;
    };
    const std::vector<Case> cases = {
        {"questionMarks", RawFile(explicitLE, PatientId() + Tag(0x00091010) + "??" + U16(4) + "ABCD" + after),
         0x00091010},
        {"lowerCase", RawFile(explicitLE, PatientId() + Tag(0x00091010) + "lo" + U16(4) + "ABCD" + after), 0x00091010},
        {"digits", RawFile(explicitLE, PatientId() + Tag(0x00091010) + "1B" + U16(4) + "ABCD" + after), 0x00091010},
        {"capitals", RawFile(explicitLE, PatientId() + Tag(0x00091010) + "ZZ" + U16(0) + U32(4) + "ABCD" + after),
         0x00091010},
        // The parser's own names of VRs that may be OB or OW: 32-bit.
        {"parsersOwnName", RawFile(explicitLE, PatientId() + Tag(0x00091010) + "ox" + U16(0) + U32(4) + "ABCD" + after),
         0x00091010},
        // Pixel data of VR UN and undefined length: a sequence of implicit
        // VR, not encapsulated frames.
        {"pixelDataOfVrUN",
         RawFile(explicitLE, PatientId() + after + Tag(0x7FE00010) + "UN" + U16(0) + U32(kUndefined) +
                                 Tag(0xFFFEE000) + U32(12) + Tag(0x00100010) + U32(4) + "AB^C" + Tag(0xFFFEE0DD) +
                                 U32(0)),
         0x7FE00010},
        {"lowerCaseInItem",
         RawFile(explicitLE, PatientId() + item + Tag(0x00091010) + "ob" + U16(2) + "AB" + itemEnd + after), 0},
        // Meta information in implicit VR (its first element has no VR the
        // standard names), with an element whose length starts with two
        // capitals, as if a VR followed its tag.
        {"implicitMeta",
         std::string(128, '\0') + "DICM" + Tag(0x00020001) + U32(2) + std::string("\0\1", 2) + Tag(0x00020102) +
             "OB" + U16(0) + std::string(0x424F, '\0') + Tag(0x00020010) +
             U32(static_cast<uint32_t>(implicitUid.size())) + implicitUid + Tag(0x00100020) + U32(4) + "ID01" +
             Tag(0x00200010) + U32(4) + "ST01",
         0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string path = m_Dir / (std::string(c.name) + ".dcm");
        WriteAll(path, c.bytes);
        Parsed parsed = Parse(path);
        ASSERT_TRUE(parsed.ok);
        if (c.unnamed != 0)
        {
            EXPECT_NE(parsed.dataset->FindElement(c.unnamed), nullptr);
        }
        EXPECT_EQ(Text(parsed.dataset, 0x00100020), "ID01");
        EXPECT_EQ(Text(parsed.dataset, 0x00200010), "ST01");
    }
}

TEST_F(HostileFileTest, NonDicomInputIsRefused)
{
    std::mt19937 random(7);
    std::string noise(4096, '\0');
    for (char& c : noise)
        c = static_cast<char>(random());
    const std::vector<std::pair<std::string, std::string>> inputs = {
        {"empty", ""},
        {"short", "DIC"},
        {"noise", noise},
        {"text", "Patient: Jane Doe\r\nStudy: liver\r\n"},
        {"png", std::string("\x89PNG\r\n\x1a\n", 8) + noise.substr(0, 200)},
        {"magicThenNoise", std::string(128, '\0') + "DICM" + noise},
        {"magicOnly", std::string(128, '\0') + "DICM"},
        {"magicNoMeta", std::string(128, '\0') + "DICM" + PatientId()},
    };
    for (const auto& input : inputs)
    {
        const std::string path = m_Dir / (input.first + ".bin");
        WriteAll(path, input.second);
        EXPECT_FALSE(Loads(path)) << input.first;
    }
    EXPECT_FALSE(Loads(m_Dir.Path()));
    EXPECT_FALSE(Loads(m_Dir / "missing.dcm"));
}

// A sound structure whose image attributes claim far more than the pixel
// data holds: the file loads, its frames do not. Where the claimed size is
// near the real one (a JPEG or RLE frame of another size) a decoder may or
// may not deliver; whatever it delivers stays within the buffer.
TEST_F(HostileFileTest, ImageSizesPastThePixelDataGiveNoFrames)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> options;
        // The frame reads must fail (not merely stay in bounds).
        bool refused;
    };
    const std::vector<Case> cases = {
        {"native", {"--override", "00280010=US:65535", "--override", "00280011=US:65535", "--override",
                    "00280008=IS:2147483647"}, true},
        {"nativeFrames", {"--override", "00280008=IS:2147483647"}, true},
        {"nativeRgb", {"--photometric", "RGB", "--override", "00280010=US:65535", "--override",
                       "00280011=US:65535"}, true},
        {"encapsulated", {"--encapsulate", "1.2.840.10008.1.2.4.50", "--frames", "2", "--override",
                          "00280010=US:65535", "--override", "00280011=US:65535"}, true},
        {"jpegBigger", {"--photometric", "RGB", "--compress", "jpeg-baseline", "--override", "00280010=US:32",
                        "--override", "00280011=US:32"}, false},
        {"jpegSmaller", {"--photometric", "RGB", "--compress", "jpeg-baseline", "--override", "00280010=US:4",
                         "--override", "00280011=US:4"}, false},
        {"rleSmaller", {"--photometric", "RGB", "--compress", "rle", "--override", "00280010=US:4", "--override",
                        "00280011=US:4"}, false},
        {"rleBigger", {"--compress", "rle", "--override", "00280010=US:64", "--override", "00280011=US:64"}, false},
    };
    std::vector<Fixture> fixtures;
    for (const Case& c : cases)
        fixtures.push_back({m_Dir / (std::string(c.name) + ".dcm"), c.options});
    ASSERT_TRUE(MakeDicoms(m_Dir / "list.txt", fixtures));
    std::vector<unsigned char> buffer(64 * 64 * 3 + 2);
    const int capacity = static_cast<int>(buffer.size());
    std::vector<unsigned char> scratch;
    for (size_t i = 0; i < cases.size(); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        Parsed parsed = Parse(fixtures[i].path);
        ASSERT_TRUE(parsed.ok);
        DataElement* element = parsed.dataset->FindElement(0x7FE00010);
        ASSERT_NE(element, nullptr);
        PixelDataElement* pixels = element->ToPixelData();
        ASSERT_NE(pixels, nullptr);
        const bool bound = pixels->Bind(parsed.dataset, nullptr);
        int length = -1;
        const bool decoded24 = pixels->GetFrame24(0, buffer.data(), capacity, length);
        EXPECT_LE(length, capacity);
        const bool decoded8 = pixels->GetFrame8(0, buffer.data(), capacity, length);
        EXPECT_LE(length, capacity);
        pixels->GetStoredFrame(0, buffer.data(), capacity, length, nullptr, nullptr, scratch);
        EXPECT_LE(length, capacity);
        pixels->GetStoredFrame(1, buffer.data(), capacity, length, nullptr, nullptr, scratch);
        EXPECT_LE(length, capacity);
        if (cases[i].refused)
        {
            EXPECT_FALSE(decoded24);
            EXPECT_FALSE(decoded8);
        }
        // Native pixel data shorter than claimed is not even bound.
        if (std::string(cases[i].name).rfind("native", 0) == 0)
        {
            EXPECT_FALSE(bound);
        }
    }
}
} // namespace
