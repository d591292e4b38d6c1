// An image held by another program's filing delays only itself. A child
// process of this test imports image X into the host's archive, as the
// launcher's import or a second host would, and is stopped (SIGSTOP) while
// it holds X's lock; storescu then sends X, Y and Z to the host's service.
// Y and Z are filed while X's holder is stopped (and so is W, sent later),
// X waits with one line that says so, however often it is looked at again.
// X is filed once its holder goes on (it finds X filed by the holder) or
// ends (it files X itself); and the service stops while X is still held,
// leaving X in ".filing", whose next start files it once its holder has
// gone, as a filing that did not finish once, nothing set aside: also where
// X was a file that the start before filed again (left by a host that
// ended), which waits in ".filing", not ".filing-again".

#include "StoreSvcHostFixture.h"
#include "StoreSvcTestSupport.h"
#include "StoppedImageHolder.h"
#include "UArchiveToolForDcm.h"
#include "UImageFilingLock.h"
#include "UPatientArchives.h"
#include "UReceivedFileKeeper.h"

#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace storesvc_host;
using dicom_service_test::FilesIn;

namespace
{
constexpr const char* kHeldSop = "1.2.3.288.1.3";
// Past the longest the service waits before it looks at a held image's lock
// again when it has nothing else to do.
constexpr int kLookAgainMilliseconds = 500;

// What becomes of X's holder once Y and Z are filed.
enum class Holder
{
    kGoesOn,
    kEnds,
    // The service stops while X is held; the holder ends, and the service
    // starts again.
    kOutlivesTheService,
};

struct HeldCase
{
    const char* name;
    Holder holder;
    // X was not sent now: a host that ended while filing it left it in
    // ".filing", and the start files it again first (from ".filing-again").
    bool leftByAnEndedHost = false;
};

class HeldImageFilingTest : public StoreSvcHostTest, public ::testing::WithParamInterface<HeldCase>
{
protected:
    void TearDown() override
    {
        // A holder left stopped by a failed test is ended.
        m_Holder.End();
        StoreSvcHostTest::TearDown();
    }

    bool StartReporting()
    {
        const std::size_t before = host->Select("cb", "start").size();
        return host->Call("start").rest == "1" && host->Call("notify").kind == "ret" &&
               host->WaitForCount("cb", "start", before + 1);
    }

    // A child of this process imports X into the host's archive and stops
    // while it holds X's lock.
    void StartAStoppedHolder()
    {
        ScopedDicomLibrary library;
        ScopedImportConfig config(dbFolder, temp / "holder");
        const std::string source = files + "/x.dcm";
        ASSERT_NO_FATAL_FAILURE(m_Holder.Start([&](UProgressNotity& stops) {
            UPatientArchives archive(dbFolder.c_str(), false, nullptr);
            return UArchiveToolForDcm::SaveDcm(&stops, source.c_str(), nullptr, &archive);
        }));
        ASSERT_TRUE(UImageFilingLock::IsHeld(dbFolder, kHeldSop));
    }

    // Sends one object and waits until it is filed: the worker has been
    // through the files that wait since it came.
    void SendAndAwaitFiled(const std::string& name, const std::string& sop)
    {
        const std::size_t before = host->Select("cb", "added").size();
        ASSERT_EQ(StoreScu({files + "/" + name}), 0);
        ASSERT_TRUE(host->WaitForCount("cb", "added", before + 1));
        ASSERT_NE(ArchivedIndexes(sop), "");
    }

    // The received copy of X where it waits: in ".filing", never in
    // ".filing-again" or the landing folder itself; "" when it waits nowhere.
    std::string WaitingCopyOfX()
    {
        for (const std::string& path : FilesIn(Received() + "/" + UReceivedFileKeeper::kFilingFolder))
            if (path.find(kHeldSop) != std::string::npos)
                return path;
        return std::string();
    }

    store_test::StoppedImageHolder m_Holder;
};

TEST_P(HeldImageFilingTest, AHeldImageDelaysOnlyItself)
{
    const HeldCase& c = GetParam();
    ASSERT_TRUE(MakeDicoms({Image("x.dcm", "HELD", "1.2.3.288.1.1", "1.2.3.288.1.2", kHeldSop),
                            Image("y.dcm", "FREE", "1.2.3.288.2.1", "1.2.3.288.2.2", "1.2.3.288.2.3"),
                            Image("z.dcm", "FREE", "1.2.3.288.2.1", "1.2.3.288.2.2", "1.2.3.288.2.4"),
                            Image("w.dcm", "LATER", "1.2.3.288.3.1", "1.2.3.288.3.2", "1.2.3.288.3.3")}));
    ASSERT_TRUE(StartHost());
    ASSERT_EQ(host->Call("clock fake").rest, "1");
    ASSERT_TRUE(StartReporting());
    if (c.leftByAnEndedHost)
    {
        ASSERT_EQ(host->Call("stop").rest, "1");
    }
    ASSERT_NO_FATAL_FAILURE(StartAStoppedHolder());
    if (c.leftByAnEndedHost)
    {
        std::filesystem::create_directories(Received() + "/" + UReceivedFileKeeper::kFilingFolder);
        std::filesystem::copy_file(files + "/x.dcm", Received() + "/" + UReceivedFileKeeper::kFilingFolder +
                                                         "/00000001_" + kHeldSop + ".dcm");
        ASSERT_TRUE(StartReporting());
    }

    // X, Y and Z in one association, X first (or X filed again at the start,
    // then Y and Z): Y and Z are filed while X's holder is stopped, and X
    // waits in ".filing".
    std::vector<std::string> sent = {files + "/y.dcm", files + "/z.dcm"};
    if (!c.leftByAnEndedHost)
        sent.insert(sent.begin(), files + "/x.dcm");
    ASSERT_EQ(StoreScu(sent), 0);
    ASSERT_TRUE(host->WaitForCount("cb", "added", 2));
    EXPECT_NE(ArchivedIndexes("1.2.3.288.2.3"), "");
    EXPECT_NE(ArchivedIndexes("1.2.3.288.2.4"), "");
    EXPECT_EQ(ArchivedIndexes(kHeldSop), "");
    EXPECT_NE(WaitingCopyOfX(), "");
    // X is looked at again and again while W comes and is filed: one line
    // says that it waits.
    for (int look = 0; look < 3; ++look)
        ASSERT_EQ(host->Call("clock advance " + std::to_string(kLookAgainMilliseconds)).rest, "1");
    ASSERT_NO_FATAL_FAILURE(SendAndAwaitFiled("w.dcm", "1.2.3.288.3.3"));
    EXPECT_EQ(ArchivedIndexes(kHeldSop), "");
    const std::string waits = std::string("waits for another filing of ") + kHeldSop;
    ASSERT_TRUE(AsTheHostAnswers([&] { return ServiceLogCount(waits) > 0; })) << ServiceLog();
    EXPECT_EQ(ServiceLogCount(waits), 1u) << ServiceLog();
    EXPECT_NE(WaitingCopyOfX(), "");

    const std::string copy = WaitingCopyOfX();
    switch (c.holder)
    {
    case Holder::kGoesOn:
        ASSERT_TRUE(m_Holder.GoesOn());
        break;
    case Holder::kEnds:
        ASSERT_TRUE(m_Holder.Ends());
        break;
    case Holder::kOutlivesTheService:
        // The stop waits for no held image; X stays where the next start
        // finds it, marked as a filing that did not finish once.
        ASSERT_EQ(host->Call("stop").rest, "1");
        EXPECT_EQ(WaitingCopyOfX(), copy);
        EXPECT_EQ(FilesIn(Received() + "/" + UReceivedFileKeeper::kFilingAgainFolder), std::vector<std::string>{});
        ASSERT_TRUE(m_Holder.Ends());
        ASSERT_TRUE(StartReporting());
        break;
    }
    // Looked at again once the time to look has come, X is filed, once.
    ASSERT_EQ(host->Call("clock advance " + std::to_string(kLookAgainMilliseconds)).rest, "1");
    ASSERT_TRUE(host->WaitForCount("cb", "added", 4));
    const std::string indexes = ArchivedIndexes(kHeldSop);
    ASSERT_NE(indexes, "");
    EXPECT_EQ(CallbackArgs("added").back(), indexes);
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM ExamFilesTable WHERE TAG_FileName = '" + std::string(kHeldSop) + ".DCM';"),
              "1\n");
    EXPECT_TRUE(std::filesystem::exists(ThumbnailOf(kHeldSop)));
    std::string dumped;
    ASSERT_EQ(RunPeer({"dcmdump", "-q", "+P", "0008,0018", FiledPath(kHeldSop)}, &dumped), 0);
    EXPECT_NE(dumped.find(std::string("[") + kHeldSop + "]"), std::string::npos) << dumped;
    // Nothing waits, nothing is set aside, no lock is left.
    EXPECT_EQ(FilesIn(Received() + "/" + UReceivedFileKeeper::kFilingFolder), std::vector<std::string>{});
    EXPECT_FALSE(std::filesystem::exists(temp / UReceivedFileKeeper::kRejectedFolder));
    EXPECT_EQ(FilesIn(dbFolder + "/" + UImageFilingLock::kFolder), std::vector<std::string>{});
    EXPECT_EQ(host->Call("stop").rest, "1");
    const int status = host->Finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(ServiceLogCount(waits), 1u) << ServiceLog();
    EXPECT_EQ(ServiceLogCount("did not finish"), 0u) << ServiceLog();
    // The log is whole once the host has ended.
    const bool outlived = c.holder == Holder::kOutlivesTheService;
    EXPECT_EQ(ServiceLogCount(copy + " still waits as the service stops"), outlived ? 1u : 0u) << ServiceLog();
    EXPECT_EQ(ServiceLogCount(copy + " is filed after it waited"), outlived ? 0u : 1u) << ServiceLog();
}

INSTANTIATE_TEST_SUITE_P(Holders, HeldImageFilingTest,
                         ::testing::Values(HeldCase{"goes_on", Holder::kGoesOn}, HeldCase{"ends", Holder::kEnds},
                                           HeldCase{"outlives_the_service", Holder::kOutlivesTheService},
                                           HeldCase{"outlives_the_service_filing_it_again",
                                                    Holder::kOutlivesTheService, true}),
                         [](const ::testing::TestParamInfo<HeldCase>& info) { return info.param.name; });
} // namespace
