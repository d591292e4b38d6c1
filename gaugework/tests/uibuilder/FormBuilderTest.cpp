// Generated form builders, on the test forms of TestForms.toml: what the
// layout makes (local ids, registration, names, translated captions, focus
// indexes, the form's members), where the wiring sends a widget's mail and
// requests, pages built on their first construction only, buddies paired by
// role, and the fall-backs: any screen-size index builds the standard
// layout, a form without a creator stays empty, a widget its factory cannot
// make is left out with its children.

#include "FormDump.h"
#include "TestForms.h"
#include "UTestFormDlg_UIBuilder.h"
#include "UTestPagedPanel_UIBuilder.h"
#include "UTestPartnerDlg_UIBuilder.h"

#include "DialogTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "ScopedNlsTable.h"

#include "NLSTranslate.h"
#include "RudevUrudev.h"
#include "UBuddyBindingManager.h"
#include "UBuddyBindingToolKit.h"
#include "UFormBuildTools.h"
#include "UID.h"
#include "UMeasFormMessages.h"
#include "UUIBuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

// Builds the test forms simply by constructing them and checks the widgets, wiring and reports
// that result. A form's constructor goes through its class's static creator pointer, which is null
// here, set before each test and cleared after it; a test that wants an unbuilt form clears it
// first. Building also depends on the global widget factory and screen-size index, both saved and
// put back by the fixture. Failed checks are recorded as texts, and a test has to claim those it
// expects with TakeReports, since any left at the end fail it.
UMeasPresetPageTools::ViewCreator UTestFormDlg::m_pViewCreator = nullptr;
UMeasPresetPageTools::ViewCreator UTestPartnerDlg::m_pViewCreator = nullptr;
UMeasPresetPageTools::ViewCreator UTestPagedPanel::m_pViewCreator = nullptr;

namespace
{
using uibuilder_test::Seen;

std::string Golden(const char* sz_name) { return std::string(TEST_DATA_DIR) + "/uibuilder/" + sz_name + ".dump"; }

// Writing comes before reading, so a run that is asked to write the golden file compares the dump
// with what it has just written.
void ExpectGolden(UGraphObject* p_form, const char* sz_name)
{
    const std::string str_dump = form_dump::Dump(p_form);
    form_dump::WriteWhenAsked(Golden(sz_name), str_dump);
    EXPECT_EQ(str_dump, form_dump::ReadGolden(Golden(sz_name))) << sz_name;
}

// The result is null when the named object is not a widget, so a caller has one null check to make
// before using it.
UWidget* Named(UObject* p_form, const char* sz_name)
{
    return dynamic_cast<UWidget*>(UFormBuildTools::FindNamed(p_form, sz_name));
}

// Counts its own destruction.
class CountingBuilder : public UUIBuilder
{
public:
    // The counter belongs to the test and must outlive the builder, because the destructor writes
    // to it.
    explicit CountingBuilder(int* p_destroyed) : m_pDestroyed(p_destroyed) {}
    ~CountingBuilder() override { ++*m_pDestroyed; }
    bool DispatchByName(const char*) override { return false; }
    void BindBuddy(UGraphObject*) override {}

private:
    int* m_pDestroyed;
};

// The forms are local variables of the tests, so they are destroyed before TearDown puts the old
// factory back and before m_Widgets goes.
class FormBuilderTest : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // The old factory must be read before it is replaced, or there would be nothing to
        // restore.
        m_pSavedFactory = RudevUrudev::GetDlgCtrlFactory();
        RudevUrudev::SetDlgCtrlFactory(&m_Widgets);
        m_nSavedScreenSize = RudevUrudev::s_LocalScreenSize;
        // Set anew for each test, since some tests clear these pointers to get a form without a
        // builder.
        UTestFormDlg::m_pViewCreator = &UTestFormDlg_UIBuilder::Create;
        UTestPartnerDlg::m_pViewCreator = &UTestPartnerDlg_UIBuilder::Create;
        UTestPagedPanel::m_pViewCreator = &UTestPagedPanel_UIBuilder::Create;
    }
    void TearDown() override
    {
        UTestFormDlg::m_pViewCreator = nullptr;
        UTestPartnerDlg::m_pViewCreator = nullptr;
        UTestPagedPanel::m_pViewCreator = nullptr;
        RudevUrudev::s_LocalScreenSize = m_nSavedScreenSize;
        RudevUrudev::SetDlgCtrlFactory(m_pSavedFactory);
        // By now the test's own forms are gone, so reports made while destroying them are counted
        // too. Reports that the test has already taken are not.
        EXPECT_EQ(TakeReports(), std::vector<std::string>{});
        DialogTest::TearDown();
    }
    // The reported checks so far, which the test thereby claims. The test
    // screens carry no skin (the widgets find no UI delegate and no font to
    // measure with), and a combo box turns its focus on before it has an
    // index: those reports are not the forms' and are dropped.
    std::vector<std::string> TakeReports()
    {
        // A report is dropped only if its whole text equals one of these; a longer expression that
        // merely contains one still counts.
        static const std::set<std::string> s_setSkin = {"del", "GetTextFont()", "mTarget->GetTextFont()",
                                                        "!enable || m_pPrivate->m_nFocusIndex >= 0",
                                                        "0<=long_radius && 0<=short_radius"};
        std::vector<std::string> vec;
        for (const std::string& str : m_Asserts.Reported())
            if (s_setSkin.count(str) == 0)
                vec.push_back(str);
        // Clearing makes each call return only what was reported since the last one, so a test can
        // check one step at a time.
        m_Asserts.Clear();
        return vec;
    }

    // Gives null both for a form without a builder and for one whose builder is of another class.
    static UTestFormDlg_UIBuilder* BuilderOf(UTestFormDlg& dlg)
    {
        return dynamic_cast<UTestFormDlg_UIBuilder*>(dlg.GetUIBuilder());
    }
    static UTestPagedPanel_UIBuilder* BuilderOf(UTestPagedPanel& panel)
    {
        return dynamic_cast<UTestPagedPanel_UIBuilder*>(panel.GetUIBuilder());
    }

    ScopedNlsTable m_Nls;
    ScopedAssertRecorder m_Asserts;
    PlainWidgetFactory m_Widgets;
    UCtrlAbstractFactory* m_pSavedFactory = nullptr;
    int m_nSavedScreenSize = 0;
};

// --- building ------------------------------------------------------------------------------

TEST_F(FormBuilderTest, TheLayoutMakesEveryWidgetUnderANewRegisteredLocalId)
{
    UTestFormDlg dlg;
    UTestFormDlg_UIBuilder* p_builder = BuilderOf(dlg);
    ASSERT_NE(p_builder, nullptr);
    EXPECT_EQ(p_builder->m_pForm, &dlg);
    EXPECT_EQ(p_builder->m_pCtrlFactory, &m_Widgets);
    EXPECT_EQ(p_builder->m_nScreenSizeIndex, 0);
    EXPECT_EQ(dlg.GetWidth(), 640);
    EXPECT_EQ(dlg.GetHeight(), 420);

    // Each name is paired with the builder's own pointer, so the lookup by name must find that
    // very object and not just one with the same name.
    const std::vector<std::pair<const char*, UGraphObject*>> vec_widgets = {
        {"OkBtn", p_builder->m_pOkBtn},       {"FlagChk", p_builder->m_pFlagChk},
        {"ModeCombo", p_builder->m_pModeCombo}, {"ItemList", p_builder->m_pItemList},
        {"FrameGroup", p_builder->m_pFrameGroup}, {"NameEdit", p_builder->m_pNameEdit},
    };
    std::vector<int> vec_ids;
    for (const auto& [sz_name, p_widget] : vec_widgets)
    {
        SCOPED_TRACE(sz_name);
        ASSERT_NE(p_widget, nullptr);
        EXPECT_EQ(UFormBuildTools::FindNamed(&dlg, sz_name), p_widget);
        const int n_id = p_widget->GetId();
        EXPECT_GE(n_id, UID::LocalFirst);
        EXPECT_LE(n_id, UID::LocalLast);
        EXPECT_TRUE(UID::GetInstance()->Exist(n_id));
        // Comparing each id with all earlier ones covers every pair, 15 for these six widgets.
        for (int n_other : vec_ids)
            EXPECT_NE(n_id, n_other);
        vec_ids.push_back(n_id);
    }
    // The edit stands in the group box; the form keeps what its table says.
    EXPECT_EQ(p_builder->m_pNameEdit->Parent(), p_builder->m_pFrameGroup);
    EXPECT_EQ(dlg.m_pOkBtn, p_builder->m_pOkBtn);
    EXPECT_EQ(dlg.m_pFlagChk, p_builder->m_pFlagChk);
    EXPECT_EQ(static_cast<UGraphObject*>(dlg.m_pItemList), p_builder->m_pItemList);
    EXPECT_EQ(dlg.m_pNameEdit, p_builder->m_pNameEdit);
    ExpectGolden(&dlg, "UTestFormDlg");
}

TEST_F(FormBuilderTest, CaptionsAreTheTranslationsOfTheirKeys)
{
    // Source, translation pairs: "OK" and "Frame" have entries, the title
    // key and "Keep Flag" have none.
    static const char s_aBlock[] = "OK\0Okay\0Frame\0Rahmen\0";
    // The size leaves out the zero that the compiler adds but keeps the written one after
    // "Rahmen": 21 of 22 bytes. The table has to be in place before the form is made, as captions
    // are translated while it is built.
    NLSSetup(s_aBlock, sizeof(s_aBlock) - 1);
    UTestFormDlg dlg;
    // A key without an entry is shown as it stands, including its "#03" ending.
    EXPECT_STREQ(dlg.GetTitle(), "Test Form#03");
    EXPECT_STREQ(dlg.m_pOkBtn->GetCaption(), "Okay");
    EXPECT_STREQ(dlg.m_pFlagChk->GetCaption(), "Keep Flag");
    EXPECT_STREQ(dlg.m_pNameEdit->GetCaption(), "Name");
}

TEST_F(FormBuilderTest, TheFocusOrderFollowsTheTablesIndexes)
{
    UTestFormDlg dlg;
    // Under the form the combo box comes before the button, though made
    // after it; the edit counts in its group box. The focus moves from
    // index to index through the sibling holding the next one.
    UWidget* p_combo = Named(&dlg, "ModeCombo");
    EXPECT_EQ(p_combo->GetFocusIndex(), 1);
    EXPECT_EQ(dlg.m_pOkBtn->GetFocusIndex(), 2);
    // The edit and the combo box can both hold index 1 because they have different parents.
    EXPECT_EQ(dlg.m_pNameEdit->GetFocusIndex(), 1);
    // Among the siblings, from each index to the holder of the next.
    EXPECT_EQ(dlg.m_pOkBtn->GetFocusOccupiee(1), p_combo);
    EXPECT_EQ(p_combo->GetFocusOccupiee(2), dlg.m_pOkBtn);
    EXPECT_EQ(dlg.m_pFlagChk->GetFocusOccupiee(1), p_combo);
    // Index 2 is held by the button, but that is a child of the form and not of the group box, so
    // nothing is found from here.
    EXPECT_EQ(dlg.m_pNameEdit->GetFocusOccupiee(2), nullptr);
}

TEST_F(FormBuilderTest, ANewBuilderReplacesAndDestroysTheOldOne)
{
    int n_destroyed = 0;
    {
        UTestFormDlg dlg;
        ASSERT_NE(BuilderOf(dlg), nullptr);
        // The generated builder goes here (the sanitizer sees a leak or a
        // second free otherwise).
        auto* p_first = new CountingBuilder(&n_destroyed);
        // The form takes ownership of the builder, which is why the test deletes neither of the
        // two it creates.
        dlg.SetUIBuilder(p_first);
        EXPECT_EQ(dlg.GetUIBuilder(), p_first);
        EXPECT_EQ(n_destroyed, 0);
        dlg.SetUIBuilder(new CountingBuilder(&n_destroyed));
        // The count is taken while the form still lives, which shows that the replacement itself
        // destroyed the first builder.
        EXPECT_EQ(n_destroyed, 1);
    }
    // The form destroyed its last builder with itself.
    EXPECT_EQ(n_destroyed, 2);
}

// --- wiring --------------------------------------------------------------------------------

TEST_F(FormBuilderTest, AWidgetsMailReachesItsHandlerOrTheFormsOwnHandling)
{
    // One message and the places that must see it. bOk and bFlag stand for the two widget
    // handlers, bForm for the form's own handling; both bFlag and bForm are set where a handler
    // sees the message but declines it.
    struct Case
    {
        const char* szWidget;
        int nMessage;
        bool bOk;
        bool bFlag;
        bool bForm;
    };
    const Case a_cases[] = {
        {"OkBtn", MSG_BUTTON_CLICKED, true, false, false},
        // The check box's handler declines: the form handles it itself.
        {"FlagChk", MSG_CHECKBOX_CHANGED, false, true, true},
        // No handler for the combo box.
        {"ModeCombo", MSG_COMBO_SELECTION_CHANGED, false, false, true},
        // The button's handler is for its click only.
        {"OkBtn", MSG_TEXT_CHANGED, false, false, true},
    };
    for (const Case& c : a_cases)
    {
        SCOPED_TRACE(std::string(c.szWidget) + " " + std::to_string(c.nMessage));
        // A new form for each case starts with empty records, so nothing seen in an earlier case
        // can satisfy this one.
        UTestFormDlg dlg;
        UWidget* p_widget = Named(&dlg, c.szWidget);
        ASSERT_NE(p_widget, nullptr);
        p_widget->MailToParent(c.nMessage, 1, 0);
        // Mail has to be taken before the records are checked, unlike a request, which the next
        // test checks straight after sending.
        dlg.TakeMail();
        // The whole record is compared, so a message delivered twice fails as well as one that is
        // lost.
        const Seen seen{{p_widget->GetId(), c.nMessage}};
        EXPECT_EQ(dlg.seenByOk, c.bOk ? seen : Seen{});
        EXPECT_EQ(dlg.seenByFlag, c.bFlag ? seen : Seen{});
        EXPECT_EQ(dlg.seenByForm, c.bForm ? seen : Seen{});
        EXPECT_EQ(dlg.seenByList, Seen{});
    }
}

TEST_F(FormBuilderTest, AChildRequestReachesItsRequestHandler)
{
    UTestFormDlg dlg;
    UWidget* p_list = Named(&dlg, "ItemList");
    ASSERT_NE(p_list, nullptr);
    p_list->RequestToParent(MSG_LIST_SELECTION_CHANGED, 0, 0);
    EXPECT_EQ(dlg.seenByList, (Seen{{p_list->GetId(), MSG_LIST_SELECTION_CHANGED}}));
    EXPECT_EQ(dlg.seenByForm, Seen{});
    // Another request of the list, and the same one mailed, are not its.
    p_list->RequestToParent(MSG_LIST_ITEM_CLICKED, 0, 0);
    p_list->MailToParent(MSG_LIST_SELECTION_CHANGED, 0, 0);
    dlg.TakeMail();
    // Still the one entry from the first request: the handler is bound to both the message and the
    // way it is sent.
    EXPECT_EQ(dlg.seenByList.size(), 1u);
    // The form gets the two messages that the handler did not take, in the order they were sent.
    EXPECT_EQ(dlg.seenByForm, (Seen{{p_list->GetId(), MSG_LIST_ITEM_CLICKED},
                                    {p_list->GetId(), MSG_LIST_SELECTION_CHANGED}}));
}

// --- pages ---------------------------------------------------------------------------------

TEST_F(FormBuilderTest, PagesAreMadeEmptyAndBuiltOnTheirFirstConstruction)
{
    UTestPagedPanel panel;
    UTestPagedPanel_UIBuilder* p_builder = BuilderOf(panel);
    ASSERT_NE(p_builder, nullptr);
    ASSERT_NE(panel.m_pPages, nullptr);
    EXPECT_EQ(static_cast<UGraphObject*>(panel.m_pPages), p_builder->m_pPages);
    for (UTestPage* p_page : {p_builder->m_pFirstPage, p_builder->m_pSecondPage})
    {
        ASSERT_NE(p_page, nullptr);
        // The page name must match the object name and the page must know its builder, since a
        // page's content is built through that builder under that name.
        EXPECT_STREQ(p_page->GetPageName(), p_page->GetGraphObjectName().CStr());
        EXPECT_EQ(p_page->GetPageUIBuilder(), p_builder);
        EXPECT_TRUE(UID::GetInstance()->Exist(p_page->GetId()));
    }
    EXPECT_STREQ(p_builder->m_pFirstPage->GetPageName(), "FirstPage");
    EXPECT_STREQ(p_builder->m_pSecondPage->GetPageName(), "SecondPage");
    // The control shows (and so constructs) its first page when it gets it;
    // the second page stays empty.
    EXPECT_TRUE(p_builder->m_pFirstPage->BeConstructed());
    ASSERT_NE(p_builder->m_pFirstBtn, nullptr);
    EXPECT_EQ(p_builder->m_pFirstBtn->Parent(), p_builder->m_pFirstPage);
    EXPECT_EQ(p_builder->m_pFirstPage->m_pFirstBtn, p_builder->m_pFirstBtn);
    // Until the second page is constructed its label does not exist, so the builder's pointer is
    // null and the dump is empty.
    EXPECT_FALSE(p_builder->m_pSecondPage->BeConstructed());
    EXPECT_EQ(p_builder->m_pSecondLabel, nullptr);
    EXPECT_EQ(form_dump::Dump(p_builder->m_pSecondPage), "");

    // Built once: another construction makes nothing more.
    UButton* p_first_btn = p_builder->m_pFirstBtn;
    // A second button would show either as a changed pointer or as another line in the dump.
    p_builder->m_pFirstPage->Construct();
    EXPECT_EQ(p_builder->m_pFirstBtn, p_first_btn);
    EXPECT_EQ(form_dump::Dump(p_builder->m_pFirstPage),
              "FirstBtn | UButton | parent - | caption \"First\" | focus 1 | registered\n");

    // The page's button is wired on the page.
    p_first_btn->MailToParent(MSG_BUTTON_CLICKED, 0, 0);
    // The message itself is empty; handling it is enough to make the page work through its waiting
    // mail.
    UMessage idle{};
    p_builder->m_pFirstPage->HandleMessage(&idle);
    EXPECT_EQ(p_builder->m_pFirstPage->seen, (Seen{{p_first_btn->GetId(), MSG_BUTTON_CLICKED}}));

    // Constructed by hand before the golden comparison, so that the dump holds the content of both
    // pages.
    p_builder->m_pSecondPage->Construct();
    ASSERT_NE(p_builder->m_pSecondLabel, nullptr);
    EXPECT_EQ(p_builder->m_pSecondLabel->Parent(), p_builder->m_pSecondPage);
    EXPECT_STREQ(p_builder->m_pSecondLabel->GetCaption(), "Second#03");
    ExpectGolden(&panel, "UTestPagedPanel");
}

TEST_F(FormBuilderTest, DispatchByNameKnowsOnlyThePagesOfItsTable)
{
    UTestPagedPanel panel;
    UTestPagedPanel_UIBuilder* p_builder = BuilderOf(panel);
    ASSERT_NE(p_builder, nullptr);
    // Dumps taken before and after show that refused names change nothing in the panel, which the
    // return value alone would not tell.
    const std::string str_before = form_dump::Dump(&panel);
    // Names must match in full and in case: one letter short, one letter more and all lower case
    // are refused, as is an empty name.
    for (const char* sz_name : {"ThirdPage", "FirstPag", "FirstPageX", "firstpage", "", "Pages"})
    {
        SCOPED_TRACE(sz_name);
        EXPECT_FALSE(p_builder->DispatchByName(sz_name));
    }
    EXPECT_FALSE(p_builder->DispatchByName(nullptr));
    EXPECT_EQ(form_dump::Dump(&panel), str_before);
    EXPECT_EQ(p_builder->m_pSecondLabel, nullptr);

    // Dispatching builds the page without a call of its Construct.
    EXPECT_TRUE(p_builder->DispatchByName("SecondPage"));
    EXPECT_NE(p_builder->m_pSecondLabel, nullptr);
    const std::string str_built = form_dump::Dump(&panel);
    // True means that the name is known, not that something was built. Both pages already have
    // their content here, the first since the panel was made, so the dump stays the same.
    EXPECT_TRUE(p_builder->DispatchByName("SecondPage"));
    EXPECT_TRUE(p_builder->DispatchByName("FirstPage"));
    EXPECT_EQ(form_dump::Dump(&panel), str_built);

    // A builder without pages knows none.
    UTestFormDlg dlg;
    EXPECT_FALSE(BuilderOf(dlg)->DispatchByName("FirstPage"));
}

// --- buddies -------------------------------------------------------------------------------

TEST_F(FormBuilderTest, BuddiesArePairedByRoleWhateverTheOtherFormsOrder)
{
    using Bind = void (*)(UGraphObject*, UGraphObject*);
    // Lambdas without captures convert to plain function pointers, which lets both binding classes
    // go through the same checks.
    const Bind a_binds[] = {
        [](UGraphObject* p_form, UGraphObject* p_other) { UBuddyBindingManager::GetInstance()->BindBuddy(p_form, p_other); },
        [](UGraphObject* p_form, UGraphObject* p_other) { UBuddyBindingToolKit::GetInstance()->BindBuddy(p_form, p_other); },
    };
    for (Bind bind : a_binds)
    {
        // New forms for each binder, or the pairs made by the first would satisfy the checks for
        // the second.
        UTestFormDlg dlg;
        UTestPartnerDlg partner;
        bind(&dlg, &partner);
        EXPECT_EQ(dlg.m_pOkBtn->GetBuddyWidget(), partner.m_pOkBtn);
        EXPECT_EQ(dlg.m_pFlagChk->GetBuddyWidget(), partner.m_pFlagChk);
        EXPECT_EQ(dlg.m_pNameEdit->GetBuddyWidget(), partner.m_pNameEdit);
        EXPECT_EQ(Named(&dlg, "ModeCombo")->GetBuddyWidget(), partner.m_pModeCombo);
        // Not a role: left unpaired.
        EXPECT_EQ(Named(&dlg, "FrameGroup")->GetBuddyWidget(), nullptr);
        EXPECT_EQ(Named(&partner, "FrameGroup")->GetBuddyWidget(), nullptr);
    }
}

TEST_F(FormBuilderTest, BindingAFormWithoutABuilderOrAPartnerWithoutTheRolesIsReported)
{
    UTestFormDlg dlg;
    // Cleared only after the form above was built, so one side of the pair has its widgets and the
    // other has none.
    UTestPartnerDlg::m_pViewCreator = nullptr;
    UTestPartnerDlg empty;
    // Taking the construction report here leaves only the binding's own reports for the checks
    // that follow.
    EXPECT_EQ(TakeReports(), std::vector<std::string>{"m_pViewCreator"});
    // The form passed first is the one whose builder does the pairing. Without a builder there is
    // one report, and the other form's widgets stay unpaired.
    UBuddyBindingManager::GetInstance()->BindBuddy(&empty, &dlg);
    EXPECT_EQ(TakeReports(), std::vector<std::string>{"p_UIBudiler"});
    EXPECT_EQ(dlg.m_pOkBtn->GetBuddyWidget(), nullptr);

    UBuddyBindingManager::GetInstance()->BindBuddy(&dlg, &empty);
    // One report for each of the four roles: button, check box, edit and combo box. A role without
    // a partner does not stop the ones after it.
    EXPECT_EQ(TakeReports(), std::vector<std::string>(4, "p_buddy"));
    EXPECT_EQ(dlg.m_pOkBtn->GetBuddyWidget(), nullptr);
}

// --- fall-backs ----------------------------------------------------------------------------

TEST_F(FormBuilderTest, AScreenSizeWithoutALayoutBuildsTheStandardOne)
{
    UTestFormDlg standard;
    const std::string str_standard = form_dump::Dump(&standard);
    UTestPagedPanel standard_panel;
    // The second page is constructed here and in the loop, since otherwise its content would be
    // missing from both dumps and go uncompared.
    BuilderOf(standard_panel)->m_pSecondPage->Construct();
    const std::string str_standard_panel = form_dump::Dump(&standard_panel);
    for (int n_index : {3, 1, -1, 1000})
    {
        SCOPED_TRACE(n_index);
        // Set before the forms are made, because the builder takes its index during construction.
        // TearDown puts the saved value back.
        RudevUrudev::s_LocalScreenSize = n_index;
        UTestFormDlg dlg;
        ASSERT_NE(BuilderOf(dlg), nullptr);
        // The builder keeps the index it was given, even a negative one, although the layout it
        // makes is the standard one.
        EXPECT_EQ(BuilderOf(dlg)->m_nScreenSizeIndex, n_index);
        EXPECT_EQ(form_dump::Dump(&dlg), str_standard);
        EXPECT_EQ(dlg.GetWidth(), 640);
        UTestPagedPanel panel;
        BuilderOf(panel)->m_pSecondPage->Construct();
        EXPECT_EQ(form_dump::Dump(&panel), str_standard_panel);
    }
}

TEST_F(FormBuilderTest, AFormWithoutACreatorIsReportedAndStaysEmpty)
{
    // Both pointers are cleared before the forms are made; clearing them later would not unbuild a
    // form.
    UTestFormDlg::m_pViewCreator = nullptr;
    UTestPagedPanel::m_pViewCreator = nullptr;
    UTestFormDlg dlg;
    UTestPagedPanel panel;
    // One report for each form: construction carries on after the failed check and leaves a form
    // with no builder and null widget pointers.
    EXPECT_EQ(TakeReports(), (std::vector<std::string>{"m_pViewCreator", "m_pViewCreator"}));
    EXPECT_EQ(dlg.GetUIBuilder(), nullptr);
    EXPECT_EQ(panel.GetUIBuilder(), nullptr);
    EXPECT_EQ(form_dump::Dump(&dlg), "");
    EXPECT_EQ(form_dump::Dump(&panel), "");
    EXPECT_EQ(dlg.m_pOkBtn, nullptr);
}

TEST_F(FormBuilderTest, ACreatorGivenAnotherClassLeavesItAlone)
{
    UTestPartnerDlg::m_pViewCreator = nullptr;
    UTestPartnerDlg other;
    EXPECT_EQ(TakeReports(), std::vector<std::string>{"m_pViewCreator"});
    // The creator is called directly with a form of another class. It reports the failed check on
    // its argument and attaches no builder, so the form stays as empty as it was.
    UTestFormDlg_UIBuilder::Create(&other);
    EXPECT_EQ(TakeReports(), std::vector<std::string>{"p_form"});
    EXPECT_EQ(other.GetUIBuilder(), nullptr);
    EXPECT_EQ(form_dump::Dump(&other), "");
}

TEST_F(FormBuilderTest, AWidgetTheFactoryCannotMakeIsLeftOutWithItsChildren)
{
    // The refusal must be in place before the form is made, as its widgets are requested during
    // construction.
    m_Widgets.setRefused = {UCtrlAbstractFactory::Code_GroupBox};
    UTestFormDlg dlg;
    // Two widgets are missing but only one report is made: the edit belongs in the refused group
    // box, so it is skipped along with it.
    EXPECT_EQ(TakeReports(), std::vector<std::string>{"p_widget"});
    UTestFormDlg_UIBuilder* p_builder = BuilderOf(dlg);
    ASSERT_NE(p_builder, nullptr);
    EXPECT_EQ(p_builder->m_pFrameGroup, nullptr);
    EXPECT_EQ(p_builder->m_pNameEdit, nullptr);
    EXPECT_EQ(dlg.m_pNameEdit, nullptr);
    // Siblings of the refused group box are still made, so one failure costs the form only that
    // branch.
    EXPECT_NE(dlg.m_pOkBtn, nullptr);
    EXPECT_NE(dlg.m_pItemList, nullptr);
    // The rest is wired as ever.
    dlg.m_pOkBtn->MailToParent(MSG_BUTTON_CLICKED, 0, 0);
    dlg.TakeMail();
    EXPECT_EQ(dlg.seenByOk.size(), 1u);
}
} // namespace
