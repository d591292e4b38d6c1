// The scale dialog of a parametric image over a computed global region
// study. Whether the dialog applied a range is read from the study itself:
// every application renders the image anew, so a buffer filled with a mark
// beforehand tells whether it was drawn again, and the study's kept scale
// tells with which flag and range.

#include "MyLineEdit.h"
#include "PlainTextLabels.h"
#include "ScopedGlobalStudy.h"
#include "USlider.h"
#include "USlidingBlockWidget.h"
#include "UVaveGlobalROIStudy.h"
#include "UVaveParamImgItem.h"
#include "UVaveParamScale.h"

#include <QCheckBox>
#include <QLabel>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace
{
constexpr int kPeakType = 1; // "PkI"
// Rendered reports a redraw as soon as one cell differs from this value, so it must be one that a
// real rendering would not leave in every cell.
constexpr int32_t kMark = 0x5A5A5A5A;

// A check runs as Mark, then an action on the dialog, then Rendered and Kept: the first tells
// whether the image was drawn again, the second what the study stored. Both are needed, as a range
// can stay stored without being applied anew.
class ParamScaleTest : public ::testing::Test
{
protected:
    // A fatal failure here makes gtest skip the test body, so the tests can use m_pStudy without
    // checking it for null. The item's title carries the image type, which ties the dialog to the
    // image that Mark fills.
    void SetUp() override
    {
        m_pGlobal = std::make_unique<ScopedGlobalStudy>();
        m_pStudy = m_pGlobal->Get();
        ASSERT_NE(m_pStudy, nullptr);
        m_Item.resize(300, 300);
        m_Item.SetTitle(kPeakType);
    }
    void TearDown() override { m_pGlobal.reset(); }
    // The dialog as a press on the tile's bar opens it.
    std::unique_ptr<UVaveParamScale> Open()
    {
        // The call fills all five through references, and they go to the dialog in the same order:
        // the flag, the computed range, then the range in force.
        bool automatic = true;
        double computedMin = 0;
        double computedMax = 0;
        double lo = 0;
        double hi = 0;
        m_pStudy->GetParamImageScaleEx(automatic, computedMin, computedMax, lo, hi, kPeakType);
        return std::make_unique<UVaveParamScale>(automatic, computedMin, computedMax, lo, hi, &m_Item, nullptr);
    }
    void Mark()
    {
        int32_t count = 0;
        // The cast allows writing straight into the study's own buffer, past its read-only
        // interface, so that a later rendering has to replace the marks.
        auto* cells = const_cast<int32_t*>(m_pStudy->GetParamImage(kPeakType, count));
        ASSERT_NE(cells, nullptr);
        std::fill(cells, cells + count, kMark);
    }
    // Whether the image was rendered since Mark.
    bool Rendered()
    {
        int32_t count = 0;
        // The buffer is fetched afresh, not remembered from Mark, so the answer holds even if
        // rendering moved it. An image without cells counts as not rendered.
        const int32_t* cells = m_pStudy->GetParamImage(kPeakType, count);
        return std::any_of(cells, cells + count, [](int32_t cell) { return cell != kMark; });
    }
    UVaveGlobalROIStudy::ImageScale Kept() const
    {
        // Scales are kept by image index, so the type is first looked up in the map; at() throws
        // if the study has no image of that type.
        return m_pStudy->GetImageScale(m_pStudy->GetImageIndexMap().at(kPeakType));
    }
    void Range(double& lo, double& hi)
    {
        m_pStudy->GetParamImageScale(lo, hi, kPeakType);
    }
    // Going through two-decimal text gives the very double the editors hold, so the tests can
    // compare with EXPECT_EQ: 12.3456 becomes "12.35" and then 12.35.
    static double Rounded(double value) { return QString::number(value, 'f', 2).toDouble(); }

    std::unique_ptr<ScopedGlobalStudy> m_pGlobal;
    UVaveGlobalROIStudy* m_pStudy = nullptr;
    UVaveParamImgItem m_Item{nullptr};
};

TEST_F(ParamScaleTest, OpenedInAutomaticModeAppliesTheComputedRangeOnce)
{
    double lo = 0;
    double hi = 0;
    Range(lo, hi);
    // With an empty range, the halved maximum used in the other tests would not differ from the
    // computed one.
    ASSERT_LT(lo, hi);
    Mark();
    // Constructing the dialog is what applies the range, so the marks must be in place before it,
    // and no event loop has to run.
    const auto dialog = Open();
    EXPECT_TRUE(Rendered());
    EXPECT_TRUE(dialog->m_pAutoCheckBox->isChecked());
    EXPECT_EQ(LabelsLeftToGuess(*dialog), std::vector<std::string>{});
    for (USlidingBlockWidget* editor : {dialog->m_pMinEditor, dialog->m_pMaxEditor})
    {
        EXPECT_FALSE(editor->isEnabled());
        EXPECT_FALSE(editor->GetLineEdit()->isEnabled());
        EXPECT_FALSE(editor->m_bDecreaseEnabled);
        EXPECT_FALSE(editor->m_bIncreaseEnabled);
    }
    EXPECT_EQ(dialog->m_pMinEditor->m_dCurValue, Rounded(lo));
    EXPECT_EQ(dialog->m_pMaxEditor->m_dCurValue, Rounded(hi));
    EXPECT_TRUE(Kept().bAuto);
    EXPECT_EQ(dialog->size(), QSize(225, 315));
    // The button keeps a margin of 5 at the sides and below: 5 + 215 + 5 = 225 across, 278 + 32 +
    // 5 = 315 down.
    EXPECT_EQ(dialog->m_pOkButton->geometry(), QRect(5, 278, 215, 32));
    EXPECT_EQ(dialog->m_pMinEditor->geometry(), QRect(15, 95, 203, 70));
    EXPECT_EQ(dialog->m_pMaxEditor->geometry(), QRect(15, 193, 203, 70));
}

TEST_F(ParamScaleTest, UserRangeIsAppliedOnlyWhenItDiffersFromTheComputedOne)
{
    double lo = 0;
    double hi = 0;
    Range(lo, hi);
    // For a computed range of 0 to 100, the first case stores 0 to 100 and nothing is drawn,
    // though the flag is off; the second stores 0 to 50 and is drawn.
    const struct
    {
        double lo;
        double hi;
        bool applied;
    } cases[] = {
        {Rounded(lo), Rounded(hi), false},
        {Rounded(lo), Rounded((lo + hi) / 2), true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.hi);
        ASSERT_TRUE(m_pStudy->SetParamImageScale(kPeakType, false, c.lo, c.hi));
        // Marking after the range is set leaves out any drawing done by that call, so Rendered
        // speaks for the dialog alone.
        Mark();
        const auto dialog = Open();
        EXPECT_FALSE(dialog->m_pAutoCheckBox->isChecked());
        EXPECT_TRUE(dialog->m_pMaxEditor->isEnabled());
        EXPECT_EQ(Rendered(), c.applied);
        EXPECT_FALSE(Kept().bAuto);
        // The study keeps the range as float, so the expected double is narrowed before comparing.
        EXPECT_FLOAT_EQ(Kept().fMax, float(c.hi));
        EXPECT_EQ(dialog->m_dLastMax, Rounded(c.hi));
    }
}

TEST_F(ParamScaleTest, ChangesAppliedAtOnceAndOnlyOnce)
{
    double lo = 0;
    double hi = 0;
    Range(lo, hi);
    const auto dialog = Open();
    // Turning Auto off with the values untouched applies nothing.
    Mark();
    dialog->m_pAutoCheckBox->setChecked(false);
    EXPECT_FALSE(Rendered());
    // The box is off but the study's flag is still automatic: unticking alone does not reach the
    // study, the next applied range does.
    EXPECT_TRUE(Kept().bAuto);
    EXPECT_TRUE(dialog->m_pMaxEditor->isEnabled());

    const double newMax = Rounded((lo + hi) / 2);
    dialog->m_pMaxEditor->SetValue(newMax);
    // The test sends the signal itself, in place of a user's edit, and so does not depend on
    // SetValue sending it.
    emit dialog->m_pMaxEditor->signalValueChange();
    EXPECT_TRUE(Rendered());
    EXPECT_FALSE(Kept().bAuto);
    EXPECT_FLOAT_EQ(Kept().fMax, float(newMax));
    EXPECT_EQ(m_Item.GetMaxLabel()->text(), QString::number(newMax, 'f', 2));

    // The same pair again, and a maximum of 0, apply nothing.
    Mark();
    emit dialog->m_pMinEditor->signalValueChange();
    EXPECT_FALSE(Rendered());
    // The pair now differs from the last one applied, so it is the zero maximum that is refused
    // here and not a repetition.
    dialog->m_pMaxEditor->SetValue(0);
    dialog->OnMinMaxChanged();
    EXPECT_FALSE(Rendered());
    EXPECT_FLOAT_EQ(Kept().fMax, float(newMax));

    // Auto on again computes and applies the automatic range.
    dialog->m_pAutoCheckBox->setChecked(true);
    EXPECT_TRUE(Rendered());
    EXPECT_TRUE(Kept().bAuto);
    // The editor held the refused 0 until now, so this also shows that Auto overwrites what was
    // typed.
    EXPECT_EQ(dialog->m_pMaxEditor->m_dCurValue, Rounded(hi));
    EXPECT_FALSE(dialog->m_pMaxEditor->isEnabled());

    // Exit keeps what was applied.
    dialog->OnOkButtonClicked();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(Kept().bAuto);
}

TEST_F(ParamScaleTest, NothingAppliedForAnUnknownTitleOrWithoutAStudy)
{
    double lo = 0;
    double hi = 0;
    Range(lo, hi);
    UVaveParamImgItem unnamed(nullptr);
    unnamed.SetTitle(99);
    // The case rests on type 99 having no title, so that is checked first.
    ASSERT_TRUE(unnamed.GetTitleLabel()->text().isEmpty());
    Mark();
    {
        // The inner scope destroys the dialog before the checks, so they cover its closing too.
        UVaveParamScale dialog(true, lo, hi, lo, hi, &unnamed, nullptr);
        dialog.m_pAutoCheckBox->setChecked(false);
        dialog.m_pMaxEditor->SetValue(Rounded((lo + hi) / 2));
        dialog.OnMinMaxChanged();
    }
    EXPECT_FALSE(Rendered());
    EXPECT_TRUE(Kept().bAuto);

    m_pGlobal->Forget();
    // The pointer came from the study just forgotten and must not be used from here on.
    m_pStudy = nullptr;
    UVaveParamScale dialog(false, 0, 10, 1, 5, &m_Item, nullptr);
    dialog.OnMinMaxChanged();
    // The last maximum is still the computed 10 and not the 5 in force. An applied range would
    // have moved it, as the user range test shows.
    EXPECT_EQ(dialog.m_dLastMax, 10);
}
} // namespace
