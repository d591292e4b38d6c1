/*
 * Makes the page and image loaders once and gives their threads two shared helpers: LoadZoomed
 * turns a file into a bitmap of the wanted size, and PostToMainTask carries a message back to the
 * main task. StopAll ends both loaders but keeps them, so a later request can use them again.
 */
#include "UIfPageDrawThreadManager.h"

#include "OSMessagePipe.h"
#include "RudevUrudev.h"
#include "UException.h"
#include "UIfImageLoad.h"
#include "UIfPageLoad.h"
#include "UMessage.h"
#include "UObject.h"
#include "UAbstractZoomStrategy.h"
#include "UDIB.h"
#include "UPhotoFactory.h"
#include "UPhotoFile.h"
#include "UThread.h"

#include <climits>

namespace
{
// How long a thread waits before it tries a full pipe again.
constexpr unsigned kPipeRetryMs = 5;
} // namespace

namespace
{
UIfPageDrawThreadManager* g_pThreadManager = nullptr;
} // namespace

UIfPageDrawThreadManager* UIfPageDrawThreadManager::Instance()
{
    // Made and used on the main task only.
    if (g_pThreadManager == nullptr)
        g_pThreadManager = new UIfPageDrawThreadManager;
    return g_pThreadManager;
}

UIfPageDrawThreadManager* UIfPageDrawThreadManager::Existing()
{
    return g_pThreadManager;
}

UIfPageDrawThreadManager::UIfPageDrawThreadManager()
{
    // The threads load through the photo factory: it is made here, on the
    // main task, not by whichever thread asks first.
    UPhotoFactory::Instance();
    UObject* parent = UObject::GetDestObj(kLoaderParentId);
    m_pPageLoad = new UIfPageLoad(parent, 0);
    m_pImageLoad = new UIfImageLoad(parent, 0);
}

UIfPageLoad* UIfPageDrawThreadManager::GetPageLoad()
{
    ZUF_ASSERT(NULL != m_pPageLoad);
    return m_pPageLoad;
}

UIfImageLoad* UIfPageDrawThreadManager::GetImageLoad()
{
    ZUF_ASSERT(NULL != m_pImageLoad);
    return m_pImageLoad;
}

void UIfPageDrawThreadManager::StopAll()
{
    if (m_pPageLoad != nullptr)
    {
        m_pPageLoad->Stop();
        // Stop leaves the remembered page as it was, so it is set back here to -1, the value a new
        // loader starts with.
        m_pPageLoad->SetLastRequestedPage(-1);
    }
    if (m_pImageLoad != nullptr)
        m_pImageLoad->Stop();
}

bool UIfPageDrawThreadManager::PostToMainTask(int message, short wParam, const std::atomic<bool>& run)
{
    void* pipe = RudevUrudev::GetPipeInfoToMainTask();
    if (pipe == nullptr)
        return false;
    const UMessage record = MakeMessage(nullptr, 0, message, wParam, 0);
    // A nonzero result counts as a full pipe. The run flag is tested only after a failed send, so
    // a message the pipe takes at once is posted even when the flag is already cleared.
    while (OS_Send_To_Pipe(pipe, &record, static_cast<int>(sizeof record), 0) != 0)
    {
        if (!run.load())
            return false;
        UThread::Sleep(kPipeRetryMs);
    }
    return true;
}

// Sizes from 1 to 32767 pass. 32768 would not fit the cast to short, so it is refused before the
// file is read.
UDIB* UIfPageDrawThreadManager::LoadZoomed(const std::string& path, int width, int height, UAbstractZoomStrategy& zoom)
{
    // The zoom works on 16-bit sizes.
    if (width <= 0 || height <= 0 || width > SHRT_MAX || height > SHRT_MAX)
        return nullptr;
    UPhotoFactory* factory = UPhotoFactory::Instance();
    UPhotoFile* photo = factory->GetPhoto(path.c_str());
    if (photo == nullptr)
        return nullptr;
    UDIB* zoomed = nullptr;
    if (photo->Load(path.c_str()))
    {
        short outWidth = 0, outHeight = 0;
        zoomed = zoom.Zoom(*photo->GetDIB(), static_cast<short>(width), static_cast<short>(height), outWidth,
                           outHeight, true);
    }
    // The photo goes back to the factory whether it loaded or not, and only after the zoom has
    // read its bitmap.
    factory->ReleasePhoto(photo);
    return zoomed;
}
