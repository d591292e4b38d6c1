// The centre widget manager's switches between two recording panels, and
// the command buttons' look at a column of 100 pixels.

#include "ScopedEnvConfig.h"
#include "UGeneralCommandPanel.h"
#include "UVaveCentreWidgetBase.h"
#include "UVaveCentreWidgetMng.h"

#include <QFontMetrics>
#include <QPushButton>
#include <QStackedLayout>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Writes every hook it receives into a log shared by both panels.
class RecordingPanel : public UVaveCentreWidgetBase
{
public:
    // The panel keeps a reference to the caller's log, so the log must outlive the panel. Sharing
    // one log between panels is what lets a test check the order of hooks across them, not just
    // which hooks each one got.
    RecordingPanel(std::string name, std::vector<std::string>& log)
        : UVaveCentreWidgetBase(ButtonLook::Basic, nullptr), m_strName(std::move(name)), m_rLog(log)
    {
    }
    void EnterWidget(bool b_NeedCalc) override
    {
        // The parentheses matter: + binds tighter than ?:, so without them the joined string would
        // become the condition. A call with true on the panel named "Basic" logs "enter Basic
        // calc", one with false just "enter Basic".
        m_rLog.push_back("enter " + m_strName + (b_NeedCalc ? " calc" : ""));
    }
    void LeaveWidget() override { m_rLog.push_back("leave " + m_strName); }

private:
    std::string m_strName;
    std::vector<std::string>& m_rLog;
};

// One row of the parameterised test. The title becomes part of the test's name, so googletest
// needs it unique and made of letters, digits and underscores.
struct SwitchCase
{
    const char* title;
    std::vector<std::pair<const char*, bool>> switches; // after the first switch to "Basic"
    std::vector<std::string> hooks;                     // of those switches
    const char* shown;
};

class CentreWidgetMngTest : public ::testing::TestWithParam<SwitchCase>
{
protected:
    // Members are built in the order they are declared, so the log exists before the panels take
    // their reference to it. On destruction the manager, and its panels with it, goes before the
    // log. Keep m_Log declared first.
    CentreWidgetMngTest() : m_pBasic(new RecordingPanel("Basic", m_Log)), m_pAdvanced(new RecordingPanel("Advanced", m_Log))
    {
        m_Manager.AddWidget("Advanced", m_pAdvanced);
        m_Manager.AddWidget("Basic", m_pBasic);
    }

    std::vector<std::string> m_Log;
    UVaveCentreWidgetMng m_Manager{nullptr};
    RecordingPanel* m_pBasic;    // the manager's
    RecordingPanel* m_pAdvanced; // the manager's
};

TEST_P(CentreWidgetMngTest, HooksOfEachSwitch)
{
    const SwitchCase& c = GetParam();
    // Both pages are already added here. A QStackedLayout makes its first page current by itself,
    // so the null shows that the manager counts a panel as current only after SetCurrentWidget.
    EXPECT_EQ(m_Manager.GetCurrentWidget(), nullptr);
    // The first switch enters the basic panel without leaving any.
    m_Manager.SetCurrentWidget("Basic", false);
    ASSERT_EQ(m_Log, std::vector<std::string>{"enter Basic"});
    // Dropping the first entry leaves in the log just the hooks of the case's own switches, which
    // is what its hooks list holds.
    m_Log.clear();
    for (const auto& [name, calc] : c.switches)
        m_Manager.SetCurrentWidget(name, calc);
    EXPECT_EQ(m_Log, c.hooks);
    // Going through std::string compares the text; == on two const char pointers would compare
    // addresses.
    UVaveCentreWidgetBase* shown = std::string(c.shown) == "Basic" ? static_cast<UVaveCentreWidgetBase*>(m_pBasic)
                                                                   : m_pAdvanced;
    EXPECT_EQ(m_Manager.GetCurrentWidget(), shown);
    EXPECT_EQ(m_Manager.GetLayout()->currentWidget(), shown);
    EXPECT_EQ(m_Manager.GetCurrentName(), c.shown);
}

// The rows fix an asymmetry. Choosing the advanced panel while it is shown calls no hook, even
// with the calculation flag true, while choosing the basic panel again enters it each time with
// the flag given and without a leave first.
INSTANTIATE_TEST_SUITE_P(
    Switches, CentreWidgetMngTest,
    ::testing::Values(
        SwitchCase{"BasicToAdvanced", {{"Advanced", true}}, {"leave Basic", "enter Advanced calc"}, "Advanced"},
        SwitchCase{"AndBack",
                   {{"Advanced", false}, {"Basic", true}},
                   {"leave Basic", "enter Advanced", "leave Advanced", "enter Basic calc"},
                   "Basic"},
        SwitchCase{"AdvancedAgainOnlyRaisesIt",
                   {{"Advanced", false}, {"Advanced", true}},
                   {"leave Basic", "enter Advanced"},
                   "Advanced"},
        SwitchCase{"BasicAgainEntersItAgain", {{"Basic", true}, {"Basic", false}}, {"enter Basic calc", "enter Basic"},
                   "Basic"}),
    [](const ::testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.title); });

TEST(CentreWidgetMngPages, NullPanelsAreIgnoredAndANameCanBeTakenAgain)
{
    std::vector<std::string> log;
    UVaveCentreWidgetMng manager(nullptr);
    EXPECT_EQ(manager.GetLayout()->contentsMargins(), QMargins(0, 0, 0, 0));
    manager.AddWidget("Basic", nullptr);
    EXPECT_EQ(manager.GetLayout()->count(), 0);
    auto* first = new RecordingPanel("first", log);
    auto* second = new RecordingPanel("second", log);
    manager.AddWidget("Basic", first);
    manager.AddWidget("Basic", second);
    // The first stays a page, the name now means the second.
    EXPECT_EQ(manager.GetLayout()->count(), 2);
    // The replaced panel can no longer be reached by its name, but it is still a child of the
    // manager and is deleted with it.
    EXPECT_EQ(first->parentWidget(), &manager);
    manager.SetCurrentWidget("Basic", false);
    EXPECT_EQ(log, std::vector<std::string>{"enter second"});
    EXPECT_EQ(manager.GetCurrentWidget(), second);
}

// A panel whose command column is given its width.
class ColumnPanel : public UVaveCentreWidgetBase
{
public:
    ColumnPanel(ButtonLook look, int width, const QString& caption = "Calculate")
        : UVaveCentreWidgetBase(look, nullptr)
    {
        m_pButton = new QPushButton(caption);
        // The fixed width stands in for a laid out column: the panel is never shown, and the
        // button sizes follow from this width.
        m_pCommandPanel = new UGeneralCommandPanel({m_pButton}, this);
        // Tall enough for its one button.
        m_pCommandPanel->setFixedSize(width, 600);
        // The stem has to be recorded before SetButtonStyle is called, because the image names in
        // the style sheet start with it, as in "Button_Calculate_" followed by "Normal_Press.png".
        m_mapButtonState[m_pButton].strStem = "Button_Calculate_";
    }
    QPushButton* m_pButton;
};

TEST(CentreWidgetButtonStyle, AColumnOf100PixelsGivesButtonsOf100By75)
{
    ColumnPanel panel(UVaveCentreWidgetBase::ButtonLook::Basic, 100);
    panel.SetButtonStyle(panel.m_pButton, false);
    EXPECT_EQ(panel.m_pButton->size(), QSize(100, 75));
    // Equal minimum and maximum sizes mean that a layout can neither stretch nor shrink the
    // button.
    EXPECT_EQ(panel.m_pButton->minimumSize(), panel.m_pButton->maximumSize());
    EXPECT_FALSE(panel.GetButtonStates()[panel.m_pButton].bActivated);
    EXPECT_EQ(panel.m_pButton->font().pointSize(), 12);
    const QString normal = panel.m_pButton->styleSheet();
    // The paddings go with the button's height: 15 is a fifth of 75 and 7.5 a tenth.
    EXPECT_TRUE(normal.contains("padding-top:15;padding-bottom:7.5;")) << normal.toStdString();
    // Hover paddings are one less.
    EXPECT_TRUE(normal.contains("padding-top:14;padding-bottom:6.5;")) << normal.toStdString();
    EXPECT_TRUE(normal.contains("Button_Calculate_Normal_Press.png"));
    EXPECT_TRUE(normal.contains("Button_Calculate_Invalid.png"));

    panel.SetButtonStyle(panel.m_pButton, true);
    // SetButtonStyle also records the state it was given, so the look and the answer of
    // IsButtonActivated change together.
    EXPECT_TRUE(panel.IsButtonActivated(panel.m_pButton));
    const QString activated = panel.m_pButton->styleSheet();
    EXPECT_TRUE(activated.contains("padding-top:15;padding-bottom:7.5;"));
    // An activated button keeps its paddings under the mouse, so the smaller hover value must not
    // appear.
    EXPECT_FALSE(activated.contains("padding-top:14;"));
    EXPECT_TRUE(activated.contains("background-color:rgb(0,42,42)"));
    EXPECT_TRUE(activated.contains("Button_Calculate_Activated_Press.png"));
    // The basic look shows the invalid image when disabled.
    EXPECT_TRUE(activated.contains("Button_Calculate_Invalid.png"));
    EXPECT_TRUE(activated.contains("text-align:center center"));
}

TEST(CentreWidgetButtonStyle, TheAdvancedLookDiffersOnlyWhenDisabled)
{
    const QString folder = "skin/";
    using Look = UVaveCentreWidgetBase::ButtonLook;
    const QString basic = UVaveCentreWidgetBase::ButtonStyleSheet(Look::Basic, true, 75, folder, "B_");
    const QString advanced = UVaveCentreWidgetBase::ButtonStyleSheet(Look::Advanced, true, 75, folder, "B_");
    // Takes everything from the first ":disabled" to the end, so that rule has to be present and
    // come last. With no match indexOf gives -1, and mid and left would both return the whole
    // sheet.
    const auto disabledPart = [](const QString& sheet) { return sheet.mid(sheet.indexOf(":disabled")); };
    EXPECT_EQ(basic.left(basic.indexOf(":disabled")), advanced.left(advanced.indexOf(":disabled")));
    EXPECT_TRUE(disabledPart(advanced).contains("skin/B_Activated.png"));
    EXPECT_FALSE(disabledPart(advanced).contains("text-align"));
    const QString basicNormal = UVaveCentreWidgetBase::ButtonStyleSheet(Look::Basic, false, 75, folder, "B_");
    const QString advancedNormal = UVaveCentreWidgetBase::ButtonStyleSheet(Look::Advanced, false, 75, folder, "B_");
    EXPECT_FALSE(disabledPart(basicNormal).contains("border-radius"));
    EXPECT_TRUE(disabledPart(advancedNormal).contains("border-radius:5px"));
    // A column of 0 gives buttons of 0 and paddings of 0 and -1, no fault.
    EXPECT_TRUE(UVaveCentreWidgetBase::ButtonStyleSheet(Look::Basic, false, 0, folder, "B_")
                    .contains("padding-top:-1;padding-bottom:-1;"));
}

// A caption wider than the column at 12 points is set smaller until it
// fits (the button's border and some air left); one that fits keeps 12.
TEST(CentreWidgetButtonStyle, ACaptionIsSetSmallerUntilItFitsTheColumn)
{
    // Sets the font family before any button is styled, since the text widths measured below
    // depend on it.
    ScopedEnvConfig config("STANDARD_FONT=DejaVu Sans\n");
    for (const char* caption : {"Calculate", "Measurement", "Fitted Curve", "ScreenShot"})
    {
        ColumnPanel panel(UVaveCentreWidgetBase::ButtonLook::Basic, 100, caption);
        panel.SetButtonStyle(panel.m_pButton, false);
        const QFont font = panel.m_pButton->font();
        EXPECT_EQ(font.family(), "DejaVu Sans") << caption;
        // 92 is the column's 100 pixels less 8 for the border and air.
        EXPECT_LE(QFontMetrics(font).horizontalAdvance(caption), 92) << caption;
        QFont larger = font;
        larger.setPointSize(font.pointSize() + 1);
        // Checks that the caption shrinks no further than needed: at 10 points, for example, 11
        // points must already be wider than 92.
        EXPECT_TRUE(font.pointSize() == 12 || QFontMetrics(larger).horizontalAdvance(caption) > 92) << caption;
    }
    // "Measurement" is wider than 92 pixels at 12 points in this font.
    ColumnPanel wide(UVaveCentreWidgetBase::ButtonLook::Basic, 100, "Measurement");
    wide.SetButtonStyle(wide.m_pButton, false);
    // Proves that shrinking really happens; the loop above would also pass if each caption fitted
    // at 12.
    EXPECT_LT(wide.m_pButton->font().pointSize(), 12);
}

// A button without a record reads as not activated.
TEST(CentreWidgetButtonStyle, AButtonWithoutRecordIsNotActivated)
{
    ColumnPanel panel(UVaveCentreWidgetBase::ButtonLook::Advanced, 80);
    QPushButton other;
    EXPECT_FALSE(panel.IsButtonActivated(&other));
    // The query itself adds a record for the unknown button, so asking about a button changes the
    // map.
    EXPECT_TRUE(panel.GetButtonStates().contains(&other));
    panel.SetButtonStyle(panel.m_pButton, false);
    // The height is three quarters of the width here too: 80 gives 60, as 100 gives 75.
    EXPECT_EQ(panel.m_pButton->size(), QSize(80, 60));
}
} // namespace
