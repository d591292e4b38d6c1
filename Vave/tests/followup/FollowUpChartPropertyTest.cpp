// The chart property panel: the active chart's parameter name and its
// region check boxes, two to a row, and what a click does to the active
// controller and the charts view.

#include "FollowUpTestSupport.h"
#include "PlainTextLabels.h"

#include "UVaveFUChartController.h"
#include "UVaveFUChartProperty.h"
#include "UVaveFUManager.h"
#include "ZuzudadoDOParamImgType.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using vave_followup_test::DayStamp;
using vave_followup_test::HandRoi;
using vave_followup_test::ModalBoxAnswer;
using vave_followup_test::ScopedUiPath;
using vave_followup_test::WriteHandPair;

namespace
{
class FollowUpChartPropertyTest : public vave_followup_test::ComparisonTest
{
protected:
    // One exam with the regions, each with a value of every parameter 1.
    void LoadRegions(const std::vector<int32_t>& regions)
    {
        std::vector<HandRoi> rois;
        for (int32_t r : regions)
            rois.push_back({r, {{1, float(r)}}});
        ASSERT_TRUE(WriteHandPair(Exam("a.joint"), DayStamp(2026, 1, 1), rois));
        Load({"a.joint"});
    }
    // The box of the region in the panel, or null.
    static QCheckBox* Box(const UVaveFUChartProperty& panel, int roi)
    {
        return panel.GetCheckBoxFrame()->findChild<QCheckBox*>(QString::number(roi));
    }
    // The texts of the boxes of each row.
    static std::vector<QStringList> Rows(const UVaveFUChartProperty& panel)
    {
        std::vector<QStringList> rows;
        for (QHBoxLayout* row : panel.GetRowLayouts())
        {
            QStringList texts;
            for (int i = 0; i < row->count(); ++i)
                texts << static_cast<QCheckBox*>(row->itemAt(i)->widget())->text();
            rows.push_back(texts);
        }
        return rows;
    }
    std::vector<std::pair<int, bool>> m_Signals;
    void Record(UVaveFUChartProperty& panel)
    {
        QObject::connect(&panel, &UVaveFUChartProperty::sigChangeRoiShowState,
                         [this](int roi, bool show) { m_Signals.emplace_back(roi, show); });
    }
};
} // namespace

// The labels and the panel's look before any controller.
TEST_F(FollowUpChartPropertyTest, LabelsAndNoActiveController)
{
    UVaveFUChartProperty panel(nullptr);
    EXPECT_EQ(panel.GetParamLabel()->text(), "Param Name:");
    EXPECT_EQ(panel.GetRoiLabel()->text(), "Region Of Interest:");
    EXPECT_EQ(panel.GetParamLabel()->styleSheet(), "QLabel{color:white;font:10pt;font-family:\"Roboto\";}");
    EXPECT_EQ(panel.GetRoiLabel()->styleSheet(), panel.GetParamLabel()->styleSheet());
    EXPECT_EQ(panel.styleSheet(), "UVaveFUChartProperty{border:2px;border-style:solid;border-color:rgb(65, 65, 65)}");
    EXPECT_EQ(panel.GetCheckBoxFrame(), nullptr);
    EXPECT_EQ(LabelsLeftToGuess(panel), std::vector<std::string>{});

    panel.slotUpdateActivedController();
    EXPECT_EQ(panel.GetParamLabel()->text(), "Param Name:");
    ASSERT_NE(panel.GetCheckBoxFrame(), nullptr);
    EXPECT_TRUE(panel.GetCheckBoxFrame()->findChildren<QCheckBox*>().isEmpty());
    EXPECT_EQ(panel.layout()->indexOf(panel.GetCheckBoxFrame()), -1);
}

// A parameter chart of regions 1 (shown), 2 (hidden) and 5 (shown): two
// rows after the region label, the images of a backslashed UI_PATH.
TEST_F(FollowUpChartPropertyTest, ParameterChartRegions)
{
    const ScopedUiPath ui("C:\\ui\\images");
    LoadRegions({1, 2, 5});
    Manager()->CreateController(PARAM_IMG_PKI)->SetRoiChecked(2, false);

    UVaveFUChartProperty panel(nullptr);
    panel.slotUpdateActivedController();
    EXPECT_EQ(panel.GetParamLabel()->text(), "Param Name:PkI");
    EXPECT_FALSE(panel.IsTICMode());
    EXPECT_EQ(Rows(panel), (std::vector<QStringList>{{"ROI 1", "ROI 2"}, {"ROI 5"}}));
    EXPECT_TRUE(Box(panel, 1)->isChecked());
    EXPECT_FALSE(Box(panel, 2)->isChecked());
    EXPECT_TRUE(Box(panel, 5)->isChecked());
    EXPECT_EQ(Box(panel, 5)->styleSheet(),
              "QCheckBox{color:white;font:10pt;font-family:\"Roboto\";}QCheckBox::indicator{width:15px;height:15px;}"
              "QCheckBox::indicator::checked{image:url(C:/ui/images/CheckBox_selected_Normal.png);}"
              "QCheckBox::indicator::unchecked{image:url(C:/ui/images/CheckBox_Unselected_Normal.png);}");
    auto* main = static_cast<QVBoxLayout*>(panel.layout());
    EXPECT_EQ(main->indexOf(panel.GetCheckBoxFrame()), main->indexOf(panel.GetRoiLabel()) + 2);
    EXPECT_EQ(main->indexOf(panel.GetCheckBoxFrame()), main->count() - 2);

    // A rebuild for another controller replaces the boxes. The frame made
    // again may take the address of the one it replaces, not its mark.
    panel.GetCheckBoxFrame()->setObjectName("replaced");
    Manager()->CreateController(PARAM_IMG_AT);
    panel.slotUpdateActivedController();
    ASSERT_NE(panel.GetCheckBoxFrame(), nullptr);
    EXPECT_NE(panel.GetCheckBoxFrame()->objectName(), "replaced");
    EXPECT_EQ(panel.GetParamLabel()->text(), "Param Name:AT");
    EXPECT_EQ(panel.GetCheckBoxFrame()->findChildren<QCheckBox*>().size(), 3);
    EXPECT_EQ(main->count(), 6);
}

// The time-intensity chart's panel checks one region at a time.
TEST_F(FollowUpChartPropertyTest, CurveChartOneRegionAtATime)
{
    LoadRegions({1, 2, 3});
    UVaveFUChartController* controller = Manager()->CreateController(UVaveFUManager::kTicChartType);
    UVaveFUChartProperty panel(nullptr);
    Record(panel);
    panel.slotUpdateActivedController();
    EXPECT_EQ(panel.GetParamLabel()->text(), "Param Name:TIC-FIT");
    EXPECT_TRUE(panel.IsTICMode());
    ASSERT_TRUE(Box(panel, 1)->isChecked());

    Box(panel, 2)->click();
    EXPECT_FALSE(Box(panel, 1)->isChecked());
    EXPECT_TRUE(Box(panel, 2)->isChecked());
    EXPECT_FALSE(Box(panel, 3)->isChecked());
    EXPECT_EQ(controller->GetRoiCheckStates(), (std::map<int32_t, bool>{{1, false}, {2, true}, {3, false}}));
    EXPECT_EQ(m_Signals, (std::vector<std::pair<int, bool>>{{2, true}}));
}

// Four shown regions: a fifth is refused with the warning, the controller
// unchanged and nothing signalled; clearing one is always taken.
TEST_F(FollowUpChartPropertyTest, FifthRegionRefused)
{
    LoadRegions({1, 2, 3, 4, 5});
    UVaveFUChartController* controller = Manager()->CreateController(PARAM_IMG_TTP);
    controller->SetRoiChecked(5, false);
    UVaveFUChartProperty panel(nullptr);
    Record(panel);
    panel.slotUpdateActivedController();

    ModalBoxAnswer answer(1);
    Box(panel, 5)->click();
    EXPECT_EQ(answer.Boxes(), 1);
    EXPECT_TRUE(answer.Texts().contains("Warning"));
    EXPECT_TRUE(answer.Texts().contains("At most four ROIs can be selected."));
    EXPECT_FALSE(Box(panel, 5)->isChecked());
    EXPECT_FALSE(controller->GetRoiCheckStates().at(5));
    EXPECT_TRUE(m_Signals.empty());

    Box(panel, 1)->click();
    EXPECT_FALSE(controller->GetRoiCheckStates().at(1));
    EXPECT_EQ(m_Signals, (std::vector<std::pair<int, bool>>{{1, false}}));
    // Now a fourth may be shown again.
    Box(panel, 5)->click();
    EXPECT_TRUE(controller->GetRoiCheckStates().at(5));
    EXPECT_EQ(m_Signals.back(), std::make_pair(5, true));

    // Without an active controller a click is still signalled.
    Manager()->SetActiveController(nullptr);
    Box(panel, 5)->click();
    EXPECT_TRUE(controller->GetRoiCheckStates().at(5));
    EXPECT_EQ(m_Signals.back(), std::make_pair(5, false));
}
