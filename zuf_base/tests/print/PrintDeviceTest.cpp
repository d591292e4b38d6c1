/*
 * Tests what callers rely on from a printer device: it keeps its own copy of its name and settings
 * through copy and assignment, answers 0 to whole-file printing, and can be made and destroyed
 * through the creator interface. A fake device and context take the place of a printer.
 */
#include "FakePrintDevice.h"
#include "PrintDCCreator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace
{
TEST(PrintDeviceTest, NameIsCopiedAndEachCopyOwnsItsOwn)
{
    char name[] = "Office laser";
    FakePrintDC device(name);
    // Changing the caller's buffer shows that the device kept its own characters and not the
    // pointer.
    name[0] = 'X';
    EXPECT_STREQ(device.GetPrnName(), "Office laser");
    EXPECT_NE(device.GetPrnName(), name);

    FakePrintDC unnamed(nullptr);
    EXPECT_EQ(unnamed.GetPrnName(), nullptr);

    FakePrintDC copy(device);
    EXPECT_STREQ(copy.GetPrnName(), "Office laser");
    EXPECT_NE(copy.GetPrnName(), device.GetPrnName());

    unnamed = device;
    EXPECT_STREQ(unnamed.GetPrnName(), "Office laser");
    EXPECT_NE(unnamed.GetPrnName(), device.GetPrnName());
    // Assigning from a nameless device must drop the old name: null is a value that gets copied,
    // not a case to skip.
    copy = FakePrintDC(nullptr);
    EXPECT_EQ(copy.GetPrnName(), nullptr);
}

TEST(PrintDeviceTest, ParametersAndTheirFlagTravelWithCopies)
{
    _DC_Params params{};
    params.paperSize = 9;
    std::strcpy(params.paperName, "A4");
    params.orientation = 2;
    FakePrintDC device("P", &params);
    FakePrintDC copy(device);
    EXPECT_TRUE(copy.ParamsGiven());
    EXPECT_EQ(copy.Params().paperSize, 9);
    EXPECT_STREQ(copy.Params().paperName, "A4");
    EXPECT_EQ(copy.Params().orientation, 2);
    EXPECT_FALSE(FakePrintDC("Q").ParamsGiven());
}

TEST(PrintDeviceTest, PrintingWholeFilesIsNotSupported)
{
    FakePrintDC device;
    device.OpenPrinterU();
    EXPECT_EQ(device.PrintFile("/tmp/report.pdf", true), 0);
    EXPECT_EQ(device.PrintFile(nullptr, false), 0);
}

class CountingCreator : public PrintDCCreator
{
public:
    explicit CountingCreator(int& destroyed) : m_Destroyed(destroyed) {}
    // Counts into the test's own variable, which outlives the creator, so the deletion can still
    // be read afterwards.
    ~CountingCreator() override { ++m_Destroyed; }
    UPrintDC* CreatePrintDC(const char* name, _DC_Params* params) override { return new FakePrintDC(name, params); }
    UPrintContext* CreatePrintContext(UPrintDC* device) override
    {
        return new FakePrintContext(static_cast<FakePrintDC*>(device));
    }

private:
    int& m_Destroyed;
};

TEST(PrintDeviceTest, CreatorsMakeOwnedDevicesAndDieThroughTheInterface)
{
    int destroyed = 0;
    std::unique_ptr<PrintDCCreator> creator(new CountingCreator(destroyed));
    std::unique_ptr<UPrintDC> device(creator->CreatePrintDC("Made", nullptr));
    std::unique_ptr<UPrintContext> context(creator->CreatePrintContext(device.get()));
    EXPECT_STREQ(device->GetPrnName(), "Made");
    // The stale entry shows that enumeration replaces the list; appending would leave two names.
    std::vector<std::string> printers{"stale"};
    EXPECT_EQ(context->EnumPrintersU(printers), 1);
    EXPECT_EQ(printers, std::vector<std::string>{"Made"});
    creator.reset();
    EXPECT_EQ(destroyed, 1);
}
} // namespace
