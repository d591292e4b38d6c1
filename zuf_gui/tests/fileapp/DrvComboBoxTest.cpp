// The drive combo box over letters mapped to temporary folders: which
// drives it lists, which it shows, and how it follows drives that arrive
// or leave (published as the platform's device watcher does).

#include "FileAppTestSupport.h"
#include "UDrvComboBox.h"
#include "UMutiSelAllComboBox.h"
#include "UMutiSelComboBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr int kDriveMail = UDrvComboBox::MAIL_DRIVE_CHANGED;

std::vector<std::string> DriveEntries(UComboBox* box)
{
    std::vector<std::string> out;
    for (int i = 0; i < box->GetCount(); ++i)
        out.emplace_back(box->GetString(i));
    return out;
}

std::string ShownDrive(UComboBox* box)
{
    return box->GetCurSel() >= 0 ? box->GetString(box->GetCurSel()) : "";
}
} // namespace

class DrvComboBoxTest : public FileAppTest
{
protected:
    UDrvComboBox* MakeBox(const char* mask)
    {
        auto* box = new UDrvComboBox(m_pParent, 0x7300 + m_nNext++, 10, 10, 120, 28, 200, &m_Controls, mask);
        box->SetTextFont(&m_Font);
        return box;
    }
    // Publishes drives arriving (plugIn) or leaving, by number (0 = A).
    void Publish(bool plugIn, const std::vector<char>& numbers, int count = -1)
    {
        UObject sender(nullptr, 0);
        const int n = count >= 0 ? count : static_cast<int>(numbers.size());
        const auto w = static_cast<short>(((plugIn ? 1 : 0) << 8) | (n & 0xFF));
        sender.PublishMessage(UDrvComboBox::MSG_DRIVES_CHANGED, w, reinterpret_cast<long long>(numbers.data()));
    }
    void PublishMediumLost(char letter)
    {
        UObject sender(nullptr, 0);
        sender.PublishMessage(UDrvComboBox::MSG_DRIVE_STATE, 0, letter);
    }
    // C:, D:, E: as disks and F: as a network drive.
    void MapFour()
    {
        m_Drives.Map('C');
        m_Drives.Map('D');
        m_Drives.Map('E', MEDIUM_USB);
        m_Drives.Map('F', MEDIUM_NETWORK);
    }

    int m_nNext = 0;
};

TEST_F(DrvComboBoxTest, TheMaskAndNetworkDrivesAreLeftOutAndTheSystemDiskIsNeverListed)
{
    MapFour();
    struct Case
    {
        const char* mask;
        std::vector<std::string> entries;
        std::string shown;
    };
    // With C:, D: and E: masked the drive to show is the network F:, which
    // has no entry: the box stays enabled with nothing selected.
    const Case cases[] = {
        {"CD", {"E:"}, "E:"},
        {"", {"C:", "D:", "E:"}, "C:"},
        {nullptr, {"C:", "D:", "E:"}, "C:"},
        {"CDE", {}, ""},
    };
    for (const Case& c : cases)
    {
        UDrvComboBox* box = MakeBox(c.mask);
        EXPECT_EQ(DriveEntries(box), c.entries) << (c.mask != nullptr ? c.mask : "null");
        // The table's "/" is active, yet never an entry.
        EXPECT_TRUE(UDrvSymbol::Instance()->GetDrvActive('/'));
        EXPECT_FALSE(box->IsDisabled());
        EXPECT_EQ(ShownDrive(box), c.shown);
        EXPECT_STREQ(box->GetMaskInfo(), c.mask != nullptr ? c.mask : "");
        delete box;
    }
}

TEST_F(DrvComboBoxTest, ADefaultPathOnAMaskedDriveGoesBackToTheInitialPath)
{
    MapFour();
    m_Drives.Map('G', MEDIUM_USB);
    struct Case
    {
        const char* init;
        const char* shown;
    };
    // The initial path's drive when it is present and unmasked, else the
    // first drive the walk finds.
    const Case cases[] = {{"G:\\exams", "G:"}, {"C:\\data", "E:"}, {"Q:\\gone", "E:"}};
    for (const Case& c : cases)
    {
        MappedDrives::SetInitPath(c.init);
        MappedDrives::SetDefaultPath("D:\\data");
        UDrvComboBox* box = MakeBox("CD");
        EXPECT_STREQ(UFileUtil::m_szDefaultPath, c.init);
        EXPECT_EQ(ShownDrive(box), c.shown) << c.init;
        delete box;
    }
    // SetMaskDriver applies the same rule to the new mask.
    MappedDrives::SetInitPath("E:\\x");
    MappedDrives::SetDefaultPath("G:\\y");
    UDrvComboBox* box = MakeBox("");
    EXPECT_EQ(ShownDrive(box), "G:");
    box->SetMaskDriver("G");
    EXPECT_STREQ(UFileUtil::m_szDefaultPath, "E:\\x");
    EXPECT_EQ(DriveEntries(box), (std::vector<std::string>{"C:", "D:", "E:"}));
    EXPECT_EQ(ShownDrive(box), "E:");
    delete box;
}

TEST_F(DrvComboBoxTest, WithoutDrivesTheBoxIsEmptyAndDisabledUntilOneArrives)
{
    UDrvComboBox* box = MakeBox("CD");
    EXPECT_EQ(box->GetCount(), 0);
    EXPECT_TRUE(box->IsDisabled());
    m_Drives.Map('G', MEDIUM_USB);
    Publish(true, {6});
    EXPECT_EQ(DriveEntries(box), (std::vector<std::string>{"G:"}));
    EXPECT_EQ(ShownDrive(box), "G:");
    EXPECT_FALSE(box->IsDisabled());
    EXPECT_EQ(DriveMail(kDriveMail), (std::vector<std::string>{"-:G"}));
    delete box;
}

TEST_F(DrvComboBoxTest, DrivesLeavingAndMaskedArrivals)
{
    MapFour();
    m_Drives.Map('G', MEDIUM_USB);
    MappedDrives::SetInitPath("G:\\");
    MappedDrives::SetDefaultPath("E:\\data");
    UDrvComboBox* box = MakeBox("CD");
    ASSERT_EQ(ShownDrive(box), "E:");

    // Another drive leaves: its entry goes, the selection stays.
    m_Drives.Map('H', MEDIUM_USB);
    Publish(true, {7});
    EXPECT_EQ(DriveMail(kDriveMail), (std::vector<std::string>{"E:E"}));
    m_Drives.Unmap('H');
    Publish(false, {7});
    EXPECT_EQ(DriveEntries(box), (std::vector<std::string>{"E:", "G:"}));
    EXPECT_EQ(ShownDrive(box), "E:");
    EXPECT_EQ(DriveMail(kDriveMail), (std::vector<std::string>{"E:E"}));

    // Masked drives only: nothing changes and nothing is mailed.
    Publish(true, {2, 3});
    Publish(false, {3});
    EXPECT_EQ(DriveEntries(box), (std::vector<std::string>{"E:", "G:"}));
    EXPECT_TRUE(DriveMail(kDriveMail).empty());

    // The shown drive leaves: the default path on it goes back, the list
    // is rebuilt and shows the initial path's drive.
    m_Drives.Unmap('E');
    Publish(false, {4});
    EXPECT_STREQ(UFileUtil::m_szDefaultPath, "G:\\");
    EXPECT_EQ(DriveEntries(box), (std::vector<std::string>{"G:"}));
    EXPECT_EQ(DriveMail(kDriveMail), (std::vector<std::string>{"E:G"}));

    // The shown drive's medium leaves; a masked letter is ignored.
    PublishMediumLost('C');
    EXPECT_TRUE(DriveMail(kDriveMail).empty());
    m_Drives.Unmap('F');
    m_Drives.Unmap('G');
    PublishMediumLost('G');
    EXPECT_EQ(box->GetCount(), 0);
    EXPECT_TRUE(box->IsDisabled());
    EXPECT_EQ(DriveMail(kDriveMail), (std::vector<std::string>{"G:-"}));
    delete box;
}

TEST_F(DrvComboBoxTest, AMessageNamingMoreThan32DrivesIsCutToTheNumbersCopied)
{
    m_Drives.Map('E', MEDIUM_USB);
    m_Drives.Map('G', MEDIUM_USB);
    UDrvComboBox* box = MakeBox("CD");
    DriveMail(kDriveMail);
    // 32 masked numbers, then G eight times: only the first 32 count.
    std::vector<char> numbers(32, 2);
    numbers.insert(numbers.end(), 8, 6);
    Publish(true, numbers);
    EXPECT_EQ(DriveEntries(box), (std::vector<std::string>{"E:", "G:"}));
    EXPECT_TRUE(DriveMail(kDriveMail).empty());
    delete box;
}

TEST_F(DrvComboBoxTest, BrokenMessagesAndMasksAreReported)
{
    m_Drives.Map('E', MEDIUM_USB);
    UDrvComboBox* box = MakeBox("CD");
    ScopedAssertRecorder asserts;
    UObject sender(nullptr, 0);
    sender.PublishMessage(UDrvComboBox::MSG_DRIVES_CHANGED, 0x101, 0);
    Publish(true, {4}, 0);
    Publish(true, {30});
    box->SetMaskDriver(nullptr);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"pMsg->LParam", "count > 0",
                                                            "drv_list[i] >= 0 && drv_list[i] <= 25", "mask"}));
    EXPECT_STREQ(box->GetMaskInfo(), "CD");
    delete box;
}

TEST_F(DrvComboBoxTest, TheMultiSelectionBoxesForgetTheirChoice)
{
    auto* multi = new UMutiSelComboBox(m_pParent, 0x7390, 10, 50, 120, 28, &m_Controls);
    multi->InsertString("a");
    multi->InsertString("b");
    multi->SetMultSelFormatString({UString("a"), UString("b")});
    ASSERT_TRUE(multi->HasSelected());
    multi->ClearAllSel();
    EXPECT_FALSE(multi->HasSelected());
    EXPECT_GE(multi->GetCount(), 2);
    delete multi;
    auto* all = new UMutiSelAllComboBox(m_pParent, 0x7391, 10, 90, 120, 28, &m_Controls);
    all->InsertString("x");
    all->SetMultSelFormatString({UString("x")});
    all->ClearAllSel();
    EXPECT_TRUE(all->GetSelItems().empty());
    delete all;
}
