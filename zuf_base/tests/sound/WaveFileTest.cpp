/*
 * Checks CWaveFile by writing WAV files into temporary folders and reading them back, with the
 * expected bytes built by hand or taken from another program. The flow under test is Open, then
 * Write or Read, then Close or the destructor, and a written file shows up at its target only once
 * it is closed. Malformed input is written as raw bytes and must fail at Open, leaving the object
 * as if it had never been opened. One test forks a writer and kills it to check that the old file
 * survives. The last two tests run python3 and sox as child processes and compare samples with
 * them.
 */
#include "CWaveFile.h"

#include "FileTestSupport.h"
#include "RunProgram.h"
#include "WaveTestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <type_traits>
#include <unistd.h>

using namespace wave_test;

namespace
{
// Sample values that climb by 97 from -20000 and wrap at 16 bits: index 543 gives 32671 and index
// 544 gives -32768. Both signs and both bytes of a sample get exercised, so a swapped or shifted
// byte shows up in a comparison.
std::vector<int16_t> Ramp(size_t count)
{
    std::vector<int16_t> v(count);
    for (size_t i = 0; i < count; ++i)
        v[i] = static_cast<int16_t>(i * 97 - 20000);
    return v;
}

// The samples as they lie in memory. This equals the data chunk's bytes only on a little-endian
// host, since WAV stores samples low byte first.
std::string SampleBytes(const std::vector<int16_t>& v)
{
    return std::string(reinterpret_cast<const char*>(v.data()), v.size() * 2);
}

// Checked at compile-time level through type traits, so a copy constructor or assignment added
// later fails here without any file being opened.
TEST(WaveFileTest, HoldsOneFileAtATime)
{
    EXPECT_FALSE(std::is_copy_constructible_v<CWaveFile>);
    EXPECT_FALSE(std::is_copy_assignable_v<CWaveFile>);
}

TEST(WaveFileTest, WrittenFileHasSizesOfTheBytesWrittenAndAFactOfZero)
{
    ScopedTempDir dir;
    const std::string path = dir / "out.wav";
    // An odd byte count: the data chunk gets a pad byte that its size leaves out.
    CWaveFile file;
    WAVEFORMATEX format = Pcm16(1, 8000);
    ASSERT_EQ(file.Open(path.c_str(), &format, CWaveFile::kModeWrite), CWaveFile::kOk);
    const uint8_t bytes[5] = {1, 2, 3, 4, 5};
    uint32_t written = 0;
    ASSERT_EQ(file.Write(5, bytes, &written), CWaveFile::kOk);
    EXPECT_EQ(written, 5u);
    // Nothing is at the target until the sizes are right.
    EXPECT_FALSE(FileExists(path));
    ASSERT_EQ(file.Close(), CWaveFile::kOk);

    const std::string wav = ReadWholeFile(path);
    // The data chunk is spelled out by hand because its size says 5 while 6 bytes follow. The
    // explicit length 6 is needed: the literal ends in a zero byte, which a plain C string
    // conversion would drop.
    const std::string expected =
        Riff(Chunk("fmt ", PcmFmtBody(1, 8000, 16)) + Chunk("fact", Le32(0)) + "data" + Le32(5) +
             std::string("\1\2\3\4\5\0", 6));
    EXPECT_EQ(wav, expected);
    // The RIFF size counts everything after its own 8-byte header, the pad byte included: 62 bytes
    // in the file give 54.
    EXPECT_EQ(ReadLe32(wav, 4), wav.size() - 8);
}

TEST(WaveFileTest, ReadsBackWhatWasWrittenInPieces)
{
    ScopedTempDir dir;
    const std::string path = dir / "ramp.wav";
    const std::vector<int16_t> samples = Ramp(100000); // more than one write buffer
    WriteSamples(path, 2, 22050, samples);

    CWaveFile file;
    ASSERT_EQ(file.Open(path.c_str(), nullptr, CWaveFile::kModeRead), CWaveFile::kOk);
    EXPECT_EQ(file.GetSize(), samples.size() * 2);
    EXPECT_EQ(file.GetFormat()->nChannels, 2);
    EXPECT_EQ(file.GetFormat()->nSamplesPerSec, 22050u);
    std::string got;
    // An odd size, so a read can end in the middle of a sample or frame. The pieces must still
    // join without a gap or a repeat.
    uint8_t buffer[777];
    uint32_t read = 0;
    // A read of zero bytes is the end mark. The status stays kOk there, so the loop can't use it
    // to stop.
    do
    {
        ASSERT_EQ(file.Read(buffer, sizeof(buffer), &read), CWaveFile::kOk);
        got.append(reinterpret_cast<char*>(buffer), read);
    } while (read > 0);
    EXPECT_EQ(got, SampleBytes(samples));
    // Past the end: no bytes, no error.
    EXPECT_EQ(file.Read(buffer, sizeof(buffer), &read), CWaveFile::kOk);
    EXPECT_EQ(read, 0u);
}

TEST(WaveFileTest, NonPcmFormatKeepsItsExtraBytes)
{
    ScopedTempDir dir;
    const std::string path = dir / "adpcm.wav";
    WAVEFORMATEX format{};
    format.wFormatTag = 2;
    format.nChannels = 1;
    format.nSamplesPerSec = 8000;
    format.nAvgBytesPerSec = 4096;
    format.nBlockAlign = 256;
    format.wBitsPerSample = 4;
    // The count of format bytes that follow the structure. Open for writing takes those bytes
    // through its fourth argument.
    format.cbSize = 2;
    const uint8_t extra[2] = {0xF4, 0x01};
    {
        CWaveFile file;
        ASSERT_EQ(file.Open(path.c_str(), &format, CWaveFile::kModeWrite, extra), CWaveFile::kOk);
        uint32_t written = 0;
        const uint8_t data[4] = {9, 8, 7, 6};
        ASSERT_EQ(file.Write(4, data, &written), CWaveFile::kOk);
    } // the destructor closes
    const std::string wav = ReadWholeFile(path);
    // "fmt " holds 18 + 2 bytes.
    EXPECT_EQ(wav.substr(12, 8), "fmt " + Le32(20));

    CWaveFile file;
    ASSERT_EQ(file.Open(path.c_str(), nullptr, CWaveFile::kModeRead), CWaveFile::kOk);
    EXPECT_EQ(file.GetFormat()->wFormatTag, 2);
    EXPECT_EQ(file.GetFormat()->cbSize, 2);
    EXPECT_EQ(file.GetFormatExtra(), std::vector<uint8_t>(extra, extra + 2));
    EXPECT_EQ(file.GetSize(), 4u);

    // The format still announces 2 extra bytes but no pointer to them is passed, so Open must
    // refuse it instead of writing a chunk that lacks them.
    CWaveFile missingExtra;
    EXPECT_EQ(missingExtra.Open((dir / "x.wav").c_str(), &format, CWaveFile::kModeWrite), CWaveFile::kInvalidArg);
}

// One object goes through all the calls, so a refused Open must leave it unopened. The same
// missing path gives kFail for reading but kInvalidArg for writing, because writing also needs a
// format and the null one is what gets reported.
TEST(WaveFileTest, CallsOutOfTurnAreRefused)
{
    CWaveFile file;
    uint8_t buffer[4];
    uint32_t n = 0;
    EXPECT_EQ(file.Read(buffer, 4, &n), CWaveFile::kNotInitialized);
    EXPECT_EQ(file.Write(4, buffer, &n), CWaveFile::kNotInitialized);
    EXPECT_EQ(file.Close(), CWaveFile::kNotInitialized);
    EXPECT_EQ(file.Open(nullptr, nullptr, CWaveFile::kModeRead), CWaveFile::kInvalidArg);
    EXPECT_EQ(file.Open("/nonexistent/a.wav", nullptr, CWaveFile::kModeRead), CWaveFile::kFail);
    EXPECT_EQ(file.Open("/nonexistent/a.wav", nullptr, CWaveFile::kModeWrite), CWaveFile::kInvalidArg);
    EXPECT_EQ(file.GetFormat(), nullptr);
}

TEST(WaveFileTest, OpensAUtf16Path)
{
    ScopedTempDir dir;
    const std::string path = dir / "\xC3\xA9t\xC3\xA9.wav"; // "été"
    WriteSamples(path, 1, 8000, {1, 2, 3});
    // Each byte of the folder's path becomes one UTF-16 unit, which is right only while that path
    // is ASCII. The accented name is given as code units, and must reach the same file as the
    // UTF-8 bytes C3 A9 above.
    const std::u16string wide = u"/" + std::u16string(dir.Path().begin() + 1, dir.Path().end()) + u"/\u00E9t\u00E9.wav";
    CWaveFile file;
    EXPECT_EQ(file.OpenWide(wide.c_str(), nullptr, CWaveFile::kModeRead), 0);
    EXPECT_EQ(file.GetSize(), 6u);
    // A high surrogate with no low one after it is not valid UTF-16 and has no UTF-8 form, so
    // there is no path to open.
    const char16_t lone[] = {u'/', 0xD800, 0};
    EXPECT_EQ(file.OpenWide(lone, nullptr, CWaveFile::kModeRead), -1);
}

// Files that lie about themselves are refused at Open, and nothing reads
// past the bytes that are there (the sanitizers watch).
TEST(WaveFileTest, HostileFilesAreRefused)
{
    const std::string fmt = Chunk("fmt ", PcmFmtBody(1, 8000, 16));
    const std::string data = Chunk("data", std::string(8, '\x11'));
    // The valid 52-byte file that several cases cut or patch: 12 bytes of header, 24 of format
    // chunk, 16 of data chunk.
    const std::string good = Riff(fmt + data);
    struct Case
    {
        const char* name;
        // The whole file as it is written to disk.
        std::string bytes;
    };
    // Each case breaks one thing. Cutting at 12 + 8 + 10 leaves 10 of the 16 format bytes. The
    // size 0xFFFFFFFF is odd, so adding its pad byte in 32 bits gives 0, and a reader that did so
    // would walk on into the valid data chunk. A RIFF size of 12 covers "WAVE" and only the format
    // chunk's header. The extra-size cases swap the format tag for 2, a non-PCM one, then claim 40
    // extra bytes where 2 exist, or end the file after one byte of the size field.
    const Case cases[] = {
        {"empty", ""},
        {"cut in the RIFF header", good.substr(0, 7)},
        {"not RIFF", "RIFX" + good.substr(4)},
        {"not WAVE", good.substr(0, 8) + "AVI " + good.substr(12)},
        {"no fmt", Riff(data)},
        {"fmt shorter than 16", Riff(Chunk("fmt ", PcmFmtBody(1, 8000, 16).substr(0, 14)) + data)},
        {"fmt cut by the file end", good.substr(0, 12 + 8 + 10)},
        {"fmt claims the whole file", Riff("fmt " + Le32(0xFFFFFFF0u) + PcmFmtBody(1, 8000, 16) + data)},
        {"no data", Riff(fmt)},
        {"data longer than the file", Riff(fmt + "data" + Le32(1000) + std::string(8, '\x11'))},
        {"data cut by the file end", good.substr(0, good.size() - 3)},
        {"chunk size that wraps", Riff(fmt + "LIST" + Le32(0xFFFFFFFFu) + data)},
        {"RIFF shorter than its chunks", "RIFF" + Le32(4 + 8) + "WAVE" + fmt + data},
        {"extra size past the chunk",
         Riff(Chunk("fmt ", Le16(2) + PcmFmtBody(1, 8000, 16).substr(2) + Le16(40) + "ab") + data)},
        {"extra size cut by the file end",
         Riff(Chunk("fmt ", Le16(2) + PcmFmtBody(1, 8000, 16).substr(2) + Le16(2) + "ab")).substr(0, 12 + 8 + 17)},
    };
    ScopedTempDir dir;
    for (const Case& c : cases)
    {
        const std::string path = dir / "hostile.wav";
        WriteWholeFile(path, c.bytes);
        CWaveFile file;
        EXPECT_EQ(file.Open(path.c_str(), nullptr, CWaveFile::kModeRead), CWaveFile::kFail) << c.name;
        EXPECT_EQ(file.GetFormat(), nullptr) << c.name;
        uint8_t buffer[16];
        uint32_t n = 0;
        // After a refused Open the object must answer like one that was never opened, not read
        // from a half-parsed file.
        EXPECT_EQ(file.Read(buffer, sizeof(buffer), &n), CWaveFile::kNotInitialized) << c.name;
    }
}

TEST(WaveFileTest, ToleratesWhatStreamingWritersLeave)
{
    const std::string fmt = Chunk("fmt ", PcmFmtBody(1, 8000, 16));
    const std::string data = Chunk("data", std::string(6, '\x22'));
    struct Case
    {
        const char* name;
        std::string bytes;
    };
    // An unset RIFF size is accepted, unlike a small wrong one. The unknown chunks have odd bodies
    // of 7 and 1 bytes, so finding the next chunk means stepping over the pad byte too.
    const Case cases[] = {
        {"RIFF size unset", "RIFF" + Le32(0xFFFFFFFFu) + "WAVE" + fmt + data},
        {"chunks before fmt and data", Riff(Chunk("LIST", "INFOabc") + fmt + Chunk("junk", "x") + data)},
        {"trailing bytes after RIFF", Riff(fmt + data) + "garbage"},
    };
    ScopedTempDir dir;
    for (const Case& c : cases)
    {
        const std::string path = dir / "ok.wav";
        WriteWholeFile(path, c.bytes);
        const Samples s = ReadSamples(path);
        EXPECT_EQ(s.format.nChannels, 1) << c.name;
        // Six bytes of 0x22 make three samples of 0x2222. A fourth one would mean that the
        // trailing bytes were taken for sound.
        EXPECT_EQ(s.data, std::vector<int16_t>(3, 0x2222)) << c.name;
    }
}

// A writer killed before Close leaves the file that was there, never a
// file whose sizes are unset.
TEST(WaveFileTest, KilledWriterLeavesTheOldFile)
{
    ScopedTempDir dir;
    const std::string path = dir / "keep.wav";
    WriteSamples(path, 1, 8000, {5, 6, 7});
    const std::string before = ReadWholeFile(path);

    // The child reports through `ready` that its Write has returned. It then blocks on `hold`, to
    // which nothing is written, and since it keeps its own copy of the write end it sees no end of
    // file either.
    int ready[2];
    int hold[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(hold), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        // SIGKILL runs no destructors, so this object is never closed. The child leaves by _exit
        // on its other paths, so it doesn't go on into the parent's tests or flush copied output
        // buffers.
        CWaveFile file;
        const WAVEFORMATEX format = Pcm16(2, 44100);
        const std::vector<int16_t> samples = Ramp(200000);
        uint32_t written = 0;
        if (file.Open(path.c_str(), &format, CWaveFile::kModeWrite) != CWaveFile::kOk ||
            file.Write(static_cast<uint32_t>(samples.size() * 2), reinterpret_cast<const uint8_t*>(samples.data()),
                       &written) != CWaveFile::kOk)
            ::_exit(1);
        char c = 'w';
        (void)!::write(ready[1], &c, 1);
        (void)!::read(hold[0], &c, 1); // until killed
        ::_exit(2);
    }
    char c = 0;
    // Waits until the 400000 bytes have been handed to Write. Killing earlier could pass without a
    // write having begun.
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Tells death by the signal from the child's own exits with 1 or 2.
    EXPECT_TRUE(WIFSIGNALED(status));
    for (int fd : {ready[0], ready[1], hold[0], hold[1]})
        ::close(fd);
    EXPECT_EQ(ReadWholeFile(path), before);
    EXPECT_EQ(ReadSamples(path).data, (std::vector<int16_t>{5, 6, 7}));
}

// Python's wave module as the peer: it reads what we write, and we read
// what it writes.
TEST(WaveFileTest, AgreesWithPythonsWaveModule)
{
    ScopedTempDir dir;
    const std::string ours = dir / "ours.wav";
    const std::vector<int16_t> samples = Ramp(2 * 1234);
    WriteSamples(ours, 2, 11025, samples);
    std::string out;
    ASSERT_EQ(RunProgram({"python3", "-c",
                          "import sys, wave\n"
                          "w = wave.open(sys.argv[1], 'rb')\n"
                          "print(w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getnframes())\n"
                          "sys.stdout.write(w.readframes(w.getnframes()).hex())\n",
                          ours},
                         out),
              0);
    // The same form as Python's hex(): two lower-case digits a byte, high half first. The first
    // sample, -20000, is stored as E0 B1 and gives "e0b1".
    std::string hex;
    for (unsigned char b : SampleBytes(samples))
    {
        static const char digits[] = "0123456789abcdef";
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    EXPECT_EQ(out, "2 2 11025 1234\n" + hex);

    const std::string theirs = dir / "theirs.wav";
    ASSERT_EQ(RunProgram({"python3", "-c",
                          "import sys, wave, struct\n"
                          "w = wave.open(sys.argv[1], 'wb')\n"
                          "w.setnchannels(1); w.setsampwidth(2); w.setframerate(16000)\n"
                          "w.writeframes(b''.join(struct.pack('<h', (i * 331) % 65536 - 32768) for i in range(777)))\n"
                          "w.close()\n",
                          theirs}),
              0);
    const Samples s = ReadSamples(theirs);
    EXPECT_EQ(s.format.nChannels, 1);
    EXPECT_EQ(s.format.nSamplesPerSec, 16000u);
    ASSERT_EQ(s.data.size(), 777u);
    // The script's formula again, which covers the full 16-bit range and first wraps at i = 198:
    // 65538 becomes 2, so the sample is -32766.
    for (int i = 0; i < 777; ++i)
        ASSERT_EQ(s.data[i], static_cast<int16_t>((i * 331) % 65536 - 32768)) << i;
}

// sox as the peer: it reads our files sample for sample, and we read its.
TEST(WaveFileTest, AgreesWithSox)
{
    ScopedTempDir dir;
    const std::string ours = dir / "ours.wav";
    const std::vector<int16_t> samples = Ramp(3 * 501);
    WriteSamples(ours, 1, 8000, samples);
    std::string raw;
    ASSERT_EQ(RunProgram({"sox", ours, "-t", "raw", "-"}, raw), 0);
    EXPECT_EQ(raw, SampleBytes(samples));
    std::string rate;
    ASSERT_EQ(RunProgram({"sox", "--i", "-r", ours}, rate), 0);
    EXPECT_EQ(rate, "8000\n");

    const std::string theirs = dir / "theirs.wav";
    ASSERT_EQ(RunProgram({"sox", "-D", "-n", "-r", "22050", "-c", "2", "-b", "16", theirs, "synth", "0.05", "sine",
                          "440"}),
              0);
    // `raw` still holds the first conversion, so the comparison below relies on RunProgram
    // replacing its content. Here sox decodes its own file, which gives the reference for our
    // reader.
    ASSERT_EQ(RunProgram({"sox", theirs, "-t", "raw", "-"}, raw), 0);
    const Samples s = ReadSamples(theirs);
    EXPECT_EQ(s.format.nChannels, 2);
    EXPECT_EQ(s.format.nSamplesPerSec, 22050u);
    EXPECT_EQ(SampleBytes(s.data), raw);
    // Without this, two empty results would count as agreement.
    EXPECT_FALSE(s.data.empty());
}
} // namespace
