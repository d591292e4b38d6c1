// Every call of the storage service's paths failed in turn, one family of
// calls and one errno at a time (CallFaultLoop.h): a plain host of the
// library under libfiu's preload and the project's layer over it, sent to
// with DCMTK's storescu. A path is run once for N = 1, 2, ... with the Nth
// call of the family failed, until a run makes fewer than N such calls.
//
// After each run the fault is lifted (the retry clock, which the test holds
// still, is moved on past the back-offs) and what the run left is checked:
// a valid object is never answered 0xC000 nor set aside, the host lives,
// every object answered "stored" is filed exactly once (one record, its
// file whole beside its side files), an object refused or left unanswered
// is filed once when it is sent again, an import ends with its done
// callback and is either reported filed to its host (the local-database
// callback) and filed once, or reported failed with its cause said and
// nothing of it filed (its host, who started it, imports it again), nothing
// is left half-made or
// astray in the received folder, the landing folder, the archive or the
// temporary folder, and
// every text a failure showed (the answer's comment, the service's log)
// names the cause in the system's words.
//
// The paths:
//   receive   the association's calls up to its answer and its end (every
//             thread but the filing worker's);
//   filing    the filing worker's calls for the object received;
//   recovery  a start that finds a file a killed host left in ".filing" and
//             one waiting in its received folder, each start on the same
//             archive
//             (RecoveryThreads);
//   import    ImportDcmFiles of a file of the host's (every thread).

#include "ArchiveAfterFaults.h"
#include "CallFaultLoop.h"
#include "ReceivedFolderSupport.h"
#include "StoreSvcHostFixture.h"
#include "UReceivedFileKeeper.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

using namespace storesvc_host;
namespace cf = call_faults;
using cf::ReadAll;
namespace fs = std::filesystem;

namespace
{
// The threads whose calls a path counts (call_faults::Control::Arm). The
// filing worker's name is taken by the threads it starts; the Qt event
// loop's own waits and wake-ups (glib's) are no call of any path.
constexpr const char* kReceivingThreads = "!UPatientArchive*,!JpegLsSpawner,@libglib-2.0.so.0";
constexpr const char* kFilingThreads = "UPatientArchive*,JpegLsSpawner";
constexpr const char* kEveryThread = "@libglib-2.0.so.0";

// A start's recovery: the worker's filing of what was left, and, for the
// families whose calls find and move what was left (its listings and
// names), every thread of the start; with ZUF_CALL_FAULTS=all, every
// thread of the start for each family (the start's own settings, log and
// archive opening included).
const char* RecoveryThreads(const std::string& family)
{
    const char* mode = std::getenv("ZUF_CALL_FAULTS");
    const bool all = mode != nullptr && std::string(mode) == "all";
    return all || family == "listing" || family == "rename" ? kEveryThread : kFilingThreads;
}

// The identifiers of the template object, each a component of the same
// width that a run replaces with its own number.
constexpr const char* kTemplateNumber = "19999999";
const std::string kSopRoot = "1.2.826.0.1.3680043.10.1011.1.";
const std::string kStudyRoot = "1.2.826.0.1.3680043.10.1011.2.";
const std::string kSeriesRoot = "1.2.826.0.1.3680043.10.1011.3.";
const std::string kPatientRoot = "CALLFAULT";

// How long a host may take to come to rest after a run, or to file once a
// back-off is over: far beyond any correct run, under load.
constexpr auto kAtRest = std::chrono::seconds(60);

std::string Number(int run)
{
    return std::to_string(10000000 + run);
}

// What storescu -d says of the answer to its one object.
struct Answer
{
    std::string status;  // "0x0000", "0xa700", ... empty: none came
    std::string comment; // the Error Comment, if any
    bool Stored() const { return status == "0x0000"; }
};

Answer AnswerIn(const std::string& output)
{
    Answer answer;
    const std::string statusLine = "DIMSE Status                  : ";
    const std::size_t at = output.rfind(statusLine);
    if (at != std::string::npos)
        answer.status = output.substr(at + statusLine.size(), 6);
    const std::size_t comment = output.rfind("(0000,0902) LO [");
    if (comment != std::string::npos)
    {
        const std::size_t start = comment + std::string("(0000,0902) LO [").size();
        answer.comment = output.substr(start, output.find(']', start) - start);
    }
    return answer;
}

// The sizes of the log files, to read what a run added to them.
using LogMarks = std::map<std::string, std::uintmax_t>;

class ServiceCallFaults : public StoreSvcHostTest
{
protected:
    void SetUp() override
    {
        StoreSvcHostTest::SetUp();
        if (HasFatalFailure())
            return;
        std::vector<std::string> options =
            Image("template.dcm", kPatientRoot + kTemplateNumber, kStudyRoot + kTemplateNumber,
                  kSeriesRoot + kTemplateNumber, kSopRoot + kTemplateNumber);
        options.insert(options.end(), {"--rows", "48", "--columns", "40"});
        ASSERT_TRUE(MakeDicoms({options}));
        m_Template = ReadAll(files + "/template.dcm");
        ASSERT_FALSE(m_Template.empty());
        m_pBook = std::make_unique<cf::ArchiveBook>(landing, patTemp, dbFolder,
                                                    temp / UReceivedFileKeeper::kRejectedFolder,
                                                    [this](const std::string& query) { return Sql(query); });
    }

    void TearDown() override
    {
        if (host)
            host->Call("callfault disarm");
        StoreSvcHostTest::TearDown();
    }

    // The plain host under the fault layer, its retry clock held still and
    // the resource seam's tries counted as calls; with `serve`, the service
    // started with the local-database callback and one object filed first,
    // so that every run finds the archive made.
    void StartFaultHost(bool serve = true)
    {
        ASSERT_TRUE(StartHost(STORESVC_PLAIN_HOST, {cf::PreloadVariable()})) << host->ErrorOutput();
        ASSERT_EQ(host->Call("clock fake").rest, "1");
        ASSERT_EQ(host->Call("callfault seam").rest, "1") << "the host runs without the call fault layer";
        if (!serve)
            return;
        ASSERT_TRUE(StartReporting());
        // The logs reach their files when the test flushes them, not on
        // the log's own clock in the middle of a run.
        ASSERT_EQ(host->Call("logs hold").rest, "1");
        const Object first = MakeObject();
        ASSERT_TRUE(AnswerIn(SendVerbose(first.path)).Stored());
        ASSERT_TRUE(ComeToRest());
        ASSERT_TRUE(m_pBook->AllFiled({first})) << AllLogs();
        m_pBook->Filed(first);
    }

    using Object = cf::SentObject;

    // A copy of the template with identifiers of its own.
    Object MakeObject()
    {
        const int run = ++m_nObjects;
        std::string bytes = m_Template;
        for (std::size_t at; (at = bytes.find(kTemplateNumber)) != std::string::npos;)
            bytes.replace(at, std::string(kTemplateNumber).size(), Number(run));
        Object object{files + "/object" + std::to_string(run) + ".dcm", kSopRoot + Number(run)};
        std::ofstream(object.path, std::ios::binary) << bytes;
        return object;
    }

    // Whether the host's threads are all asleep and the fault layer counts
    // no call, three looks in a row: the run's work is done.
    bool ComeToRest()
    {
        const auto deadline = std::chrono::steady_clock::now() + kAtRest;
        int quiet = 0;
        std::string last;
        while (std::chrono::steady_clock::now() < deadline)
        {
            const std::string now = ThreadStates();
            if (now.empty())
                return false;
            quiet = now == last && !cf::Working(now) ? quiet + 1 : 0;
            if (quiet == 3)
                return true;
            last = now;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    // "<tid> <state>," of every thread of the host and of the programs it
    // started, and the calls counted; empty once the host is gone.
    std::string ThreadStates()
    {
        const std::string states = cf::ThreadStatesOf(host->Pid());
        if (states.empty())
            return "";
        return states + host->Call("callfault counted").rest;
    }

    LogMarks MarkLogs(bool flushed = false)
    {
        if (!flushed)
            host->Call("logs flush");
        LogMarks marks;
        std::error_code error;
        for (const std::string& folder : {logFolder, dicomLog})
            for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
                if (it->is_regular_file(error))
                    marks[it->path().string()] = it->file_size(error);
        return marks;
    }

    // What the logs gained since `marks`.
    std::string LogsSince(const LogMarks& marks)
    {
        host->Call("logs flush");
        std::string added;
        for (const auto& [path, size] : MarkLogs(true))
        {
            const auto before = marks.find(path);
            const std::uintmax_t from = before == marks.end() ? 0 : before->second;
            if (size > from)
                added += ReadAll(path).substr(from);
        }
        return added;
    }

    // The failed call and where it was made (call_faults::NamedStack names
    // its frames when a fault is reported).
    std::string FailedSite() { return Unescape(host->Call("callfault report").rest); }

    // Whether the host still answers; if it ended, a fault says how, and a
    // new host on the same folders takes its place (its start's recovery
    // then files what the old one answered).
    bool Survived(std::vector<std::string>& faults)
    {
        if (host->Call("echo alive").rest == "alive")
            return true;
        const int status = host->Finish();
        std::string how = WIFSIGNALED(status) ? "killed by signal " + std::to_string(WTERMSIG(status))
                                              : "exit status " + std::to_string(WEXITSTATUS(status));
        std::string errors = host->ErrorOutput();
        if (errors.size() > 1500)
            errors = errors.substr(0, 1500) + "...";
        faults.push_back("host died: " + how + "; its error output: " + errors);
        host.reset();
        StartFaultHost(false);
        if (host && !StartReporting())
            faults.push_back("host died: the new host's service did not start");
        if (host)
            host->Call("logs hold");
        ComeToRest();
        return false;
    }

    // Moves the still retry clock past every back-off of the service, a
    // step at a time, until `done` holds (the host at rest each time).
    bool AfterTheBackOffs(const std::function<bool()>& done)
    {
        for (int step = 0; step < 8 && !done(); ++step)
        {
            AdvanceClock(64000);
            ComeToRest();
        }
        return done();
    }

    // Whether the texts of a run whose failed call showed name its cause:
    // the answer's comment, and the service's logs.
    void CheckTheCauseIsSaid(const std::string& family, int error, const Answer& answer, const std::string& logs,
                             const std::string& site, std::vector<std::string>& faults)
    {
        const std::string words = cf::SystemWords(error);
        if (!answer.Stored() && !answer.status.empty() && !cf::NamesTheCause(answer.comment, family, error, site))
            faults.push_back("text without the cause: the answer " + answer.status + " says \"" + answer.comment +
                             "\"");
        // A failed write of the log itself cannot say it there.
        if (site.find("spdlog") != std::string::npos)
            return;
        if (!cf::NamesTheCause(logs, family, error, site))
        {
            std::string tail = logs.size() > 1200 ? "..." + logs.substr(logs.size() - 1200) : logs;
            faults.push_back("text without the cause: the logs never say \"" + words + "\"; they gained: " + tail);
        }
    }

    // One object sent with the family's nth call failed on `threads`.
    cf::RunOutcome SendOne(const std::string& family, int error, long nth, const char* threads)
    {
        cf::RunOutcome outcome;
        const Object object = MakeObject();
        const LogMarks marks = MarkLogs();
        const std::set<std::string> rejectedBefore = m_pBook->SetAside();
        if (!Arm(family, error, nth, threads, outcome))
            return outcome;
        const std::string output = SendVerbose(object.path);
        const bool rested = ComeToRest();
        Disarm(outcome);
        if (!rested)
            outcome.faults.push_back("never at rest: the host's threads kept working after the run");
        const Answer answer = AnswerIn(output);
        const bool alive = Survived(outcome.faults);
        if (!host)
            return outcome;
        if (answer.status.rfind("0xc", 0) == 0)
            outcome.faults.push_back("answered " + answer.status + " (the object taken for broken): " +
                                     answer.comment);
        const bool filedAtOnce = m_pBook->AllFiled({object});
        std::set<std::string> stored;
        if (answer.Stored())
        {
            stored.insert(object.sop);
            AfterTheBackOffs([&] { return m_pBook->Settled({object}); });
        }
        else if (alive)
        {
            // A sender answered otherwise sends again, once the fault is over.
            if (AnswerIn(SendVerbose(object.path)).Stored())
                stored.insert(object.sop);
            else
                outcome.faults.push_back("refused again once the fault was lifted");
            ComeToRest();
            AfterTheBackOffs([&] { return m_pBook->Settled({object}); });
        }
        m_pBook->Check({object}, stored, rejectedBefore, outcome.faults);
        const bool showed = !answer.Stored() || !filedAtOnce || !alive;
        if (outcome.failedCall && showed)
            CheckTheCauseIsSaid(family, error, answer, LogsSince(marks), outcome.site, outcome.faults);
        return outcome;
    }

    // What a host killed while it filed leaves for the next start, in its
    // received folder: a file in ".filing", whose filing did not finish, and
    // a received one that waits; both were answered "stored". The service is
    // stopped meanwhile, as a host that ended holds nothing.
    std::vector<Object> LeaveAsAKilledHostLeaves()
    {
        const Object interrupted = MakeObject();
        const Object waiting = MakeObject();
        const std::string received = received_folder::Made(landing, dbFolder);
        fs::create_directories(received + "/" + UReceivedFileKeeper::kFilingFolder);
        fs::copy_file(interrupted.path, received + "/" + UReceivedFileKeeper::kFilingFolder + "/00000001_" +
                                            interrupted.sop + ".dcm");
        fs::copy_file(waiting.path, received + "/00000002_" + waiting.sop + ".dcm");
        return {interrupted, waiting};
    }

    // The archive as the first start's recovery found it (one object filed),
    // its received folder, landing folder and Rejected folder empty.
    void RestoreTheArchive()
    {
        const std::string snapshot = temp / "archive-before-the-starts";
        if (!fs::exists(snapshot))
            fs::copy(dbFolder, snapshot, fs::copy_options::recursive);
        fs::remove_all(dbFolder);
        fs::copy(snapshot, dbFolder, fs::copy_options::recursive);
        fs::remove_all(received_folder::Of(landing, dbFolder));
        fs::remove_all(landing);
        fs::remove_all(temp / UReceivedFileKeeper::kRejectedFolder);
    }

    // Starts the service again (the local-database callback set, the logs
    // held); false when its start callback says it did not start.
    bool StartAgain()
    {
        const bool started = StartReporting();
        host->Call("logs hold");
        return started;
    }

    // A start that finds what a killed host left, with the family's nth
    // call failed on every thread.
    cf::RunOutcome StartOnWhatWasLeft(const std::string& family, int error, long nth)
    {
        cf::RunOutcome outcome;
        if (host->Call("stop").rest != "1")
        {
            outcome.faults.push_back("the service did not stop");
            return outcome;
        }
        // Every start finds the same archive and folders: a start lists
        // them, and what earlier runs filed would make each run longer
        // than the last.
        RestoreTheArchive();
        const std::vector<Object> left = LeaveAsAKilledHostLeaves();
        const LogMarks marks = MarkLogs();
        const std::set<std::string> rejectedBefore = m_pBook->SetAside();
        if (!Arm(family, error, nth, RecoveryThreads(family), outcome))
            return outcome;
        const std::size_t before = host->Select("cb", "start").size();
        const bool called = host->Call("start").rest == "1";
        const bool answered = called && host->WaitForCount("cb", "start", before + 1, std::chrono::seconds(60));
        const std::string value = answered ? host->Select("cb", "start")[before].rest : "none";
        host->Call("notify");
        const bool rested = ComeToRest();
        Disarm(outcome);
        if (!rested)
            outcome.faults.push_back("never at rest: the host's threads kept working after the run");
        const bool alive = Survived(outcome.faults);
        if (!host)
            return outcome;
        const bool filedAtOnce = m_pBook->AllFiled(left);
        if (alive && value != "0")
        {
            // A start that did not start is tried again once the fault is
            // over; it must start then.
            host->Call("stop");
            if (!StartAgain())
                outcome.faults.push_back("the service did not start again once the fault was lifted");
            ComeToRest();
        }
        else if (alive)
            host->Call("logs hold");
        std::set<std::string> stored;
        for (const Object& object : left)
            stored.insert(object.sop);
        AfterTheBackOffs([&] { return m_pBook->Settled(left); });
        m_pBook->Check(left, stored, rejectedBefore, outcome.faults);
        const bool showed = value != "0" || !filedAtOnce || !alive;
        if (outcome.failedCall && showed)
            CheckTheCauseIsSaid(family, error, Answer{"0x0000", ""}, LogsSince(marks), outcome.site, outcome.faults);
        return outcome;
    }

    // One file of the host's imported with the family's nth call failed on
    // every thread. The import is its host's, who is told its outcome: a
    // file the machine refused now is reported failed (no local-database
    // callback for it), its cause said, and nothing of its try is left (no
    // record, no copy, no file in the archive), even after the back-offs;
    // one reported filed is filed once.
    cf::RunOutcome ImportOne(const std::string& family, int error, long nth)
    {
        cf::RunOutcome outcome;
        const Object object = MakeObject();
        const std::string sent = ReadAll(object.path);
        const LogMarks marks = MarkLogs();
        const std::set<std::string> rejectedBefore = m_pBook->SetAside();
        const std::size_t before = host->Select("cb", "done").size();
        const std::size_t addedBefore = host->Select("cb", "added").size();
        if (!Arm(family, error, nth, kEveryThread, outcome))
            return outcome;
        host->Call("importfiles " + object.path);
        const bool done = host->WaitForCount("cb", "done", before + 1, std::chrono::seconds(60));
        const bool rested = ComeToRest();
        Disarm(outcome);
        if (!done)
            outcome.faults.push_back("the import never said it was done");
        if (!rested)
            outcome.faults.push_back("never at rest: the host's threads kept working after the run");
        const bool alive = Survived(outcome.faults);
        if (!host)
            return outcome;
        const bool reported = done && host->Select("cb", "added").size() > addedBefore;
        const bool filedAtOnce = m_pBook->AllFiled({object});
        if (reported)
            AfterTheBackOffs([&] { return m_pBook->Settled({object}); });
        else
        {
            // Nothing of a refused import waits to be filed: the back-offs
            // pass, and it is still not there.
            AfterTheBackOffs([] { return false; });
            if (m_pBook->AllFiled({object}))
                outcome.faults.push_back(filedAtOnce ? "reported failed to its host, yet filed"
                                                     : "reported failed to its host, yet filed after the fault was "
                                                       "lifted");
        }
        std::set<std::string> stored;
        if (reported)
            stored.insert(object.sop);
        m_pBook->Check({object}, stored, rejectedBefore, outcome.faults);
        if (ReadAll(object.path) != sent)
            outcome.faults.push_back("the host's own file was changed or removed by its import");
        if (outcome.failedCall && (!reported || !filedAtOnce || !alive))
            CheckTheCauseIsSaid(family, error, Answer{"0x0000", ""}, LogsSince(marks), outcome.site, outcome.faults);
        return outcome;
    }

    bool Arm(const std::string& family, int error, long nth, const char* threads, cf::RunOutcome& outcome)
    {
        const std::string arm = "callfault arm " + family + "\t" + std::to_string(error) + "\t" +
                                std::to_string(nth) + "\t" + threads;
        if (host->Call(arm).rest == "1")
            return true;
        outcome.faults.push_back("the fault layer did not arm " + family);
        return false;
    }

    void Disarm(cf::RunOutcome& outcome)
    {
        std::istringstream disarmed(host->Call("callfault disarm").rest);
        disarmed >> outcome.counted >> outcome.failedCall;
        outcome.site = outcome.failedCall ? FailedSite() : "";
    }

    std::string m_Template;
    int m_nObjects = 0;
    std::unique_ptr<cf::ArchiveBook> m_pBook;
};

using PathAndFamily = std::tuple<std::string, std::string>;

class EveryCallFailedInTurn : public ServiceCallFaults, public ::testing::WithParamInterface<PathAndFamily>
{
};

TEST_P(EveryCallFailedInTurn, LeavesEveryObjectFiledOnceAndTheCauseSaid)
{
    const std::string path = std::get<0>(GetParam());
    const std::string family = std::get<1>(GetParam());
    ASSERT_NO_FATAL_FAILURE(StartFaultHost());
    for (const int error : cf::ErrorsToRun(family))
    {
        cf::Loop loop(path, family, error);
        loop.Run([&](long nth) {
            if (path == "recovery")
                return StartOnWhatWasLeft(family, error, nth);
            if (path == "import")
                return ImportOne(family, error, nth);
            return SendOne(family, error, nth, path == "receive" ? kReceivingThreads : kFilingThreads);
        });
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, EveryCallFailedInTurn,
                         ::testing::Combine(::testing::Values("receive", "filing", "recovery", "import"),
                                            ::testing::ValuesIn(cf::FamilyNames())),
                         [](const ::testing::TestParamInfo<PathAndFamily>& info) {
                             return std::get<0>(info.param) + "_" + std::get<1>(info.param);
                         });
} // namespace
