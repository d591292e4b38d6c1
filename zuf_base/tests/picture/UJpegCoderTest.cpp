// The RGB JPEG coder, with DCMTK's JPEG tools as the peer: dcmcjpeg makes
// JPEG data we decode, and img2dcm + dcmdjpeg decode JPEG data we make; and
// with libjpeg-turbo's cjpeg, whose stream for the same pixels and settings
// ours must equal byte for byte.

#include "DcmPeerSupport.h"
#include "UJpegCoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <memory>
#include <string>
#include <vector>

namespace
{
using dcmpeer::Bytes;
using dcmpeer::Frame;

struct Freed
{
    void operator()(unsigned char* p) const { delete[] p; }
};
using Buffer = std::unique_ptr<unsigned char[], Freed>;

Bytes Smooth(int w, int h, int samples)
{
    Bytes p(static_cast<size_t>(w) * h * samples);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int k = 0; k < samples; ++k)
                p[(static_cast<size_t>(y) * w + x) * samples + k] =
                    static_cast<unsigned char>(128 + 100 * std::sin((x + 7 * k) / 9.0) * std::cos((y + 3 * k) / 13.0));
    return p;
}

double MeanAbsDiff(const Bytes& a, const unsigned char* b)
{
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i)
        sum += std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i]));
    return sum / static_cast<double>(a.size());
}

// The sampling factors and precision of the first frame header.
struct FrameHeader
{
    int marker = 0;
    int components = 0;
    int hv0 = 0;
};

FrameHeader ScanFrame(const unsigned char* p, int32_t len)
{
    FrameHeader f;
    for (int32_t i = 2; i + 9 < len;)
    {
        if (p[i] != 0xFF)
            break;
        const int m = p[i + 1];
        const int seg = (p[i + 2] << 8) | p[i + 3];
        if (m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC)
        {
            f.marker = m;
            f.components = p[i + 9];
            f.hv0 = p[i + 11];
            break;
        }
        i += 2 + seg;
    }
    return f;
}

TEST(UJpegCoder, EncodesBaselineWithEvenLengthAndDecodesBack)
{
    const int w = 64, h = 48;
    const Bytes rgb = Smooth(w, h, 3);
    unsigned char* raw = nullptr;
    int32_t len = 0;
    ASSERT_TRUE(UJpegCoder::RGBDataToJpeg(&raw, len, rgb.data(), w, h, true, 90));
    Buffer jpeg(raw);
    EXPECT_EQ(len % 2, 0);
    const FrameHeader fh = ScanFrame(jpeg.get(), len);
    EXPECT_EQ(fh.marker, 0xC0); // baseline
    EXPECT_EQ(fh.components, 3);
    EXPECT_EQ(fh.hv0, 0x22); // 2 x 2 chroma subsampling
    int32_t ow = -1, oh = -1;
    Buffer back(UJpegCoder::JpegDataToRGB(ow, oh, jpeg.get(), len));
    ASSERT_TRUE(back);
    EXPECT_EQ(ow, w);
    EXPECT_EQ(oh, h);
    EXPECT_LT(MeanAbsDiff(rgb, back.get()), 3.0);
}

TEST(UJpegCoder, GreyEncodingTakesOneBytePerPixelAndDecodesToThreeEqualBytes)
{
    const int w = 40, h = 30;
    const Bytes grey = Smooth(w, h, 1);
    unsigned char* raw = nullptr;
    int32_t len = 0;
    ASSERT_TRUE(UJpegCoder::RGBDataToJpeg(&raw, len, grey.data(), w, h, false, 95));
    Buffer jpeg(raw);
    EXPECT_EQ(ScanFrame(jpeg.get(), len).components, 1);
    int32_t ow = 0, oh = 0;
    Buffer back(UJpegCoder::JpegDataToRGB(ow, oh, jpeg.get(), len));
    ASSERT_TRUE(back);
    double diff = 0;
    for (int i = 0; i < w * h; ++i)
    {
        ASSERT_EQ(back[3 * i], back[3 * i + 1]);
        ASSERT_EQ(back[3 * i], back[3 * i + 2]);
        diff += std::abs(back[3 * i] - grey[i]);
    }
    EXPECT_LT(diff / (w * h), 2.0);
}

TEST(UJpegCoder, BadInputFails)
{
    int32_t w = 7, h = 9;
    const unsigned char one[1] = {0xFF};
    EXPECT_EQ(UJpegCoder::JpegDataToRGB(w, h, one, 1), nullptr);
    EXPECT_EQ(w, 7);
    EXPECT_EQ(h, 9);
    EXPECT_EQ(UJpegCoder::JpegDataToRGB(w, h, nullptr, 100), nullptr);
    const Bytes junk(500, 0x42);
    EXPECT_EQ(UJpegCoder::JpegDataToRGB(w, h, junk.data(), 500), nullptr);
    EXPECT_EQ(w, 0);

    const Bytes rgb = Smooth(32, 32, 3);
    unsigned char* raw = nullptr;
    int32_t len = 0;
    EXPECT_FALSE(UJpegCoder::RGBDataToJpeg(&raw, len, nullptr, 32, 32, true, 90));
    EXPECT_FALSE(UJpegCoder::RGBDataToJpeg(&raw, len, rgb.data(), 0, 32, true, 90));
    EXPECT_FALSE(UJpegCoder::RGBDataToJpeg(&raw, len, rgb.data(), 32, -1, true, 90));
    ASSERT_TRUE(UJpegCoder::RGBDataToJpeg(&raw, len, rgb.data(), 32, 32, true, 90));
    Buffer jpeg(raw);
    // Cut in the middle of the scan, and damaged in the middle.
    for (int32_t cut : {len / 2, len - 10, 20})
    {
        Buffer none(UJpegCoder::JpegDataToRGB(w, h, jpeg.get(), cut));
        EXPECT_EQ(none.get(), nullptr) << cut;
    }
}

TEST(UJpegCoder, HugeSizeClaimOfAShortStreamFails)
{
    const Bytes rgb = Smooth(32, 32, 3);
    unsigned char* raw = nullptr;
    int32_t len = 0;
    ASSERT_TRUE(UJpegCoder::RGBDataToJpeg(&raw, len, rgb.data(), 32, 32, true, 90));
    Buffer jpeg(raw);
    // Patch the frame header to claim 30000 x 20000 pixels.
    int32_t sof = -1;
    for (int32_t i = 2; i + 9 < len;)
    {
        if (jpeg[i + 1] == 0xC0)
        {
            sof = i;
            break;
        }
        i += 2 + ((jpeg[i + 2] << 8) | jpeg[i + 3]);
    }
    ASSERT_GT(sof, 0);
    jpeg[sof + 5] = 20000 >> 8;
    jpeg[sof + 6] = 20000 & 0xFF;
    jpeg[sof + 7] = 30000 >> 8;
    jpeg[sof + 8] = 30000 & 0xFF;
    int32_t w = 0, h = 0;
    Buffer none(UJpegCoder::JpegDataToRGB(w, h, jpeg.get(), len));
    EXPECT_EQ(none.get(), nullptr);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
}

TEST(UJpegCoder, PixelHelpers)
{
    unsigned char px[6] = {255, 0, 0, 10, 20, 30};
    EXPECT_TRUE(UJpegCoder::BGRFromRGB(px, 2, 1));
    EXPECT_EQ(px[0], 0);
    EXPECT_EQ(px[2], 255);
    EXPECT_EQ(px[3], 30);
    EXPECT_EQ(px[5], 10);
    unsigned char red[3] = {255, 0, 0};
    EXPECT_TRUE(UJpegCoder::MakeGrayScale(red, 1, 1));
    EXPECT_EQ(red[0], 76);
    EXPECT_EQ(red[1], 76);
    EXPECT_EQ(red[2], 76);
    EXPECT_FALSE(UJpegCoder::BGRFromRGB(nullptr, 1, 1));
    EXPECT_FALSE(UJpegCoder::MakeGrayScale(nullptr, 1, 1));
}

TEST(UJpegCoderPeer, DecodesWhatDcmcjpegMakes)
{
    dcmpeer::TempDir dir;
    ASSERT_TRUE(dir.Ok());
    struct Case
    {
        const char* name;
        int samples;
        const char* photometric;
    };
    for (const Case& c : {Case{"colour", 3, "RGB"}, Case{"grey", 1, "MONOCHROME2"}})
    {
        const int w = 48, h = 32;
        const Bytes raw = Smooth(w, h, c.samples);
        Frame f{h, w, c.samples, 8, 8, 0, c.photometric};
        const std::string in = dir.File(std::string(c.name) + ".dcm"), jpg = dir.File(std::string(c.name) + "_j.dcm");
        ASSERT_TRUE(dcmpeer::WriteRaw(in, f, raw));
        ASSERT_EQ(dcmpeer::Run({"dcmcjpeg", "+eb", "+q", "95", in, jpg}), 0) << c.name;
        const std::string back = dir.File(std::string(c.name) + "_d.dcm");
        ASSERT_EQ(dcmpeer::Run({"dcmdjpeg", "+ca", "+px", jpg, back}), 0) << c.name;
        Bytes fragment, peer;
        ASSERT_TRUE(dcmpeer::ReadFragment(jpg, fragment)) << c.name;
        ASSERT_TRUE(dcmpeer::ReadRawPixels(back, peer)) << c.name;
        ASSERT_EQ(peer.size(), raw.size()) << c.name;
        int32_t ow = 0, oh = 0;
        Buffer ours(UJpegCoder::JpegDataToRGB(ow, oh, fragment.data(), static_cast<int32_t>(fragment.size())));
        ASSERT_TRUE(ours) << c.name;
        ASSERT_EQ(ow, w);
        ASSERT_EQ(oh, h);
        // Against DCMTK's decoding of the same stream (its monochrome
        // encoder may shift the stored range, so the stream is the reference).
        double diff = 0;
        for (int i = 0; i < w * h; ++i)
            for (int k = 0; k < 3; ++k)
            {
                if (c.samples == 1)
                {
                    ASSERT_EQ(ours[3 * i + k], ours[3 * i]) << "grey comes out as three equal bytes";
                }
                diff += std::abs(ours[3 * i + k] - peer[static_cast<size_t>(i) * c.samples + (c.samples == 3 ? k : 0)]);
            }
        EXPECT_LT(diff / (w * h * 3), 1.5) << c.name;
        if (c.samples == 3)
        {
            EXPECT_LT(MeanAbsDiff(raw, ours.get()), 3.0) << c.name;
        }
    }
}

TEST(UJpegCoderPeer, DcmtkDecodesWhatWeMake)
{
    dcmpeer::TempDir dir;
    ASSERT_TRUE(dir.Ok());
    const int w = 48, h = 32;
    const Bytes rgb = Smooth(w, h, 3);
    unsigned char* raw = nullptr;
    int32_t len = 0;
    ASSERT_TRUE(UJpegCoder::RGBDataToJpeg(&raw, len, rgb.data(), w, h, true, 95));
    Buffer jpeg(raw);
    const std::string jpgFile = dir.File("ours.jpg"), dcm = dir.File("ours.dcm"), back = dir.File("back.dcm");
    {
        std::ofstream out(jpgFile, std::ios::binary);
        out.write(reinterpret_cast<const char*>(jpeg.get()), len);
    }
    ASSERT_EQ(dcmpeer::Run({"img2dcm", "-i", "JPEG", jpgFile, dcm}), 0);
    ASSERT_EQ(dcmpeer::Run({"dcmdjpeg", "+ca", "+px", dcm, back}), 0);
    Bytes peer;
    ASSERT_TRUE(dcmpeer::ReadRawPixels(back, peer));
    ASSERT_EQ(peer.size(), rgb.size());
    int32_t ow = 0, oh = 0;
    Buffer ours(UJpegCoder::JpegDataToRGB(ow, oh, jpeg.get(), len));
    ASSERT_TRUE(ours);
    // Two decoders of the same stream agree to within rounding of their
    // inverse transforms and colour conversion.
    EXPECT_LT(MeanAbsDiff(peer, ours.get()), 1.5);
    EXPECT_LT(MeanAbsDiff(peer, rgb.data()), 3.0);
}
// cjpeg's stream for packed pixels (RGB with three samples, grey with one)
// at `quality`, colour with 2 x 2 chroma subsampling, padded like ours to an
// even length; empty when cjpeg failed.
Bytes CjpegStream(const dcmpeer::TempDir& dir, const Bytes& pixels, int w, int h, int samples, int quality)
{
    const std::string in = dir.File(samples == 3 ? "in.ppm" : "in.pgm"), out = dir.File("cjpeg.jpg");
    {
        std::ofstream file(in, std::ios::binary);
        file << (samples == 3 ? "P6\n" : "P5\n") << w << " " << h << "\n255\n";
        file.write(reinterpret_cast<const char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
    }
    std::filesystem::remove(out);
    // Quantisation tables kept within 8 bits at every quality, as ours are.
    std::vector<std::string> args = {"cjpeg", "-quality", std::to_string(quality), "-baseline", "-outfile", out, in};
    if (samples == 3)
        args.insert(args.begin() + 3, {"-sample", "2x2"});
    if (dcmpeer::Run(args) != 0)
        return {};
    std::ifstream file(out, std::ios::binary);
    Bytes stream((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (stream.size() % 2 != 0)
        stream.push_back(0);
    return stream;
}

Bytes Noise(int w, int h, int samples, unsigned seed)
{
    std::mt19937 random(seed);
    Bytes p(static_cast<size_t>(w) * h * samples);
    for (unsigned char& b : p)
        b = static_cast<unsigned char>(random());
    return p;
}

// One buffer kept from image to image, as a caller filing many images does:
// noise at quality 100 makes a stream larger than the room the coder starts
// with (it grows the buffer while encoding), a small image after a large one
// leaves a longer old stream behind its own, and the one-call form agrees.
TEST(UJpegCoderPeer, AKeptBufferHoldsCjpegsStreamForEveryImage)
{
    dcmpeer::TempDir dir;
    ASSERT_TRUE(dir.Ok());
    struct Case
    {
        const char* name;
        Bytes pixels;
        int w;
        int h;
        int samples;
        int quality;
    };
    const std::vector<Case> cases = {
        {"noise colour", Noise(96, 64, 3, 1), 96, 64, 3, 100},
        {"small smooth colour", Smooth(17, 9, 3), 17, 9, 3, 90},
        {"noise grey", Noise(33, 31, 1, 2), 33, 31, 1, 100},
        {"larger noise colour", Noise(160, 120, 3, 3), 160, 120, 3, 100},
        {"smooth colour", Smooth(64, 48, 3), 64, 48, 3, 100},
    };
    std::vector<unsigned char> kept;
    for (const Case& c : cases)
    {
        const Bytes expected = CjpegStream(dir, c.pixels, c.w, c.h, c.samples, c.quality);
        ASSERT_FALSE(expected.empty()) << c.name;
        int32_t len = -1;
        ASSERT_TRUE(UJpegCoder::RGBDataToJpeg(kept, len, c.pixels.data(), c.w, c.h, c.samples == 3, c.quality))
            << c.name;
        ASSERT_GE(kept.size(), static_cast<size_t>(len)) << c.name;
        EXPECT_EQ(Bytes(kept.begin(), kept.begin() + len), expected) << c.name;

        unsigned char* raw = nullptr;
        int32_t once = 0;
        ASSERT_TRUE(UJpegCoder::RGBDataToJpeg(&raw, once, c.pixels.data(), c.w, c.h, c.samples == 3, c.quality));
        Buffer jpeg(raw);
        EXPECT_EQ(Bytes(jpeg.get(), jpeg.get() + once), expected) << c.name;
    }
    // A noise image at quality 100 takes more than half its raw size.
    EXPECT_GT(CjpegStream(dir, cases[0].pixels, 96, 64, 3, 100).size(), cases[0].pixels.size() / 2);
}

// 8 x 8 blocks alternately black and white: DC steps of the largest size.
Bytes BlockChecker(int w, int h, int samples)
{
    Bytes p(static_cast<size_t>(w) * h * samples);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int k = 0; k < samples; ++k)
                p[(static_cast<size_t>(y) * w + x) * samples + k] =
                    static_cast<unsigned char>((((x / 8) + (y / 8) + k) % 2) * 255);
    return p;
}

// Pixels alternately black and white in both directions: AC values of the
// largest size.
Bytes PixelChecker(int w, int h, int samples)
{
    Bytes p(static_cast<size_t>(w) * h * samples);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int k = 0; k < samples; ++k)
                p[(static_cast<size_t>(y) * w + x) * samples + k] = static_cast<unsigned char>(((x + y) % 2) * 255);
    return p;
}

// A flat picture with a few lone dots: blocks whose AC coefficients are
// mostly zero, with long runs of zeros between those that are not.
Bytes Dots(int w, int h, int samples, unsigned seed)
{
    std::mt19937 random(seed);
    Bytes p(static_cast<size_t>(w) * h * samples, 90);
    for (int d = 0; d < w * h / 40; ++d)
    {
        const size_t at = (static_cast<size_t>(random() % h) * w + random() % w) * samples;
        for (int k = 0; k < samples; ++k)
            p[at + k] = static_cast<unsigned char>(random());
    }
    return p;
}

// Every kind of block the Huffman coding meets, against cjpeg byte for
// byte: the largest DC steps and AC values, long zero runs (zero-run codes
// between coefficients), blocks without an end-of-block code (their last
// coefficient is not zero), codes that make 0xFF bytes (stuffed), a stream
// far larger than any buffer the coder fills at a time, and edge blocks of
// sizes that are no multiple of the sampling.
TEST(UJpegCoderPeer, EveryKindOfBlockCodesAsCjpegCodesIt)
{
    dcmpeer::TempDir dir;
    ASSERT_TRUE(dir.Ok());
    struct Case
    {
        const char* name;
        Bytes pixels;
        int w;
        int h;
        int samples;
        int quality;
    };
    const std::vector<Case> cases = {
        {"black and white blocks, grey", BlockChecker(64, 48, 1), 64, 48, 1, 100},
        {"black and white blocks, colour", BlockChecker(64, 48, 3), 64, 48, 3, 100},
        {"black and white pixels, grey", PixelChecker(40, 24, 1), 40, 24, 1, 100},
        {"black and white pixels, colour", PixelChecker(48, 32, 3), 48, 32, 3, 100},
        {"dots, colour, low quality", Dots(96, 80, 3, 4), 96, 80, 3, 30},
        {"dots, grey, middle quality", Dots(80, 64, 1, 5), 80, 64, 1, 60},
        {"dots, colour, highest quality", Dots(64, 64, 3, 6), 64, 64, 3, 100},
        {"large noise, colour", Noise(320, 240, 3, 7), 320, 240, 3, 100},
        {"noise, colour, low quality", Noise(64, 48, 3, 8), 64, 48, 3, 20},
        {"one pixel", Noise(1, 1, 3, 9), 1, 1, 3, 100},
        {"odd size, colour", Smooth(15, 17, 3), 15, 17, 3, 75},
        {"smooth, colour, lowest quality", Smooth(64, 48, 3), 64, 48, 3, 1},
    };
    std::vector<unsigned char> kept;
    for (const Case& c : cases)
    {
        const Bytes expected = CjpegStream(dir, c.pixels, c.w, c.h, c.samples, c.quality);
        ASSERT_FALSE(expected.empty()) << c.name;
        int32_t len = -1;
        ASSERT_TRUE(UJpegCoder::RGBDataToJpeg(kept, len, c.pixels.data(), c.w, c.h, c.samples == 3, c.quality))
            << c.name;
        EXPECT_EQ(Bytes(kept.begin(), kept.begin() + len), expected) << c.name;
    }
}

TEST(UJpegCoder, AKeptBufferIsLeftAloneByBadInput)
{
    std::vector<unsigned char> kept = {1, 2, 3};
    int32_t len = 7;
    const Bytes rgb = Smooth(4, 4, 3);
    EXPECT_FALSE(UJpegCoder::RGBDataToJpeg(kept, len, nullptr, 4, 4, true, 90));
    EXPECT_FALSE(UJpegCoder::RGBDataToJpeg(kept, len, rgb.data(), 0, 4, true, 90));
    EXPECT_FALSE(UJpegCoder::RGBDataToJpeg(kept, len, rgb.data(), 4, -1, true, 90));
    EXPECT_FALSE(UJpegCoder::RGBDataToJpeg(kept, len, rgb.data(), 70000, 1, true, 90));
    EXPECT_EQ(len, 7);
    EXPECT_EQ(kept, (std::vector<unsigned char>{1, 2, 3}));
}
} // namespace
