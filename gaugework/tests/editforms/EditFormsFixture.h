#pragma once

// The form tests of the report template editors, the custom measurement
// wizard with its panels and attribute dialog, and the report anatomy
// dialogs: each form is built by the builder that module start-up hands its
// class, over the preset tests' service, screen and modal driver, with a
// dialog control factory that makes plain widgets of every kind the forms
// use (the test screens carry no skin delegates to make them).
//
// A Probe<Form> notes which child mail a handler of the form took (the
// handler answered true) and which it left to the form's own handling.

#include "FormDump.h"
#include "PlainFormFactory.h"
#include "PropertyDlgFixture.h"

#include "UAnatomyInfoItemConfigDlg.h"
#include "UButton.h"
#include "UCheckBox.h"
#include "UChildMessage.h"
#include "UComboBox.h"
#include "UCustomMeasAddCalcPanel.h"
#include "UCustomMeasAddMeasPanel.h"
#include "UCustomMeasAddStudyPanel.h"
#include "UCustomMeasSelectPanel.h"
#include "UCustomMeasWizardDlg.h"
#include "UEditText.h"
#include "UGroupBox.h"
#include "UID.h"
#include "ULabel.h"
#include "UListView.h"
#include "UMeasFormMessages.h"
#include "UMeasApp.h"
#include "UMeasDicomAdvancedPropertyDlg.h"
#include "UMessage.h"
#include "URadioButton.h"
#include "UReportAnatomyInfoDlg.h"
#include "UReportTemplateEditDlg.h"
#include "USpecialReportTemplateEditDlg.h"
#include "UTreeView.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace edit_forms
{
using Creator = UMeasPresetPageTools::ViewCreator;

// The ends of a modal dialog.
inline constexpr unsigned long kOk = 0x1004001;
inline constexpr unsigned long kCancel = 0x1004002;
// The wizard's parent study (it holds the sub-study "Renal") and its
// region, the cardiac one, whose measurements have the Advanced button.
inline constexpr int32_t kParentStudy = 2001;
inline constexpr int32_t kCardRegion = 2;

// The form classes these tests build, with their creators.
struct CreatorRow
{
    const char* szForm;
    Creator* pCreator;
};
inline std::vector<CreatorRow> CreatorRows()
{
    return {
        {"UReportTemplateEditDlg", &UReportTemplateEditDlg::m_pViewCreator},
        {"USpecialReportTemplateEditDlg", &USpecialReportTemplateEditDlg::m_pViewCreator},
        {"UCustomMeasWizardDlg", &UCustomMeasWizardDlg::m_pViewCreator},
        {"UCustomMeasSelectPanel", &UCustomMeasSelectPanel::m_pViewCreator},
        {"UCustomMeasAddMeasPanel", &UCustomMeasAddMeasPanel::m_pViewCreator},
        {"UCustomMeasAddStudyPanel", &UCustomMeasAddStudyPanel::m_pViewCreator},
        {"UCustomMeasAddCalcPanel", &UCustomMeasAddCalcPanel::m_pViewCreator},
        {"UMeasDicomAdvancedPropertyDlg", &UMeasDicomAdvancedPropertyDlg::m_pViewCreator},
        {"UReportAnatomyInfoDlg", &UReportAnatomyInfoDlg::m_pViewCreator},
        {"UAnatomyInfoItemConfigDlg", &UAnatomyInfoItemConfigDlg::m_pViewCreator},
    };
}

// The form with a note of every child mail: (child id, message, taken by a
// handler of the form).
struct Seen
{
    int nChild;
    int nMessage;
    bool bTaken;
};
template <class Form>
class Probe : public Form
{
public:
    using Form::Form;

    void HandleChildMessage(UChildMessage* p_mail) override
    {
        if (this->OnHandlerChildMsg(p_mail))
        {
            vecSeen.push_back({p_mail->ChildId, p_mail->Message, true});
            return;
        }
        vecSeen.push_back({p_mail->ChildId, p_mail->Message, false});
        Form::HandleChildMessage(p_mail);
    }
    // Whether the last mail from the child was taken; false when none came.
    bool Took(int n_child) const
    {
        for (auto it = vecSeen.rbegin(); it != vecSeen.rend(); ++it)
            if (it->nChild == n_child)
                return it->bTaken;
        return false;
    }
    bool Saw(int n_child) const
    {
        for (const Seen& seen : vecSeen)
            if (seen.nChild == n_child)
                return true;
        return false;
    }

    std::vector<Seen> vecSeen;
};

// A wiring of a form: the widget, its mail and whether the handler opens a
// modal dialog (which the test then cancels).
struct Wiring
{
    const char* szWidget;
    int nMessage;
    bool bModal = false;
};

class EditFormsTest : public preset_property::PropertyDlgTest
{
protected:
    void SetUp() override
    {
        PropertyDlgTest::SetUp();
        m_pPropertyFactory = RudevUrudev::GetDlgCtrlFactory();
        RudevUrudev::SetDlgCtrlFactory(&m_Forms);
        for (const CreatorRow& row : CreatorRows())
        {
            m_vecSaved.push_back(*row.pCreator);
            *row.pCreator = nullptr;
        }
    }
    void TearDown() override
    {
        const std::vector<CreatorRow> rows = CreatorRows();
        for (size_t i = 0; i < rows.size() && i < m_vecSaved.size(); ++i)
            *rows[i].pCreator = m_vecSaved[i];
        RudevUrudev::SetDlgCtrlFactory(m_pPropertyFactory);
        PropertyDlgTest::TearDown();
    }
    // Module start-up's creators.
    static void StartUp() { UMeasApp::GetInstance()->InitMeasDlgCreator(); }

    // The named widget of the form, as its class.
    template <class W>
    static W* Named(UObject* p_form, const char* sz_name)
    {
        return dynamic_cast<W*>(UCustomMeasAbstractPanel::FindNamed(p_form, sz_name));
    }
    static int IdOf(UObject* p_form, const char* sz_name)
    {
        auto* p_widget = Named<UGraphObject>(p_form, sz_name);
        EXPECT_NE(p_widget, nullptr) << sz_name;
        return p_widget != nullptr ? p_widget->GetId() : 0;
    }
    // The widget mails its form, which takes the mail at once (the owner
    // of the nearest mail queue: a panel inside the wizard takes its own).
    static void Mail(UObject* p_owner, UObject* p_widget, int n_message, short n_w = 0, long long n_l = 0)
    {
        ASSERT_NE(p_widget, nullptr);
        p_widget->MailToParent(n_message, n_w, n_l);
        UMessage idle{};
        p_owner->HandleMessage(&idle);
    }
    static void Click(UObject* p_owner, const char* sz_name)
    {
        Mail(p_owner, Named<UWidget>(p_owner, sz_name), UWidget::MAIL_BUTTON_CLICKED);
    }
    // The user's choice of a combo entry: its selection, then its mail.
    static void Choose(UObject* p_owner, const char* sz_combo, int n_entry)
    {
        auto* p_combo = Named<UComboBox>(p_owner, sz_combo);
        ASSERT_NE(p_combo, nullptr) << sz_combo;
        p_combo->OnListItemSelected(n_entry);
        UMessage idle{};
        p_owner->HandleMessage(&idle);
    }
    // The listing compared with the golden file of the form.
    static void ExpectGolden(UGraphObject* p_form, const std::string& str_form)
    {
        const std::string str_dump = form_dump::Dump(p_form);
        const std::string str_golden = std::string(TEST_DATA_DIR) + "/editforms/" + str_form + ".dump";
        form_dump::WriteWhenAsked(str_golden, str_dump);
        const std::string str_expected = form_dump::ReadGolden(str_golden);
        EXPECT_FALSE(str_expected.empty()) << str_golden;
        EXPECT_EQ(str_dump, str_expected) << str_form;
    }
    // Each entry of the dialog's widget table holds the widget of its role.
    template <class D>
    static void ExpectRoles(D* p_dlg, const std::vector<std::pair<typename D::Ctrl, const char*>>& vec_roles)
    {
        EXPECT_EQ(vec_roles.size(), static_cast<size_t>(D::CTRL_COUNT));
        for (const auto& [e_ctrl, sz_name] : vec_roles)
        {
            SCOPED_TRACE(sz_name);
            ASSERT_NE(p_dlg->GetWidget(e_ctrl), nullptr);
            EXPECT_EQ(p_dlg->GetWidget(e_ctrl), Named<UWidget>(p_dlg, sz_name));
        }
    }
    // The widget holds no entry of the dialog's widget table.
    template <class D>
    static void ExpectInNoRole(D* p_dlg, UWidget* p_widget)
    {
        ASSERT_NE(p_widget, nullptr);
        for (int n_ctrl = 0; n_ctrl < D::CTRL_COUNT; ++n_ctrl)
            EXPECT_NE(p_dlg->GetWidget(static_cast<typename D::Ctrl>(n_ctrl)), p_widget) << n_ctrl;
    }
    // A group box's title (its caption is its title label's, which the
    // listings do not show).
    static void ExpectGroupTitle(UObject* p_form, const char* sz_group, const char* sz_title)
    {
        auto* p_group = Named<UGroupBox>(p_form, sz_group);
        ASSERT_NE(p_group, nullptr) << sz_group;
        ASSERT_NE(p_group->GetTitleLabel(), nullptr) << sz_group;
        EXPECT_STREQ(p_group->GetTitleLabel()->GetCaption(), sz_title) << sz_group;
    }
    // Each wiring's mail reaches a handler of the form, which takes it.
    template <class Form>
    void ExpectTaken(Probe<Form>* p_form, UObject* p_owner, const std::vector<Wiring>& vec_wirings)
    {
        for (const Wiring& wiring : vec_wirings)
        {
            SCOPED_TRACE(std::string(wiring.szWidget) + " " + std::to_string(wiring.nMessage));
            auto* p_widget = Named<UGraphObject>(p_owner, wiring.szWidget);
            ASSERT_NE(p_widget, nullptr);
            if (wiring.bModal)
                m_Driver.Then([](UBaseDialog* p_open) { p_open->OnCancel(); });
            const size_t n_seen = p_form->vecSeen.size();
            Mail(p_owner, p_widget, wiring.nMessage);
            EXPECT_GT(p_form->vecSeen.size(), n_seen);
            EXPECT_TRUE(p_form->Took(p_widget->GetId()));
            EXPECT_TRUE(m_Driver.ScriptDone());
        }
    }
    // The local ids the registry holds.
    static int RegisteredLocalIds()
    {
        int n_count = 0;
        for (int n_id = UID::LocalFirst; n_id <= UID::LocalLast; ++n_id)
            if (UID::GetInstance()->Exist(n_id))
                ++n_count;
        return n_count;
    }

    PlainFormFactory m_Forms;
    UCtrlAbstractFactory* m_pPropertyFactory = nullptr;
    std::vector<Creator> m_vecSaved;
};
} // namespace edit_forms
