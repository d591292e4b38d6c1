// The forms of the RAP, aliasing-velocity and new-item dialogs, built
// through their real classes: their focus orders, the RAP captions, and a
// radio choice reaching the dialog once, as the group box's mail.

#include "InputDlgFixture.h"

#include "U2118CustomNewItemDialog.h"
#include "U2118CustomNewItemDialog_UIBuilder.h"
#include "UAlsVelMenuInputDlg.h"
#include "UAlsVelMenuInputDlg_UIBuilder.h"
#include "UChildMessage.h"
#include "UEditText.h"
#include "UEnterRequestEditText.h"
#include "UFormBuildTools.h"
#include "UGroupBox.h"
#include "UMeasFormMessages.h"
#include "UMessage.h"
#include "URAPMenuInputDlg.h"
#include "URAPMenuInputDlg_UIBuilder.h"
#include "URAPRadioButton.h"
#include "URadioButton.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace menu_input_forms_test
{
using inputdlg_test::InputDlgTest;

// The selection mails that reach the dialog, as (sender id, selection).
using SelectionMails = std::vector<std::pair<int, int>>;

// Wraps a real dialog class and notes each radio selection mail before the dialog's own code sees
// it, so a test can count the mails and name their sender. The constructor takes its arguments by
// deduced type, so a null pointer must be passed as nullptr: a literal 0 would arrive as an int
// and no longer convert to a pointer.
template <class D>
class Probed : public D
{
public:
    template <class... A>
    explicit Probed(A... args) : D(args...)
    {
    }
    // The mail is noted first and then always passed on, so the log also shows mails that D
    // ignores. The null check covers the noting alone; D gets the null pointer as it came.
    void HandleChildMessage(UChildMessage* p_mail) override
    {
        if (p_mail != nullptr && p_mail->Message == MSG_RADIO_SELECTION_CHANGED)
            vecMails.emplace_back(p_mail->ChildId, p_mail->WParam);
        D::HandleChildMessage(p_mail);
    }
    // Puts a mail straight to the handler lookup and tells whether a handler took it. This goes
    // round HandleChildMessage, so nothing is added to vecMails. The "this->" is needed because
    // the base depends on D, and an unqualified name would not be looked up there.
    bool Taken(UChildMessage mail) { return this->OnHandlerChildMsg(&mail); }
    SelectionMails vecMails;
};

// Runs the three dialogs with the generated builders as their view creators. The creators are
// static members shared by the whole test program, so each test saves the old ones, sets its own
// and puts the old ones back.
class MenuInputFormsTest : public InputDlgTest
{
protected:
    void SetUp() override
    {
        InputDlgTest::SetUp();
        m_pSavedRAP = URAPMenuInputDlg::m_pViewCreator;
        m_pSavedVelocity = UAlsVelMenuInputDlg::m_pViewCreator;
        m_pSavedItem = U2118CustomNewItemDialog::m_pViewCreator;
        // The creators must be in place before a test body constructs a dialog, since the tests
        // look for the named widgets straight after construction.
        URAPMenuInputDlg::m_pViewCreator = &URAPMenuInputDlg_UIBuilder::Create;
        UAlsVelMenuInputDlg::m_pViewCreator = &UAlsVelMenuInputDlg_UIBuilder::Create;
        U2118CustomNewItemDialog::m_pViewCreator = &U2118CustomNewItemDialog_UIBuilder::Create;
    }
    void TearDown() override
    {
        // Put back even when a test failed, so that later tests in the same process don't build
        // these dialogs with the creators set here.
        URAPMenuInputDlg::m_pViewCreator = m_pSavedRAP;
        UAlsVelMenuInputDlg::m_pViewCreator = m_pSavedVelocity;
        U2118CustomNewItemDialog::m_pViewCreator = m_pSavedItem;
        DropSkinReports();
        InputDlgTest::TearDown();
    }
    // The user releases the radio button: it tells its group, whose mail
    // the dialog then takes.
    static void Release(UBaseDialog* p_dlg, const char* sz_radio)
    {
        UGraphObject* p_radio = UFormBuildTools::FindNamed(p_dlg, sz_radio);
        // A fatal check in a helper leaves the helper only: with a missing radio button the
        // calling test goes on and its own expectations fail too.
        ASSERT_NE(p_radio, nullptr) << sz_radio;
        // The request carries the radio button's own address as an integer, which is how the group
        // learns which button was released.
        p_radio->RequestToParent(0x1002053, reinterpret_cast<long long>(p_radio));
        // The group's mail waits in the dialog's queue; handling an empty message makes the dialog
        // take it now, without a running message loop.
        UMessage idle{};
        p_dlg->HandleMessage(&idle);
    }

    // The creators found at SetUp, held for TearDown.
    UMeasPresetPageTools::ViewCreator m_pSavedRAP = nullptr;
    UMeasPresetPageTools::ViewCreator m_pSavedVelocity = nullptr;
    UMeasPresetPageTools::ViewCreator m_pSavedItem = nullptr;
};

struct FocusRow
{
    const char* szForm;
    // A factory and not a finished dialog, so each form is built inside the loop under its own
    // trace and destroyed before the next one.
    std::function<std::unique_ptr<UBaseDialog>()> make;
    // (name, focus index); -1: the form gives none.
    std::vector<std::pair<const char*, int>> vecFocus;
};

TEST_F(MenuInputFormsTest, TheFormsGiveTheFocusInTheirTablesOrder)
{
    // The indexes start at 1 and rise without gaps over the widgets that take the focus. In the
    // RAP form the two buttons take 1 and 2, so the five choices run from 3 to 7.
    const FocusRow a_rows[] = {
        {"URAPMenuInputDlg",
         [] { return std::make_unique<URAPMenuInputDlg>(nullptr, 0, 0, 0, 5); },
         {{"OkBtn", 1},
          {"CancelBtn", 2},
          {"radioButton_1", 3},
          {"radioButton_2", 4},
          {"radioButton_3", 5},
          {"radioButton_4", 6},
          {"radioButton_5", 7}}},
        // The editable choice keeps what it took after its siblings.
        {"UAlsVelMenuInputDlg",
         [] { return std::make_unique<UAlsVelMenuInputDlg>(nullptr, 0, 0, 0); },
         {{"OkBtn", 1}, {"CancelBtn", 2}, {"HightRadio", 3}, {"LowRadio", 4}, {"EditRadio", 5}, {"label", -1}}},
        {"U2118CustomNewItemDialog",
         [] { return std::make_unique<U2118CustomNewItemDialog>(nullptr, 0, 0, 0, 10, 10, nullptr); },
         {{"ItemNameTextEdit", 1}, {"ConfirmButton", 2}, {"CancelButton", 3}, {"ItemNewNamelabel", -1}}},
    };
    for (const FocusRow& row : a_rows)
    {
        SCOPED_TRACE(row.szForm);
        std::unique_ptr<UBaseDialog> p_dlg = row.make();
        // Stops here if no builder was attached, as every lookup by name below would then fail for
        // the same cause.
        ASSERT_NE(p_dlg->GetUIBuilder(), nullptr);
        for (const auto& [sz_name, n_focus] : row.vecFocus)
        {
            UGraphObject* p_widget = UFormBuildTools::FindNamed(p_dlg.get(), sz_name);
            ASSERT_NE(p_widget, nullptr) << sz_name;
            EXPECT_EQ(p_widget->GetFocusIndex(), n_focus) << sz_name;
        }
    }
}

TEST_F(MenuInputFormsTest, TheGroupNumbersTheChoicesInTheirTablesOrder)
{
    URAPMenuInputDlg rap(nullptr, 0, 0, 0, 5);
    const char* const a_rap[] = {"radioButton_1", "radioButton_2", "radioButton_3", "radioButton_4", "radioButton_5"};
    for (int i = 0; i < 5; ++i)
    {
        // Selections count from 1 while the array counts from 0: i = 0 selects 1 and must light
        // radioButton_1, i = 4 selects 5 and must light radioButton_5.
        rap.GetGroupBox()->SetCurSel(i + 1);
        auto* p_radio = dynamic_cast<URadioButton*>(UFormBuildTools::FindNamed(&rap, a_rap[i]));
        ASSERT_NE(p_radio, nullptr);
        EXPECT_TRUE(p_radio->GetSelected()) << a_rap[i];
    }
    UAlsVelMenuInputDlg velocity(nullptr, 0, 0, 0);
    const char* const a_velocity[] = {"HightRadio", "LowRadio", "EditRadio"};
    for (int i = 0; i < 3; ++i)
    {
        velocity.GetGroupBox()->SetCurSel(i + 1);
        auto* p_radio = dynamic_cast<URadioButton*>(UFormBuildTools::FindNamed(&velocity, a_velocity[i]));
        ASSERT_NE(p_radio, nullptr);
        EXPECT_TRUE(p_radio->GetSelected()) << a_velocity[i];
    }
    // Both sides are brought to URadioButton* so that one type is compared: the dialog's edit
    // choice must be the very object found under the name, not just another selected button.
    EXPECT_EQ(static_cast<URadioButton*>(velocity.GetEditChoice()),
              dynamic_cast<URadioButton*>(UFormBuildTools::FindNamed(&velocity, "EditRadio")));
}

TEST_F(MenuInputFormsTest, TheRAPCaptionsKeepTheirBlanks)
{
    URAPMenuInputDlg rap(nullptr, 0, 0, 0, 5);
    // One-digit values are followed by two blanks and two-digit values by one, which makes each
    // caption seven characters long. The comparison is exact, so a builder that collapsed blanks
    // would fail here.
    const std::pair<const char*, const char*> a_captions[] = {
        {"radioButton_1", "0  mmHg"}, {"radioButton_2", "5  mmHg"}, {"radioButton_3", "10 mmHg"},
        {"radioButton_4", "15 mmHg"}};
    for (const auto& [sz_name, sz_caption] : a_captions)
    {
        auto* p_radio = dynamic_cast<UWidget*>(UFormBuildTools::FindNamed(&rap, sz_name));
        ASSERT_NE(p_radio, nullptr) << sz_name;
        EXPECT_EQ(std::string(p_radio->GetCaption()), sz_caption) << sz_name;
    }
    auto* p_edit_choice = dynamic_cast<UWidget*>(UFormBuildTools::FindNamed(&rap, "radioButton_5"));
    ASSERT_NE(p_edit_choice, nullptr);
    // The fifth choice holds the typed value, so it is the dialog's edit choice and has no caption
    // of its own; null and empty text both count as none.
    EXPECT_EQ(dynamic_cast<URAPRadioButton*>(p_edit_choice), rap.GetEditChoice());
    const char* sz_none = p_edit_choice->GetCaption();
    EXPECT_TRUE(sz_none == nullptr || *sz_none == '\0');
}

TEST_F(MenuInputFormsTest, ARAPChoiceReachesTheDialogOnceFromTheGroupBox)
{
    Probed<URAPMenuInputDlg> rap(nullptr, 0, 0, 0, 5);
    // Taken from the group box itself, because the mail must carry the group's id and not that of
    // the released button.
    const int n_group = rap.GetGroupBox()->GetId();
    Release(&rap, "radioButton_3");
    EXPECT_EQ(rap.vecMails, (SelectionMails{{n_group, 3}}));
    // The third choice is the one captioned 10 mmHg, so selection 3 gives 10; likewise 4 gives 15
    // and 2 gives 5.
    EXPECT_EQ(rap.GetInputInt(), 10);
    // The same choice again moves nothing.
    Release(&rap, "radioButton_3");
    EXPECT_EQ(rap.vecMails.size(), 1u);
    Release(&rap, "radioButton_4");
    EXPECT_EQ(rap.vecMails, (SelectionMails{{n_group, 3}, {n_group, 4}}));
    EXPECT_EQ(rap.GetInputInt(), 15);
    // The same mail from any other sender reaches no handler.
    for (const char* sz_other : {"radioButton_1", "OkBtn", "CancelBtn"})
    {
        UGraphObject* p_other = UFormBuildTools::FindNamed(&rap, sz_other);
        ASSERT_NE(p_other, nullptr);
        // The sender is tested twice: here through the handler lookup, and below by calling the
        // handler directly, which must itself turn down an id other than the group's.
        EXPECT_FALSE(rap.Taken(UChildMessage{p_other->GetId(), MSG_RADIO_SELECTION_CHANGED, 1, 0, 0})) << sz_other;
        UChildMessage mail{p_other->GetId(), MSG_RADIO_SELECTION_CHANGED, 1, 0, 0};
        EXPECT_FALSE(rap.OnRadioSelected(&mail)) << sz_other;
    }
    // Had one of the mails for selection 1 been taken, the value would now be 0.
    EXPECT_EQ(rap.GetInputInt(), 15);
    // The counterpart to the refusals: the same message with the group's id is taken and sets 5,
    // so it was the sender that made the difference.
    EXPECT_TRUE(rap.Taken(UChildMessage{n_group, MSG_RADIO_SELECTION_CHANGED, 2, 0, 0}));
    EXPECT_EQ(rap.GetInputInt(), 5);
    // Choosing a value leaves the dialog's result at 0; no choice closes the dialog as a button
    // would.
    EXPECT_EQ(rap.GetResult(), 0u);
}

TEST_F(MenuInputFormsTest, AVelocityChoiceReachesTheDialogOnceFromTheGroupBox)
{
    Probed<UAlsVelMenuInputDlg> velocity(nullptr, 0, 0, 0);
    const int n_group = velocity.GetGroupBox()->GetId();
    float f_value = 0.0f;
    Release(&velocity, "LowRadio");
    EXPECT_EQ(velocity.vecMails, (SelectionMails{{n_group, 2}}));
    velocity.GetInputFloat(f_value);
    EXPECT_FLOAT_EQ(f_value, 0.0f) << "the bottom velocity of no colour image";
    // The text must be in the edit before the release, because the dialog reads it when it handles
    // the selection mail.
    velocity.GetEditChoice()->GetEdit()->SetCaption("120");
    Release(&velocity, "EditRadio");
    EXPECT_EQ(velocity.vecMails, (SelectionMails{{n_group, 2}, {n_group, 3}}));
    velocity.GetInputFloat(f_value);
    EXPECT_FLOAT_EQ(f_value, 120.0f);
    // From a radio button or the hint, the mail reaches no handler.
    velocity.GetEditChoice()->GetEdit()->SetCaption("90");
    // The edit now says 90 and each mail names selection 3, the edit choice. A mail that got
    // through would therefore change the value from 120 to 90, which the check after the loop
    // would show.
    for (const char* sz_other : {"HightRadio", "EditRadio", "label"})
    {
        UGraphObject* p_other = UFormBuildTools::FindNamed(&velocity, sz_other);
        ASSERT_NE(p_other, nullptr);
        EXPECT_FALSE(velocity.Taken(UChildMessage{p_other->GetId(), MSG_RADIO_SELECTION_CHANGED, 3, 0, 0}))
            << sz_other;
    }
    velocity.GetInputFloat(f_value);
    EXPECT_FLOAT_EQ(f_value, 120.0f);
    EXPECT_EQ(velocity.GetResult(), 0u);
}

TEST_F(MenuInputFormsTest, TheButtonsOfEachFormReachItsButtonHandler)
{
    struct Row
    {
        const char* szForm;
        std::function<std::unique_ptr<UBaseDialog>()> make;
        const char* szButton;
        unsigned long nResult;
    };
    // Each row builds a fresh dialog, since a pressed button leaves its result in it. The names
    // differ by form: the new-item dialog has CancelButton where the others have CancelBtn.
    const Row a_rows[] = {
        {"URAPMenuInputDlg", [] { return std::make_unique<Probed<URAPMenuInputDlg>>(nullptr, 0, 0, 0, 0); }, "OkBtn",
         UBaseDialog::RTN_ID_OK},
        {"URAPMenuInputDlg", [] { return std::make_unique<Probed<URAPMenuInputDlg>>(nullptr, 0, 0, 0, 0); },
         "CancelBtn", UBaseDialog::RTN_ID_CANCEL},
        {"UAlsVelMenuInputDlg", [] { return std::make_unique<Probed<UAlsVelMenuInputDlg>>(nullptr, 0, 0, 0); },
         "CancelBtn", UBaseDialog::RTN_ID_CANCEL},
        {"U2118CustomNewItemDialog",
         [] { return std::make_unique<Probed<U2118CustomNewItemDialog>>(nullptr, 0, 0, 0, 10, 10, nullptr); },
         "CancelButton", UBaseDialog::RTN_ID_CANCEL},
    };
    for (const Row& row : a_rows)
    {
        SCOPED_TRACE(std::string(row.szForm) + " " + row.szButton);
        std::unique_ptr<UBaseDialog> p_dlg = row.make();
        Press(p_dlg.get(), row.szButton);
        EXPECT_EQ(p_dlg->GetResult(), row.nResult);
    }
}
} // namespace menu_input_forms_test
