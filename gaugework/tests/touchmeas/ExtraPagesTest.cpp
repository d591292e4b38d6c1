// The extra measurement touch pages: their assistants' pages and extends
// across an end, the layout files (the result-window switch, popping-list
// buttons, picture areas, unreadable positions), the function titles, the
// exit buttons, the pelvic-floor and V-Mapping extends, and a page folder
// or layout file that is missing.

#include "TouchMeasScene.h"

#include "IdRecorder.h"
#include "ScopedAssertRecorder.h"
#include "UAbstractTouchPadPageCreator.h"
#include "UCmdBottomButton.h"
#include "UCopyPictureUserDel.h"
#include "UDisplayFilterToStr.h"
#include "UEnvironmentConfig.h"
#include "UFuncDesc.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UImageDevice.h"
#include "UPainter.h"
#include "URegion.h"
#include "UMail.h"
#include "UMeasParamMng.h"
#include "UMeasTouchPadExitButton.h"
#include "UMeasTouchPadExtendPF.h"
#include "UMeasTouchPadExtendVMapping.h"
#include "UMeasTouchPadPagePanel.h"
#include "UMeasTouchPadPagesAssistant.h"
#include "UMeasTouchPageExtend.h"
#include "UMeasTouchPageRequest.h"
#include "UMeasWidgetInfoPreprocessTool.h"
#include "UMeasWidgetInfoPreprocessToolInterface.h"
#include "UNewWidgetInfo.h"
#include "UPopingListBottomButton.h"
#include "URect.h"
#include "USeekScreenToStr.h"
#include "USideToStr.h"
#include "UTouchMeasResultWindowOnOffButtonFunc.h"
#include "UTouchPadButtonUIDel.h"
#include "UTouchPadFunctionAssistantManager.h"
#include "UTouchPadPageCreatorFactory.h"
#include "UTouchPadPageTab.h"
#include "UTouchPadPagesManager.h"
#include "UTouchPadShadowActionManager.h"
#include "UUiQueue.h"
#include "UMeasTouchPadExtendFLC.h"
#include "UWidgetBuildFactory.h"
#include "UWidgetCreatorT.h"
#include "WidgetMessages.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

using namespace touchmeas_test;

namespace
{
// The size ConstructedPage gives to a panel. The background and V-Mapping content checks expect
// these same numbers back.
constexpr int kPageW = 1536, kPageH = 918;
// Message numbers for the mouse button going down and up, used wherever a test presses a page
// button.
constexpr int kPageMouseDown = 0x1001035;
constexpr int kPageMouseUp = 0x1001036;

// An extra-page assistant whose page list the test can read.
class ProbedAssistant : public UMeasTouchPadPagesAssistant
{
public:
    using UMeasTouchPadPagesAssistant::UMeasTouchPadPagesAssistant;
    // Returns the live list by reference, so a test sees pages come and go as the assistant is
    // entered and left.
    std::vector<UPageAndTabItem>& Pages() { return PagesList(); }
};

// Collects the children of the wanted type or a subclass of it. ForEach takes a plain function
// with a context pointer, so the vector passes through void and is cast back inside.
template <class T> std::vector<T*> KidsOf(UObjectData* parent)
{
    std::vector<T*> out;
    parent->ForEach(
        [](UObjectData* child, void* data) {
            if (T* typed = dynamic_cast<T*>(child))
                static_cast<std::vector<T*>*>(data)->push_back(typed);
        },
        &out);
    return out;
}

// The extra-page requests posted to the subscribers, taken out of the
// mailbox (the payloads become the caller's); the rest stay.
std::vector<UMeasTouchPageRequest*> TakePageRequests()
{
    std::vector<UMeasTouchPageRequest*> out;
    // Foreign messages are kept aside and put back after the loop. Putting them back inside it
    // would let Get fetch them again, and the loop would not end.
    std::vector<UMessage> others;
    UMessage msg{};
    while (UMail::TheMailBox.Get(msg))
    {
        // The receiver -10 is compared as an unsigned 32-bit value widened to 64 bits, that is
        // 4294967286. A plain -10 would be sign-extended and would not match.
        if (msg.Message == UMeasTouchPadPagePanel::MSG_TOUCH_PAGE_EVENT && msg.Receiver == static_cast<int64_t>(static_cast<uint32_t>(-10)) &&
            msg.WParam == UMeasTouchPadPagePanel::EVENT_PAGE_REQUEST)
            out.push_back(reinterpret_cast<UMeasTouchPageRequest*>(static_cast<intptr_t>(msg.LParam)));
        else
            others.push_back(msg);
    }
    for (const UMessage& m : others)
        UMail::TheMailBox.Put(m);
    return out;
}

// Empties the UI queue and returns the events in the order they came out. It is also called for
// the emptying alone, to drop old events before a press.
std::vector<UStandardUi> TakeUiEvents()
{
    std::vector<UStandardUi> out;
    UStandardUi ui{};
    while (UUiQueue::GetUi1(&ui))
        out.push_back(ui);
    return out;
}

// Calls the two handlers directly, without hit testing. The point 5, 5 lies inside the 60 by 60
// buttons, and down and up fall on the same spot, so it counts as a click.
void PressPageButton(UWidget* button)
{
    UMessage down = WidgetMessages::Mouse(kPageMouseDown, 5, 5);
    UMessage up = WidgetMessages::Mouse(kPageMouseUp, 5, 5);
    button->MouseLBDown(&down);
    button->MouseLBUp(&up);
}

// Notes what the page's layout builder made.
class CreatedSink : public UMeasWidgetInfoPreprocessToolInterface
{
public:
    struct Made
    {
        std::string type;
        std::string title;
        // Borrowed: the widget belongs to the page, so it may be read while that page stands and
        // not after Leave.
        UGraphObject* widget;
    };
    void OnWidgetCreated(const UString& type, const UString& title, UGraphObject* widget) override
    {
        // Entries are in the order of creation, which lets the layout test address them by index.
        made.push_back({type.CStr(), title.CStr(), widget});
    }
    std::vector<Made> made;
};

// Makes the V-Mapping content as a child of the page, noting the rectangle.
class RecordingVMappingCreator : public UAbstractTouchPadPageCreator
{
public:
    // The vector stays with the caller. The creator remains registered until TearDown resets the
    // factory, by which time the test's local vector is gone, but it is touched solely when page
    // content is made.
    explicit RecordingVMappingCreator(std::vector<URect>* rects) : m_pRects(rects) {}
    // The V-Mapping extend finds its creator by this name, so it has to be the extend's own
    // constant.
    std::string GetCreatorName() override { return UMeasTouchPadExtendVMapping::kCreatorName; }
    void CreatePageContent(UGraphObject* parent, const URect& rect) override
    {
        m_pRects->push_back(rect);
        // The id 4711 is the test's mark: finding a child with it on the panel proves that the
        // content was made there.
        new UWidget(parent, 4711, static_cast<short>(rect.Left()), static_cast<short>(rect.Top()), 10, 10);
    }

private:
    std::vector<URect>* m_pRects;
};

class ExtraPagesTest : public TouchMeasScene
{
protected:
    void SetUp() override
    {
        TouchMeasScene::SetUp();
        // The flag is global to the process, so its old value is kept and put back in TearDown.
        m_bSavedBack = RudevUrudev::s_IsBackZuvavir;
        RudevUrudev::s_IsBackZuvavir = false;
        // These managers and factories are shared by the whole process. Resetting them here gives
        // each test a fresh start even after one that broke off.
        UTouchPadPagesManager::Release();
        UTouchPadShadowActionManager::ResetForTesting();
        UTouchPadFunctionAssistantManager::ResetForTesting();
        UTouchPadPageCreatorFactory::Instance()->ResetForTesting();
        // The layout files name their widgets by class; these three creators are what those names
        // resolve to.
        UWidgetBuildFactory* p_factory = UWidgetBuildFactory::Instance();
        p_factory->RegisterWidgetCreator(UString("UWidget"), new UWidgetCreatorT<UWidget>);
        p_factory->RegisterWidgetCreator(UString("UCmdBottomButton"), new UWidgetCreatorT<UCmdBottomButton>);
        p_factory->RegisterWidgetCreator(UString("UPopingListBottomButton"),
                                         new UWidgetCreatorT<UPopingListBottomButton>);
        // The result window counts as on unless a test says otherwise.
        UMeasParamMng::GetInstance()->SetResultWinState(true);
    }
    void TearDown() override
    {
        // The pages manager goes first, while the factories and function tables its pages were
        // built with still exist.
        UTouchPadPagesManager::Release();
        UWidgetBuildFactory* p_factory = UWidgetBuildFactory::Instance();
        p_factory->UnRegisterWidgetCreator(UString("UWidget"));
        p_factory->UnRegisterWidgetCreator(UString("UCmdBottomButton"));
        p_factory->UnRegisterWidgetCreator(UString("UPopingListBottomButton"));
        UTouchPadPageCreatorFactory::Instance()->ResetForTesting();
        UTouchPadFunctionAssistantManager::ResetForTesting();
        UTouchPadShadowActionManager::ResetForTesting();
        // Requests still in the mailbox carry heap payloads that nobody else will take, so they
        // are fetched and deleted here.
        for (UMeasTouchPageRequest* p : TakePageRequests())
            delete p;
        RudevUrudev::s_IsBackZuvavir = m_bSavedBack;
        TouchMeasScene::TearDown();
    }

    // The page folder becomes the test layouts' (or stays unset).
    void UsePageFolder(bool b_set, const std::string& str_dir = std::string(TEST_DATA_DIR) + "/touchmeas/pages")
    {
        const std::string str_ini = m_folder.File("envconfig.ini");
        std::string str_text;
        {
            std::ifstream in(str_ini);
            // Reading up to a null character takes in the whole text file with one call, since the
            // file contains none.
            std::getline(in, str_text, '\0');
        }
        // Added behind the text already there, so the scene's other settings stay in force. With
        // b_set false the file is written back unchanged.
        if (b_set)
            str_text += "MeasTouchPageDir=" + str_dir + "\n";
        {
            std::ofstream out(str_ini);
            out << str_text;
        }
        // Bound after the inner block has closed the output stream; before that the new line might
        // not have reached the file.
        UEnvironmentConfig::GetInstance()->BindProfileFile(str_ini.c_str());
    }

    // The manager gets the assistant and returns an id, which is kept under the page kind for
    // Enter and Leave. Both therefore need a registered assistant. Registering a kind again
    // overwrites the old id.
    ProbedAssistant* Register(int32_t n_kind)
    {
        auto* p = new ProbedAssistant(n_kind);
        m_nIds[n_kind] = UTouchPadPagesManager::Instance()->RegisterTouchPadPagesAssistant(p);
        return p;
    }
    void Enter(ProbedAssistant* p)
    {
        // The assistant is prepared before the manager is asked to show it; a test that does not
        // use this helper has to keep the same order.
        p->PrepareEntry();
        UTouchPadPagesManager::Instance()->RequestEntry(m_nIds[p->GetPageKind()], ShareDisplayMode);
    }
    // Ends the pages but leaves the assistant registered, so Enter may follow again on the same
    // object.
    void Leave(ProbedAssistant* p) { UTouchPadPagesManager::Instance()->RequestExit(m_nIds[p->GetPageKind()], true); }

    // The assistant's page, placed on the touch panel and constructed as
    // the tab widget does when it first shows it.
    UMeasTouchPadPagePanel* ConstructedPage(ProbedAssistant* p)
    {
        // Anything but exactly one page gives null, as does a page of another class, so callers
        // check the result before using it.
        if (p->Pages().size() != 1)
            return nullptr;
        auto* p_panel = dynamic_cast<UMeasTouchPadPagePanel*>(p->Pages()[0].GetPage());
        if (p_panel == nullptr)
            return nullptr;
        // Parent and size are set before Construct, because the background takes the panel's width
        // and height while it is built.
        p_panel->ResetParent(TouchAppLayer());
        p_panel->SetWidth(kPageW);
        p_panel->SetHeight(kPageH);
        p_panel->Construct();
        return p_panel;
    }

    template <class T> static std::vector<T*> Below(UGraphObject* root) { return KidsOf<T>(root); }

    // From page kind to the id the pages manager gave out.
    std::map<int32_t, int> m_nIds;
    bool m_bSavedBack = false;
};

// Runs the same assistant through two rounds. Page and extend are made on entry, the extend is
// built when its page is constructed, and both go when the page is left.
TEST_F(ExtraPagesTest, EachEntryAfterAnEndWorksOnANewPageAndExtend)
{
    UsePageFolder(true);
    ProbedAssistant* p = Register(UMeasTouchPadPagesAssistant::PAGE_FLC);
    // Registering alone makes no extend.
    EXPECT_EQ(p->GetOwnExtend(), nullptr);
    Enter(p);
    ASSERT_EQ(p->Pages().size(), 1U);
    auto* p_tab = dynamic_cast<UTouchPadPageTab*>(p->Pages()[0].GetTab());
    ASSERT_NE(p_tab, nullptr);
    EXPECT_EQ(p_tab->GetFuncId(), 1002851);
    EXPECT_STREQ(p_tab->GetCaption(), "Keen FLC");
    EXPECT_EQ(p->GetGestureConverType(), 1);
    EXPECT_TRUE(p_tab->GetTransparentToParent());
    EXPECT_FALSE(p_tab->GetForcePaintBackGround());
    UMeasTouchPadPagePanel* p_first = ConstructedPage(p);
    ASSERT_NE(p_first, nullptr);
    ASSERT_NE(p->GetOwnExtend(), nullptr);
    EXPECT_TRUE(p->GetOwnExtend()->IsBuilt());
    // The follicle page is asked for with a low priority; once its layout has been built, it
    // stands at normal.
    EXPECT_EQ(p->GetDisplayPriority(), TouchPadPagesPriority_Normal);

    Leave(p);
    EXPECT_TRUE(p->Pages().empty());
    // The panel went and took its extend with it.
    EXPECT_EQ(p->GetOwnExtend(), nullptr);
    // The tool must let go of the extend as well, or it would keep the address of a deleted
    // object.
    EXPECT_EQ(p->GetPreprocessTool()->GetExtendInterface(), nullptr);

    Enter(p);
    ASSERT_EQ(p->Pages().size(), 1U);
    ASSERT_NE(p->GetOwnExtend(), nullptr);
    // A new extend: not built until its own page is constructed.
    EXPECT_FALSE(p->GetOwnExtend()->IsBuilt());
    ASSERT_NE(ConstructedPage(p), nullptr);
    EXPECT_TRUE(p->GetOwnExtend()->IsBuilt());
    Leave(p);
}

// The pages are entered but not constructed, so this shows what entry alone decides: tab, function
// id, class of extend and priority. Both kinds are in at the same time.
TEST_F(ExtraPagesTest, TabsAndExtendsByKind)
{
    ProbedAssistant* p_pelvic = Register(UMeasTouchPadPagesAssistant::PAGE_PELVIC);
    ProbedAssistant* p_vmap = Register(UMeasTouchPadPagesAssistant::PAGE_VMAPPING);
    Enter(p_pelvic);
    Enter(p_vmap);
    ASSERT_EQ(p_pelvic->Pages().size(), 1U);
    ASSERT_EQ(p_vmap->Pages().size(), 1U);
    EXPECT_EQ(p_pelvic->Pages()[0].GetTab()->GetFuncId(), 1001942);
    EXPECT_EQ(p_vmap->Pages()[0].GetTab()->GetFuncId(), 1002745);
    EXPECT_STREQ(p_vmap->Pages()[0].GetTab()->GetCaption(), "V-Mapping");
    EXPECT_NE(dynamic_cast<UMeasTouchPadExtendPF*>(p_pelvic->GetOwnExtend()), nullptr);
    EXPECT_NE(dynamic_cast<UMeasTouchPadExtendVMapping*>(p_vmap->GetOwnExtend()), nullptr);
    // The V-Mapping page is asked for with a high priority, the others
    // with a low one.
    EXPECT_EQ(p_vmap->GetDisplayPriority(), TouchPadPagesPriority_High);
    EXPECT_TRUE(p_vmap->IsCanBeEnterSuspendState());
    EXPECT_EQ(p_pelvic->GetDisplayPriority(), TouchPadPagesPriority_Low);
    Leave(p_pelvic);
    Leave(p_vmap);
}

// Kind 7 has no page of its own. The recorder takes in the assertions this raises, so the test can
// go on to check that neither a page nor an extend was made.
TEST_F(ExtraPagesTest, AnUnknownKindGetsNoPage)
{
    ScopedAssertRecorder asserts;
    ProbedAssistant* p = Register(7);
    p->PrepareEntry();
    UTouchPadPagesManager::Instance()->RequestEntry(m_nIds[7], ShareDisplayMode);
    EXPECT_TRUE(p->Pages().empty());
    EXPECT_EQ(p->GetOwnExtend(), nullptr);
    // Must hold before the first report is read; an empty list would be indexed otherwise.
    ASSERT_GE(asserts.Count(), 2U);
    EXPECT_EQ(asserts.Reported()[0], "false");
}

// Follows one layout file from its path to the finished widgets. The sink hears of each widget as
// it is made, and the later checks look those widgets up in the sink by their position in the
// file.
TEST_F(ExtraPagesTest, TheLayoutFileIsBuiltThroughTheMeasurementTool)
{
    UsePageFolder(true);
    ProbedAssistant* p = Register(UMeasTouchPadPagesAssistant::PAGE_FLC);
    Enter(p);
    // The path is the configured folder plus a file name that depends on the page kind.
    const std::string str_expected = std::string(TEST_DATA_DIR) + "/touchmeas/pages/ModeKeenFLC.xml";
    EXPECT_EQ(std::string(p->GetLayoutFilePath().CStr()), str_expected);
    ASSERT_EQ(p->Pages().size(), 1U);
    CreatedSink sink;
    // Set after entry and before construction: the widgets are made during Construct, and a sink
    // set later would hear of none of them.
    p->GetPreprocessTool()->SetExtendInterface(&sink);
    UMeasTouchPadPagePanel* p_panel = ConstructedPage(p);
    ASSERT_NE(p_panel, nullptr);
    UGraphObject* p_root = p_panel->GetRootWidget();
    ASSERT_NE(p_root, nullptr);

    // Every description with a readable position reached the tool, the
    // type as the file wrote it; the one whose position does not read made
    // nothing.
    ASSERT_EQ(sink.made.size(), 5U);
    EXPECT_EQ(sink.made[0].type, "UWidget");
    // The blanks around the type come through as written, and the button is still made, so they do
    // not disturb the choice of class.
    EXPECT_EQ(sink.made[1].type, " UCmdBottomButton ");
    EXPECT_EQ(sink.made[1].title, "Meas_FLC_Hide");
    EXPECT_EQ(sink.made[2].title, "Meas_FLC_AdjustFrame");
    EXPECT_EQ(sink.made[3].title, "No_Such_Function");
    EXPECT_EQ(sink.made[4].title, "UMeasWidgetUseCopyPicutre");
    // "no position" is the caption of the description that cannot be placed; no child may carry
    // it.
    for (UWidget* p_child : KidsOf<UWidget>(p_root))
        EXPECT_STRNE(p_child->GetCaption(), "no position");
    // Besides the file's four widgets the follicle extend put its live
    // image box and its magnifier box on the page.
    auto* p_flc = dynamic_cast<UMeasTouchPadExtendFLC*>(p->GetOwnExtend());
    ASSERT_NE(p_flc, nullptr);
    // The two boxes of the extend are taken out by pointer, which leaves the file's own widgets:
    // six children less two are four.
    std::vector<UWidget*> vec_file_widgets;
    for (UWidget* p_child : KidsOf<UWidget>(p_root))
        if (p_child != p_flc->GetLiveBox() && p_child != p_flc->GetMagnifierBox())
            vec_file_widgets.push_back(p_child);
    EXPECT_EQ(vec_file_widgets.size(), 4U);
    EXPECT_EQ(KidsOf<UWidget>(p_root).size(), 6U);

    // The result-window switch: its own class with the button delegate.
    auto* p_switch = dynamic_cast<UTouchMeasResultWindowOnOffButtonFunc*>(sink.made[1].widget);
    ASSERT_NE(p_switch, nullptr);
    EXPECT_EQ(p_switch->Parent(), p_root);
    EXPECT_NE(dynamic_cast<UTouchPadButtonUIDel*>(p_switch->GetUIDelegate()), nullptr);

    // The popping-list buttons: the known title gets its function and
    // formatter, the unknown none; neither takes its description or
    // children, both stay where they were made.
    auto* p_frames = dynamic_cast<UPopingListBottomButton*>(sink.made[2].widget);
    auto* p_unknown = dynamic_cast<UPopingListBottomButton*>(sink.made[3].widget);
    ASSERT_NE(p_frames, nullptr);
    ASSERT_NE(p_unknown, nullptr);
    // The same id that the table of function titles gives for Meas_FLC_AdjustFrame. The title
    // leads to it, not the layout file's type.
    EXPECT_EQ(p_frames->GetFuncId(), 1000152);
    EXPECT_NE(dynamic_cast<USeekScreenToStr*>(p_frames->GetParamToStr()), nullptr);
    EXPECT_NE(p_unknown->GetFuncId(), 1000152);
    EXPECT_EQ(p_unknown->GetParamToStr(), nullptr);
    // "not applied" is the caption in the file's description; finding it here would mean that the
    // description had been applied after all.
    EXPECT_NE(std::string(p_frames->GetCaption()), "not applied");
    EXPECT_TRUE(KidsOf<UWidget>(p_frames).empty());
    EXPECT_EQ(p_frames->Parent(), p_root);
    EXPECT_EQ(p_unknown->Parent(), p_root);

    // The picture area copies its picture.
    auto* p_picture = dynamic_cast<UWidget*>(sink.made[4].widget);
    ASSERT_NE(p_picture, nullptr);
    EXPECT_NE(dynamic_cast<UCopyPictureUserDel*>(p_picture->GetUIDelegate()), nullptr);
    EXPECT_STREQ(p_picture->GetClipImgName(), "RectGenerator_Pic");
    // Transparent to its parent and still forced to paint: together these are the first case of
    // the picture painting test, in which the picture does appear.
    EXPECT_TRUE(p_picture->GetForcePaintBackGround());
    EXPECT_TRUE(p_picture->GetTransparentToParent());
    EXPECT_STREQ(p_picture->GetCaption(), "picture");

    // Background, root; no exit button for the follicle page.
    EXPECT_TRUE(KidsOf<UMeasTouchPadExitButton>(p_panel).empty());
    // The sink is a local object, so it is taken out of the tool before its address becomes
    // invalid.
    p->GetPreprocessTool()->SetExtendInterface(nullptr);
    Leave(p);
}

// The state number depends on the result window, on the button being pressed and on the mouse
// being over it. With the window off, a pressed button gives 9 under the mouse and 7 without it;
// an unpressed one under the mouse also gives 7.
TEST_F(ExtraPagesTest, TheResultWindowSwitchFollowsTheResultWindow)
{
    UMeasTouchPadPagePanel parent(0, UString(""), nullptr);
    auto* p_switch = new UTouchMeasResultWindowOnOffButtonFunc(&parent, 0, 0, 0, 60, 60);
    UMessage down = WidgetMessages::Mouse(kPageMouseDown, 5, 5);
    struct Case
    {
        bool on;
        bool sunk;
        bool mouse;
        int state;
    };
    for (const Case& c : {Case{true, true, false, 3}, Case{true, false, true, 0}, Case{false, true, true, 9},
                          Case{false, true, false, 7}, Case{false, false, true, 7}})
    {
        // A new button for each case, so a press does not carry over into the next one.
        auto* p_fresh = new UTouchMeasResultWindowOnOffButtonFunc(&parent, 0, 0, 0, 60, 60);
        // Changed after the button was made, so the state has to follow the window as it is when
        // asked and not as it was at creation.
        UMeasParamMng::GetInstance()->SetResultWinState(c.on);
        // Pressed without a release, which leaves the button down while its state is read.
        if (c.sunk)
            p_fresh->MouseLBDown(&down);
        // Set after the press, so the case's own value stands whatever the press did to it.
        p_fresh->SetHasMouse(c.mouse);
        EXPECT_EQ(p_fresh->GetWidgetState(), c.state) << c.on << c.sunk << c.mouse;
        delete p_fresh;
    }
    p_switch->SetUsable(false);
    // The last case left the window off, which would give 7; being unusable takes precedence and
    // gives 1.
    EXPECT_EQ(p_switch->GetWidgetState(), 1);
}

// A pelvic page also registers the follicle titles: seven of those and eleven pelvic ones make
// eighteen. The set does not depend on the page kind that was opened.
TEST_F(ExtraPagesTest, EveryPageRegistersAllEighteenFunctionTitles)
{
    UsePageFolder(true);
    UTouchPadFunctionAssistantManager* p_funcs = UTouchPadFunctionAssistantManager::Instance();
    p_funcs->SetCurrentScene("Meas");
    // A leftover from an earlier page. Constructing a page must clear it, and the lookup then
    // answers with id -10, the mark of an unknown title.
    p_funcs->AddPossibleFunctionDesc(UFuncDesc(5, "Stale", nullptr));
    ProbedAssistant* p = Register(UMeasTouchPadPagesAssistant::PAGE_PELVIC);
    Enter(p);
    ASSERT_NE(ConstructedPage(p), nullptr);
    // The registration leaves the current scene as it was, so lookups made afterwards still go to
    // the same table.
    EXPECT_EQ(p_funcs->GetCurrentScene(), "Meas");
    EXPECT_EQ(p_funcs->GetPossibleFunctionDesc("Stale").m_nId, -10);
    const std::vector<std::pair<const char*, int>> descs = {
        {"Meas_FLC_Save", 1002847},          {"Meas_FLC_Detect", 1002848},
        {"Meas_FLC_Setting", 1002849},       {"Meas_FLC_Hide", 1002850},
        {"Meas_FLC_AdjustFrame", 1000152},   {"Meas_FLC_Left_Right", 1000834},
        {"Meas_FLC_DisplayFilter", 1002898}, {"Meas_Pelvic_REST", 1001944},
        {"Meas_Pelvic_StartMeas", 1001952},  {"Meas_Pelvic_Edit", 1001954},
        {"Meas_Pelvic_Jump_Rest", 1001950},  {"Meas_Pelvic_Valsalva", 1001945},
        {"Meas_Pelvic_Params", 1001953},     {"Meas_Pelvic_Hide", 1001955},
        {"Meas_Pelvic_Jump_Valsalva", 1001951}, {"Meas_Pelvic_RefC1", 1002057},
        {"Meas_Pelvic_RefC2", 1002058},      {"Meas_Pelvic_RefC3", 1002059},
    };
    for (const auto& [name, id] : descs)
        EXPECT_EQ(p_funcs->GetPossibleFunctionDesc(name).m_nId, id) << name;
    // These three titles show a value and carry a formatter for it. Meas_Pelvic_Edit stands for
    // the titles that have none.
    EXPECT_NE(dynamic_cast<USeekScreenToStr*>(p_funcs->GetPossibleFunctionDesc("Meas_FLC_AdjustFrame").m_pParamToStr),
              nullptr);
    EXPECT_NE(dynamic_cast<USideToStr*>(p_funcs->GetPossibleFunctionDesc("Meas_FLC_Left_Right").m_pParamToStr),
              nullptr);
    EXPECT_NE(
        dynamic_cast<UDisplayFilterToStr*>(p_funcs->GetPossibleFunctionDesc("Meas_FLC_DisplayFilter").m_pParamToStr),
        nullptr);
    EXPECT_EQ(p_funcs->GetPossibleFunctionDesc("Meas_Pelvic_Edit").m_pParamToStr, nullptr);
    Leave(p);
}

// Two ways to have no layout: no folder configured at all, and a configured folder that does not
// exist. The page must come out the same in both.
TEST_F(ExtraPagesTest, AMissingFolderOrLayoutFileLeavesTheBackground)
{
    for (const bool b_folder : {false, true})
    {
        SCOPED_TRACE(b_folder);
        UsePageFolder(b_folder, m_folder.File("no-such-folder"));
        ProbedAssistant* p = Register(UMeasTouchPadPagesAssistant::PAGE_PELVIC);
        Enter(p);
        if (!b_folder)
        {
            EXPECT_TRUE(p->GetLayoutFilePath().IsEmpty());
        }
        UMeasTouchPadPagePanel* p_panel = ConstructedPage(p);
        ASSERT_NE(p_panel, nullptr);
        EXPECT_EQ(p_panel->GetRootWidget(), nullptr);
        const std::vector<UWidget*> children = KidsOf<UWidget>(p_panel);
        // One child, the background, and so neither layout content nor an exit button.
        ASSERT_EQ(children.size(), 1U);
        EXPECT_EQ(children[0]->GetWidth(), kPageW);
        EXPECT_EQ(children[0]->GetHeight(), kPageH);
        // The background fills the page, so it has to let the mouse through to what lies beneath.
        EXPECT_TRUE(children[0]->GetMouseTransparent());
        EXPECT_STREQ(children[0]->GetOwnPasteImgName(0), "TouchPanel_Background");
        // The extend counts as built even though there was no layout to work on.
        EXPECT_TRUE(p->GetOwnExtend()->IsBuilt());
        // Without a layout the priority stays as asked for.
        EXPECT_EQ(p->GetDisplayPriority(), TouchPadPagesPriority_Low);
        Leave(p);
        // Clears the first round's assistant, so the second round registers the same kind on an
        // empty manager.
        UTouchPadPagesManager::Release();
    }
}

// The plain extend answers true to the exit button, and that answer makes the button post a
// request to hide its page. The kind in the request comes from the page the button sits on.
TEST_F(ExtraPagesTest, AnExitButtonWithThePlainAnswerAsksToCloseItsPage)
{
    UsePageFolder(true);
    ProbedAssistant* p = Register(UMeasTouchPadPagesAssistant::PAGE_PELVIC);
    Enter(p);
    UMeasTouchPadPagePanel* p_panel = ConstructedPage(p);
    ASSERT_NE(p_panel, nullptr);
    UMeasTouchPageExtend plain;
    auto* p_exit = new UMeasTouchPadExitButton(p_panel, 0, 0, 0, 60, 60, &plain);
    PressPageButton(p_exit);
    std::vector<UMeasTouchPageRequest*> requests = TakePageRequests();
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0]->nPageKind, UMeasTouchPadPagesAssistant::PAGE_PELVIC);
    EXPECT_FALSE(requests[0]->bShow);
    EXPECT_FALSE(requests[0]->bKeep);
    // Taking the requests made them the test's own, so they are deleted here.
    for (UMeasTouchPageRequest* r : requests)
        delete r;
    // Deleted before the page is left, as the page is its parent, and before the local extend
    // whose address the button was given goes out of scope.
    delete p_exit;
    Leave(p);
}

// V-Mapping content comes from a registered creator and not from a layout file. Its exit button
// queues a UI event and leaves the closing of the page to whoever handles that.
TEST_F(ExtraPagesTest, TheVMappingExitButtonQueuesItsEventInsteadOfClosing)
{
    std::vector<URect> rects;
    // Registered before the page is constructed, because the creator is looked up at that moment.
    UTouchPadPageCreatorFactory::Instance()->RegisterTouchPadPageCreator(new RecordingVMappingCreator(&rects));
    ProbedAssistant* p = Register(UMeasTouchPadPagesAssistant::PAGE_VMAPPING);
    Enter(p);
    EXPECT_TRUE(p->GetLayoutFilePath().IsEmpty());
    UMeasTouchPadPagePanel* p_panel = ConstructedPage(p);
    ASSERT_NE(p_panel, nullptr);
    ASSERT_EQ(rects.size(), 1U);
    EXPECT_EQ(rects[0].Left(), 0);
    // The content starts 70 below the top edge. The rectangle holds edges and not sizes: its
    // bottom is 918, while its height is 918 less 70, that is 848.
    EXPECT_EQ(rects[0].Top(), 70);
    EXPECT_EQ(rects[0].Right(), kPageW);
    EXPECT_EQ(rects[0].Bottom(), kPageH);
    EXPECT_NE(p_panel->ChildWithId(4711), nullptr);

    const std::vector<UMeasTouchPadExitButton*> exits = KidsOf<UMeasTouchPadExitButton>(p_panel);
    ASSERT_EQ(exits.size(), 1U);
    UPoint at;
    exits[0]->GetRelativePosi(at);
    EXPECT_EQ(at.GetX(), 1482);
    EXPECT_EQ(at.GetY(), 12);
    EXPECT_EQ(exits[0]->GetWidth(), 60);
    EXPECT_EQ(exits[0]->GetHeight(), 60);
    // Drops events left from building the page, so the one found after the press belongs to the
    // button.
    TakeUiEvents();
    PressPageButton(exits[0]);
    // The extend answers false to the exit button, so no request to close is posted.
    EXPECT_TRUE(TakePageRequests().empty());
    const std::vector<UStandardUi> events = TakeUiEvents();
    ASSERT_EQ(events.size(), 1U);
    EXPECT_EQ(events[0], (UStandardUi{1002744, 2, 0}));
    Leave(p);
}

// The answer is false here too, so even before it is built this extend does not let the button
// close the page; it just has no event to send yet.
TEST_F(ExtraPagesTest, AVMappingExtendNotBuiltQueuesNothing)
{
    UMeasTouchPadExtendVMapping extend;
    EXPECT_FALSE(extend.OnExitButton());
    EXPECT_TRUE(TakeUiEvents().empty());
    // Without a registered creator the page keeps only what it had.
    UWidget parent(nullptr, 0, 0, 0, 100, 100);
    extend.Build(&parent);
    EXPECT_TRUE(KidsOf<UWidget>(&parent).empty());
}

// Runs once with the manager reporting a pelvic-floor measurement and once without. The end
// message is sent only after a positive answer; the host hears of the leaving in both rounds.
TEST_F(ExtraPagesTest, LeavingThePelvicPageEndsThePelvicFloorMeasurement)
{
    for (const long long n_in_pf : {1LL, 0LL})
    {
        SCOPED_TRACE(n_in_pf);
        // The scene's own manager is dropped before this round's recorder takes its id, so the
        // queries reach the recorder with the chosen answer.
        manager.reset();
        IdRecorder meas_manager(UMeasTouchPadExtendPF::ID_MEAS_MANAGER, n_in_pf);
        IdRecorder host(UMeasTouchPadExtendPF::ID_PF_HOST);
        UMeasTouchPadExtendPF extend;
        // Disappearing and being suspended run the same sequence, so it arrives twice: four
        // messages with a measurement running, two without.
        extend.Disappear();
        extend.OnSuspend();
        std::vector<int> expected = {UMeasTouchPadExtendPF::MSG_IS_PF_STATE};
        if (n_in_pf != 0)
            expected.push_back(UMeasTouchPadExtendPF::MSG_END_MEAS_MODE);
        expected.insert(expected.end(), expected.begin(), expected.end());
        EXPECT_EQ(meas_manager.Messages(), expected);
        if (n_in_pf != 0)
        {
            // Index 1 is the first end message, right behind the first query.
            EXPECT_EQ(meas_manager.m_Received[1].wParam, 1);
        }
        EXPECT_EQ(host.Messages(), (std::vector<int>{UMeasTouchPadExtendPF::MSG_PF_LEFT, UMeasTouchPadExtendPF::MSG_PF_LEFT}));
    }
}

// A 2 x 2 picture (blue, green, red, alpha bytes): red, green / blue, white.
const unsigned char kCopyPicture[3 + 2 * 2 * 4] = {1, 2, 2, 0, 0, 255, 255, 0, 255, 0, 255,
                                                   255, 0, 0, 255, 255, 255, 255, 255};

// The picture is painted unless the widget is see-through and not forced; without a picture name
// nothing is painted even when forced.
TEST_F(ExtraPagesTest, APictureAreaCopiesItsPictureUnlessItLetsItsParentShow)
{
    // The icon library is shared by the process, so it is emptied before the test picture goes in
    // and again at the end.
    UIconLib::Instance()->ResetForTesting();
    UIconLib::Instance()->AddHistoruIconData(UString("CopyPicTest"), kCopyPicture);
    constexpr unsigned kBack = 0xFF101010u;
    struct Case
    {
        const char* szWhy;
        bool bSeeThrough;
        bool bForce;
        const char* szPicture;
        bool bPainted;
    };
    for (const Case& c : {Case{"see-through, forced", true, true, "CopyPicTest", true},
                          Case{"see-through, not forced", true, false, "CopyPicTest", false},
                          Case{"opaque", false, false, "CopyPicTest", true},
                          Case{"no picture", false, true, "", false}})
    {
        SCOPED_TRACE(c.szWhy);
        UImage image(4, 4, nullptr, 0);
        // Each of the sixteen pixels starts in the back colour, so an untouched one can be told
        // from a painted one.
        for (int i = 0; i < 16; ++i)
            image.Data()[i] = kBack;
        UImageDevice device(&image);
        UWidget view(nullptr, 0, 0, 0, 4, 4);
        view.SetTransparentToParent(c.bSeeThrough);
        view.SetForcePaintBackGround(c.bForce);
        view.SetPasteImgName(c.szPicture, UWidget::STATE_MAX);
        UCopyPictureUserDel delegate;
        URegion region(URect(0, 0, 4, 4));
        UPainter painter(&device, &device, &region, 0, 0);
        // The delegate is called directly, so its own decision is tested and not the widget's
        // painting.
        delegate.Paint(&painter, &view);
        const std::vector<unsigned> expected =
            c.bPainted ? std::vector<unsigned>{0xFFFF0000u, 0xFF00FF00u, kBack, 0xFF0000FFu, 0xFFFFFFFFu}
                       : std::vector<unsigned>{kBack, kBack, kBack, kBack, kBack};
        // The image is four pixels wide, so index 4 is the start of the second row. Indexes 0, 1,
        // 4 and 5 are the 2 by 2 picture; index 2 stays in the back colour and shows that the
        // picture is not stretched.
        EXPECT_EQ((std::vector<unsigned>{image.Data()[0], image.Data()[1], image.Data()[2], image.Data()[4],
                                         image.Data()[5]}),
                  expected);
    }
    UIconLib::Instance()->ResetForTesting();
}

// Neither assistant has been entered, so neither has an extend. Both, and a null assistant too,
// get the same shared object, so a caller needs no null check and must not delete it.
TEST_F(ExtraPagesTest, WithoutOwnExtendTheSharedPlainOneAnswers)
{
    ProbedAssistant a(UMeasTouchPadPagesAssistant::PAGE_PELVIC);
    ProbedAssistant b(UMeasTouchPadPagesAssistant::PAGE_VMAPPING);
    UMeasTouchPageExtend* p_shared = UMeasTouchPadPagesAssistant::GetPageExtend(&a);
    ASSERT_NE(p_shared, nullptr);
    EXPECT_EQ(UMeasTouchPadPagesAssistant::GetPageExtend(&b), p_shared);
    EXPECT_EQ(UMeasTouchPadPagesAssistant::GetPageExtend(nullptr), p_shared);
    // Compares the exact class; a dynamic_cast would also accept a derived extend.
    EXPECT_EQ(typeid(*p_shared), typeid(UMeasTouchPageExtend));
    // True means that the page may be closed, which is the answer the plain exit button test
    // relies on.
    EXPECT_TRUE(p_shared->OnExitButton());
    EXPECT_FALSE(p_shared->HasExitButton());
}
} // namespace
