// A small dataset is read from the open file's bytes in one read instead of
// through DCMTK's file stream. Both ways must give the same answer for every
// file, sound or damaged: the same refusals, and for the files that parse the
// same content, compared as the rewrite of each.

#include "DcmtkFileParse.h"
#include "DicomTestSupport.h"
#include "FuzzReplay.h"
#include "PixelDataElement.h"

#include <cstdio>

using namespace dicom_test;

namespace
{
struct ReadOutcome
{
    bool parsed = false;
    bool written = false;
    std::string bytes; // the rewrite of the parsed content
};

ReadOutcome ReadAndRewrite(const std::string& path, uint64_t inMemoryBytes, const std::string& out)
{
    ReadOutcome outcome;
    DcmtkFileParse parse(path.c_str(), inMemoryBytes);
    DcmFrmDataStruct::Dataset* dataset = nullptr;
    outcome.parsed = parse.ReadDataset(&dataset, 0);
    if (outcome.parsed)
    {
        outcome.written = parse.WriteFile(out.c_str(), {});
        if (outcome.written)
            outcome.bytes = ReadAll(out);
        std::remove(out.c_str());
    }
    return outcome;
}

// Sound files of every encoding and content the reader meets, sizes across
// the in-memory limit, and damaged ones.
const std::vector<std::pair<const char*, std::vector<std::string>>> kSmallFileCases = {
    {"plain", {}},
    {"records", {"--region", "10,20,300,400", "--region", "500,20,700,400", "--referenced-study",
                 "1.2.840.10008.3.1.2.3.1,1.2.3", "--charset", "ISO_IR 192"}},
    {"implicit", {"--transfer-syntax", "implicit", "--region", "1,2,3,4"}},
    {"big", {"--transfer-syntax", "big", "--region", "1,2,3,4"}},
    {"deflate", {"--transfer-syntax", "deflate"}},
    {"noMeta", {"--no-meta"}},
    {"noPixels", {"--no-pixel-data"}},
    {"private", {"--skip-gui-bytes", "100"}},
    {"justUnder", {"--pixel-bytes", "3000"}},
    {"around", {"--pixel-bytes", "3600"}},
    {"justOver", {"--pixel-bytes", "4200"}},
    {"bigPrivate", {"--skip-gui-bytes", "5000"}},
    {"nested", {"--nest-depth", "8"}},
    {"nestedDefined", {"--nest-depth", "8", "--nest-length", "defined"}},
    {"nestedTooDeep", {"--nest-depth", "65"}},
    {"truncated", {"--truncate", "-3"}},
    {"truncatedMore", {"--truncate", "-40"}},
    {"longSequence", {"--region", "1,2,3,4", "--patch-length", "00186011=0x7FFFFFF0"}},
    {"longText", {"--transfer-syntax", "implicit", "--patch-length", "00100020=0xFFFFFF00"}},
    {"longPixels", {"--patch-length", "7FE00010=0x7FFFFFFF"}},
};

TEST(SmallDatasetReadTest, InMemoryReadMatchesTheStreamRead)
{
    ScopedTempDir dir;
    std::vector<Fixture> fixtures;
    for (const auto& [name, options] : kSmallFileCases)
        fixtures.push_back({dir / (std::string(name) + ".dcm"), options});
    ASSERT_TRUE(MakeDicoms(dir / "list.txt", fixtures));

    std::vector<std::string> inputs;
    for (const Fixture& fixture : fixtures)
        inputs.push_back(fixture.path);
    for (const std::string& input :
         fuzz_replay::InputsIn({fuzz_replay::CorpusFolder("DicomFileFuzz"), fuzz_replay::DataFolder("fuzz")}))
        inputs.push_back(input);

    // Files small enough for the in-memory read that parse: the comparison
    // covers that read, not only refusals.
    size_t smallParsed = 0;
    size_t refused = 0;
    for (const std::string& input : inputs)
    {
        SCOPED_TRACE(input);
        const ReadOutcome stream = ReadAndRewrite(input, 0, dir / "stream.out");
        const ReadOutcome memory =
            ReadAndRewrite(input, DcmtkFileParse::kInMemoryDatasetBytes, dir / "memory.out");
        EXPECT_EQ(memory.parsed, stream.parsed);
        EXPECT_EQ(memory.written, stream.written);
        EXPECT_EQ(HexOf(memory.bytes), HexOf(stream.bytes));
        if (!stream.parsed)
            ++refused;
        else if (ReadAll(input).size() <= DcmtkFileParse::kInMemoryDatasetBytes)
            ++smallParsed;
    }
    EXPECT_GE(smallParsed, 8u);
    EXPECT_GE(refused, 4u);
}

// The values read from memory are the file's: a text and the pixel data's
// bytes as the stream read gives them.
TEST(SmallDatasetReadTest, ValuesOfASmallFileAreTheFilesValues)
{
    ScopedTempDir dir;
    const std::string path = dir / "small.dcm";
    ASSERT_TRUE(MakeDicom(path, {"--patient-id", "SMALL-42", "--rows", "8", "--columns", "8"}));
    ASSERT_LE(ReadAll(path).size(), DcmtkFileParse::kInMemoryDatasetBytes);
    for (uint64_t limit : {uint64_t{0}, DcmtkFileParse::kInMemoryDatasetBytes})
    {
        SCOPED_TRACE(limit);
        DcmtkFileParse parse(path.c_str(), limit);
        DcmFrmDataStruct::Dataset* dataset = nullptr;
        ASSERT_TRUE(parse.ReadDataset(&dataset, 0));
        EXPECT_EQ(Text(dataset, 0x00100020), "SMALL-42");
        DcmFrmDataStruct::DataElement* pixels = dataset->FindElement(0x7FE00010);
        ASSERT_NE(pixels, nullptr);
        ASSERT_NE(pixels->ToPixelData(), nullptr);
        EXPECT_EQ(pixels->ToPixelData()->GetLength(), 64u);
    }
}
} // namespace
