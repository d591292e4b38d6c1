/*
 * Builds a picture of the second screen by merging the display device's active surfaces, in list
 * order, into one pixel buffer. CaptureFrame makes a new frame of the size fixed at construction,
 * has the screen repainted if the topmost surface is wanted, and lets the virtual merge step fill
 * the pixels. Cleanup then has the main screen repainted.
 */
#include "UTouchPadImageCapture.h"

#include "UDisplayDevice.h"
#include "UDisplayDeviceManager.h"
#include "UGlobalSurface.h"
#include "UImage.h"
#include "UImgMerge.h"
#include "UObject.h"
#include "UZufGuiDataExchangeCenter.h"

#include <algorithm>

namespace
{
URect WholeSecondScreen()
{
    const ZufLayoutInfo* layout = UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo();
    return URect(0, 0, layout->GetSecondScreenWidth(), layout->GetSecondScreenHeight());
}

void RepaintNow(int screen)
{
    // The message goes out synchronously from a temporary sender without a parent, so the call
    // comes before any surface is read.
    UObject sender(nullptr, 0);
    sender.SendSyncMessage(screen, UTouchPadImageCapture::MSG_REPAINT_NOW, 0, 0);
}

UImage* ZeroFrame(const URect& rect)
{
    // An inverted rectangle gives a frame with no area instead of a negative size.
    return new UImage(std::max(rect.Width(), 0), std::max(rect.Height(), 0), nullptr, 0);
}
} // namespace

UTouchPadImageCapture::UTouchPadImageCapture(const URect* rect)
    : m_Rect(rect != nullptr ? *rect : WholeSecondScreen())
{
}

UTouchPadImageCapture::UTouchPadImageCapture() : UTouchPadImageCapture(nullptr) {}

UTouchPadImageCapture::~UTouchPadImageCapture()
{
    delete m_pFrame;
}

void UTouchPadImageCapture::Initialize()
{
    if (m_pFrame == nullptr)
        m_pFrame = ZeroFrame(m_Rect);
}

UImage& UTouchPadImageCapture::CaptureFrame(bool skipTopmost)
{
    // The previous frame dies here, so a reference from an earlier call must not be used after the
    // next capture.
    delete m_pFrame;
    m_pFrame = ZeroFrame(m_Rect);
    if (!skipTopmost)
        RepaintNow(Id_SecondScreen);
    if (m_pFrame->Width() > 0 && m_pFrame->Height() > 0)
        MergeUltrasoundImage(m_pFrame->Data(), skipTopmost, m_Rect);
    return *m_pFrame;
}

void UTouchPadImageCapture::Cleanup()
{
    RepaintNow(Id_Screen);
}

void UTouchPadImageCapture::MergeUltrasoundImage(unsigned int* pixels, bool skipTopmost, const URect& rect)
{
    if (pixels == nullptr || rect.Width() <= 0 || rect.Height() <= 0)
        return;
    UDisplayDevice* device = UDisplayDeviceManager::GetDevice(1);
    int handles[UDisplayDevice::MAX_SURFACE_NR];
    int count = UImgMerge::ReadActiveList(device, handles);
    // The topmost surface is the last in the list, so shortening the count leaves it out; an empty
    // list stays at 0.
    if (skipTopmost && count > 0)
        --count;
    const long pixelCount = static_cast<long>(rect.Width()) * rect.Height();
    for (int i = 0; i < count; ++i)
    {
        const bool background = handles[i] == UGlobalSurface::TouchPad_BKG;
        UImgMerge::ReadSurface(device, handles[i], pixels, rect, !background);
        // Forces full alpha once the background is in, for example 0x00123456 becomes 0xFF123456,
        // while surfaces read later keep the alpha the merge gives them.
        if (background)
            for (long p = 0; p < pixelCount; ++p)
                pixels[p] |= 0xFF000000u;
    }
}
