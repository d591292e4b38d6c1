// Module start-up's view creators: before it every form class's creator is
// null and a form made then is reported and stays empty; after it the forms
// whose builders exist have their creators, and each such form, made on the
// memory screen, holds the widgets of its golden listing, under any
// screen-size index. The parameter dialogs pair their widgets with those of
// a buddy form by role.

#include "FormCreators.h"
#include "FormDump.h"
#include "InputDlgFixture.h"

#include "U2118CustomNewItemDialog.h"
#include "U2118CustomNewItemDialog_UIBuilder.h"
#include "UAlsVelMenuInputDlg.h"
#include "UAlsVelMenuInputDlg_UIBuilder.h"
#include "UElasResultFilterDlg.h"
#include "UElasResultFilterDlg_UIBuilder.h"
#include "UKeenBreastMassWindow.h"
#include "UKeenBreastMassWindowBG.h"
#include "UKeenBreastMassWindowBG_UIBuilder.h"
#include "UKeenBreastMassWindowPage1.h"
#include "UKeenBreastMassWindowPage1_UIBuilder.h"
#include "UKeenBreastMassWindowPage2.h"
#include "UKeenBreastMassWindowPage2_UIBuilder.h"
#include "UKeenBreastMassWindow_UIBuilder.h"
#include "UKeenThyroidMassRadarWindow.h"
#include "UKeenThyroidMassRadarWindow_UIBuilder.h"
#include "UKeenThyroidMassWindowViewPanel.h"
#include "UKeenThyroidMassWindowViewPanel_UIBuilder.h"
#include "UKeenThyroidStandardPanel.h"
#include "UKeenThyroidStandardPanel_UIBuilder.h"
#include "UMeasApp.h"
#include "UMeasKeenVTILVOTDiamInputDlg.h"
#include "UMeasKeenVTILVOTDiamInputDlg_UIBuilder.h"
#include "URAPMenuInputDlg.h"
#include "URAPMenuInputDlg_UIBuilder.h"

#include "RudevUrudev.h"
#include "UBuddyBindingManager.h"
#include "UException.h"
#include "UFormBuildTools.h"
#include "UWidget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
// The dialogs whose forms are checked here, each with how to make one.
struct FormRow
{
    // Also the base name of the golden listing and the key by which the buddy and focus tables
    // find their row.
    const char* szForm;
    // A factory and not a ready dialog, because the creator is looked up while the dialog is
    // constructed; the test decides whether that happens before or after start-up.
    std::function<std::unique_ptr<UBaseDialog>()> make;
    // What the form's own set-up reports here, where no measurement
    // definitions are loaded.
    const char* szOwnReport = nullptr;
};

// Builds a new vector on each call, so a pointer to one of its rows is valid only while the caller
// keeps that vector.
std::vector<FormRow> FormRows()
{
    return {
        {"U2118CustomNewItemDialog",
         [] { return std::make_unique<U2118CustomNewItemDialog>(nullptr, 0, 0, 0, 10, 10, nullptr); }},
        {"UPWParameterDlg", [] { return std::make_unique<UPWParameterDlg>(0, 0, 0, 10, 10, UGUID(), nullptr); }},
        {"UCARPWParameterDlg",
         [] { return std::make_unique<UCARPWParameterDlg>(0, 0, 0, 10, 10, UGUID(), nullptr); }},
        {"UKeenPFMeasParamDlg", [] { return std::make_unique<UKeenPFMeasParamDlg>(0, 0, 0, 10, 10, true); }},
        {"UKeenPFMeasParamHideDlg",
         [] {
             return std::make_unique<UKeenPFMeasParamHideDlg>(0, 0, 0, 10, 10, UKeenPFMeasParamData(), nullptr, false);
         }},
        {"URAPMenuInputDlg", [] { return std::make_unique<URAPMenuInputDlg>(nullptr, 0, 0, 0, 5); }},
        {"UAlsVelMenuInputDlg", [] { return std::make_unique<UAlsVelMenuInputDlg>(nullptr, 0, 0, 0); }},
        {"UMeasKeenVTILVOTDiamInputDlg",
         [] { return std::make_unique<UMeasKeenVTILVOTDiamInputDlg>(0, 0, 0, 10, 10); }},
        {"UElasResultFilterDlg", [] { return std::make_unique<UElasResultFilterDlg>(nullptr, 0, 0, 0, 0); },
         "op_def"},
        {"UKeenFLCParamSettingDlg", [] { return std::make_unique<UKeenFLCParamSettingDlg>(0, 0, 0, 10, 10); }},
    };
}

// The creators as a process has them before start-up, put back afterwards.
class MeasAppTest : public inputdlg_test::InputDlgTest
{
protected:
    void SetUp() override
    {
        InputDlgTest::SetUp();
        // The guard sits in an optional so that it is made after the base set-up and can be
        // destroyed at a chosen point in TearDown, not with the fixture.
        m_oCreators.emplace();
    }
    void TearDown() override
    {
        // Destroying the guard puts the creators back, before the base class tears down.
        m_oCreators.reset();
        // The index is a static that some tests set to values such as -1 or 4096; left in place it
        // would carry over into later tests.
        RudevUrudev::s_LocalScreenSize = m_nSavedScreenSize;
        DropSkinReports();
        InputDlgTest::TearDown();
    }

    // The row's form, its own set-up's report claimed.
    std::unique_ptr<UBaseDialog> Make(const FormRow& row)
    {
        // Reports already pending are set aside first, so the row's own report is searched for
        // only among those its construction raises.
        std::vector<std::string> vec_before = TakeReports();
        std::unique_ptr<UBaseDialog> p_dlg = row.make();
        std::vector<std::string> vec_reports = TakeReports();
        if (row.szOwnReport != nullptr)
        {
            // One occurrence is removed, so a duplicate stays and fails a later check. Making the
            // filter dialog before start-up raises op_def and m_pViewCreator, and only
            // m_pViewCreator is left for the caller.
            auto it = std::find(vec_reports.begin(), vec_reports.end(), row.szOwnReport);
            EXPECT_NE(it, vec_reports.end()) << row.szOwnReport;
            if (it != vec_reports.end())
                vec_reports.erase(it);
        }
        // Keeps the original order: what was pending before comes first, then what this dialog
        // added.
        vec_before.insert(vec_before.end(), vec_reports.begin(), vec_reports.end());
        // Taking the reports emptied the list, so the unclaimed ones are raised again. Without
        // this, Make would swallow unexpected reports and no later TakeReports would show them.
        for (const std::string& str : vec_before)
            UException::Assert(str.c_str(), "", __FILE__, __LINE__);
        return p_dlg;
    }

    std::optional<form_creators::ClearedCreators> m_oCreators;
    // Initialised when the fixture object is constructed, which is before SetUp and the test body,
    // so it holds the value from before the test.
    int m_nSavedScreenSize = RudevUrudev::s_LocalScreenSize;
};

// The dialogs' forms and the analysis windows' and panels' alike.
TEST_F(MeasAppTest, StartUpSetsTheCreatorOfEveryFormWithABuilder)
{
    // Two calls must give the same object, since start-up and the tests reach it separately
    // through GetInstance.
    EXPECT_EQ(UMeasApp::GetInstance(), UMeasApp::GetInstance());
    // Rows hold a pointer to the creator variable and not its value, so the same list can be read
    // both before and after start-up.
    const std::vector<form_creators::CreatorRow> vec_rows = form_creators::InstalledCreators();
    for (const form_creators::CreatorRow& row : vec_rows)
        EXPECT_EQ(*row.pCreator, nullptr) << row.szForm;
    // The change under test: the creators are null before this call and must be set after it.
    UMeasApp::GetInstance()->InitMeasDlgCreator();
    // Compared with the exact function expected, so a form wired to another form's builder fails
    // even though its creator is not null.
    for (const form_creators::CreatorRow& row : vec_rows)
        EXPECT_EQ(*row.pCreator, row.expected) << row.szForm;
}

TEST_F(MeasAppTest, AFormMadeBeforeStartUpIsReportedAndStaysEmpty)
{
    for (const FormRow& row : FormRows())
    {
        SCOPED_TRACE(row.szForm);
        std::unique_ptr<UBaseDialog> p_dlg = Make(row);
        // Exactly one report per form. Make has already claimed the filter dialog's op_def, so the
        // same expectation fits all rows.
        EXPECT_EQ(TakeReports(), std::vector<std::string>{"m_pViewCreator"});
        EXPECT_EQ(p_dlg->GetUIBuilder(), nullptr);
        // An empty dump means that no widgets were made; the dialog object itself still exists and
        // can be destroyed normally.
        EXPECT_EQ(form_dump::Dump(p_dlg.get()), "");
    }
}

TEST_F(MeasAppTest, EachFormMatchesItsGoldenListing)
{
    // Must come before the first Make: a dialog made earlier gets no builder and stays empty.
    UMeasApp::GetInstance()->InitMeasDlgCreator();
    for (const FormRow& row : FormRows())
    {
        SCOPED_TRACE(row.szForm);
        std::unique_ptr<UBaseDialog> p_dlg = Make(row);
        // A fatal assertion leaves the whole test, so the rows after a form without a builder are
        // not compared in that run.
        ASSERT_NE(p_dlg->GetUIBuilder(), nullptr);
        const std::string str_dump = form_dump::Dump(p_dlg.get());
        const std::string str_golden = std::string(TEST_DATA_DIR) + "/uibuilder/" + row.szForm + ".dump";
        // Stands before the comparison, so a listing written on request is the one that is then
        // read back.
        form_dump::WriteWhenAsked(str_golden, str_dump);
        EXPECT_EQ(str_dump, form_dump::ReadGolden(str_golden));
    }
}
TEST_F(MeasAppTest, AnyScreenSizeIndexBuildsTheStandardLayout)
{
    UMeasApp::GetInstance()->InitMeasDlgCreator();
    // Besides 3 and 1, the list has a negative and a very large index, which would show up a
    // builder that used the index to pick a layout. With ten forms this makes forty dialogs.
    for (int n_index : {3, 1, -1, 4096})
    {
        // Set before Make, as the builder records the index while the dialog is being constructed.
        RudevUrudev::s_LocalScreenSize = n_index;
        for (const FormRow& row : FormRows())
        {
            SCOPED_TRACE(std::string(row.szForm) + " at " + std::to_string(n_index));
            std::unique_ptr<UBaseDialog> p_dlg = Make(row);
            ASSERT_NE(p_dlg->GetUIBuilder(), nullptr);
            // The golden files are those of the test above, so the layout has to be identical for
            // all four indexes.
            EXPECT_EQ(form_dump::Dump(p_dlg.get()),
                      form_dump::ReadGolden(std::string(TEST_DATA_DIR) + "/uibuilder/" + row.szForm + ".dump"));
        }
    }
}

TEST_F(MeasAppTest, TheBuildersKeepTheirFormAndScreenSizeIndex)
{
    // Set before the dialogs are made, so that the 3 expected from both builders below can only be
    // taken from here.
    RudevUrudev::s_LocalScreenSize = 3;
    UMeasApp::GetInstance()->InitMeasDlgCreator();
    UPWParameterDlg pw(0, 0, 0, 10, 10, UGUID(), nullptr);
    auto* p_pw = dynamic_cast<UPWParameterDlg_UIBuilder*>(pw.GetUIBuilder());
    ASSERT_NE(p_pw, nullptr);
    EXPECT_EQ(p_pw->m_pForm, &pw);
    EXPECT_EQ(p_pw->m_pCtrlFactory, RudevUrudev::GetDlgCtrlFactory());
    EXPECT_EQ(p_pw->m_nScreenSizeIndex, 3);
    // The builder's array and the dialog's GetCheckBox take the same parameter index and must give
    // the same widget; PV serves as the sample.
    EXPECT_EQ(p_pw->m_apCheckBox[UPWAutoTraceParameterData::PV], pw.GetCheckBox(UPWAutoTraceParameterData::PV));
    EXPECT_EQ(static_cast<UGraphObject*>(p_pw->m_pOkBtn), UFormBuildTools::FindNamed(&pw, "OkButton"));

    U2118CustomNewItemDialog item(nullptr, 0, 0, 0, 10, 10, nullptr);
    auto* p_item = dynamic_cast<U2118CustomNewItemDialog_UIBuilder*>(item.GetUIBuilder());
    ASSERT_NE(p_item, nullptr);
    EXPECT_EQ(p_item->m_pForm, &item);
    EXPECT_EQ(p_item->m_nScreenSizeIndex, 3);
    EXPECT_EQ(static_cast<UGraphObject*>(p_item->m_pNameEdit), UFormBuildTools::FindNamed(&item, "ItemNameTextEdit"));

    // A creator given another form class leaves it alone.
    UKeenFLCParamSettingDlg other(0, 0, 0, 10, 10);
    // Dumped before the foreign creator runs, to show afterwards that nothing was added to or
    // moved on the form.
    const std::string str_before = form_dump::Dump(&other);
    // The follicle dialog is handed to the PW creator, which must notice the wrong class, report
    // p_dlg and build nothing.
    UPWParameterDlg_UIBuilder::Create(&other);
    EXPECT_EQ(TakeReports(), std::vector<std::string>{"p_dlg"});
    EXPECT_EQ(form_dump::Dump(&other), str_before);
}

// The paired roles of each dialog with a buddy form, in pairing order, and a
// widget of the form that is not paired.
struct BuddyRow
{
    const char* szForm;
    std::vector<const char*> vecRoles;
    const char* szUnpaired;
};

// Each dialog is bound first to a second one of its own class and then to a plain dialog whose
// widgets were made in reverse. Agreement in both cases shows that the role decides the pairing,
// not the class or the creation order.
TEST_F(MeasAppTest, TheParameterDialogsPairTheirWidgetsByRole)
{
    UMeasApp::GetInstance()->InitMeasDlgCreator();
    const BuddyRow a_rows[] = {
        {"UPWParameterDlg",
         {"OkButton", "CancelButton", "SetDefaultButton", "CheckBoxPS", "CheckBoxPPG", "CheckBoxTAMAX", "CheckBoxVTI",
          "CheckBoxPI", "CheckBoxSD", "CheckBoxDT", "CheckBoxED", "CheckBoxDS", "CheckBoxHR", "CheckBoxRI",
          "CheckBoxAT", "CheckBoxMPG", "CheckBoxMD", "CheckBoxPV", "CheckBoxTAMEAN", "CheckBoxMMPG", "CheckBoxVOLFLOW",
          "CheckBoxVOLFLOWTamean"},
         "PWGroupBox"},
        {"UCARPWParameterDlg",
         {"OkButton", "CancelButton", "SetDefaultButton", "PWGroupBox", "CheckBoxVmax", "CheckBoxPGmean", "CheckBoxHR",
          "CheckBoxCI", "CheckBoxVmean", "CheckBoxPGmax", "CheckBoxSV", "CheckBoxVTI", "CheckBoxSI", "CheckBoxCO",
          "CheckBoxDiam", "CheckBoxSVV"},
         "NameResult"},
        {"UKeenPFMeasParamDlg",
         {"OKButton", "CancelButton", "PUAChkBox", "PVAChkBox", "PUDChkBox", "PVDChkBox", "UIChkBox", "RVAChkBox",
          "CSDChkBox", "RSDChkBox", "ValsPUAChkBox", "ValsPVAChkBox", "ValsPUDChkBox", "ValsPVDChkBox", "ValsUIChkBox",
          "ValsRVAChkBox", "ValsCSDChkBox", "ValsRSDChkBox"},
         "ParamGroupBox_Vals"},
        {"UKeenPFMeasParamHideDlg",
         {"OKButton", "CancelButton", "PUAChkBox", "PVAChkBox", "PUDChkBox", "PVDChkBox", "UIChkBox", "RVAChkBox",
          "CSDChkBox", "RSDChkBox"},
         "ParamGroupBox"},
    };
    for (const BuddyRow& row : a_rows)
    {
        SCOPED_TRACE(row.szForm);
        // Points into vec_forms, which is therefore a named local living as long as the row is
        // used. Looping over FormRows() directly would leave the pointer dangling.
        const FormRow* p_form_row = nullptr;
        std::vector<FormRow> vec_forms = FormRows();
        for (const FormRow& form : vec_forms)
            if (std::string(form.szForm) == row.szForm)
                p_form_row = &form;
        ASSERT_NE(p_form_row, nullptr);
        // Made directly and not through Make, since none of the four dialogs in this table has a
        // report of its own to claim.
        std::unique_ptr<UBaseDialog> p_dlg = p_form_row->make();
        std::unique_ptr<UBaseDialog> p_other = p_form_row->make();
        UBuddyBindingManager::GetInstance()->BindBuddy(p_dlg.get(), p_other.get());
        for (const char* sz_role : row.vecRoles)
        {
            SCOPED_TRACE(sz_role);
            auto* p_mine = dynamic_cast<UWidget*>(UFormBuildTools::FindNamed(p_dlg.get(), sz_role));
            auto* p_theirs = dynamic_cast<UWidget*>(UFormBuildTools::FindNamed(p_other.get(), sz_role));
            ASSERT_NE(p_mine, nullptr);
            ASSERT_NE(p_theirs, nullptr);
            EXPECT_EQ(p_mine->GetBuddyWidget(), p_theirs);
        }
        auto* p_unpaired = dynamic_cast<UWidget*>(UFormBuildTools::FindNamed(p_dlg.get(), row.szUnpaired));
        ASSERT_NE(p_unpaired, nullptr);
        // BindBuddy must leave widgets without a role alone, even though the other form has one of
        // the same name.
        EXPECT_EQ(p_unpaired->GetBuddyWidget(), nullptr);

        // A buddy of another class, with its widgets in the reverse order.
        UBaseDialog partner(nullptr, 0x7300, 0, 0, 100, 100, nullptr, false);
        std::map<std::string, UWidget*> map_partner;
        int n_id = 0x7310;
        // With the 22 PW roles the last one is made first and gets 0x7310, while OkButton is made
        // last and gets 0x7325. Pairing by position or by id would match the wrong widgets.
        for (auto it = row.vecRoles.rbegin(); it != row.vecRoles.rend(); ++it)
            map_partner[*it] = UFormBuildTools::CheckBox(&partner, n_id++, *it, nullptr, 0, 0, 10, 10);
        // The dialog is still bound to p_other here, so the new binding also has to replace the
        // earlier buddies.
        UBuddyBindingManager::GetInstance()->BindBuddy(p_dlg.get(), &partner);
        for (const char* sz_role : row.vecRoles)
        {
            SCOPED_TRACE(sz_role);
            auto* p_mine = dynamic_cast<UWidget*>(UFormBuildTools::FindNamed(p_dlg.get(), sz_role));
            // p_mine needs no null check: the same name on the same dialog was asserted in the
            // loop above.
            EXPECT_EQ(p_mine->GetBuddyWidget(), map_partner[sz_role]);
        }
    }
    // A dialog without buddy roles pairs nothing.
    UKeenFLCParamSettingDlg flc(0, 0, 0, 10, 10);
    UKeenFLCParamSettingDlg flc_other(0, 0, 0, 10, 10);
    UBuddyBindingManager::GetInstance()->BindBuddy(&flc, &flc_other);
    // Both dialogs have an OkBtn, yet an equal name alone must not pair them.
    EXPECT_EQ(dynamic_cast<UWidget*>(UFormBuildTools::FindNamed(&flc, "OkBtn"))->GetBuddyWidget(), nullptr);
}

// The focus order the parameter dialogs' forms give, lowest first; the
// named widgets after it get no index from the form.
struct FocusRow
{
    const char* szForm;
    std::vector<const char*> vecOrder;
    // Widgets that exist on the form but must report a focus index of -1.
    std::vector<const char*> vecUnnumbered;
};

TEST_F(MeasAppTest, TheParameterDialogsGiveTheFocusInTheFormsOrder)
{
    UMeasApp::GetInstance()->InitMeasDlgCreator();
    const FocusRow a_rows[] = {
        {"UPWParameterDlg",
         {"CheckBoxPS", "CheckBoxED", "CheckBoxMD", "CheckBoxPPG", "CheckBoxTAMAX", "CheckBoxTAMEAN",
          "CheckBoxVOLFLOW", "CheckBoxDT", "CheckBoxMPG", "CheckBoxMMPG", "CheckBoxVTI", "CheckBoxAT", "CheckBoxSD",
          "CheckBoxDS", "CheckBoxPI", "CheckBoxRI", "CheckBoxPV", "CheckBoxHR", "SetDefaultButton", "OkButton",
          "CancelButton"},
         {"CheckBoxVOLFLOWTamean"}},
        {"UCARPWParameterDlg",
         {"CheckBoxVmax", "CheckBoxVmean", "CheckBoxPGmax", "CheckBoxPGmean", "CheckBoxHR", "CheckBoxSV",
          "CheckBoxVTI", "CheckBoxCI", "SetDefaultButton", "OkButton", "CancelButton"},
         {"CheckBoxSI", "CheckBoxCO", "CheckBoxDiam", "CheckBoxSVV"}},
        {"UKeenPFMeasParamDlg", {"OKButton", "CancelButton"}, {"PUAChkBox", "RSDChkBox", "ValsPUAChkBox", "ValsRSDChkBox"}},
        {"UKeenPFMeasParamHideDlg",
         {"PUAChkBox", "PUDChkBox", "PVDChkBox", "PVAChkBox", "UIChkBox", "RVAChkBox", "OKButton", "CancelButton"},
         {"CSDChkBox", "RSDChkBox"}},
    };
    for (const FocusRow& row : a_rows)
    {
        SCOPED_TRACE(row.szForm);
        std::unique_ptr<UBaseDialog> p_dlg;
        // The temporary vector lives until the loop ends, which is enough here because only the
        // finished dialog is kept, not a pointer to the row.
        for (const FormRow& form : FormRows())
            if (std::string(form.szForm) == row.szForm)
                p_dlg = Make(form);
        ASSERT_NE(p_dlg, nullptr);
        for (size_t i = 0; i < row.vecOrder.size(); ++i)
        {
            UGraphObject* p_widget = UFormBuildTools::FindNamed(p_dlg.get(), row.vecOrder[i]);
            ASSERT_NE(p_widget, nullptr) << row.vecOrder[i];
            // Focus indexes start at 1 while the list starts at 0: CheckBoxPS at position 0 has 1,
            // and CancelButton, the 21st PW entry, has 21. A gap or a swap in the form's numbering
            // fails at the first name affected.
            EXPECT_EQ(p_widget->GetFocusIndex(), static_cast<int>(i) + 1) << row.vecOrder[i];
        }
        for (const char* sz_name : row.vecUnnumbered)
        {
            UGraphObject* p_widget = UFormBuildTools::FindNamed(p_dlg.get(), sz_name);
            ASSERT_NE(p_widget, nullptr) << sz_name;
            EXPECT_EQ(p_widget->GetFocusIndex(), -1) << sz_name;
        }
    }
}

// A buddy form of another class: its members declared in another order
// than the dialog's, its widgets made in the reverse order of the roles,
// under other ids, with a group box and a result label of the dialog's
// names too.
class ReorderedPartner : public UBaseDialog
{
public:
    // Takes the roles in the dialog's order and makes the check boxes from the back of the list.
    // The result label and the group box are made whatever the list holds.
    explicit ReorderedPartner(const std::vector<const char*>& vec_roles)
        : UBaseDialog(nullptr, 0x7300, 0, 0, 100, 100, nullptr, false)
    {
        m_pResultLabel = UFormBuildTools::Label(this, 0x7301, "NameResult", nullptr, 0, 0, 10, 10);
        m_pGroupBox = UFormBuildTools::GroupBox(this, 0x7302, "PWGroupBox", nullptr, 0, 0, 10, 10);
        int n_id = 0x7310;
        // PWGroupBox is skipped because a real group box of that name was made above; a check box
        // would give the form two widgets with one name.
        for (auto it = vec_roles.rbegin(); it != vec_roles.rend(); ++it)
            if (std::string(*it) != "PWGroupBox")
                mapWidgets[*it] = UFormBuildTools::CheckBox(this, n_id++, *it, nullptr, 0, 0, 10, 10);
        // Entered under its role as well, so a test whose role list includes PWGroupBox can look
        // it up like the others.
        mapWidgets["PWGroupBox"] = m_pGroupBox;
    }
    // Lets the tests find a partner widget by role. Looking up an unknown role with the subscript
    // operator adds a null entry, so the roles asked for should be those given to the constructor.
    std::map<std::string, UWidget*> mapWidgets;
    UWidget* m_pGroupBox = nullptr;
    UWidget* m_pResultLabel = nullptr;
};

TEST_F(MeasAppTest, BuddyRolesPairWithTheSameRoleOfAReorderedPartnerOnly)
{
    UMeasApp::GetInstance()->InitMeasDlgCreator();
    const std::vector<const char*> vec_pw = {
        "OkButton",    "CancelButton", "SetDefaultButton", "CheckBoxPS",  "CheckBoxPPG",    "CheckBoxTAMAX",
        "CheckBoxVTI", "CheckBoxPI",   "CheckBoxSD",       "CheckBoxDT",  "CheckBoxED",     "CheckBoxDS",
        "CheckBoxHR",  "CheckBoxRI",   "CheckBoxAT",       "CheckBoxMPG", "CheckBoxMD",     "CheckBoxPV",
        "CheckBoxTAMEAN", "CheckBoxMMPG", "CheckBoxVOLFLOW", "CheckBoxVOLFLOWTamean"};
    std::vector<const char*> vec_partner_roles = vec_pw;
    vec_partner_roles.push_back("PWGroupBox");
    UPWParameterDlg pw(0, 0, 0, 10, 10, UGUID(), nullptr);
    ReorderedPartner partner(vec_partner_roles);
    UBuddyBindingManager::GetInstance()->BindBuddy(&pw, &partner);
    for (const char* sz_role : vec_pw)
    {
        auto* p_mine = dynamic_cast<UWidget*>(UFormBuildTools::FindNamed(&pw, sz_role));
        ASSERT_NE(p_mine, nullptr) << sz_role;
        EXPECT_EQ(p_mine->GetBuddyWidget(), partner.mapWidgets[sz_role]) << sz_role;
        // The pairing is checked from the partner's side too: each of the two widgets must name
        // the other as its buddy.
        EXPECT_EQ(partner.mapWidgets[sz_role]->GetBuddyWidget(), p_mine) << sz_role;
    }
    // The PW group box and result label stay alone though the partner has
    // widgets of their names.
    EXPECT_EQ(dynamic_cast<UWidget*>(UFormBuildTools::FindNamed(&pw, "PWGroupBox"))->GetBuddyWidget(), nullptr);
    EXPECT_EQ(dynamic_cast<UWidget*>(UFormBuildTools::FindNamed(&pw, "NameResult"))->GetBuddyWidget(), nullptr);
    // The partner's widgets are checked as well, since a one-sided link would not show on the PW
    // dialog.
    EXPECT_EQ(partner.m_pGroupBox->GetBuddyWidget(), nullptr);
    EXPECT_EQ(partner.m_pResultLabel->GetBuddyWidget(), nullptr);

    // The Keen VTI form pairs its group box; its result label stays alone.
    UCARPWParameterDlg car(0, 0, 0, 10, 10, UGUID(), nullptr);
    // Unlike the PW list above, this one includes PWGroupBox, because here the group box is a
    // paired role.
    const std::vector<const char*> vec_car = {
        "OkButton",   "CancelButton", "SetDefaultButton", "PWGroupBox", "CheckBoxVmax", "CheckBoxPGmean",
        "CheckBoxHR", "CheckBoxCI",   "CheckBoxVmean",    "CheckBoxPGmax", "CheckBoxSV", "CheckBoxVTI",
        "CheckBoxSI", "CheckBoxCO",   "CheckBoxDiam",     "CheckBoxSVV"};
    ReorderedPartner car_partner(vec_car);
    UBuddyBindingManager::GetInstance()->BindBuddy(&car, &car_partner);
    for (const char* sz_role : vec_car)
    {
        auto* p_mine = dynamic_cast<UWidget*>(UFormBuildTools::FindNamed(&car, sz_role));
        ASSERT_NE(p_mine, nullptr) << sz_role;
        EXPECT_EQ(p_mine->GetBuddyWidget(), car_partner.mapWidgets[sz_role]) << sz_role;
    }
    // The loop looked from the dialog's side; this shows that the partner's group box has a buddy
    // in return.
    EXPECT_NE(car_partner.m_pGroupBox->GetBuddyWidget(), nullptr);
    EXPECT_EQ(dynamic_cast<UWidget*>(UFormBuildTools::FindNamed(&car, "NameResult"))->GetBuddyWidget(), nullptr);
    EXPECT_EQ(car_partner.m_pResultLabel->GetBuddyWidget(), nullptr);
}

// The dialog's check box of the role.
UCheckBox* Box(UBaseDialog* p_dlg, const char* sz_role)
{
    // Gives null both when no widget has the name and when it is not a check box, so one null
    // check covers the two cases.
    return dynamic_cast<UCheckBox*>(UFormBuildTools::FindNamed(p_dlg, sz_role));
}

// Follows the pairing through to its effect: a change made by SetChecked on one form must arrive
// at the paired box of the other, in both directions.
TEST_F(MeasAppTest, ASwitchToggledInOneBoundFormIsMirroredInTheOther)
{
    UMeasApp::GetInstance()->InitMeasDlgCreator();
    struct MirrorRow
    {
        const char* szForm;
        const char* szRole;
        // A control box on the other form, whose state must stay as it was when szRole is toggled.
        const char* szOtherRole;
    };
    const MirrorRow a_rows[] = {
        {"UPWParameterDlg", "CheckBoxTAMEAN", "CheckBoxPS"},
        {"UCARPWParameterDlg", "CheckBoxSVV", "CheckBoxVmax"},
        {"UKeenPFMeasParamDlg", "ValsPUDChkBox", "PUDChkBox"},
        {"UKeenPFMeasParamHideDlg", "RSDChkBox", "PUAChkBox"},
    };
    for (const MirrorRow& row : a_rows)
    {
        SCOPED_TRACE(row.szForm);
        std::unique_ptr<UBaseDialog> p_dlg;
        std::unique_ptr<UBaseDialog> p_other;
        for (const FormRow& form : FormRows())
            if (std::string(form.szForm) == row.szForm)
            {
                // Both dialogs come from the same row, so they are two instances of one form class
                // with the same roles.
                p_dlg = Make(form);
                p_other = Make(form);
            }
        ASSERT_NE(p_other, nullptr);
        UBuddyBindingManager::GetInstance()->BindBuddy(p_dlg.get(), p_other.get());
        UCheckBox* p_mine = Box(p_dlg.get(), row.szRole);
        UCheckBox* p_theirs = Box(p_other.get(), row.szRole);
        ASSERT_NE(p_mine, nullptr);
        ASSERT_NE(p_theirs, nullptr);
        // Read before the toggle, because the check afterwards is that this state has not moved,
        // whatever it was at the start.
        const bool b_other_before = Box(p_other.get(), row.szOtherRole)->GetChecked();
        // The opposite of the current state, so SetChecked is a real change whether the box
        // started checked or not.
        const bool b_checked = !p_mine->GetChecked();
        p_mine->SetChecked(b_checked);
        EXPECT_EQ(p_theirs->GetChecked(), b_checked);
        // Only the box of that role follows.
        EXPECT_EQ(Box(p_other.get(), row.szOtherRole)->GetChecked(), b_other_before);
        // Now the other way round: the second form's box goes back and the first must follow. If
        // b_checked was true, both end up unchecked.
        p_theirs->SetChecked(!b_checked);
        EXPECT_EQ(p_mine->GetChecked(), !b_checked);
        // Discards the reports gathered during this row, so they do not pile up over the four
        // rows.
        TakeReports();
    }
}
} // namespace
