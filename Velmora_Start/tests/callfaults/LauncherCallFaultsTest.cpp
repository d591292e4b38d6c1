// Every call of the launcher's own build of the archive tool and its worker
// failed in turn, one family and one errno at a time (CallFaultLoop.h), in
// this program, which runs under libfiu's preload and the project's layer
// over it (CTest preloads them), as Velmora_Start's tests build the worker:
//   filing   a received file landed and announced to the exam browser's
//            worker (its thread, and the threads it starts, counted);
//   import   the import dialog's filing of a file the user chose
//            (UArchiveToolForDcm::SaveDcm on a thread of its own, counted).
// After each run the fault is lifted (the retry clock, held still, moved past
// the back-offs, the exam browser's loop ticking its worker; a refused import
// tried again) and checked: the test process
// lives, a received file is filed exactly once and never set aside, an import
// is refused only as "not now" (never as a file that cannot be read) with
// the system's words in the text the dialog shows, and is filed once when
// tried again; nothing is left half-made or astray.

#include "ArchiveAfterFaults.h"
#include "CallFaultLoop.h"
#include "CallFaultsControl.h"
#include "CaptureLogOutput.h"
#include "DicomFixture.h"
#include "ReceivedFolderSupport.h"
#include "ScopedLargeBufPools.h"
#include "StoreSvcTestSupport.h"
#include "UArchiveToolForDcm.h"
#include "UExamFilesInfo.h"
#include "UFilingOutcomeText.h"
#include "UPatientArchiveToolForDcmThread.h"
#include "UPatientArchives.h"
#include "UPatientArchivesConfigure.h"
#include "UReceivedFileKeeper.h"
#include "UResourceFaults.h"
#include "URetryClock.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace cf = call_faults;
namespace fs = std::filesystem;
using call_faults::Control;

namespace
{
// The threads whose calls each path counts: the worker's (the threads it
// starts take its name) and the JPEG-LS decoder's starter; the import's own.
constexpr const char* kWorkerThreads = "UPatientArchive*,JpegLsSpawner";
constexpr const char* kImportThread = "cf-import";

constexpr const char* kTemplateNumber = "19999999";
const std::string kSopRoot = "1.2.826.0.1.3680043.10.1012.1.";

constexpr auto kAtRest = std::chrono::seconds(60);

std::string Number(int run)
{
    return std::to_string(10000000 + run);
}

// The launcher's settings: the archive, its temporary folder and the
// landing folder in a folder of the test's, with the landing folder's
// received folder made as the launcher's start makes it.
class LauncherFolders
{
public:
    LauncherFolders()
    {
        for (const char* folder : {"db", "temp", "landing", "sources"})
            fs::create_directories(m_Root / folder);
        std::ofstream(m_Root / "envconfig.ini") << "[CONFIG]\nPatientDBPath=" << Db() << "\nDcmPatTempDir=" << Temp()
                                                << "\nDICOMStorageSCPPath=" << Landing() << "\n";
        UEnvironmentConfig::GetInstance()->ResetForTesting();
        UEnvironmentConfig::GetInstance()->BindProfileFile((m_Root / "envconfig.ini").c_str());
        UPatientArchivesConfigure::GetInstance()->InitConfigInfo();
        m_strReceived = received_folder::Made(Landing(), Db());
    }
    ~LauncherFolders()
    {
        UEnvironmentConfig::GetInstance()->ResetForTesting();
        UPatientArchivesConfigure::GetInstance()->InitConfigInfo();
    }
    std::string Db() const { return m_Root / "db"; }
    std::string Temp() const { return m_Root / "temp"; }
    std::string Landing() const { return m_Root / "landing"; }
    // Where received files land and wait for their filing.
    const std::string& Received() const { return m_strReceived; }
    std::string Sources() const { return m_Root / "sources"; }
    std::string Rejected() const { return m_Root / "Rejected"; }

private:
    ScopedTempDir m_Root;
    std::string m_strReceived;
};

// The exam browser's worker and what it tells: how many files it filed and
// how many it said were not filed.
class WatchedWorker
{
public:
    WatchedWorker()
    {
        QObject::connect(
            &m_Worker, &UPatientArchiveToolForDcmThread::dcmImported, &m_Worker, [this](const UExamFilesInfo&) { ++m_nFiled; },
            Qt::DirectConnection);
        QObject::connect(
            &m_Worker, &UPatientArchiveToolForDcmThread::dcmNotFiled, &m_Worker,
            [this](const QString&, const QString&, const QString&, int) { ++m_nNotFiled; }, Qt::DirectConnection);
    }
    void Receive(const std::string& path) { m_Worker.Receive(path); }
    // What the exam browser's loop does at each of its ticks.
    void Tick() { m_Worker.StartAgainIfDue(); }
    int NotFiled() const { return m_nNotFiled; }

private:
    std::atomic<int> m_nFiled{0};
    std::atomic<int> m_nNotFiled{0};
    UPatientArchiveToolForDcmThread m_Worker;
};

class LauncherCallFaults : public ::testing::Test
{
protected:
    using Object = cf::SentObject;

    void SetUp() override
    {
        ASSERT_TRUE(Control::Loaded()) << "run under the call fault layer: " << cf::PreloadVariable();
        const store_test::FixtureFolder made({{"template.dcm",
                                               {"--rows", "48", "--columns", "40", "--patient-id",
                                                std::string("CALLFAULT") + kTemplateNumber, "--study-uid",
                                                "1.2.826.0.1.3680043.10.1012.2." + std::string(kTemplateNumber),
                                                "--series-uid",
                                                "1.2.826.0.1.3680043.10.1012.3." + std::string(kTemplateNumber),
                                                "--sop-uid", kSopRoot + kTemplateNumber}}});
        ASSERT_TRUE(made.Made());
        m_Template = cf::ReadAll(made / "template.dcm");
        ASSERT_FALSE(m_Template.empty());
        URetryClock::FakeForTests();
        UResourceFaults::DecideForTests(Control::Seam());
        m_pArchive = std::make_unique<UPatientArchives>(m_Folders.Db().c_str(), true, nullptr);
        m_pBook = std::make_unique<cf::ArchiveBook>(
            m_Folders.Landing(), m_Folders.Temp(), m_Folders.Db(), m_Folders.Rejected(),
            [this](const std::string& query) { return store_test::Sql(m_Folders.Db() + "/PatientArchive.db", query); });
    }

    void TearDown() override
    {
        Control::Disarm();
        UResourceFaults::DecideForTests(nullptr);
        m_pWorker.reset();
        m_pArchive.reset();
        URetryClock::RealForTests();
    }

    // A copy of the template with identifiers of its own, in `folder`.
    Object MakeObject(const std::string& folder)
    {
        const int run = ++m_nObjects;
        std::string bytes = m_Template;
        for (std::size_t at; (at = bytes.find(kTemplateNumber)) != std::string::npos;)
            bytes.replace(at, std::string(kTemplateNumber).size(), Number(run));
        Object object{folder + "/" + kSopRoot + Number(run) + ".dcm", kSopRoot + Number(run)};
        std::ofstream(object.path, std::ios::binary) << bytes;
        return object;
    }

    // Whether the worker's threads are all asleep and the fault layer
    // counts no call, three looks in a row.
    bool ComeToRest()
    {
        const auto deadline = std::chrono::steady_clock::now() + kAtRest;
        int quiet = 0;
        std::string last;
        while (std::chrono::steady_clock::now() < deadline)
        {
            const std::string now = WorkerStates() + std::to_string(Control::Counted());
            quiet = now == last && !cf::Working(now) ? quiet + 1 : 0;
            if (quiet == 3)
                return true;
            last = now;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    // "<tid> <state>," of this process's threads of the worker's names, and
    // of the programs this process started (the decoder the worker waits
    // on).
    static std::string WorkerStates()
    {
        const Control::Exempt exempt;
        return cf::ThreadStatesOf(::getpid(), [](const std::string& name) {
            return name.rfind("UPatientArchive", 0) == 0 || name.rfind("JpegLsSpawner", 0) == 0;
        });
    }

    // The retry clock moved past every back-off, a step at a time (the
    // exam browser's loop ticking), until `done` holds.
    bool AfterTheBackOffs(const std::function<bool()>& done)
    {
        for (int step = 0; step < 8 && !done(); ++step)
        {
            URetryClock::AdvanceForTests(64000);
            if (m_pWorker)
                m_pWorker->Tick();
            ComeToRest();
        }
        return done();
    }

    // The log lines captured since `from`, one text.
    std::string LinesSince(std::size_t from)
    {
        const std::vector<CapturedLine> lines = m_Log.Lines();
        std::string text;
        for (std::size_t i = from; i < lines.size(); ++i)
            text += lines[i].logger + " " + lines[i].text + "\n";
        return text;
    }

    void Arm(const std::string& family, int error, long nth, const char* threads, cf::RunOutcome& outcome)
    {
        if (!Control::Arm(family, error, nth, threads))
            outcome.faults.push_back("the fault layer did not arm " + family);
    }

    void Disarm(cf::RunOutcome& outcome)
    {
        outcome.counted = Control::Disarm();
        outcome.failedCall = Control::Failed();
        outcome.site = outcome.failedCall ? Control::Report() : "";
    }

    // A received file landed and announced to the worker, with the
    // family's nth call failed on the worker's threads.
    cf::RunOutcome FileOne(const std::string& family, int error, long nth)
    {
        cf::RunOutcome outcome;
        if (!m_pWorker)
            m_pWorker = std::make_unique<WatchedWorker>();
        // Landed as the storage provider lands it; the copy it came from
        // is what the filed copy is compared with.
        const Object object = MakeObject(m_Folders.Sources());
        const std::string landed = m_Folders.Received() + "/" + object.sop + ".dcm";
        fs::copy_file(object.path, landed);
        const std::set<std::string> setAsideBefore = m_pBook->SetAside();
        const std::size_t linesBefore = m_Log.Lines().size();
        const int notFiledBefore = m_pWorker->NotFiled();
        Arm(family, error, nth, kWorkerThreads, outcome);
        m_pWorker->Receive(landed);
        const bool rested = ComeToRest();
        Disarm(outcome);
        if (!rested)
            outcome.faults.push_back("never at rest: the worker kept working after the run");
        const bool filedAtOnce = m_pBook->AllFiled({object});
        AfterTheBackOffs([&] { return m_pBook->Settled({object}); });
        m_pBook->Check({object}, {object.sop}, setAsideBefore, outcome.faults);
        if (m_pWorker->NotFiled() != notFiledBefore)
            outcome.faults.push_back("the exam browser was told the received file was not filed");
        const std::string lines = LinesSince(linesBefore);
        if (outcome.failedCall && !filedAtOnce && !cf::NamesTheCause(lines, family, error, outcome.site) &&
            outcome.site.find("spdlog") == std::string::npos)
            outcome.faults.push_back("text without the cause: the launcher's lines never say \"" +
                                     cf::SystemWords(error) + "\"; they were: " + lines.substr(0, 1500));
        return outcome;
    }

    // The import of a file the user chose, on a thread of its own, as the
    // import dialog runs it.
    UArchiveToolForDcm::FilingOutcome Import(const Object& object)
    {
        UArchiveToolForDcm::FilingOutcome outcome;
        std::thread([&] {
            ::pthread_setname_np(::pthread_self(), kImportThread);
            UExamFilesInfo record;
            UArchiveToolForDcm::SaveDcm(nullptr, object.path.c_str(), &record, m_pArchive.get(),
                                        UArchiveToolForDcm::kExamTypeAny, &outcome);
        }).join();
        return outcome;
    }

    // One chosen file imported with the family's nth call failed on the
    // import's thread (and the threads it starts).
    cf::RunOutcome ImportOne(const std::string& family, int error, long nth)
    {
        using Outcome = UArchiveToolForDcm::FilingOutcome;
        cf::RunOutcome outcome;
        const Object object = MakeObject(m_Folders.Sources());
        const std::string chosen = cf::ReadAll(object.path);
        const std::set<std::string> setAsideBefore = m_pBook->SetAside();
        Arm(family, error, nth, kImportThread, outcome);
        const Outcome first = Import(object);
        Disarm(outcome);
        const bool stored = first.eKind != Outcome::kRefused;
        const bool filedNow = m_pBook->AllFiled({object});
        if (!stored)
        {
            const std::string said =
                UFilingOutcomeText::Reason(first.eReason, QString::fromStdString(first.strDetail)).toStdString();
            // What the file's own bytes cannot have caused.
            if (first.eReason == Outcome::kUnreadable || first.eReason == Outcome::kNoExamInformation ||
                first.eReason == Outcome::kSyntaxNotRead || first.eReason == Outcome::kNotPhotoacoustic)
                outcome.faults.push_back("refused as a file that cannot be read (reason " +
                                         std::to_string(first.eReason) + "): " + said);
            if (outcome.failedCall && !cf::NamesTheCause(said + " " + first.strDetail, family, error, outcome.site))
                outcome.faults.push_back("text without the cause: the import dialog says \"" + said + "\"");
            if (filedNow)
                outcome.faults.push_back("refused, yet filed: " + said);
            // The user tries again once the fault is over.
            const Outcome again = Import(object);
            if (again.eKind == Outcome::kRefused)
                outcome.faults.push_back("refused again once the fault was lifted: " +
                                         UFilingOutcomeText::Reason(again.eReason).toStdString());
        }
        // What the import could not clean up as it ended (a lock file or its
        // temporary copy that could not be removed) goes on the back-off of
        // the exam browser's worker, which runs beside the import dialog.
        if (!m_pWorker)
            m_pWorker = std::make_unique<WatchedWorker>();
        AfterTheBackOffs([&] { return m_pBook->Settled({object}); });
        m_pBook->Check({object}, {object.sop}, setAsideBefore, outcome.faults);
        if (cf::ReadAll(object.path) != chosen)
            outcome.faults.push_back("the chosen file was changed or removed by its import");
        return outcome;
    }

    ScopedDicomLibrary m_Library;
    ScopedLargeBufPools m_Pools{16 * 1024 * 1024};
    LauncherFolders m_Folders;
    ScopedCaptureLog m_Log;
    std::string m_Template;
    int m_nObjects = 0;
    std::unique_ptr<UPatientArchives> m_pArchive;
    std::unique_ptr<WatchedWorker> m_pWorker;
    std::unique_ptr<cf::ArchiveBook> m_pBook;
};

using PathAndFamily = std::tuple<std::string, std::string>;

class EveryLauncherCallFailedInTurn : public LauncherCallFaults, public ::testing::WithParamInterface<PathAndFamily>
{
};

TEST_P(EveryLauncherCallFailedInTurn, LeavesEveryFileFiledOnceAndTheCauseSaid)
{
    const std::string path = std::get<0>(GetParam());
    const std::string family = std::get<1>(GetParam());
    // A first file filed before the runs: each run finds the archive made.
    const Object first = MakeObject(m_Folders.Sources());
    ASSERT_NE(Import(first).eKind, UArchiveToolForDcm::FilingOutcome::kRefused);
    m_pBook->Filed(first);
    for (const int error : cf::ErrorsToRun(family))
    {
        cf::Loop loop("launcher-" + path, family, error);
        loop.Run([&](long nth) { return path == "filing" ? FileOne(family, error, nth) : ImportOne(family, error, nth); });
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, EveryLauncherCallFailedInTurn,
                         ::testing::Combine(::testing::Values("filing", "import"),
                                            ::testing::ValuesIn(cf::FamilyNames())),
                         [](const ::testing::TestParamInfo<PathAndFamily>& info) {
                             return std::get<0>(info.param) + "_" + std::get<1>(info.param);
                         });
} // namespace
