/*
 * Checks two separate things: the guard that puts a factory into the process-wide slot
 * IDcmPALFactory::m_spPALFactory and takes it out again, and the conversion of DICOM number text
 * to int and double. The guard tests share that one slot, so they expect it empty at the start and
 * must leave it empty for whatever runs next. UDicomFile opens through the factory in the slot,
 * which is how a stopped guard shows as a failing LoadFile.
 */
#include <gtest/gtest.h>

#include "DicomFixture.h"
#include "FileTestSupport.h"
#include "IDcmPALFactory.h"
#include "MyDcmPALFactory.h"
#include "UDcmLibraryGuard.h"
#include "UDcmNumberText.h"
#include "UDicomFile.h"

#include <cmath>
#include <memory>
#include <string>

namespace {

TEST(DcmLibraryGuard, InstallsTheProgramsFactoryAndTakesItAwayAgain)
{
    ScopedTempDir dir;
    ASSERT_TRUE(dicom_fixture::Make(dir / "a.dcm", {}));
    // An empty slot here proves that the factory found after Startup came from this guard.
    ASSERT_EQ(IDcmPALFactory::m_spPALFactory.load(), nullptr);

    UDcmLibraryGuard guard;
    EXPECT_FALSE(guard.IsStarted());
    guard.Startup();
    EXPECT_TRUE(guard.IsStarted());
    const std::shared_ptr<IDcmPALFactory> installed = IDcmPALFactory::m_spPALFactory.load();
    ASSERT_NE(dynamic_cast<MyDcmPALFactory*>(installed.get()), nullptr);

    {
        UDicomFile file;
        ASSERT_TRUE(file.LoadFile((dir / "a.dcm").c_str()));
        // The test's own pointer keeps the factory object alive, so its count can still be read
        // once the slot is empty.
        EXPECT_EQ(static_cast<MyDcmPALFactory*>(installed.get())->GetLiveFileCount(), 1);

        // A file open while the library stops keeps its factory and closes
        // through it.
        guard.Shutdown();
        EXPECT_FALSE(guard.IsStarted());
        EXPECT_EQ(IDcmPALFactory::m_spPALFactory.load(), nullptr);
        EXPECT_EQ(file.GetDcmFileBasicInfo().m_nWidth, 16);
        EXPECT_TRUE(file.Close());
        EXPECT_EQ(static_cast<MyDcmPALFactory*>(installed.get())->GetLiveFileCount(), 0);

        // Without the library nothing opens.
        EXPECT_FALSE(file.LoadFile((dir / "a.dcm").c_str()));
    }
    // A second shutdown changes nothing.
    guard.Shutdown();
    EXPECT_EQ(IDcmPALFactory::m_spPALFactory.load(), nullptr);
}

TEST(DcmLibraryGuard, TakesAwayOnlyTheFactoryItInstalledAndPutsBackTheOneItFound)
{
    ASSERT_EQ(IDcmPALFactory::m_spPALFactory.load(), nullptr);
    const std::shared_ptr<IDcmPALFactory> host = std::make_shared<MyDcmPALFactory>();
    IDcmPALFactory::m_spPALFactory.store(host);

    // Nested guards, as a program's architecture inside a test's guard.
    UDcmLibraryGuard outer, inner;
    // Each Startup remembers what the slot held: outer finds host, inner finds outer's factory.
    // Stopping in the reverse order walks back through the same steps.
    outer.Startup();
    const std::shared_ptr<IDcmPALFactory> outers = IDcmPALFactory::m_spPALFactory.load();
    EXPECT_NE(outers, host);
    inner.Startup();
    EXPECT_NE(IDcmPALFactory::m_spPALFactory.load(), outers);
    inner.Shutdown();
    EXPECT_EQ(IDcmPALFactory::m_spPALFactory.load(), outers);
    inner.Shutdown(); // a second shutdown changes nothing
    EXPECT_EQ(IDcmPALFactory::m_spPALFactory.load(), outers);
    outer.Shutdown();
    EXPECT_EQ(IDcmPALFactory::m_spPALFactory.load(), host);

    // A factory installed by someone else while the guard runs stays.
    UDcmLibraryGuard guard;
    guard.Startup();
    const std::shared_ptr<IDcmPALFactory> other = std::make_shared<MyDcmPALFactory>();
    // The slot now holds a factory the guard did not install, so neither the restart nor the
    // shutdown may touch it.
    IDcmPALFactory::m_spPALFactory.store(other);
    guard.Startup(); // a restart does not take the other's place either
    EXPECT_EQ(IDcmPALFactory::m_spPALFactory.load(), other);
    guard.Shutdown();
    EXPECT_FALSE(guard.IsStarted());
    EXPECT_EQ(IDcmPALFactory::m_spPALFactory.load(), other);

    // A restart replaces the guard's own factory; the end still puts back
    // the one found at the first start.
    IDcmPALFactory::m_spPALFactory.store(host);
    guard.Startup();
    const std::shared_ptr<IDcmPALFactory> first = IDcmPALFactory::m_spPALFactory.load();
    guard.Startup();
    const std::shared_ptr<IDcmPALFactory> second = IDcmPALFactory::m_spPALFactory.load();
    EXPECT_NE(second, first);
    EXPECT_NE(second, host);
    ASSERT_NE(dynamic_cast<MyDcmPALFactory*>(second.get()), nullptr);
    // Had the restart remembered the factory it replaced, this would put back first instead of
    // host.
    guard.Shutdown();
    EXPECT_EQ(IDcmPALFactory::m_spPALFactory.load(), host);

    // Empties the slot by hand, since host was stored by the test and no guard removes it.
    IDcmPALFactory::m_spPALFactory.store(nullptr);
}

TEST(DcmNumberText, WholeNumbersAsDicomWritesThem)
{
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    // Spaces around the number and text after its digits are ignored, so "12abc" gives 12. Values
    // past the int range fail and are not clamped: 2147483647 converts, 2147483648 does not.
    const Case cases[] = {
        {"25", true, 25},     {" 25 ", true, 25},          {"+7", true, 7},
        {"-3", true, -3},     {"12abc", true, 12},         {"2147483647", true, 2147483647},
        {"", false, 0},       {"abc", false, 0},           {"+-3", false, 0},
        {"2147483648", false, 0}, {"99999999999", false, 0}, {"-2147483649", false, 0},
    };
    for (const Case& c : cases) {
        // The -99 is a marker: a failed conversion must leave the caller's variable untouched.
        int value = -99;
        EXPECT_EQ(UDcmNumberText::ToInt(c.text, value), c.ok) << c.text;
        EXPECT_EQ(value, c.ok ? c.value : -99) << c.text;
    }
}

TEST(DcmNumberText, DecimalNumbersWhateverTheLocale)
{
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // "1e999" is well formed but past the range of double, and it fails instead of giving
    // infinity.
    const Case cases[] = {
        {"33.3", true, 33.3}, {" 40 ", true, 40.0},   {"+0.5", true, 0.5}, {"-8", true, -8.0},
        {"1e-3", true, 0.001}, {"4E2", true, 400.0},  {"", false, 0.0},    {"x1", false, 0.0},
        {"1e999", false, 0.0},
    };
    for (const Case& c : cases) {
        double value = -99.0;
        EXPECT_EQ(UDcmNumberText::ToDouble(c.text, value), c.ok) << c.text;
        EXPECT_DOUBLE_EQ(value, c.ok ? c.value : -99.0) << c.text;
    }
}

} // namespace
