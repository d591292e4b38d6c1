/*
 * Builds the surroundings in which the result view process runs and gives tests short ways to
 * drive and inspect it. SetUp puts the fixture's own font, control factory, screen size and
 * position accessor into global singletons, then creates the process last; TearDown goes back
 * through them so that windows die while everything they use still stands. Tests fill a Table or a
 * page request, pass its address through Form or Page as a synchronous message, and look the
 * resulting view up again with FormView or PageView. Asserts raised on the way are collected, and
 * those a test has not taken fail it at the end.
 */
#pragma once

// The measurement result view tests: the test's thread as the main task, a
// 1920 x 1080 main screen with its GUI layers, the system fonts, a plain
// control factory, a preset accessor that keeps result-window positions by
// key and may answer a host scope, and the process (object 2495) itself.

#include "KernelTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"
#include "ScopedGuiFonts.h"
#include "ScreenTestSupport.h"
#include "WindowPositionAccessor.h"

#include "RudevUrudev.h"
#include "UCheckBox.h"
#include "UCtrlAbstractFactory.h"
#include "USlideBlock.h"
#include "UVScrollBar.h"
#include "UMeasKeenFLCController.h"
#include "UFontDescriptor.h"
#include "UMail.h"
#include "UMouseResManager.h"
#include "UUIFontGroup.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasPresetRecords.h"
#include "UMeasResultViewFormControl.h"
#include "UMeasResultViewInterface.h"
#include "UMeasResultViewMsgListen.h"
#include "UMeasResultViewPageControl.h"
#include "UMeasResultViewProcess.h"
#include "UWidget.h"
#include "UWidgetBuildFactory.h"
#include "UWidgetCreatorT.h"
#include "UMessage.h"
#include "URect.h"
#include "UZufGuiDataExchangeCenter.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace meas_result_view_test
{
constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;

// The dialog control factory as far as the windows use it: check boxes,
// vertical scroll bars and their slide blocks.
class ResultViewCtrlFactory : public UCtrlAbstractFactory
{
public:
    ResultViewCtrlFactory() : UCtrlAbstractFactory(UI_STYLE_DIALOG) {}
    UCheckBox* CreateCheckBox(UObject* parent, int id, short x, short y, short w, short h) override
    {
        return new UCheckBox(parent, id, x, y, w, h);
    }
    UGraphObject* CreateVScrollBar(UObject* parent, int id, short x, short y, short w, short h) override
    {
        return new UVScrollBar(parent, id, x, y, w, h, nullptr, UScrollBar::NoInchingBtn);
    }
    USlideBlock* CreateSlideBlock(UObject* parent, int id, short x, short y, short w, short h) override
    {
        return new USlideBlock(parent, id, x, y, w, h);
    }
};

using PositionAccessor = meas_test::WindowPositionAccessor;

// Notes what a window tells its listener.
class RecordingListener : public UMeasResultViewMsgListen
{
public:
    // One listener may be set on several windows, and the count runs over all of them: form and
    // page destroyed together give 2.
    int nDestroyed = 0;
    std::vector<UMeasResultViewUserData*> vecClicked;
    std::vector<UMeasResultViewUserData*> vecDoubleClicked;
    std::vector<std::pair<UMeasResultViewUserData*, bool>> vecChecks;

    void OnViewDestroyed() override { ++nDestroyed; }
    void OnCellClicked(UMeasResultViewUserData* p_data) override { vecClicked.push_back(p_data); }
    void OnCellDoubleClicked(UMeasResultViewUserData* p_data) override { vecDoubleClicked.push_back(p_data); }
    void OnCheckChanged(UMeasResultViewUserData* p_data, bool b_state) override
    {
        vecChecks.emplace_back(p_data, b_state);
    }
};

// A file of the tests' data folder.
inline std::string DataFile(const char* sz_name)
{
    return std::string(TEST_DATA_DIR) + "/measresultview/" + sz_name;
}

using Table = UMeasKeenFLCController::ResultTable;

// A follicle table as the follicle controller builds it: the ovary's
// title, the column headers, then one row per follicle (its key, pop-up
// and background flags, its number on the follicle's colour and two
// sizes).
inline Table FollicleTable(int n_follicles)
{
    // The table has n_follicles + 2 rows. One follicle gives the three rows that open the form;
    // popping one row off leaves two, which close it.
    Table table;
    table.push_back({0, 0, {{"Lt Ovary", -1}}});
    // A colour of -1 leaves a cell unframed and unfilled. Title and header rows have key 0, so
    // follicle keys start at 1.
    table.push_back({0, 0, {{"", -1}, {"D1(cm)", -1}, {"D2(cm)", -1}}});
    for (int i = 0; i < n_follicles; ++i)
        table.push_back({i + 1,
                         UMeasKeenFLCController::s_nFollicleRowFlags,
                         {{std::to_string(i + 1), 0xFF0000 + i}, {"1.2" + std::to_string(i), -1}, {"0.8", -1}}});
    return table;
}

class MeasResultViewTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        // The recorder comes before the other parts so that asserts raised while they are built
        // are recorded too.
        m_pAsserts = std::make_unique<ScopedAssertRecorder>();
        m_pClipPool = std::make_unique<ScopedClipRectPool>(16384);
        m_pFonts = std::make_unique<ScopedGuiFonts>();
        for (const char* sz_group : {"Label", "ResultWindow", "ResultWindowItem"})
            UUIFontGroup::Instance()->AddGroup(sz_group, ScopedGuiFonts::Sans(12), ScopedGuiFonts::Sans(12));
        // The column widths are measured with the system font.
        m_pSavedSystemFont = RudevUrudev::GetSystemFont();
        const UFontAttribute attribute = ScopedGuiFonts::Sans(12);
        m_SystemFont.SetFontAttribute(attribute, attribute);
        // The global now points at a member of this fixture, so TearDown has to put the saved font
        // back before the fixture goes. The same holds for the control factory below.
        RudevUrudev::SetSystemFont(&m_SystemFont);
        m_pSavedFactory = RudevUrudev::GetDlgCtrlFactory();
        RudevUrudev::SetDlgCtrlFactory(&m_Factory);
        ZufLayoutInfo* p_layout = UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo();
        // The layout info is a shared singleton; its size is kept here so that later tests find it
        // unchanged.
        m_nSavedScreenWidth = p_layout->GetScreenWidth();
        m_nSavedScreenHeight = p_layout->GetScreenHeight();
        p_layout->SetScreenWidth(kScreenWidth);
        p_layout->SetScreenHeight(kScreenHeight);
        // The fixture does not delete the accessor itself. A test that wants a stored place writes
        // mapPositions through this pointer before it opens the window, because a new form reads
        // its place when it is created.
        m_pAccessor = new PositionAccessor();
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(m_pAccessor);
        m_pScreen = std::make_unique<TestMainScreen>(kScreenWidth, kScreenHeight);
        m_pScreen->CreateGUILayers();
        m_pScreen->Show();
        // Dragging a window captures the mouse.
        m_pMouse = std::make_unique<UMouseResManager>(nullptr, m_pScreen.get(), UMouseResManager::Id_MainMouseResManager);
        UWidgetBuildFactory::Instance()->RegisterWidgetCreator(UString("UWidget"), new UWidgetCreatorT<UWidget>);
        m_pProcess = std::make_unique<UMeasResultViewProcess>(nullptr);
    }
    void TearDown() override
    {
        // Destroying the process destroys its form and page, so it goes before the screen, fonts
        // and factory. If a test has already reset it, this does nothing.
        m_pProcess.reset();
        UWidgetBuildFactory::Instance()->UnRegisterWidgetCreator(UString("UWidget"));
        // The mouse manager was given the screen's pointer and therefore goes first.
        m_pMouse.reset();
        m_pScreen.reset();
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(nullptr);
        ZufLayoutInfo* p_layout = UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo();
        p_layout->SetScreenWidth(m_nSavedScreenWidth);
        p_layout->SetScreenHeight(m_nSavedScreenHeight);
        RudevUrudev::SetDlgCtrlFactory(m_pSavedFactory);
        RudevUrudev::SetSystemFont(m_pSavedSystemFont);
        m_pFonts.reset();
        m_pClipPool.reset();
        // Compared after the windows, screen and fonts are gone, so asserts raised during their
        // destruction count as well.
        EXPECT_EQ(m_pAsserts->Reported(), std::vector<std::string>{});
        m_pAsserts.reset();
        MainTaskTest::TearDown();
    }
    void TakeReports(const std::vector<std::string>& expected)
    {
        // The whole list must match, in order. Clearing it afterwards leaves the check in TearDown
        // with later reports alone.
        EXPECT_EQ(m_pAsserts->Reported(), expected);
        m_pAsserts->Clear();
    }

    static long long Form(int16_t n_command, long long n_param = 0)
    {
        // The process is addressed by its object id, so a throwaway sender without a parent will
        // do. The call is synchronous: its answer is returned, and a pointer in n_param has to
        // stay valid just for the call.
        UObject sender(nullptr, 0);
        return sender.SendSyncMessage(UMeasResultViewProcess::s_nObjectId, UMeasResultViewProcess::s_nMsgForm,
                                      n_command, n_param);
    }
    // Differs from Form in the message id, which matters: a page command sent through Form is
    // ignored and answers 0, while opening a page through here answers 1.
    static long long Page(int16_t n_command, long long n_param = 0)
    {
        UObject sender(nullptr, 0);
        return sender.SendSyncMessage(UMeasResultViewProcess::s_nObjectId, UMeasResultViewProcess::s_nMsgPage,
                                      n_command, n_param);
    }
    template <class T>
    static long long Addr(T* p)
    {
        return reinterpret_cast<long long>(p);
    }
    static UMeasResultViewFormControl* FormView()
    {
        // Gives nullptr when no form is open. Look the view up again after a command that may
        // close it, since an earlier pointer is then stale.
        return dynamic_cast<UMeasResultViewFormControl*>(
            UMeasResultViewProcess::FindView(UMeasResultViewProcess::KIND_FORM));
    }
    static UMeasResultViewPageControl* PageView()
    {
        return dynamic_cast<UMeasResultViewPageControl*>(
            UMeasResultViewProcess::FindView(UMeasResultViewProcess::KIND_PAGE));
    }
    // What was posted to our objects, taken out undelivered.
    static std::vector<UMessage> TakePosted()
    {
        std::vector<UMessage> vec_posted;
        UMessage msg{};
        // The mailbox is emptied completely; messages with a negative receiver id are taken out
        // too, but dropped from the result.
        while (UMail::TheMailBox.Get(msg))
            if (msg.ReceiverId() >= 0)
                vec_posted.push_back(msg);
        return vec_posted;
    }

    // The width of a text in the system font.
    static int TextWidth(const char* sz_text) { return RudevUrudev::GetSystemFont()->GetStringDim(sz_text).width; }

    ResultViewCtrlFactory m_Factory;
    UFontDescriptor m_SystemFont;
    UFontDescriptor* m_pSavedSystemFont = nullptr;
    PositionAccessor* m_pAccessor = nullptr;
    // Left to themselves these members would be destroyed in reverse order, fonts before process
    // and screen, which is why TearDown resets them one by one.
    std::unique_ptr<TestMainScreen> m_pScreen;
    std::unique_ptr<UMouseResManager> m_pMouse;
    std::unique_ptr<UMeasResultViewProcess> m_pProcess;
    std::unique_ptr<ScopedAssertRecorder> m_pAsserts;
    std::unique_ptr<ScopedClipRectPool> m_pClipPool;
    std::unique_ptr<ScopedGuiFonts> m_pFonts;
    UCtrlAbstractFactory* m_pSavedFactory = nullptr;
    int m_nSavedScreenWidth = 0;
    int m_nSavedScreenHeight = 0;
};
} // namespace meas_result_view_test
