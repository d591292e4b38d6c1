// The new-item dialog over the custom item definitions: its form (built by
// its creator, directly or through the measurement factory) with the focus
// in the name field, the name checks in their order with the dialog kept
// open after each refusal, OK handing out the trimmed name, and a dialog
// without a creator reported and left empty.

#include "DialogTestSupport.h"
#include "MeasRecorder.h"
#include "PlainFormFactory.h"
#include "RecordingPrompts.h"
#include "StepControllerHarness.h"

#include "U2118CustomNewItemDialog.h"
#include "U2118CustomNewItemDialog_UIBuilder.h"
#include "UButton.h"
#include "UCustomCreateItemData.h"
#include "UCustomNewItemProcessor.h"
#include "UEditText.h"
#include "UFormBuildTools.h"
#include "UID.h"
#include "ULabel.h"
#include "UMeasDefManagerEx.h"
#include "UMeasFactory.h"
#include "UMeasFactoryImp.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
using meas_test::MeasRecorder;
using meas_test::ScopedRecordingPrompts;
using Prompt = ScopedRecordingPrompts::Prompt;

// MakeCustomOp files each generated item under this pack id.
constexpr int32_t kCustomPack = 1301;
// "Len", "Depth" and "Spec" of the custom item rows; a copy of "Depth" is
// named as a copy of "Spec" would be, but "Spec" is built otherwise.
constexpr int32_t kCustomLenOp = 170100;
// "Gap" is copied from this op, and its clash is provoked with the "Spec" op as the source.
constexpr int32_t kCustomDepthOp = 170200;
constexpr int32_t kCustomSpecOp = 170300;
constexpr int kNewItemDialogId = 2481;

// Fixture that gives each test a shown main screen, the plain form factory and the real form
// creator. Dialogs are children of the system layer, modal runs are scripted through m_Driver, and
// prompts are recorded for comparison.
class NewItemDialogTest : public meas_test::StepControllerHarness
{
protected:
    // Runs once for the whole suite, so the rows of the three scripts, joined into one text, are
    // the common ground of all its tests.
    static void SetUpTestSuite()
    {
        SetUpSuiteWithRows(meas_test::ReadTestScript("definition/step-items.sql") +
                           meas_test::ReadTestScript("definition/roottree-packages.sql") +
                           meas_test::ReadTestScript("definition/customitem-ops.sql"));
    }
    void SetUp() override
    {
        meas_test::StepControllerHarness::SetUp();
        // The control factory and the view creator are global state. Both are saved before being
        // replaced, so that TearDown can put back what was there.
        m_pSavedFactory = RudevUrudev::GetDlgCtrlFactory();
        RudevUrudev::SetDlgCtrlFactory(&m_Factory);
        m_pSavedCreator = U2118CustomNewItemDialog::m_pViewCreator;
        // Must be in place before a dialog is made: the constructor already needs the creator, as
        // the last test shows by reading the report right after construction.
        U2118CustomNewItemDialog::m_pViewCreator = &U2118CustomNewItemDialog_UIBuilder::Create;
        m_Main.CreateGUILayers();
        m_Main.Show();
        // Each dialog takes this layer as its parent. A fatal failure here skips the test body,
        // while TearDown still runs.
        ASSERT_NE(RudevUrudev::GetSysLayer(), nullptr);
    }
    void TearDown() override
    {
        // Restoring here rather than at the end of a test also covers a test that stopped at a
        // failed ASSERT or set the creator to null itself.
        U2118CustomNewItemDialog::m_pViewCreator = m_pSavedCreator;
        RudevUrudev::SetDlgCtrlFactory(m_pSavedFactory);
        // The definition manager is a singleton that would otherwise outlive the test; it is
        // released while the base harness is still up.
        UMeasDefManagerEx::ReleaseInstance();
        meas_test::StepControllerHarness::TearDown();
    }

    // A custom op copied from the source op under the name.
    int32_t MakeCustomOp(const char* sz_name, int32_t n_src)
    {
        // Only the source op is set in the data. The result is the new op's id, and callers treat
        // anything not above 0 as failure.
        UCustomCreateItemData data;
        data.m_nSrcOpId = n_src;
        UCustomNewItemProcessor processor;
        return processor.GenerateCustomItem(sz_name, kCustomPack, data, nullptr);
    }

    std::unique_ptr<U2118CustomNewItemDialog> MakeDialog(int32_t n_src)
    {
        // The dialog is handed the address of m_data, not a copy, so a second call also changes
        // the source seen through an earlier dialog. Let the earlier one go first, as the loop
        // over the cases does.
        m_data.m_nSrcOpId = n_src;
        return std::make_unique<U2118CustomNewItemDialog>(RudevUrudev::GetSysLayer(), kNewItemDialogId, 0, 0, 200,
                                                          100, &m_data);
    }

    ScopedLargeBufPools m_Pools;
    ScopedClipRectPool m_Pool{8192};
    UiLoopScope m_Loop;
    ModalDriver m_Driver;
    TestMainScreen m_Main{1920, 1080};
    MeasRecorder m_StudyService{UCustomNewItemProcessor::s_nStudyDBServiceId};
    MeasRecorder m_Notified{UCustomNewItemProcessor::s_nNotifyId};
    ScopedRecordingPrompts m_Prompts;
    UCustomCreateItemData m_data;
    UMeasPresetPageTools::ViewCreator m_pSavedCreator = nullptr;
    // Its address is installed globally in SetUp. TearDown uninstalls it before the fixture's
    // members are destroyed, so the global pointer does not dangle.
    PlainFormFactory m_Factory;
    UCtrlAbstractFactory* m_pSavedFactory = nullptr;
};

// The form's child of the name, when the id registry holds its id.
UGraphObject* Named(UGraphObject* p_parent, const char* sz_name)
{
    // A match by name is not enough: the object must also hang directly under p_parent and have
    // its id in the registry. Otherwise the result is null, as for an unknown name.
    UGraphObject* p_child = UFormBuildTools::FindNamed(p_parent, sz_name);
    if (p_child == nullptr || static_cast<UObject*>(p_child->Parent()) != static_cast<UObject*>(p_parent) ||
        !UID::GetInstance()->Exist(p_child->GetId()))
        return nullptr;
    return p_child;
}

// A press of the new-item dialog's OK or Cancel button, which the form
// makes under ids of its own.
ModalDriver::Step PressItemButton(bool b_ok)
{
    // The flag is captured by value because the step runs later, inside DoModal, when
    // PressItemButton has long returned.
    return [b_ok](UBaseDialog* p_top) {
        auto* p_dialog = dynamic_cast<U2118CustomNewItemDialog*>(p_top);
        ASSERT_NE(p_dialog, nullptr);
        UWidget* p_button = b_ok ? p_dialog->GetOkButton() : p_dialog->GetCancelButton();
        ASSERT_NE(p_button, nullptr);
        // The button's id is read only when the step runs, since it is not known while the script
        // is being written.
        ModalDriver::Press(p_button->GetId())(p_top);
    };
}
} // namespace

TEST_F(NewItemDialogTest, FormBuiltThroughTheFactoryWithTheFocusInTheName)
{
    UMeasFactory::Instance()->SetProductFactory(new UMeasFactoryImp());
    UCustomCreateItemData data;
    data.m_nSrcOpId = kCustomLenOp;
    std::unique_ptr<UCustomNewItemDialog> p_base(UMeasFactory::Instance()->CreateAssignDialog(
        RudevUrudev::GetSysLayer(), kNewItemDialogId, 10, 20, 200, 100, &data));
    // Cleared before the first ASSERT, so that a failure below cannot leave this factory set for
    // later tests.
    UMeasFactory::Instance()->SetProductFactory(nullptr);
    ASSERT_NE(p_base, nullptr);
    auto* p_dialog = dynamic_cast<U2118CustomNewItemDialog*>(p_base.get());
    ASSERT_NE(p_dialog, nullptr);
    EXPECT_EQ(p_dialog->GetId(), kNewItemDialogId);
    EXPECT_EQ(p_dialog->Parent(), RudevUrudev::GetSysLayer());
    // The very pointer passed in is kept, so the data must outlive the dialog. Here it is declared
    // first and therefore destroyed last.
    EXPECT_EQ(p_dialog->GetItemData(), &data);
    // The form sets its own size: 200 by 100 was asked for, 469 by 198 results.
    EXPECT_EQ(p_dialog->GetWidth(), 469);
    EXPECT_EQ(p_dialog->GetHeight(), 198);

    // Positions are relative to the parent. A focus index of -1 means the index is not compared,
    // as for the label.
    struct Expected
    {
        const char* szName;
        const char* szCaption;
        short x, y, w, h;
        int nFocusIndex;
    };
    const Expected expected[] = {
        {"ConfirmButton", "OK", 220, 140, 113, 38, 2},
        {"CancelButton", "Cancel", 340, 140, 113, 38, 3},
        {"ItemNewNamelabel", "Item New Name", 20, 60, 191, 31, -1},
        {"ItemNameTextEdit", "", 220, 60, 231, 31, 1},
    };
    for (const Expected& e : expected)
    {
        SCOPED_TRACE(e.szName);
        auto* p_widget = dynamic_cast<UWidget*>(Named(p_dialog, e.szName));
        ASSERT_NE(p_widget, nullptr);
        UPoint posi;
        p_widget->GetRelativePosi(posi);
        EXPECT_EQ(posi.GetX(), e.x);
        EXPECT_EQ(posi.GetY(), e.y);
        EXPECT_EQ(p_widget->GetWidth(), e.w);
        EXPECT_EQ(p_widget->GetHeight(), e.h);
        // EXPECT_STREQ tells a null string from an empty one, so a null caption is turned into ""
        // and either passes for the empty name field.
        const char* sz_caption = p_widget->GetCaption();
        EXPECT_STREQ(sz_caption != nullptr ? sz_caption : "", e.szCaption);
        if (e.nFocusIndex > 0)
        {
            EXPECT_EQ(p_widget->GetFocusIndex(), e.nFocusIndex);
        }
    }
    EXPECT_EQ(Named(p_dialog, "ConfirmButton"), p_dialog->GetOkButton());
    EXPECT_EQ(Named(p_dialog, "CancelButton"), p_dialog->GetCancelButton());
    EXPECT_EQ(Named(p_dialog, "ItemNameTextEdit"), p_dialog->GetNameEdit());
    EXPECT_NE(dynamic_cast<UButton*>(p_dialog->GetOkButton()), nullptr);
    EXPECT_NE(dynamic_cast<ULabel*>(Named(p_dialog, "ItemNewNamelabel")), nullptr);
    // Shown, the name field has the focus.
    p_dialog->Show();
    EXPECT_EQ(p_dialog->GetFocus(), p_dialog->GetNameEdit());
    p_dialog->Hide();

    EXPECT_EQ(p_dialog->GetAppRegion(), -1);
    // The map starts with an entry so that the check proves GetDicomInfo empties it, not merely
    // that it adds nothing.
    std::map<int, int> map_info{{1, 2}};
    p_dialog->GetDicomInfo(map_info);
    EXPECT_TRUE(map_info.empty());
}

TEST_F(NewItemDialogTest, NamesAreCheckedInOrderAndEveryRefusalKeepsTheDialogOpen)
{
    // "Span" copied from "Len" can take a "Len" measurement again; "Gap"
    // copied from "Depth" cannot take a "Spec" one.
    ASSERT_GT(MakeCustomOp("Span", kCustomLenOp), 0);
    ASSERT_GT(MakeCustomOp("Gap", kCustomDepthOp), 0);

    // One typed name with its source op, the exact prompts expected, and the outcome.
    struct Case
    {
        const char* szTyped;
        int32_t nSrc;
        std::vector<Prompt> prompts;
        // The field's text after the refusal; null: accepted.
        const char* szLeft;
    };
    const std::string invalid = "Name contains invalid char:\n";
    // The character checks follow a fixed order, not the position in the text: "x@y*" is refused
    // for "*" although "@" stands first, and "@]" for "]". Only one prompt appears per refusal. A
    // name of blanks and a tab counts as empty and leaves the field empty.
    const Case cases[] = {
        {"", kCustomLenOp, {{"message", "Please input item name!", "Warning"}}, ""},
        {"  \t ", kCustomLenOp, {{"message", "Please input item name!", "Warning"}}, ""},
        {"a[b", kCustomLenOp, {{"warning", invalid + "[", ""}}, "a[b"},
        {"a]b", kCustomLenOp, {{"warning", invalid + "]", ""}}, "a]b"},
        {"a*b", kCustomLenOp, {{"warning", invalid + "*", ""}}, "a*b"},
        {"a@b", kCustomLenOp, {{"warning", invalid + "@", ""}}, "a@b"},
        {"x@y*", kCustomLenOp, {{"warning", invalid + "*", ""}}, "x@y*"},
        {"@]", kCustomLenOp, {{"warning", invalid + "]", ""}}, "@]"},
        {"Gap", kCustomSpecOp, {{"message", "Repeated Name, please input again!", "Warning"}}, "Gap"},
        {"Span", kCustomLenOp, {}, nullptr},
        {"  Fresh name ", kCustomLenOp, {}, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string("\"") + c.szTyped + "\"");
        // The recorder is shared by all cases, and the comparison below is with the whole list, so
        // earlier prompts must go.
        m_Prompts.Clear();
        auto p_dialog = MakeDialog(c.nSrc);
        U2118CustomNewItemDialog* p = p_dialog.get();
        bool b_checked = false;
        // Nothing runs yet: the steps are queued and played by DoModal. They capture locals by
        // reference, which is sound because DoModal returns within the same pass of the loop.
        m_Driver.Then([&](UBaseDialog*) { p->GetNameEdit()->SetCaption(c.szTyped); })
            .Then(PressItemButton(true));
        if (c.szLeft != nullptr)
        {
            // A refused name leaves the modal loop running, so the script needs a Cancel after the
            // checks to make DoModal return.
            m_Driver
                .Then([&](UBaseDialog* p_top) {
                    // Still open, the field's text as said, the focus in it.
                    EXPECT_EQ(p_top, p);
                    EXPECT_FALSE(p->ExitMsgLoop());
                    EXPECT_STREQ(p->GetNameEdit()->GetCaption(), c.szLeft);
                    EXPECT_EQ(p->GetFocus(), p->GetNameEdit());
                    b_checked = true;
                })
                .Then(PressItemButton(false));
        }
        const unsigned long n_result = p->DoModal();
        EXPECT_TRUE(m_Driver.ScriptDone());
        EXPECT_EQ(m_Prompts.Prompts(), c.prompts);
        if (c.szLeft != nullptr)
        {
            // Guards against the checks in the middle step being silently skipped.
            EXPECT_TRUE(b_checked);
            EXPECT_EQ(n_result, UBaseDialog::RTN_ID_CANCEL);
        }
        else
        {
            EXPECT_EQ(n_result, UBaseDialog::RTN_ID_OK);
            std::string str_expected = c.szTyped;
            // Traced for "  Fresh name ": the first non-blank is at 2, leaving "Fresh name "; the
            // last is then at 9, so 10 characters remain, inner blank included. Accepted names
            // must hold a non-blank, or substr would throw.
            str_expected = str_expected.substr(str_expected.find_first_not_of(' '));
            str_expected = str_expected.substr(0, str_expected.find_last_not_of(' ') + 1);
            EXPECT_STREQ(p->GetName(), str_expected.c_str());
        }
    }
}

TEST_F(NewItemDialogTest, TypedNameGoesIntoTheFocusedField)
{
    auto p_dialog = MakeDialog(kCustomLenOp);
    // The text is typed without choosing a field first, so it reaches the name only if the dialog
    // opens with the focus there.
    m_Driver.Then(ModalDriver::Type("Arc")).Then(PressItemButton(true));
    EXPECT_EQ(p_dialog->DoModal(), UBaseDialog::RTN_ID_OK);
    EXPECT_STREQ(p_dialog->GetName(), "Arc");
    EXPECT_TRUE(m_Prompts.Prompts().empty());
}

TEST_F(NewItemDialogTest, SourceThatIsNoOperationNeverCountsAsRepeated)
{
    ASSERT_GT(MakeCustomOp("Gap", kCustomDepthOp), 0);
    // "Gap" is taken, but 999999 has no definition to compare with. The lookup is reported as
    // p_std_def and the name is accepted.
    auto p_dialog = MakeDialog(999999);
    m_Driver.Then([&](UBaseDialog*) { p_dialog->GetNameEdit()->SetCaption("Gap"); }).Then(PressItemButton(true));
    EXPECT_EQ(p_dialog->DoModal(), UBaseDialog::RTN_ID_OK);
    EXPECT_EQ(m_pAsserts->Reported(), std::vector<std::string>{"p_std_def"});
    m_pAsserts->Clear();
}

TEST_F(NewItemDialogTest, WithoutACreatorTheDialogIsReportedAndEmpty)
{
    U2118CustomNewItemDialog::m_pViewCreator = nullptr;
    auto p_dialog = MakeDialog(kCustomLenOp);
    // The report comes from construction alone; the dialog is never run.
    EXPECT_EQ(m_pAsserts->Reported(), std::vector<std::string>{"m_pViewCreator"});
    // Cleared so that the later comparison sees only the report from OnClick.
    m_pAsserts->Clear();
    EXPECT_EQ(p_dialog->GetNameEdit(), nullptr);
    EXPECT_EQ(p_dialog->GetOkButton(), nullptr);
    EXPECT_EQ(UFormBuildTools::FindNamed(p_dialog.get(), "ItemNameTextEdit"), nullptr);
    EXPECT_EQ(UFormBuildTools::FindNamed(p_dialog.get(), "ConfirmButton"), nullptr);
    // Without a name field the name is an empty string, not null.
    EXPECT_STREQ(p_dialog->GetName(), "");
    // A null mail is reported; another mail than a click is not handled.
    EXPECT_FALSE(p_dialog->OnClick(nullptr));
    EXPECT_EQ(m_pAsserts->Reported(), std::vector<std::string>{"c_msg != NULL"});
    m_pAsserts->Clear();
    UChildMessage mail{};
    mail.Message = 0x1002012;
    EXPECT_FALSE(p_dialog->OnClick(&mail));
}
