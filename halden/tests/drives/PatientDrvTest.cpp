// The patient drive engine and its boxes: which drives are listed, masking,
// and how drive and medium changes move the selection and reach the parent.

#include "KernelTestSupport.h"
#include "MappedDrives.h"
#include "RecordingParentWidget.h"
#include "ScopedAssertRecorder.h"
#include "ScopedEnvConfig.h"
#include "ScreenTestSupport.h"
#include "UPatientDrv.h"
#include "UPatientDrvComboBox.h"
#include "UPatientDrvOperator.h"
#include "UTouchPadDrvComboBox.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// A list that records what the engine does to it.
class ListOperator : public UPatientDrvOperator
{
public:
    // One call of OperatorMailToParent, kept as it came, so tests can compare the packed values
    // without a real parent widget.
    struct Mail
    {
        int message;
        short wparam;
        long long lparam;
    };

    void OperatorMailToParent(int message, short wparam, long long lparam) override
    {
        mails.push_back({message, wparam, lparam});
    }
    void UpdateView() override { ++updates; }
    void InsertItem(const DrvItemInfo& info) override { items.push_back(info.caption); }
    void RemoveAllItem() override
    {
        // Emptying the list also drops the selection, since an old index would point into nothing.
        // The engine therefore has to select again after it has refilled the list.
        items.clear();
        selected = -1;
    }
    // Keeps the selection valid for GetCurCaption, which indexes with it: with two items -3
    // becomes 0 and 7 becomes 1, and an empty list gives -1.
    void SetCurSelItem(int index) override { selected = items.empty() ? -1 : std::clamp(index, 0, static_cast<int>(items.size()) - 1); }
    int GetCurSelIndex() override { return selected; }
    std::string GetCurCaption() override { return selected >= 0 ? items[static_cast<size_t>(selected)] : ""; }
    std::string GetItemCaption(int index) override
    {
        return index >= 0 && index < static_cast<int>(items.size()) ? items[static_cast<size_t>(index)] : "";
    }
    int GetItemCount() override { return static_cast<int>(items.size()); }

    std::string Items() const
    {
        std::string text;
        for (const std::string& item : items)
            text += (text.empty() ? "" : "|") + item;
        return text;
    }

    std::vector<std::string> items;
    int selected = -1;
    int updates = 0;
    std::vector<Mail> mails;
};

class PatientDrvTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        m_drives.Map('C', MEDIUM_HARD_DISK);
        m_drives.Map('D', MEDIUM_HARD_DISK);
        m_drives.Map('E', MEDIUM_USB);
        m_drv = std::make_unique<UPatientDrv>();
        // The operator must be in place before Rebuild, which fills the list through it. The
        // selection comes last because the refill starts by resetting it.
        m_drv->SetOperator(&m_list);
        m_drv->Rebuild();
        m_list.SetCurSelItem(0);
    }
    void TearDown() override
    {
        // The engine goes before the base fixture takes down the surroundings it was built in.
        m_drv.reset();
        MainTaskTest::TearDown();
    }

    std::string Drive(int index)
    {
        // The start value shows whether GetDriver wrote anything: for an index past the end it
        // stays "unset".
        std::string drive = "unset";
        m_drv->GetDriver(index, drive);
        return drive;
    }

    void PublishDriveChange(const char* letters, int count, bool flag)
    {
        // The short packs two things: the number of letters in the low bits and the flag as 0x100,
        // so one letter with the flag set is 0x101. The letters travel as a pointer and must stay
        // alive during the call.
        m_publisher.PublishMessage(UPatientDrv::MSG_DRIVE_CHANGE, static_cast<short>((flag ? 0x100 : 0) | count),
                                   reinterpret_cast<long long>(letters));
    }

    ScopedEnvConfig m_env{"PatDBHostPath=d:\\patients\n"};
    MappedDrives m_drives;
    // Declared before the engine, so it is destroyed after it; the engine holds its address.
    ListOperator m_list;
    std::unique_ptr<UPatientDrv> m_drv;
    UObject m_publisher;
};

TEST_F(PatientDrvTest, ListsTheLocalDataDriveAndTheStick)
{
    // The host path lies on d:, so D: appears as "Local Data". C: is a hard disk as well but does
    // not hold the path and is left out.
    EXPECT_EQ(m_list.Items(), "Local Data|USB(E:)");
    EXPECT_EQ(Drive(0), "D:");
    EXPECT_EQ(Drive(1), "E:");
    EXPECT_EQ(Drive(-3), "D:");
    EXPECT_EQ(Drive(7), "unset");
    EXPECT_EQ(m_list.updates, 1);
    EXPECT_TRUE(m_drv->HasActiveDrv());
}

TEST_F(PatientDrvTest, DiscDrivesAreListedAndOtherMediaAreNot)
{
    m_drives.Map('F', MEDIUM_CDR);
    m_drives.Map('G', MEDIUM_FLASH);
    m_drv->Rebuild();
    EXPECT_EQ(m_list.Items(), "Local Data|USB(E:)|Disc Drive(F:)");
}

TEST_F(PatientDrvTest, MaskedLettersAreHiddenWhateverTheirCase)
{
    // The stick is selected and then masked, so its item vanishes and the selection must fall back
    // to item 0.
    m_list.SetCurSelItem(1);
    m_drv->SetMaskedDrv("e", 1);
    EXPECT_EQ(m_list.Items(), "Local Data");
    EXPECT_EQ(m_list.selected, 0);
    m_drv->SetMaskedDrv("", 0);
    EXPECT_EQ(m_list.Items(), "Local Data|USB(E:)");
}

TEST_F(PatientDrvTest, DriveChanges)
{
    struct Case
    {
        const char* what;
        int selectBefore;
        char unmap;
        char map;
        bool flag;
        std::string items;
        int selectedAfter;
        short wparam;
        long long lparam;
    };
    // The expected wparam is 1 when the selected drive was lost and 0 when the selection stands.
    // The lparam is the letter of the drive selected afterwards, with 0x100 added if the flag was
    // set: 'E' gives 0x145 in the last case.
    const Case cases[] = {
        {"selected stick removed", 1, 'E', 0, false, "Local Data", 0, 1, 'D'},
        {"second stick while local data is selected", 0, 0, 'F', false, "Local Data|USB(E:)|USB(F:)", 0, 0, 'D'},
        {"a new stick keeps the selected stick", 1, 0, 'F', true, "Local Data|USB(E:)|USB(F:)", 1, 0, 'E' + 0x100},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Earlier cases leave E: removed or F: present, so the starting state is restored and the
        // list rebuilt before the selection is made. Mails from this preparation are cleared.
        m_drives.Map('E', MEDIUM_USB);
        m_drives.Unmap('F');
        m_drv->Rebuild();
        m_list.SetCurSelItem(c.selectBefore);
        m_list.mails.clear();
        if (c.unmap != 0)
            m_drives.Unmap(c.unmap);
        if (c.map != 0)
            m_drives.Map(c.map, MEDIUM_USB);
        // A one-letter string with its terminator, naming the drive that changed; it lives until
        // the end of the loop body, past the publishing.
        const char letters[2] = {c.unmap != 0 ? c.unmap : c.map, 0};
        PublishDriveChange(letters, 1, c.flag);
        EXPECT_EQ(m_list.Items(), c.items);
        EXPECT_EQ(m_list.selected, c.selectedAfter);
        ASSERT_EQ(m_list.mails.size(), 1u);
        EXPECT_EQ(m_list.mails[0].message, UPatientDrv::MAIL_DRIVE_CHANGED);
        EXPECT_EQ(m_list.mails[0].wparam, c.wparam);
        EXPECT_EQ(m_list.mails[0].lparam, c.lparam);
    }
}

TEST_F(PatientDrvTest, BrokenDriveChangeIsReportedAndIgnored)
{
    ScopedAssertRecorder asserts;
    // Two broken messages: no letters, then a count of 0. Each is reported by its own check, in
    // this order, and neither reaches the parent.
    PublishDriveChange(nullptr, 1, false);
    PublishDriveChange("E", 0, false);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"pMsg->LParam", "count > 0"}));
    EXPECT_TRUE(m_list.mails.empty());
}

TEST_F(PatientDrvTest, SetDisplayDriver)
{
    struct Case
    {
        const char* drive;
        int selected;
    };
    // "E:" and "D" both match, so the colon is optional. Whatever matches nothing, null included,
    // selects item 0. "e:" ends there too: unlike masking, this comparison minds the case.
    const Case cases[] = {{"E:", 1}, {"D", 0}, {"F", 0}, {"", 0}, {nullptr, 0}, {"e:", 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.drive != nullptr ? c.drive : "null");
        m_list.SetCurSelItem(1);
        // The starting selection differs from the expected one in each case, so the result must
        // come from SetDisplayDriver.
        if (c.drive != nullptr && c.drive[0] == 'E')
            m_list.SetCurSelItem(0);
        m_drv->SetDisplayDriver(c.drive);
        EXPECT_EQ(m_list.selected, c.selected);
    }
}

TEST_F(PatientDrvTest, MediumChanges)
{
    struct Case
    {
        const char* what;
        int select;
        char letter;
        short state;
        bool mailed;
        std::string items;
        int selectedAfter;
    };
    // A medium change leaves the list alone. Only one on the selected drive is mailed, and state 0
    // also moves the selection back to item 0, while state 3 keeps it. The letter is compared with
    // its case, so 'e' does not match E:.
    const Case cases[] = {
        {"another drive", 1, 'F', 0, false, "Local Data|USB(E:)", 1},
        {"the selected drive, state 0", 1, 'E', 0, true, "Local Data|USB(E:)", 0},
        {"the selected drive, another state", 1, 'E', 3, true, "Local Data|USB(E:)", 1},
        {"lower-case letter of the selected drive", 1, 'e', 0, false, "Local Data|USB(E:)", 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_list.SetCurSelItem(c.select);
        m_list.mails.clear();
        // The letter sits in the low byte: 'E' makes 0x4245. The bits above it are no part of the
        // comparison, yet they must arrive unchanged in the mail.
        m_publisher.PublishMessage(UPatientDrv::MSG_MEDIUM_CHANGE, c.state, 0x4200 | static_cast<unsigned char>(c.letter));
        EXPECT_EQ(m_list.Items(), c.items);
        EXPECT_EQ(m_list.selected, c.selectedAfter);
        ASSERT_EQ(m_list.mails.size(), c.mailed ? 1u : 0u);
        if (c.mailed)
        {
            EXPECT_EQ(m_list.mails[0].message, UPatientDrv::MAIL_MEDIUM_CHANGED);
            EXPECT_EQ(m_list.mails[0].wparam, c.state);
            EXPECT_EQ(m_list.mails[0].lparam, 0x4200 | c.letter);
        }
    }
}

TEST_F(PatientDrvTest, WithoutAHostPathNoHardDiskIsListed)
{
    // Replaces the fixture's configuration for this test. Without the host path no drive can be
    // told to be the data drive, so D: disappears although it is still mapped.
    ScopedEnvConfig none("Other=1\n");
    ScopedAssertRecorder asserts;
    m_drv->Rebuild();
    EXPECT_EQ(m_list.Items(), "USB(E:)");
    // Just the first report is fixed; others may follow it. The assertion stops the test before an
    // empty list is indexed.
    ASSERT_FALSE(asserts.Reported().empty());
    EXPECT_EQ(asserts.Reported()[0], "pHostPath");
}

// The boxes themselves: both fill their list from the engine and mail the
// drive change to their parent.
template <class Box>
class DrvComboBoxTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        m_drives.Map('D', MEDIUM_HARD_DISK);
        m_drives.Map('E', MEDIUM_USB);
        m_parent = std::make_unique<RecordingParentWidget>();
    }
    void TearDown() override
    {
        // The boxes are made as children of this parent and not deleted by the test, so it goes
        // while the base fixture still stands.
        m_parent.reset();
        MainTaskTest::TearDown();
    }
    ScopedEnvConfig m_env{"PatDBHostPath=D:\\patients\n"};
    MappedDrives m_drives;
    std::unique_ptr<RecordingParentWidget> m_parent;
};
using DrvBoxes = ::testing::Types<UPatientDrvComboBox, UTouchPadDrvComboBox>;
// The tests below run once for each box type, so both need the same constructor arguments and the
// same list methods.
TYPED_TEST_SUITE(DrvComboBoxTest, DrvBoxes);

TYPED_TEST(DrvComboBoxTest, FillsItsListAndMailsDriveChangesToItsParent)
{
    // Construction alone fills the list; no rebuild is asked for. The 7 is the id under which the
    // parent later sees the mail.
    auto* box = new TypeParam(this->m_parent.get(), 7, 0, 0, 200, 30, 90, nullptr);
    EXPECT_EQ(box->GetItemCount(), 2);
    EXPECT_EQ(box->GetItemCaption(0), "Local Data");
    EXPECT_EQ(box->GetItemCaption(1), "USB(E:)");
    EXPECT_EQ(box->GetCurSelIndex(), 0);
    box->SetDisplayDriver("E");
    EXPECT_EQ(box->GetCurSelIndex(), 1);
    std::string drive;
    box->GetCurSelDriver(drive);
    EXPECT_EQ(drive, "E:");

    // The drive is unmapped before the change is published, because the engine looks at the drives
    // anew when the message arrives.
    this->m_drives.Unmap('E');
    UObject publisher;
    publisher.PublishMessage(UPatientDrv::MSG_DRIVE_CHANGE, 1, reinterpret_cast<long long>("E"));
    EXPECT_EQ(box->GetItemCount(), 1);
    EXPECT_EQ(box->GetCurSelIndex(), 0);
    // Mail is handed out by DeliverMail, so it has to run before the parent's events are read.
    this->m_parent->DeliverMail();
    const auto mails = this->m_parent->EventsOf(UPatientDrv::MAIL_DRIVE_CHANGED);
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].wParam, 1);
    EXPECT_EQ(mails[0].lParam, 'D');
    EXPECT_EQ(mails[0].childId, 7);
}
} // namespace
