/*
 * Exercises UAviFile as writer and as reader. Files it writes are judged by their bytes at known
 * RIFF offsets, by ffprobe and ffmpeg, and by reading them back; files made by ffmpeg are compared
 * with ffmpeg's own decoding. Writing goes Open(path, false), WriteHeader, WriteFrame for each
 * picture, WriteFinish, Close; reading goes Open(path, true), ReadHeader, ReadIndics, then
 * ReadFrame or ReadSound. The refusal tests take a well-formed AVI or WAV, change a few bytes at
 * fixed offsets and check which step says no. Pictures and sound come from deterministic
 * generators, so expected bytes can be rebuilt or kept in memory.
 */
#include "AviReadInput.h"
#include "UAviFile.h"
#include "UDIB.h"
#include "UImage.h"

#include "CaptureLogOutput.h"
#include "FileTestSupport.h"
#include "FuzzReplay.h"
#include "RunProgram.h"
#include "ScopedLargeBufPools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

// Lowers the size limit of a writer, so the refusal at the 32-bit range is
// seen without writing gigabytes.
class UAviFileTestAccess
{
public:
    // The limit covers the whole finished file in bytes, index included. Both callers set it
    // between construction and Open, so it is in force before the first byte is written.
    static void SetSizeLimit(UAviFile& avi, int64_t bytes) { avi.mSizeLimit = bytes; }
};

namespace
{
// Four zero bytes select uncompressed frames, which ffprobe reports as rawvideo and the file marks
// with "00db" chunks. It is an array of four rather than an empty literal, so code that takes four
// bytes from the pointer stays inside it.
const char kRaw[4] = {0, 0, 0, 0};

// Reads in host byte order, which matches the little-endian fields of RIFF on a little-endian
// machine. There is no bounds check: at + 4 must not exceed bytes.size(), so a test on a doubtful
// file has to check its size first. The memcpy allows offsets that are not multiples of four.
uint32_t U32(const std::string& bytes, size_t at)
{
    uint32_t v = 0;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
}

// Overwrites four bytes in place and never grows the string, so offsets computed before the call
// stay valid. The same bound as in U32 applies.
void PutU32(std::string& bytes, size_t at, uint32_t v)
{
    std::memcpy(&bytes[at], &v, 4);
}

// 32-bit frame n: smooth enough for JPEG, yet every row, column and frame
// differs from the others.
std::vector<unsigned char> Frame(int width, int height, int n)
{
    std::vector<unsigned char> px(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            unsigned char* p = &px[(static_cast<size_t>(y) * width + x) * 4];
            // The bytes are blue, green, red, filler. Dividing by the width keeps the ramp under
            // 255: at width 16, x = 1 gives 15 and x = 15 gives 239.
            p[0] = static_cast<unsigned char>(x * 255 / width);
            p[1] = static_cast<unsigned char>(y * 255 / height);
            // Red alone tells frames apart: 40, 90, 140 for n = 0, 1, 2. From n = 5 the sum passes
            // 255 and wraps (290 becomes 34).
            p[2] = static_cast<unsigned char>(40 + n * 50);
            p[3] = 0xFF;
        }
    return px;
}

// Blue, green, red of a 32-bit frame, top row first.
std::string Bgr(const std::vector<unsigned char>& frame)
{
    // Dropping every fourth byte leaves tightly packed rows, the form that both a 24-bit UDIB and
    // ffmpeg's bgr24 output are compared in.
    std::string out;
    for (size_t i = 0; i < frame.size(); i += 4)
        out.append(reinterpret_cast<const char*>(&frame[i]), 3);
    return out;
}

// Repeatable noise: the same seed and length give the same bytes, and the low byte of each
// generator value is kept. Noise makes a lost, repeated or shifted audio chunk show up as a
// mismatch, which silence would hide.
std::string Samples(size_t bytes, unsigned seed)
{
    std::mt19937 gen(seed);
    std::string s(bytes, '\0');
    for (auto& c : s)
        c = static_cast<char>(gen());
    return s;
}

// A PCM WAV (with a "fact" chunk, as some writers add one).
std::string Wav(int channels, int rate, int bits, const std::string& samples)
{
    auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
    // Bytes per sample frame, the unit of the format chunk's block align; 2 channels at 16 bits
    // give 4, and at 11025 Hz a byte rate of 44100.
    const int align = channels * bits / 8;
    std::string fmt = u16(1) + u16(static_cast<uint16_t>(channels)) + u32(static_cast<uint32_t>(rate)) +
                      u32(static_cast<uint32_t>(rate * align)) + u16(static_cast<uint16_t>(align)) +
                      u16(static_cast<uint16_t>(bits));
    // Offsets in the finished file follow from this order: fmt size at 16, "data" at 48, its size
    // at 52, samples from 56. WavSourceMustBeAPcmWaveWithData edits at these places, so a chunk
    // added or moved here shifts its targets. No pad byte is added after an odd number of samples.
    std::string body = "WAVEfmt " + u32(16) + fmt + "fact" + u32(4) + u32(0) + "data" +
                       u32(static_cast<uint32_t>(samples.size())) + samples;
    return "RIFF" + u32(static_cast<uint32_t>(body.size())) + body;
}

// One line of text per kind of stream, so a test compares a single string. A string stays empty
// when the file has no such stream; with several of one kind the last one wins, and only the
// stream count reveals it.
struct Probe
{
    std::string video; // codec,width,height,frames
    std::string audio; // codec,sample rate,channels
    int streams = 0;
};

Probe FfProbe(const std::string& path)
{
    std::string out;
    Probe p;
    // The compact writer with p=0 and nk=0 prints one line per stream as key=value pairs joined by
    // '|', without a section name in front. With -count_frames the frames are really decoded and
    // counted, so nb_read_frames does not merely repeat a header field.
    EXPECT_EQ(RunProgram({"ffprobe", "-v", "error", "-count_frames", "-show_entries",
                          "stream=codec_type,codec_name,width,height,nb_read_frames,sample_rate,channels", "-of",
                          "compact=p=0:nk=0", path},
                         out),
              0)
        << path;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line))
    {
        ++p.streams;
        // Looks a value up by its key, so the order in which ffprobe prints the fields does not
        // matter. An absent key gives an empty string.
        auto field = [&](const std::string& key) {
            const size_t at = line.find(key + "=");
            if (at == std::string::npos)
                return std::string();
            const size_t from = at + key.size() + 1;
            // For the last field find returns npos; npos - from is then still a huge count, which
            // substr cuts to the end of the line.
            return line.substr(from, line.find('|', from) - from);
        };
        // Whatever is not video lands in the audio string, which is enough for files that hold at
        // most one stream of each kind.
        if (field("codec_type") == "video")
            p.video = field("codec_name") + "," + field("width") + "," + field("height") + "," +
                      field("nb_read_frames");
        else
            p.audio = field("codec_name") + "," + field("sample_rate") + "," + field("channels");
    }
    return p;
}

// The frames as ffmpeg decodes them: blue, green, red, top row first.
std::string FfDecode(const std::string& path, const std::string& out)
{
    // The -y matters because tests call this in a loop with the same output path: without it
    // ffmpeg would not overwrite the earlier result.
    EXPECT_EQ(RunProgram({"ffmpeg", "-v", "error", "-y", "-i", path, "-map", "0:v", "-f", "rawvideo", "-pix_fmt",
                          "bgr24", out}),
              0);
    return ReadWholeFile(out);
}

// Largest difference between bytes at the same position, to be compared with a tolerance.
int MaxDifference(const std::string& a, const std::string& b)
{
    // Two bytes differ by 255 at most, so 256 for unequal lengths exceeds every tolerance and a
    // short picture cannot pass on its common part.
    int worst = a.size() == b.size() ? 0 : 256;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        worst = std::max(worst, std::abs(int(static_cast<unsigned char>(a[i])) - static_cast<unsigned char>(b[i])));
    return worst;
}
} // namespace

// GoogleTest builds a new fixture for each test, so files of one test are not seen by another;
// within a test, loops reuse file names and overwrite them.
class AviFileTest : public ::testing::Test
{
protected:
    // Writes `frames` pattern frames; the frames handed in are returned.
    std::vector<std::vector<unsigned char>> WriteAvi(const std::string& path, int w, int h, int frames,
                                                     const char* fourcc, const std::string& wav = "", int fps = 5)
    {
        // The checks below are EXPECT and not ASSERT because ASSERT returns without a value, which
        // does not compile in a function that returns one. A failure is therefore recorded and the
        // writing goes on.
        std::vector<std::vector<unsigned char>> written;
        UAviFile avi(w, h, frames, fps, 0, 0, fourcc, wav.c_str());
        EXPECT_TRUE(avi.Open(path.c_str(), false));
        EXPECT_TRUE(avi.WriteHeader());
        for (int n = 0; n < frames; ++n)
        {
            // The frame is stored before it is written, so the pointer handed to WriteFrame
            // belongs to the vector that is returned. The frames keep four bytes a pixel; pass
            // them through Bgr before comparing with 24-bit data.
            written.push_back(Frame(w, h, n));
            EXPECT_TRUE(avi.WriteFrame(reinterpret_cast<const char*>(written.back().data()),
                                       static_cast<int>(written.back().size())));
        }
        EXPECT_TRUE(avi.WriteFinish());
        EXPECT_TRUE(avi.Close());
        return written;
    }

    // Declared before the folder, so it is set up first and torn down last.
    ScopedLargeBufPools m_Pools;
    ScopedTempDir m_Dir;
};

TEST_F(AviFileTest, LayoutWithAndWithoutAudio)
{
    struct Case
    {
        bool audio;
        size_t moviAt;
        uint32_t headerList;
        uint32_t streams;
    };
    // The header list's size field sits at 16 and counts from byte 20, hence 212 - 20 = 192
    // without audio and 314 - 20 = 294 with it. The audio stream's list accounts for the 102 bytes
    // between the two cases.
    for (const Case c : {Case{false, 212, 192, 1}, Case{true, 314, 294, 2}})
    {
        SCOPED_TRACE(c.audio);
        const std::string wav = m_Dir / "a.wav";
        WriteWholeFile(wav, Wav(1, 8000, 16, Samples(3000, 1)));
        const std::string path = m_Dir / "layout.avi";
        WriteAvi(path, 8, 4, 2, kRaw, c.audio ? wav : "", 0);
        const std::string f = ReadWholeFile(path);
        // The offsets below are read without bounds checks, so a file that is too short has to
        // stop the test here.
        ASSERT_GT(f.size(), c.moviAt + 12);
        EXPECT_EQ(f.substr(0, 4), "RIFF");
        EXPECT_EQ(U32(f, 4), f.size() - 8);
        EXPECT_EQ(U32(f, 16), c.headerList);
        EXPECT_EQ(U32(f, 32), 1000000u); // an fps of 0 is written as 1
        EXPECT_EQ(U32(f, 32 + 24), c.streams);
        EXPECT_EQ(f.substr(c.moviAt, 4), "LIST");
        EXPECT_EQ(f.substr(c.moviAt + 8, 8), "movi00db");
        // A RIFF size counts from behind the size field, which is 8 bytes past the list's start.
        // The list's end is thus where the index must begin, and any padding before the index is
        // counted in the movi list.
        const size_t idx = c.moviAt + 8 + U32(f, c.moviAt + 4);
        EXPECT_EQ(f.substr(idx, 4), "idx1");
        EXPECT_EQ(idx + 8 + U32(f, idx + 4), f.size());
        // The index: first chunk at 4 from "movi", every entry a key frame.
        EXPECT_EQ(U32(f, idx + 8 + 4), 0x10u);
        // Each index entry is 16 bytes: id, flags, offset, size. The offset is relative to the
        // "movi" tag, so the first chunk, right behind the four letters, is at 4.
        EXPECT_EQ(U32(f, idx + 8 + 8), 4u);
        EXPECT_EQ(U32(f, idx + 4) / 16, c.audio ? 2u + 1u : 2u); // 3000 bytes: one audio chunk
    }
}

TEST_F(AviFileTest, PaddingBeforeIndexIsTheRemainder)
{
    // 8-bit frames are not possible through WriteFrame (it hands in 32 bits),
    // so the remainder comes from the audio: 3 x 3 pixels give 27-byte
    // frames, and the WAV's tail chunk sets the length.
    for (size_t tail : {1u, 2u, 3u, 4u})
    {
        SCOPED_TRACE(tail);
        const std::string wav = m_Dir / "p.wav";
        WriteWholeFile(wav, Wav(1, 8000, 8, Samples(4096 + tail, 2)));
        const std::string path = m_Dir / "pad.avi";
        WriteAvi(path, 4, 2, 1, kRaw, wav);
        const std::string f = ReadWholeFile(path);
        const size_t moviAt = 314;
        const size_t idx = moviAt + 8 + U32(f, moviAt + 4);
        // In order: the movi list header with its tag (12), the frame chunk (8 + 24, as 4 x 2
        // pixels of 3 bytes), a full audio chunk of 4096 and the tail chunk. That is 4470 + tail.
        const size_t dataEnd = moviAt + 12 + 8 + 24 + 8 + 4096 + 8 + tail;
        // The number of zero bytes equals the remainder itself. Tail 1 ends the data at 4471, so r
        // = 3 and the index starts at 4474; tail 2 ends at 4472 and gets none.
        const size_t r = dataEnd % 4;
        EXPECT_EQ(idx, dataEnd + r);
        EXPECT_EQ(f.substr(dataEnd, r), std::string(r, '\0'));
        EXPECT_EQ(f.substr(idx, 4), "idx1");
    }
}

TEST_F(AviFileTest, OursReadBackRawAndMjpeg)
{
    struct Case
    {
        const char* fourcc;
        int tolerance;
    };
    // Chroma is kept at half resolution: a gradient of 16 a pixel is off by
    // that much at most, a flipped or shifted row by far more.
    for (const Case c : {Case{kRaw, 0}, Case{"MJPG", 24}})
    {
        SCOPED_TRACE(c.tolerance);
        const std::string path = m_Dir / "back.avi";
        const auto frames = WriteAvi(path, 16, 8, 3, c.fourcc);
        UAviFile avi;
        ASSERT_TRUE(avi.Open(path.c_str(), true));
        ASSERT_TRUE(avi.ReadHeader());
        // ReadFrame finds its chunks through the index, so ReadIndics has to succeed after
        // ReadHeader and before the first frame is asked for.
        ASSERT_TRUE(avi.ReadIndics());
        EXPECT_EQ(avi.Width(), 16);
        EXPECT_EQ(avi.Height(), 8);
        EXPECT_EQ(avi.BitCount(), 24);
        EXPECT_EQ(avi.FramesRate(), 5);
        EXPECT_EQ(avi.TotalOfFrames(), 3);
        EXPECT_FALSE(avi.HasAudio());
        // UDIB takes the height before the width. At 16 pixels a row has 48 bytes, already a
        // multiple of four, so the image can be compared as one packed block.
        UDIB dib(8, 16, 24, nullptr);
        for (int n = 0; n < 3; ++n)
        {
            ASSERT_TRUE(avi.ReadFrame(&dib, n));
            const std::string got(reinterpret_cast<const char*>(dib.GetConstImageData()), 16 * 8 * 3);
            if (c.tolerance == 0)
                EXPECT_TRUE(got == Bgr(frames[n])) << n;
            else
                EXPECT_LE(MaxDifference(got, Bgr(frames[n])), c.tolerance) << n;
        }
        // Valid frame numbers run from 0 to 2 here; the number just past the end and a negative
        // one must both be refused.
        EXPECT_FALSE(avi.ReadFrame(&dib, 3));
        EXPECT_FALSE(avi.ReadFrame(&dib, -1));
        // The target must match the file in width and in depth: 12 columns instead of 16 is
        // refused, and so is 32 bits instead of 24.
        UDIB other(8, 12, 24, nullptr);
        EXPECT_FALSE(avi.ReadFrame(&other, 0));
        UDIB deeper(8, 16, 32, nullptr);
        EXPECT_FALSE(avi.ReadFrame(&deeper, 0));
    }
}

TEST_F(AviFileTest, FfprobeAndFfmpegAgreeWithWhatWeWrote)
{
    struct Case
    {
        const char* fourcc;
        const char* codec;
        bool audio;
        int tolerance;
    };
    // Smooth frames for MJPEG, so the JPEG tolerance is meaningful.
    const Case cases[] = {{kRaw, "rawvideo", false, 0}, {kRaw, "rawvideo", true, 0}, {"MJPG", "mjpeg", true, 12}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.codec) + (c.audio ? "+audio" : ""));
        const std::string wav = m_Dir / "s.wav";
        const std::string samples = Samples(10000, 3);
        WriteWholeFile(wav, Wav(2, 11025, 16, samples));
        const std::string path = m_Dir / "peer.avi";
        const int w = 32, h = 16, frames = 4;
        std::string expected;
        {
            // The inner scope ends the writer's life before ffprobe opens the file. This test
            // writes through the UImage overload of WriteFrame, while WriteAvi uses the one for
            // raw bytes.
            UAviFile avi(w, h, frames, 10, 0, 0, c.fourcc, c.audio ? wav.c_str() : "");
            ASSERT_TRUE(avi.Open(path.c_str(), false));
            ASSERT_TRUE(avi.WriteHeader());
            for (int n = 0; n < frames; ++n)
            {
                std::vector<unsigned int> px(static_cast<size_t>(w) * h);
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x)
                        px[y * w + x] = 0xFF000000u | (uint32_t(x * 8) << 16) | (uint32_t(y * 16) << 8) |
                                        uint32_t(n * 60);
                UImage image(w, h, px.data(), 0);
                ASSERT_TRUE(avi.WriteFrame(image));
                expected += Bgr(std::vector<unsigned char>(reinterpret_cast<unsigned char*>(px.data()),
                                                           reinterpret_cast<unsigned char*>(px.data() + px.size())));
            }
            ASSERT_TRUE(avi.WriteFinish());
            ASSERT_TRUE(avi.Close());
        }
        const Probe p = FfProbe(path);
        EXPECT_EQ(p.video, std::string(c.codec) + ",32,16,4");
        EXPECT_EQ(p.streams, c.audio ? 2 : 1);
        if (c.audio)
        {
            EXPECT_EQ(p.audio, "pcm_s16le,11025,2");
            const std::string pcm = m_Dir / "pcm.raw";
            ASSERT_EQ(RunProgram({"ffmpeg", "-v", "error", "-y", "-i", path, "-map", "0:a", "-f", "s16le", pcm}), 0);
            // PCM is copied without loss, so the extracted sound must equal the WAV's samples byte
            // for byte, across the chunks the writer cut it into.
            EXPECT_TRUE(ReadWholeFile(pcm) == samples);
        }
        const std::string decoded = FfDecode(path, m_Dir / "dec.raw");
        ASSERT_EQ(decoded.size(), expected.size());
        EXPECT_LE(MaxDifference(decoded, expected), c.tolerance);
    }
}

class FfmpegMadeAviTest : public AviFileTest
{
protected:
    // 1 s of testsrc at 5 fps, 32 x 24, with 8 kHz mono audio of `samples`.
    std::string Make(const std::string& codec, const std::string& samples)
    {
        // Headerless samples: the rate, format and channel count are given to ffmpeg on the
        // command line instead. An empty `samples` makes a file without an audio stream.
        const std::string raw = m_Dir / "a.raw";
        WriteWholeFile(raw, samples);
        const std::string path = m_Dir / (codec + ".avi");
        std::vector<std::string> args = {"ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i",
                                         "testsrc=size=32x24:rate=5"};
        // ffmpeg applies options to the next file named. The format options must therefore stand
        // before -i raw, and -c:a after it, where it belongs to the output; the output path itself
        // goes last.
        if (!samples.empty())
            args.insert(args.end(), {"-f", "s16le", "-ar", "8000", "-ac", "1", "-i", raw, "-c:a", "pcm_s16le"});
        // A title puts a metadata list between the header list and the frames.
        args.insert(args.end(), {"-t", "1", "-fflags", "+bitexact", "-metadata", "title=Pattern", "-c:v", codec});
        if (codec == "rawvideo")
            args.insert(args.end(), {"-pix_fmt", "bgr24"});
        args.push_back(path);
        EXPECT_EQ(RunProgram(args), 0);
        return path;
    }
};

TEST_F(FfmpegMadeAviTest, FramesMatchFfmpegsOwnDecoding)
{
    struct Case
    {
        const char* codec;
        bool audio;
        int tolerance;
    };
    for (const Case c : {Case{"rawvideo", false, 0}, Case{"rawvideo", true, 0}, Case{"mjpeg", true, 3}})
    {
        SCOPED_TRACE(std::string(c.codec) + (c.audio ? "+audio" : ""));
        const std::string path = Make(c.codec, c.audio ? Samples(16000, 4) : "");
        const std::string reference = FfDecode(path, m_Dir / "ref.raw");
        UAviFile avi;
        ASSERT_TRUE(avi.Open(path.c_str(), true));
        ASSERT_TRUE(avi.ReadHeader());
        ASSERT_TRUE(avi.ReadIndics());
        EXPECT_EQ(avi.HasAudio(), c.audio);
        EXPECT_EQ(avi.FramesRate(), 5);
        ASSERT_EQ(avi.TotalOfFrames(), 5);
        // 5 frames of 32 x 24 pixels at 3 bytes are 11520 bytes. Checking this first keeps the
        // substr calls below within the reference.
        ASSERT_EQ(reference.size(), 5u * 32 * 24 * 3);
        UDIB dib(24, 32, 24, nullptr);
        for (int n = 0; n < 5; ++n)
        {
            ASSERT_TRUE(avi.ReadFrame(&dib, n)) << n;
            const std::string got(reinterpret_cast<const char*>(dib.GetConstImageData()), 32 * 24 * 3);
            // Uncompressed frames must be identical. JPEG decoders may round differently, so mjpeg
            // is allowed 3 steps per byte.
            EXPECT_LE(MaxDifference(got, reference.substr(n * got.size(), got.size())), c.tolerance) << n;
        }
    }
}

// Fixtures of tests/data/avi/make_avi.sh: 24-bit rows padded to four bytes
// in the file, a metadata list before the frames.
TEST_F(AviFileTest, PaddedRowsMatchFfmpegsOwnFrames)
{
    struct Case
    {
        const char* name;
        int width, height;
    };
    // 13 pixels take 39 bytes and are stored as 40; 1 pixel takes 3 and is stored as 4. The
    // reference holds packed rows, so a reader that kept the pad bytes would drift by one byte
    // with each row.
    for (const Case c : {Case{"rgb24-13x7", 13, 7}, Case{"rgb24-1x5", 1, 5}})
    {
        SCOPED_TRACE(c.name);
        const std::string dir = std::string(TEST_DATA_DIR) + "/avi/";
        const std::string reference = ReadWholeFile(dir + c.name + ".raw");
        const size_t frameBytes = static_cast<size_t>(c.width) * c.height * 3;
        ASSERT_EQ(reference.size(), 3 * frameBytes);
        UAviFile avi;
        ASSERT_TRUE(avi.Open((dir + c.name + ".avi").c_str(), true));
        ASSERT_TRUE(avi.ReadHeader());
        ASSERT_TRUE(avi.ReadIndics());
        EXPECT_EQ(avi.Width(), c.width);
        EXPECT_EQ(avi.Height(), c.height);
        EXPECT_EQ(avi.BitCount(), 24);
        ASSERT_EQ(avi.TotalOfFrames(), 3);
        UDIB dib(c.height, c.width, 24, nullptr);
        for (int n = 0; n < 3; ++n)
        {
            ASSERT_TRUE(avi.ReadFrame(&dib, n)) << n;
            const std::string got(reinterpret_cast<const char*>(dib.GetConstImageData()), frameBytes);
            EXPECT_TRUE(got == reference.substr(n * frameBytes, frameBytes)) << n;
        }
    }
}

// A frame whose size is neither the padded nor the packed rows is refused.
TEST_F(AviFileTest, PaddedFrameOfAnotherSizeIsRefused)
{
    const std::string bytes = ReadWholeFile(std::string(TEST_DATA_DIR) + "/avi/rgb24-13x7.avi");
    // Searching from the end finds the index even if the same four letters occur earlier, in
    // picture data.
    const size_t idx = bytes.rfind("idx1");
    ASSERT_NE(idx, std::string::npos);
    ASSERT_EQ(U32(bytes, idx + 8 + 12), 40u * 7);
    // 280 bytes are the padded rows and 273 the packed ones. The sizes tried are 279, 276 and 274:
    // just under the first, one pad-sized step under it, and just over the second.
    for (const uint32_t size : {40u * 7 - 1, 40u * 7 - 4, 39u * 7 + 1})
    {
        SCOPED_TRACE(size);
        std::string edited = bytes;
        // Only the first index entry is edited, so frame 0 fails while frame 1, whose entry is
        // untouched, still reads. ReadIndics accepts the file; the refusal comes from ReadFrame.
        PutU32(edited, idx + 8 + 12, size);
        const std::string path = m_Dir / "size.avi";
        WriteWholeFile(path, edited);
        UAviFile avi;
        ASSERT_TRUE(avi.Open(path.c_str(), true));
        ASSERT_TRUE(avi.ReadHeader());
        ASSERT_TRUE(avi.ReadIndics());
        UDIB dib(7, 13, 24, nullptr);
        EXPECT_FALSE(avi.ReadFrame(&dib, 0));
        EXPECT_TRUE(avi.ReadFrame(&dib, 1));
    }
}

// Chunks the reader does not know, put where other writers put them: before
// and between the stream lists and between the header list and the frames.
// Each is passed over by its size and pad byte; sizes beyond the file are
// refused without reading there.
TEST_F(AviFileTest, UnknownChunksArePassedOverAndHostileOnesRefused)
{
    const std::string wav = m_Dir / "s.wav";
    WriteWholeFile(wav, Wav(1, 8000, 16, Samples(3000, 7)));
    const std::string good = m_Dir / "good.avi";
    WriteAvi(good, 8, 4, 2, kRaw, wav);
    const std::string base = ReadWholeFile(good);
    auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    // The size field leaves out the pad byte: "INAM" with the body "odd" says 3 but takes 8 + 3 +
    // 1 = 12 bytes. Cases that need a false size build their bytes by hand instead.
    auto chunk = [&](const char* id, const std::string& body) {
        std::string c = id + u32(static_cast<uint32_t>(body.size())) + body;
        return body.size() % 2 ? c + '\0' : c;
    };
    const std::string info = chunk("LIST", "INFO" + chunk("INAM", "odd") + chunk("ISFT", "tool 1"));
    std::string zeros;
    for (int i = 0; i < 50; ++i)
        zeros += chunk("JUNK", "");
    // Offsets in the unedited file with audio, used directly as insertion points. They depend on
    // the layout checked in LayoutWithAndWithoutAudio.
    enum Where
    {
        BeforeVideo = 88,    // behind the main header
        BeforeAudio = 212,   // between the two stream lists
        BeforeFrames = 314,  // behind the header list
    };
    struct Case
    {
        const char* what;
        Where where;
        std::string bytes;
        bool reads;
    };
    const Case cases[] = {
        {"metadata list", BeforeFrames, info, true},
        {"metadata list and junk", BeforeFrames, info + chunk("JUNK", std::string(7, 'j')), true},
        {"odd chunk with its pad byte", BeforeFrames, chunk("abcd", "xyz"), true},
        {"list of another type", BeforeFrames, chunk("LIST", "odml" + chunk("dmlh", u32(2))), true},
        {"empty chunks", BeforeFrames, zeros, true},
        {"list too small for its type", BeforeFrames, "LIST" + u32(0), true},
        {"junk before the video list", BeforeVideo, chunk("JUNK", "123"), true},
        {"metadata between the stream lists", BeforeAudio, info, true},
        {"size beyond the file", BeforeFrames, "JUNK" + u32(0x7FFFFFF0u), false},
        {"size of 2^32 - 1", BeforeFrames, "JUNK" + u32(0xFFFFFFFFu), false},
        {"size beyond the header list", BeforeAudio, "JUNK" + u32(400), false},
        {"chunk header cut short", BeforeFrames, "JUN", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::string bytes = base;
        bytes.insert(c.where, c.bytes);
        const uint32_t added = static_cast<uint32_t>(c.bytes.size());
        // The enclosing sizes grow with the insertion, so that the inserted chunk is the only
        // thing that can cause a refusal. The header list at 16 grows only when the chunk lies
        // inside it.
        PutU32(bytes, 4, U32(bytes, 4) + added);
        if (c.where != BeforeFrames)
            PutU32(bytes, 16, U32(bytes, 16) + added);
        const std::string path = m_Dir / "chunks.avi";
        const AviReadOutcome outcome = RunAviReadInput(fuzz_replay::Data(bytes), bytes.size(), path);
        EXPECT_EQ(outcome.header, c.reads);
        EXPECT_EQ(outcome.index, c.reads);
        EXPECT_EQ(outcome.framesRead, c.reads ? 2 : 0);
        EXPECT_EQ(outcome.soundRead, c.reads);
    }
    // A main header of odd size is followed by its pad byte.
    {
        // The main header now claims 57 bytes and ends at 89; one pad byte brings the video list
        // to 90, which is why two bytes are inserted. A reader that ignored the pad would look for
        // the list one byte early.
        std::string odd = base;
        odd.insert(BeforeVideo, std::string(2, '\0'));
        PutU32(odd, 28, 57);
        PutU32(odd, 16, U32(odd, 16) + 2);
        PutU32(odd, 4, U32(odd, 4) + 2);
        const AviReadOutcome outcome = RunAviReadInput(fuzz_replay::Data(odd), odd.size(), m_Dir / "odd.avi");
        EXPECT_TRUE(outcome.header);
        EXPECT_EQ(outcome.framesRead, 2);
    }
    // The movi list missing altogether: the walk ends at the end of the file.
    std::string noMovi = base.substr(0, BeforeFrames) + info;
    const AviReadOutcome outcome = RunAviReadInput(fuzz_replay::Data(noMovi), noMovi.size(), m_Dir / "none.avi");
    EXPECT_FALSE(outcome.header);
}

TEST_F(FfmpegMadeAviTest, ReadSoundAcrossChunkBoundaries)
{
    const std::string samples = Samples(16000, 5);
    const std::string path = Make("mjpeg", samples);
    UAviFile avi;
    ASSERT_TRUE(avi.Open(path.c_str(), true));
    ASSERT_TRUE(avi.ReadHeader());
    ASSERT_TRUE(avi.ReadIndics());
    EXPECT_EQ(avi.GetWavFreq(), 8000);
    ASSERT_EQ(avi.GetWavLength(), samples.size());
    // ffmpeg cuts audio into chunks far smaller than a second: every span
    // below crosses at least one chunk boundary.
    struct Span
    {
        int offset, len;
    };
    // Offsets and lengths are in bytes, so the odd ones start in the middle of a 16-bit sample.
    // The last two spans end exactly at 16000, the last readable byte being 15999.
    for (const Span s : {Span{0, 16000}, Span{1, 4000}, Span{3999, 5003}, Span{15000, 1000}, Span{15999, 1}})
    {
        std::string got(static_cast<size_t>(s.len), '\0');
        // ReadSound takes the length before the offset, the reverse of the order in Span.
        ASSERT_TRUE(avi.ReadSound(got.data(), s.len, s.offset)) << s.offset;
        EXPECT_TRUE(got == samples.substr(static_cast<size_t>(s.offset), static_cast<size_t>(s.len))) << s.offset;
    }
    ScopedCaptureLog log;
    std::string beyond(10, '\0');
    // 15995 + 10 = 16005 passes the end at 16000. The request is refused as a whole, not shortened
    // to the 5 bytes that remain.
    EXPECT_FALSE(avi.ReadSound(beyond.data(), 10, 15995));
    // The assertion is looked up by the text of its condition, so rewording that condition in the
    // reader means changing this string too.
    EXPECT_EQ(log.AssertCount("(off + int64_t{len}) <= mWavLength"), 1);
}

TEST_F(AviFileTest, OurAudioReadsBackAndTrailingChunksFollowTheLastFrame)
{
    const std::string wav = m_Dir / "long.wav";
    // 20580 bytes make five full chunks of 4096 and one of 100. One chunk follows each of the two
    // frames, and the other four come after the last frame.
    const std::string samples = Samples(4096 * 5 + 100, 6);
    WriteWholeFile(wav, Wav(1, 8000, 16, samples));
    const std::string path = m_Dir / "long.avi";
    WriteAvi(path, 8, 8, 2, "MJPG", wav);
    const std::string f = ReadWholeFile(path);
    const size_t idx = 314 + 8 + U32(f, 318);
    std::string ids;
    // The index is the last thing in the file, so its 16-byte entries can be walked up to the
    // file's end. The ids show the order of the chunks; compressed frames carry "00dc" where raw
    // ones carry "00db".
    for (size_t e = idx + 8; e < f.size(); e += 16)
        ids += f.substr(e, 4) + " ";
    EXPECT_EQ(ids, "00dc 01wb 00dc 01wb 01wb 01wb 01wb 01wb ");
    UAviFile avi;
    ASSERT_TRUE(avi.Open(path.c_str(), true));
    ASSERT_TRUE(avi.ReadHeader());
    ASSERT_TRUE(avi.ReadIndics());
    ASSERT_EQ(avi.GetWavLength(), samples.size());
    std::string got(samples.size(), '\0');
    ASSERT_TRUE(avi.ReadSound(got.data(), static_cast<int>(got.size()), 0));
    EXPECT_TRUE(got == samples);
}

// The sound-file path is the caller's buffer only for the constructor's call:
// a path built for the call and reused or freed before WriteHeader must not
// change which sound file the writer reads.
TEST_F(AviFileTest, WriterKeepsItsOwnCopyOfTheSoundPath)
{
    const std::string wav = m_Dir / "kept.wav";
    const std::string samples = Samples(4096 + 10, 8);
    WriteWholeFile(wav, Wav(1, 8000, 16, samples));
    const std::string path = m_Dir / "kept.avi";
    std::vector<char> callersPath(wav.begin(), wav.end());
    callersPath.push_back('\0');
    UAviFile avi(8, 8, 1, 5, 0, 0, kRaw, callersPath.data());
    // The caller's buffer now names a file that does not exist.
    std::fill(callersPath.begin(), callersPath.end() - 1, 'x');
    ASSERT_TRUE(avi.Open(path.c_str(), false));
    ASSERT_TRUE(avi.WriteHeader()) << avi.GetErrorCode();
    const std::vector<unsigned char> frame = Frame(8, 8, 0);
    ASSERT_TRUE(avi.WriteFrame(reinterpret_cast<const char*>(frame.data()), static_cast<int>(frame.size())));
    ASSERT_TRUE(avi.WriteFinish());
    ASSERT_TRUE(avi.Close());

    UAviFile back;
    ASSERT_TRUE(back.Open(path.c_str(), true));
    ASSERT_TRUE(back.ReadHeader());
    ASSERT_TRUE(back.ReadIndics());
    ASSERT_EQ(back.GetWavLength(), samples.size());
    std::string got(samples.size(), '\0');
    ASSERT_TRUE(back.ReadSound(got.data(), static_cast<int>(got.size()), 0));
    EXPECT_TRUE(got == samples);
}

TEST_F(AviFileTest, WriterRefusesFrameBeyondTheSizeLimit)
{
    const std::string path = m_Dir / "limit.avi";
    const int w = 8, h = 8;
    const uint32_t frameBytes = w * h * 3;
    // Header, 3 frames and the index of 3 entries, with the 3 padding bytes
    // the writer allows for.
    const int64_t limit = 224 + 3 * (8 + frameBytes) + 3 + 8 + 3 * 16;
    UAviFile avi(w, h, 10, 5, 0, 0, kRaw, "");
    UAviFileTestAccess::SetSizeLimit(avi, limit);
    ASSERT_TRUE(avi.Open(path.c_str(), false));
    ASSERT_TRUE(avi.WriteHeader());
    const auto px = Frame(w, h, 0);
    for (int n = 0; n < 3; ++n)
        ASSERT_TRUE(avi.WriteFrame(reinterpret_cast<const char*>(px.data()), static_cast<int>(px.size()))) << n;
    EXPECT_FALSE(avi.WriteFrame(reinterpret_cast<const char*>(px.data()), static_cast<int>(px.size())));
    EXPECT_EQ(avi.GetErrorCode(), 22);
    // What was accepted still makes a complete file within the limit.
    ASSERT_TRUE(avi.WriteFinish());
    ASSERT_TRUE(avi.Close());
    EXPECT_LE(static_cast<int64_t>(ReadWholeFile(path).size()), limit);
    EXPECT_EQ(FfProbe(path).video, "rawvideo,8,8,3");
}

TEST_F(AviFileTest, SizeLimitCountsTheAudioStillToCome)
{
    const std::string wav = m_Dir / "big.wav";
    WriteWholeFile(wav, Wav(1, 8000, 8, Samples(4096 * 3, 7)));
    const std::string path = m_Dir / "limit2.avi";
    UAviFile avi(8, 8, 10, 5, 0, 0, kRaw, wav.c_str());
    // Room for the audio and one frame, not two.
    const int64_t limit = 326 + 2 * (8 + 192) + 3 * (8 + 4096) + 3 + 8 + 5 * 16 - 1;
    UAviFileTestAccess::SetSizeLimit(avi, limit);
    ASSERT_TRUE(avi.Open(path.c_str(), false));
    ASSERT_TRUE(avi.WriteHeader());
    const auto px = Frame(8, 8, 0);
    EXPECT_TRUE(avi.WriteFrame(reinterpret_cast<const char*>(px.data()), static_cast<int>(px.size())));
    EXPECT_FALSE(avi.WriteFrame(reinterpret_cast<const char*>(px.data()), static_cast<int>(px.size())));
    EXPECT_EQ(avi.GetErrorCode(), 22);
    ASSERT_TRUE(avi.WriteFinish());
    ASSERT_TRUE(avi.Close());
    EXPECT_LE(static_cast<int64_t>(ReadWholeFile(path).size()), limit);
}

TEST_F(AviFileTest, DefaultSizeLimitIsTheSigned32BitRange)
{
    // 2147483647, so sizes and offsets within the limit fit in a signed 32-bit integer.
    EXPECT_EQ(UAviFile::kMaxFileBytes, INT32_MAX);
}

// A valid file made hostile one field at a time: each must be refused by
// the header or the index, before any seek or allocation it describes.
TEST_F(AviFileTest, HostileFilesAreRefused)
{
    const std::string good = m_Dir / "good.avi";
    WriteAvi(good, 8, 4, 2, kRaw);
    const std::string base = ReadWholeFile(good);
    // Without audio the movi list starts at 212, so its size is at 216 and its first chunk at 224.
    // The edits below rely on these offsets: the main header's data from 32, the stream header's
    // size at 104, the video format's data from 172.
    const size_t idx = 212 + 8 + U32(base, 216);
    struct Case
    {
        const char* what;
        std::function<void(std::string&)> edit;
        bool headerFails; // else the index fails
    };
    const Case cases[] = {
        {"no frame duration", [](std::string& f) { PutU32(f, 32, 0); }, true},
        {"huge main header", [](std::string& f) { PutU32(f, 28, 0xFFFFFFF0u); }, true},
        {"huge header list", [](std::string& f) { PutU32(f, 16, 0x7FFFFFF0u); }, true},
        {"huge stream header", [](std::string& f) { PutU32(f, 104, 0xFFFFFFF0u); }, true},
        {"huge video format", [](std::string& f) { PutU32(f, 168, 0x80000000u); }, true},
        {"huge stream list", [](std::string& f) { PutU32(f, 92, 0xFFFFFFF0u); }, true},
        {"16-bit frames", [](std::string& f) { f[172 + 14] = 16; }, true},
        {"width differs", [](std::string& f) { PutU32(f, 172 + 4, 9); }, true},
        {"unknown FOURCC", [](std::string& f) { std::memcpy(&f[172 + 16], "XYZW", 4); }, true},
        {"huge movi list", [](std::string& f) { PutU32(f, 216, 0xFFFFFFF0u); }, true},
        {"first chunk is audio", [](std::string& f) { std::memcpy(&f[224], "01wb", 4); }, true},
        {"truncated in header", [](std::string& f) { f.resize(150); }, true},
        {"huge index", [idx](std::string& f) { PutU32(f, idx + 4, 0xFFFFFFF0u); }, false},
        {"entry offset beyond file", [idx](std::string& f) { PutU32(f, idx + 8 + 8, 0x7FFFFFF0u); }, false},
        {"entry size beyond file", [idx](std::string& f) { PutU32(f, idx + 8 + 12, 0xFFFFFFF0u); }, false},
        {"no index", [idx](std::string& f) { f.resize(idx); }, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::string bytes = base;
        c.edit(bytes);
        const std::string path = m_Dir / "hostile.avi";
        WriteWholeFile(path, bytes);
        const AviReadOutcome outcome = RunAviReadInput(fuzz_replay::Data(bytes), bytes.size(), path);
        EXPECT_EQ(outcome.header, !c.headerFails);
        // The index counts as failed in every case: either it is itself refused, or the header
        // before it was.
        EXPECT_FALSE(outcome.index);
        EXPECT_EQ(outcome.framesRead, 0);
    }
    // The unchanged file reads completely.
    const AviReadOutcome outcome = RunAviReadInput(fuzz_replay::Data(base), base.size(), m_Dir / "ok.avi");
    EXPECT_TRUE(outcome.index);
    EXPECT_EQ(outcome.framesRead, 2);
}

TEST_F(AviFileTest, WavSourceMustBeAPcmWaveWithData)
{
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    std::string noData = Wav(1, 8000, 16, "xx");
    // With two bytes of samples the file is 58 bytes long, so 10 from the end is the "data" tag at
    // 48. In the next case, 8 from the end of 60 bytes is the data size at 52.
    std::memcpy(&noData[noData.size() - 10], "dat_", 4);
    std::string longData = Wav(1, 8000, 16, "xxxx");
    PutU32(longData, longData.size() - 8, 0x7FFFFFF0u);
    std::string hugeFmt = Wav(1, 8000, 16, "xx");
    PutU32(hugeFmt, 16, 0xFFFFFFF0u);
    const Case cases[] = {{"no data chunk", noData}, {"data beyond file", longData}, {"huge fmt", hugeFmt},
                          {"not RIFF", "RIFX" + Wav(1, 8000, 16, "xx").substr(4)}, {"empty", ""}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string wav = m_Dir / "bad.wav";
        WriteWholeFile(wav, c.bytes);
        UAviFile avi(8, 8, 1, 5, 0, 0, kRaw, wav.c_str());
        // Open succeeds even with an unusable WAV; the sound file is judged in WriteHeader. The
        // "empty" case is a file of no bytes, unlike an empty path, which means no audio at all.
        ASSERT_TRUE(avi.Open((m_Dir / "w.avi").c_str(), false));
        EXPECT_FALSE(avi.WriteHeader());
    }
}

TEST_F(AviFileTest, FuzzCorpusAndKeptInputsReadCleanly)
{
    const auto inputs =
        fuzz_replay::InputsIn({fuzz_replay::CorpusFolder("AviReadFuzz"), fuzz_replay::DataFolder("avi")});
    // An empty list would let the loop below pass without reading anything.
    ASSERT_FALSE(inputs.empty());
    for (const std::string& input : inputs)
    {
        SCOPED_TRACE(input);
        const std::string bytes = fuzz_replay::Bytes(input);
        // The outcome is ignored on purpose, as an input may be readable or not; what counts is
        // that reading each one comes to an end without a crash.
        RunAviReadInput(fuzz_replay::Data(bytes), bytes.size(), m_Dir / "replay.avi");
    }
}
