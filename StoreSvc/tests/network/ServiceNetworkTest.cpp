// The storage service in a host, reached over the network by DCMTK's tools:
// what storescu sends is filed into the archive and reported, other
// services are refused, a restart takes up a changed port and landing
// folder, nothing received is lost across a restart or a stop, and a stop
// waits for the file being filed; a landing folder changed between two
// runs gives its files to the new one.

#include "CaptureLogOutput.h"
#include "HeapLimit.h"
#include "HostileJpegFrames.h"
#include "OversizedFrames.h"
#include "StoreSvcHostFixture.h"
#include "StoreSvcTestSupport.h"
#include "UArchiveToolForDcm.h"
#include "UImageFilingLock.h"
#include "UPatientArchives.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

using namespace storesvc_host;
using dicom_service_test::FilesIn;
using dicom_service_test::ReadFile;

namespace
{
class ServiceNetworkTest : public StoreSvcHostTest
{
protected:
    // Stops the service and ends the host, which must end cleanly; its log
    // is whole then. Gives every file of the log's folder, each after its
    // path.
    std::string StopAndReadTheLog()
    {
        EXPECT_EQ(host->Call("stop").rest, "1");
        const int status = host->Finish();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        std::string log;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(logFolder))
            if (entry.is_regular_file())
                log += entry.path().string() + "\n" + ReadFile(entry.path().string());
        return log;
    }

    // Makes a task file and a small file (Study, Series and SOP Instance
    // UIDs below `root`: .1 to .3 and .5 to .7), starts serving, holds the
    // worker in the task file and sends the small one, which is received and
    // waits in the received folder.
    void ReceiveWhileTheWorkerIsHeld(const std::string& root)
    {
        ASSERT_TRUE(MakeDicoms({Image("task.dcm", "TASK", root + ".1", root + ".2", root + ".3"),
                                Image("small.dcm", "NET", root + ".5", root + ".6", root + ".7")}));
        StartServing();
        HoldTheWorkerInATaskFile(files + "/task.dcm");
        ASSERT_EQ(Send({files + "/small.dcm"}), 0);
        ASSERT_EQ(Waiting().size(), 1u);
    }

    // The one file set aside in `rejected` and its reason beside it, once
    // the reason is written whole beside the name the file then takes; empty
    // when that never comes to be.
    std::vector<std::string> OneFileSetAside(const std::string& rejected)
    {
        const bool kept = Eventually([&] {
            const std::vector<std::string> there = FilesIn(rejected);
            return there.size() == 2 && there[1] == there[0] + ".txt";
        });
        return kept ? FilesIn(rejected) : std::vector<std::string>();
    }

    // dcmdump of a file's data set; dcmdump's output goes to the test
    // folder, never beside the file into the landing or exam folders.
    std::string Dump(const std::string& path)
    {
        return dicom_service_test::DatasetDump(path, temp / ("dump" + std::to_string(++m_nDumps) + ".txt"));
    }

    // The SOP Class and Instance UIDs of a file's meta header, then of its
    // data set, as dcmdump prints them.
    std::string Names(const std::string& path)
    {
        std::string output;
        EXPECT_EQ(RunPeer({"dcmdump", "-q", "+P", "0002,0002", "+P", "0002,0003", "+P", "0008,0016", "+P",
                           "0008,0018", path},
                          &output),
                  0)
            << output;
        return output;
    }

    // An object the reader refuses: make_dicom.py's options beside its UIDs,
    // storescu's proposal of its transfer syntax and the start of the
    // reader's line that refuses it, given its SOP Instance UID.
    struct RefusedObject
    {
        std::string name;
        std::vector<std::string> options;
        const char* proposal;
        std::function<std::string(const std::string& sop)> refusal;
    };

    // A hostile JPEG or JPEG-LS object: make_dicom.py's options on top of a
    // random 64 x 64 image, storescu's proposal of its transfer syntax, and
    // what the reader's line names it ("JPEG") and says of it.
    struct HostileJpeg
    {
        const char* name;
        std::vector<std::string> options;
        const char* proposal;
        const char* kind;
        std::string reason;
    };
    static std::vector<RefusedObject> ObjectsOf(const std::vector<HostileJpeg>& cases)
    {
        std::vector<RefusedObject> objects;
        for (const HostileJpeg& c : cases)
        {
            std::vector<std::string> options = {"--rows", "64", "--columns", "64", "--pattern", "random"};
            options.insert(options.end(), c.options.begin(), c.options.end());
            objects.push_back({c.name, options, c.proposal,
                               [kind = std::string(c.kind), reason = c.reason](const std::string& sop) {
                                   return "DcmtkPixelDataElement, " + kind + " frame 0 of " + sop + " refused: " +
                                          reason;
                               }});
        }
        return objects;
    }

    // What the reader's line of `object`, of SOP Instance UID `sop`, says
    // after "refused: ".
    static std::string ReasonOf(const RefusedObject& object, const std::string& sop)
    {
        const std::string line = object.refusal(sop);
        const std::size_t at = line.find(" refused: ");
        return at == std::string::npos ? line : line.substr(at + std::strlen(" refused: "));
    }

    // The UID of part `part` of the i-th object of a table (1 study, 2
    // series, 3 the object, 5 the sound one sent after it).
    static std::string PairUid(const std::string& root, std::size_t i, int part)
    {
        return root + "." + std::to_string(i + 1) + "." + std::to_string(part);
    }
    // Each object of the table made, followed by a sound one of the same
    // patient, study and series, and the service started under a heap
    // bound of 256 MB.
    void MakePairsAndServe(const std::vector<RefusedObject>& objects, const std::string& patient,
                           const std::string& root)
    {
        std::vector<std::vector<std::string>> specs;
        for (std::size_t i = 0; i < objects.size(); ++i)
        {
            const std::string tag = patient + "-" + std::to_string(i);
            std::vector<std::string> refused = Image(objects[i].name + ".dcm", tag, PairUid(root, i, 1),
                                                     PairUid(root, i, 2), PairUid(root, i, 3));
            refused.insert(refused.end(), objects[i].options.begin(), objects[i].options.end());
            specs.push_back(refused);
            specs.push_back(Image(objects[i].name + "_next.dcm", tag, PairUid(root, i, 1), PairUid(root, i, 2),
                                  PairUid(root, i, 5)));
        }
        ASSERT_TRUE(MakeDicoms(specs));
        StartServing({std::string(heap_limit::kEnvironmentVariable) + "=256"});
    }

    // A peer sends each refused object (patient `patient`-<n>, Study, Series
    // and SOP Instance UIDs `root`.<n>.1 to .3), each followed by a sound
    // object of the same patient and study (SOP Instance UID `root`.<n>.5),
    // to the host under a heap bound of 256 MB. Each is acknowledged (the
    // reader refuses its frame only as its decoder reads it); the refused
    // object goes to "Rejected" as it was sent, with its reason beside it in
    // the reader's words, the sound one after it is filed at once, nothing
    // of the refused one stays in its exam, and the service's log says why
    // each was refused.
    void ExpectEachSetAsideAndTheNextFiledAtOnce(const std::vector<RefusedObject>& objects, const std::string& patient,
                                                 const std::string& root)
    {
        const auto uid = [&](std::size_t i, int part) { return PairUid(root, i, part); };
        ASSERT_NO_FATAL_FAILURE(MakePairsAndServe(objects, patient, root));

        const std::string rejected = temp / "Rejected";
        std::vector<std::string> filed;
        for (std::size_t i = 0; i < objects.size(); ++i)
        {
            SCOPED_TRACE(objects[i].name);
            std::string output;
            ASSERT_EQ(RunPeer({"storescu", objects[i].proposal, "-aec", "Velmora", "127.0.0.1", std::to_string(port),
                               files + "/" + objects[i].name + ".dcm"},
                              &output),
                      0)
                << output;
            ASSERT_EQ(Send({files + "/" + objects[i].name + "_next.dcm"}), 0);
            ASSERT_TRUE(host->WaitForCount("cb", "added", i + 1));
            filed.push_back(ArchivedIndexes(uid(i, 5)));
            EXPECT_EQ(Added(), filed);
            // The refused object and its reason beside it.
            ASSERT_TRUE(Eventually([&] { return FilesIn(rejected).size() == 2 * (i + 1); }));
            const std::vector<std::string> kept = FilesIn(rejected);
            const std::string ending = uid(i, 3) + ".dcm";
            const auto set = std::find_if(kept.begin(), kept.end(), [&](const std::string& name) {
                return name.size() > ending.size() &&
                       name.compare(name.size() - ending.size(), std::string::npos, ending) == 0;
            });
            ASSERT_NE(set, kept.end());
            EXPECT_EQ(Dump(*set), Dump(files + "/" + objects[i].name + ".dcm"));
            const std::string reason = ReadFile(*set + ".txt");
            EXPECT_NE(reason.find("fail to save the thumbnail for the dcm in the "), std::string::npos) << reason;
            EXPECT_NE(reason.find(": its first frame was refused: " + ReasonOf(objects[i], uid(i, 3))),
                      std::string::npos)
                << reason;
            const std::string exam = FiledPath(ArchivedIndexes(uid(i, 5)), uid(i, 5));
            EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(exam).parent_path() / uid(i, 3)));
        }
        EXPECT_EQ(Sql("SELECT COUNT(*) FROM ExamFilesTable;"), std::to_string(objects.size()) + "\n");
        EXPECT_EQ(Waiting(), std::vector<std::string>{});

        const std::string log = StopAndReadTheLog();
        for (std::size_t i = 0; i < objects.size(); ++i)
            EXPECT_NE(log.find(objects[i].refusal(uid(i, 3))), std::string::npos) << objects[i].name << "\n" << log;
    }

    // The same objects, each of a first frame the reader refuses before its
    // decoder gets it: each is refused at its answer with 0xC000 and an
    // error comment that begins with the reader's reason; nothing of it
    // lands, waits or is set aside, the sound one after it is filed at
    // once, and the service's log says why each was refused.
    void ExpectEachRefusedAtItsAnswerAndTheNextFiled(const std::vector<RefusedObject>& objects,
                                                     const std::string& patient, const std::string& root)
    {
        const auto uid = [&](std::size_t i, int part) { return PairUid(root, i, part); };
        ASSERT_NO_FATAL_FAILURE(MakePairsAndServe(objects, patient, root));

        std::vector<std::string> filed;
        for (std::size_t i = 0; i < objects.size(); ++i)
        {
            SCOPED_TRACE(objects[i].name);
            std::string output;
            EXPECT_NE(RunPeer({"storescu", "-d", objects[i].proposal, "-aec", "Velmora", "127.0.0.1",
                               std::to_string(port), files + "/" + objects[i].name + ".dcm"},
                              &output),
                      0)
                << output;
            EXPECT_EQ(Occurrences(output, "DIMSE Status                  : 0xc000: Error: Cannot understand"), 1u)
                << output;
            // The comment holds 64 characters: the start of the reason.
            const std::string comment = ("First frame: " + ReasonOf(objects[i], uid(i, 3))).substr(0, 61);
            EXPECT_NE(output.find("(0000,0902) LO [" + comment), std::string::npos) << comment << "\n" << output;
            ASSERT_EQ(Send({files + "/" + objects[i].name + "_next.dcm"}), 0);
            ASSERT_TRUE(host->WaitForCount("cb", "added", i + 1));
            filed.push_back(ArchivedIndexes(uid(i, 5)));
            EXPECT_EQ(Added(), filed);
            EXPECT_EQ(Waiting(), std::vector<std::string>{});
        }
        EXPECT_EQ(Sql("SELECT TAG_FileName FROM ExamFilesTable WHERE TAG_FileName LIKE '%.3.DCM';"), "");
        EXPECT_EQ(Sql("SELECT COUNT(*) FROM ExamFilesTable;"), std::to_string(objects.size()) + "\n");
        EXPECT_FALSE(std::filesystem::exists(temp / "Rejected"));

        const std::string log = StopAndReadTheLog();
        for (std::size_t i = 0; i < objects.size(); ++i)
            EXPECT_NE(log.find(objects[i].refusal(uid(i, 3))), std::string::npos) << objects[i].name << "\n" << log;
    }

    // Whether a "cb <name>" line came before the "ret <command>" line.
    bool CameBefore(const std::string& callback, const std::string& command)
    {
        bool seen = false;
        for (const auto& line : host->Lines())
        {
            if (line.kind == "cb" && line.name == callback)
                seen = true;
            if (line.kind == "ret" && line.name == command)
                return seen;
        }
        return false;
    }

private:
    int m_nDumps = 0;
};
} // namespace

TEST_F(ServiceNetworkTest, StorescuFilesAreFiledReportedAndHoldTheDataSetSent)
{
    ASSERT_TRUE(MakeDicoms({Image("a.dcm", "NET-A", "1.2.3.1.1", "1.2.3.1.2", "1.2.3.1.3"),
                            Image("b.dcm", "NET-B", "1.2.3.2.1", "1.2.3.2.2", "1.2.3.2.3")}));
    StartServing();
    ASSERT_EQ(Send({files + "/a.dcm", files + "/b.dcm"}), 0);
    ASSERT_TRUE(host->WaitForCount("cb", "added", 2));

    const std::vector<std::string> added = Added();
    const std::string a = ArchivedIndexes("1.2.3.1.3");
    const std::string b = ArchivedIndexes("1.2.3.2.3");
    // Each file once, with the indexes the archive gave it; two patients.
    EXPECT_EQ(added, (std::vector<std::string>{a, b}));
    EXPECT_NE(a.substr(a.find(' ')), b.substr(b.find(' ')));
    for (const auto& line : host->Select("cb", "added"))
    {
        EXPECT_NE(line.tid, HostThread());
        EXPECT_NE(line.thread, "DllMainThread");
    }
    // The filed copies hold what was sent, and nothing waits in the landing
    // folder any more.
    EXPECT_EQ(Dump(FiledPath(a, "1.2.3.1.3")), Dump(files + "/a.dcm"));
    EXPECT_EQ(Dump(FiledPath(b, "1.2.3.2.3")), Dump(files + "/b.dcm"));
    // Their meta headers name the object sent, as its data set does.
    EXPECT_EQ(Names(FiledPath(a, "1.2.3.1.3")), Names(files + "/a.dcm"));
    EXPECT_EQ(Names(FiledPath(b, "1.2.3.2.3")), Names(files + "/b.dcm"));
    EXPECT_EQ(Waiting(), std::vector<std::string>{});
    EXPECT_EQ(host->Call("stop").rest, "1");
}

// Each object lands under a meta header that names the peer that sent it,
// its calling AE title, in (0002,0016) beside the object's own SOP Class and
// Instance UIDs (the landing files read back with dcmdump while the worker
// is held, then the filed copies). A calling AE title that is no AE value
// (a backslash, which would split it into two) is left out, the object
// still landing and filed.
TEST_F(ServiceNetworkTest, EachObjectLandsUnderAMetaHeaderNamingItsCallingAETitle)
{
    struct Caller
    {
        const char* title;
        // What dcmdump prints of (0002,0016); empty where none is written.
        const char* printed;
    };
    const std::vector<Caller> callers = {
        {"SENDER", "(0002,0016) AE [SENDER]"},
        {"ULTRASOUND-ROOM7", "(0002,0016) AE [ULTRASOUND-ROOM7]"},
        {"ROOM 7", "(0002,0016) AE [ROOM 7]"},
        {"A\\B", ""},
    };
    std::vector<std::vector<std::string>> specs = {Image("task.dcm", "TASK", "1.2.3.36.1", "1.2.3.36.2", "1.2.3.36.3")};
    const auto sop = [](std::size_t i) { return "1.2.3.36.5." + std::to_string(i + 1); };
    for (std::size_t i = 0; i < callers.size(); ++i)
        specs.push_back(Image("sent" + std::to_string(i) + ".dcm", "AE-" + std::to_string(i), "1.2.3.36.5",
                              "1.2.3.36.6", sop(i)));
    ASSERT_TRUE(MakeDicoms(specs));
    StartServing();
    HoldTheWorkerInATaskFile(files + "/task.dcm");
    const auto metaOf = [&](const std::string& path) {
        std::string output;
        EXPECT_EQ(RunPeer({"dcmdump", "-q", "+P", "0002,0016", path}, &output), 0) << output;
        std::string printed = output.substr(0, std::min(output.find(" #"), output.find('\n')));
        while (!printed.empty() && printed.back() == ' ')
            printed.pop_back();
        return printed;
    };
    for (std::size_t i = 0; i < callers.size(); ++i)
    {
        SCOPED_TRACE(callers[i].title);
        std::string output;
        ASSERT_EQ(RunPeer({"storescu", "-aet", callers[i].title, "-aec", "Velmora", "127.0.0.1", std::to_string(port),
                           files + "/sent" + std::to_string(i) + ".dcm"},
                          &output),
                  0)
            << output;
        const std::vector<std::string> waiting = Waiting();
        ASSERT_EQ(waiting.size(), i + 1);
        const auto landed = std::find_if(waiting.begin(), waiting.end(), [&](const std::string& path) {
            return path.ends_with("_" + sop(i) + ".dcm");
        });
        ASSERT_NE(landed, waiting.end());
        EXPECT_EQ(metaOf(*landed), callers[i].printed);
        // The object's own UIDs, as its data set names them.
        EXPECT_EQ(Names(*landed), Names(files + "/sent" + std::to_string(i) + ".dcm"));
        EXPECT_EQ(Dump(*landed), Dump(files + "/sent" + std::to_string(i) + ".dcm"));
    }
    ReleaseTheWorker();
    ASSERT_TRUE(host->WaitForCount("cb", "added", callers.size() + 1));
    for (std::size_t i = 0; i < callers.size(); ++i)
    {
        SCOPED_TRACE(callers[i].title);
        const std::string filed = FiledPath(sop(i));
        ASSERT_FALSE(filed.empty());
        EXPECT_EQ(metaOf(filed), callers[i].printed);
        EXPECT_EQ(Names(filed), Names(files + "/sent" + std::to_string(i) + ".dcm"));
    }
    EXPECT_EQ(Waiting(), std::vector<std::string>{});
    EXPECT_EQ(host->Call("stop").rest, "1");
}

TEST_F(ServiceNetworkTest, FindscuIsRefusedAndStoringStillWorks)
{
    ASSERT_TRUE(MakeDicoms({Image("a.dcm", "NET-F", "1.2.3.3.1", "1.2.3.3.2", "1.2.3.3.3")}));
    StartServing();
    std::string output;
    EXPECT_NE(RunPeer({"findscu", "-aec", "Velmora", "-P", "-k", "QueryRetrieveLevel=PATIENT", "-k", "PatientID",
                       "127.0.0.1", std::to_string(port)},
                      &output),
              0)
        << output;
    EXPECT_EQ(Send({files + "/a.dcm"}), 0);
    ASSERT_TRUE(host->WaitForCount("cb", "added", 1));
    EXPECT_EQ(Added(), std::vector<std::string>{ArchivedIndexes("1.2.3.3.3")});
    EXPECT_EQ(host->Call("stop").rest, "1");
}

TEST_F(ServiceNetworkTest, RestartTakesUpAChangedPortAndLandingFolder)
{
    ASSERT_TRUE(MakeDicoms({Image("a.dcm", "NET-R", "1.2.3.4.1", "1.2.3.4.2", "1.2.3.4.3"),
                            Image("b.dcm", "NET-R", "1.2.3.4.1", "1.2.3.4.2", "1.2.3.4.4")}));
    StartServing();
    ASSERT_EQ(Send({files + "/a.dcm"}), 0);
    ASSERT_TRUE(host->WaitForCount("cb", "added", 1));
    ASSERT_TRUE(std::filesystem::is_directory(landing));

    const int oldPort = port;
    const std::string oldLanding = landing;
    port = dicom_service_test::FreeLoopbackPort();
    ASSERT_NE(port, oldPort);
    landing = temp / "landing2";
    WriteDicomIni({});
    WriteEnvConfig({});
    EXPECT_EQ(host->Call("restart").rest, "1");

    // The new listener comes up on the service thread after the call.
    bool answered = false;
    for (int attempt = 0; attempt < 200 && !answered; ++attempt)
        answered = Echo(port);
    ASSERT_TRUE(answered);
    EXPECT_FALSE(Echo(oldPort));
    ASSERT_EQ(Send({files + "/b.dcm"}), 0);
    ASSERT_TRUE(host->WaitForCount("cb", "added", 2));
    EXPECT_EQ(Added().back(), ArchivedIndexes("1.2.3.4.4"));
    // The old landing folder went with the old manager; the new one is used.
    EXPECT_FALSE(std::filesystem::exists(oldLanding));
    EXPECT_FALSE(std::filesystem::exists(received_folder::Of(oldLanding, dbFolder)));
    EXPECT_TRUE(std::filesystem::is_directory(landing));
    EXPECT_EQ(Waiting(), std::vector<std::string>{});
    EXPECT_EQ(host->Call("stop").rest, "1");
}

// A file received while the worker is held inside a task file waits in the
// received folder; the restart empties the queue, and the new manager finds
// the file there and has it filed.
TEST_F(ServiceNetworkTest, AFileReceivedJustBeforeARestartIsFiledAfterIt)
{
    ASSERT_NO_FATAL_FAILURE(ReceiveWhileTheWorkerIsHeld("1.2.3.5"));
    EXPECT_EQ(host->Call("restart").rest, "1");
    ReleaseTheWorker();

    // The task file and the received one, each once.
    ASSERT_TRUE(host->WaitForCount("cb", "added", 2));
    std::vector<std::string> added = Added();
    std::sort(added.begin(), added.end());
    std::vector<std::string> archived = {ArchivedIndexes("1.2.3.5.3"), ArchivedIndexes("1.2.3.5.7")};
    std::sort(archived.begin(), archived.end());
    EXPECT_EQ(added, archived);
    EXPECT_EQ(Dump(FiledPath(ArchivedIndexes("1.2.3.5.7"), "1.2.3.5.7")), Dump(files + "/small.dcm"));
    EXPECT_EQ(Waiting(), std::vector<std::string>{});
    EXPECT_EQ(host->Call("stop").rest, "1");
    EXPECT_EQ(Added().size(), 2u);
}

// The worker is held inside the file's first progress callback, as if the
// file took long; the stop takes the network side down (the empty landing
// folder goes) and must then wait until the file is filed.
TEST_F(ServiceNetworkTest, StopWaitsForTheFileBeingFiled)
{
    ASSERT_TRUE(MakeDicoms({Image("a.dcm", "HELD", "1.2.3.7.1", "1.2.3.7.2", "1.2.3.7.3")}));
    StartServing();
    HoldTheWorkerInATaskFile(files + "/a.dcm");
    host->Send("stop");
    ASSERT_TRUE(Eventually([&] { return !std::filesystem::exists(landing); }));
    EXPECT_EQ(host->Select("ret", "stop").size(), 0u);
    ReleaseTheWorker();
    ASSERT_TRUE(host->WaitForCount("ret", "stop", 1));
    // The file was finished before the stop returned: its last step, its
    // local-database callback and the task's end all came first.
    EXPECT_TRUE(CameBefore("done", "stop"));
    EXPECT_TRUE(CameBefore("added", "stop"));
    ASSERT_FALSE(host->Select("cb", "progress").empty());
    EXPECT_EQ(host->Select("cb", "progress").back().rest, "100");
    ASSERT_EQ(Added().size(), 1u);
    EXPECT_EQ(Added()[0], ArchivedIndexes("1.2.3.7.3"));
    EXPECT_EQ(ReadFile(FiledPath(Added()[0], "1.2.3.7.3")), ReadFile(files + "/a.dcm"));
}

// The host's filing of an image is held between the copy of its file into
// the exam folder and its record (its progress callback at 75) while a
// second program on the same archive (this test) files another copy of the
// same image, whose RLE frame does not decode: that filing waits for the
// host's, and afterwards the record says filed and the file, its thumbnail
// and its side files are all there, whole. Without the wait the failing
// filing would take the held one's files.
TEST_F(ServiceNetworkTest, AFilingOfTheSameImageInAnotherProgramTakesNothingOfAFilingHeldBeforeItsRecord)
{
    const std::string uid = "1.2.3.41.3";
    std::vector<std::string> twin = Image("twin.dcm", "TWIN", "1.2.3.41.1", "1.2.3.41.2", uid);
    twin.insert(twin.end(), {"--photometric", "RGB", "--frames", "2", "--compress", "rle", "--rle-header",
                             "3,64,100,0x7FFFFFF0"});
    ASSERT_TRUE(MakeDicoms({Image("held.dcm", "TWIN", "1.2.3.41.1", "1.2.3.41.2", uid), twin}));
    StartServing();
    ASSERT_EQ(::mkfifo((temp / "hold.fifo").c_str(), 0600), 0);
    host->Call("hook progress=75 hold");
    host->Send("importfiles " + files + "/held.dcm");
    ASSERT_TRUE(Eventually([&] {
        for (const auto& line : host->Select("cb", "progress"))
            if (line.rest == "75")
                return true;
        return false;
    }));

    bool twinFiled = false;
    {
        ScopedDicomLibrary library;
        ScopedImportConfig config(dbFolder, temp / "ours");
        ScopedCaptureLog log;
        UPatientArchives ours(dbFolder.c_str(), false, nullptr);
        ASSERT_TRUE(ours.IsOpen());
        std::atomic<bool> done{false};
        std::thread filing([&] {
            twinFiled = UArchiveToolForDcm::SaveDcm(nullptr, (files + "/twin.dcm").c_str(), nullptr, &ours);
            done = true;
        });
        const auto waits = [&] {
            for (const CapturedLine& line : log.LinesOf("velmora.StoreSvc"))
                if (line.text.find("waits for another filing of " + uid) != std::string::npos)
                    return true;
            return false;
        };
        const bool endedOrWaits = Eventually([&] { return done.load() || waits(); });
        ReleaseTheWorker();
        filing.join();
        ASSERT_TRUE(endedOrWaits);
    }
    ASSERT_TRUE(host->WaitForCount("cb", "done", 1));
    ASSERT_EQ(Added().size(), 1u);
    EXPECT_EQ(Added()[0], ArchivedIndexes(uid));
    const std::string filed = FiledPath(Added()[0], uid);
    EXPECT_EQ(Dump(filed), Dump(files + "/held.dcm"));
    const std::string folder = filed.substr(0, filed.size() - 4);
    EXPECT_EQ(store_test::Python("import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1])\n"
                                 "print(im.format, im.size[0], im.size[1])",
                                 {folder + "/0.jpg"}),
              "JPEG 32 32\n");
    EXPECT_NE(ReadFile(folder + "/BasicInfo.txt").find("Width=32"), std::string::npos);
    EXPECT_NE(ReadFile(folder + "/DcmRegionPara.xml").find("<DcmRegionInfo"), std::string::npos);
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM ExamFilesTable;"), "1\n");
    // The other copy found the image filed once it could look.
    EXPECT_TRUE(twinFiled);
    EXPECT_EQ(FilesIn(dbFolder + "/" + UImageFilingLock::kFolder), std::vector<std::string>{});
    EXPECT_EQ(host->Call("stop").rest, "1");
}

// A stop drops what is queued; a received file not yet filed waits in the
// landing folder and is filed after the next start.
TEST_F(ServiceNetworkTest, AFileNotYetFiledAtAStopIsFiledAfterTheNextStart)
{
    ASSERT_NO_FATAL_FAILURE(ReceiveWhileTheWorkerIsHeld("1.2.3.8"));
    const std::string workFolder = patTemp + "/DcmFrameworkWork";
    ASSERT_TRUE(std::filesystem::exists(workFolder));
    host->Send("stop");
    // The network side is down once its working folder is gone; the queue
    // is left to the worker, which is let go now.
    ASSERT_TRUE(Eventually([&] { return !std::filesystem::exists(workFolder); }));
    ReleaseTheWorker();
    ASSERT_TRUE(host->WaitForCount("ret", "stop", 1));
    ASSERT_EQ(Added(), std::vector<std::string>{ArchivedIndexes("1.2.3.8.3")});
    const std::vector<std::string> waiting = Waiting();
    ASSERT_EQ(waiting.size(), 1u);
    EXPECT_EQ(Dump(waiting[0]), Dump(files + "/small.dcm"));

    ASSERT_TRUE(StartReporting());
    ASSERT_TRUE(host->WaitForCount("cb", "added", 2));
    const std::string small = ArchivedIndexes("1.2.3.8.7");
    EXPECT_EQ(Added().back(), small);
    EXPECT_EQ(Dump(FiledPath(small, "1.2.3.8.7")), Dump(files + "/small.dcm"));
    EXPECT_EQ(Waiting(), std::vector<std::string>{});
    EXPECT_EQ(host->Call("stop").rest, "1");
}

// Compressed and deflated files, each proposed in its own transfer syntax (storescu
// proposes no compressed syntax unless told, and cannot convert a lossless
// file for a native one), are accepted, filed unchanged and get a baseline
// thumbnail of their decoded frame; a syntax the reader cannot decode is
// refused at negotiation and nothing lands.
TEST_F(ServiceNetworkTest, CompressedFilesAreFiledInTheirSyntaxAndUndecodableOnesRefused)
{
    const struct
    {
        const char* name;
        std::vector<std::string> options;
        const char* proposal;
        const char* syntax;
    } cases[] = {
        {"lossless", {"--compress", "jpeg-lossless"}, "-xs", "JPEG Lossless, Non-hierarchical, 1st Order Prediction"},
        {"lossless16", {"--bits", "16", "--compress", "jpeg-lossless"}, "-xs",
         "JPEG Lossless, Non-hierarchical, 1st Order Prediction"},
        {"jpegls", {"--photometric", "RGB", "--compress", "jpeg-ls"}, "-xt", "JPEG-LS Lossless"},
        {"jpegls_near", {"--compress", "jpeg-ls-near"}, "-xu", "JPEG-LS Lossy (Near-lossless)"},
        {"baseline", {"--compress", "jpeg-baseline"}, "-xy", "JPEG Baseline"},
        {"ybr_rle", {"--photometric", "YBR_FULL", "--pattern", "red", "--compress", "rle"}, "-xr", "RLE Lossless"},
        {"deflated", {"--photometric", "RGB", "--transfer-syntax", "deflate"}, "-xd",
         "Deflated Explicit VR Little Endian"},
    };
    std::vector<std::vector<std::string>> specs;
    int n = 0;
    for (const auto& c : cases)
    {
        const std::string root = "1.2.3.9." + std::to_string(++n);
        std::vector<std::string> options =
            Image(std::string(c.name) + ".dcm", "NET-Z", root + ".1", root + ".2", root + ".3");
        options.insert(options.end(), c.options.begin(), c.options.end());
        specs.push_back(options);
    }
    std::vector<std::string> j2k = Image("j2k.dcm", "NET-J", "1.2.3.9.9.1", "1.2.3.9.9.2", "1.2.3.9.9.3");
    j2k.insert(j2k.end(), {"--encapsulate", "1.2.840.10008.1.2.4.91"});
    specs.push_back(j2k);
    ASSERT_TRUE(MakeDicoms(specs));
    StartServing();

    n = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string output;
        ASSERT_EQ(RunPeer({"storescu", c.proposal, "-aec", "Velmora", "127.0.0.1", std::to_string(port),
                           files + "/" + c.name + ".dcm"},
                          &output),
                  0)
            << output;
        ASSERT_TRUE(host->WaitForCount("cb", "added", static_cast<std::size_t>(++n)));
        const std::string sop = "1.2.3.9." + std::to_string(n) + ".3";
        const std::string filed = FiledPath(ArchivedIndexes(sop), sop);
        // Filed as sent: the same data set in the same transfer syntax.
        const std::string dump = Dump(filed);
        EXPECT_EQ(dump, Dump(files + "/" + c.name + ".dcm"));
        EXPECT_NE(dump.find(std::string("# Used TransferSyntax: ") + c.syntax + "\n"), std::string::npos) << dump;
        // The thumbnail beside it is a baseline JPEG.
        const std::string thumbnail = ReadFile(filed.substr(0, filed.size() - 4) + "/0.jpg");
        ASSERT_GE(thumbnail.size(), 4u);
        EXPECT_EQ(thumbnail.substr(0, 2), "\xFF\xD8");
        EXPECT_NE(thumbnail.find("\xFF\xC0"), std::string::npos);
        EXPECT_EQ(thumbnail.find("\xFF\xC3"), std::string::npos);
    }

    std::string output;
    EXPECT_NE(RunPeer({"storescu", "-xw", "-aec", "Velmora", "127.0.0.1", std::to_string(port), files + "/j2k.dcm"},
                      &output),
              0)
        << output;
    EXPECT_EQ(Waiting(), std::vector<std::string>{});
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM ExamFilesTable WHERE TAG_FileName = '1.2.3.9.9.3.DCM';"), "0\n");
    EXPECT_EQ(host->Call("stop").rest, "1");
}


// JPEG-LS objects as other encoders write them: an application segment after
// the start of the image, fill bytes before the frame and scan headers (here
// put into DCMTK's streams, the offset table and the fragments' padding made
// again). Each is filed as sent, with the very thumbnail its uncompressed
// source gets: its first frame decodes to the source's pixels. An object
// whose stream breaks the syntax (an application segment longer than the
// stream) is refused at its answer, the frame's refusal in the service's
// log, and nothing of it lands or is set aside.
TEST_F(ServiceNetworkTest, JpegLsObjectsWithApplicationSegmentsOrFillBytesAreFiledAndShown)
{
    const struct
    {
        const char* name;
        std::vector<std::string> options;
    } cases[] = {
        {"app", {"--photometric", "RGB", "--frames", "3", "--jpeg-insert", "FFE10008457869660000"}},
        {"fill", {"--photometric", "RGB", "--jpeg-fill", "DA=3"}},
        {"both", {"--frames", "2", "--jpeg-insert", "FFE000100000000000000000000000000000FFFE000568690A",
                  "--jpeg-fill", "F7=2"}},
    };
    std::vector<std::vector<std::string>> specs;
    std::vector<std::string> sent;
    int n = 0;
    for (const auto& c : cases)
    {
        const std::string root = "1.2.3.24." + std::to_string(++n);
        const std::string patient = std::string("LS-") + c.name;
        // The source holds the same pixels uncompressed, as an image of its own.
        std::vector<std::string> source =
            Image(std::string(c.name) + ".source.dcm", patient + "-SOURCE", root + ".11", root + ".12", root + ".13");
        std::vector<std::string> compressed =
            Image(std::string(c.name) + ".dcm", patient, root + ".1", root + ".2", root + ".3");
        for (size_t i = 0; i < c.options.size(); i += 2)
            if (c.options[i] != "--jpeg-insert" && c.options[i] != "--jpeg-fill")
                source.insert(source.end(), {c.options[i], c.options[i + 1]});
        compressed.insert(compressed.end(), {"--compress", "jpeg-ls"});
        compressed.insert(compressed.end(), c.options.begin(), c.options.end());
        specs.push_back(source);
        specs.push_back(compressed);
        sent.push_back(files + "/" + c.name + ".source.dcm");
        sent.push_back(files + "/" + c.name + ".dcm");
    }
    std::vector<std::string> hostile = Image("long.dcm", "LS-LONG", "1.2.3.24.9.1", "1.2.3.24.9.2", "1.2.3.24.9.3");
    hostile.insert(hostile.end(), {"--photometric", "RGB", "--compress", "jpeg-ls", "--jpeg-insert", "FFE1FFFF"});
    specs.push_back(hostile);
    ASSERT_TRUE(MakeDicoms(specs));
    StartServing();

    // Proposed as JPEG-LS Lossless and as stored: each object goes in its own.
    std::vector<std::string> args = {"storescu", "-d", "-xt", "-aec", "Velmora", "127.0.0.1", std::to_string(port)};
    args.insert(args.end(), sent.begin(), sent.end());
    args.push_back(files + "/long.dcm");
    std::string output;
    EXPECT_NE(RunPeer(args, &output), 0) << output;
    EXPECT_EQ(Occurrences(output, "DIMSE Status                  : 0xc000: Error: Cannot understand"), 1u) << output;
    EXPECT_EQ(Occurrences(output, "DIMSE Status                  : 0x0000: Success"), 6u) << output;
    ASSERT_TRUE(host->WaitForCount("cb", "added", 6));
    n = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string root = "1.2.3.24." + std::to_string(++n);
        const std::string filed = FiledPath(ArchivedIndexes(root + ".3"), root + ".3");
        const std::string dump = Dump(filed);
        EXPECT_EQ(dump, Dump(files + "/" + c.name + ".dcm"));
        EXPECT_NE(dump.find("# Used TransferSyntax: JPEG-LS Lossless\n"), std::string::npos) << dump;
        const std::string thumbnail = ReadFile(ThumbnailOf(root + ".3"));
        ASSERT_GE(thumbnail.size(), 4u);
        EXPECT_EQ(thumbnail.substr(0, 2), "\xFF\xD8");
        EXPECT_TRUE(thumbnail == ReadFile(ThumbnailOf(root + ".13")));
    }

    EXPECT_FALSE(std::filesystem::exists(temp / "Rejected"));
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM ExamFilesTable;"), "6\n");
    EXPECT_EQ(Waiting(), std::vector<std::string>{});
    const std::string log = StopAndReadTheLog();
    EXPECT_NE(log.find("DcmtkPixelDataElement, JPEG-LS frame 0 of 1.2.3.24.9.3 refused: a marker segment longer "
                       "than the rest of the stream (at byte 2)"),
              std::string::npos)
        << log;
    EXPECT_NE(output.find("(0000,0902) LO [First frame: a marker segment longer than the rest of the str...]"),
              std::string::npos)
        << output;
    // No frame of the filed objects was refused.
    EXPECT_EQ(Occurrences(log, "JPEG-LS frame"), Occurrences(log, "JPEG-LS frame 0 of 1.2.3.24.9.3 refused")) << log;
}

// Objects the archive could never file get their failure status at once:
// nothing of them lands or waits, and the archive holds no patient without
// an image. A fileable object after them is filed as usual.
TEST_F(ServiceNetworkTest, ObjectsThatCannotBeFiledGetTheirFailureStatusAndLeaveNothing)
{
    ASSERT_TRUE(MakeDicoms({{"--out", files + "/short.dcm", "--rows", "480", "--columns", "640", "--photometric",
                             "RGB", "--pixel-bytes", "300000", "--patient-id", "SHORT", "--sop-uid", "1.2.3.11.1"},
                            {"--out", files + "/slash.dcm", "--patient-id", "SLASH", "--sop-uid", "1.2.3.11/2"},
                            {"--out", files + "/dots.dcm", "--patient-id", "DOTS", "--sop-uid", "1.2.3..11.3"},
                            Image("good.dcm", "GOOD", "1.2.3.11.4", "1.2.3.11.5", "1.2.3.11.6")}));
    StartServing();
    std::string output;
    std::vector<std::string> args = {"storescu", "-d", "-nh", "-aec", "Velmora", "127.0.0.1", std::to_string(port),
                                     files + "/short.dcm", files + "/slash.dcm", files + "/dots.dcm"};
    RunPeer(args, &output);
    EXPECT_EQ(Occurrences(output, "DIMSE Status                  : 0xa900: Error: Data Set does not match SOP Class"),
              3u)
        << output;
    EXPECT_EQ(Occurrences(output, "(0000,0902) LO [SOP Instance UID is not a valid UID]"), 2u) << output;
    EXPECT_EQ(Occurrences(output, "(0000,0902) LO [Pixel data does not fit the image attributes]"), 1u) << output;

    ASSERT_EQ(Send({files + "/good.dcm"}), 0);
    ASSERT_TRUE(host->WaitForCount("cb", "added", 1));
    EXPECT_EQ(Added(), std::vector<std::string>{ArchivedIndexes("1.2.3.11.6")});
    EXPECT_EQ(Waiting(), std::vector<std::string>{});
    EXPECT_FALSE(std::filesystem::exists(temp / "Rejected"));
    EXPECT_EQ(Sql("SELECT TAG_PatientID FROM PatientTable;"), "GOOD\n");
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM PatientTable p WHERE NOT EXISTS (SELECT 1 FROM ExamFilesTable f "
                  "WHERE f.TAG_PatientIndex = p.TAG_PatientIndex);"),
              "0\n");
    EXPECT_EQ(host->Call("stop").rest, "1");
}

// A Basic Text SR (no pixel data, no image attributes) is filed as
// "<SOP Instance UID>.SR" and reads back as it was sent.
TEST_F(ServiceNetworkTest, ATextReportIsFiledAsSrAndReadsBackAsSent)
{
    ASSERT_TRUE(MakeDicoms({{"--out", files + "/report.dcm", "--sr-text", "Liver normal", "--patient-id", "REPORT",
                             "--study-uid", "1.2.3.12.1", "--series-uid", "1.2.3.12.2", "--sop-uid", "1.2.3.12.3"}}));
    StartServing();
    ASSERT_EQ(Send({files + "/report.dcm"}), 0);
    ASSERT_TRUE(host->WaitForCount("cb", "added", 1));
    const std::string row = Sql("SELECT TAG_PatientIndex, TAG_SeriesIndex, TAG_FileName, TAG_FileType FROM "
                                "ExamFilesTable;");
    EXPECT_EQ(row.substr(row.find('|', row.find('|') + 1)), "|1.2.3.12.3.SR|63\n");
    std::istringstream in(row);
    int patient = 0, series = 0;
    char bar = 0;
    in >> patient >> bar >> series;
    const std::string stored =
        dbFolder + "/Patient" + std::to_string(patient) + "/Exam" + std::to_string(series) + "/1.2.3.12.3.SR";
    EXPECT_EQ(Dump(stored), Dump(files + "/report.dcm"));
    EXPECT_NE(Dump(stored).find("Liver normal"), std::string::npos);
    EXPECT_EQ(Waiting(), std::vector<std::string>{});
    EXPECT_EQ(host->Call("stop").rest, "1");
}

// A peer that reuses UIDs sends an object carrying the SOP Instance UID of
// one it sent before into the same series: a structured report with an
// image's, and an image with a report's. The later object is answered
// stored and then set aside, its note naming the UID and the file recorded
// under it; the earlier one keeps its record and its files as they were
// (the report's side files took the place of the image's: a 0 x 0 image of
// one frame).
TEST_F(ServiceNetworkTest, AnObjectOfAUidItsSeriesRecordsUnderAnotherNameIsSetAsideAndTheOtherKeepsItsFiles)
{
    struct Case
    {
        std::vector<std::string> first;
        std::vector<std::string> second;
        std::string uid;
        std::string holder;
    };
    const auto report = [&](const std::string& name, const std::string& patient, const std::string& root) {
        return std::vector<std::string>{"--out",        files + "/" + name, "--sr-text",   "Spleen normal",
                                        "--patient-id", patient,            "--study-uid", root + ".1",
                                        "--series-uid", root + ".2",        "--sop-uid",   root + ".3"};
    };
    const std::vector<Case> cases = {
        {Image("image.dcm", "REUSED-I", "1.2.3.50.1", "1.2.3.50.2", "1.2.3.50.3"),
         report("report.dcm", "REUSED-I", "1.2.3.50"), "1.2.3.50.3", "1.2.3.50.3.DCM"},
        {report("first_report.dcm", "REUSED-R", "1.2.3.51"),
         Image("late_image.dcm", "REUSED-R", "1.2.3.51.1", "1.2.3.51.2", "1.2.3.51.3"), "1.2.3.51.3",
         "1.2.3.51.3.SR"},
    };
    std::vector<std::vector<std::string>> made;
    for (const Case& c : cases)
        made.insert(made.end(), {c.first, c.second});
    ASSERT_TRUE(MakeDicoms(made));
    StartServing();
    const std::string rejected = temp / "Rejected";
    std::size_t setAside = 0;
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(c.holder);
        ASSERT_EQ(Send({c.first[1]}), 0);
        ASSERT_TRUE(host->WaitForCount("cb", "added", i + 1));
        std::istringstream row(Sql("SELECT TAG_PatientIndex, TAG_SeriesIndex FROM ExamFilesTable WHERE "
                                   "TAG_FileName = '" + c.holder + "';"));
        int patient = 0, series = 0;
        char bar = 0;
        ASSERT_TRUE(row >> patient >> bar >> series);
        const std::string examFolder =
            dbFolder + "/Patient" + std::to_string(patient) + "/Exam" + std::to_string(series);
        ASSERT_TRUE(std::filesystem::exists(examFolder + "/" + c.holder));
        const auto before = store_test::TreeState(examFolder);
        std::map<std::string, std::string> bytes;
        for (const std::string& name : store_test::FilesBelow(examFolder))
            bytes[name] = ReadFile(examFolder + "/" + name);

        ASSERT_EQ(Send({c.second[1]}), 0);
        ++setAside;
        ASSERT_TRUE(Eventually([&] { return FilesIn(rejected).size() == 2 * setAside; }));
        std::vector<std::string> notes;
        for (const std::string& path : FilesIn(rejected))
            if (path.size() > 4 && path.compare(path.size() - 4, 4, ".txt") == 0)
                notes.push_back(path);
        ASSERT_EQ(notes.size(), setAside);
        const std::string note = ReadFile(notes.back());
        EXPECT_NE(note.find("the SOP Instance UID " + c.uid + " is taken by " + c.holder + " of its exam"),
                  std::string::npos)
            << note;
        EXPECT_EQ(Dump(notes.back().substr(0, notes.back().size() - 4)), Dump(c.second[1]));
        EXPECT_EQ(store_test::TreeState(examFolder), before);
        for (const auto& [name, content] : bytes)
            EXPECT_EQ(ReadFile(examFolder + "/" + name), content) << name;
        EXPECT_EQ(Sql("SELECT TAG_FileName FROM ExamFilesTable WHERE TAG_FolderName = '" + c.uid + "';"),
                  c.holder + "\n");
    }
    EXPECT_EQ(Added().size(), cases.size());
    EXPECT_EQ(Waiting(), std::vector<std::string>{});
    EXPECT_EQ(host->Call("stop").rest, "1");
}

// An acknowledged object whose filing fails (here its image folder cannot be
// made: a file lies in its way) goes to "Rejected" beside the landing folder
// with its reason, and no later start tries it again.
TEST_F(ServiceNetworkTest, AFileThatFailsAfterItsAnswerIsSetAsideWithItsReasonAndNotRetried)
{
    ASSERT_TRUE(MakeDicoms({Image("a.dcm", "FAILS", "1.2.3.13.1", "1.2.3.13.2", "1.2.3.13.3"),
                            Image("b.dcm", "LATER", "1.2.3.14.1", "1.2.3.14.2", "1.2.3.14.3")}));
    // The first patient's first exam folder: the image folder's name is
    // taken by a file.
    std::filesystem::create_directories(dbFolder + "/Patient1/Exam1");
    dicom_service_test::WriteFile(dbFolder + "/Patient1/Exam1/1.2.3.13.3", "in the way");
    StartServing();
    ASSERT_EQ(Send({files + "/a.dcm"}), 0);
    const std::string rejected = temp / "Rejected";
    const std::vector<std::string> kept = OneFileSetAside(rejected);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_NE(kept[0].find("_1.2.3.13.3.dcm"), std::string::npos) << kept[0];
    EXPECT_EQ(kept[1], kept[0] + ".txt");
    EXPECT_EQ(Dump(kept[0]), Dump(files + "/a.dcm"));
    const std::string reason = ReadFile(kept[1]);
    EXPECT_EQ(reason.find(kept[0].substr(rejected.size() + 1) + ": StoreSvc-UArchiveToolForDcm::SaveImg, "), 0u)
        << reason;
    EXPECT_NE(reason.find("fail to create folder " + dbFolder + "/Patient1/Exam1/1.2.3.13.3"), std::string::npos) << reason;
    EXPECT_NE(reason.find("StoreSvc-UArchiveToolForDcm::SaveDcm, SaveImg failed"), std::string::npos) << reason;
    EXPECT_EQ(Waiting(), std::vector<std::string>{});
    EXPECT_EQ(host->Call("stop").rest, "1");

    // The next start finds nothing to file; what arrives then is filed, the
    // set-aside file stays as it is.
    ASSERT_TRUE(StartReporting());
    ASSERT_EQ(Send({files + "/b.dcm"}), 0);
    ASSERT_TRUE(host->WaitForCount("cb", "added", 1));
    EXPECT_EQ(Added(), std::vector<std::string>{ArchivedIndexes("1.2.3.14.3")});
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM ExamFilesTable;"), "1\n");
    EXPECT_EQ(FilesIn(rejected), kept);
    EXPECT_EQ(ReadFile(kept[1]), reason);
    EXPECT_EQ(host->Call("stop").rest, "1");
}

// A peer sends a sound object, a JPEG Lossless object whose frame holds a
// TEM marker right after its JFIF segment (DCMTK's decoder, looking for the
// precision, would never get past it) and another sound object, in one
// association, told not to stop at a refusal. The reader refuses the hostile
// frame before any decoder gets it, so the object is refused at its answer
// with the reader's reason, nothing of it lands or is set aside, and both
// sound objects are filed at once.
TEST_F(ServiceNetworkTest, AJpegFrameTheDecoderCannotGetThroughIsRefusedAtItsAnswerAndTheNextObjectIsFiled)
{
    std::vector<std::string> hostile = Image("tem.dcm", "TEM", "1.2.3.21.1", "1.2.3.21.2", "1.2.3.21.3");
    hostile.insert(hostile.end(), {"--compress", "jpeg-lossless", "--jpeg-insert", "FF01"});
    ASSERT_TRUE(MakeDicoms({Image("a.dcm", "SOUND-A", "1.2.3.20.1", "1.2.3.20.2", "1.2.3.20.3"), hostile,
                            Image("b.dcm", "SOUND-B", "1.2.3.22.1", "1.2.3.22.2", "1.2.3.22.3")}));
    StartServing();
    std::string output;
    RunPeer({"storescu", "-d", "-nh", "-xs", "-aec", "Velmora", "127.0.0.1", std::to_string(port), files + "/a.dcm",
             files + "/tem.dcm", files + "/b.dcm"},
            &output);
    EXPECT_EQ(Occurrences(output, "DIMSE Status                  : 0xc000: Error: Cannot understand"), 1u) << output;
    EXPECT_NE(output.find("(0000,0902) LO [First frame: a TEM marker before the frame header, which the ...]"),
              std::string::npos)
        << output;
    ASSERT_TRUE(host->WaitForCount("cb", "added", 2));
    EXPECT_EQ(Added(), (std::vector<std::string>{ArchivedIndexes("1.2.3.20.3"), ArchivedIndexes("1.2.3.22.3")}));
    EXPECT_EQ(Sql("SELECT TAG_FileName FROM ExamFilesTable ORDER BY 1;"), "1.2.3.20.3.DCM\n1.2.3.22.3.DCM\n");
    EXPECT_FALSE(std::filesystem::exists(temp / "Rejected"));
    EXPECT_EQ(Waiting(), std::vector<std::string>{});

    // Why the frame was refused, in the service's log.
    const std::string log = StopAndReadTheLog();
    EXPECT_NE(log.find("DcmtkPixelDataElement, JPEG frame 0 of 1.2.3.21.3 refused: a TEM marker before the frame "
                       "header, which the decoder's search for the precision never passes (at byte 20)"),
              std::string::npos)
        << log;
}

// A peer sends JPEG and JPEG-LS objects whose frame header disagrees with the
// image (larger and smaller), images larger than their stream can code,
// frames of more scans than an encoder writes, a 12-bit extended stream
// whose header says 16 bits and an 8-bit colour stream in an image of 16
// bits allocated, each followed by a sound object. The reader refuses each
// frame before the toolkit's decoder gets it, so each object is refused at
// its answer, saying why, and the sound object after it is filed at once.
// The host runs under a heap bound of a few hundred megabytes: a decoder
// that built what a frame claims (gigabytes, for minutes) would end it.
TEST_F(ServiceNetworkTest, JpegFramesThatDisagreeWithTheirImageAreRefusedAndTheNextObjectIsFiledAtOnce)
{
    const auto says = hostile_jpeg::FrameHeaderSays;
    const std::vector<std::string> progressive = hostile_jpeg::ProgressiveUnderTheBaselineLabel();
    const auto with = hostile_jpeg::With;
    const std::vector<HostileJpeg> cases = {
        {"progressive_larger", with(progressive, {"--jpeg-frame-size", "32768,32768"}), "-xy", "JPEG",
         says(32768, 32768, 1, 8, 64, 64, 1, 8)},
        {"separate_scans_larger",
         {"--rows", "48", "--photometric", "RGB", "--compress", "jpeg-separate-scans", "--jpeg-frame-size",
          "16384,16384"},
         "-xy", "JPEG", says(16384, 16384, 3, 8, 48, 64, 3, 8)},
        {"baseline_smaller", {"--photometric", "RGB", "--compress", "jpeg-baseline", "--jpeg-frame-size", "32,32"},
         "-xy", "JPEG", says(32, 32, 3, 8, 64, 64, 3, 8)},
        {"lossless_smaller", {"--compress", "jpeg-lossless", "--jpeg-frame-size", "32,32"}, "-xs", "JPEG",
         says(32, 32, 1, 8, 64, 64, 1, 8)},
        {"grey_stream_in_colour",
         {"--compress", "jpeg-baseline", "--override", "00280002=US:3", "--override", "00280004=CS:RGB"}, "-xy",
         "JPEG", says(64, 64, 1, 8, 64, 64, 3, 8)},
        {"jpeg_ls_larger", {"--compress", "jpeg-ls", "--jpeg-frame-size", "32768,32768"}, "-xt", "JPEG-LS",
         says(32768, 32768, 1, 8, 64, 64, 1, 8)},
        {"jpeg_ls_smaller", {"--compress", "jpeg-ls", "--jpeg-frame-size", "32,32"}, "-xt", "JPEG-LS",
         says(32, 32, 1, 8, 64, 64, 1, 8)},
        {"image_larger_than_its_stream",
         {"--rows", "96", "--columns", "128", "--compress", "jpeg-baseline", "--override", "00280010=US:32768",
          "--override", "00280011=US:32768"},
         "-xy", "JPEG", says(96, 128, 1, 8, 32768, 32768, 1, 8)},
        {"image_and_frame_larger_than_their_stream",
         with(progressive, {"--jpeg-frame-size", "16384,16384", "--override", "00280010=US:16384", "--override",
                            "00280011=US:16384"}),
         "-xy", "JPEG", "its frame header says rows 16384, columns 16384, more than its "},
        {"progressive_501_scans", with(progressive, {"--jpeg-scans", "501"}), "-xy", "JPEG",
         "more scans than any encoder writes (at byte "},
        {"progressive_5000_empty_scans", with(progressive, {"--jpeg-extra-scans", "5000"}), "-xy", "JPEG",
         "more scans than any encoder writes (at byte "},
        {"extended_declaring_16_bits",
         {"--bits", "16", "--bits-stored", "12", "--compress", "jpeg-extended", "--jpeg-precision", "16"}, "-xx",
         "JPEG", "precision 16 is no lossy JPEG precision (8 or 12)"},
        {"colour_of_8_bits_in_16_allocated",
         {"--photometric", "RGB", "--compress", "jpeg-baseline", "--override", "00280100=US:16", "--override",
          "00280101=US:8", "--override", "00280102=US:7"},
         "-xy", "JPEG", says(64, 64, 3, 8, 64, 64, 3, 16)},
    };
    ExpectEachRefusedAtItsAnswerAndTheNextFiled(ObjectsOf(cases), "JPEG", "1.2.3.30");
}

// JPEG-LS preset segments on which a decoder stops on an assertion (the
// toolkit's bundled one on both, CharLS on the second, in the decoder
// program that reads for the service's host) pass the reader's checks:
// only the decoder program refuses them, as it decodes. Each object is
// acknowledged and set aside with the decoder's reason, the host lives, and
// the sound object after it is filed at once.
TEST_F(ServiceNetworkTest, JpegLsFramesTheDecoderStopsOnAreSetAsideWithItsReasonAndTheNextObjectIsFiled)
{
    const std::vector<HostileJpeg> cases = {
        {"jpeg_ls_preset_out_of_range", hostile_jpeg::PresetOutOfRange(), "-xu", "JPEG-LS",
         hostile_jpeg::kPresetOutOfRangeSays},
        {"jpeg_ls_preset_inside_the_ranges", hostile_jpeg::PresetInsideTheRanges(), "-xu", "JPEG-LS",
         hostile_jpeg::kPresetInsideTheRangesSays},
    };
    ExpectEachSetAsideAndTheNextFiledAtOnce(ObjectsOf(cases), "PRESET", "1.2.3.33");
}

// A peer sends RLE and JPEG-LS objects of a few kilobytes whose image claims
// 268 MB to 2 GB (a frame past the decoded bound, or an RLE segment of a few
// bytes for 268 million samples), each followed by a sound object. The
// reader refuses each frame before the thumbnail's buffer of the claimed
// size would be made, so each is refused at its answer with the reader's
// reason, and the sound object after it is filed at once. The host runs
// under a heap bound of 256 MB, less than any claimed frame: a buffer of one
// would end it.
TEST_F(ServiceNetworkTest, FramesThatClaimMoreThanTheirStreamsHoldAreRefusedAndTheNextObjectIsFiledAtOnce)
{
    std::vector<oversized_frames::Case> cases;
    for (const oversized_frames::Case& c : oversized_frames::Cases())
        if (c.proposal != nullptr)
            cases.push_back(c);
    ASSERT_EQ(cases.size(), 4u);
    std::vector<RefusedObject> objects;
    for (const oversized_frames::Case& c : cases)
    {
        std::vector<std::string> options = {"--pattern", "random"};
        options.insert(options.end(), c.options.begin(), c.options.end());
        objects.push_back(
            {c.name, options, c.proposal, [c](const std::string& sop) { return oversized_frames::Refusal(c, sop); }});
    }
    ExpectEachRefusedAtItsAnswerAndTheNextFiled(objects, "BIG", "1.2.3.31");
}

// A peer sends objects whose first frame is cut short, as a transfer that
// lost its end leaves it: RLE (one grey segment cut inside its runs, its
// header whole and its one offset inside; a colour loop and a 16-bit image
// whose last segment is cut) beside the same cut in JPEG-LS, baseline and
// lossless JPEG, each followed by a sound object. The reader refuses each
// first frame before a decoder fills the rest of it (the RLE decoder with
// black), so each object is refused at its answer with 0xC000 and the
// reader's reason, nothing of it is filed, and the sound one after it is.
TEST_F(ServiceNetworkTest, ObjectsWhoseFirstFrameIsCutShortAreRefusedAtTheirAnswerInEveryCoding)
{
    const std::vector<HostileJpeg> cases = {
        {"rle_cut_to_40", {"--compress", "rle", "--frame-cut", "40"}, "-xr", "RLE", "its RLE segment 0 codes "},
        {"rle_colour_loop_cut_to_90", {"--frames", "3", "--photometric", "RGB", "--compress", "rle", "--frame-cut", "90"},
         "-xr", "RLE", "its RLE segment 2 codes "},
        {"rle_16_bits_cut_to_90", {"--bits", "16", "--compress", "rle", "--frame-cut", "90"}, "-xr", "RLE",
         "its RLE segment 1 codes "},
        {"jpeg_ls_cut_to_40", {"--compress", "jpeg-ls", "--frame-cut", "40"}, "-xt", "JPEG-LS",
         "the stream holds no end-of-image marker"},
        {"baseline_cut_to_40", {"--compress", "jpeg-baseline", "--frame-cut", "40"}, "-xy", "JPEG",
         "the stream ends before its end-of-image marker (at byte "},
        {"lossless_cut_to_40", {"--compress", "jpeg-lossless", "--frame-cut", "40"}, "-xs", "JPEG",
         "the stream ends before its end-of-image marker (at byte "},
    };
    ExpectEachRefusedAtItsAnswerAndTheNextFiled(ObjectsOf(cases), "CUT", "1.2.3.34");
}

// Whole RLE objects of 8 and 16 bits, of 1 and 3 samples (interleaved and by
// plane), of segments of odd length with their pad byte, and loops: each is
// filed as it was sent, and its thumbnail is the one of the same image sent
// uncompressed.
TEST_F(ServiceNetworkTest, WholeRleObjectsOfEveryLayoutAreFiledWithTheThumbnailOfTheirImage)
{
    struct Layout
    {
        const char* name;
        std::vector<std::string> options;
    };
    const std::vector<Layout> layouts = {
        {"grey_odd", {"--rows", "3", "--columns", "8"}},
        {"grey_16_odd", {"--rows", "3", "--columns", "8", "--bits", "16"}},
        {"rgb", {"--photometric", "RGB"}},
        {"rgb_by_plane_odd", {"--rows", "3", "--columns", "8", "--photometric", "RGB", "--planar", "1"}},
        {"rgb_16", {"--photometric", "RGB", "--bits", "16", "--bits-stored", "12"}},
        {"grey_loop", {"--frames", "3", "--rows", "33", "--columns", "47"}},
    };
    std::vector<std::vector<std::string>> specs;
    std::vector<std::string> sent;
    const auto uid = [](std::size_t i, int part) { return "1.2.3.35." + std::to_string(i + 1) + "." + std::to_string(part); };
    for (std::size_t i = 0; i < layouts.size(); ++i)
    {
        for (const bool rle : {true, false})
        {
            const std::string name = std::string(layouts[i].name) + (rle ? "_rle.dcm" : ".dcm");
            std::vector<std::string> options =
                Image(name, "RLE-" + std::to_string(i), uid(i, 1), uid(i, 2), uid(i, rle ? 3 : 4));
            options.insert(options.end(), {"--pattern", "random"});
            options.insert(options.end(), layouts[i].options.begin(), layouts[i].options.end());
            if (rle)
                options.insert(options.end(), {"--compress", "rle"});
            specs.push_back(options);
            sent.push_back(files + "/" + name);
        }
    }
    ASSERT_TRUE(MakeDicoms(specs));
    StartServing();
    std::string output;
    std::vector<std::string> args = {"storescu", "-xr", "-aec", "Velmora", "127.0.0.1", std::to_string(port)};
    args.insert(args.end(), sent.begin(), sent.end());
    ASSERT_EQ(RunPeer(args, &output), 0) << output;
    ASSERT_TRUE(host->WaitForCount("cb", "added", sent.size()));
    for (std::size_t i = 0; i < layouts.size(); ++i)
    {
        SCOPED_TRACE(layouts[i].name);
        const std::string filed = FiledPath(uid(i, 3));
        ASSERT_FALSE(filed.empty());
        const std::string dump = Dump(filed);
        EXPECT_EQ(dump, Dump(sent[2 * i]));
        EXPECT_NE(dump.find("# Used TransferSyntax: RLE Lossless"), std::string::npos) << dump;
        const std::string thumbnail = ReadFile(ThumbnailOf(uid(i, 3)));
        ASSERT_GE(thumbnail.size(), 4u);
        EXPECT_EQ(thumbnail.substr(0, 2), "\xFF\xD8");
        EXPECT_TRUE(thumbnail == ReadFile(ThumbnailOf(uid(i, 4))));
    }
    EXPECT_FALSE(std::filesystem::exists(temp / "Rejected"));
    EXPECT_EQ(Waiting(), std::vector<std::string>{});
    EXPECT_EQ(host->Call("stop").rest, "1");
}

// A process that ended while it filed a received file (a crash on that file,
// or a kill) leaves it in its folder's ".filing" (the landing folder's, in
// a build before received folders): it was answered stored, so the next
// start files it again, once. One whose second filing
// did not finish either (in ".filing-again") is set aside with a note that
// says so, so that a file that ends the filing cannot do it at every start.
// What waits beside them is filed too.
TEST_F(ServiceNetworkTest, AFileLeftBeingFiledIsFiledAgainOnceAtTheNextStart)
{
    const struct
    {
        const char* fixture;
        const char* uid;
        std::string left;
        bool filed;
    } cases[] = {
        {"crash.dcm", "1.2.3.15.3", ".filing/00000001_1.2.3.15.3.dcm", true},
        {"twice.dcm", "1.2.3.40.3", ".filing-again/00000003_1.2.3.40.3.dcm", false},
        {"wait.dcm", "1.2.3.16.3", "00000002_1.2.3.16.3.dcm", true},
    };
    ASSERT_TRUE(MakeDicoms({Image("crash.dcm", "CRASH", "1.2.3.15.1", "1.2.3.15.2", "1.2.3.15.3"),
                            Image("twice.dcm", "TWICE", "1.2.3.40.1", "1.2.3.40.2", "1.2.3.40.3"),
                            Image("wait.dcm", "WAIT", "1.2.3.16.1", "1.2.3.16.2", "1.2.3.16.3")}));
    int filed = 0;
    for (const auto& c : cases)
    {
        const std::filesystem::path left = landing + "/" + c.left;
        std::filesystem::create_directories(left.parent_path());
        std::filesystem::copy_file(files + "/" + c.fixture, left);
        filed += c.filed ? 1 : 0;
    }
    StartServing();
    ASSERT_TRUE(host->WaitForCount("cb", "added", filed));
    std::vector<std::string> expected;
    const std::string rejected = temp / "Rejected";
    std::vector<std::string> setAside;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.left);
        const std::string name = std::filesystem::path(c.left).filename().string();
        if (c.filed)
        {
            expected.push_back(ArchivedIndexes(c.uid));
            EXPECT_EQ(Dump(FiledPath(ArchivedIndexes(c.uid), c.uid)), Dump(files + "/" + c.fixture));
            continue;
        }
        EXPECT_EQ(Sql("SELECT COUNT(*) FROM ExamFilesTable WHERE TAG_FolderName = '" + std::string(c.uid) + "';"),
                  "0\n");
        EXPECT_EQ(ReadFile(rejected + "/" + name + ".txt"),
                  name + ": Filing did not finish: the launcher or the storage service filing it"
                         " ended while filing it, and again when it was filed once more at the next start\n");
        EXPECT_EQ(ReadFile(rejected + "/" + name), ReadFile(files + "/" + c.fixture));
        setAside.insert(setAside.end(), {rejected + "/" + name, rejected + "/" + name + ".txt"});
    }
    std::vector<std::string> added = Added();
    std::sort(added.begin(), added.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(added, expected);
    EXPECT_EQ(FilesIn(rejected), setAside);
    EXPECT_EQ(ReceivedFiles(), std::vector<std::string>{});
    EXPECT_FALSE(std::filesystem::exists(landing + "/.filing"));
    EXPECT_FALSE(std::filesystem::exists(landing + "/.filing-again"));
    EXPECT_EQ(host->Call("stop").rest, "1");
}

// The worker is held inside a task file while two received files wait in
// the received folder; a restart moves the landing folder, and with it the
// received folder. Every object that
// was acknowledged, before the restart and after it, is filed exactly once.
TEST_F(ServiceNetworkTest, ARestartWithAMovedLandingFolderFilesEveryAcknowledgedObjectOnce)
{
    ASSERT_TRUE(MakeDicoms({Image("second.dcm", "NET2", "1.2.3.17.5", "1.2.3.17.6", "1.2.3.17.8"),
                            Image("after.dcm", "NET3", "1.2.3.17.5", "1.2.3.17.6", "1.2.3.17.9")}));
    ASSERT_NO_FATAL_FAILURE(ReceiveWhileTheWorkerIsHeld("1.2.3.17"));
    ASSERT_EQ(Send({files + "/second.dcm"}), 0);
    ASSERT_EQ(Waiting().size(), 2u);

    const std::string oldLanding = landing;
    landing = temp / "moved/landing";
    WriteEnvConfig({});
    EXPECT_EQ(host->Call("restart").rest, "1");
    // The new manager is up once the old folder's files are in the new one
    // and it listens.
    ASSERT_TRUE(Eventually([&] { return Waiting().size() == 2; }));
    bool answered = false;
    for (int attempt = 0; attempt < 200 && !answered; ++attempt)
        answered = Echo(port);
    ASSERT_TRUE(answered);
    ReleaseTheWorker();
    ASSERT_EQ(Send({files + "/after.dcm"}), 0);

    ASSERT_TRUE(host->WaitForCount("cb", "added", 4));
    std::vector<std::string> added = Added();
    std::sort(added.begin(), added.end());
    std::vector<std::string> archived;
    for (const char* sop : {"1.2.3.17.3", "1.2.3.17.7", "1.2.3.17.8", "1.2.3.17.9"})
    {
        EXPECT_EQ(Sql("SELECT COUNT(*) FROM ExamFilesTable WHERE TAG_FileName = '" + std::string(sop) + ".DCM';"),
                  "1\n")
            << sop;
        archived.push_back(ArchivedIndexes(sop));
    }
    std::sort(archived.begin(), archived.end());
    EXPECT_EQ(added, archived);
    EXPECT_EQ(Dump(FiledPath(ArchivedIndexes("1.2.3.17.7"), "1.2.3.17.7")), Dump(files + "/small.dcm"));
    EXPECT_EQ(Dump(FiledPath(ArchivedIndexes("1.2.3.17.8"), "1.2.3.17.8")), Dump(files + "/second.dcm"));
    EXPECT_FALSE(std::filesystem::exists(oldLanding));
    EXPECT_FALSE(std::filesystem::exists(received_folder::Of(oldLanding, dbFolder)));
    EXPECT_EQ(Waiting(), std::vector<std::string>{});
    EXPECT_FALSE(std::filesystem::exists(temp / "Rejected"));
    EXPECT_FALSE(std::filesystem::exists(temp / "moved/Rejected"));
    // A later run takes over from the folder used now.
    EXPECT_EQ(ReadFile(temp / "StoreSvcState.ini"),
              "[LandingFolder]\nLastUsed=" + landing + "\nReceived=" + Received() + "\n");
    EXPECT_EQ(host->Call("stop").rest, "1");
    EXPECT_EQ(Added().size(), 4u);
}

// A received file waits in ".filing" of the received folder for its image,
// which another filing holds, as a restart moves the landing folder: the old
// received folder stays held and recorded as a former one while the file
// waits there, and the host is killed before the file is filed. The next
// start takes the file over from the former received folder and files it,
// once; the old folder goes, and the record names it no more.
TEST_F(ServiceNetworkTest, AKillAfterARestartMovedTheLandingFolderLosesNoFileOfTheOldReceivedFolder)
{
    const std::string sop = "1.2.3.20.3";
    ASSERT_TRUE(MakeDicoms({Image("held.dcm", "FORMER", "1.2.3.20.1", "1.2.3.20.2", sop)}));
    StartServing();
    ASSERT_NO_FATAL_FAILURE(SendWithItsFilingHeld(false, std::string(), files + "/held.dcm", sop));
    const std::string oldReceived = Received();
    landing = temp / "moved/landing";
    WriteEnvConfig({});
    EXPECT_EQ(host->Call("restart").rest, "1");
    ASSERT_TRUE(Eventually([&] { return Echo(port); }));
    ASSERT_NE(Received(), oldReceived);
    EXPECT_EQ(FilesIn(oldReceived + "/.filing").size(), 1u) << "it waits where the worker holds it";
    EXPECT_EQ(ReadFile(temp / "StoreSvcState.ini"), "[LandingFolder]\nLastUsed=" + landing + "\nReceived=" +
                                                         Received() + "\nFormer=" + oldReceived + "\n");

    host.reset();
    LetTheFilingGo();
    StartServing();
    ASSERT_TRUE(host->WaitForCount("cb", "added", 1)) << AllLogs();
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM ExamFilesTable WHERE TAG_FileName = '" + sop + ".DCM';"), "1\n");
    EXPECT_EQ(Dump(FiledPath(sop)), Dump(files + "/held.dcm"));
    EXPECT_TRUE(AsTheHostAnswers([&] { return ReceivedFiles().empty(); }));
    EXPECT_FALSE(std::filesystem::exists(oldReceived));
    EXPECT_FALSE(std::filesystem::exists(temp / "Rejected"));
    EXPECT_EQ(ReadFile(temp / "StoreSvcState.ini"),
              "[LandingFolder]\nLastUsed=" + landing + "\nReceived=" + Received() + "\n");
    EXPECT_EQ(host->Call("stop").rest, "1");
}

// A received file waits in the received folder when the service stops, and
// a file of the landing folder's filing (as a build before received folders
// left it) was being filed when the process ended. The landing folder is
// changed before the next process starts the service: both are filed from
// the new received folder (the interrupted one filed again, its one more
// filing), and the old folders go.
TEST_F(ServiceNetworkTest, ALandingFolderChangedBetweenTwoRunsGivesUpItsFiles)
{
    ASSERT_NO_FATAL_FAILURE(ReceiveWhileTheWorkerIsHeld("1.2.3.18"));
    ASSERT_TRUE(MakeDicoms({Image("cut.dcm", "CUT", "1.2.3.19.1", "1.2.3.19.2", "1.2.3.19.3")}));
    const std::string workFolder = patTemp + "/DcmFrameworkWork";
    host->Send("stop");
    ASSERT_TRUE(Eventually([&] { return !std::filesystem::exists(workFolder); }));
    ReleaseTheWorker();
    ASSERT_TRUE(host->WaitForCount("ret", "stop", 1));
    ASSERT_EQ(Added(), std::vector<std::string>{ArchivedIndexes("1.2.3.18.3")});
    ASSERT_EQ(Waiting().size(), 1u);
    for (const auto& failure : host->Failures())
        ADD_FAILURE() << failure;
    const int status = host->Finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "host status " << status;
    EXPECT_EQ(SanitizerReport(), "");
    host.reset();
    std::filesystem::remove(temp / "hold.fifo");
    std::filesystem::create_directories(landing + "/.filing");
    std::filesystem::copy_file(files + "/cut.dcm", landing + "/.filing/00000009_1.2.3.19.3.dcm");

    const std::string oldLanding = landing;
    landing = temp / "moved/landing";
    WriteEnvConfig({});
    StartServing();
    ASSERT_TRUE(host->WaitForCount("cb", "added", 2));
    const std::string small = ArchivedIndexes("1.2.3.18.7");
    const std::string cut = ArchivedIndexes("1.2.3.19.3");
    std::vector<std::string> added = Added();
    std::sort(added.begin(), added.end());
    std::vector<std::string> expected = {small, cut};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(added, expected);
    EXPECT_EQ(Dump(FiledPath(small, "1.2.3.18.7")), Dump(files + "/small.dcm"));
    EXPECT_EQ(Dump(FiledPath(cut, "1.2.3.19.3")), Dump(files + "/cut.dcm"));
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM ExamFilesTable;"), "3\n");
    EXPECT_FALSE(std::filesystem::exists(oldLanding));
    EXPECT_FALSE(std::filesystem::exists(received_folder::Of(oldLanding, dbFolder)));
    EXPECT_EQ(ReceivedFiles(), std::vector<std::string>{});
    EXPECT_FALSE(std::filesystem::exists(temp / "Rejected"));
    EXPECT_FALSE(std::filesystem::exists(temp / "moved/Rejected"));
    EXPECT_EQ(ReadFile(temp / "StoreSvcState.ini"),
              "[LandingFolder]\nLastUsed=" + landing + "\nReceived=" + Received() + "\n");
    EXPECT_EQ(host->Call("stop").rest, "1");
    EXPECT_EQ(Added().size(), 2u);
}
