// The JPEG-LS decoder program as the library starts it: found beside the
// library, a process of one thread that holds only its own descriptors (not a
// listening socket of its host), no core file and an address-space limit,
// whose host's child it is; a broken program (one that ends, answers
// nonsense, closes its socket or never answers) leaves the frame not read
// now, one that spins refuses it, each with a line naming it, and the next
// frame decodes once the program is back; stand-ins that cut their memory
// file, answer without writing, die once, always, of their processor limit
// or past most of the budget, or are killed from outside never end the host
// nor give it another frame's samples, and have the frame tried once more
// exactly where a process died before it answered; only a death the frame
// caused refuses it; a frame no running decoder had (no process started,
// no memory shared, the program missing, not executable or being written
// over) is short of resources, not refused; a kept process
// killed between frames is reaped as it ends and costs no frame; a stopped
// process is never waited for to the wall bound, kept or asked; the program's address space is the lower of its
// bound and the limit it inherits; a large frame's pages go with it, its
// process kept; the waits are bounded by the program's processor time, or
// loosely by wall time, without a pidfd; and a frame that stops CharLS on
// an assertion leaves no core file where core files are written.

#include <gtest/gtest.h>

#include "BoundedWait.h"
#include "CaptureLogOutput.h"
#include "DcmJpegLsDecoder.h"
#include "DcmJpegLsWorkers.h"
#include "DicomTestSupport.h"
#include "FileTestSupport.h"
#include "PixelDataElement.h"
#include "ProcText.h"
#include "UResourceFaults.h"

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
using ProgramBytes = std::vector<std::uint8_t>;

ProgramBytes ProgramStream(const std::string& path)
{
    const std::string bytes = dicom_test::ReadAll(path);
    return ProgramBytes(bytes.begin(), bytes.end());
}

// The sound 8 x 8 gradient of the fuzz corpus, and a stream that stops
// CharLS on an assertion.
ProgramBytes ProgramGradient()
{
    return ProgramStream(std::string(TEST_DATA_DIR) + "/../../fuzz/corpus/JpegLsDecodeFuzz/gradient.jls");
}
ProgramBytes ProgramAssertion()
{
    return ProgramStream(std::string(TEST_DATA_DIR) + "/jpegls/preset_small_maxval_near.jls");
}

// Empty when the stream decodes, else the decoder's reason; `shortOf`, when
// given, whether that was for want of resources.
std::string ProgramDecode(const ProgramBytes& stream, ProgramBytes* samples = nullptr, bool* shortOf = nullptr)
{
    DcmJpegLsDecoder decoder;
    if (!decoder.ReadHeader(stream.data(), stream.size()))
        return "header: " + decoder.Error();
    ProgramBytes out(static_cast<std::size_t>(decoder.DecodedBytes()));
    const bool decoded = decoder.Decode(out.data(), out.size());
    if (shortOf != nullptr)
        *shortOf = decoder.ShortOfResources();
    if (!decoded)
        return decoder.Error();
    if (samples != nullptr)
        *samples = out;
    return std::string();
}

// The pixel data of a parsed file, bound to its data set; null where there
// is none or it does not bind.
DcmFrmDataStruct::PixelDataElement* BoundPixels(const dicom_test::Parsed& parsed)
{
    DcmFrmDataStruct::DataElement* element = parsed.ok ? parsed.dataset->FindElement(0x7FE00010) : nullptr;
    DcmFrmDataStruct::PixelDataElement* pixels = element != nullptr ? element->ToPixelData() : nullptr;
    return pixels != nullptr && pixels->Bind(parsed.dataset, nullptr) ? pixels : nullptr;
}

std::string LinkTarget(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::read_symlink(path, ec).string();
}

// The library's file, from this process's mappings.
std::string DicomLibraryFile()
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
    {
        const std::size_t at = line.find('/');
        if (at != std::string::npos && line.ends_with("/libdicom.so"))
            return std::filesystem::canonical(line.substr(at)).string();
    }
    return std::string();
}

std::string StatusField(int pid, const std::string& field)
{
    std::istringstream status(proc_text::Read("/proc/" + std::to_string(pid) + "/status"));
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0)
        {
            std::string value = line.substr(field.size() + 1);
            value.erase(0, value.find_first_not_of(" \t"));
            return value;
        }
    return std::string();
}

// The program and the budget as the library has them, whatever a test set.
class JpegLsProgramTest : public ::testing::Test
{
protected:
    void SetUp() override { DcmJpegLsDecoder::SetProgramForTests(""); }
    void TearDown() override
    {
        DcmJpegLsDecoder::SetProgramForTests("");
        DcmJpegLsDecoder::SetBaseBudgetForTests(0);
        UResourceFaults::ClearForTests();
    }

    // A shell script of `body` in the test's folder, executable unless
    // `mode` says otherwise.
    std::string Script(const std::string& name, const std::string& body, mode_t mode = 0755)
    {
        const std::string path = dir / name;
        dicom_test::WriteAll(path, "#!/bin/sh\n" + body);
        ::chmod(path.c_str(), mode);
        return path;
    }

    ScopedTempDir dir;
};

TEST_F(JpegLsProgramTest, TheProgramBesideTheLibraryRunsAloneWithItsOwnDescriptorsAndLimits)
{
    const std::string library = DicomLibraryFile();
    ASSERT_FALSE(library.empty());
    const std::string program = DcmJpegLsDecoder::ProgramPath();
    EXPECT_EQ(program, std::filesystem::path(library).parent_path().string() + "/dicom-jpegls-decoder");

    // A listening socket the host leaves open across exec, as a careless
    // host does: the program's process must not hold it.
    const int listening = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listening, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(::listen(listening, 1), 0);
    const std::string socketLink = LinkTarget("/proc/self/fd/" + std::to_string(listening));

    ProgramBytes samples;
    EXPECT_EQ(ProgramDecode(ProgramGradient(), &samples), "");
    EXPECT_EQ(samples.size(), 64u);
    const std::vector<int> kept = DcmJpegLsDecoder::KeptProcessesForTests();
    ASSERT_EQ(kept.size(), 1u);
    const int pid = kept[0];
    EXPECT_EQ(LinkTarget("/proc/" + std::to_string(pid) + "/exe"), program);
    EXPECT_EQ(StatusField(pid, "PPid"), std::to_string(::getpid()));
    EXPECT_EQ(StatusField(pid, "Threads"), "1");
    // Standard input and output: its socket; standard error: nothing; 3:
    // the memory file of the frames; nothing else.
    std::set<std::string> fds;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd"))
        fds.insert(entry.path().filename().string() + " " + LinkTarget(entry.path().string()));
    ASSERT_EQ(fds.size(), 4u);
    auto fd = fds.begin();
    EXPECT_EQ(fd->rfind("0 socket:[", 0), 0u) << *fd;
    EXPECT_EQ((++fd)->rfind("1 socket:[", 0), 0u) << *fd;
    EXPECT_EQ(*++fd, "2 /dev/null");
    EXPECT_EQ((++fd)->rfind("3 /memfd:jpegls-frame", 0), 0u) << *fd;
    for (const std::string& held : fds)
        EXPECT_EQ(held.find(socketLink), std::string::npos) << held;
    // No core file, and at most its frames' memory and a little more.
    std::ifstream limits("/proc/" + std::to_string(pid) + "/limits");
    const std::string text((std::istreambuf_iterator<char>(limits)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Max core file size        0                    0"), std::string::npos) << text;
    const std::size_t space = text.find("Max address space");
    ASSERT_NE(space, std::string::npos) << text;
    std::istringstream values(text.substr(space + 17));
    unsigned long long soft = 0;
    unsigned long long hard = 0;
    values >> soft >> hard;
    EXPECT_LE(soft, 256ull << 20) << "a small frame's request leaves a small address space";
    EXPECT_EQ(hard, (1024ull + 128ull) * 1024 * 1024 + 64) << "two frames' bounds and the program's own";
    ::close(listening);
}

// Beside the library's file, else in the bin folder beside the library's
// folder, else named where it was first looked for.
TEST_F(JpegLsProgramTest, TheProgramIsLookedForBesideTheLibraryThenInTheBinFolderBesideIt)
{
    const std::string lib = dir / "lib";
    const std::string bin = dir / "bin";
    std::filesystem::create_directories(lib);
    std::filesystem::create_directories(bin);
    EXPECT_EQ(DcmJpegLsDecoder::ProgramFor(lib), lib + "/dicom-jpegls-decoder");
    dicom_test::WriteAll(bin + "/dicom-jpegls-decoder", "");
    EXPECT_EQ(DcmJpegLsDecoder::ProgramFor(lib), lib + "/../bin/dicom-jpegls-decoder");
    dicom_test::WriteAll(lib + "/dicom-jpegls-decoder", "");
    EXPECT_EQ(DcmJpegLsDecoder::ProgramFor(lib), lib + "/dicom-jpegls-decoder");
    // A folder of that name is no program.
    std::filesystem::remove(lib + "/dicom-jpegls-decoder");
    std::filesystem::remove(bin + "/dicom-jpegls-decoder");
    std::filesystem::create_directories(bin + "/dicom-jpegls-decoder");
    EXPECT_EQ(DcmJpegLsDecoder::ProgramFor(lib), lib + "/dicom-jpegls-decoder");
}

// A broken program (one that exits at once, answers nonsense, closes its
// socket or never answers) leaves the frame not read now, for want of a
// sound decoder, with a line naming the program: nothing of the frame's,
// and a later read decodes it. Only one that spends the frame's processor
// budget refuses it. The next frame decodes once the program is back.
TEST_F(JpegLsProgramTest, ABrokenProgramLeavesTheFrameNotReadNowWithALineNamingIt)
{
    const std::string file = dir / "gradient.dcm";
    ASSERT_TRUE(dicom_test::MakeDicom(file, {"--rows", "8", "--columns", "8", "--compress", "jpeg-ls", "--sop-uid",
                                             "1.2.3.77.1"}));
    // Budgets short enough for the tests: 50 ms of processor time, 500 ms
    // of wall time.
    DcmJpegLsDecoder::SetBaseBudgetForTests(50);
    struct Broken
    {
        const char* name;
        std::string program;
        std::string says;
        // The program ended before it answered: a second process was
        // started for the frame, and a line says so before the last.
        bool again = false;
        // The frame is refused, not left for a later read.
        bool refused = false;
    };
    const std::string ends = Script("ends", "exit 3\n");
    const std::string nonsense = Script("nonsense", "head -c 40 >/dev/null\nprintf '%0256d' 0\nexec sleep 1000\n");
    const std::string closes = Script("closes", "exec sleep 1000 <&- >&-\n");
    const std::string silent = Script("silent", "exec sleep 1000\n");
    const std::string spins = Script("spins", "while :; do :; done\n");
    const std::vector<Broken> cases = {
        {"EndsAtOnce", ends, "the JPEG-LS decoder program " + ends + " ended before it answered (exit status 3)",
         true},
        {"AnswersNonsense", nonsense, "the JPEG-LS decoder program " + nonsense + " answered what is no reply"},
        {"ClosesItsSocket", closes, "the JPEG-LS decoder program " + closes + " ended before it answered", true},
        {"NeverAnswers", silent, "the JPEG-LS decoder program " + silent + " gave no answer in 500 ms"},
        {"Spins", spins, "the JPEG-LS decoder program " + spins + " used more than 50 ms of processor time", false,
         true},
    };
    for (const Broken& c : cases)
    {
        SCOPED_TRACE(c.name);
        DcmJpegLsDecoder::SetProgramForTests(c.program);
        for (const bool broken : {true, false})
        {
            if (!broken)
                DcmJpegLsDecoder::SetProgramForTests("");
            dicom_test::Parsed parsed = dicom_test::Parse(file);
            DcmFrmDataStruct::PixelDataElement* pixels = BoundPixels(parsed);
            ASSERT_NE(pixels, nullptr);
            std::vector<unsigned char> grey(64, 0xEE);
            int length = -1;
            ScopedCaptureLog log;
            const bool read = pixels->GetFrame8(0, grey.data(), static_cast<int>(grey.size()), length);
            const std::vector<CapturedLine> lines = log.LinesOf("zuvavir.dicom");
            EXPECT_EQ(read, !broken);
            if (broken)
            {
                EXPECT_EQ(pixels->FrameShortOfResources(), !c.refused);
                ASSERT_EQ(lines.size(), c.again ? 2u : 1u);
                if (c.again)
                {
                    EXPECT_EQ(lines[0].text, c.says + "; the frame is decoded once more in a new process");
                }
                EXPECT_EQ(lines.back().text, "DcmtkPixelDataElement, JPEG-LS frame 0 of 1.2.3.77.1 " +
                                                 std::string(c.refused ? "refused: "
                                                                       : "is not read now, for want of resources: ") +
                                                 c.says);
                EXPECT_EQ(length, 0);
                // The program left nothing running.
                EXPECT_TRUE(DcmJpegLsDecoder::KeptProcessesForTests().empty());
            }
            else
            {
                EXPECT_FALSE(pixels->FrameShortOfResources());
                EXPECT_TRUE(lines.empty());
                EXPECT_EQ(length, 64);
                EXPECT_EQ(grey[9], 8) << "the gradient's sample of row 1, column 1";
            }
        }
    }
}

// The frame of a one-frame file as stored (its fragments).
ProgramBytes StoredFrame(const std::string& path)
{
    dicom_test::Parsed parsed = dicom_test::Parse(path);
    DcmFrmDataStruct::PixelDataElement* pixels = BoundPixels(parsed);
    if (pixels == nullptr)
        return ProgramBytes();
    ProgramBytes stored(std::filesystem::file_size(path));
    std::vector<unsigned char> scratch;
    int length = 0;
    if (!pixels->GetStoredFrame(0, stored.data(), static_cast<int>(stored.size()), length, nullptr, nullptr, scratch))
        return ProgramBytes();
    stored.resize(static_cast<std::size_t>(length));
    return stored;
}

// The 8 x 8 gradient make_dicom.py draws, row by row.
ProgramBytes GradientSamples()
{
    ProgramBytes samples;
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column)
            samples.push_back(static_cast<std::uint8_t>(3 * row + 5 * column));
    return samples;
}

std::string Replaced(std::string text, const std::string& what, const std::string& by)
{
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + by.size()))
        text.replace(at, what.size(), by);
    return text;
}

// Stand-ins of the program that misbehave as foreign code running in it
// might. The host lives through each, never takes another frame's samples
// for this one, and starts a second process exactly where the first died
// before it answered, on a signal other than the processor limit's or by an
// exit, inside the frame's budget: the two share the budget, so that a
// stream that stops every program costs no more than before. Each start
// after a death is logged.
TEST_F(JpegLsProgramTest, AStandInsMisdeedsNeverEndTheHostNorGiveAnotherFramesSamples)
{
    const std::string flatFile = dir / "flat.dcm";
    ASSERT_TRUE(dicom_test::MakeDicom(flatFile, {"--rows", "8", "--columns", "8", "--pattern", "constant",
                                                 "--compress", "jpeg-ls"}));
    const ProgramBytes gradient = ProgramGradient();
    const ProgramBytes flat = StoredFrame(flatFile);
    // Both streams fit before the samples' first place, so that the flat
    // frame's samples lie where the gradient's did.
    ASSERT_FALSE(flat.empty());
    ASSERT_LE(flat.size(), 64u);
    ASSERT_LE(gradient.size(), 64u);
    const ProgramBytes gradientSamples = GradientSamples();
    const ProgramBytes flatSamples(64, 0x5A);
    const ProgramBytes zeros(64, 0);
    DcmJpegLsDecoder::SetBaseBudgetForTests(50);
    struct Frame
    {
        const ProgramBytes* stream;
        // Empty: decoded to `samples`; else the refusal, PROGRAM the
        // stand-in's script, PID a process's id.
        std::string says;
        const ProgramBytes* samples;
        // Not decoded for want of a sound decoder (the machine's), not
        // refused.
        bool shortOf = false;
    };
    struct Behaviour
    {
        const char* name;
        std::vector<Frame> frames;
        long starts;
    };
    const std::string segv = "the JPEG-LS decoder stopped on signal 11 (Segmentation fault)";
    const std::vector<Behaviour> cases = {
        // The file cannot be cut: the samples are taken and the next
        // stream goes into the same mapping.
        {"shrinks", {{&gradient, "", &gradientSamples}, {&gradient, "", &gradientSamples}}, 1},
        // The gradient's samples are gone before the flat frame is asked.
        {"silent", {{&gradient, "", &gradientSamples}, {&flat, "", &zeros}}, 1},
        {"dies-once", {{&gradient, "", &gradientSamples}, {&flat, "", &flatSamples}}, 2},
        {"dies", {{&gradient, segv, nullptr}}, 2},
        {"exits",
         {{&gradient, "the JPEG-LS decoder program PROGRAM ended before it answered (exit status 3)", nullptr, true}},
         2},
        // Killed from outside, as the out-of-memory killer kills it: in the
        // process started for it too, the frame is not read now, never
        // refused; one kill costs nothing.
        {"killed",
         {{&gradient, "the JPEG-LS decoder program PROGRAM was ended by signal 9 (Killed) before it answered",
           nullptr, true}},
         2},
        {"killed-once", {{&gradient, "", &gradientSamples}, {&flat, "", &flatSamples}}, 2},
        // A fault's signal another process sent is no fault of the frame's.
        {"sent-segv",
         {{&gradient,
           "the JPEG-LS decoder program PROGRAM was ended by signal 11 (Segmentation fault) from process PID "
           "before it answered",
           nullptr, true}},
         2},
        {"cpu-limit", {{&gradient, "the JPEG-LS decoder stopped on signal 24 (CPU time limit exceeded)", nullptr}}, 1},
        // 40 ms of the 50 spent by the first: the second has 10 left.
        {"spends-then-dies",
         {{&gradient, "the JPEG-LS decoder program PROGRAM used more than 50 ms of processor time", nullptr}}, 2},
    };
    for (const Behaviour& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string starts = dir / (std::string(c.name) + ".starts");
        const std::string program = Script(c.name, "exec '" + std::string(DICOM_JPEGLS_STANDIN) + "' " + c.name + " '" +
                                                       starts + "' \"$@\"\n");
        DcmJpegLsDecoder::SetProgramForTests(program);
        ScopedCaptureLog log;
        for (std::size_t i = 0; i < c.frames.size(); ++i)
        {
            SCOPED_TRACE("frame " + std::to_string(i));
            const Frame& frame = c.frames[i];
            ProgramBytes samples;
            bool shortOf = false;
            std::string said = ProgramDecode(*frame.stream, &samples, &shortOf);
            if (const std::size_t from = said.find("from process "); from != std::string::npos)
            {
                const std::size_t digits = from + std::string("from process ").size();
                said.replace(digits, said.find(' ', digits) - digits, "PID");
            }
            EXPECT_EQ(said, Replaced(frame.says, "PROGRAM", program));
            EXPECT_EQ(shortOf, frame.shortOf);
            if (frame.samples != nullptr)
            {
                EXPECT_EQ(samples, *frame.samples);
            }
        }
        EXPECT_EQ(static_cast<long>(dicom_test::ReadAll(starts).size()), c.starts);
        std::size_t again = 0;
        for (const CapturedLine& line : log.LinesOf("zuvavir.dicom"))
        {
            EXPECT_EQ(line.level, "Warn") << line.text;
            again += line.text.ends_with("; the frame is decoded once more in a new process") ? 1 : 0;
        }
        EXPECT_EQ(again, static_cast<std::size_t>(c.starts - 1));
    }
}

// A frame that no running decoder had is not refused, whatever kept the
// decoder from starting: the account at its process limit, no memory made
// to share with one, the program gone, not executable, or busy (held open
// for writing, as an update writes it over: "Text file busy"). The decoder
// says it is short of resources, the reader logs that the frame is not read
// now with the system's words, and the frame decodes once the shortage is
// over (the program back). The one more try a frame gets in a new process
// is for a program that died while it had the frame: a start that fails
// for that try is a shortage as well, never a second death. The
// neighbours: a program that runs and stops on every frame, or answers a
// refusal, refuses it (above).
TEST_F(JpegLsProgramTest, AFrameNoRunningDecoderHadIsShortOfResourcesNotRefused)
{
    const std::string file = dir / "gradient.dcm";
    ASSERT_TRUE(dicom_test::MakeDicom(file, {"--rows", "8", "--columns", "8", "--compress", "jpeg-ls", "--sop-uid",
                                             "1.2.3.78.1"}));
    const std::string starts = dir / "dies-after-one.starts";
    const std::string diesAfterOne = Script("dies-after-one", "exec '" + std::string(DICOM_JPEGLS_STANDIN) +
                                                                  "' dies-after-one '" + starts + "' \"$@\"\n");
    struct Shortage
    {
        const char* name;
        // The program (empty: the library's own), and whether it decodes a
        // frame first, kept for the next one.
        std::string program;
        bool keptFirst;
        // The place made to fail once (none: the program itself cannot be
        // started until `mend` puts it right).
        const char* place;
        std::string says;
        // A kept program died with the frame: one line says it is decoded
        // once more in a new process.
        bool died;
        std::function<void()> mend = [] {};
    };
    const std::string own = DcmJpegLsDecoder::ProgramPath();
    // Copies of the library's own program: one not there until it is put
    // back, one not executable, one held open for writing.
    const std::string gone = dir / "gone/dicom-jpegls-decoder";
    const std::string notExecutable = dir / "not-executable/dicom-jpegls-decoder";
    const std::string busy = dir / "busy/dicom-jpegls-decoder";
    for (const std::string& copy : {gone, notExecutable, busy})
    {
        std::filesystem::create_directories(std::filesystem::path(copy).parent_path());
        std::filesystem::copy_file(own, copy);
    }
    std::filesystem::remove(gone);
    ASSERT_EQ(::chmod(notExecutable.c_str(), 0644), 0);
    int writing = ::open(busy.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(writing, 0);
    const std::vector<Shortage> cases = {
        {"no process can be started", "", false, dcm_jpegls_workers::kProgramStartPlace,
         "the JPEG-LS decoder program " + own + " could not be started: Resource temporarily unavailable", false},
        {"no memory to share with it", "", false, dcm_jpegls_workers::kFrameMemoryPlace,
         "no memory for the JPEG-LS frame: Cannot allocate memory", false},
        {"no process for the frame's second try", diesAfterOne, true, dcm_jpegls_workers::kProgramStartPlace,
         "the JPEG-LS decoder program " + diesAfterOne + " could not be started: Resource temporarily unavailable",
         true},
        {"the program moved away", gone, false, nullptr,
         "the JPEG-LS decoder program " + gone + " could not be started: No such file or directory", false,
         [&] { std::filesystem::copy_file(own, gone); }},
        {"the program not executable", notExecutable, false, nullptr,
         "the JPEG-LS decoder program " + notExecutable + " could not be started: Permission denied", false,
         [&] { ASSERT_EQ(::chmod(notExecutable.c_str(), 0755), 0); }},
        {"the program being written over", busy, false, nullptr,
         "the JPEG-LS decoder program " + busy + " could not be started: Text file busy", false, [&] {
             ::close(writing);
             writing = -1;
         }},
    };
    for (const Shortage& c : cases)
    {
        SCOPED_TRACE(c.name);
        DcmJpegLsDecoder::SetProgramForTests(c.program);
        if (c.keptFirst)
        {
            ASSERT_EQ(ProgramDecode(ProgramGradient()), "");
        }
        if (c.place != nullptr)
            UResourceFaults::FailNextForTests(c.place);
        dicom_test::Parsed parsed = dicom_test::Parse(file);
        DcmFrmDataStruct::PixelDataElement* pixels = BoundPixels(parsed);
        ASSERT_NE(pixels, nullptr);
        std::vector<unsigned char> grey(64, 0xEE);
        int length = -1;
        ScopedCaptureLog log;
        EXPECT_FALSE(pixels->GetFrame8(0, grey.data(), static_cast<int>(grey.size()), length));
        EXPECT_TRUE(pixels->FrameShortOfResources());
        EXPECT_EQ(pixels->FrameRefusal(), c.says);
        if (c.place != nullptr)
        {
            EXPECT_EQ(UResourceFaults::FailingForTests(c.place), 0);
        }
        std::vector<std::string> lines;
        for (const CapturedLine& line : log.LinesOf("zuvavir.dicom"))
            lines.push_back(line.text);
        std::vector<std::string> expected;
        if (c.died)
            expected.push_back("the JPEG-LS decoder stopped on signal 11 (Segmentation fault); the frame is decoded "
                               "once more in a new process");
        expected.push_back("DcmtkPixelDataElement, JPEG-LS frame 0 of 1.2.3.78.1 is not read now, for want of "
                           "resources: " +
                           c.says);
        EXPECT_EQ(lines, expected);
        EXPECT_TRUE(DcmJpegLsDecoder::KeptProcessesForTests().empty());

        // The shortage over, the frame decodes, and is no shortage.
        c.mend();
        EXPECT_TRUE(pixels->GetFrame8(0, grey.data(), static_cast<int>(grey.size()), length));
        EXPECT_FALSE(pixels->FrameShortOfResources());
        EXPECT_EQ(length, 64);
        EXPECT_EQ(grey[9], 8) << "the gradient's sample of row 1, column 1";
    }
    // The stand-in's starts: the kept one, and the one that decoded after
    // the start that failed (which started nothing).
    EXPECT_EQ(dicom_test::ReadAll(starts).size(), 2u);
    if (writing >= 0)
        ::close(writing);
}

bool IsChildOfThisProcess(int pid)
{
    return StatusField(pid, "PPid") == std::to_string(::getpid());
}

// A kept process killed between frames is reaped as it ends, with no frame
// sent; one killed just before the next frame comes never costs that frame
// (it is replaced before the frame is sent, or the frame goes once more to
// a new process), and is reaped before the frame's decode returns.
TEST_F(JpegLsProgramTest, AKeptProgramKilledWhileIdleIsReapedAtOnceAndTheNextFrameDecodes)
{
    ScopedCaptureLog log;
    const ProgramBytes gradient = ProgramGradient();
    ASSERT_EQ(ProgramDecode(gradient), "");
    std::vector<int> kept = DcmJpegLsDecoder::KeptProcessesForTests();
    ASSERT_EQ(kept.size(), 1u);
    ASSERT_EQ(::kill(kept[0], SIGKILL), 0);
    synctest::WaitUntil([&] { return !IsChildOfThisProcess(kept[0]); }, "the killed kept program is reaped");
    EXPECT_TRUE(DcmJpegLsDecoder::KeptProcessesForTests().empty());

    for (int i = 0; i < 20; ++i)
    {
        SCOPED_TRACE("kill " + std::to_string(i));
        ASSERT_EQ(ProgramDecode(gradient), "");
        kept = DcmJpegLsDecoder::KeptProcessesForTests();
        ASSERT_EQ(kept.size(), 1u);
        ASSERT_EQ(::kill(kept[0], SIGKILL), 0);
        ProgramBytes samples;
        EXPECT_EQ(ProgramDecode(gradient, &samples), "");
        EXPECT_EQ(samples, GradientSamples());
        EXPECT_FALSE(IsChildOfThisProcess(kept[0]));
    }
    for (const CapturedLine& line : log.LinesOf("zuvavir.dicom"))
        EXPECT_TRUE(line.text.ends_with("; the frame is decoded once more in a new process")) << line.text;
}

// The state letter of a process in /proc ('T' stopped, 'S' asleep).
char ProcessStateOf(int pid)
{
    const std::string text = proc_text::Read("/proc/" + std::to_string(pid) + "/stat");
    const std::size_t close = text.rfind(')');
    return close != std::string::npos && close + 2 < text.size() ? text[close + 2] : '?';
}

// A process stopped (SIGSTOP, never continued, as a person pausing stray
// processes or a debugger leaves it) is never waited for to the frame's
// wall bound (ten times its budget of 2 s here): one stopped while kept is
// ended and handed no frame, which the next process decodes; one that
// stops on its request has the frame decoded by a new process, or, where
// that one stops too, refused saying so. Each stopped process is reaped.
// The outcome and the processes used tell, not a clock: a frame that waited
// out its wall bound would be refused as unanswered.
TEST_F(JpegLsProgramTest, AStoppedProgramIsNotWaitedForAndItsFrameGoesToANewProcess)
{
    const ProgramBytes gradient = ProgramGradient();
    const ProgramBytes gradientSamples = GradientSamples();
    DcmJpegLsDecoder::SetBaseBudgetForTests(2000);
    {
        SCOPED_TRACE("stopped while kept");
        ScopedCaptureLog log;
        ASSERT_EQ(ProgramDecode(gradient), "");
        const std::vector<int> kept = DcmJpegLsDecoder::KeptProcessesForTests();
        ASSERT_EQ(kept.size(), 1u);
        ASSERT_EQ(::kill(kept[0], SIGSTOP), 0);
        synctest::WaitUntil([&] { return ProcessStateOf(kept[0]) == 'T'; }, "the kept program stops");
        ProgramBytes samples;
        EXPECT_EQ(ProgramDecode(gradient, &samples), "");
        EXPECT_EQ(samples, gradientSamples);
        const std::vector<int> now = DcmJpegLsDecoder::KeptProcessesForTests();
        ASSERT_EQ(now.size(), 1u);
        EXPECT_NE(now[0], kept[0]);
        EXPECT_FALSE(IsChildOfThisProcess(kept[0]));
        const std::vector<CapturedLine> lines = log.LinesOf("zuvavir.dicom");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, "Warn");
        EXPECT_EQ(lines[0].text, "the kept JPEG-LS decoder program " + DcmJpegLsDecoder::ProgramPath() +
                                     " (process " + std::to_string(kept[0]) +
                                     ") is stopped: it is ended and handed no frame");
    }
    struct Behaviour
    {
        const char* name;
        // Empty: decoded to the gradient's samples; else the refusal.
        std::string says;
    };
    const std::vector<Behaviour> cases = {
        {"stops-once", ""},
        {"stops", "the JPEG-LS decoder program PROGRAM was stopped before it answered"},
    };
    for (const Behaviour& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string starts = dir / (std::string(c.name) + ".starts");
        const std::string program = Script(c.name, "exec '" + std::string(DICOM_JPEGLS_STANDIN) + "' " + c.name + " '" +
                                                       starts + "' \"$@\"\n");
        DcmJpegLsDecoder::SetProgramForTests(program);
        ScopedCaptureLog log;
        ProgramBytes samples;
        bool shortOf = false;
        EXPECT_EQ(ProgramDecode(gradient, &samples, &shortOf), Replaced(c.says, "PROGRAM", program));
        if (c.says.empty())
        {
            EXPECT_EQ(samples, gradientSamples);
        }
        // A stop is nothing of the frame's: not read now, never refused.
        EXPECT_EQ(shortOf, !c.says.empty());
        EXPECT_EQ(dicom_test::ReadAll(starts).size(), 2u);
        const std::vector<CapturedLine> lines = log.LinesOf("zuvavir.dicom");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, "Warn");
        EXPECT_EQ(lines[0].text, "the JPEG-LS decoder program " + program +
                                     " was stopped before it answered; the frame is decoded once more in a new process");
        // The stopped processes went with their frame: what is kept answered.
        for (const int pid : DcmJpegLsDecoder::KeptProcessesForTests())
            EXPECT_NE(ProcessStateOf(pid), 'T');
    }
}

// The lines of /proc/<pid>/limits' address-space row: soft and hard.
std::pair<std::string, std::string> AddressSpaceLimits(int pid)
{
    std::ifstream limits("/proc/" + std::to_string(pid) + "/limits");
    std::string line;
    while (std::getline(limits, line))
        if (line.rfind("Max address space", 0) == 0)
        {
            std::istringstream values(line.substr(17));
            std::pair<std::string, std::string> both;
            values >> both.first >> both.second;
            return both;
        }
    return {};
}

// The program under an address-space limit it inherits, as from a shell
// with `ulimit -v`: its own bound is lowered to that limit, not refused,
// frames that fit decode, and the refusal of one that does not says why.
TEST_F(JpegLsProgramTest, TheProgramsAddressSpaceIsTheLowerOfItsBoundAndTheLimitItInherits)
{
    const std::string largeFile = dir / "large.dcm";
    const std::string plainFile = dir / "plain.dcm";
    ASSERT_TRUE(dicom_test::MakeDicom(largeFile, {"--rows", "4096", "--columns", "4096", "--bits", "16",
                                                  "--compress", "jpeg-ls"}));
    ASSERT_EQ(RunProgram({"dcmdjpls", largeFile, plainFile}), 0);
    const ProgramBytes large = StoredFrame(largeFile);
    const ProgramBytes plain = StoredFrame(plainFile);
    ASSERT_FALSE(large.empty());
    ASSERT_EQ(plain.size(), 4096u * 4096u * 2u);
    // The stream the program is handed ends with its end-of-image marker,
    // the fragment's padding left out; the samples start at a multiple of 64
    // after it.
    std::size_t streamBytes = large.size();
    while (streamBytes >= 2 && !(large[streamBytes - 2] == 0xFF && large[streamBytes - 1] == 0xD9))
        --streamBytes;
    const std::size_t frameBytes = (streamBytes + 63) / 64 * 64 + plain.size();
    const std::string program = DcmJpegLsDecoder::ProgramPath();
    constexpr long kOwnBound = (1024l + 128) * 1024 * 1024 + 64;
    struct Limit
    {
        const char* name;
        // The limit the program inherits, in KB (`ulimit -v`); 0: none.
        long kilobytes;
        long hard;
        // The large frame's refusal; empty where it decodes.
        std::string says;
    };
    const std::vector<Limit> cases = {
        {"none", 0, kOwnBound, ""},
        {"above its bound", 2000000, kOwnBound, ""},
        {"1000000 KB", 1000000, 1000000l * 1024, ""},
        {"24 MB", 24 * 1024, 24l * 1024 * 1024,
         "the JPEG-LS decoder's address space of 25165824 bytes has no room for the frame's " +
             std::to_string(frameBytes) + " bytes of stream and samples"},
    };
    for (const Limit& c : cases)
    {
        SCOPED_TRACE(c.name);
        DcmJpegLsDecoder::SetProgramForTests(
            c.kilobytes == 0 ? program
                             : Script("limited", "ulimit -v " + std::to_string(c.kilobytes) + " && exec '" + program +
                                                     "' \"$@\"\n"));
        ASSERT_EQ(ProgramDecode(ProgramGradient()), "");
        const std::vector<int> kept = DcmJpegLsDecoder::KeptProcessesForTests();
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(AddressSpaceLimits(kept[0]).second, std::to_string(c.hard));
        ProgramBytes samples;
        bool shortOf = false;
        EXPECT_EQ(ProgramDecode(large, &samples, &shortOf), c.says);
        // No room in the program's address space is no verdict on the frame.
        EXPECT_EQ(shortOf, !c.says.empty());
        if (c.says.empty())
        {
            EXPECT_TRUE(samples == plain) << "the large frame decodes to dcmdjpls's samples";
        }
    }
}

// A frame of more than 64 MB of stream and samples: its process is kept,
// and its memory file (which never gets shorter) holds no page after it
// but the part-page at its end.
TEST_F(JpegLsProgramTest, ALargeFramesPagesAreGivenBackAndItsProcessIsKept)
{
    const std::string largeFile = dir / "large.dcm";
    ASSERT_TRUE(dicom_test::MakeDicom(largeFile, {"--rows", "4200", "--columns", "8192", "--bits", "16",
                                                  "--compress", "jpeg-ls"}));
    const ProgramBytes large = StoredFrame(largeFile);
    ASSERT_FALSE(large.empty());
    ProgramBytes samples;
    ASSERT_EQ(ProgramDecode(large, &samples), "");
    ASSERT_EQ(samples.size(), 4200u * 8192u * 2u);
    const std::vector<int> kept = DcmJpegLsDecoder::KeptProcessesForTests();
    ASSERT_EQ(kept.size(), 1u);
    struct stat file{};
    ASSERT_EQ(::stat(("/proc/" + std::to_string(kept[0]) + "/fd/3").c_str(), &file), 0);
    EXPECT_GE(static_cast<std::size_t>(file.st_size), samples.size());
    EXPECT_LE(file.st_blocks * 512, ::sysconf(_SC_PAGESIZE));
    ASSERT_EQ(ProgramDecode(ProgramGradient(), &samples), "");
    EXPECT_EQ(samples, GradientSamples());
    EXPECT_EQ(DcmJpegLsDecoder::KeptProcessesForTests(), kept);
}

// pidfd_open fails with ENOSYS on the calling thread from now on, and on the
// threads it starts: seccomp filters a thread, not its process.
bool DenyPidfdsOnThisThread()
{
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_pidfd_open, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOSYS),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program{static_cast<unsigned short>(sizeof(filter) / sizeof(filter[0])), filter};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

TEST_F(JpegLsProgramTest, WaitsAreBoundedWithoutAPidfd)
{
    const std::string silent = Script("silent", "exec sleep 1000\n");
    const std::string spins = Script("spins", "while :; do :; done\n");
    std::vector<std::string> results;
    int pidfd = 0;
    int pidfdError = 0;
    std::thread filtered([&] {
        if (!DenyPidfdsOnThisThread())
            return;
        pidfd = static_cast<int>(::syscall(SYS_pidfd_open, ::getpid(), 0));
        pidfdError = errno;
        results.push_back(ProgramDecode(ProgramGradient()));
        results.push_back(ProgramDecode(ProgramAssertion()));
        DcmJpegLsDecoder::SetBaseBudgetForTests(50);
        DcmJpegLsDecoder::SetProgramForTests(silent);
        results.push_back(ProgramDecode(ProgramGradient()));
        DcmJpegLsDecoder::SetProgramForTests(spins);
        results.push_back(ProgramDecode(ProgramGradient()));
    });
    filtered.join();
    EXPECT_EQ(pidfd, -1);
    EXPECT_EQ(pidfdError, ENOSYS);
    ASSERT_EQ(results.size(), 4u) << "the thread's filter was not taken";
    EXPECT_EQ(results[0], "");
    EXPECT_EQ(results[1], "the JPEG-LS decoder stopped on signal 6 (Aborted)");
    EXPECT_EQ(results[2], "the JPEG-LS decoder program " + silent + " gave no answer in 500 ms");
    EXPECT_EQ(results[3], "the JPEG-LS decoder program " + spins + " used more than 50 ms of processor time");
}

// The files a core dump could have made: `core*` in the folder of the
// pattern (the host's working folder, which the program shares, for a
// relative one).
std::set<std::string> CoreFiles(const std::string& folder)
{
    std::set<std::string> found;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().filename().string().rfind("core", 0) == 0)
            found.insert(entry.path().string());
    return found;
}

TEST_F(JpegLsProgramTest, AFrameThatStopsCharLsLeavesNoCoreFileWhereCoresAreWritten)
{
    std::ifstream patternFile("/proc/sys/kernel/core_pattern");
    std::string pattern;
    std::getline(patternFile, pattern);
    if (!pattern.empty() && pattern[0] == '|')
        GTEST_SKIP() << "cores go to a program here (" << pattern << "): no folder to look in";
    std::vector<std::string> folders = {std::filesystem::current_path().string()};
    if (!pattern.empty() && pattern[0] == '/')
        folders.push_back(std::filesystem::path(pattern).parent_path().string());
    std::vector<std::set<std::string>> before;
    for (const std::string& folder : folders)
        before.push_back(CoreFiles(folder));

    const std::string file = dir / "preset.dcm";
    ASSERT_TRUE(dicom_test::MakeDicom(file, {"--rows", "64", "--columns", "64", "--pattern", "random", "--seed", "6",
                                             "--compress", "jpeg-ls-near", "--jpeg-insert-after",
                                             "F7=FFF8000D01000F0000000000000003", "--sop-uid", "1.2.3.77.2"}));
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_CORE, &saved), 0);
    rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
    ASSERT_EQ(::setrlimit(RLIMIT_CORE, &unlimited), 0);
    // The processes kept so far were started under the old limit.
    DcmJpegLsDecoder::SetProgramForTests("");
    const std::string stopped = ProgramDecode(ProgramAssertion());
    dicom_test::Parsed parsed = dicom_test::Parse(file);
    bool read = true;
    if (parsed.ok)
    {
        DcmFrmDataStruct::PixelDataElement* pixels = parsed.dataset->FindElement(0x7FE00010)->ToPixelData();
        std::vector<unsigned char> grey(64 * 64);
        int length = 0;
        ScopedCaptureLog log;
        read = pixels != nullptr && pixels->Bind(parsed.dataset, nullptr) &&
               pixels->GetFrame8(0, grey.data(), static_cast<int>(grey.size()), length);
    }
    ASSERT_EQ(::setrlimit(RLIMIT_CORE, &saved), 0);
    EXPECT_EQ(stopped, "the JPEG-LS decoder stopped on signal 6 (Aborted)");
    ASSERT_TRUE(parsed.ok);
    EXPECT_FALSE(read);
    for (std::size_t i = 0; i < folders.size(); ++i)
        EXPECT_EQ(CoreFiles(folders[i]), before[i]) << folders[i];
}
} // namespace

namespace
{
// Kills every decoder program this process started, over and over, as the
// system's out-of-memory killer would, until it is told to stop; how many
// it killed. Each is signalled through a descriptor of its own process,
// taken while it is seen to be this process's decoder, so that no other
// process that took its id meanwhile is hit.
class DecoderKiller
{
public:
    DecoderKiller() : m_Thread([this] { Run(); }) {}
    ~DecoderKiller() { Stop(); }

    int Stop()
    {
        m_bStop = true;
        if (m_Thread.joinable())
            m_Thread.join();
        return m_nKilled;
    }

private:
    static bool IsOwnDecoder(int pid)
    {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        std::getline(stat, line);
        const std::size_t open = line.find('(');
        const std::size_t close = line.rfind(')');
        if (open == std::string::npos || close == std::string::npos || close + 4 >= line.size())
            return false;
        const std::string command = line.substr(open + 1, close - open - 1);
        std::istringstream rest(line.substr(close + 2));
        std::string state;
        int parent = 0;
        rest >> state >> parent;
        return parent == ::getpid() && state != "Z" && std::string("dicom-jpegls-decoder").rfind(command, 0) == 0;
    }

    void Run()
    {
        while (!m_bStop)
        {
            for (const auto& entry : std::filesystem::directory_iterator("/proc"))
            {
                const std::string name = entry.path().filename().string();
                if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos)
                    continue;
                const int pid = std::stoi(name);
                const int handle = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
                if (handle < 0)
                    continue;
                if (IsOwnDecoder(pid) && ::syscall(SYS_pidfd_send_signal, handle, SIGKILL, nullptr, 0) == 0)
                    ++m_nKilled;
                ::close(handle);
            }
            // A turn every millisecond or so: the kills land before, during
            // and after the frames' decodes.
            timespec pause{0, 1000000};
            ::nanosleep(&pause, nullptr);
        }
    }

    std::atomic<bool> m_bStop{false};
    int m_nKilled = 0;
    std::thread m_Thread;
};
} // namespace

// The decoder program killed from outside again and again (SIGKILL, as the
// system's out-of-memory killer does) while frames of 512 x 512 decode: no
// frame is ever refused. Each decodes to its samples, or is not read now for
// want of a decoder, saying the program was killed; and once the killing
// stops the frame decodes.
TEST_F(JpegLsProgramTest, AProgramKilledFromOutsideAgainAndAgainNeverRefusesAFrame)
{
    const std::string file = dir / "large.dcm";
    ASSERT_TRUE(dicom_test::MakeDicom(file, {"--rows", "512", "--columns", "512", "--pattern", "random",
                                             "--compress", "jpeg-ls"}));
    const ProgramBytes stream = StoredFrame(file);
    ASSERT_FALSE(stream.empty());
    ProgramBytes expected;
    ASSERT_EQ(ProgramDecode(stream, &expected), "");
    int decoded = 0;
    int notNow = 0;
    int killed = 0;
    {
        DecoderKiller killer;
        for (int frame = 0; frame < 40; ++frame)
        {
            SCOPED_TRACE(frame);
            ProgramBytes samples;
            bool shortOf = false;
            const std::string said = ProgramDecode(stream, &samples, &shortOf);
            if (said.empty())
            {
                ++decoded;
                EXPECT_EQ(samples, expected);
                continue;
            }
            ++notNow;
            EXPECT_TRUE(shortOf) << said;
            EXPECT_NE(said.find("was ended by signal 9 (Killed)"), std::string::npos) << said;
        }
        killed = killer.Stop();
    }
    EXPECT_GT(killed, 0);
    EXPECT_EQ(decoded + notNow, 40);
    ProgramBytes samples;
    EXPECT_EQ(ProgramDecode(stream, &samples), "");
    EXPECT_EQ(samples, expected);
}
