// The print view's picture loading: the page thread's rounds around the
// current page, the image thread's requests, the delayed-picture walker and
// the messages through the pipe into the main task, with bounded waits.

#include "UIfImageLoad.h"
#include "UIfImageLoadThread.h"
#include "UIfPageDrawCache.h"
#include "UIfPageDrawDelegateDelayLoadImg.h"
#include "UIfPageDrawDelegateGetImgInfo.h"
#include "UIfPageDrawThreadManager.h"
#include "UIfPageLoad.h"
#include "UIfPageLoadThread.h"

#include "OSMessagePipe.h"
#include "RudevUrudev.h"
#include "UDIB.h"
#include "UMessage.h"
#include "UObject.h"
#include "UPhotoFactory.h"
#include "UPhotoFile.h"
#include "UXMLParser.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"
#include "UXmlNodeList.h"

#include "BoundedWait.h"
#include "FileTestSupport.h"
#include "KernelTestSupport.h"
#include "RecordingIfPainter.h"
#include "ScopedAssertRecorder.h"
#include "ScopedGbkCodePage.h"
#include "ScopedLargeBufPools.h"
#include "ScopedLayoutKeys.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{
constexpr int kLoadPages = 9;
// A message no subscriber takes, to fill the pipe with.
constexpr int kFillerMessage = 0x7FFF0123;

// Pages of 100 x 100 points, each with one picture of 30 x 20 points.
std::string LoadTestIf(const std::string& folder)
{
    std::string text = "<?xml version=\"1.0\"?><document xmlns:xlink=\"http://www.w3.org/1999/xlink\"><page-sequence>";
    for (int i = 0; i < kLoadPages; ++i)
        text += "<page index=\"" + std::to_string(i) +
                "\" width=\"100000\" height=\"100000\"><content><viewport><image xlink:href=\"file://" + folder +
                "/p" + std::to_string(i) + ".png\" x=\"1000\" y=\"2000\" width=\"30000\" height=\"20000\"/>"
                "</viewport></content></page>";
    return text + "</page-sequence></document>";
}

UDIB LoadTestPicture(int seed)
{
    std::vector<unsigned char> bgr(60 * 40 * 3);
    for (size_t i = 0; i < bgr.size(); ++i)
        bgr[i] = static_cast<unsigned char>(i * 7 + seed * 31);
    return UDIB(40, 60, 24, bgr.data());
}

// Stops the process when a call that must return does not.
class LoadWatchdog
{
public:
    explicit LoadWatchdog(const char* what)
        : m_Thread([this, what] {
              std::unique_lock<std::mutex> lock(m_Mutex);
              if (!m_Done.wait_for(lock, synctest::kMustHappen, [this] { return m_bDone; }))
              {
                  std::fprintf(stderr, "FAILED: never returned: %s\n", what);
                  std::_Exit(1);
              }
          })
    {
    }
    ~LoadWatchdog()
    {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_bDone = true;
        }
        m_Done.notify_all();
        m_Thread.join();
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Done;
    bool m_bDone = false;
    std::thread m_Thread;
};

class IfPageLoadTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        m_pSavedPipe = RudevUrudev::GetPipeInfoToMainTask();
        m_pPipe = OS_Create_Pipe(80, sizeof(UMessage));
        RudevUrudev::SetPipeInfoToMainTask(m_pPipe);
        m_Keys.Set("ScreenDPI_Width", "96");
        for (int i = 0; i < kLoadPages; ++i)
        {
            const std::string path = Picture(i);
            UPhotoFile* photo = UPhotoFactory::Instance()->GetPhoto(path.c_str());
            ASSERT_NE(photo, nullptr);
            EXPECT_TRUE(photo->Save(path.c_str(), LoadTestPicture(i)));
            UPhotoFactory::Instance()->ReleasePhoto(photo);
        }
        ASSERT_TRUE(m_Parser.ParseString(LoadTestIf(m_Dir.Path()).c_str()));
        UXmlNode* sequence = m_Parser.GetDocument()->GetRootNode()->GetChildNodes()->GetNode(0);
        UXmlNodeList* pages = sequence->GetChildNodes();
        for (int i = 0; i < kLoadPages; ++i)
            m_Nodes.push_back(pages->GetNode(i));
        m_pManager = UIfPageDrawThreadManager::Instance();
        m_pPublisher = std::make_unique<UObject>();
        Cache()->Reset();
    }
    void TearDown() override
    {
        m_pManager->StopAll();
        Drain();
        Cache()->Clear();
        m_pPublisher.reset();
        RudevUrudev::SetPipeInfoToMainTask(m_pSavedPipe);
        OS_Delete_Pipe(m_pPipe);
        MainTaskTest::TearDown();
    }

    static UIfPageDrawCache* Cache() { return UIfPageDrawCache::Instance(); }
    std::string Picture(int i) const { return m_Dir / ("p" + std::to_string(i) + ".png"); }
    void AddPages()
    {
        for (int i = 0; i < kLoadPages; ++i)
        {
            auto* entry = new UIfPageDrawCache::PageEntry;
            entry->pageIndex = i;
            entry->node = m_Nodes[i];
            entry->width = entry->height = 133;
            entry->resolution = 96;
            Cache()->AddPage(entry);
        }
    }
    // A picture entry with a bitmap of its own, for pages loaded before.
    static UIfPageDrawCache::ImageEntry* Loaded(const std::string& path, int page)
    {
        auto* image = new UIfPageDrawCache::ImageEntry;
        image->path = path;
        image->width = 60;
        image->height = 40;
        image->pageIndex = page;
        image->bitmap = new UDIB(LoadTestPicture(page));
        return image;
    }
    // The messages in the pipe, handed to their subscribers as the main
    // loop does: (message, wParam).
    std::vector<std::pair<int, int>> Drain()
    {
        std::vector<std::pair<int, int>> messages;
        UMessage record{};
        int length = 0;
        while (OS_Receive_From_Pipe(m_pPipe, &record, sizeof(record), &length, 0) == 0)
        {
            messages.emplace_back(record.Message, record.WParam);
            m_pPublisher->PublishMessage(record.Message, record.WParam, record.LParam);
        }
        return messages;
    }
    // A thread marks itself done before it posts its end message (the end
    // handler checks that it is done), so waiting for done alone can drain
    // the pipe a moment before the end message lands.
    std::vector<std::pair<int, int>> DrainThrough(int endMessage)
    {
        std::vector<std::pair<int, int>> messages;
        synctest::WaitUntil(
            [&] {
                for (const auto& message : Drain())
                    messages.push_back(message);
                return !messages.empty() && messages.back().first == endMessage;
            },
            "the thread's end message arrives");
        return messages;
    }
    static bool PageLoaded(int index)
    {
        std::lock_guard<ULock> lock(Cache()->PageLock());
        const UIfPageDrawCache::PageEntry* page = Cache()->FindPage(index);
        return page != nullptr && page->loaded;
    }
    // The sizes of a page's pictures with bitmaps, and how many it has.
    static std::pair<int, int> PagePictures(int index)
    {
        std::lock_guard<ULock> lock(Cache()->PageLock());
        const UIfPageDrawCache::PageEntry* page = Cache()->FindPage(index);
        int withBitmap = 0;
        for (const UIfPageDrawCache::ImageEntry* image : page->images)
            withBitmap += image->bitmap != nullptr && image->bitmap->Width() == image->width;
        return {withBitmap, static_cast<int>(page->images.size())};
    }

    ScopedGbkCodePage m_CodePage;
    ScopedLargeBufPools m_Pools;
    ScopedLayoutKeys m_Keys;
    ScopedAssertRecorder m_Asserts;
    ScopedTempDir m_Dir;
    UXMLParser m_Parser;
    std::vector<UXmlNode*> m_Nodes;
    std::unique_ptr<UObject> m_pPublisher;
    void* m_pPipe = nullptr;
    void* m_pSavedPipe = nullptr;
    UIfPageDrawThreadManager* m_pManager = nullptr;
};
} // namespace

TEST_F(IfPageLoadTest, ThePageThreadLoadsTheNeighboursAndUnloadsPagesFarAway)
{
    AddPages();
    {
        std::lock_guard<ULock> lock(Cache()->PageLock());
        for (int far : {2, 3, 7, 8})
        {
            UIfPageDrawCache::PageEntry* page = Cache()->FindPage(far);
            page->images.push_back(Loaded(Picture(far), far));
            page->loaded = true;
        }
    }
    UIfPageLoad* loader = m_pManager->GetPageLoad();
    loader->StartLoad(5);
    EXPECT_EQ(loader->GetLastRequestedPage(), 5);
    UIfPageLoadThread* thread = loader->GetThread();
    ASSERT_NE(thread, nullptr);
    synctest::WaitUntil([thread] { return thread->IsDone(); }, "the page thread ends");
    for (int page : {4, 5, 6})
    {
        EXPECT_TRUE(PageLoaded(page)) << page;
        EXPECT_EQ(PagePictures(page), std::make_pair(1, 1)) << page;
    }
    // More than two pages away: unloaded; two away: kept.
    for (int page : {2, 8})
    {
        EXPECT_FALSE(PageLoaded(page)) << page;
        EXPECT_EQ(PagePictures(page), std::make_pair(0, 0)) << page;
    }
    for (int page : {3, 7})
        EXPECT_EQ(PagePictures(page), std::make_pair(1, 1)) << page;
    EXPECT_EQ(thread->Rounds(), 1);
    using UIfM = UIfPageDrawThreadManager;
    const auto messages = DrainThrough(UIfM::MSG_PAGE_THREAD_END);
    EXPECT_EQ(messages, (std::vector<std::pair<int, int>>{{UIfM::MSG_PAGE_LOADED, 4},
                                                          {UIfM::MSG_PAGE_LOADED, 5},
                                                          {UIfM::MSG_PAGE_LOADED, 6},
                                                          {UIfM::MSG_PAGE_THREAD_END, 0}}));
    // The end message took the thread; the loader still knows the page.
    EXPECT_EQ(loader->GetThread(), nullptr);
    EXPECT_EQ(loader->GetLastRequestedPage(), 5);
    m_pManager->StopAll();
    EXPECT_EQ(loader->GetLastRequestedPage(), -1);
}

TEST_F(IfPageLoadTest, ChangingThePageWhileTheThreadRunsMakesOneMoreRound)
{
    AddPages();
    UIfPageLoad* loader = m_pManager->GetPageLoad();
    {
        // The thread cannot walk a page while the walk lock is held: its
        // first round is still running when the page changes.
        std::lock_guard<ULock> walking(Cache()->WalkLock());
        loader->StartLoad(5);
        UIfPageLoadThread* first = loader->GetThread();
        ASSERT_NE(first, nullptr);
        synctest::WaitUntil([first] { return first->Rounds() == 1; }, "the first round starts for page 5");
        loader->StartLoad(8);
    }
    UIfPageLoadThread* thread = loader->GetThread();
    synctest::WaitUntil([thread] { return thread->IsDone(); }, "the page thread ends");
    EXPECT_EQ(thread->Rounds(), 2);
    for (int page : {7, 8})
        EXPECT_TRUE(PageLoaded(page)) << page;
    for (int page : {4, 5})
        EXPECT_FALSE(PageLoaded(page)) << page;
    EXPECT_EQ(loader->GetLastRequestedPage(), 8);
}

TEST_F(IfPageLoadTest, TheImageThreadLoadsRequestsNearTheCurrentPageAndTriesAFailureOncePerRun)
{
    const struct
    {
        int page;
        int width;
        bool kept;
    } requests[] = {{2, 60, false}, {3, 60, true}, {5, 60, true}, {5, 30, true}, {7, 60, true}, {8, 60, false}};
    {
        std::lock_guard<ULock> lock(Cache()->ImageLock());
        for (const auto& r : requests)
        {
            auto* image = new UIfPageDrawCache::ImageEntry;
            image->path = Picture(r.page);
            image->width = r.width;
            image->height = r.width * 2 / 3;
            image->pageIndex = r.page;
            Cache()->Images().push_back(image);
        }
        auto* missing = new UIfPageDrawCache::ImageEntry;
        missing->path = m_Dir / "missing.png";
        missing->width = 10;
        missing->height = 10;
        missing->pageIndex = 5;
        Cache()->Images().push_back(missing);
    }
    EXPECT_TRUE(Cache()->HasUnloadedImage());
    UIfImageLoad* loader = m_pManager->GetImageLoad();
    for (int run = 0; run < 2; ++run)
    {
        SCOPED_TRACE(run);
        loader->StartLoad(5);
        UIfImageLoadThread* thread = loader->GetThread();
        ASSERT_NE(thread, nullptr);
        synctest::WaitUntil([thread] { return thread->IsDone(); }, "the image thread ends");
        {
            std::lock_guard<ULock> lock(Cache()->ImageLock());
            std::vector<std::pair<int, int>> left;
            for (const UIfPageDrawCache::ImageEntry* image : Cache()->Images())
                left.emplace_back(image->pageIndex,
                                  image->bitmap != nullptr ? image->bitmap->Width() * 1000 + image->bitmap->Height() : 0);
            EXPECT_EQ(left, (std::vector<std::pair<int, int>>{{3, 60040}, {5, 60040}, {5, 30020}, {7, 60040}, {5, 0}}));
        }
        const auto messages = DrainThrough(UIfPageDrawThreadManager::MSG_IMAGE_THREAD_END);
        const int loaded = run == 0 ? 4 : 0;
        ASSERT_EQ(messages.size(), static_cast<size_t>(loaded + 1));
        for (int i = 0; i < loaded; ++i)
            EXPECT_EQ(messages[i].first, UIfPageDrawThreadManager::MSG_IMAGE_LOADED);
        EXPECT_EQ(messages.back().first, UIfPageDrawThreadManager::MSG_IMAGE_THREAD_END);
        EXPECT_EQ(loader->GetThread(), nullptr);
        // The picture that failed waits for a run that new requests start.
        EXPECT_FALSE(Cache()->HasUnloadedImage());
    }
}

// A page handed to a thread whose run has decided to end would be lost: the
// thread refuses it and the loader starts a new run that loads it.
TEST_F(IfPageLoadTest, AnEndedRunRefusesANewPageAndTheLoaderStartsAnother)
{
    AddPages();
    {
        UIfPageLoadThread idle(0);
        EXPECT_TRUE(idle.TakePage(3)) << "a run not yet ended takes the page";
        EXPECT_EQ(idle.GetCurrentPage(), 3);
        idle.Stop();
    }
    UIfPageLoad* pages = m_pManager->GetPageLoad();
    pages->StartLoad(2);
    UIfPageLoadThread* first = pages->GetThread();
    ASSERT_NE(first, nullptr);
    synctest::WaitUntil([first] { return first->IsDone(); }, "the first page run ends");
    EXPECT_FALSE(first->TakePage(7));
    EXPECT_EQ(first->GetCurrentPage(), 2);
    pages->StartLoad(7);
    UIfPageLoadThread* second = pages->GetThread();
    ASSERT_NE(second, nullptr);
    synctest::WaitUntil([second] { return second->IsDone(); }, "the second page run ends");
    for (int page : {6, 7, 8})
        EXPECT_TRUE(PageLoaded(page)) << page;

    UIfImageLoad* images = m_pManager->GetImageLoad();
    images->StartLoad(1);
    UIfImageLoadThread* image = images->GetThread();
    ASSERT_NE(image, nullptr);
    synctest::WaitUntil([image] { return image->IsDone(); }, "the picture run ends");
    EXPECT_FALSE(image->TakePage(4));
    EXPECT_EQ(image->GetCurrentPage(), 1);
    m_pManager->StopAll();
}

TEST_F(IfPageLoadTest, AFullPipeDoesNotKeepStopAllWaiting)
{
    const UMessage filler = MakeMessage(nullptr, 0, kFillerMessage, 0, 0);
    while (OS_Send_To_Pipe(m_pPipe, &filler, sizeof(filler), 0) == 0)
    {
    }
    UIfPageDrawCache::ImageEntry* image = nullptr;
    {
        std::lock_guard<ULock> lock(Cache()->ImageLock());
        image = new UIfPageDrawCache::ImageEntry;
        image->path = Picture(1);
        image->width = 60;
        image->height = 40;
        image->pageIndex = 1;
        Cache()->Images().push_back(image);
    }
    UIfImageLoad* loader = m_pManager->GetImageLoad();
    loader->StartLoad(1);
    // Once the bitmap is in, the thread is posting into the full pipe.
    synctest::WaitUntil(
        [image] {
            std::lock_guard<ULock> lock(Cache()->ImageLock());
            return image->bitmap != nullptr;
        },
        "the picture is loaded");
    {
        LoadWatchdog watchdog("StopAll with a full pipe");
        m_pManager->StopAll();
    }
    EXPECT_EQ(loader->GetThread(), nullptr);
}

TEST_F(IfPageLoadTest, TheDelayedWalkerDrawsCachedPicturesAndAsksOnceForOthers)
{
    AddPages();
    RecordingIfPainter painter;
    UIfPageDrawDelegateDelayLoadImg walker;
    walker.SetPainter(&painter);
    walker.SetBaseResolution(96);
    walker.SetDrawResolution(96);
    // Page 4's picture is preloaded under page 3's entry with the same path
    // and size: it is drawn at once.
    UIfPageDrawDelegateGetImgInfo finder;
    finder.m_pageIndex = 3;
    finder.SetBaseResolution(96);
    finder.SetDrawResolution(96);
    finder.OnPage(m_Nodes[4]);
    int width = 0, height = 0;
    {
        std::lock_guard<ULock> lock(Cache()->PageLock());
        UIfPageDrawCache::ImageEntry* image = Cache()->FindPage(3)->images.front();
        EXPECT_EQ(image->path, Picture(4));
        EXPECT_EQ(image->pageIndex, 3);
        width = image->width;
        height = image->height;
        image->bitmap = new UDIB(LoadTestPicture(4));
    }
    walker.OnPage(m_Nodes[4]);
    const std::string box = std::to_string(walker.ToPixels(1000)) + "|" + std::to_string(walker.ToPixels(2000)) + "|" +
                            std::to_string(width) + "|" + std::to_string(height);
    EXPECT_EQ(painter.calls, std::vector<std::string>{"bitmap|" + box + "|"});
    // Page 6's picture is nowhere: asked for once however often it is
    // painted, with a frame in its place meanwhile.
    for (int pass = 0; pass < 2; ++pass)
    {
        painter.calls.clear();
        walker.OnPage(m_Nodes[6]);
        const int x = walker.ToPixels(1000), y = walker.ToPixels(2000), r = x + width - 1, b = y + height - 1;
        auto line = [](int x1, int y1, int x2, int y2) {
            return "line|" + std::to_string(x1) + "|" + std::to_string(y1) + "|" + std::to_string(x2) + "|" +
                   std::to_string(y2);
        };
        EXPECT_EQ(painter.calls, (std::vector<std::string>{line(x, y, r, y), line(x, y, x, b), line(x, b, r, b),
                                                            line(r, y, r, b)}));
    }
    {
        std::lock_guard<ULock> lock(Cache()->ImageLock());
        ASSERT_EQ(Cache()->Images().size(), 1u);
        EXPECT_EQ(Cache()->Images().front()->path, Picture(6));
        EXPECT_EQ(Cache()->Images().front()->pageIndex, 6);
        // Loaded: the next paint draws it.
        Cache()->Images().front()->bitmap = new UDIB(LoadTestPicture(6));
    }
    painter.calls.clear();
    walker.OnPage(m_Nodes[6]);
    EXPECT_EQ(painter.calls, std::vector<std::string>{"bitmap|" + box + "|"});
    // The same picture at twice the resolution is another request.
    walker.SetDrawResolution(192);
    walker.OnPage(m_Nodes[6]);
    std::lock_guard<ULock> lock(Cache()->ImageLock());
    EXPECT_EQ(Cache()->Images().size(), 2u);
    // A finder without its page reports it.
    UIfPageDrawDelegateGetImgInfo lost;
    lost.SetDrawResolution(96);
    lost.OnPage(m_Nodes[0]);
    EXPECT_EQ(m_Asserts.Reported(), std::vector<std::string>{"m_pageIndex >= 0"});
}
