// The result-window set-up page on the second test screen, with a stepped
// clock behind the interrupt checker: the stored colours and configuration
// shown, every choice published at once and written once five seconds
// after the last one (or at once on hide and destruction), the font-size
// defaults without layout keys, the result view told whether a font size
// was chosen, the page as the accessor's proxy while shown, no writes
// without an accessor, and the "Return" button's message.

#include "InputDlgFixture.h"

#include "CommonTimerTestAccess.h"
#include "ScopedLayoutKeys.h"
#include "SteppedClock.h"

#include "UColorPaletteWidget.h"
#include "UIntChecker.h"
#include "UMeasCustomPageSavePresetTimer.h"
#include "UMeasTouchRstWinCustomPage.h"
#include "USelectControlWidget.h"
#include "UTouchCustomExitButton.h"
#include "UUIFontGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using inputdlg_test::InputDlgTest;
using meas_test::MeasRecorder;
using meas_test::MeasSubscriber;
using Page = UMeasTouchRstWinCustomPage;

// Notes every result-window write in order, and the proxy it is given.
class PageAccessor : public UMeasPresetInfoAccessor
{
public:
    // The defaults cover both palette cases: the active colour is found at palette index 1, while
    // the inactive one belongs to no block.
    uint32_t nActive = 0xFEFFFF;
    uint32_t nInactive = 0x123456;
    int32_t nConfig = 2;
    // One list for all setters, so a test checks values and order together. Numbers appear in
    // decimal: 0x0000FF is noted as "active 255".
    std::vector<std::string> vecWrites;
    UMeasPresetInfoProxy* pProxy = nullptr;

    uint32_t GetRstWinActiveColor() override { return nActive; }
    uint32_t GetRstWinInactiveColor() override { return nInactive; }
    int32_t GetRstWinFontSizeConfig() override { return nConfig; }
    void SetRstWinActiveColor(uint32_t n) override { vecWrites.push_back("active " + std::to_string(n)); }
    void SetRstWinInactiveColor(uint32_t n) override { vecWrites.push_back("inactive " + std::to_string(n)); }
    void SetRstWinFontSizeConfig(int32_t n) override { vecWrites.push_back("config " + std::to_string(n)); }
    void SetRstWinAscFontSize(int32_t n) override { vecWrites.push_back("asc " + std::to_string(n)); }
    void SetRstWinExtFontSize(int32_t n) override { vecWrites.push_back("ext " + std::to_string(n)); }
    void SetRstWinRulerMarkerSize(int32_t n) override { vecWrites.push_back("marker " + std::to_string(n)); }
    void SetRstWinRowHeight(int32_t n) override { vecWrites.push_back("row " + std::to_string(n)); }
    void SetSavePresetInfoProxy(UMeasPresetInfoProxy* p) override { pProxy = p; }
};

class RstWinCustomPageTest : public InputDlgTest
{
protected:
    void SetUp() override
    {
        InputDlgTest::SetUp();
        UUIFontGroup::Instance()->AddGroup("TouchPadPageLable", UFontAttribute(), UFontAttribute());
        // Timers now follow m_Clock, so time stands still until a test calls Pass.
        UCommonTimerTestAccess::Initialize(&m_Clock);
        UIntChecker::Reset();
        // The raw pointer is kept to read the records; the fixture does not delete it. A test that
        // registers another accessor should stop using it.
        m_pHost = new PageAccessor();
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(m_pHost);
    }
    void TearDown() override
    {
        // The page goes first because its destructor writes pending changes and takes back its
        // proxy, for which the accessor must still be registered.
        m_pPage.reset();
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(nullptr);
        UIntChecker::Reset();
        // m_Clock is a member of the fixture, so it is withdrawn before it is destroyed.
        UCommonTimerTestAccess::Initialize(nullptr);
        UUIFontGroup::ResetForTesting();
        InputDlgTest::TearDown();
    }
    Page* Make()
    {
        m_pPage = std::make_unique<Page>(&m_Second);
        return m_pPage.get();
    }
    // The palette's block choice as the palette mails it; the page takes
    // its mail at once.
    void PickColor(int n_palette, uint32_t n_color)
    {
        auto* p_palette = dynamic_cast<UColorPaletteWidget*>(m_pPage->ChildWithId(n_palette));
        ASSERT_NE(p_palette, nullptr);
        // The colour itself travels in the mail, not the index of the block.
        p_palette->MailToParent(0x10020C1, static_cast<long long>(n_color));
        UMessage idle{};
        m_pPage->HandleMessage(&idle);
    }
    void PickFontSize(int n_config)
    {
        USelectControlWidget* p_selector = m_pPage->GetFontSizeSelector();
        // The selector is moved before the mail goes out, so widget and mail agree when the page
        // handles the choice.
        p_selector->SetCurSel(n_config);
        p_selector->MailToParent(USelectControlWidget::MAIL_SEGMENT_CLICKED, n_config);
        UMessage idle{};
        m_pPage->HandleMessage(&idle);
    }
    // Moves the clock on and lets the checker run what fell due.
    void Pass(uint64_t n_ms)
    {
        m_Clock.Advance(n_ms);
        UIntChecker::Execute();
        // Each call therefore advances 31 ms more than asked: Pass(1000) moves the clock by 1031
        // ms. Keep this in mind when choosing times close to the five seconds.
        m_Clock.Advance(31);
        UIntChecker::Execute();
    }

    SteppedClock m_Clock;
    PageAccessor* m_pHost = nullptr;
    std::unique_ptr<Page> m_pPage;
};

TEST_F(RstWinCustomPageTest, ShowsTheStoredChoicesAndActsAsProxy)
{
    Page* p_page = Make();
    EXPECT_EQ(p_page->GetActivePalette()->GetCurrentIndex(), 1);
    EXPECT_EQ(p_page->GetFontSizeSelector()->GetCurSel(), 2);
    // Compared as proxy pointers, since a base part may lie at another address than the page
    // object.
    EXPECT_EQ(m_pHost->pProxy, static_cast<UMeasPresetInfoProxy*>(p_page));
    EXPECT_EQ(p_page->GetRstWinActiveColor(), 0xFEFFFFu);
    EXPECT_EQ(p_page->GetRstWinFontSizeConfig(), 2);
    // Starts at a value no size has, so a getter that returns true without setting it is noticed.
    // Configuration 2 gives 18 and 24 when no layout keys are set.
    int32_t n_size = -1;
    EXPECT_TRUE(p_page->GetRstWinAscFontSize(n_size));
    EXPECT_EQ(n_size, 18);
    EXPECT_TRUE(p_page->GetRstWinRowHeight(n_size));
    EXPECT_EQ(n_size, 24);
}

TEST_F(RstWinCustomPageTest, AnUnknownStoredColourStandsUntilAnotherIsPicked)
{
    Page* p_page = Make();
    // The page returns the stored colour as it is, although no palette block matches it.
    EXPECT_EQ(p_page->GetRstWinInactiveColor(), 0x123456u);
    PickColor(Page::s_nInactivePaletteId, 0x00FFFF);
    EXPECT_EQ(p_page->GetRstWinInactiveColor(), 0x00FFFFu);
}

TEST_F(RstWinCustomPageTest, ThreeChoicesAreWrittenOnceFiveSecondsAfterTheLast)
{
    MeasSubscriber updates({Page::s_nMsgResultWindowUpdate});
    Make();
    PickColor(Page::s_nInactivePaletteId, 0xFF0000);
    Pass(1000);
    PickColor(Page::s_nActivePaletteId, 0x0000FF);
    Pass(1000);
    PickFontSize(3);
    EXPECT_EQ(updates.vecMessages.size(), 3u);
    for (const meas_test::RecordedMessage& m : updates.vecMessages)
        EXPECT_EQ(m, (meas_test::RecordedMessage{Page::s_nMsgResultWindowUpdate, 1, 1}));
    // Three bits, one for each kind of choice: 1 + 2 + 4.
    EXPECT_EQ(m_pPage->GetPendingChanges(), 7u);

    // Counted from the last choice this is 4931 ms, still short of five seconds. Counted from the
    // first it is 6993 ms, so a timer that did not restart would have written by now. The next 200
    // ms pass the limit.
    Pass(4900);
    EXPECT_TRUE(m_pHost->vecWrites.empty()) << "the timer restarts with each choice";
    Pass(200);
    // The order of writing is fixed and not that of the choices: the inactive colour was picked
    // first but follows the active one. A font-size choice writes its configuration and the four
    // sizes that belong to it.
    EXPECT_EQ(m_pHost->vecWrites, (std::vector<std::string>{"active 255", "inactive 16711680", "config 3", "asc 20",
                                                            "ext 18", "marker 16", "row 35"}));
    EXPECT_EQ(m_pPage->GetPendingChanges(), 0u);
    Pass(10000);
    EXPECT_EQ(m_pHost->vecWrites.size(), 7u);
}

TEST_F(RstWinCustomPageTest, LayoutKeysGiveTheSizesAndMissingOnesTheBuiltInOnes)
{
    ScopedLayoutKeys keys;
    // Configuration 3 reads the LARGE keys. Only font size and row height are given, so 26 and 44
    // come from the keys, while 18 and 16 are the built-in sizes.
    keys.Set("ASC_LARGE_FONTSIZE", "26");
    keys.Set("ASC_LARGE_ROWHEIGHT", "44");
    keys.Set("ASC_SMALL_MARKSIZE", "9");
    Make();
    PickFontSize(3);
    int32_t n_size = 0;
    EXPECT_TRUE(m_pPage->GetRstWinAscFontSize(n_size));
    EXPECT_EQ(n_size, 26);
    // Writes directly, without waiting for the timer.
    m_pPage->ApplyPendingChanges();
    EXPECT_EQ(m_pHost->vecWrites,
              (std::vector<std::string>{"config 3", "asc 26", "ext 18", "marker 16", "row 44"}));
    PickFontSize(1);
    // Configuration 1 reads the SMALL keys, here the marker size 9.
    EXPECT_TRUE(m_pPage->GetRstWinRulerMarkerSize(n_size));
    EXPECT_EQ(n_size, 9);
}

TEST_F(RstWinCustomPageTest, HidingWritesAtOnceAndTellsTheResultView)
{
    MeasRecorder view(Page::s_nResultViewId);
    Make();
    PickColor(Page::s_nActivePaletteId, 0xE00088);
    // Well under five seconds, so the write found below comes from Hide and not from the timer.
    Pass(2000);
    m_pPage->Hide();
    EXPECT_EQ(m_pHost->vecWrites, std::vector<std::string>{"active 14680200"});
    EXPECT_EQ(m_pHost->pProxy, nullptr);
    // The 0 after the message number says that no font size was chosen, only a colour; 0xE00088 is
    // the 14680200 written above.
    EXPECT_EQ(view.Of(Page::s_nMsgPresetReread), (std::vector<meas_test::RecordedMessage>{{26329, 0, 0}}));
    // Time passes beyond the old deadline to show that hiding leaves nothing to be written a
    // second time.
    Pass(10000);
    EXPECT_EQ(m_pHost->vecWrites.size(), 1u);

    m_pPage->Show();
    EXPECT_EQ(m_pHost->pProxy, static_cast<UMeasPresetInfoProxy*>(m_pPage.get()));
    // Now a font size is chosen while the page is shown, which turns the flag in the next message
    // to 1.
    PickFontSize(0);
    m_pPage->Hide();
    EXPECT_EQ(view.Of(Page::s_nMsgPresetReread).back(), (meas_test::RecordedMessage{26329, 1, 0}));
}

TEST_F(RstWinCustomPageTest, DestructionWritesWhatIsPending)
{
    MeasRecorder view(Page::s_nResultViewId);
    Make();
    PickFontSize(4);
    // No time has passed since the choice, so the destructor alone accounts for the writes.
    m_pPage.reset();
    EXPECT_EQ(m_pHost->vecWrites,
              (std::vector<std::string>{"config 4", "asc 22", "ext 20", "marker 17", "row 40"}));
    // Without this the accessor would keep a pointer to a destroyed page.
    EXPECT_EQ(m_pHost->pProxy, nullptr);
    EXPECT_EQ(view.Of(Page::s_nMsgPresetReread), (std::vector<meas_test::RecordedMessage>{{26329, 1, 0}}));
}

TEST_F(RstWinCustomPageTest, WithoutAnAccessorTheDefaultsShowAndNothingIsWritten)
{
    // Has to happen before Make, as the page reads its stored choices when it is built.
    UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(nullptr);
    m_pHost = nullptr;
    MeasSubscriber updates({Page::s_nMsgResultWindowUpdate});
    Page* p_page = Make();
    EXPECT_EQ(p_page->GetActivePalette()->GetCurrentIndex(), 0);
    EXPECT_EQ(p_page->GetInactivePalette()->GetCurrentIndex(), 0);
    EXPECT_EQ(p_page->GetFontSizeSelector()->GetCurSel(), 0);
    PickColor(Page::s_nActivePaletteId, 0xFF0000);
    EXPECT_EQ(updates.vecMessages.size(), 1u);
    // The pending bit is cleared when the time is up even though there was nowhere to write, and
    // the page still returns the picked colour.
    Pass(6000);
    EXPECT_EQ(p_page->GetPendingChanges(), 0u);
    EXPECT_EQ(p_page->GetRstWinActiveColor(), 0xFF0000u);
}

TEST_F(RstWinCustomPageTest, TheUpdateIsPublishedBeforeTheChangeIsPending)
{
    // Notes the page's pending changes while the result windows update.
    class PendingProbe : public UObject
    {
    public:
        explicit PendingProbe(Page** pp_page) : UObject(nullptr, 0), m_ppPage(pp_page)
        {
            SubscribeMessage(Page::s_nMsgResultWindowUpdate);
        }
        std::vector<uint32_t> vecPending;
        // Reads the page while the update is being delivered, which is the only moment that shows
        // the order of publishing and marking.
        void HandleSubscribedMessage(UMessage*) override { vecPending.push_back((*m_ppPage)->GetPendingChanges()); }

    private:
        Page** m_ppPage;
    };
    Page* p_page = Make();
    PendingProbe probe(&p_page);
    PickColor(Page::s_nActivePaletteId, 0xFF0000);
    PickFontSize(1);
    // The first update sees 0 because the active colour is not marked yet. The second sees 2, the
    // active colour's bit, but not yet the bit of the font size.
    EXPECT_EQ(probe.vecPending, (std::vector<uint32_t>{0u, 2u}));
}

TEST_F(RstWinCustomPageTest, OtherSendersAreIgnored)
{
    Make();
    // Mail from a child other than the palettes and the selector must neither mark a change nor
    // start the save timer.
    m_pPage->GetExitButton()->MailToParent(0x1002004, 0);
    UMessage idle{};
    m_pPage->HandleMessage(&idle);
    EXPECT_EQ(m_pPage->GetPendingChanges(), 0u);
    EXPECT_FALSE(m_pPage->GetSaveTimer()->BeRegistered());
}

TEST_F(RstWinCustomPageTest, ReturnPublishesTheExitMessage)
{
    MeasSubscriber exits({UTouchCustomExitButton::s_nMsgExitCustomPage});
    Make();
    UTouchCustomExitButton* p_exit = m_pPage->GetExitButton();
    ASSERT_NE(p_exit, nullptr);
    EXPECT_EQ(p_exit->GetId(), 16398);
    UMessage press{};
    // Pressing the mouse button down is enough; no release is needed. The button's id and the
    // message it publishes are the same number, 16398.
    p_exit->MouseLBDown(&press);
    EXPECT_EQ(exits.vecMessages, (std::vector<meas_test::RecordedMessage>{{16398, 0, 0}}));
}
} // namespace
