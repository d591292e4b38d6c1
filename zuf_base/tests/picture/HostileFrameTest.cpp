// Hostile frames: the inputs kept in tests/data/picture (faults found by
// hand or by the fuzz targets) run through the decoders exactly as the fuzz
// targets run them, and JPEG streams with one marker value out of range.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "JpegSegments.h"
#include "PictureFuzzInputs.h"

namespace
{

using HostileBytes = std::vector<uint8_t>;
using picture_fuzz::Decoded;

const std::string kDataDir = std::string(TEST_DATA_DIR) + "/picture";

HostileBytes ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return HostileBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The decode calls of the fuzz target of each data folder.
std::vector<Decoded> DecodeAsFuzzed(const std::string& folder, const HostileBytes& input)
{
    const uint8_t* d = input.data();
    const size_t n = input.size();
    if (folder == "lossless")
        return {picture_fuzz::DecodeLossless(d, n, COLOR_MONOCHROME2), picture_fuzz::DecodeLossless(d, n, COLOR_RGB)};
    if (folder == "baseline")
        return {picture_fuzz::DecodeBaseline(d, n, COLOR_MONOCHROME2),
                picture_fuzz::DecodeBaseline(d, n, COLOR_YBR_FULL_422)};
    if (folder == "jpeg2000")
        return {picture_fuzz::DecodeJpeg2000(d, n)};
    if (folder == "rgbjpeg")
        return {picture_fuzz::DecodeRgbJpeg(d, n)};
    if (folder == "rle")
        return {picture_fuzz::DecodeRle(d, n)};
    ADD_FAILURE() << "no decoder for folder " << folder;
    return {};
}

TEST(KeptPictureInputs, EveryInputDecodesOrIsRefusedCleanly)
{
    size_t inputs = 0;
    for (const char* folder : {"lossless", "baseline", "jpeg2000", "rgbjpeg", "rle"}) {
        const std::filesystem::path dir = kDataDir + "/" + folder;
        if (!std::filesystem::is_directory(dir))
            continue;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            for (const Decoded& d : DecodeAsFuzzed(folder, ReadFile(entry.path().string())))
                EXPECT_TRUE(d.Consistent()) << entry.path();
            ++inputs;
        }
    }
    EXPECT_GE(inputs, 7u);
}

// What each hostile or borderline input must give.
struct KeptCase
{
    const char* folder;
    const char* file;
    bool decodes;
    int32_t rows = 0;
    int32_t columns = 0;
    int value = 0;  // every byte of a decoded (uniform) frame
};

class KeptPictureInput : public ::testing::TestWithParam<KeptCase>
{
};

TEST_P(KeptPictureInput, GivesItsExpectedResult)
{
    const KeptCase& c = GetParam();
    const HostileBytes input = ReadFile(kDataDir + "/" + c.folder + "/" + c.file);
    ASSERT_FALSE(input.empty()) << c.file;
    for (const Decoded& d : DecodeAsFuzzed(c.folder, input)) {
        ASSERT_EQ(d.ok, c.decodes);
        if (!c.decodes)
            continue;
        EXPECT_EQ(d.rows, c.rows);
        EXPECT_EQ(d.columns, c.columns);
        ASSERT_TRUE(d.Consistent());
        EXPECT_EQ(std::count(d.pixels.begin(), d.pixels.end(), uint8_t(c.value)), ptrdiff_t(d.pixels.size()));
    }
}

const KeptCase kKeptCases[] = {
    // 12-bit lossless frame whose Huffman table names difference category
    // 17: the 12-bit decoder would index past its tables.
    {"lossless", "huffman-category17-12bit.jpg", false},
    // A valid blank code-stream declaring 65535 x 4096 16-bit samples in
    // 1010 bytes: seconds of decoding into 512 MiB.
    {"jpeg2000", "blank-65535x4096-16bit.j2k", false},
    // Four tiles declared, only the first present.
    {"jpeg2000", "tiles-missing.j2k", false},
    // The same frame with all four tiles, and a blank frame of one tile:
    // small uniform frames still decode however short their code-stream.
    {"jpeg2000", "tiles-4-of-4.j2k", true, 512, 512, 0},
    {"jpeg2000", "blank-512x512-16bit.j2k", true, 512, 512, 0},
    // Arithmetic-coded blank grey images in 125 bytes each: 26000 x 26000
    // (2 GB of RGB) is refused, 512 x 512 decodes.
    {"rgbjpeg", "arithmetic-blank-26000x26000.jpg", false},
    {"rgbjpeg", "arithmetic-blank-512x512.jpg", true, 512, 512, 128},
};

INSTANTIATE_TEST_SUITE_P(Hostile, KeptPictureInput, ::testing::ValuesIn(kKeptCases), [](const auto& info) {
    std::string name = std::string(info.param.folder) + "_" + info.param.file;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
});

HostileBytes EncodeFrame(UCoder& coder, int32_t bitsAllocated, int32_t bitsStored)
{
    const int32_t rows = 16, columns = 24;
    HostileBytes raw(size_t(rows) * columns * size_t(bitsAllocated / 8));
    for (size_t i = 0; i < raw.size(); ++i)
        raw[i] = uint8_t(bitsAllocated == 16 && i % 2 ? (i / 48) % 16 : i * 7);
    UCODER_OPTION o;
    o.nQuality = 2;
    o.eRawColor = o.eCodedColor = COLOR_MONOCHROME2;
    o.nRows = rows;
    o.nColumns = columns;
    o.nBitsAllocated = bitsAllocated;
    o.nBitsStored = bitsStored;
    coder.SetOption(&o);
    coder.Read(raw.data(), int32_t(raw.size()));
    EXPECT_EQ(coder.Encode(), 1);
    HostileBytes stream(coder.Size());
    EXPECT_EQ(coder.Write(stream.data(), uint32_t(stream.size())), 1);
    return stream;
}

// One marker value changed; `segment` is the marker it lies in and
// `offset` counts from that marker's first byte.
struct MarkerCase
{
    const char* name;
    uint8_t segment;
    size_t offset;
    uint8_t value;
};

void ExpectEveryDamageRefused(const HostileBytes& good, const std::vector<MarkerCase>& cases,
                              const std::function<Decoded(const HostileBytes&)>& decode)
{
    ASSERT_TRUE(decode(good).ok);
    for (const MarkerCase& c : cases) {
        const size_t at = FindSegment(good, c.segment);
        ASSERT_GT(at, 0u) << c.name;
        ASSERT_LT(at + c.offset, good.size()) << c.name;
        HostileBytes bad(good);
        bad[at + c.offset] = c.value;
        EXPECT_FALSE(decode(bad).ok) << c.name;
    }
}

constexpr uint8_t kSof3 = 0xC3, kSof0 = 0xC0, kDht = 0xC4, kDqt = 0xDB, kSos = 0xDA;

TEST(JpegMarkerValues, LosslessValuesOutOfRangeAreRefused)
{
    UDcmJpegLosslessCoder coder;
    const HostileBytes good = EncodeFrame(coder, 16, 12);
    ASSERT_EQ(good[FindSegment(good, kSof3) + 4], 12);
    ASSERT_EQ(good[FindSegment(good, kDht) + 4], 0x00);  // DC-class table 0
    // Segment layouts: SOF precision at 4, component 1 at 10 (id, sampling,
    // table); DHT class and id at 4, code counts at 5, symbols from 21;
    // SOS component 1 at 5 (id, tables), predictor at 7, point transform 9.
    ExpectEveryDamageRefused(good,
                             {
                                 {"precision 1", kSof3, 4, 1},
                                 {"sampling factor 0", kSof3, 11, 0x10},
                                 {"sampling factor 5", kSof3, 11, 0x51},
                                 {"table id 4", kSof3, 12, 4},
                                 {"Huffman class 2", kDht, 4, 0x20},
                                 {"Huffman id 4", kDht, 4, 0x04},
                                 {"three 1-bit codes", kDht, 5, 3},
                                 {"category 17", kDht, 21, 17},
                                 {"category 255", kDht, 21, 255},
                                 {"Huffman segment past the end", kDht, 2, 0xFF},
                                 {"scan of a missing component", kSos, 5, 0x7E},
                                 {"scan table id 4", kSos, 6, 0x40},
                                 {"predictor 0", kSos, 7, 0},
                                 {"predictor 8", kSos, 7, 8},
                                 {"point transform 12", kSos, 9, 12},
                             },
                             [](const HostileBytes& s) { return picture_fuzz::DecodeLossless(s.data(), s.size(), COLOR_MONOCHROME2); });
}

TEST(JpegMarkerValues, BaselineValuesOutOfRangeAreRefused)
{
    UDcmJpegBaseLineCoder coder;
    const HostileBytes good = EncodeFrame(coder, 8, 8);
    ASSERT_EQ(good[FindSegment(good, kDht) + 4], 0x00);  // DC-class table 0
    ExpectEveryDamageRefused(good,
                             {
                                 {"precision 12 in a baseline frame", kSof0, 4, 12},
                                 {"table id 4", kSof0, 12, 4},
                                 {"quantisation table id 4", kDqt, 4, 0x04},
                                 {"DC category 16", kDht, 21, 16},
                                 {"scan table id 4", kSos, 6, 0x04},
                             },
                             [](const HostileBytes& s) { return picture_fuzz::DecodeBaseline(s.data(), s.size(), COLOR_MONOCHROME2); });
}

}  // namespace
