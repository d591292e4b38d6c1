// A lock file whose removal failed as its filing settled (the unlink of
// UImageFilingLock::Settle refused by the call fault layer, which this
// program runs under) is removed again on the retry clock's back-off, and
// only while it is still the file its holder left: one another holder took
// meanwhile is that holder's, and the notes of a holder that ended without
// settling stay for the next one.

#include "CallFaultsControl.h"
#include "StoreSvcTestSupport.h"
#include "UImageFilingLock.h"
#include "URetryClock.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

using call_faults::Control;
namespace fs = std::filesystem;

namespace
{
using Outcome = UImageFilingLock::Outcome;

// The thread whose calls the fault layer counts.
constexpr const char* kSettlingThread = "cf-left-lock";

class LeftLockRemoval : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Control::Loaded()) << "run under the call fault layer";
        URetryClock::FakeForTests();
    }

    void TearDown() override
    {
        Control::Disarm();
        URetryClock::RealForTests();
    }

    std::string LockFile(const std::string& uid) const
    {
        return m_Root.Path() + "/" + UImageFilingLock::kFolder + "/" + uid + UImageFilingLock::kExtension;
    }

    std::uintmax_t SizeOf(const std::string& path) const
    {
        std::error_code error;
        return fs::file_size(path, error);
    }

    // Takes the lock of `uid`, notes a line in it and settles it on a thread
    // of its own whose first unlink fails with EIO; whether that unlink was
    // the call that failed.
    bool SettleWithItsUnlinkFailed(const std::string& uid)
    {
        bool failed = false;
        std::thread([&] {
            ::pthread_setname_np(::pthread_self(), kSettlingThread);
            UImageFilingLock::Claimant claimant;
            std::unique_ptr<UImageFilingLock> lock;
            if (UImageFilingLock::Take(m_Root.Path(), uid, claimant, false, lock) != Outcome::kTaken ||
                !lock->Note("staged " + uid))
                return;
            if (!Control::Arm("rename", EIO, 1, kSettlingThread))
                return;
            lock->Settle();
            failed = Control::Failed();
            Control::Disarm();
        }).join();
        return failed;
    }

    // The removals that are due, tried on a thread whose first unlink fails
    // with EIO.
    void RemoveWithItsUnlinkFailed()
    {
        std::thread([&] {
            ::pthread_setname_np(::pthread_self(), kSettlingThread);
            if (!Control::Arm("rename", EIO, 1, kSettlingThread))
                return;
            UImageFilingLock::RemoveLeftLocks();
            Control::Disarm();
        }).join();
    }

    ScopedTempDir m_Root;
};

// Left emptied (its notes are done with), tried again once its back-off is
// over, and again after a longer one when that try fails too.
TEST_F(LeftLockRemoval, ALockFileThatCouldNotBeRemovedGoesOnTheBackOff)
{
    const std::string uid = "1.2.826.0.1.3680043.10.1013.1";
    ASSERT_TRUE(SettleWithItsUnlinkFailed(uid));
    ASSERT_TRUE(fs::exists(LockFile(uid)));
    EXPECT_EQ(SizeOf(LockFile(uid)), 0u);
    EXPECT_LE(UImageFilingLock::LeftLocksDue(), URetryClock::Now() + std::chrono::seconds(2));

    // Not before its back-off.
    UImageFilingLock::RemoveLeftLocks();
    EXPECT_TRUE(fs::exists(LockFile(uid)));

    // The first try fails: the next waits twice as long.
    URetryClock::AdvanceForTests(2000);
    RemoveWithItsUnlinkFailed();
    EXPECT_TRUE(fs::exists(LockFile(uid)));
    URetryClock::AdvanceForTests(2000);
    UImageFilingLock::RemoveLeftLocks();
    EXPECT_TRUE(fs::exists(LockFile(uid)));
    URetryClock::AdvanceForTests(2000);
    UImageFilingLock::RemoveLeftLocks();
    EXPECT_FALSE(fs::exists(LockFile(uid)));
}

// The next take of any image in the process removes what is due: a process
// without a filing worker leaves nothing for good either.
TEST_F(LeftLockRemoval, TheNextTakeRemovesWhatIsDue)
{
    const std::string uid = "1.2.826.0.1.3680043.10.1013.2";
    ASSERT_TRUE(SettleWithItsUnlinkFailed(uid));
    ASSERT_TRUE(fs::exists(LockFile(uid)));
    URetryClock::AdvanceForTests(2000);
    UImageFilingLock::Claimant claimant;
    std::unique_ptr<UImageFilingLock> other;
    ASSERT_EQ(UImageFilingLock::Take(m_Root.Path(), "1.2.826.0.1.3680043.10.1013.3", claimant, false, other),
              Outcome::kTaken);
    EXPECT_FALSE(fs::exists(LockFile(uid)));
}

// A holder that took the file since and holds it at the due: the removal
// leaves it to that holder, whose settle removes it.
TEST_F(LeftLockRemoval, ALockHeldAtItsDueIsItsHoldersToRemove)
{
    const std::string uid = "1.2.826.0.1.3680043.10.1013.4";
    ASSERT_TRUE(SettleWithItsUnlinkFailed(uid));
    ASSERT_TRUE(fs::exists(LockFile(uid)));
    UImageFilingLock::Claimant claimant;
    std::unique_ptr<UImageFilingLock> held;
    ASSERT_EQ(UImageFilingLock::Take(m_Root.Path(), uid, claimant, false, held), Outcome::kTaken);
    // The notes the settled holder had are no filing cut short.
    EXPECT_EQ(held->LeftBehind(), "");
    URetryClock::AdvanceForTests(2000);
    UImageFilingLock::RemoveLeftLocks();
    EXPECT_TRUE(fs::exists(LockFile(uid)));
    ASSERT_TRUE(held->Note("staged by the new holder"));
    held->Settle();
    EXPECT_FALSE(fs::exists(LockFile(uid)));
}

// A holder that took the file since, noted in it and ended without settling
// (its process killed) left notes for the next holder of the image: the
// removal at the due leaves them, and the next holder is handed them.
TEST_F(LeftLockRemoval, NotesAHolderLeftSinceStayForTheNext)
{
    const std::string uid = "1.2.826.0.1.3680043.10.1013.5";
    ASSERT_TRUE(SettleWithItsUnlinkFailed(uid));
    UImageFilingLock::Claimant claimant;
    std::unique_ptr<UImageFilingLock> held;
    ASSERT_EQ(UImageFilingLock::Take(m_Root.Path(), uid, claimant, false, held), Outcome::kTaken);
    ASSERT_TRUE(held->Note("staged by the new holder"));
    // Lets go without settling, as a holder that ended.
    held.reset();
    URetryClock::AdvanceForTests(64000);
    UImageFilingLock::RemoveLeftLocks();
    ASSERT_TRUE(fs::exists(LockFile(uid)));
    ASSERT_EQ(UImageFilingLock::Take(m_Root.Path(), uid, claimant, false, held), Outcome::kTaken);
    EXPECT_EQ(held->LeftBehind(), "staged by the new holder\n");
    ASSERT_TRUE(held->ForgetLeftBehind());
    held->Settle();
    EXPECT_FALSE(fs::exists(LockFile(uid)));
}
} // namespace
