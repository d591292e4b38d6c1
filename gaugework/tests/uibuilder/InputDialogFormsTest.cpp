// The forms of the LVOT diameter, follicle settings and elastography filter
// dialogs, built through their real classes: where each widget stands, which
// dialog member it fills and which of its mails reach the dialog's
// handlers.

#include "FormDump.h"
#include "InputDlgFixture.h"

#include "UButton.h"
#include "UCheckBox.h"
#include "UChildMessage.h"
#include "UEditText.h"
#include "UElasResultFilterDlg.h"
#include "UElasResultFilterDlg_UIBuilder.h"
#include "UFormBuildTools.h"
#include "UGroupBox.h"
#include "UID.h"
#include "UKeenFLCParamSettingDlg.h"
#include "UKeenFLCParamSettingDlg_UIBuilder.h"
#include "UMeasFormMessages.h"
#include "UMeasKeenVTILVOTDiamInputDlg.h"
#include "UMeasKeenVTILVOTDiamInputDlg_UIBuilder.h"
#include "URadioButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace input_forms_test
{
using inputdlg_test::InputDlgTest;

// Looks the widget up by name and records a non-fatal failure carrying that name when the form has
// none. The null is still returned, so callers check it or pass it on to code that does, as Where
// and Mail do.
UGraphObject* Named(UObject* p_form, const char* sz_name)
{
    UGraphObject* p_widget = UFormBuildTools::FindNamed(p_form, sz_name);
    EXPECT_NE(p_widget, nullptr) << sz_name;
    return p_widget;
}

// Edges rather than a size, so neighbours compare directly. nRight and nBottom are start plus
// extent: a widget at left 10 with width 20 ends at 30, and one starting at 30 touches it without
// overlapping.
struct Box
{
    int nLeft;
    int nTop;
    int nRight;
    int nBottom;
};

// Where the widget stands on the screen.
Box Where(UObject* p_form, const char* sz_name)
{
    UGraphObject* p_widget = Named(p_form, sz_name);
    // The missing name has already been recorded as a failure; the all-zero box lets the test run
    // on to its other checks instead of dereferencing null.
    if (p_widget == nullptr)
        return {};
    const URect& rect = p_widget->GetBoundRect();
    return {rect.Left(), rect.Top(), rect.Left() + rect.Width(), rect.Top() + rect.Height()};
}

// A mail of the child to its form, as the child sends it.
UChildMessage Mail(UGraphObject* p_child, int n_message)
{
    // The child goes in twice, by id and by its address in the fourth field. A null child gives 0
    // for both, so a mail can still be built after Named has failed.
    return UChildMessage{p_child != nullptr ? p_child->GetId() : 0, n_message, 0, reinterpret_cast<long long>(p_child),
                         0};
}

// Puts the diameter and filter builders in place for the length of one test. The follicle dialog's
// creator is not set here, so its tests build with whichever one is installed when they run.
class InputDialogFormsTest : public InputDlgTest
{
protected:
    void SetUp() override
    {
        InputDlgTest::SetUp();
        // The creators are static members shared by the whole process, so the old values are kept
        // before being overwritten; otherwise later tests would build with this fixture's choice.
        m_pSavedLVOT = UMeasKeenVTILVOTDiamInputDlg::m_pViewCreator;
        m_pSavedFilter = UElasResultFilterDlg::m_pViewCreator;
        UMeasKeenVTILVOTDiamInputDlg::m_pViewCreator = &UMeasKeenVTILVOTDiamInputDlg_UIBuilder::Create;
        UElasResultFilterDlg::m_pViewCreator = &UElasResultFilterDlg_UIBuilder::Create;
    }
    void TearDown() override
    {
        // Undoes SetUp before the base class tears down its own part.
        UMeasKeenVTILVOTDiamInputDlg::m_pViewCreator = m_pSavedLVOT;
        UElasResultFilterDlg::m_pViewCreator = m_pSavedFilter;
        DropSkinReports();
        InputDlgTest::TearDown();
    }
    // A filter dialog; it finds no measurement here, which it reports.
    std::unique_ptr<UElasResultFilterDlg> MakeFilter()
    {
        // The filter dialog reports op_def while it is being constructed. That report is claimed
        // here, so the tests calling this helper start with it already taken.
        auto p_dlg = std::make_unique<UElasResultFilterDlg>(nullptr, 0, 0, 0, 0);
        DropSkinReports();
        std::vector<std::string> vec_reports = TakeReports();
        // The whole list is compared, so a second report fails as well as a missing one. The check
        // is non-fatal and the dialog is returned either way.
        EXPECT_EQ(vec_reports, std::vector<std::string>{"op_def"});
        return p_dlg;
    }

    UMeasPresetPageTools::ViewCreator m_pSavedLVOT = nullptr;
    UMeasPresetPageTools::ViewCreator m_pSavedFilter = nullptr;
};

// Reaches the handlers the creator appended, and nothing else.
class ProbedLVOTDlg : public UMeasKeenVTILVOTDiamInputDlg
{
public:
    ProbedLVOTDlg() : UMeasKeenVTILVOTDiamInputDlg(0, 0, 0, 10, 10) {}
    // The mail is taken by value so that the temporary returned by Mail can be passed on by
    // address. The result tells whether a handler took it.
    bool Taken(UChildMessage mail) { return OnHandlerChildMsg(&mail); }
};

// The same probe for the follicle dialog: it calls OnHandlerChildMsg directly instead of going
// through HandleChildMessage.
class ProbedFLCDlg : public UKeenFLCParamSettingDlg
{
public:
    ProbedFLCDlg() : UKeenFLCParamSettingDlg(0, 0, 0, 10, 10) {}
    bool Taken(UChildMessage mail) { return OnHandlerChildMsg(&mail); }
};

// Compares the widgets with one another and not with fixed coordinates, so moving the whole line
// or the button row as a block does not fail it.
TEST_F(InputDialogFormsTest, TheDiameterLineStandsAboveOkLeftOfCancel)
{
    UMeasKeenVTILVOTDiamInputDlg dlg(0, 0, 0, 10, 10);
    const Box name = Where(&dlg, "DiamNameLabel");
    const Box edit = Where(&dlg, "DiamValueEdit");
    const Box unit = Where(&dlg, "DiamUnitLabel");
    const Box ok = Where(&dlg, "OkBtn");
    const Box cancel = Where(&dlg, "CancelBtn");
    // One line: the three overlap vertically and follow each other.
    for (const Box& b : {edit, unit})
    {
        // Two spans overlap when each starts before the other ends. With the name at 10 to 30 and
        // the edit at 12 to 34, 12 < 30 and 34 > 10 both hold.
        EXPECT_LT(b.nTop, name.nBottom);
        EXPECT_GT(b.nBottom, name.nTop);
    }
    EXPECT_LE(name.nRight, edit.nLeft);
    EXPECT_LE(edit.nRight, unit.nLeft);
    // Both buttons must clear the lowest bottom edge of the three, since label, edit and unit may
    // differ in height.
    for (const Box& b : {ok, cancel})
        EXPECT_GE(b.nTop, std::max({name.nBottom, edit.nBottom, unit.nBottom}));
    EXPECT_EQ(ok.nTop, cancel.nTop);
    EXPECT_LE(ok.nRight, cancel.nLeft);
    // The dialog's member must be the very widget on the form, so addresses are compared; the cast
    // brings both sides to the common base type.
    EXPECT_EQ(static_cast<UGraphObject*>(dlg.GetEdit()), Named(&dlg, "DiamValueEdit"));
    EXPECT_STREQ(dlg.GetTitle(), "Dialog");
}

TEST_F(InputDialogFormsTest, TheDiameterButtonsAloneReachTheButtonHandler)
{
    // One mail and its expected outcome. A refused mail must also leave the result at 0, the value
    // of a dialog that has not ended.
    struct Row
    {
        const char* szChild;
        int nMessage;
        bool bTaken;
        unsigned long nResult;
    };
    // The first two rows are the accepted pairs. The third has the right sender with a wrong
    // message, the last two a wrong sender with the right message, so a handler matching on just
    // one of the two would fail.
    const Row a_rows[] = {
        {"OkBtn", MSG_BUTTON_CLICKED, true, UBaseDialog::RTN_ID_OK},
        {"CancelBtn", MSG_BUTTON_CLICKED, true, UBaseDialog::RTN_ID_CANCEL},
        {"OkBtn", MSG_CHECKBOX_CHANGED, false, 0},
        {"DiamValueEdit", MSG_BUTTON_CLICKED, false, 0},
        {"DiamNameLabel", MSG_BUTTON_CLICKED, false, 0},
    };
    for (const Row& row : a_rows)
    {
        SCOPED_TRACE(std::string(row.szChild) + " " + std::to_string(row.nMessage));
        // A new dialog per row, because a result set by OK or Cancel would otherwise still be
        // there for the rows expecting 0.
        ProbedLVOTDlg dlg;
        // Without a store OK only ends the dialog; an empty text keeps it open.
        dlg.GetEdit()->SetCaption("2.5");
        EXPECT_EQ(dlg.Taken(Mail(Named(&dlg, row.szChild), row.nMessage)), row.bTaken);
        EXPECT_EQ(dlg.GetResult(), row.nResult);
    }
}

TEST_F(InputDialogFormsTest, TheFollicleSettingsStandTopToBottom)
{
    UKeenFLCParamSettingDlg dlg(0, 0, 0, 10, 10);
    // Names in their expected order from the top, which is not their numeric order. checkBox_3
    // stands for its whole row and OkBtn for the button row; the other members of those rows are
    // compared sideways below.
    const char* const a_column[] = {"checkBox_7", "checkBox", "checkBox_2", "label",
                                    "checkBox_3", "label_2",  "groupBox",   "OkBtn"};
    // Starts at 1 because each name is compared with the one before it: eight names give seven
    // pairs.
    for (size_t i = 1; i < std::size(a_column); ++i)
        EXPECT_LE(Where(&dlg, a_column[i - 1]).nBottom, Where(&dlg, a_column[i]).nTop) << a_column[i];
    // The result row and the buttons stand left to right on one line.
    for (const std::vector<const char*>& vec_row :
         {std::vector<const char*>{"checkBox_3", "checkBox_4", "checkBox_5", "checkBox_6"},
          std::vector<const char*>{"OkBtn", "CancelBtn"}, std::vector<const char*>{"radioButton", "radioButton_2"}})
        for (size_t i = 1; i < vec_row.size(); ++i)
        {
            // The top edges must be equal, not merely overlapping, so a one-unit shift of a single
            // box fails.
            EXPECT_EQ(Where(&dlg, vec_row[i - 1]).nTop, Where(&dlg, vec_row[i]).nTop) << vec_row[i];
            EXPECT_LE(Where(&dlg, vec_row[i - 1]).nRight, Where(&dlg, vec_row[i]).nLeft) << vec_row[i];
        }
    // Every widget inside the frame.
    for (const char* sz_name : {"checkBox", "checkBox_2", "checkBox_7", "checkBox_6", "CancelBtn", "groupBox"})
        EXPECT_LE(Where(&dlg, sz_name).nRight, 641) << sz_name;
}

TEST_F(InputDialogFormsTest, TheFollicleUnitGroupBoxFillsNoDialogMember)
{
    ProbedFLCDlg dlg;
    // The cast gives null when the dialog has no builder or one of another class, so the assertion
    // has to come before m_pGroupBox is read.
    auto* p_builder = dynamic_cast<UKeenFLCParamSettingDlg_UIBuilder*>(dlg.GetUIBuilder());
    ASSERT_NE(p_builder, nullptr);
    UGraphObject* p_group = Named(&dlg, "groupBox");
    ASSERT_NE(p_group, nullptr);
    // The builder does keep the group box. What the rest of the test shows is that the dialog
    // itself neither exposes it as a flag box nor handles its mails.
    EXPECT_EQ(static_cast<UGraphObject*>(p_builder->m_pGroupBox), p_group);
    // Its two radio buttons do, and stand in it.
    EXPECT_EQ(static_cast<UGraphObject*>(dlg.GetCmRadio()), Named(&dlg, "radioButton"));
    EXPECT_EQ(static_cast<UGraphObject*>(dlg.GetMmRadio()), Named(&dlg, "radioButton_2"));
    // Being drawn inside the group is not enough: the group box has to be the radio buttons'
    // parent.
    for (URadioButton* p_radio : {dlg.GetCmRadio(), dlg.GetMmRadio()})
        EXPECT_EQ(static_cast<UObject*>(p_radio->Parent()), static_cast<UObject*>(p_group));
    // The boxes by setting flag; the unit flag has the radio buttons.
    const char* const a_flag_boxes[] = {"checkBox",   "checkBox_2", "checkBox_3", "checkBox_4",
                                        "checkBox_5", "checkBox_6", nullptr,      "checkBox_7"};
    // The flag number indexes a_flag_boxes directly, so that table needs an entry for every value
    // below s_nFlagNum.
    for (int n_flag = 0; n_flag < UMeasKeenFLCSettingData::s_nFlagNum; ++n_flag)
    {
        SCOPED_TRACE(n_flag);
        UGraphObject* p_box = dlg.GetFlagBox(n_flag);
        EXPECT_NE(p_box, p_group);
        // For the flag with the null entry, index 6, GetFlagBox must return null too; the others
        // must give the widget of the listed name.
        EXPECT_EQ(p_box, a_flag_boxes[n_flag] != nullptr ? Named(&dlg, a_flag_boxes[n_flag]) : nullptr);
    }
    // Nor does it reach a handler: only the two buttons' presses do.
    for (int n_message : {MSG_BUTTON_CLICKED, MSG_CHECKBOX_CHANGED, MSG_RADIO_SELECTION_CHANGED})
    {
        SCOPED_TRACE(n_message);
        for (const char* sz_name : {"groupBox", "radioButton", "radioButton_2", "checkBox_3", "label"})
            EXPECT_FALSE(dlg.Taken(Mail(Named(&dlg, sz_name), n_message))) << sz_name;
    }
    // None of the fifteen refused mails, three messages from five widgets, may have ended the
    // dialog. This is checked before Cancel is pressed, which sets the result.
    EXPECT_EQ(dlg.GetResult(), 0u);
    EXPECT_TRUE(dlg.Taken(Mail(Named(&dlg, "CancelBtn"), MSG_BUTTON_CLICKED)));
    EXPECT_EQ(dlg.GetResult(), UBaseDialog::RTN_ID_CANCEL);
    // Cancelling must not write settings through the accessor.
    EXPECT_TRUE(m_pAccessor->vecFLCWrites.empty());
}

TEST_F(InputDialogFormsTest, EachOfTheEightFilterBoxesMarksTheFilterChanged)
{
    const char* const a_boxes[] = {"Mean", "Max", "Min", "SD", "A", "A2", "Shell", "ShellA"};
    for (const char* sz_box : a_boxes)
    {
        SCOPED_TRACE(sz_box);
        // A fresh dialog for each box: the changed mark left by one box would otherwise hide a box
        // that is not wired.
        std::unique_ptr<UElasResultFilterDlg> p_dlg = MakeFilter();
        EXPECT_FALSE(p_dlg->IsChanged());
        // Group boxes and buttons change nothing.
        for (const char* sz_other : {"groupBox", "groupBox_2", "OK", "Cancel"})
        {
            // The message is the one a check box sends but the sender is not a filter box, so the
            // dialog has to look at who sent it.
            UChildMessage mail = Mail(Named(p_dlg.get(), sz_other), MSG_CHECKBOX_CHANGED);
            p_dlg->HandleChildMessage(&mail);
        }
        EXPECT_FALSE(p_dlg->IsChanged());
        auto* p_box = dynamic_cast<UCheckBox*>(Named(p_dlg.get(), sz_box));
        ASSERT_NE(p_box, nullptr);
        Click(p_dlg.get(), p_box);
        EXPECT_TRUE(p_dlg->IsChanged());
        // Changing a filter box must not end the dialog.
        EXPECT_EQ(p_dlg->GetResult(), 0u);
    }
}

TEST_F(InputDialogFormsTest, TheFilterBoxesAreMadeAndWiredInTheFormsOrder)
{
    std::unique_ptr<UElasResultFilterDlg> p_dlg = MakeFilter();
    auto* p_builder = dynamic_cast<UElasResultFilterDlg_UIBuilder*>(p_dlg->GetUIBuilder());
    ASSERT_NE(p_builder, nullptr);
    // The builder keeps each widget, registered under its id (the golden
    // listing holds their creation order).
    const std::vector<UGraphObject*> vec_made = {
        p_builder->m_pOkBtn,     p_builder->m_pCancelBtn,   p_builder->m_pRowGroup, p_builder->m_pMeanBox,
        p_builder->m_pMaxBox,    p_builder->m_pMinBox,      p_builder->m_pSDBox,    p_builder->m_pColumnGroup,
        p_builder->m_pShellABox, p_builder->m_pShellBox,    p_builder->m_pA2Box,    p_builder->m_pABox};
    // Runs parallel to vec_made: entry i names the widget at index i there, so a change to one
    // list needs the same change in the other.
    const char* const a_names[] = {"OK",  "Cancel", "groupBox",   "Mean",   "Max", "Min",
                                   "SD",  "groupBox_2", "ShellA", "Shell", "A2",  "A"};
    for (size_t i = 0; i < vec_made.size(); ++i)
    {
        SCOPED_TRACE(a_names[i]);
        ASSERT_NE(vec_made[i], nullptr);
        EXPECT_EQ(vec_made[i], Named(p_dlg.get(), a_names[i]));
        // The widget's id must be known to the process-wide id registry, not just stored in the
        // widget.
        EXPECT_TRUE(UID::GetInstance()->Exist(vec_made[i]->GetId()));
    }
    // The dialog's members are the builder's widgets.
    EXPECT_EQ(p_dlg->GetBox(UElasResultFilterDlg::BOX_A), p_builder->m_pABox);
    EXPECT_EQ(p_dlg->GetBox(UElasResultFilterDlg::BOX_A2), p_builder->m_pA2Box);
    EXPECT_EQ(p_dlg->GetBox(UElasResultFilterDlg::BOX_SHELL_A), p_builder->m_pShellABox);
    EXPECT_EQ(p_dlg->GetBox(UElasResultFilterDlg::BOX_MIN), p_builder->m_pMinBox);
    EXPECT_EQ(static_cast<UGraphObject*>(p_dlg->GetOkButton()), p_builder->m_pOkBtn);
    // The column boxes, made from the right, stand A, A', Shell, Shell/A.
    const char* const a_left_to_right[] = {"A", "A2", "Shell", "ShellA"};
    // Strictly less, unlike the other layout checks: neighbouring column boxes need a gap and may
    // not even touch.
    for (size_t i = 1; i < std::size(a_left_to_right); ++i)
        EXPECT_LT(Where(p_dlg.get(), a_left_to_right[i - 1]).nRight, Where(p_dlg.get(), a_left_to_right[i]).nLeft);
    EXPECT_LE(Where(p_dlg.get(), "groupBox").nBottom, Where(p_dlg.get(), "groupBox_2").nTop);
    EXPECT_LE(Where(p_dlg.get(), "groupBox_2").nBottom, Where(p_dlg.get(), "OK").nTop);
    // The form gives no title; the dialog sets its own afterwards.
    EXPECT_STREQ(p_dlg->GetTitle(), "ElasResultConfig");
}
} // namespace input_forms_test
