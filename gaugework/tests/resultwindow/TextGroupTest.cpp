// The elastography text group: the columns shifted over hidden columns,
// the ratio column with a zero divisor, the RLB index's decimals, the
// diameter texts, shear-wave units (also for a record restored without an
// image), the shell columns following the shell shown flag, and the export
// mark.

#include "GraphWindowFixture.h"

#include "UDataResultWindow.h"
#include "UEITextGraphWindow.h"
#include "UEITextResultWindowGroup.h"
#include "UButton.h"
#include "UElasExportCheckBox.h"
#include "UGraphResultWidget.h"
#include "UGraphWindCircleDiamWidget.h"
#include "UStrainShellDataResultWindow.h"
#include "UImage.h"
#include "UImageDevice.h"
#include "UPainter.h"
#include "URegion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace graph_window_test;

namespace
{
// Links a record to an image: SetUp maps this id in mapImages and Text() stores it as m_nRulerId,
// so the two must stay equal.
constexpr int kTextRuler = 21;

// Joins each row's label and value with a bar, so a missing half still shows: "Mean: |" is a label
// without a value, "|A" a value without a label.
std::vector<std::string> ColumnTexts(const UDataResultWindow* p_data)
{
    std::vector<std::string> texts;
    for (const UDataResultWindow::Row& row : p_data->Rows())
        texts.push_back(std::string(row.szLabel) + "|" + row.szValue);
    return texts;
}

// Each test builds a record with Text(), publishes it, calls Fill() to write the rows and reads
// them through Group(). Layout and validity flags are checked straight after Publish, while texts
// are read after a Fill.
class TextGroupTest : public GraphWindowTest
{
protected:
    void SetUp() override
    {
        // This override hides the base version, so the base setup has to be called explicitly.
        GraphWindowTest::SetUp();
        unsigned char bytes[16] = {9};
        m_Layer.mapImages[kTextRuler] = UGUID(bytes);
    }
    // A kind-12 record with the three statistics and the flags.
    static std::unique_ptr<UMeasGraphResultGroup> Text(int n_owner, uint32_t n_flags,
                                                       const std::vector<float>& region,
                                                       const std::vector<float>& shell,
                                                       const std::vector<float>& a2)
    {
        // The statistics go in the order mean, max, min, SD. The third value feeds column A, the
        // fourth the shell column B and the fifth column C for A'; column D is computed from A and
        // the shell.
        auto p_record = Record(n_owner, 12, 1, {});
        p_record->m_nRulerId = kTextRuler;
        p_record->m_nDisplayInfo = n_flags;
        p_record->m_pThirdValue = Floats(region);
        p_record->m_nThirdValuePresent = 1;
        // An empty list leaves the pointer as Record() made it, which is how a test gets a record
        // without shell or A' statistics.
        if (!shell.empty())
            p_record->m_pFourthValue = Floats(shell);
        if (!a2.empty())
            p_record->m_pFifthValue = Floats(a2);
        // The shell columns are on by default; a test that wants them hidden clears this flag
        // before publishing.
        p_record->m_bShellOn = true;
        return p_record;
    }
    // Looks the group up anew on each call, so it follows a republished record. The cast gives
    // null if the first group has another type.
    UEITextResultWindowGroup* Group() { return dynamic_cast<UEITextResultWindowGroup*>(Window()->GetWindowGroup(0)); }
    void Fill() { Group()->GetGraphWindow()->FillDataWindow(nullptr); }
};
} // namespace

// The frame stands at (336, 715): the columns are laid out from (336,
// 730): B at 562, C at 635, D at 708, then shifted over hidden columns.
TEST_F(TextGroupTest, ColumnsMoveLeftOverHiddenColumns)
{
    // In nFlags, bits 0 to 3 show A, Shell, A' and the ratio, and bits 8 to 11 the rows Mean, Max,
    // Min and SD. So 0xF0E hides just column A and keeps all four rows.
    struct Case
    {
        const char* szName;
        uint32_t nFlags;
        int nB, nC, nD;
    };
    // The shifts don't simply add up. A hidden alone moves the later columns by 55 and Shell alone
    // by 68, but A and Shell together move C and D by 2 * 68: C goes from 635 to 499, not to 512.
    // A' alone moves D by 55, yet as the third hidden column it brings D to 708 - 204 = 504.
    const Case cases[] = {
        {"all shown", 0xF0F, 562, 635, 708},
        {"A hidden", 0xF0E, 507, 580, 653},
        {"A and Shell hidden", 0xF0C, 507, 635 - 2 * 68, 708 - 2 * 68},
        {"A, Shell and A' hidden", 0xF08, 507, 635 - 2 * 68, 708 - 3 * 68},
        {"Shell hidden", 0xF0D, 562, 635 - 68, 708 - 68},
        {"A' hidden", 0xF0B, 562, 635, 708 - 55},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        Publish(Text(300, c.nFlags, {1, 2, 3, 4}, {}, {}));
        UEITextResultWindowGroup* p_group = Group();
        // A fatal failure leaves the whole test, so the remaining cases aren't run after it.
        ASSERT_NE(p_group, nullptr);
        EXPECT_EQ(p_group->GetColumnB()->GetBoundRect().Left(), c.nB);
        EXPECT_EQ(p_group->GetColumnC()->GetBoundRect().Left(), c.nC);
        EXPECT_EQ(p_group->GetColumnD()->GetBoundRect().Left(), c.nD);
        // Column B starts three pixels below column A, whose top is 730.
        EXPECT_EQ(p_group->GetColumnB()->GetBoundRect().Top(), 733);
        // Frame and column A keep their places.
        EXPECT_EQ(p_group->GetFrame()->GetBoundRect().Left(), 336);
        EXPECT_EQ(p_group->GetDataWindow()->GetBoundRect().Left(), 379);
        EXPECT_EQ(p_group->GetDataWindow()->GetBoundRect().Top(), 730);
    }
}

TEST_F(TextGroupTest, StrainRatioIsAOverShellAndAZeroShellShowsASlash)
{
    // Mean gives 20 / 10 = 2.00 and Min 3 / 1.5 = 2.00. Max divides by 0 and SD by 0.0000005; both
    // show "/", so a divisor merely close to zero counts as zero too.
    Publish(Text(301, 0xF0F, {20.0f, 40.0f, 3.0f, 6.0f}, {10.0f, 0.0f, 1.5f, 0.0000005f}, {1, 2, 3, 4}));
    Fill();
    EXPECT_EQ(ColumnTexts(Group()->GetColumnD()),
              (std::vector<std::string>{"|", "|A/Shell", "|2.00", "|/", "|2.00", "|/"}));
    EXPECT_EQ(ColumnTexts(Group()->GetColumnB()),
              (std::vector<std::string>{"|", "|Shell", "|10.00%", "|0.00%", "|1.50%", "|0.00%"}));
    EXPECT_EQ(ColumnTexts(Group()->GetColumnC()),
              (std::vector<std::string>{"|", "|A'", "|1.00%", "|2.00%", "|3.00%", "|4.00%"}));
    EXPECT_EQ(ColumnTexts(Group()->GetDataWindow()),
              (std::vector<std::string>{"No.1: |", "|A", "Mean: |20.00%", "Max: |40.00%", "Min: |3.00%", "SD: |6.00%"}));
    EXPECT_TRUE(Group()->GetColumnD()->GetCanBeVisible());
}

TEST_F(TextGroupTest, ShearWaveRatioIsShellOverAWithRlbIndexes)
{
    // Type 2 turns the ratio round to Shell/A: Max is 4 / 8 = 0.50 and SD 0.5 / 1 = 0.50. The
    // values lose their percent sign, and column A's header carries the unit instead.
    m_pElasto->nElastoType = 2;
    m_pElasto->bQualityMap = true;
    auto p_record = Text(302, 0xB0F, {0.0f, 8.0f, 2.0f, 1.0f}, {3.0f, 4.0f, 1.0f, 0.5f}, {5, 6, 7, 8});
    // The RLB indexes of A, the shell and A'.
    delete p_record->m_pFirstValue;
    // Two decimals are the rule, as in 99.99% and 12.50%. 99.996 would round up to 100.00 and is
    // shown with one decimal, as 100.0%. The old object is deleted first because assigning over
    // the raw pointer would leak it.
    p_record->m_pFirstValue = Floats({99.996f, 99.99f, 12.5f});
    p_record->m_bFirstValueValid = true;
    Publish(std::move(p_record));
    Fill();
    // Rows Mean, Max and SD (bit 10 clear); A's mean 0 gives "/".
    EXPECT_EQ(ColumnTexts(Group()->GetColumnD()), (std::vector<std::string>{"|", "|Shell/A", "|/", "|0.50", "|0.50"}));
    EXPECT_EQ(ColumnTexts(Group()->GetDataWindow()),
              (std::vector<std::string>{"No.1: |", "E(kPa): |A", "Mean: |0.00", "Max: |8.00", "SD: |1.00",
                                        "RLB Index: |100.0%"}));
    EXPECT_EQ(ColumnTexts(Group()->GetColumnB()),
              (std::vector<std::string>{"|", "|Shell", "|3.00", "|4.00", "|0.50", "|99.99%"}));
    EXPECT_EQ(ColumnTexts(Group()->GetColumnC()).back(), "|12.50%");
}

TEST_F(TextGroupTest, HiddenAKeepsTheLabelsWithoutValues)
{
    // With type 2 and image type 1 the header reads Cs(m/s) and the second label is "MAX: " in
    // capitals; the strain form below writes "Max: ". Both spellings are expected as they stand.
    m_pElasto->nElastoType = 2;
    m_pElasto->nImageSWEIType = 1;
    Publish(Text(303, 0x30E, {1, 2, 3, 4}, {}, {}));
    Fill();
    EXPECT_EQ(ColumnTexts(Group()->GetDataWindow()),
              (std::vector<std::string>{"No.1: |", "Cs(m/s) |", "Mean: |", "MAX: |"}));
    // Group() reads index 0, so the first record's window is removed before a record with another
    // owner is published.
    Window()->DeleteSubWindows();
    m_pElasto->nElastoType = 0;
    Publish(Text(304, 0x30E, {1, 2, 3, 4}, {}, {}));
    Fill();
    EXPECT_EQ(ColumnTexts(Group()->GetDataWindow()), (std::vector<std::string>{"No.1: |", "|", "Mean: |", "Max: |"}));
}

TEST_F(TextGroupTest, DiametersBelowOneAreNotShown)
{
    struct Case
    {
        float fDiameter;
        const char* szText;
    };
    // The text appears from 0.99 on and is rounded to whole millimetres: 12.95 gives 13mm and 0.99
    // gives 1mm. The widget keeps the unrounded number even when it shows no text.
    for (const Case& c : {Case{0.98f, ""}, Case{12.95f, "Diam: 13mm"}, Case{0.99f, "Diam: 1mm"}})
    {
        SCOPED_TRACE(c.fDiameter);
        auto p_record = Text(305, 0xF0F, {1, 2, 3, 4}, {}, {});
        p_record->m_pSixthValue = new UFloatMeasValue(c.fDiameter);
        p_record->m_nSixthValuePresent = 1;
        Publish(std::move(p_record));
        Fill();
        EXPECT_FLOAT_EQ(Group()->GetCircle()->GetDiameter(), c.fDiameter);
        EXPECT_EQ(Group()->GetCircle()->Text(), c.szText);
    }
    // Without a diameter the widget gets -1.
    Publish(Text(305, 0xF0F, {1, 2, 3, 4}, {}, {}));
    Fill();
    EXPECT_FLOAT_EQ(Group()->GetCircle()->GetDiameter(), -1.0f);
}

// A record rebuilt from a file with unit type 3 and no image showing its
// ruler is shown in shear-wave form with Cs in m/s.
TEST_F(TextGroupTest, ARestoredRecordWithoutImageTakesItsStoredUnit)
{
    m_Layer.mapImages.clear();
    auto p_record = Text(306, 0xF0F, {1, 2, 3, 4}, {}, {});
    p_record->m_nLoaded = 1;
    p_record->m_nElastoType = 3;
    p_record->m_bNoValidValue = true;
    Publish(std::move(p_record));
    auto* p_graph = dynamic_cast<UEITextGraphWindow*>(Group()->GetGraphWindow());
    ASSERT_NE(p_graph, nullptr);
    // Publishing alone doesn't apply the stored unit; the window turns to shear wave during the
    // fill, so the checks before and after Fill() differ on purpose.
    EXPECT_FALSE(p_graph->IsShearWave());
    EXPECT_TRUE(p_graph->ColumnsReady());
    Fill();
    EXPECT_TRUE(p_graph->IsShearWave());
    EXPECT_EQ(p_graph->Symbol(), "Cs");
    EXPECT_EQ(p_graph->Unit(), "m/s");
    EXPECT_EQ(ColumnTexts(Group()->GetDataWindow())[1], "Cs(m/s): |A");
    // A shear-wave window without stored unit and without image fills
    // nothing more.
    Group()->GetDataWindow()->ClearRows();
    // The first fill has already made the window a shear-wave one and mapImages is still empty, so
    // this second fill leaves the cleared rows empty.
    Fill();
    EXPECT_TRUE(Group()->GetDataWindow()->Rows().empty());
}

TEST_F(TextGroupTest, ShellColumnsFollowTheShellShownFlag)
{
    auto p_record = Text(307, 0xF0F, {1, 2, 3, 4}, {5, 6, 7, 8}, {});
    // The record does carry shell statistics, so the hidden, empty column B below comes from this
    // flag and not from missing data.
    p_record->m_bShellOn = false;
    Publish(std::move(p_record));
    Fill();
    EXPECT_FALSE(Group()->GetColumnB()->GetCanBeVisible());
    EXPECT_TRUE(Group()->GetColumnB()->Rows().empty());
    // Switches the flag for the record already shown; the columns change visibility without a new
    // record.
    PublishShell(307, true);
    EXPECT_TRUE(Group()->GetColumnB()->GetCanBeVisible());
    EXPECT_TRUE(Group()->GetColumnD()->GetCanBeVisible());
    PublishShell(307, false);
    EXPECT_FALSE(Group()->GetColumnC()->GetCanBeVisible());
    // Withheld values: column A keeps its labels but shows dashes; B and
    // D take their validity from the shell statistics.
    auto p_withheld = Text(307, 0xF0F, {1, 2, 3, 4}, {5, 6, 7, 8}, {});
    // False goes with withheld values here, whereas the restored record above sets true and shows
    // its values. The mean of A is also made negative. Column C is invalid as well, having been
    // given no A' statistics.
    p_withheld->m_bNoValidValue = false;
    delete p_withheld->m_pThirdValue;
    p_withheld->m_pThirdValue = Floats({-0.5f, 1, 1, 1});
    Publish(std::move(p_withheld));
    EXPECT_FALSE(Group()->GetDataWindow()->GetValuesValid());
    EXPECT_TRUE(Group()->GetColumnB()->GetValuesValid());
    EXPECT_FALSE(Group()->GetColumnC()->GetValuesValid());
}

TEST_F(TextGroupTest, TheExportMarkTellsItsWindowsController)
{
    Publish(Text(308, 0xF0F, {1, 2, 3, 4}, {}, {}));
    UElasExportCheckBox* p_box = Group()->GetExportBox();
    ASSERT_NE(p_box, nullptr);
    EXPECT_FALSE(p_box->GetCanBeVisible());
    // The listener has to exist before the click, or the message would be missed.
    meas_test::MeasSubscriber listener({5483});
    p_box->SetChecked(true);
    UMessage up{};
    // The handler is called directly, so it doesn't matter that the box is hidden.
    p_box->MouseLBUp(&up);
    ASSERT_FALSE(listener.vecMessages.empty());
    // The state is read after the click, so the check holds whichever way the click leaves the
    // mark.
    EXPECT_EQ(listener.vecMessages.back().nWParam, p_box->GetChecked() ? 1 : 0);
    EXPECT_EQ(listener.vecMessages.back().nLParam, 1);
    // Without a measurement operation the frame offers no filter.
    EXPECT_FALSE(Group()->GetFrame()->GetConfigButton()->GetCanBeVisible());
}

// Below 0.99 the diameter widget paints nothing at all, not even its
// background; from 0.99 on it fills its background.
TEST_F(TextGroupTest, ADiameterBelowOnePaintsNothing)
{
    Publish(Text(309, 0xF0F, {1, 2, 3, 4}, {}, {}));
    UGraphWindCircleDiamWidget* p_circle = Group()->GetCircle();
    p_circle->SetBackgroundColour(0xFF000000u);
    // Fills the image with a colour other than the background before painting, so each untouched
    // pixel can be recognised. The pixels are returned as a copy because the image ends with the
    // lambda.
    auto paint = [p_circle] {
        const int w = p_circle->GetWidth(), h = p_circle->GetHeight();
        UImage image(static_cast<short>(w), static_cast<short>(h), nullptr, 0);
        std::fill(image.Data(), image.Data() + w * h, 0xFF102030u);
        UImageDevice device(&image);
        URegion region(URect(0, 0, w, h));
        UPainter painter(&device, &device, &region, 0, 0);
        p_circle->Paint(&painter);
        return std::vector<uint32_t>(image.Data(), image.Data() + w * h);
    };
    // With an empty image all_of would be true without checking anything, and back() would be
    // undefined.
    ASSERT_GT(p_circle->GetWidth() * p_circle->GetHeight(), 0);
    p_circle->SetDiameter(0.98f);
    const std::vector<uint32_t> none = paint();
    EXPECT_TRUE(std::all_of(none.begin(), none.end(), [](uint32_t p) { return p == 0xFF102030u; }));
    p_circle->SetDiameter(12.95f);
    const std::vector<uint32_t> some = paint();
    // The last pixel is the bottom right corner, which shows that the background reaches the far
    // edge of the widget.
    EXPECT_EQ(some.back(), 0xFF000000u);
}
