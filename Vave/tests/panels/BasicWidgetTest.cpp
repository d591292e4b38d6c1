// The basic panel over a loop of two image regions, under a stand-in of
// the main window: its command column and looks, the region type button,
// measuring on and off with the framework messages it sends, Calculate
// before and after a region is drawn, export and the curve's context menu.

#include "ModalBoxAnswer.h"
#include "PanelTestSupport.h"
#include "PlainTextLabels.h"
#include "UGeneralCommandPanel.h"
#include "UImageViewWithZufScreen.h"
#include "UPushButtonWithMenu2.h"
#include "URoiView.h"
#include "UVaveBasicWidget.h"
#include "UVaveDcmPlayerController.h"
#include "UVaveDcmPlayerView.h"
#include "UVaveGlobalROIStudy.h"
#include "UVaveTICView.h"
#include "UViewExportDialog.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace
{
using panel_test::MessageRecorder;

class BasicWidgetTest : public panel_test::PanelInWindowTest<UVaveBasicWidget>
{
protected:
    void SetUp() override
    {
        PanelInWindowTest::SetUp();
        CalculateWhole();
        // The basic panel asks its parent window for the view itself.
        MakePanel(QSize(1200, 800), false);
    }
};

TEST_F(BasicWidgetTest, TheColumnHoldsSevenButtonsOf100By75)
{
    EXPECT_EQ(m_pWindow->Requests(), 1);
    EXPECT_EQ(m_pPanel->GetMeasResultView(), m_pWindow->GetView());
    EXPECT_EQ(m_pPanel->GetMainLayout()->indexOf(m_pWindow->GetView()), 1);
    EXPECT_FALSE(m_pWindow->GetView()->isVisible());
    EXPECT_EQ(m_pPanel->GetCommandPanel()->width(), 100);
    EXPECT_EQ(m_pPanel->GetRoiTypeButton()->size(), QSize(100, 75));
    // No label of the panel is left to guess whether its text is rich text.
    EXPECT_EQ(LabelsLeftToGuess(*m_pPanel), std::vector<std::string>{});
    const std::vector<std::pair<QPushButton*, const char*>> plain = {
        {m_pPanel->GetCalcButton(), "Button_Calculate_"}, {m_pPanel->GetDeleteButton(), "Button_Delete_"},
        {m_pPanel->GetMeasureButton(), "Button_Measure_"}, {m_pPanel->GetExportButton(), "Button_export_"},
        {m_pPanel->GetSaveButton(), "Button_Save_"},       {m_pPanel->GetScreenShotButton(), "Button_Screenshot_"}};
    for (const auto& [button, stem] : plain)
    {
        EXPECT_EQ(button->size(), QSize(100, 75)) << stem;
        EXPECT_FALSE(Activated(button)) << stem;
        EXPECT_EQ(m_pPanel->GetButtonStates().value(button).strStem, stem);
        EXPECT_TRUE(button->styleSheet().contains(QString(stem) + "Normal.png")) << stem;
        EXPECT_TRUE(button->styleSheet().contains("padding-top:15;padding-bottom:7.5;")) << stem;
    }
    EXPECT_TRUE(Activated(m_pPanel->GetRoiTypeButton()));
    EXPECT_EQ(m_pPanel->GetButtonStates().value(m_pPanel->GetRoiTypeButton()).strStem, "Button_GROI_");
    // No zoom and no reminder on this panel; the scene makes the global
    // region over two strips, each an image of the picture shown (the
    // regions 40 wide and 38 high, packed).
    EXPECT_TRUE(m_pPanel->GetPlayerView()->m_pZoomButton->isHidden());
    EXPECT_TRUE(m_pPanel->GetTICView()->GetZoomButton()->isHidden());
    EXPECT_FALSE(m_pPanel->GetTICView()->IsRemindEnabled());
    ASSERT_EQ(m_pPanel->GetPlayerView()->GetRoiViews().size(), 2U);
    EXPECT_TRUE(Scene()->m_bGlobalRoi);
    EXPECT_EQ(Scene()->sceneRect(), QRectF(0, 0, 40, 38));
}

TEST_F(BasicWidgetTest, ChoosingTheTraceTypeArmsDrawingAndPauses)
{
    UVaveDcmPlayerController* controller = Exam()->GetPlayerController();
    ASSERT_NE(controller, nullptr);
    controller->start(true);
    controller->setPaused(false);
    ASSERT_EQ(controller->state(), UPlayerControllerBase::PLAYER_PLAYING);
    Scene()->m_bDrawEnabled = false;
    emit m_pPanel->GetRoiTypeButton()->sigChangeChoose(2);
    EXPECT_EQ(m_pPanel->GetButtonStates().value(m_pPanel->GetRoiTypeButton()).strStem, "Button_Trace_");
    EXPECT_TRUE(Activated(m_pPanel->GetRoiTypeButton()));
    EXPECT_EQ(controller->state(), UPlayerControllerBase::PLAYER_PAUSED);
    EXPECT_TRUE(Scene()->m_bDrawEnabled);
    EXPECT_EQ(Scene()->m_nRoiType, 2);
    // The settings' type also takes the menu's choice.
    m_pPanel->SetGlobalRoiType(1);
    EXPECT_EQ(m_pPanel->GetRoiTypeButton()->GetCurrent(), 1);
    EXPECT_EQ(m_pPanel->GetButtonStates().value(m_pPanel->GetRoiTypeButton()).strStem, "Button_LocalROI_");
}

TEST_F(BasicWidgetTest, MeasuringTwiceSendsTheEndOnceAndHidesTheResultWindowTwice)
{
    // The shipped definitions hold the distance the result view starts.
    UseDefinitions(GAUGEWORK_FACTORY_DEFINITIONS_FILE);
    MessageRecorder manager(2471);
    MessageRecorder layer(2469);
    m_pPanel->EnterWidget(false);
    UPushButtonWithMenu2* roiButton = m_pPanel->GetRoiTypeButton();
    m_pPanel->GetMeasureButton()->click();
    EXPECT_TRUE(Activated(m_pPanel->GetMeasureButton()));
    EXPECT_TRUE(m_pWindow->GetView()->isVisible());
    EXPECT_TRUE(m_pPanel->GetPlayerView()->m_pImageView->IsZufScreenActive());
    EXPECT_FALSE(roiButton->m_bActivated);
    EXPECT_FALSE(Activated(roiButton));
    // The result view starts its chosen measurement, the distance.
    EXPECT_EQ(manager.messages, (std::vector<std::pair<int, int>>{{26239, 1}}));
    ASSERT_EQ(layer.messages, (std::vector<std::pair<int, int>>{{26323, 0}}));

    m_pPanel->GetMeasureButton()->click();
    EXPECT_FALSE(Activated(m_pPanel->GetMeasureButton()));
    EXPECT_FALSE(m_pWindow->GetView()->isVisible());
    EXPECT_FALSE(m_pPanel->GetPlayerView()->m_pImageView->IsZufScreenActive());
    EXPECT_TRUE(roiButton->m_bActivated);
    EXPECT_TRUE(Activated(roiButton));
    EXPECT_EQ(manager.messages, (std::vector<std::pair<int, int>>{{26239, 1}, {26158, 0}}));
    EXPECT_EQ(layer.Count(26323), 2);
    // Arming the region type button while measuring ends measuring.
    m_pPanel->GetMeasureButton()->click();
    emit roiButton->sigActiveButton();
    EXPECT_FALSE(Activated(m_pPanel->GetMeasureButton()));
    EXPECT_TRUE(roiButton->m_bActivated);
    EXPECT_EQ(manager.Count(26158), 2);
}

TEST_F(BasicWidgetTest, CalculateWhileMeasuringEndsMeasuringFirst)
{
    MessageRecorder manager(2471);
    m_pPanel->EnterWidget(false);
    m_pPanel->GetMeasureButton()->click();
    // Nothing changed since the last calculation: the switch comes at once.
    m_pPanel->GetPlayerView()->m_bNeedCalc = false;
    std::vector<int> endsAtSwitch;
    QObject::connect(m_pPanel, &UVaveBasicWidget::sigUpdateCentreWidget,
                     [&](bool, bool) { endsAtSwitch.push_back(manager.Count(26158)); });
    QSignalSpy centre(m_pPanel, &UVaveBasicWidget::sigUpdateCentreWidget);
    m_pPanel->GetCalcButton()->click();
    EXPECT_FALSE(Activated(m_pPanel->GetMeasureButton()));
    ASSERT_EQ(centre.size(), 1);
    EXPECT_FALSE(centre.at(0).at(0).toBool());
    EXPECT_FALSE(centre.at(0).at(1).toBool());
    EXPECT_EQ(endsAtSwitch, std::vector<int>{1});
}

TEST_F(BasicWidgetTest, CalculateComputesTheDrawnGlobalRegion)
{
    m_pPanel->EnterWidget(false);
    QSignalSpy centre(m_pPanel, &UVaveBasicWidget::sigUpdateCentreWidget);
    // Before any region: nothing.
    m_pPanel->GetCalcButton()->click();
    EXPECT_EQ(centre.size(), 0);
    EXPECT_EQ(Exam()->GetGlobalStudy(), nullptr);

    panel_test::SceneMouse mouse(m_pPanel->GetPlayerView()->GetRoiViews().front());
    mouse.Draw(QPointF(5, 5), QPointF(45, 42));
    ASSERT_EQ(m_pPanel->GetPlayerView()->GetRoiRecords().size(), 1U);
    m_pPanel->GetCalcButton()->click();
    ASSERT_NE(Exam()->GetGlobalStudy(), nullptr);
    Exam()->GetGlobalStudy()->WaitForCalc();
    for (int i = 0; i < 1000 && centre.size() == 0; ++i)
        Tick();
    ASSERT_EQ(centre.size(), 1);
    EXPECT_TRUE(centre.at(0).at(0).toBool());
    EXPECT_FALSE(centre.at(0).at(1).toBool());

    // Delete takes the region and its study; deletion on going back does
    // too and asks for a new calculation.
    m_pPanel->GetDeleteButton()->click();
    EXPECT_TRUE(m_pPanel->GetPlayerView()->GetRoiRecords().empty());
    EXPECT_EQ(Exam()->GetGlobalStudy(), nullptr);
    mouse.Draw(QPointF(5, 5), QPointF(45, 42));
    m_pPanel->GetPlayerView()->m_bNeedCalc = false;
    m_pPanel->ClearAnalysisResult();
    EXPECT_TRUE(m_pPanel->GetPlayerView()->GetRoiRecords().empty());
    EXPECT_TRUE(m_pPanel->GetPlayerView()->m_bNeedCalc);
}

TEST_F(BasicWidgetTest, ThePlayerDecidesWhetherRegionsMayBeDrawn)
{
    m_pPanel->EnterWidget(false);
    UVaveDcmPlayerController* controller = Exam()->GetPlayerController();
    UPushButtonWithMenu2* roiButton = m_pPanel->GetRoiTypeButton();
    emit controller->sigCanDrawRoi(false);
    EXPECT_FALSE(roiButton->isEnabled());
    EXPECT_FALSE(Scene()->m_bDrawEnabled);
    emit controller->sigCanDrawRoi(true);
    EXPECT_TRUE(roiButton->isEnabled());
    EXPECT_TRUE(Scene()->m_bDrawEnabled);
    // Once left, the panel no longer listens.
    QSignalSpy closed(m_pPanel, &UVaveBasicWidget::sigCloseMeasureScreen);
    m_pPanel->LeaveWidget();
    EXPECT_EQ(closed.size(), 1);
    emit controller->sigCanDrawRoi(false);
    EXPECT_TRUE(roiButton->isEnabled());
    QSignalSpy state(m_pPanel, &UVaveBasicWidget::sigChangeButtonsState);
    m_pPanel->EnterWidget(false);
    ASSERT_EQ(state.size(), 1);
    EXPECT_EQ(state.at(0).at(0).toString(), "Basic");
}

// The export gets the choices and the folder typed in the dialog.
TEST_F(BasicWidgetTest, ExportOffersOnlyTheBasicChoices)
{
    ScopedTempDir folder;
    const QString typed = QString::fromStdString(folder.Path());
    QSignalSpy exported(m_pPanel, &UVaveBasicWidget::sigOnExportData);
    EXPECT_TRUE(ExportThrough([&typed](UViewExportDialog* dialog) {
        EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
        EXPECT_FALSE(dialog->GetSwitch(UViewExportDialog::TicData)->isEnabled());
        EXPECT_TRUE(dialog->GetSwitch(UViewExportDialog::ScreenShot)->isEnabled());
        dialog->GetSwitch(UViewExportDialog::ScreenShot)->setChecked(true);
        QLineEdit* edit = dialog->GetFolderEdit();
        edit->selectAll();
        QTest::keyClicks(edit, typed);
    }));
    ASSERT_EQ(exported.size(), 1);
    EXPECT_TRUE(exported.at(0).at(3).toBool());
    EXPECT_FALSE(exported.at(0).at(0).toBool());
    EXPECT_EQ(exported.at(0).at(8).toString().toStdString(), typed.toStdString());

    QSignalSpy saved(m_pPanel, &UVaveBasicWidget::sigOnSave);
    QSignalSpy shot(m_pPanel, &UVaveBasicWidget::sigOnScreenShotButtonClicked);
    m_pPanel->GetSaveButton()->click();
    m_pPanel->GetScreenShotButton()->click();
    EXPECT_EQ(saved.size(), 1);
    EXPECT_EQ(shot.size(), 1);
}

TEST_F(BasicWidgetTest, ARightClickOnTheCurveOpensNoMenu)
{
    int menus = 0;
    QTimer::singleShot(0, [&] {
        if (QWidget* popup = QApplication::activePopupWidget())
        {
            ++menus;
            popup->close();
        }
    });
    UVaveTICView* tic = m_pPanel->GetTICView();
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 20), tic->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(tic, &event);
    QApplication::processEvents();
    EXPECT_EQ(menus, 0);
}
} // namespace

namespace
{
class RestoredBasicWidgetTest : public panel_test::PanelInWindowTest<UVaveBasicWidget>
{
};

// The saved global region comes back once, however often the panel is
// entered before the launcher has embedded the window, and not after.
TEST_F(RestoredBasicWidgetTest, TheSavedGlobalRegionComesBackOnce)
{
    CalculateGlobal();
    SaveAndReopen();
    ASSERT_NE(Exam()->GetGlobalStudy(), nullptr);
    MakePanel(QSize(1200, 800), false);
    m_pPanel->EnterWidget(false);
    ASSERT_EQ(Scene()->GetRoiList().size(), 1U);
    EXPECT_FALSE(m_pPanel->GetPlayerView()->m_bNeedCalc);
    m_pPanel->LeaveWidget();
    m_pPanel->EnterWidget(false);
    EXPECT_EQ(Scene()->GetRoiList().size(), 1U);
    // Nothing changed since the restored calculation: Calculate switches
    // panels at once.
    QSignalSpy centre(m_pPanel, &UVaveBasicWidget::sigUpdateCentreWidget);
    m_pPanel->GetCalcButton()->click();
    ASSERT_EQ(centre.size(), 1);
    EXPECT_FALSE(centre.at(0).at(0).toBool());
}
} // namespace
