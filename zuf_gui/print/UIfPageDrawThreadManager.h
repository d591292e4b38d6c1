#pragma once

#include "ZufGuiExport.h"

#include <atomic>
#include <string>

class UAbstractZoomStrategy;
class UDIB;
class UIfImageLoad;
class UIfPageLoad;

// The print view's two picture loaders, one process-wide object made on
// first use (on the main task). The loaders' threads hand their results to
// the main task through the pipe into it.
class ZUF_GUI_EXPORT UIfPageDrawThreadManager
{
public:
    // Messages of the loading threads.
    enum : int
    {
        MSG_IMAGE_LOADED = 0x10000E0,   // one requested picture is loaded
        MSG_IMAGE_THREAD_END = 0x10000E1,
        MSG_PAGE_LOADED = 0x10000E2,    // wParam: the page index
        MSG_PAGE_THREAD_END = 0x10000E3,
    };
    // The parent of the two loaders.
    static constexpr int kLoaderParentId = 0x1001062;

    static UIfPageDrawThreadManager* Instance();
    // The manager when it has been made, else null: stopping needs no
    // loaders made.
    static UIfPageDrawThreadManager* Existing();

    // Stops both threads and waits for them; the page loader forgets the
    // page it was asked for last.
    void StopAll();
    // Report a missing loader.
    UIfPageLoad* GetPageLoad();
    UIfImageLoad* GetImageLoad();

    // Posts the message (no sender, lParam 0) into the main task's pipe,
    // again while the pipe is full, until it is taken or `run` is cleared:
    // the main task may be waiting for the posting thread to end. False
    // when it was not posted.
    static bool PostToMainTask(int message, short wParam, const std::atomic<bool>& run);
    // The picture of the file zoomed to width x height (the caller's); null
    // when it cannot be loaded or zoomed.
    static UDIB* LoadZoomed(const std::string& path, int width, int height, UAbstractZoomStrategy& zoom);

    UIfPageDrawThreadManager(const UIfPageDrawThreadManager&) = delete;
    UIfPageDrawThreadManager& operator=(const UIfPageDrawThreadManager&) = delete;

private:
    UIfPageDrawThreadManager();

    UIfPageLoad* m_pPageLoad = nullptr;
    UIfImageLoad* m_pImageLoad = nullptr;
};
