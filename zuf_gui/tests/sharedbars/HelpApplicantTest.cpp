// The two calls that ask the help bar for a text and withdraw it, and how
// the help bar and its resource applicant are put together.

#include "SharedBarsSupport.h"

#include "RudevUrudev.h"
#include "UColorGroup.h"
#include "UColorRoleLib.h"
#include "UHelpApplicant.h"
#include "UHelpBar.h"
#include "UHelpBarResApp.h"
#include "UHelpBarResManager.h"

#include <memory>
#include <string>

namespace
{
// Calls ApplyHelp and ReleaseHelp first against a recorder standing at the help bar manager's id,
// then against a real manager that writes to a real bar. The sender given to both calls ties a
// release to its text. The last two tests read back what a new bar took from the keys and the
// colour group, and what the applicant class answers about itself.
constexpr int kHelpAppBarId = 0x1A0C;

class HelpApplicantTest : public SharedBarsTest
{
protected:
    UObject m_Sender{nullptr, 0};
};
} // namespace

TEST_F(HelpApplicantTest, ApplyAndReleaseReachTheHelpBarManagerWithTheText)
{
    TextReceiver manager(UHelpApplicant::ID_HELPBAR_RES_MANAGER);
    const std::string text = "Press Freeze to keep the image";
    UHelpApplicant::ApplyHelp(&m_Sender, text.c_str());
    UHelpApplicant::ApplyHelp(&m_Sender, "Second");
    UHelpApplicant::ApplyHelp(&m_Sender, nullptr);
    UHelpApplicant::ReleaseHelp(&m_Sender);
    // Plain numbers, so that a change of the ids themselves fails here too: three puts, then one
    // release.
    const std::vector<int> expected = {0x1001015, 0x1001015, 0x1001015, 0x1001016};
    EXPECT_EQ(manager.messages, expected) << "every call sends at once; nothing is merged";
    const std::vector<std::string> texts = {text, "Second", "<null>", "<null>"};
    EXPECT_EQ(manager.texts, texts) << "a null text and the release carry lParam 0";
}

TEST_F(HelpApplicantTest, ANullSenderIsReportedAndSendsNothing)
{
    TextReceiver manager(UHelpApplicant::ID_HELPBAR_RES_MANAGER);
    ScopedAssertRecorder asserts;
    UHelpApplicant::ApplyHelp(nullptr, "lost");
    UHelpApplicant::ReleaseHelp(nullptr);
    // A receiver stands at the manager's id, so an empty list means that nothing was sent, not
    // that nobody listened.
    EXPECT_TRUE(manager.messages.empty());
    EXPECT_EQ(asserts.Count(), 2u);
}

TEST_F(HelpApplicantTest, TheRealManagerShowsTheAppliedTextUntilItIsReleased)
{
    auto* bar = new UHelpBar(m_pParent, kHelpAppBarId, 0, 0, 600, 24);
    bar->Show();
    UHelpBarResManager manager(nullptr, UHelpApplicant::ID_HELPBAR_RES_MANAGER, kHelpAppBarId, false);
    UHelpApplicant::ApplyHelp(&m_Sender, "Measure the distance");
    ASSERT_NE(bar->GetCaption(), nullptr);
    EXPECT_STREQ(bar->GetCaption(), "Measure the distance");
    UHelpApplicant::ReleaseHelp(&m_Sender);
    EXPECT_FALSE(manager.HasApplicant(&m_Sender));
    // A null caption and an empty one both count as no text here.
    EXPECT_TRUE(bar->GetCaption() == nullptr || std::string(bar->GetCaption()).empty());
}

TEST_F(HelpApplicantTest, TheHelpBarIsBuiltWithItsFontAlignmentIndentAndColour)
{
    m_Keys.Set("SysHelpBarIndent", "7");
    // The colour group outlives the test, so the current group and the colour changed in it are
    // saved here and put back at the end. The bar is made after the change, because its font
    // colour is read back with no further step in between.
    UColorGroup* saved = RudevUrudev::GetSysColorGroup();
    UColorGroup* group = UColorRoleLib::Instance()->GetColorGroup(0);
    ASSERT_NE(group, nullptr);
    const unsigned savedColour = group->GetSysColor("HELPBAR_FONT");
    group->SetSysColor("HELPBAR_FONT", 0x00A1B2C3u);
    RudevUrudev::SetSysColorGroup(group);

    auto* bar = new UHelpBar(m_pParent, kHelpAppBarId, 3, 4, 200, 24);
    EXPECT_EQ(bar->GetPosi()->GetX(), 3);
    EXPECT_EQ(bar->GetPosi()->GetY(), 4);
    EXPECT_EQ(bar->GetWidth(), 200);
    EXPECT_EQ(bar->GetHeight(), 24);
    EXPECT_EQ(bar->GetTextHAlign(), Align_Left);
    EXPECT_EQ(bar->GetTextVAlign(), Align_VCenter);
    EXPECT_EQ(bar->GetTextLeftMargin(), 7);
    EXPECT_EQ(bar->GetFontColor(), 0x00A1B2C3u);
    EXPECT_EQ(bar->GetFirstShownIndex(), 0);
    EXPECT_EQ(bar->GetStartOffset(), 0);
    EXPECT_FALSE(bar->IsScrolling());

    group->SetSysColor("HELPBAR_FONT", savedColour);
    RudevUrudev::SetSysColorGroup(saved);
}

TEST_F(HelpApplicantTest, TheHelpBarApplicantAsksTheHelpBarManager)
{
    UHelpBarResApp applicant(&m_Sender);
    EXPECT_EQ(applicant.Context(), &m_Sender);
    EXPECT_EQ(applicant.GetResManagerId(), 0x100100E);
    EXPECT_STREQ(applicant.GetResType().CStr(), "HELPBAR");
    EXPECT_EQ(applicant.GetSuperApp(), nullptr);
}
