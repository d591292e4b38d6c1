// A hold of a landing or received folder whose look at the folder's name
// the system refuses (a stat or fstat failed by the call fault layer, which
// this program runs under) keeps what it holds: a look that fails tells
// nothing of the folder, while a name that leads nowhere still tells that
// the folder went.

#include "CallFaultsControl.h"
#include "StoreSvcTestSupport.h"
#include "ULandingFolderHold.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <thread>

using call_faults::Control;
namespace fs = std::filesystem;

namespace
{
// The thread whose calls the fault layer counts.
constexpr const char* kLookingThread = "cf-hold-look";

class LandingFolderHoldLook : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Control::Loaded()) << "run under the call fault layer";
        m_strFolder = m_Root.Path() + "/landing";
        ASSERT_EQ(m_Hold.Take(m_strFolder), ULandingFolderHold::Outcome::kHeld) << m_Hold.Why();
    }

    void TearDown() override { Control::Disarm(); }

    // Held(), asked on a thread of its own whose nth look (stat, fstat)
    // fails with `error`; whether a look failed.
    bool HeldWithItsLookFailed(long nth, int error, bool& held)
    {
        bool failed = false;
        std::thread([&] {
            ::pthread_setname_np(::pthread_self(), kLookingThread);
            if (!Control::Arm("stat", error, nth, kLookingThread))
                return;
            held = m_Hold.Held();
            failed = Control::Failed();
            Control::Disarm();
        }).join();
        return failed;
    }

    ScopedTempDir m_Root;
    std::string m_strFolder;
    ULandingFolderHold m_Hold;
};

TEST_F(LandingFolderHoldLook, ALookTheSystemRefusesKeepsTheHold)
{
    struct Case
    {
        long nth;
        int error;
    };
    // The look at the held descriptor, then the look at the name; an I/O
    // error, no memory.
    for (const Case c : {Case{1, EIO}, Case{2, EIO}, Case{1, ENOMEM}, Case{2, ENOMEM}})
    {
        SCOPED_TRACE("look " + std::to_string(c.nth) + ", errno " + std::to_string(c.error));
        bool held = false;
        ASSERT_TRUE(HeldWithItsLookFailed(c.nth, c.error, held));
        EXPECT_TRUE(held);
        // The next look, which works, tells the same.
        EXPECT_TRUE(m_Hold.Held());
    }
}

TEST_F(LandingFolderHoldLook, ANameThatLeadsNowhereOrElsewhereIsNoHoldStill)
{
    // Renamed away: the name leads nowhere.
    fs::rename(m_strFolder, m_strFolder + ".away");
    EXPECT_FALSE(m_Hold.Held());
    // Made again under the name: another folder.
    fs::create_directory(m_strFolder);
    EXPECT_FALSE(m_Hold.Held());
    // A failed look at another name than the one held claims nothing.
    bool held = true;
    std::thread([&] {
        ::pthread_setname_np(::pthread_self(), kLookingThread);
        if (!Control::Arm("stat", EIO, 1, kLookingThread))
            return;
        held = m_Hold.Holds(m_Root.Path() + "/other");
        Control::Disarm();
    }).join();
    EXPECT_FALSE(held);
}
} // namespace
