/*
 * Exercises the video codecs, the connection logic of UAnimationSource and the shared encode
 * settings. The codec tests compress small generated frames, then compare the stored bytes or
 * decode them back; they never free the chunk Compress hands out. A fake source counts how often
 * its hooks are called. The settings live in process-wide objects, so their fixture resets them
 * after each test.
 */
#include "UAnimationSource.h"
#include "UAviCodec.h"
#include "UAviEncodeDefinitonShareMng.h"
#include "UAviEncodeTypeShareMng.h"
#include "UH264Compression.h"
#include "UJpegCoder.h"
#include "UMJPEGCompression.h"
#include "UUncompression.h"

#include "CaptureLogOutput.h"
#include "ScopedBaseConfigRoot.h"
#include "ScopedLargeBufPools.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

namespace
{
// A 32-bit frame (blue, green, red, fourth byte) whose every byte tells its
// place, so that a swapped row or pixel shows.
std::vector<unsigned char> PatternFrame(int width, int height)
{
    // Widening the first factor makes the whole product size_t, so it is not computed in int.
    std::vector<unsigned char> px(static_cast<size_t>(width) * height * 4);
    // i * 7 alone would repeat every 256 bytes; i / 13 breaks that. Byte 13, for instance, is 91 +
    // 1 = 92.
    for (size_t i = 0; i < px.size(); ++i)
        px[i] = static_cast<unsigned char>(i * 7 + i / 13);
    return px;
}

std::vector<unsigned char> NoiseFrame(int width, int height, unsigned seed)
{
    // A fixed seed yields the same noise on every run, and the cast below keeps the low eight bits
    // of each number.
    std::mt19937 gen(seed);
    std::vector<unsigned char> px(static_cast<size_t>(width) * height * 4);
    for (auto& b : px)
        b = static_cast<unsigned char>(gen());
    return px;
}
} // namespace

class AviCodecTest : public ::testing::Test
{
protected:
    // Built before each test body and destroyed after it, so the pools outlast the codecs that are
    // local to a test.
    ScopedLargeBufPools m_Pools;
};

TEST_F(AviCodecTest, FactoryChoosesCodecByFourCC)
{
    struct Case
    {
        const char* fourcc;
        const char* codec; // null: none
    };
    // An array of four bytes, since an empty literal would hold only its terminator.
    const char zero[4] = {0, 0, 0, 0};
    // Case counts: "MJPG" has a codec, "mjpg" has none.
    const Case cases[] = {{zero, "raw"}, {"H264", "h264"}, {"mpg2", "h264"}, {"MJPG", "mjpg"},
                          {"XVID", nullptr}, {"mjpg", nullptr}, {"DIB ", nullptr}};
    for (const Case& c : cases)
    {
        // The caller owns the codec; a null result for an unknown code is fine in the unique_ptr.
        std::unique_ptr<UAviCodec> codec(UAviCodec::Create(UAviCodec::FourCC(c.fourcc), 25, 0, 0));
        SCOPED_TRACE(c.codec ? c.codec : "none");
        if (!c.codec)
        {
            EXPECT_EQ(codec, nullptr);
            continue;
        }
        ASSERT_NE(codec, nullptr);
        EXPECT_EQ(codec->BytesPerPixel(), 3);
        EXPECT_FALSE(codec->IsStreamDecoder());
        const std::string kind = c.codec;
        // Testing all three types for each case shows that the codec is the expected one and
        // neither of the others.
        EXPECT_EQ(dynamic_cast<UUncompression*>(codec.get()) != nullptr, kind == "raw");
        EXPECT_EQ(dynamic_cast<UH264Compression*>(codec.get()) != nullptr, kind == "h264");
        EXPECT_EQ(dynamic_cast<UMJPEGCompression*>(codec.get()) != nullptr, kind == "mjpg");
    }
}

TEST_F(AviCodecTest, UncompressedFrameIsBottomUp24BitAndRestoresTopDown)
{
    const int w = 5, h = 3;
    const std::vector<unsigned char> in = PatternFrame(w, h);
    UUncompression codec;
    void* out = nullptr;
    int outLen = 0;
    ASSERT_TRUE(codec.Compress(w, h, 32, in.data(), static_cast<int>(in.size()), &out, &outLen));
    // 45 bytes: the rows of 15 are stored without padding, where rows rounded up to four bytes
    // would make 48.
    ASSERT_EQ(outLen, w * h * 3);
    const auto* stored = static_cast<const unsigned char*>(out);
    // Stored row y comes from source row h - 1 - y and the fourth byte is dropped: the first
    // stored byte is source byte (2 * 5 + 0) * 4 = 40.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                ASSERT_EQ(stored[(y * w + x) * 3 + c], in[((h - 1 - y) * w + x) * 4 + c]) << x << "," << y;

    std::vector<unsigned char> back(static_cast<size_t>(outLen));
    int got = 0;
    ASSERT_TRUE(codec.Decompress(w, h, 24, out, outLen, back.data(), outLen, &got));
    EXPECT_EQ(got, outLen);
    // Decompress turns the rows back, so pixel i has the same index on both sides, three bytes
    // apart here and four there.
    for (int i = 0; i < w * h; ++i)
        for (int c = 0; c < 3; ++c)
            ASSERT_EQ(back[i * 3 + c], in[i * 4 + c]) << i;
}

TEST_F(AviCodecTest, UncompressedEightBitRowsReversed)
{
    const unsigned char in[] = {1, 2, 3, 4, 5, 6};
    UUncompression codec;
    void* out = nullptr;
    int outLen = 0;
    ASSERT_TRUE(codec.Compress(3, 2, 8, in, 6, &out, &outLen));
    ASSERT_EQ(outLen, 6);
    // Two rows of three pixels change places, again without row padding.
    const std::vector<unsigned char> expected = {4, 5, 6, 1, 2, 3};
    EXPECT_EQ(std::vector<unsigned char>(static_cast<unsigned char*>(out), static_cast<unsigned char*>(out) + 6),
              expected);
}

TEST_F(AviCodecTest, UncompressedRefusesBadArguments)
{
    const std::vector<unsigned char> in = PatternFrame(4, 4);
    UUncompression codec;
    void* out = nullptr;
    int outLen = 0;
    // A 4 by 4 frame of 32 bits takes 64 bytes; each Compress call here spoils one argument of an
    // otherwise valid set.
    EXPECT_FALSE(codec.Compress(4, 4, 16, in.data(), 64, &out, &outLen));
    EXPECT_FALSE(codec.Compress(4, 4, 32, in.data(), 0, &out, &outLen));
    EXPECT_FALSE(codec.Compress(4, 4, 32, nullptr, 64, &out, &outLen));
    EXPECT_FALSE(codec.Compress(4, 4, 32, in.data(), 64, &out, nullptr));
    // A length shorter than the frame it describes is not read past.
    EXPECT_FALSE(codec.Compress(4, 4, 32, in.data(), 63, &out, &outLen));
    std::vector<unsigned char> dst(48);
    // At 24 bits the same frame takes 48 bytes, so the source is one byte short.
    EXPECT_FALSE(codec.Decompress(4, 4, 24, in.data(), 47, dst.data(), 48, &outLen));
    EXPECT_FALSE(codec.Decompress(4, 4, 24, nullptr, 48, dst.data(), 48, &outLen));
    // A frame larger than the buffers it is said to fill.
    EXPECT_FALSE(codec.Decompress(8, 8, 24, in.data(), 48, dst.data(), 48, &outLen));
}

TEST_F(AviCodecTest, H264PassesChunksThrough)
{
    const unsigned char in[] = {9, 8, 7, 6, 5};
    UH264Compression codec;
    void* out = nullptr;
    int outLen = 0;
    ASSERT_TRUE(codec.Compress(2, 2, 32, in, 5, &out, &outLen));
    // The chunk is the caller's own buffer, not a copy, so the input must live as long as the
    // output is used.
    EXPECT_EQ(out, in);
    EXPECT_EQ(outLen, 5);
    unsigned char dst[3] = {};
    // Only three of the five bytes fit: 9, 8 and 7 are copied and the length reports 3 instead of
    // failing.
    ASSERT_TRUE(codec.Decompress(2, 2, 24, in, 5, dst, 3, &outLen));
    EXPECT_EQ(outLen, 3);
    EXPECT_EQ(dst[2], 7);
}

// Small frames make JPEGs far larger than their pixels (the tables alone
// take hundreds of bytes), and noise at quality 100 outgrows the first,
// flat frame's buffer: each must come out whole.
TEST_F(AviCodecTest, MjpegBufferGrowsForJpegLargerThanFirstFrame)
{
    struct Case
    {
        int w, h;
    };
    for (const Case c : {Case{4, 4}, Case{8, 8}, Case{64, 48}})
    {
        SCOPED_TRACE(c.w);
        UMJPEGCompression codec;
        std::vector<unsigned char> flat(static_cast<size_t>(c.w) * c.h * 4, 0x80);
        std::vector<std::vector<unsigned char>> frames = {flat, NoiseFrame(c.w, c.h, 1), NoiseFrame(c.w, c.h, 2)};
        for (const auto& in : frames)
        {
            void* out = nullptr;
            int outLen = 0;
            ASSERT_TRUE(codec.Compress(c.w, c.h, 32, in.data(), static_cast<int>(in.size()), &out, &outLen));
            // Chunk lengths are multiples of four, so outLen can exceed the length of the JPEG
            // data itself.
            EXPECT_EQ(outLen % 4, 0);
            // The chunk holds the complete JPEG: it decodes to the frame.
            std::vector<unsigned char> bgr(static_cast<size_t>(c.w) * c.h * 3);
            int got = 0;
            ASSERT_TRUE(codec.Decompress(c.w, c.h, 24, out, outLen, bgr.data(), static_cast<int>(bgr.size()), &got));
            EXPECT_EQ(got, static_cast<int>(bgr.size()));
            // Comparing addresses picks out the flat frame. Noise loses too much in JPEG for a
            // close pixel check, so there only success and size are checked.
            if (&in == &frames[0])
            {
                for (unsigned char b : bgr)
                    ASSERT_NEAR(b, 0x80, 2);
            }
        }
        // Three frames were compressed and three decompressed: only the former count.
        EXPECT_EQ(codec.CompressedFrames(), 3);
    }
}

TEST_F(AviCodecTest, MjpegKeepsColoursInBlueGreenRedOrder)
{
    // One colour throughout, so that JPEG loss stays within the tolerance of 3 and a swap of blue
    // 200 and red 30 cannot be missed.
    const int w = 16, h = 16;
    std::vector<unsigned char> in(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < in.size(); i += 4)
    {
        in[i] = 200;     // blue
        in[i + 1] = 100; // green
        in[i + 2] = 30;  // red
    }
    UMJPEGCompression codec;
    void* out = nullptr;
    int outLen = 0;
    ASSERT_TRUE(codec.Compress(w, h, 32, in.data(), static_cast<int>(in.size()), &out, &outLen));
    // The stored JPEG itself is RGB.
    int32_t jw = 0, jh = 0;
    // The array returned is the caller's to free with delete[], which this unique_ptr does.
    std::unique_ptr<unsigned char[]> rgb(UJpegCoder::JpegDataToRGB(jw, jh, static_cast<unsigned char*>(out), outLen));
    ASSERT_TRUE(rgb);
    EXPECT_NEAR(rgb[0], 30, 3);
    EXPECT_NEAR(rgb[2], 200, 3);
    std::vector<unsigned char> bgr(static_cast<size_t>(w) * h * 3);
    // The last argument may be null when the written length is not wanted.
    ASSERT_TRUE(codec.Decompress(w, h, 24, out, outLen, bgr.data(), static_cast<int>(bgr.size()), nullptr));
    EXPECT_NEAR(bgr[0], 200, 3);
    EXPECT_NEAR(bgr[1], 100, 3);
    EXPECT_NEAR(bgr[2], 30, 3);
}

TEST_F(AviCodecTest, MjpegRefusesWrongInput)
{
    const int w = 8, h = 8;
    std::vector<unsigned char> in(static_cast<size_t>(w) * h * 4, 50);
    UMJPEGCompression codec;
    void* out = nullptr;
    int outLen = 0;
    EXPECT_FALSE(codec.Compress(w, h, 24, in.data(), static_cast<int>(in.size()), &out, &outLen));
    // One byte less than the 256 that 8 * 8 * 4 needs.
    EXPECT_FALSE(codec.Compress(w, h, 32, in.data(), static_cast<int>(in.size()) - 1, &out, &outLen));
    ASSERT_TRUE(codec.Compress(w, h, 32, in.data(), static_cast<int>(in.size()), &out, &outLen));
    // A copy of the chunk, so the calls below do not depend on memory the codec may reuse.
    const std::vector<unsigned char> jpeg(static_cast<unsigned char*>(out), static_cast<unsigned char*>(out) + outLen);
    std::vector<unsigned char> dst(static_cast<size_t>(w) * h * 3);
    const int dstLen = static_cast<int>(dst.size());
    // The stated width of 16 does not match the 8 in the JPEG.
    EXPECT_FALSE(codec.Decompress(w + 8, h, 24, jpeg.data(), outLen, dst.data(), dstLen, nullptr));
    EXPECT_FALSE(codec.Decompress(w, h, 32, jpeg.data(), outLen, dst.data(), dstLen, nullptr));
    // The frame needs 192 bytes and only 191 are offered.
    EXPECT_FALSE(codec.Decompress(w, h, 24, jpeg.data(), outLen, dst.data(), dstLen - 1, nullptr));
    EXPECT_FALSE(codec.Decompress(w, h, 24, jpeg.data(), outLen / 2, dst.data(), dstLen, nullptr));
    // The same call with nothing spoiled succeeds, so each refusal above is due to its one changed
    // argument, and refusals leave the codec usable.
    EXPECT_TRUE(codec.Decompress(w, h, 24, jpeg.data(), outLen, dst.data(), dstLen, nullptr));
}

namespace
{
// Minimal source whose connection hooks count their calls. The test sets `answer` to choose
// whether connecting succeeds; the remaining overrides only satisfy the interface.
class FakeSource : public UAnimationSource
{
public:
    FakeSource() : UAnimationSource(nullptr, 0) {}
    int TotalOfFrames() const override { return 0; }
    int FrameRates() const override { return 0; }
    int FrameWidth() const override { return 0; }
    int FrameHeight() const override { return 0; }
    int BitCount() const override { return 0; }
    int CurrentFrameNo() const override { return 0; }
    bool Connected() const override { return connected; }
    bool EndOfFrames() const override { return true; }
    bool ConnectSource() override
    {
        ++connects;
        connected = answer;
        return answer;
    }
    bool DisconnectSource() override
    {
        ++disconnects;
        connected = false;
        // Deliberately false: the test expects Disconnect to report true all the same, so the
        // hook's result is not what the caller gets.
        return false;
    }
    void Reset() override {}
    bool GetFrame(UDIB*, int) override { return false; }
    bool GetFrame(UDIB*) override { return false; }

    bool connected = false;
    bool answer = true;
    int connects = 0;
    int disconnects = 0;
};
} // namespace

TEST(AnimationSourceTest, ConnectAndDisconnectOnlyWhenNeeded)
{
    FakeSource source;
    source.answer = false;
    // A failed attempt leaves the source unconnected, so the next Connect calls the hook again;
    // the one after finds it connected and does not. The count goes 1, 2, 2.
    EXPECT_FALSE(source.Connect());
    EXPECT_EQ(source.connects, 1);
    source.answer = true;
    EXPECT_TRUE(source.Connect());
    EXPECT_TRUE(source.Connect());
    EXPECT_EQ(source.connects, 2);
    EXPECT_TRUE(source.Disconnect());
    // Already disconnected: true again, without a second call of the hook.
    EXPECT_TRUE(source.Disconnect());
    EXPECT_EQ(source.disconnects, 1);
    // FakeSource overrides none of the sound methods, so these are the base class's answers for a
    // source without sound.
    EXPECT_TRUE(source.PlaySound(0, 0, false));
    EXPECT_TRUE(source.EndOfSound());
    EXPECT_EQ(source.GetSoundFreq(), 0u);
}

class AviEncodeSettingsTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Both managers are shared by the process; without the reset a setting would carry over
        // into the next test.
        UAviEncodeDefinitonShareMng::ResetForTesting();
        UAviEncodeTypeShareMng::ResetForTesting();
    }
};

TEST_F(AviEncodeSettingsTest, DefinitionReadsItsBitRateKey)
{
    ScopedBaseConfigRoot root("[CONFIG]\r\nAVIEncodeHighDefinitionBitRate=8000\r\n"
                              "AVIEncodeLowDefinitionBitRate=1500\r\n");
    struct Case
    {
        int definition;
        int bitRate;
        int asserts;
    };
    // Definition 0 reads the high key and 2 the low one. Definition 1 finds no key of its own in
    // the text above and gives -1 without an assertion; 3 and -1 are out of range and give 0 with
    // one.
    const Case cases[] = {{0, 8000, 0}, {2, 1500, 0}, {1, -1, 0}, {3, 0, 1}, {-1, 0, 1}};
    UAviEncodeDefinitonShareMng* mng = UAviEncodeDefinitonShareMng::Instance();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.definition);
        // Made anew in each pass, so assertions are counted per case.
        ScopedCaptureLog log;
        mng->SetAviEncodeDefiniton(c.definition);
        // Matches no expected result, so a call that left it unwritten would fail the check.
        int bitRate = 12345;
        mng->GetAviEncodeBitRate(bitRate);
        EXPECT_EQ(bitRate, c.bitRate);
        EXPECT_EQ(log.AssertCount("false"), c.asserts);
    }
}

TEST_F(AviEncodeSettingsTest, TypeIsKeptAndResetPutsBackZero)
{
    // Differs from the default of 0, so the getter must really write it.
    int type = -1;
    UAviEncodeTypeShareMng::Instance()->GetAviEncodeType(type);
    EXPECT_EQ(type, 0);
    UAviEncodeTypeShareMng::Instance()->SetAviEncodeType(3);
    UAviEncodeTypeShareMng::Instance()->GetAviEncodeType(type);
    EXPECT_EQ(type, 3);
    UAviEncodeTypeShareMng::ResetForTesting();
    // Asks for the instance again after the reset instead of keeping a pointer from before it.
    UAviEncodeTypeShareMng::Instance()->GetAviEncodeType(type);
    EXPECT_EQ(type, 0);
}
