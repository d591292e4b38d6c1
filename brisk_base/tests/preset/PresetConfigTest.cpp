/*
 * Exercises the process-wide preset configuration as the owner of the host's plug-in objects. Raw
 * fakes are handed to its setters, and their counters in PresetHostCounts show when the holder
 * deletes them, on replacement or on UnInstance. Those counters are locals of the test body, gone
 * before TearDown runs, so a test must have its counting fakes released before it returns. The
 * later tests check what empty slots report and how a service takes its suffix from the registered
 * interface.
 */
#include "CaptureLogOutput.h"
#include "KernelTestSupport.h"
#include "PresetTestHost.h"
#include "PresetTestService.h"
#include "UPresetConfig.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// Every test starts and ends with an empty configuration.
class PresetConfigTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        UPresetConfig::UnInstance();
    }
    void TearDown() override
    {
        UPresetConfig::UnInstance();
        MainTaskTest::TearDown();
    }
};
} // namespace

TEST_F(PresetConfigTest, UnInstanceDeletesEveryObjectOnceAndStartsEmpty)
{
    TempFolder folder;
    PresetHostCounts counts;
    UPresetConfig* config = UPresetConfig::Instance();
    EXPECT_EQ(UPresetConfig::Instance(), config);
    auto* p_interface = new FakePresetInterface(folder.Path(), &counts);
    config->SetInterface(p_interface);
    config->SetPacker(new FakePresetPacker(&counts));
    config->SetFilter(new FakeExamModeFilter(&counts));
    config->SetServiceFactory(new FakeServiceFactory(&counts));
    EXPECT_EQ(config->GetInterface(), p_interface);

    UPresetConfig::UnInstance();
    EXPECT_EQ(counts.interfaces, 1);
    EXPECT_EQ(counts.packers, 1);
    EXPECT_EQ(counts.filters, 1);
    EXPECT_EQ(counts.serviceFactories, 1);

    // Reading the empty slots below is reported in the log, so the capture has to be in place
    // first.
    ScopedCaptureLog log;
    UPresetConfig* fresh = UPresetConfig::Instance();
    EXPECT_EQ(fresh->GetInterface(), nullptr);
    EXPECT_EQ(fresh->GetPacker(), nullptr);
    UPresetConfig::UnInstance();
    EXPECT_EQ(counts.interfaces, 1) << "an empty holder deletes nothing more";
}

TEST_F(PresetConfigTest, SetterReplacesAnotherObjectButKeepsTheSameOne)
{
    PresetHostCounts counts;
    UPresetConfig* config = UPresetConfig::Instance();
    auto* first = new FakePresetPacker(&counts);
    config->SetPacker(first);
    // Setting the held pointer again must not delete it, or the slot would keep a dangling
    // pointer.
    config->SetPacker(first);
    EXPECT_EQ(counts.packers, 0);
    EXPECT_EQ(config->GetPacker(), first);

    auto* second = new FakePresetPacker(&counts);
    config->SetPacker(second);
    EXPECT_EQ(counts.packers, 1);
    EXPECT_EQ(config->GetPacker(), second);

    // This also releases the second packer while the counters still exist.
    config->SetPacker(nullptr);
    EXPECT_EQ(counts.packers, 2) << "null only releases";
}

TEST_F(PresetConfigTest, EmptySlotIsReportedAndTheOperationFails)
{
    ScopedCaptureLog log;
    UPresetConfig* config = UPresetConfig::Instance();
    struct Case
    {
        const char* slot;
        bool empty;
    };
    // The getters run while this table is built, one report each, which gives the count of 5
    // below.
    const Case cases[] = {
        {"init factory", config->GetInitFactory() == nullptr},
        {"service factory", config->GetServiceFactory() == nullptr},
        {"packer", config->GetPacker() == nullptr},
        {"interface", config->GetInterface() == nullptr},
        {"filter", config->GetFilter() == nullptr},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(c.empty) << c.slot;
    EXPECT_EQ(log.AssertCount(), 5);

    // A service asking for its suffix before the host registered an
    // interface gets nothing instead of a call through null.
    PresetTestService service(nullptr, 4201, "Meas");
    // The two matching reports are GetInterface in the table above and this GetSuffix call.
    EXPECT_EQ(service.GetSuffix(), "");
    EXPECT_EQ(log.AssertCount("m_pInterface != nullptr"), 2);
}

TEST_F(PresetConfigTest, ServiceSuffixComesFromTheHost)
{
    ScopedPresetHost host;
    host.Interface().m_strSuffix = ".pst";
    PresetTestService service(nullptr, 4202, "Meas");
    EXPECT_EQ(service.GetSuffix(), ".pst");
    EXPECT_TRUE(host.Interface().IsSupportScene());
}
