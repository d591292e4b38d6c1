// The pelvic-floor result dialogs: the main one writing both preset sets
// only when one of them changed, hiding the distance boxes without the
// distance flag and taking sets from its host; the hide dialog editing one
// set inverted, with the results not offered disabled and cleared.

#include "InputDlgFixture.h"

#include "UCheckBox.h"

#include <gtest/gtest.h>

namespace
{
using inputdlg_test::InputDlgTest;
using inputdlg_test::PFSet;

// These numbers serve both as box indices and as bit positions in the mask given to PFSet. With
// kUTA = 5, kAll & ~(1u << kUTA) is 0xFF without 0x20, that is 0xDF.
constexpr int kBSD = 0;
constexpr int kPUA = 2;
constexpr int kRVA = 4;
constexpr int kUTA = 5;
constexpr int kCxSp = 6;
constexpr int kRaSp = 7;
constexpr unsigned kAll = 0xFF;

using PFWrites = std::vector<std::pair<UKeenPFMeasParamData, bool>>;

class KeenPFParamDlgTest : public InputDlgTest
{
protected:
    // Set rest and vals on m_pAccessor before calling this: the boxes and the change check start
    // from the sets held there by then.
    std::unique_ptr<UKeenPFMeasParamDlg> Main(bool b_distances = true)
    {
        auto p_dlg = std::make_unique<UKeenPFMeasParamDlg>(0x7300, 10, 10, 100, 100, b_distances);
        DropSkinReports();
        return p_dlg;
    }
    // n_offered is a bit mask of the results that may be chosen. p_current may be null; with
    // everything offered, the set then starts full.
    std::unique_ptr<UKeenPFMeasParamHideDlg> Hide(unsigned n_offered, const UKeenPFMeasParamData* p_current,
                                                  bool b_distances = true)
    {
        auto p_dlg = std::make_unique<UKeenPFMeasParamHideDlg>(0x7301, 10, 10, 100, 100, PFSet(n_offered),
                                                               p_current, b_distances);
        DropSkinReports();
        return p_dlg;
    }
};

TEST_F(KeenPFParamDlgTest, BoxesShowBothPresetSets)
{
    // 0x05 checks boxes 0 and 2, and 0xA0 checks boxes 5 and 7. The masks share no bit, so mixing
    // up the rest and Valsalva boxes would fail here.
    m_pAccessor->rest = PFSet(0x05);
    m_pAccessor->vals = PFSet(0xA0);
    auto p_dlg = Main();
    for (int i = 0; i < UKeenPFMeasParamDlg::s_nFlagNum; ++i)
    {
        EXPECT_EQ(p_dlg->GetCheckBox(true, i)->GetChecked(), ((0x05 >> i) & 1) != 0) << i;
        EXPECT_EQ(p_dlg->GetCheckBox(false, i)->GetChecked(), ((0xA0 >> i) & 1) != 0) << i;
    }
}

TEST_F(KeenPFParamDlgTest, OkWithoutChangesWritesNothing)
{
    m_pAccessor->rest = PFSet(0x0F);
    auto p_dlg = Main();
    EXPECT_FALSE(p_dlg->IsParamChanged());
    Press(p_dlg.get(), "OKButton");
    EXPECT_EQ(p_dlg->GetResult(), UBaseDialog::RTN_ID_OK);
    EXPECT_TRUE(m_pAccessor->vecPFWrites.empty());
}

TEST_F(KeenPFParamDlgTest, AValsalvaChangeWritesBothSets)
{
    m_pAccessor->rest = PFSet(0x0F);
    m_pAccessor->vals = PFSet(kAll);
    auto p_dlg = Main();
    Click(p_dlg.get(), p_dlg->GetCheckBox(false, kUTA));
    EXPECT_FALSE(p_dlg->IsRestParamChanged());
    EXPECT_TRUE(p_dlg->IsValsParamChanged());
    Sync(p_dlg.get(), UKeenPFMeasParamDlg::s_nMsgOk);
    EXPECT_EQ(p_dlg->GetResult(), UBaseDialog::RTN_ID_OK);
    // One changed set is enough to store both, rest first. The bool is true for the rest set and
    // false for the Valsalva set, whose 0xFF has become 0xDF.
    EXPECT_EQ(m_pAccessor->vecPFWrites, (PFWrites{{PFSet(0x0F), true}, {PFSet(kAll & ~(1u << kUTA)), false}}));
}

TEST_F(KeenPFParamDlgTest, AChangeUndoneAndCancelWriteNothing)
{
    auto p_dlg = Main();
    // The second click restores the starting set and nothing is written: what counts is whether
    // the sets differ at OK, not whether a box was touched.
    Click(p_dlg.get(), p_dlg->GetCheckBox(true, kPUA));
    Click(p_dlg.get(), p_dlg->GetCheckBox(true, kPUA));
    Press(p_dlg.get(), "OKButton");
    EXPECT_TRUE(m_pAccessor->vecPFWrites.empty());

    auto p_other = Main();
    Click(p_other.get(), p_other->GetCheckBox(true, kPUA));
    Press(p_other.get(), "CancelButton");
    EXPECT_EQ(p_other->GetResult(), UBaseDialog::RTN_ID_CANCEL);
    EXPECT_TRUE(m_pAccessor->vecPFWrites.empty());
}

TEST_F(KeenPFParamDlgTest, WithoutTheDistanceFlagTheDistanceBoxesStayHiddenAndKeepTheirFlags)
{
    m_pAccessor->rest = PFSet(0x40); // Cx-SP on, RA-SP off
    m_pAccessor->vals = PFSet(0x80);
    auto p_dlg = Main(false);
    for (bool b_rest : {true, false})
        for (int n_flag : {kCxSp, kRaSp})
        {
            EXPECT_FALSE(p_dlg->GetCheckBox(b_rest, n_flag)->GetCanBeVisible()) << b_rest << n_flag;
            EXPECT_FALSE(p_dlg->GetCheckBox(b_rest, n_flag)->IsVisible());
        }
    EXPECT_TRUE(p_dlg->GetCheckBox(true, kBSD)->GetCanBeVisible());
    // Clicking box 0 adds bit 0 to the rest set, 0x40 | 0x01 = 0x41. That forces a write, which
    // shows the hidden distance bits 0x40 and 0x80 coming through unchanged.
    Click(p_dlg.get(), p_dlg->GetCheckBox(true, kBSD));
    Press(p_dlg.get(), "OKButton");
    EXPECT_EQ(m_pAccessor->vecPFWrites, (PFWrites{{PFSet(0x41), true}, {PFSet(0x80), false}}));
}

TEST_F(KeenPFParamDlgTest, LoadedSetsAreStoredWhenTheyDifferFromTheStart)
{
    auto p_dlg = Main();
    UKeenPFMeasParamData loaded = PFSet(0x11);
    // Slot 0 is the rest set and slot 1 the Valsalva set; a null slot leaves its set as it was.
    // 0x11 holds bits 0 and 4, so box kRVA is checked and kPUA is not.
    UKeenPFMeasParamData* a_sets[2] = {nullptr, &loaded};
    Sync(p_dlg.get(), UKeenPFMeasParamDlg::s_nMsgLoadParam, reinterpret_cast<long long>(a_sets));
    EXPECT_FALSE(p_dlg->GetCheckBox(false, kPUA)->GetChecked());
    EXPECT_TRUE(p_dlg->GetCheckBox(false, kRVA)->GetChecked());
    // The loaded set does not become the new starting point, so OK finds a difference and writes.
    Press(p_dlg.get(), "OKButton");
    EXPECT_EQ(m_pAccessor->vecPFWrites, (PFWrites{{PFSet(kAll), true}, {PFSet(0x11), false}}));
}

TEST_F(KeenPFParamDlgTest, HideDialogDisablesAndClearsWhatIsNotOffered)
{
    UKeenPFMeasParamData current = PFSet(kAll);
    // kRVA is on in the current set but missing from the offered mask, so its flag is already
    // cleared when the dialog opens, and a click on another box must not bring it back.
    auto p_dlg = Hide(kAll & ~(1u << kRVA), &current);
    EXPECT_FALSE(p_dlg->GetCheckBox(kRVA)->IsUsable());
    EXPECT_EQ(p_dlg->GetMeasParamData()->m_aSwitch[kRVA], 0);
    Click(p_dlg.get(), p_dlg->GetCheckBox(kBSD));
    EXPECT_EQ(p_dlg->GetMeasParamData()->m_aSwitch[kRVA], 0);
    Press(p_dlg.get(), "OKButton");
    EXPECT_EQ(p_dlg->GetResult(), UBaseDialog::RTN_ID_OK);
    // 0xFF less 0x10 (not offered) and 0x01 (clicked) is 0xEE. The caller reads the result from
    // the dialog; the presets are left alone.
    EXPECT_EQ(*p_dlg->GetMeasParamData(), PFSet(kAll & ~(1u << kRVA) & ~(1u << kBSD)));
    EXPECT_TRUE(m_pAccessor->vecPFWrites.empty());
}

TEST_F(KeenPFParamDlgTest, HideDialogShowsTakenResultsUnchecked)
{
    UKeenPFMeasParamData current = PFSet(kAll);
    auto p_dlg = Hide(kAll, &current);
    for (int i = 0; i < UKeenPFMeasParamHideDlg::s_nFlagNum; ++i)
    {
        EXPECT_TRUE(p_dlg->GetCheckBox(i)->IsUsable()) << i;
        // A flag of 1 shows as an unchecked box, and checking a box clears its flag, so the click
        // on kPUA below turns 0xFF into 0xFB.
        EXPECT_FALSE(p_dlg->GetCheckBox(i)->GetChecked()) << i;
    }
    Click(p_dlg.get(), p_dlg->GetCheckBox(kPUA));
    EXPECT_EQ(*p_dlg->GetMeasParamData(), PFSet(kAll & ~(1u << kPUA)));
}

TEST_F(KeenPFParamDlgTest, HideDialogWithoutDistancesDisablesTheirBoxes)
{
    auto p_dlg = Hide(kAll, nullptr, false);
    for (int n_flag : {kCxSp, kRaSp})
    {
        EXPECT_FALSE(p_dlg->GetCheckBox(n_flag)->IsUsable());
        EXPECT_FALSE(p_dlg->GetCheckBox(n_flag)->GetCanBeVisible());
    }
    // Their flags stay taken: only a box the user can reach changes them.
    Click(p_dlg.get(), p_dlg->GetCheckBox(kBSD));
    EXPECT_EQ(*p_dlg->GetMeasParamData(), PFSet(kAll & ~1u));
    unsigned char a_flags[8] = {1, 0, 1, 0, 1, 0, 1, 0};
    // One byte per box: a_flags[1] is 0, so box 1 becomes checked; a_flags[0] is 1, so the kBSD
    // box loses the check it got from the click above.
    Sync(p_dlg.get(), UKeenPFMeasParamHideDlg::s_nMsgLoadParam, reinterpret_cast<long long>(a_flags));
    EXPECT_TRUE(p_dlg->GetCheckBox(1)->GetChecked());
    EXPECT_FALSE(p_dlg->GetCheckBox(kBSD)->GetChecked());
    Sync(p_dlg.get(), UKeenPFMeasParamHideDlg::s_nMsgCancel);
    EXPECT_EQ(p_dlg->GetResult(), UBaseDialog::RTN_ID_CANCEL);
}
} // namespace
