// A process, a thread or memory the service cannot have is a wait, never a
// verdict on the object. Before the answer, an object whose first frame's
// stream finds no memory for the store check is answered 0xA700 (out of
// resources) with the reason as its comment and in the log, and is filed
// when it comes again. After "stored", an object whose filing cannot start
// the JPEG-LS decoder program (the account at its process limit) or its
// starter thread, or finds no memory for the frame it shares with the
// decoder or for its thumbnail, waits in ".filing" with one line that says
// why: it is tried again after a back-off that grows (2 s, then 4 s, on the
// retry clock the test moves), the other objects are filed meanwhile, and
// once the shortage is over it is filed without a restart, never set aside.
// So does one whose decoder program cannot be started for any other reason
// after its answer (moved away, made not executable, or held open for
// writing as an update writes it over): the line says why in the system's
// words, and the object is filed once the program is back.

#include "DecoderProgramCopy.h"
#include "StoreSvcHostFixture.h"
#include "StoreSvcTestSupport.h"
#include "UPatientArchiveToolForDcmThread.h"
#include "UReceivedFileKeeper.h"


#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace storesvc_host;
using dicom_service_test::FilesIn;

namespace
{
class ShortOfResourcesTest : public StoreSvcHostTest
{
protected:
    void Serve()
    {
        ASSERT_TRUE(StartHost());
        ASSERT_EQ(host->Call("clock fake").rest, "1");
        const std::size_t before = host->Select("cb", "start").size();
        ASSERT_EQ(host->Call("start").rest, "1");
        ASSERT_EQ(host->Call("notify").kind, "ret");
        ASSERT_TRUE(host->WaitForCount("cb", "start", before + 1));
    }

    // storescu proposing `proposal`, sending `name`; its exit code and
    // output.
    int Send(const std::string& proposal, const std::string& name, std::string* output = nullptr)
    {
        return RunPeer({"storescu", "-d", proposal, "-aec", "Velmora", "127.0.0.1", std::to_string(port),
                        files + "/" + name},
                       output);
    }

    // The tries at `place` still to fail.
    int Failing(const std::string& place) { return std::stoi(host->Call("failing " + place).rest); }

    // The object `sop`, which waited in ".filing" as `copy`, said once
    // (`waits`), comes to be filed once, with its thumbnail, in the host
    // that answered it, nothing left waiting nor set aside; the host then
    // stops and ends cleanly.
    void ExpectFiledOnceAfterItsWait(const std::string& sop, const std::string& copy, const std::string& waits,
                                     std::size_t filedBefore)
    {
        ASSERT_TRUE(host->WaitForCount("cb", "added", filedBefore + 1)) << AllLogs();
        const std::string indexes = ArchivedIndexes(sop);
        ASSERT_NE(indexes, "");
        EXPECT_EQ(CallbackArgs("added").back(), indexes);
        EXPECT_TRUE(std::filesystem::exists(ThumbnailOf(sop)));
        EXPECT_EQ(FilesIn(Received() + "/" + UReceivedFileKeeper::kFilingFolder), std::vector<std::string>{});
        EXPECT_FALSE(std::filesystem::exists(temp / UReceivedFileKeeper::kRejectedFolder));
        EXPECT_EQ(host->Call("stop").rest, "1");
        const int status = host->Finish();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        const std::string log = AllLogs();
        EXPECT_EQ(ServiceLogCount(waits), 1u) << log;
        EXPECT_EQ(ServiceLogCount(copy + " is filed after it waited"), 1u) << log;
    }

    // Sends a plain object and waits until it is filed: the worker is
    // through what it was doing when the object came.
    void SendAndAwaitFiled(const std::string& name, const std::string& sop)
    {
        const std::size_t before = host->Select("cb", "added").size();
        std::string output;
        ASSERT_EQ(Send("-x=", name, &output), 0) << output;
        ASSERT_TRUE(host->WaitForCount("cb", "added", before + 1));
        ASSERT_NE(ArchivedIndexes(sop), "");
    }

    std::string WaitingInFiling(const std::string& sop)
    {
        for (const std::string& path : FilesIn(Received() + "/" + UReceivedFileKeeper::kFilingFolder))
            if (path.find(sop) != std::string::npos)
                return path;
        return std::string();
    }

    // An image of 64 x 64 grey pixels: `compress` as make_dicom.py names a
    // coding, or plain.
    std::vector<std::string> Object(const std::string& name, const std::string& sop, const std::string& compress)
    {
        std::vector<std::string> options = Image(name, "SHORT", "1.2.3.289.1", "1.2.3.289.2", sop);
        options.insert(options.end(), {"--rows", "64", "--columns", "64"});
        if (!compress.empty())
            options.insert(options.end(), {"--compress", compress});
        return options;
    }
};

struct AfterTheAnswerCase
{
    const char* name;
    // The place that fails, and whether through UThreadStarts.
    const char* place;
    bool thread;
    const char* compress;
    const char* proposal;
    // The words of the shortage in the line that says the object waits.
    const char* says;
};

class AfterTheAnswer : public ShortOfResourcesTest, public ::testing::WithParamInterface<AfterTheAnswerCase>
{
};

TEST_P(AfterTheAnswer, TheObjectWaitsAndIsFiledOnceTheShortageIsOverWithoutARestart)
{
    const AfterTheAnswerCase& c = GetParam();
    const std::string sop = "1.2.3.289.3.1";
    const std::string later = "1.2.3.289.3.2";
    ASSERT_TRUE(MakeDicoms(
        {Object("x.dcm", sop, c.compress), Object("w.dcm", later, ""), Object("v.dcm", "1.2.3.289.3.3", "")}));
    ASSERT_NO_FATAL_FAILURE(Serve());
    // Two tries fail: the first one and the first one again.
    ASSERT_EQ(host->Call(std::string(c.thread ? "failthread " : "fail ") + c.place + "\t2").rest, "1");
    std::string output;
    ASSERT_EQ(Send(c.proposal, "x.dcm", &output), 0) << output;

    const std::string waits =
        "could not be filed now for want of memory, a process, a thread or another of the system's resources";
    ASSERT_TRUE(AsTheHostAnswers([&] { return ServiceLogCount(waits) == 1; })) << ServiceLog();
    EXPECT_EQ(Failing(c.place), 1);
    EXPECT_NE(ServiceLog().find(c.says), std::string::npos) << ServiceLog();
    EXPECT_NE(ServiceLog().find("is tried again in 2 s"), std::string::npos) << ServiceLog();
    const std::string copy = WaitingInFiling(sop);
    EXPECT_NE(copy, "");
    EXPECT_EQ(ArchivedIndexes(sop), "");

    // Its back-off over, it is tried again, and fails again; W, sent after,
    // is filed once that try is through.
    AdvanceClock(2000);
    ASSERT_TRUE(AsTheHostAnswers([&] { return Failing(c.place) == 0; }));
    ASSERT_NO_FATAL_FAILURE(SendAndAwaitFiled("w.dcm", later));
    // Another 2 s are not the 4 its back-off has grown to: V, sent now, is
    // filed, and X is not tried (it would be filed now).
    AdvanceClock(2000);
    ASSERT_NO_FATAL_FAILURE(SendAndAwaitFiled("v.dcm", "1.2.3.289.3.3"));
    EXPECT_EQ(ArchivedIndexes(sop), "");
    EXPECT_EQ(WaitingInFiling(sop), copy);
    const std::size_t filedBefore = host->Select("cb", "added").size();

    // The shortage is over and its time has come: filed, once, in the host
    // that answered it.
    AdvanceClock(2000);
    ASSERT_NO_FATAL_FAILURE(ExpectFiledOnceAfterItsWait(sop, copy, waits, filedBefore));
    const std::string log = AllLogs();
    // A start that failed is no decoder's death: nothing was decoded once
    // more in a new process, and no frame was refused.
    EXPECT_EQ(log.find("decoded once more in a new process"), std::string::npos) << log;
    EXPECT_EQ(log.find(" refused"), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(
    Places, AfterTheAnswer,
    ::testing::Values(
        AfterTheAnswerCase{"decoder_program_start", "JPEG-LS decoder program start", false, "jpeg-ls", "-xt",
                           "could not be started: Resource temporarily unavailable"},
        AfterTheAnswerCase{"decoder_starter_thread", "JPEG-LS decoder starter", true, "jpeg-ls", "-xt",
                           "no thread to start the JPEG-LS decoder program"},
        AfterTheAnswerCase{"decoder_frame_memory", "JPEG-LS frame memory", false, "jpeg-ls", "-xt",
                           "no memory for the JPEG-LS frame"},
        AfterTheAnswerCase{"thumbnail_frame", "thumbnail buffers", false, "", "-x=",
                           "no memory for its first frame of 4096 bytes"}),
    [](const ::testing::TestParamInfo<AfterTheAnswerCase>& info) { return info.param.name; });

using dicom_test::ProgramFate;

struct DecoderProgramCase
{
    const char* name;
    ProgramFate fate;
    // The system's words in the line that says the object waits.
    const char* says;
};

class DecoderProgramAfterTheAnswer : public ShortOfResourcesTest,
                                     public ::testing::WithParamInterface<DecoderProgramCase>
{
};

// The host decodes through a copy of the library's program in the test's
// folder. A program moved away or made not executable would leave JPEG-LS
// out of the negotiation: it is broken while the worker is held in a file of
// an import, after the object was answered stored; a program held open for
// writing is broken before the object is sent (it stays a program there,
// and JPEG-LS is negotiated). Then a plain object sent is filed while the
// JPEG-LS one waits; the program put right and the back-off over, the
// object is filed in the host that answered it, never set aside.
TEST_P(DecoderProgramAfterTheAnswer, TheObjectWaitsAndIsFiledOnceTheProgramIsBackWithoutARestart)
{
    const DecoderProgramCase& c = GetParam();
    const std::string sop = "1.2.3.295.2.1";
    const std::string later = "1.2.3.295.2.2";
    ASSERT_TRUE(MakeDicoms({Object("x.dcm", sop, "jpeg-ls"), Object("w.dcm", later, ""),
                            Object("t.dcm", "1.2.3.295.2.3", "")}));
    dicom_test::DecoderProgramCopy program(temp / "decoder/dicom-jpegls-decoder");
    ASSERT_TRUE(program.Made());
    ASSERT_NO_FATAL_FAILURE(Serve());
    ASSERT_EQ(host->Call("decoder " + program.Path()).rest, "1");
    const auto breakIt = [&] { ASSERT_TRUE(program.Break(c.fate)); };
    const bool afterTheAnswer = c.fate != ProgramFate::kBusy;
    if (afterTheAnswer)
    {
        ASSERT_NO_FATAL_FAILURE(HoldTheWorkerInATaskFile(files + "/t.dcm"));
    }
    else
    {
        ASSERT_NO_FATAL_FAILURE(breakIt());
    }
    std::string output;
    ASSERT_EQ(Send("-xt", "x.dcm", &output), 0) << output;
    if (afterTheAnswer)
    {
        ASSERT_NO_FATAL_FAILURE(breakIt());
        ReleaseTheWorker();
    }

    const std::string waits =
        "could not be filed now for want of memory, a process, a thread or another of the system's resources";
    ASSERT_TRUE(AsTheHostAnswers([&] { return ServiceLogCount(waits) == 1; })) << ServiceLog();
    const std::string said = ServiceLog();
    EXPECT_NE(said.find(c.says), std::string::npos) << said;
    EXPECT_NE(said.find("is tried again in 2 s"), std::string::npos) << said;
    const std::string copy = WaitingInFiling(sop);
    EXPECT_NE(copy, "");
    EXPECT_EQ(ArchivedIndexes(sop), "");
    ASSERT_NO_FATAL_FAILURE(SendAndAwaitFiled("w.dcm", later));
    EXPECT_EQ(WaitingInFiling(sop), copy);

    ASSERT_TRUE(program.Mend());
    const std::size_t filedBefore = host->Select("cb", "added").size();
    AdvanceClock(2000);
    ASSERT_NO_FATAL_FAILURE(ExpectFiledOnceAfterItsWait(sop, copy, waits, filedBefore));
    const std::string log = AllLogs();
    EXPECT_EQ(log.find(" refused"), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(
    Fates, DecoderProgramAfterTheAnswer,
    ::testing::Values(DecoderProgramCase{"moved_away", ProgramFate::kMissing, "is missing: No such file or directory"},
                      DecoderProgramCase{"not_executable", ProgramFate::kNotExecutable,
                                         "is not executable: Permission denied"},
                      DecoderProgramCase{"busy", ProgramFate::kBusy, "could not be started: Text file busy"}),
    [](const ::testing::TestParamInfo<DecoderProgramCase>& info) { return info.param.name; });

// The filing worker finds no memory to take the next file from its queue
// (std::bad_alloc, as an address space bounded at what the host maps throws
// it): the host lives, the file stays queued and is taken after a pause (2
// s on the retry clock the test moves), and is filed; the files after it
// too. The exception left the worker's thread and ended the host before.
TEST_F(ShortOfResourcesTest, NoMemoryToTakeTheNextFileEndsNeitherTheHostNorTheFile)
{
    const std::string sop = "1.2.3.295.3.1";
    const std::string later = "1.2.3.295.3.2";
    ASSERT_TRUE(MakeDicoms({Object("x.dcm", sop, ""), Object("w.dcm", later, "")}));
    ASSERT_NO_FATAL_FAILURE(Serve());
    ASSERT_EQ(host->Call("fail import queue hand-over\t1").rest, "1");
    std::string output;
    ASSERT_EQ(Send("-x=", "x.dcm", &output), 0) << output;
    const std::string paused = "no memory to take the next file to be filed: it stays queued, and is taken in 2 s";
    ASSERT_TRUE(AsTheHostAnswers([&] { return ServiceLogCount(paused) == 1; })) << ServiceLog();
    EXPECT_EQ(Failing("import queue hand-over"), 0);
    EXPECT_EQ(host->Call("running").rest, "1");
    EXPECT_EQ(ArchivedIndexes(sop), "");
    AdvanceClock(2000);
    ASSERT_TRUE(host->WaitForCount("cb", "added", 1)) << AllLogs();
    EXPECT_NE(ArchivedIndexes(sop), "");
    ASSERT_NO_FATAL_FAILURE(SendAndAwaitFiled("w.dcm", later));
    EXPECT_FALSE(std::filesystem::exists(temp / UReceivedFileKeeper::kRejectedFolder));
    EXPECT_EQ(host->Call("stop").rest, "1");
    const int status = host->Finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << host->ErrorOutput();
}

// Memory runs out while the filing worker holds received files it began to
// file: B, taken from the queue into ".filing", and X, which waited for its
// decoder program and is taken again for its next try, whose making finds
// no memory (std::bad_alloc, as a bounded address space throws it). Both
// join the waits: C, queued behind them, is filed at once, and X and B are
// filed once their back-off is over, in the host that answered them, never
// set aside. They stayed in ".filing" until the next start before.
TEST_F(ShortOfResourcesTest, FilesTheWorkerHeldWhenMemoryRanOutJoinTheWaitsAndAreFiledWithoutARestart)
{
    const std::string waited = "1.2.3.295.4.1";
    const std::string held = "1.2.3.295.4.2";
    const std::string behind = "1.2.3.295.4.3";
    ASSERT_TRUE(MakeDicoms({Object("x.dcm", waited, "jpeg-ls"), Object("b.dcm", held, ""),
                            Object("c.dcm", behind, ""), Object("t.dcm", "1.2.3.295.4.4", "")}));
    ASSERT_NO_FATAL_FAILURE(Serve());
    ASSERT_EQ(host->Call("fail JPEG-LS decoder program start\t1").rest, "1");
    std::string output;
    ASSERT_EQ(Send("-xt", "x.dcm", &output), 0) << output;
    const std::string waits =
        "could not be filed now for want of memory, a process, a thread or another of the system's resources";
    ASSERT_TRUE(AsTheHostAnswers([&] { return ServiceLogCount(waits) == 1; })) << ServiceLog();

    // B and C arrive while the worker is in a file of an import; X's
    // back-off is over when it comes out, and the next try's making fails.
    ASSERT_NO_FATAL_FAILURE(HoldTheWorkerInATaskFile(files + "/t.dcm"));
    ASSERT_EQ(Send("-x=", "b.dcm", &output), 0) << output;
    ASSERT_EQ(Send("-x=", "c.dcm", &output), 0) << output;
    AdvanceClock(2000);
    ASSERT_EQ(host->Call("fail " + std::string(UPatientArchiveToolForDcmThread::kNextTryMemoryPlace) + "\t1").rest,
              "1");
    const std::size_t filedBefore = host->Select("cb", "added").size();
    ReleaseTheWorker();
    // The import's file and C are filed.
    ASSERT_TRUE(host->WaitForCount("cb", "added", filedBefore + 2)) << AllLogs();
    EXPECT_EQ(Failing(UPatientArchiveToolForDcmThread::kNextTryMemoryPlace), 0);
    EXPECT_NE(ArchivedIndexes(behind), "");
    EXPECT_EQ(ArchivedIndexes(held), "");
    EXPECT_EQ(ArchivedIndexes(waited), "");
    ASSERT_TRUE(AsTheHostAnswers([&] { return ServiceLogCount(waits) == 2; })) << ServiceLog();
    const std::string heldCopy = WaitingInFiling(held);
    const std::string waitedCopy = WaitingInFiling(waited);
    EXPECT_NE(heldCopy, "");
    EXPECT_NE(waitedCopy, "");
    EXPECT_EQ(host->Call("running").rest, "1");

    AdvanceClock(2000);
    ASSERT_TRUE(host->WaitForCount("cb", "added", filedBefore + 4)) << AllLogs();
    EXPECT_NE(ArchivedIndexes(held), "");
    EXPECT_NE(ArchivedIndexes(waited), "");
    EXPECT_TRUE(std::filesystem::exists(ThumbnailOf(held)));
    EXPECT_TRUE(std::filesystem::exists(ThumbnailOf(waited)));
    EXPECT_EQ(FilesIn(Received() + "/" + UReceivedFileKeeper::kFilingFolder), std::vector<std::string>{});
    EXPECT_FALSE(std::filesystem::exists(temp / UReceivedFileKeeper::kRejectedFolder));
    EXPECT_EQ(host->Call("stop").rest, "1");
    const int status = host->Finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << host->ErrorOutput();
    const std::string log = AllLogs();
    EXPECT_EQ(ServiceLogCount(heldCopy + " is filed after it waited"), 1u) << log;
    EXPECT_EQ(ServiceLogCount(waitedCopy + " is filed after it waited"), 1u) << log;
    EXPECT_EQ(ServiceLogCount("memory ran out while filing"), 1u) << log;
    // Each filed image is told once.
    EXPECT_EQ(host->Select("cb", "added").size(), filedBefore + 4);
}

// Memory runs out as the worker begins a received file it took from the
// queue, before the file is moved into ".filing" (std::bad_alloc, as a
// bounded address space throws it): the file is queued again and filed once
// the back-off's first step is over (2 s on the retry clock the test
// moves), in the host that answered it, never set aside. It stayed where it
// landed, queued no more, until the next start before.
TEST_F(ShortOfResourcesTest, AFileMemoryRanOutForAsItsFilingBeganIsFiledWithoutARestart)
{
    const std::string sop = "1.2.3.295.5.1";
    ASSERT_TRUE(MakeDicoms({Object("x.dcm", sop, "")}));
    ASSERT_NO_FATAL_FAILURE(Serve());
    const std::string place = UPatientArchiveToolForDcmThread::kBeginFilingMemoryPlace;
    ASSERT_EQ(host->Call("fail " + place + "\t1").rest, "1");
    const std::size_t filedBefore = host->Select("cb", "added").size();
    std::string output;
    ASSERT_EQ(Send("-x=", "x.dcm", &output), 0) << output;
    ASSERT_TRUE(AsTheHostAnswers([&] { return ServiceLogCount("memory ran out while filing") == 1; })) << ServiceLog();
    EXPECT_EQ(Failing(place), 0);
    EXPECT_EQ(host->Call("running").rest, "1");
    EXPECT_EQ(ArchivedIndexes(sop), "");

    AdvanceClock(2000);
    ASSERT_TRUE(host->WaitForCount("cb", "added", filedBefore + 1)) << AllLogs();
    EXPECT_NE(ArchivedIndexes(sop), "");
    EXPECT_TRUE(std::filesystem::exists(ThumbnailOf(sop)));
    EXPECT_TRUE(AsTheHostAnswers([&] { return ReceivedFiles().empty(); }))
        << "left: " << ::testing::PrintToString(ReceivedFiles());
    EXPECT_FALSE(std::filesystem::exists(temp / UReceivedFileKeeper::kRejectedFolder));
    EXPECT_EQ(host->Call("stop").rest, "1");
    const int status = host->Finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << host->ErrorOutput();
    EXPECT_EQ(host->Select("cb", "added").size(), filedBefore + 1);
}

struct BeforeTheAnswerCase
{
    const char* name;
    const char* compress;
    const char* proposal;
};

class BeforeTheAnswer : public ShortOfResourcesTest, public ::testing::WithParamInterface<BeforeTheAnswerCase>
{
};

// The store check copies the first frame's stream to read its headers; with
// no memory for it the peer hears 0xA700 and why, nothing is kept, and the
// object sent again is filed.
TEST_P(BeforeTheAnswer, NoMemoryForTheFirstFramesStreamIsOutOfResourcesAndTheObjectSentAgainIsFiled)
{
    const BeforeTheAnswerCase& c = GetParam();
    const std::string sop = "1.2.3.289.4.1";
    ASSERT_TRUE(MakeDicoms({Object("x.dcm", sop, c.compress)}));
    ASSERT_NO_FATAL_FAILURE(Serve());
    ASSERT_EQ(host->Call("fail DICOM frame stream\t1").rest, "1");
    std::string output;
    EXPECT_NE(Send(c.proposal, "x.dcm", &output), 0) << output;
    EXPECT_NE(output.find("DIMSE Status                  : 0xa700"), std::string::npos) << output;
    EXPECT_NE(output.find("(0000,0902) LO [Out of resources: no memory for its stream of "), std::string::npos)
        << output;
    EXPECT_EQ(Failing("DICOM frame stream"), 0);
    EXPECT_EQ(Waiting(), std::vector<std::string>{});

    ASSERT_EQ(Send(c.proposal, "x.dcm", &output), 0) << output;
    ASSERT_TRUE(host->WaitForCount("cb", "added", 1));
    EXPECT_NE(ArchivedIndexes(sop), "");
    EXPECT_TRUE(std::filesystem::exists(ThumbnailOf(sop)));
    EXPECT_FALSE(std::filesystem::exists(temp / UReceivedFileKeeper::kRejectedFolder));
    EXPECT_EQ(host->Call("stop").rest, "1");
    const int status = host->Finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // The reader's line and the answer's, both with the reason.
    const std::string logs = AllLogs();
    EXPECT_NE(logs.find("of " + sop + " is not read now, for want of resources: no memory for its stream of "),
              std::string::npos)
        << logs;
    EXPECT_NE(logs.find("refused " + sop + ": 0xA700 Out of resources: no memory for its stream of "),
              std::string::npos)
        << logs;
    EXPECT_EQ(logs.find(sop + " refused:"), std::string::npos) << logs;
}

INSTANTIATE_TEST_SUITE_P(Codings, BeforeTheAnswer,
                         ::testing::Values(BeforeTheAnswerCase{"jpeg_ls", "jpeg-ls", "-xt"},
                                           BeforeTheAnswerCase{"jpeg_baseline", "jpeg-baseline", "-xy"},
                                           BeforeTheAnswerCase{"rle", "rle", "-xr"}),
                         [](const ::testing::TestParamInfo<BeforeTheAnswerCase>& info) { return info.param.name; });
} // namespace
