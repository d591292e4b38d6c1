#include "UAbstractFullScreen.h"

#include "UDIB.h"
#include "UException.h"
#include "UFilterZoomStrategy.h"
#include "UFocusResApplicant.h"
#include "UImage.h"
#include "UMouseResApplicant.h"

#include <algorithm>
#include <memory>

namespace
{
constexpr int kMailQueueSize = 32;
// The focus is taken at normal priority.
constexpr ResApplicantPRI kFocusPriority = PRIORITY_NORMAL;
} // namespace

UAbstractFullScreen::UAbstractFullScreen(UObject* parent, int id, UImage* image, int width, int height)
    : UPicture(parent, id, 0, 0, static_cast<short>(width), static_cast<short>(height))
{
    Init(image);
}

UAbstractFullScreen::UAbstractFullScreen(UObject* parent, int id, UImage* image, int x, int y, int width, int height)
    : UPicture(parent, id, static_cast<short>(x), static_cast<short>(y), static_cast<short>(width),
               static_cast<short>(height))
{
    Init(image);
}

void UAbstractFullScreen::Init(UImage* image)
{
    m_bMouseCaptured = 0;
    if (image != nullptr)
        PlaceInnerPicture(ZoomImage(image));
    m_pMouseApp = new UMouseResApplicant(this, Id_MouseResManager);
    m_pFocusApp = new UFocusResApplicant(this, Id_FocusResManager);
    SetMouseTransparent(false);
    InitFocus();
    CreateChildMailQueue(kMailQueueSize);
}

UAbstractFullScreen::~UAbstractFullScreen()
{
    ReleaseCaptures();
    UWidget::Hide();
    delete m_pMouseApp;
    m_pMouseApp = nullptr;
    delete m_pFocusApp;
    m_pFocusApp = nullptr;
    delete m_pInnerPicture;
    m_pInnerPicture = nullptr;
    delete m_pZoomedImage;
    m_pZoomedImage = nullptr;
}

void UAbstractFullScreen::Show()
{
    UGraphObject::Show();
    if (m_bMouseCaptured == 0)
    {
        CaptureMouse();
        m_bMouseCaptured = 1;
    }
    m_pFocusApp->CaptureRes(kFocusPriority);
}

void UAbstractFullScreen::Hide()
{
    ReleaseCaptures();
    UWidget::Hide();
}

void UAbstractFullScreen::ReleaseCaptures()
{
    if (m_pFocusApp != nullptr)
        m_pFocusApp->ReleaseRes();
    if (m_bMouseCaptured != 0 && m_pMouseApp != nullptr)
    {
        m_pMouseApp->ReleaseRes();
        m_bMouseCaptured = 0;
    }
}

void UAbstractFullScreen::CaptureMouse()
{
    ZUF_ASSERT(m_pMouseApp);
    if (m_pMouseApp == nullptr)
        return;
    // Absolute and free, at normal priority, the cursor shown.
    m_pMouseApp->CaptureMouseRes(true, true, PRIORITY_NORMAL, true, nullptr, true, nullptr, 0, nullptr);
}

void UAbstractFullScreen::ChangeDestImage(UImage* image)
{
    delete m_pInnerPicture;
    m_pInnerPicture = nullptr;
    UImage* shown = ZoomImage(image);
    if (shown != nullptr)
    {
        PlaceInnerPicture(shown);
        m_pInnerPicture->PushToBottom();
        m_pInnerPicture->Show();
    }
    InvalidateRegion(nullptr);
}

void UAbstractFullScreen::PlaceInnerPicture(UImage* image)
{
    const int w = image->Width();
    const int h = image->Height();
    const int x = std::max(0, (GetWidth() - w) / 2);
    const int y = std::max(0, (GetHeight() - h) / 2);
    m_pInnerPicture = new UPicture(this, -1, static_cast<short>(x), static_cast<short>(y), static_cast<short>(w),
                                   static_cast<short>(h));
    // The shared pixels, read only: the picture shows them as they are.
    m_pInnerPicture->SetPicData(static_cast<const UImage*>(image)->Data());
    m_pInnerPicture->Show();
}

UImage* UAbstractFullScreen::ZoomImage(UImage* image)
{
    if (image != nullptr && GetWidth() >= image->Width() && GetHeight() >= image->Height())
        return image;
    ZUF_ASSERT(image);
    if (image == nullptr)
        return nullptr;
    delete m_pZoomedImage;
    m_pZoomedImage = nullptr;
    UDIB source(image->Height(), image->Width(), 24, nullptr);
    image->ToDIB(&source);
    UFilterZoomStrategy strategy(1);
    short reachedW = 0;
    short reachedH = 0;
    // Stretched on both axes: the ratio is not kept.
    std::unique_ptr<UDIB> zoomed(strategy.Zoom(source, GetWidth(), GetHeight(), reachedW, reachedH, false));
    if (!zoomed)
        return nullptr;
    m_pZoomedImage = new UImage(*zoomed);
    return m_pZoomedImage;
}
