// The general measurement parameter page over the system presets of a
// temporary preset folder: every field written and read back through its
// control, values no choice holds, the groups shown with their packages,
// the host told of parameter changes, the factory values, and intelligent
// input switched at the input method manager.

#include "RecordingPrompts.h"
#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"
#include "ScopedLargeBufPools.h"
#include "ScopedLayoutKeys.h"
#include "ScreenTestSupport.h"
#include "SystemPresetSession.h"
#include "UiCentreHostManager.h"

#include "PresetFormFixture.h"
#include "UAbstractSelectionPromptStrategy.h"
#include "UButton.h"
#include "UCheckBox.h"
#include "UChildMessage.h"
#include "UComboBox.h"
#include "UGroupBox.h"
#include "UMeasConfig.h"
#include "UMeasIdConvertAccessor.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasPresetParamConfigPage.h"
#include "UMeasZuvavirAccessor.h"
#include "URadioButton.h"
#include "USelectionPromptManager.h"
#include "USystemPresetProvider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
using Page = UMeasPresetParamConfigPage;
using preset_form::Kind;
using preset_form::Row;
using preset_form::ScopedPresetForm;

// IdOf adds the control's enum value to this base. The form rows and the mail built by hand both
// go through IdOf, so the id a handler is wired to and the id a test sends cannot drift apart.
constexpr int kFirstCtrlId = 0x7D80;
// The host's tags of the application parameters (objects 3 to 8).
constexpr int kAppTagBase = 2000;
// ImeRecorder takes this id and no parent, and nothing in the fixture hands it to the page. The id
// is therefore its one link to the page, and with another number the switches sent on save would
// go unrecorded.
constexpr int kImeManagerId = 0x1001003;

int IdOf(Page::Ctrl e_ctrl) { return kFirstCtrlId + e_ctrl; }

// Gives an object's tag as the base plus the object's number, so object 5 becomes 2005, the same
// sum ParamDefs writes as kAppTagBase + 5. Definitions and accessor must keep to that one formula.
class TagAccessor : public UMeasIdConvertAccessor
{
public:
    int32_t ConvertMeasPresetId2External(UMeasPresetObjectId e_id) override
    {
        return kAppTagBase + static_cast<int32_t>(e_id);
    }
};

// Counts through a pointer into the fixture, so a test can set the count back to 0 while the
// accessor stays registered. The counter has to outlive the registration.
class NotifyAccessor : public UMeasPresetInfoAccessor
{
public:
    explicit NotifyAccessor(int* p_count) : m_pCount(p_count) {}
    void NotifyMeasParamChanged() override { ++*m_pCount; }

private:
    int* m_pCount;
};

// Holds the packages that are missing, not those present, so an empty set means that each one
// asked for is available.
class PackageAccessor : public UMeasZuvavirAccessor
{
public:
    explicit PackageAccessor(std::set<std::string>* p_missing) : m_pMissing(p_missing) {}
    bool IsMeasPackAvailable(int32_t n_number) override
    {
        // The page asks by number while the tests list names; each name is converted on every
        // query, so a change to the set counts from the next question on. none_of over an empty
        // set is true, which gives the default of nothing missing.
        return std::none_of(m_pMissing->begin(), m_pMissing->end(), [n_number](const std::string& s) {
            return UMeasConfig::GetPackNumber(s.c_str()) == n_number;
        });
    }

private:
    std::set<std::string>* m_pMissing;
};

// The input method manager's object: the switches it is sent.
class ImeRecorder : public UObject
{
public:
    ImeRecorder() : UObject(nullptr, kImeManagerId) {}
    void HandleSyncMessage(UMessage* p_msg) override
    {
        // Other messages sent to this id are dropped, so the vector holds switches alone, in the
        // order they came. That lets a test compare the whole sequence, such as 0 and then 1.
        if (p_msg->Message == Page::kMsgSetImeIntelligent)
            vecStates.push_back(p_msg->LParam);
    }
    std::vector<long long> vecStates;
};

// Confirmations answered as the test says, noted with their buttons.
class ConfirmStrategy : public UAbstractSelectionPromptStrategy
{
public:
    // Both pointers lead into the fixture. The answer is read when the question is asked, so a
    // test can turn from no to yes between two prompts without setting a new strategy.
    ConfirmStrategy(bool* p_answer, std::vector<std::string>* p_seen) : m_pAnswer(p_answer), m_pSeen(p_seen) {}
    void RunMessagePrompt(const char* text, const char*) override { m_pSeen->push_back(std::string("message ") + text); }
    // Joins text, caption and the two button texts with bars into one entry, so a single string
    // comparison covers the whole prompt. A plain message is told apart by its leading word
    // "message".
    bool RunConfirm(const char* text, const char* caption, const char* first, const char* second) override
    {
        m_pSeen->push_back(std::string(text) + "|" + caption + "|" + first + "|" + second);
        return *m_pAnswer;
    }
    // Prompts of this kind and the two below leave no entry, so a test comparing the noted prompts
    // learns nothing about them.
    int RunConfirmEx(const char*, const char*, const char*, const char*, const char*) override { return 0; }
    void RunWarningPrompt(const char*) override {}
    void RunErrorPrompt(const char*) override {}

private:
    bool* m_pAnswer;
    std::vector<std::string>* m_pSeen;
};

// The session starts from these defaults, and many expectations are written against them: tag 1018
// starts at 3 and tag 1031 at 5, for instance. Changing a default here means going through the
// tests that name its tag.
std::vector<UPresetItemDef> ParamDefs()
{
    std::vector<UPresetItemDef> defs;
    const struct
    {
        int nTag;
        DB_DATA_TYPE eType;
        int nDefault;
    } kRows[] = {
        {1007, DB_INT, 2},    {1008, DB_BOOL, 1},   {1009, DB_BOOL, 1},        {1001, DB_INT, 0},
        {1002, DB_INT, 0},    {1003, DB_INT, 0x00FF00}, {1004, DB_INT, 0xFFFFFF}, {1014, DB_BOOL, 1},
        {1011, DB_INT, 0},    {1010, DB_INT, 0},    {1005, DB_INT, 0x00FF00},  {1006, DB_INT, 0xFFFFFF},
        {1016, DB_INT, 1},    {1017, DB_INT, 2},    {1018, DB_INT, 3},         {1019, DB_INT, 1},
        {1030, DB_INT, 1},    {1012, DB_BOOL, 1},   {1013, DB_BOOL, 1},        {1026, DB_BOOL, 0},
        {1031, DB_INT, 5},    {1032, DB_INT, 1},    {1033, DB_INT, 5},         {1034, DB_INT, 2},
        {kAppTagBase + 3, DB_INT, 1}, {kAppTagBase + 4, DB_INT, 2}, {kAppTagBase + 5, DB_BOOL, 1},
        {kAppTagBase + 6, DB_BOOL, 0}, {kAppTagBase + 7, DB_BOOL, 1}, {kAppTagBase + 8, DB_BOOL, 0},
    };
    // The description is made from the tag itself, "tag 1007" for the first row, so no two rows
    // share one.
    for (const auto& row : kRows)
        defs.emplace_back(row.nTag, row.eType, "tag " + std::to_string(row.nTag), 16, row.nDefault);
    return defs;
}

class ParamConfigPageTest : public ::testing::Test
{
protected:
    // A failed ASSERT here skips the test body, but TearDown still runs. Its resets and null
    // registrations must therefore work when nothing was set up.
    void SetUp() override
    {
        ASSERT_TRUE(m_Presets.IsStarted());
        m_Keys.Set("ZUF_TreeViewRowHeight", "20");
        m_pScreen = std::make_unique<TestMainScreen>(1920, 1080);
        m_pScreen->CreateGUILayers();
        m_pScreen->Show();
        UMeasIdConvertAccessorMng::Instance()->RegisterAccessor(new TagAccessor());
        // This accessor and the two objects after it point at members of the fixture. TearDown has
        // to take them out of their managers before those members are destroyed.
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(new NotifyAccessor(&m_nNotified));
        UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(new PackageAccessor(&m_setMissing));
        USelectionPromptManager::Instance()->SetSelectionPromptStrategy(new ConfirmStrategy(&m_bYes, &m_vecPrompts));
    }
    void TearDown() override
    {
        // The page goes first, while the accessors, the prompt strategy and the screen it was
        // built with are still in place. Leaving it to the member's destructor would have it die
        // after all of them.
        m_pPage.reset();
        USelectionPromptManager::Instance()->SetSelectionPromptStrategy(nullptr);
        UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(nullptr);
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(nullptr);
        UMeasIdConvertAccessorMng::Instance()->RegisterAccessor(nullptr);
        m_pScreen.reset();
    }

    Page* MakePage()
    {
        // Without this reset the assignment below would construct the new page while the old one
        // still lived, giving two pages with the same id. Widgets fetched before this call belong
        // to the old page and must be fetched again.
        m_pPage.reset();
        m_pPage = std::make_unique<Page>(0x7D70);
        // By the time Construct returns, the stored values are loaded and shown. Calling MakePage
        // after a save is thus how the tests read values back from the presets instead of from the
        // page's memory.
        m_pPage->Construct();
        return m_pPage.get();
    }
    // A missing widget or one of another class fails the test and returns null. EXPECT is used
    // because ASSERT cannot stand in a function that returns a value.
    template <class W>
    W* Widget(Page::Ctrl e_ctrl)
    {
        auto* p = dynamic_cast<W*>(m_pPage->GetWidget(e_ctrl));
        EXPECT_NE(p, nullptr) << e_ctrl;
        return p;
    }
public:
    // The page takes the mail of its widgets at once.
    void TakeMail()
    {
        // The message is all zeros and asks for nothing. Handling it is what makes the page work
        // off the waiting mail, and without it a check right after a change would still see the
        // old parameters.
        UMessage idle{};
        m_pPage->HandleMessage(&idle);
    }
    // Goes through the combo's own selection entry, so the combo sends the mail itself. This
    // helper and its neighbours are public because the change functions of NotifyCase call them
    // through a plain fixture pointer, where protected access would not compile.
    void Choose(Page::Ctrl e_ctrl, int n_index)
    {
        Widget<UComboBox>(e_ctrl)->OnListItemSelected(n_index);
        TakeMail();
    }
    void Toggle(Page::Ctrl e_ctrl)
    {
        auto* p_box = Widget<UCheckBox>(e_ctrl);
        // The state is changed before the mail goes out, so a handler that looks at the box finds
        // the new state. The message code has to be the one PageRows wires the check boxes with.
        p_box->SetChecked(!p_box->GetChecked());
        p_box->MailToParent(0x1002001, static_cast<short>(p_box->GetChecked() ? 1 : 0),
                            reinterpret_cast<long long>(p_box));
        TakeMail();
    }
    // Positions count from 1 here, so 1 is the first button. SetCurSel changes the display and the
    // mail informs the page, and both are needed because the helper posts the mail by hand.
    void PickRadio(Page::Ctrl e_ctrl, int n_position)
    {
        auto* p_group = Widget<UGroupBox>(e_ctrl);
        p_group->SetCurSel(n_position);
        p_group->MailToParent(0x1002002, static_cast<short>(n_position), 0);
        TakeMail();
    }
protected:
    // The stored value comes back as text ending in a line break, so a 5 reads as "5\n" and
    // expectations must include the break.
    std::string Stored(int n_tag) const { return m_Presets.StoredValue(n_tag); }
    // Writes past the page, through a provider of its own, so a page already built does not take
    // the value from here; tests store first and call MakePage afterwards. It passes four bytes
    // and is used with DB_INT tags.
    void Store(int n_tag, int32_t n_value)
    {
        ASSERT_TRUE(USystemPresetProvider().SaveValueByTag(n_tag, &n_value, sizeof(n_value), true));
    }
    // Returns the value attached to the selected entry, not its position: for the aorta, position
    // 2 gives 7. With nothing selected it returns -1.
    int SelectedValue(Page::Ctrl e_ctrl)
    {
        auto* p_combo = Widget<UComboBox>(e_ctrl);
        return p_combo->GetCurSel() >= 0 ? static_cast<int>(p_combo->GetData(p_combo->GetCurSel())) : -1;
    }

    // The form: every named widget, the radio groups with their buttons.
    static std::vector<Row<Page>> PageRows()
    {
        // Each row pairs a function that makes the widget with one that gives it to the page and
        // wires its mail. The real form's handlers are named here, so the tests run the page's own
        // handling without its real layout.
        std::vector<Row<Page>> rows;
        auto combo = [&rows](Page::Ctrl e_ctrl, const char* sz_name) {
            rows.push_back({Kind::Made, sz_name, nullptr, IdOf(e_ctrl),
                            [e_ctrl](Page* p, UGraphObject* w) {
                                p->SetWidget(e_ctrl, static_cast<UWidget*>(w));
                                p->AppendChildMsgHandler(IdOf(e_ctrl), UComboBox::MAIL_ITEM_CHOSEN,
                                                         &Page::OnListItemSelectedMsg);
                            },
                            [e_ctrl](Page* p) -> UGraphObject* {
                                return new UComboBox(p, IdOf(e_ctrl), 10, 10, 300, 30, nullptr);
                            }});
        };
        // The handler is a parameter because the boxes do not share one. Five use
        // OnCheckBoxBeActivedMsg, while absolute velocity, body mark and input association each
        // have their own.
        auto check = [&rows](Page::Ctrl e_ctrl, const char* sz_name, bool (Page::*handler)(UChildMessage*)) {
            rows.push_back({Kind::Made, sz_name, sz_name, IdOf(e_ctrl),
                            [e_ctrl, handler](Page* p, UGraphObject* w) {
                                p->SetWidget(e_ctrl, static_cast<UWidget*>(w));
                                p->AppendChildMsgHandler(IdOf(e_ctrl), 0x1002001, handler);
                            },
                            [e_ctrl](Page* p) -> UGraphObject* {
                                return new UCheckBox(p, IdOf(e_ctrl), 10, 10, 300, 30);
                            }});
        };
        auto group = [&rows](Page::Ctrl e_ctrl, const char* sz_name, int n_radios,
                             bool (Page::*handler)(UChildMessage*)) {
            rows.push_back({Kind::Made, sz_name, nullptr, IdOf(e_ctrl),
                            [e_ctrl, handler](Page* p, UGraphObject* w) {
                                p->SetWidget(e_ctrl, static_cast<UWidget*>(w));
                                // The follicle and residual-urine groups are made without buttons
                                // and have no choice to report, so they pass no handler and
                                // nothing is wired for them.
                                if (handler != nullptr)
                                    p->AppendChildMsgHandler(IdOf(e_ctrl), 0x1002002, handler);
                            },
                            [e_ctrl, n_radios](Page* p) -> UGraphObject* {
                                auto* p_group = new UGroupBox(p, IdOf(e_ctrl), 10, 10, 400, 200, nullptr);
                                for (int i = 0; i < n_radios; ++i)
                                {
                                    // Multiplying by 16 gives each group its own block of ids.
                                    // With at most four buttons to a group, no button can take the
                                    // id of another group's button.
                                    auto* p_radio = new URadioButton(p_group, IdOf(e_ctrl) * 16 + i, 20,
                                                                     static_cast<short>(20 + 25 * i), 100, 20);
                                    p_radio->InitFocus();
                                    // Focus indexes count from 0 here, while the positions the
                                    // group reports count from 1.
                                    p_radio->SetFocusIndex(i);
                                }
                                return p_group;
                            }});
        };
        combo(Page::CTRL_CURSOR_TYPE, "CursorTypes");
        combo(Page::CTRL_CURSOR_SIZE, "CursorSizes");
        combo(Page::CTRL_HEART_BEAT, "HeartPulseCircleNum");
        combo(Page::CTRL_FOLLICLE_METHOD, "FollicleVolMethodComBox");
        combo(Page::CTRL_URINE_METHOD, "UrinecombBox");
        combo(Page::CTRL_ICA, "ICACombox");
        combo(Page::CTRL_CCA, "CCACombox");
        combo(Page::CTRL_RENAL, "RenalACombox");
        combo(Page::CTRL_AORTA, "AortaACombox");
        check(Page::CTRL_SHOW_LINE, "ShowLineCheckBox", &Page::OnCheckBoxBeActivedMsg);
        check(Page::CTRL_SHOW_ELLIPSE, "ShowEllipseCrossLineCheckBox", &Page::OnCheckBoxBeActivedMsg);
        check(Page::CTRL_COHERENT, "ContentAndRulerCoherentChkBox", &Page::OnCheckBoxBeActivedMsg);
        check(Page::CTRL_VELOCITY_ABS, "VelocityShowCheckBox", &Page::OnChildShowVelocityABS);
        check(Page::CTRL_CLEAR_COMMENT, "ClearCommentCheckBox", &Page::OnCheckBoxBeActivedMsg);
        check(Page::CTRL_CLEAR_BODYMARK, "ClearBodyMarkCheckBox", &Page::OnChildBodyMarkClearParam);
        check(Page::CTRL_VOICE_COMMENT, "VoiceCommentCheckBox", &Page::OnCheckBoxBeActivedMsg);
        check(Page::CTRL_IME_ASSOCIATION, "InputImeAssociation", &Page::OnChildInputImeAssociationCheck);
        group(Page::CTRL_LV_METHOD, "CubeTeichholzGibson", 4, &Page::OnRadioBeActivedMsg);
        group(Page::CTRL_FONT_SIZE, "FontSize", 3, &Page::OnChildFontSize);
        group(Page::CTRL_ARROW_SIZE, "ArrowSize", 3, &Page::OnChildArrowSize);
        // The two groups stand beside their combos, not around them, because each combo is made as
        // a child of the page. Their visibility is tested on the groups themselves.
        group(Page::CTRL_FOLLICLE_GROUP, "FollicleGroupBox", 0, nullptr);
        group(Page::CTRL_URINE_GROUP, "UrineBox", 0, nullptr);
        return rows;
    }

    ScopedLargeBufPools m_Pools;
    ScopedClipRectPool m_ClipPool{8192};
    UiLoopScope m_Loop;
    ScopedLayoutKeys m_Keys;
    ScopedAssertRecorder m_Asserts;
    // Members are destroyed in reverse order, so the session outlives the form and the page
    // declared below it. The test framework makes a new fixture for each test, and so each one
    // starts again from the defaults.
    meas_test::SystemPresetSession m_Presets{ParamDefs()};
    std::unique_ptr<TestMainScreen> m_pScreen;
    ImeRecorder m_Ime;
    int m_nNotified = 0;
    bool m_bYes = true;
    std::vector<std::string> m_vecPrompts;
    std::set<std::string> m_setMissing;
    ScopedPresetForm<Page> m_Form{PageRows()};
    std::unique_ptr<Page> m_pPage;
};

TEST_F(ParamConfigPageTest, TheControlsShowTheStoredValues)
{
    // The four stored values all differ from their defaults of 0, 2, 2 and 1, so a control that
    // merely showed its default would be caught. The fields not stored here are checked against
    // their defaults.
    Store(1001, 1);
    Store(1007, 6);
    Store(1034, 7);
    Store(1019, 3);
    MakePage();
    EXPECT_EQ(SelectedValue(Page::CTRL_CURSOR_TYPE), 1);
    EXPECT_EQ(SelectedValue(Page::CTRL_HEART_BEAT), 6);
    EXPECT_EQ(SelectedValue(Page::CTRL_AORTA), 7);
    EXPECT_STREQ(Widget<UComboBox>(Page::CTRL_AORTA)->GetString(Widget<UComboBox>(Page::CTRL_AORTA)->GetCurSel()),
                 "Renal");
    EXPECT_EQ(SelectedValue(Page::CTRL_FOLLICLE_METHOD), 3);
    EXPECT_EQ(SelectedValue(Page::CTRL_ICA), 5);
    EXPECT_EQ(SelectedValue(Page::CTRL_CCA), 1);
    // The left-ventricle method counts from 1 as the positions do, so the stored 3 is position 3
    // with no shift.
    EXPECT_EQ(Widget<UGroupBox>(Page::CTRL_LV_METHOD)->GetCurSel(), 3);
    // Sizes count from 0, radio positions from 1.
    EXPECT_EQ(Widget<UGroupBox>(Page::CTRL_FONT_SIZE)->GetCurSel(), 2);
    // The stored arrow size 2 stands at position 3, just as font size 1 stands at position 2
    // above.
    EXPECT_EQ(Widget<UGroupBox>(Page::CTRL_ARROW_SIZE)->GetCurSel(), 3);
    EXPECT_TRUE(Widget<UCheckBox>(Page::CTRL_SHOW_LINE)->GetChecked());
    EXPECT_FALSE(Widget<UCheckBox>(Page::CTRL_VELOCITY_ABS)->GetChecked());
    EXPECT_TRUE(Widget<UCheckBox>(Page::CTRL_CLEAR_COMMENT)->GetChecked());
    EXPECT_FALSE(Widget<UCheckBox>(Page::CTRL_CLEAR_BODYMARK)->GetChecked());
    EXPECT_TRUE(Widget<UCheckBox>(Page::CTRL_VOICE_COMMENT)->GetChecked());
    // The residual-urine combo is never filled; the kept tags are loaded.
    EXPECT_EQ(Widget<UComboBox>(Page::CTRL_URINE_METHOD)->GetCount(), 0);
    // These fields have no control on the form. They must still be loaded, since saving writes
    // them back and would otherwise overwrite the stored values.
    EXPECT_EQ(m_pPage->GetParamData().nValue1003, 0x00FF00);
    EXPECT_EQ(m_pPage->GetParamData().nValue1017, 2);
    EXPECT_EQ(m_pPage->GetAppParam().nArrowSize, 2);
}

// Keeps an entry's position apart from the value it stores, because the two often differ:
// "SupraRenal" is at position 1 and stores 6.
struct ComboCase
{
    Page::Ctrl eCtrl;
    int nTag;
    int nIndex;
    const char* szText;
    int nStored;
};

// The aorta is tried at three positions because its list is not sorted by value: positions 1, 4
// and 6 store 6, 1 and 5. A page that stored the position, or the position plus one, would fail on
// them.
TEST_F(ParamConfigPageTest, AChoiceStoresItsEntrysValueAndReadsBackAtItsPosition)
{
    const std::vector<ComboCase> cases = {
        {Page::CTRL_CURSOR_TYPE, 1001, 1, "Number", 1},     {Page::CTRL_CURSOR_SIZE, 1002, 2, "Small", 2},
        {Page::CTRL_HEART_BEAT, 1007, 4, "5", 5},           {Page::CTRL_FOLLICLE_METHOD, 1018, 0, "one dist", 1},
        {Page::CTRL_ICA, 1031, 2, "Far#1", 1},              {Page::CTRL_CCA, 1032, 4, "Max", 5},
        {Page::CTRL_RENAL, 1033, 0, "Prox", 3},             {Page::CTRL_AORTA, 1034, 1, "SupraRenal", 6},
        {Page::CTRL_AORTA, 1034, 4, "Far#1", 1},            {Page::CTRL_AORTA, 1034, 6, "Max", 5},
    };
    for (const ComboCase& c : cases)
    {
        SCOPED_TRACE(c.szText);
        MakePage();
        auto* p_combo = Widget<UComboBox>(c.eCtrl);
        // Stops before an entry past the end is read, should a list be shorter than the case
        // expects.
        ASSERT_GT(p_combo->GetCount(), c.nIndex);
        EXPECT_STREQ(p_combo->GetString(c.nIndex), c.szText);
        Choose(c.eCtrl, c.nIndex);
        m_pPage->OnSave();
        EXPECT_EQ(Stored(c.nTag), std::to_string(c.nStored) + "\n");
        // The new page must find the position from the stored value, the reverse of the way the
        // choice took.
        MakePage();
        EXPECT_EQ(Widget<UComboBox>(c.eCtrl)->GetCurSel(), c.nIndex);
    }
}

struct SwitchCase
{
    const char* szName;
    Page::Ctrl eCtrl;
    int nTag;
};

TEST_F(ParamConfigPageTest, EachSwitchAndRadioGroupIsStoredUnderItsTag)
{
    const std::vector<SwitchCase> checks = {
        {"cursor line", Page::CTRL_SHOW_LINE, 1008},
        {"ellipse cross line", Page::CTRL_SHOW_ELLIPSE, 1009},
        {"results with their caliper", Page::CTRL_COHERENT, 1014},
        {"absolute velocity", Page::CTRL_VELOCITY_ABS, 1026},
        {"clear comments", Page::CTRL_CLEAR_COMMENT, kAppTagBase + 5},
        {"clear body mark", Page::CTRL_CLEAR_BODYMARK, kAppTagBase + 6},
        {"voice comment", Page::CTRL_VOICE_COMMENT, kAppTagBase + 7},
        {"input method association", Page::CTRL_IME_ASSOCIATION, kAppTagBase + 8},
    };
    for (const SwitchCase& c : checks)
    {
        SCOPED_TRACE(c.szName);
        MakePage();
        // Each case starts from what the box shows and first checks that the presets agree. The
        // same steps then test switching off, as for tag 1008 that starts at 1, and switching on,
        // as for tag 2008 that starts at 0.
        const bool b_before = Widget<UCheckBox>(c.eCtrl)->GetChecked();
        EXPECT_EQ(Stored(c.nTag), b_before ? "1\n" : "0\n");
        Toggle(c.eCtrl);
        m_pPage->OnSave();
        EXPECT_EQ(Stored(c.nTag), b_before ? "0\n" : "1\n");
        MakePage();
        EXPECT_EQ(Widget<UCheckBox>(c.eCtrl)->GetChecked(), !b_before);
    }
    // Position and stored value are listed separately because the groups count differently: method
    // position 4 stores 4, while font position 3 stores 2 and arrow position 1 stores 0.
    const struct
    {
        Page::Ctrl eCtrl;
        int nPosition;
        int nTag;
        int nStored;
    } radios[] = {{Page::CTRL_LV_METHOD, 4, 1019, 4},
                  {Page::CTRL_FONT_SIZE, 3, kAppTagBase + 3, 2},
                  {Page::CTRL_ARROW_SIZE, 1, kAppTagBase + 4, 0}};
    for (const auto& r : radios)
    {
        SCOPED_TRACE(r.nTag);
        MakePage();
        PickRadio(r.eCtrl, r.nPosition);
        m_pPage->OnSave();
        EXPECT_EQ(Stored(r.nTag), std::to_string(r.nStored) + "\n");
        MakePage();
        EXPECT_EQ(Widget<UGroupBox>(r.eCtrl)->GetCurSel(), r.nPosition);
    }
}

TEST_F(ParamConfigPageTest, AStoredValueNoChoiceHoldsShowsTheFirstEntryAndStaysUntilPicked)
{
    // Neither 7 nor the 42 below is the value of any entry in its list. The combo then shows
    // position 0, but the parameter keeps the loaded number, and a save without a pick must write
    // that number back.
    Store(1001, 7);
    Store(1033, 42);
    Store(1030, 2);
    Store(1010, 77);
    Store(1005, 0x123456);
    MakePage();
    EXPECT_EQ(Widget<UComboBox>(Page::CTRL_CURSOR_TYPE)->GetCurSel(), 0);
    EXPECT_EQ(Widget<UComboBox>(Page::CTRL_RENAL)->GetCurSel(), 0);
    EXPECT_EQ(m_pPage->GetParamData().nResidualUrineMethod, 2);
    m_pPage->OnSave();
    EXPECT_EQ(Stored(1001), "7\n");
    EXPECT_EQ(Stored(1033), "42\n");
    // The residual-urine method and the kept values are loaded and saved
    // though never shown.
    EXPECT_EQ(Stored(1030), "2\n");
    EXPECT_EQ(Stored(1010), "77\n");
    EXPECT_EQ(Stored(1005), std::to_string(0x123456) + "\n");
    // A real pick ends the protection of the unknown value: position 1 of the renal list holds 2,
    // which replaces the 42.
    Choose(Page::CTRL_RENAL, 1);
    m_pPage->OnSave();
    EXPECT_EQ(Stored(1033), "2\n");
}

TEST_F(ParamConfigPageTest, APositionBeyondTheChoicesIsReportedAndStoresNothing)
{
    // The stored 1 is neither the first entry nor the default, so a handler that fell back to
    // either would be noticed.
    Store(1002, 1);
    MakePage();
    // The list ends at position 2, so 3 is the first one past it. The -1 has to be reported too,
    // although the reported expression taken alone would hold for it.
    for (short n_index : {3, 99, -1})
    {
        // Reports are cleared on each pass, so the count of one belongs to this position alone.
        m_Asserts.Clear();
        UChildMessage mail{IdOf(Page::CTRL_CURSOR_SIZE), UComboBox::MAIL_ITEM_CHOSEN, n_index, 0, 0};
        // The handler returns true even for a bad position: the mail was meant for it and is used
        // up, and the parameter stays as it was.
        EXPECT_TRUE(m_pPage->OnListItemSelectedMsg(&mail)) << n_index;
        EXPECT_EQ(m_pPage->GetParamData().nCursorSize, 1) << n_index;
        EXPECT_EQ(std::count(m_Asserts.Reported().begin(), m_Asserts.Reported().end(),
                             std::string("n_index < (int)item_preset_val.size()")),
                  1)
            << n_index;
    }
    // Mail of a widget that is no combo is not this handler's.
    UChildMessage other{IdOf(Page::CTRL_SHOW_LINE), UComboBox::MAIL_ITEM_CHOSEN, 0, 0, 0};
    EXPECT_FALSE(m_pPage->OnListItemSelectedMsg(&other));
    m_pPage->OnSave();
    EXPECT_EQ(Stored(1002), "1\n");
}

TEST_F(ParamConfigPageTest, ChoiceListsAreTheTablesAndNoComboHasNone)
{
    Page::ChoiceList lst;
    Page::GetPresetStridSet(Page::CTRL_AORTA, lst);
    // The order is part of the expectation, because a combo position is an index into this list.
    const Page::ChoiceList aorta = {{3, "Prox"}, {6, "SupraRenal"}, {7, "Renal"}, {2, "Mid"},
                                    {1, "Far#1"}, {4, "None"},       {5, "Max"}};
    EXPECT_EQ(lst, aorta);
    Page::GetPresetStridSet(Page::CTRL_URINE_METHOD, lst);
    // The same list object is passed again, so this also shows that a call replaces the earlier
    // content and does not append to it. The residual-urine choices exist although the page leaves
    // that combo empty.
    EXPECT_EQ(lst, (Page::ChoiceList{{1, "Dietz"}, {2, "Haylen"}}));
    Page::GetPresetStridSet(Page::CTRL_HEART_BEAT, lst);
    ASSERT_EQ(lst.size(), 8u);
    EXPECT_EQ(lst.front(), (std::pair<int32_t, std::string>{1, "1"}));
    m_Asserts.Clear();
    // A control without choices gives an empty list and one report, so the entries left from the
    // call before must be gone.
    Page::GetPresetStridSet(Page::CTRL_SHOW_LINE, lst);
    EXPECT_TRUE(lst.empty());
    EXPECT_EQ(m_Asserts.Reported(), std::vector<std::string>{"false"});
}

struct PackageCase
{
    const char* szName;
    std::set<std::string> setMissing;
    bool bFollicle;
    bool bLeftVentricle;
};

TEST_F(ParamConfigPageTest, GroupsAreShownOnlyWithTheirPackagesAndResidualUrineNever)
{
    const std::vector<PackageCase> cases = {
        {"every package", {}, true, true},
        {"no gynaecology", {"Gynecological Package"}, false, true},
        {"no cardiac", {"Cardiac Package"}, true, false},
        {"neither", {"Gynecological Package", "Cardiac Package"}, false, false},
    };
    for (const PackageCase& c : cases)
    {
        SCOPED_TRACE(c.szName);
        // Must be set before the page is made, since the page is checked as it stands after its
        // construction. The registered accessor sees the new set through its pointer.
        m_setMissing = c.setMissing;
        MakePage();
        EXPECT_EQ(Widget<UWidget>(Page::CTRL_FOLLICLE_GROUP)->GetCanBeVisible(), c.bFollicle);
        EXPECT_EQ(Widget<UWidget>(Page::CTRL_LV_METHOD)->GetCanBeVisible(), c.bLeftVentricle);
        EXPECT_FALSE(Widget<UWidget>(Page::CTRL_URINE_GROUP)->GetCanBeVisible());
        // Hidden for good: showing the page again does not bring them back.
        Widget<UWidget>(Page::CTRL_URINE_GROUP)->Show();
        EXPECT_FALSE(Widget<UWidget>(Page::CTRL_URINE_GROUP)->IsVisible());
    }
}

// Pairs a change with the number of reports one save should cause. The change receives the fixture
// as an argument because the table is built before any page of its loop exists.
struct NotifyCase
{
    const char* szName;
    std::function<void(ParamConfigPageTest*)> change;
    int nNotified;
};

TEST_F(ParamConfigPageTest, TheHostIsToldOnlyWhenANotifyingValueChanged)
{
    const std::vector<NotifyCase> cases = {
        {"nothing", [](ParamConfigPageTest*) {}, 0},
        {"left-ventricle method", [](ParamConfigPageTest* t) { t->PickRadio(Page::CTRL_LV_METHOD, 2); }, 0},
        {"display switches",
         [](ParamConfigPageTest* t) {
             t->Toggle(Page::CTRL_SHOW_LINE);
             t->Toggle(Page::CTRL_SHOW_ELLIPSE);
             t->Toggle(Page::CTRL_VELOCITY_ABS);
             t->Choose(Page::CTRL_CURSOR_TYPE, 1);
         },
         0},
        {"follicle method", [](ParamConfigPageTest* t) { t->Choose(Page::CTRL_FOLLICLE_METHOD, 0); }, 1},
        {"aorta position", [](ParamConfigPageTest* t) { t->Choose(Page::CTRL_AORTA, 1); }, 1},
        {"a choice of the loaded value", [](ParamConfigPageTest* t) { t->Choose(Page::CTRL_ICA, 4); }, 0},
    };
    for (const NotifyCase& c : cases)
    {
        SCOPED_TRACE(c.szName);
        MakePage();
        // Cleared after the page is built, so anything counted during construction is left out and
        // the number belongs to this save.
        m_nNotified = 0;
        c.change(this);
        m_pPage->OnSave();
        EXPECT_EQ(m_nNotified, c.nNotified);
        // Put the stored values back for the next case.
        m_pPage.reset();
        // Only the DB_INT tags are put back. The switches keep what the case left them at, so a
        // later case must not depend on their state.
        for (const UPresetItemDef& def : ParamDefs())
            if (def.GetType() == DB_INT)
                Store(def.GetId(), *static_cast<const int32_t*>(def.GetDefaultValue()));
    }
    MakePage();
    m_nNotified = 0;
    // Nothing has changed since loading, so neither save may report. The second would show a page
    // whose first save left its values looking different from the loaded ones.
    m_pPage->OnSave();
    m_pPage->OnSave();
    EXPECT_EQ(m_nNotified, 0);
}

TEST_F(ParamConfigPageTest, SavingSwitchesIntelligentInputWithTheBoxsState)
{
    MakePage();
    m_pPage->OnSave();
    // The state is sent even when nothing was changed, so each save adds one entry here.
    EXPECT_EQ(m_Ime.vecStates, (std::vector<long long>{0}));
    // The box's own handler only takes its mail; the state is read on save.
    Toggle(Page::CTRL_IME_ASSOCIATION);
    EXPECT_FALSE(m_pPage->GetAppParam().bImeAssociation);
    m_pPage->OnSave();
    EXPECT_TRUE(m_pPage->GetAppParam().bImeAssociation);
    EXPECT_EQ(m_Ime.vecStates, (std::vector<long long>{0, 1}));
    EXPECT_EQ(Stored(kAppTagBase + 8), "1\n");
    // The box is changed without any mail to the page, and the save still sends and stores 0. This
    // shows that the box itself is read at that moment.
    Widget<UCheckBox>(Page::CTRL_IME_ASSOCIATION)->SetChecked(false);
    m_pPage->OnSave();
    EXPECT_EQ(m_Ime.vecStates.back(), 0);
    EXPECT_EQ(Stored(kAppTagBase + 8), "0\n");
}

TEST_F(ParamConfigPageTest, FactoryValuesReplaceTheParametersOnlyAfterYes)
{
    // The factory presets: the defaults as the session wrote them.
    const std::string str_factory = m_Presets.Service()->GetFactoryFile();
    // copy_file does not create missing directories, so the folder has to exist first. The copy
    // must also come before the values below are stored, or the factory file would hold them in
    // place of the defaults.
    std::filesystem::create_directories(std::filesystem::path(str_factory).parent_path());
    std::filesystem::copy_file(m_Presets.Service()->GetCurrentFile(), str_factory,
                               std::filesystem::copy_options::overwrite_existing);
    // Each value is moved off its default, 3 to 1, 5 to 3 and 1 to 0, so that a restored value can
    // be told from one that was left alone.
    Store(1018, 1);
    Store(1031, 3);
    Store(kAppTagBase + 3, 0);
    const std::string kQuestion =
        "This option will cover current data,are you sure continue?|Confirm|Yes#01|No#01";

    // Answering no must leave both the loaded parameters and the stored ones unchanged, and the
    // question must have been asked exactly once.
    m_bYes = false;
    MakePage();
    m_pPage->RestoreFactoryData();
    EXPECT_EQ(m_vecPrompts, std::vector<std::string>{kQuestion});
    EXPECT_EQ(m_pPage->GetParamData().nFollicleVolMethod, 1);
    EXPECT_EQ(Stored(1018), "1\n");

    m_bYes = true;
    m_pPage->RestoreFactoryData();
    EXPECT_EQ(m_vecPrompts.size(), 2u);
    // The values are back in memory and in the presets without any call of OnSave, so restoring
    // also stores them.
    EXPECT_EQ(m_pPage->GetParamData().nFollicleVolMethod, 3);
    EXPECT_EQ(m_pPage->GetParamData().nICAPosition, 5);
    EXPECT_EQ(Stored(1018), "3\n");
    EXPECT_EQ(Stored(1031), "5\n");
    // The application parameters and the controls stay.
    EXPECT_EQ(m_pPage->GetAppParam().nFontSize, 0);
    EXPECT_EQ(Stored(kAppTagBase + 3), "0\n");
    // The combo still shows the value loaded before the restore, while the parameter behind it is
    // already 3.
    EXPECT_EQ(SelectedValue(Page::CTRL_FOLLICLE_METHOD), 1);
}

TEST_F(ParamConfigPageTest, WithoutAHostTagTheApplicationParametersStayAsTheyAre)
{
    // Has to happen before the page is made, because the tags are needed while it loads. TearDown
    // registering null once more does no harm.
    UMeasIdConvertAccessorMng::Instance()->RegisterAccessor(nullptr);
    MakePage();
    // Stored 1 and 1 under the tags the host would name: not read.
    EXPECT_EQ(m_pPage->GetAppParam().nFontSize, 0);
    EXPECT_FALSE(m_pPage->GetAppParam().bVoiceCommentEnabled);
    Toggle(Page::CTRL_CLEAR_BODYMARK);
    // The change is held in the page's memory, but with no tag to store it under the saved value
    // remains the default 0.
    EXPECT_TRUE(m_pPage->GetAppParam().bClearBodyMark);
    m_pPage->OnSave();
    EXPECT_EQ(Stored(kAppTagBase + 6), "0\n");
    // The measurement parameters are still saved.
    EXPECT_EQ(Stored(1007), "2\n");
}
} // namespace
