/*
 * Drives the screen object with synchronous messages and reads display surfaces through UImgMerge
 * to build its images. A frame request starts from a zeroed m_pFrame, has the GUI painted into it,
 * reads the ultrasound surfaces aside and blends the GUI over them. Mask and data checks use the
 * same m_pFrame, while snapshots go through ReadBackScreen into m_pScreenSnapShot. A new request
 * therefore deletes the image that an earlier one returned from the same slot. Initialize
 * registers the UI types to mask with the screen, and Cleanup takes that back.
 */
#include "UImageCapture.h"

#include "RudevUrudev.h"
#include "UAppLayer.h"
#include "UDisplayDevice.h"
#include "UDisplayDeviceManager.h"
#include "UException.h"
#include "UGraphObject.h"
#include "UImage.h"
#include "UImageDevice.h"
#include "UImgMerge.h"
#include "UObject.h"
#include "UPainter.h"
#include "URegion.h"
#include "USysLayer.h"
#include "UZufGuiDataExchangeCenter.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
int ScreenWidth()
{
    return UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo()->GetScreenWidth();
}

int ScreenHeight()
{
    return UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo()->GetScreenHeight();
}

// The requests go to the screens as synchronous messages from a bare object
// that lives only for the call.
long long SendToScreen(int screen, int message, short wParam, long long lParam)
{
    UObject sender(nullptr, 0);
    return sender.SendSyncMessage(screen, message, wParam, lParam);
}

void Publish(int message)
{
    UObject sender(nullptr, 0);
    sender.PublishMessage(message, 0, 0);
}

// Negative sides become 0, so a reversed rectangle gives an empty image instead of a negative
// size.
UImage* ZeroImage(int width, int height)
{
    return new UImage(std::max(width, 0), std::max(height, 0), nullptr, 0);
}

// The new image is built before this call, so a slot keeps its old image if that construction
// throws. References to the old image are dead afterwards.
void Replace(UImage*& slot, UImage* image)
{
    delete slot;
    slot = image;
}

// Widened to long before the multiplication. A result of 0 tells callers that there are no pixels
// to touch.
long PixelCount(const UImage& image)
{
    if (image.Width() <= 0 || image.Height() <= 0)
        return 0;
    return static_cast<long>(image.Width()) * image.Height();
}

UGraphObject* AsGraph(UObjectData* node)
{
    auto* object = static_cast<UObject*>(node);
    return object != nullptr && object->IsGraphObject() ? static_cast<UGraphObject*>(object) : nullptr;
}

// Copies a block of width x height pixels from (sx, sy) of the source to
// (dx, dy) of the destination, cut to what lies inside both images.
void CopyInside(UImage& destination, int dx, int dy, const UImage& source, int sx, int sy, int width, int height)
{
    // Move the start into both images, then shorten to their far edges.
    const int skipX = std::max({0, -sx, -dx});
    // With sx = -5, dx = 0 and width 100, skipX is 5: the copy starts at source column 0 and
    // destination column 5 and has at most 95 columns left. Neither start is negative after this.
    const int skipY = std::max({0, -sy, -dy});
    sx += skipX;
    dx += skipX;
    sy += skipY;
    dy += skipY;
    width = std::min({width - skipX, source.Width() - sx, destination.Width() - dx});
    height = std::min({height - skipY, source.Height() - sy, destination.Height() - dy});
    // Needed before the copy: a negative width cast to size_t would become a huge byte count.
    if (width <= 0 || height <= 0)
        return;
    for (int row = 0; row < height; ++row)
        std::memcpy(destination.Data() + static_cast<long>(dy + row) * destination.Width() + dx,
                    source.Data() + static_cast<long>(sy + row) * source.Width() + sx,
                    static_cast<size_t>(width) * sizeof(unsigned int));
}

// Passed through the void* of AntiForEach. The frame must have the size of rect, and rect is in
// the same coordinates as the objects' bounds.
struct MaskWalk
{
    UImage* frame;
    URect rect;
};

// Whitens the part of the capture rectangle that an image-region object of
// the application layer covers.
void WhitenImageRegion(UObjectData* child, void* data)
{
    auto* walk = static_cast<MaskWalk*>(data);
    UGraphObject* object = AsGraph(child);
    if (object == nullptr)
        return;
    const int type = object->GetType();
    if (type != UImageCapture::TYPE_IMAGE_REGION_A && type != UImageCapture::TYPE_IMAGE_REGION_B)
        return;
    URect covered = object->GetBoundRect();
    if (!covered.IntersectRect(walk->rect))
        return;
    covered &= walk->rect;
    // From display to frame coordinates: with a capture rectangle starting at x = 100, a region at
    // x = 150 starts in frame column 50.
    covered.Offset(-walk->rect.Left(), -walk->rect.Top());
    // The frame has the capture rectangle's size; stay inside it.
    const int left = std::max(covered.Left(), 0);
    const int top = std::max(covered.Top(), 0);
    const int right = std::min(covered.Right(), walk->frame->Width());
    const int bottom = std::min(covered.Bottom(), walk->frame->Height());
    for (int y = top; y < bottom; ++y)
        std::fill_n(walk->frame->Data() + static_cast<long>(y) * walk->frame->Width() + left,
                    std::max(right - left, 0), 0xFFFFFFFFu);
}
} // namespace

// The rectangle is copied, so the caller's may go away. No image exists until Initialize or a
// capture request makes one.
UImageCapture::UImageCapture(const URect* rect)
    : m_Rect(rect != nullptr ? *rect : URect(0, 0, ScreenWidth(), ScreenHeight()))
{
}

UImageCapture::UImageCapture() : UImageCapture(nullptr) {}

// Frees the images only; the mask list given to the screen is taken back by Cleanup, which has to
// be called before.
UImageCapture::~UImageCapture()
{
    delete m_pFrame;
    delete m_pScreenSnapShot;
    delete m_pRegionSnapShot;
}

// A repeated call sends the mask list again but keeps an existing frame, so references to it stay
// valid.
void UImageCapture::Initialize()
{
    SetMaskUiSet();
    if (m_pFrame == nullptr)
        m_pFrame = ZeroImage(m_Rect.Width(), m_Rect.Height());
}

void UImageCapture::RenewFrame()
{
    Replace(m_pFrame, ZeroImage(m_Rect.Width(), m_Rect.Height()));
}

// Comparing sizes is enough because the rectangle has to lie within the screen: one of equal size
// can only start at (0, 0).
bool UImageCapture::isFullScreen() const
{
    return m_Rect.Width() == ScreenWidth() && m_Rect.Height() == ScreenHeight();
}

UImage& UImageCapture::CaptureFrame(bool imageOnly)
{
    return CaptureFrameWith(imageOnly, GuiVariant::Dialog);
}

UImage& UImageCapture::SpecialModeCaptureFrame(bool imageOnly)
{
    return CaptureFrameWith(imageOnly, GuiVariant::SpecialMode);
}

// The GUI goes into the frame first and the ultrasound into a separate image, because blending
// needs the lower layer as its destination. With imageOnly the frame stays zero, and blending
// alpha 0 leaves the ultrasound pixels unchanged.
UImage& UImageCapture::CaptureFrameWith(bool imageOnly, GuiVariant variant)
{
    if (RudevUrudev::s_IsBackZuvavir)
        return CaptureFrameForBackzuvavir(imageOnly);
    RenewFrame();
    if (!imageOnly)
    {
        if (variant == GuiVariant::SpecialMode)
            SpecialModeCaptureFrameGui();
        else
            CaptureFrameGuiForDialog();
    }
    UImage ultrasound(m_pFrame->Width(), m_pFrame->Height(), nullptr, 0);
    const long count = PixelCount(ultrasound);
    if (count == 0)
        return *m_pFrame;
    // Leaves out the GUI surface, since the GUI was painted afresh above and would otherwise
    // appear twice. The call is virtual, so a derived class can supply other pixels here.
    MergeUltrasoundImage(ultrasound.Data(), true, m_Rect, true);
    // The GUI over the ultrasound image, written back into the frame.
    UImgMerge::BlendPixels(ultrasound.Data(), m_pFrame->Data(), count);
    std::memcpy(m_pFrame->Data(), ultrasound.Data(), static_cast<size_t>(count) * sizeof(unsigned int));
    return *m_pFrame;
}

// Takes the GUI from its display surface instead of painting it again, hence the repaint request
// before the read. It calls UImgMerge directly, so an override of MergeUltrasoundImage has no part
// in this path.
UImage& UImageCapture::CaptureFrameForBackzuvavir(bool withoutGui)
{
    RenewFrame();
    SendToScreen(Id_Screen, MSG_REPAINT_NOW, 0, 0);
    if (PixelCount(*m_pFrame) != 0)
        UImgMerge::MergeUltrasoundImage(m_pFrame->Data(), withoutGui, m_Rect, true);
    return *m_pFrame;
}

// Painting uses screen coordinates. Only a full-screen frame can be painted into directly; for a
// smaller one the GUI goes into a temporary screen-sized image, from which the rectangle is cut.
void UImageCapture::CaptureGui(GuiVariant variant)
{
    ZUF_ASSERT(m_pFrame);
    if (m_pFrame == nullptr)
        return;
    const bool direct = isFullScreen();
    UImage* target = direct ? m_pFrame : ZeroImage(ScreenWidth(), ScreenHeight());
    SendToScreen(Id_Screen, MSG_REPAINT_NOW, 0, 0);
    if (variant == GuiVariant::Dialog)
        UPainter::SetRunMode(UPainter::PaintRunMode_Reversed);
    else if (variant == GuiVariant::SpecialMode)
    {
        // The begin notice goes out before the run mode changes and the end notice after it is
        // back to normal, so the two enclose the whole special painting.
        Publish(PUB_SPECIAL_CAPTURE_BEGIN);
        UPainter::SetRunMode(UPainter::PaintRunMode_WhiteText);
    }
    if (PixelCount(*target) != 0)
    {
        // The device lives on the stack, which works because the message is synchronous: painting
        // is over when the send returns. The block also ends the device before target is clipped
        // or deleted.
        UImageDevice device(target);
        // Cast to UOutputDevice* before becoming an integer, since an integer carries no type and
        // the receiver could not adjust a derived address to its base.
        SendToScreen(Id_Screen, MSG_PAINT_INTO_DEVICE, 0,
                     static_cast<long long>(reinterpret_cast<intptr_t>(static_cast<UOutputDevice*>(&device))));
    }
    // The run mode is static, so leaving it set would affect painting after this capture. Plain
    // never changed it.
    if (variant != GuiVariant::Plain)
        UPainter::SetRunMode(UPainter::PaintRunMode_Normal);
    if (variant == GuiVariant::SpecialMode)
        Publish(PUB_SPECIAL_CAPTURE_END);
    if (!direct)
    {
        ClipFullImageToSave(m_pFrame, target, m_Rect);
        delete target;
    }
}

void UImageCapture::ClipFullImageToSave(UImage* p_dstImg, UImage* p_srcImg, const URect& rect)
{
    ZUF_ASSERT(p_dstImg && p_srcImg);
    if (p_dstImg == nullptr || p_srcImg == nullptr)
        return;
    ZUF_ASSERT((p_srcImg->Width() >= p_dstImg->Width()) && (p_srcImg->Height() >= p_dstImg->Height()));
    CopyInside(*p_dstImg, 0, 0, *p_srcImg, rect.Left(), rect.Top(), rect.Width(), rect.Height());
}

void UImageCapture::SetMaskUiSet()
{
    std::vector<int> types;
    if (USysLayer* layer = RudevUrudev::GetSysLayer())
    {
        if (UGraphObject* child = AsGraph(layer->ChildWithId(Id_CaptureExcludedSysChild)))
        {
            // Subtracting the capture rectangle leaves what sticks out. With a capture of x 0 to
            // 100, a child at 10 to 50 leaves nothing and its type is listed; one at 90 to 120
            // leaves 20 columns and is not.
            URegion outside(child->GetBoundRect());
            outside -= m_Rect;
            if (outside.IsEmpty())
                types.push_back(child->GetType());
        }
    }
    types.push_back(TYPE_PROGRESS_CTRL);
    types.push_back(TYPE_IME_BAR);
    // The screen keeps its own copy.
    SendToScreen(Id_Screen, MSG_SET_UI_MASK, static_cast<short>(types.size()),
                 static_cast<long long>(reinterpret_cast<intptr_t>(types.data())));
}

void UImageCapture::AbolishMaskUiSet()
{
    SendToScreen(Id_Screen, MSG_SET_UI_MASK, 0, 0);
}

// White marks image data, zero the rest. The frame starts at zero, so places the image surface
// does not cover stay zero unless a region object whitens them.
UImage& UImageCapture::CaptureImageMask()
{
    RenewFrame();
    const long count = PixelCount(*m_pFrame);
    if (count == 0)
        return *m_pFrame;
    UImgMerge::GetPureUltrasoundImage(m_pFrame->Data(), m_Rect);
    unsigned int* pixels = m_pFrame->Data();
    // Tests the whole 32-bit value, alpha included: opaque black, 0xFF000000, counts as image data
    // and turns white, and only 0 stays.
    std::replace_if(pixels, pixels + count, [](unsigned int p) { return p != 0; }, 0xFFFFFFFFu);
    if (UAppLayer* layer = RudevUrudev::GetAppLayer())
    {
        MaskWalk walk{m_pFrame, m_Rect};
        layer->AntiForEach(&WhitenImageRegion, &walk);
    }
    return *m_pFrame;
}

// Uses m_pFrame as its scratch buffer, so asking this invalidates a reference returned by
// CaptureFrame or CaptureImageMask.
bool UImageCapture::HasImageData()
{
    RenewFrame();
    const long count = PixelCount(*m_pFrame);
    if (count == 0)
        return false;
    UImgMerge::GetPureUltrasoundImage(m_pFrame->Data(), m_Rect);
    const unsigned int* pixels = m_pFrame->Data();
    return std::any_of(pixels, pixels + count, [](unsigned int p) { return p != 0; });
}

void UImageCapture::ReadBackScreen(int deviceIndex, bool flag, int width, int height)
{
    // Replaced before the device is looked up, so callers can dereference the snapshot even when
    // there is no device; they then get a zero image.
    Replace(m_pScreenSnapShot, ZeroImage(width, height));
    UDisplayDevice* device = UDisplayDeviceManager::GetDevice(deviceIndex);
    if (device == nullptr || PixelCount(*m_pScreenSnapShot) == 0)
        return;
    const int deviceWidth = static_cast<int>(device->WindowWidth());
    const int deviceHeight = static_cast<int>(device->WindowHeight());
    // Only with equal sizes may the device write straight into the snapshot; a larger device
    // picture would run past its end.
    if (deviceWidth == width && deviceHeight == height)
    {
        device->CaptureScreen(flag, reinterpret_cast<int*>(m_pScreenSnapShot->Data()), 0, 0);
        return;
    }
    // The device writes a picture of its own size: read it aside and keep
    // what both sizes share.
    UImage whole(deviceWidth, deviceHeight, nullptr, 0);
    if (PixelCount(whole) == 0)
        return;
    device->CaptureScreen(flag, reinterpret_cast<int*>(whole.Data()), 0, 0);
    CopyInside(*m_pScreenSnapShot, 0, 0, whole, 0, 0, width, height);
}

const UImage& UImageCapture::CaptureSnapShot(bool readBack)
{
    ReadBackScreen(0, readBack, ScreenWidth(), ScreenHeight());
    return *m_pScreenSnapShot;
}

// Shares m_pScreenSnapShot with the main display's snapshot, so each of the two requests deletes
// the other's image.
const UImage& UImageCapture::CaptureSnapShotForTouchView(bool readBack)
{
    const ZufLayoutInfo* layout = UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo();
    ReadBackScreen(1, readBack, layout->GetSecondScreenWidth(), layout->GetSecondScreenHeight());
    return *m_pScreenSnapShot;
}

const UImage& UImageCapture::CaptureSnapShot(URect& rect, bool)
{
    // On a screen 1920 wide, x 2000 to 2100 becomes 2000 to 1920, a width of -80, for which
    // ZeroImage makes an empty image.
    rect.SetRect(std::max(rect.Left(), 0), std::max(rect.Top(), 0), std::min(rect.Right(), ScreenWidth()),
                 std::min(rect.Bottom(), ScreenHeight()));
    // A rectangle wholly off the screen clamps to a reversed one: empty.
    Replace(m_pRegionSnapShot, ZeroImage(rect.Width(), rect.Height()));
    // Renews the full snapshot as well, so a reference from an earlier whole-screen request ends
    // here.
    CaptureSnapShot(false);
    CopyInside(*m_pRegionSnapShot, 0, 0, *m_pScreenSnapShot, rect.Left(), rect.Top(), rect.Width(),
               rect.Height());
    return *m_pRegionSnapShot;
}

// The mask is lifted before the repaint request, so that the repaint already runs without it.
// Captures still work afterwards because they renew the frame, but the mask returns only with
// Initialize.
void UImageCapture::Cleanup()
{
    AbolishMaskUiSet();
    Replace(m_pFrame, nullptr);
    Replace(m_pScreenSnapShot, nullptr);
    SendToScreen(Id_Screen, MSG_REPAINT_NOW, 0, 0);
}

void UImageCapture::MergeUltrasoundImage(unsigned int* pixels, bool withoutGui, const URect& rect, bool skipTopmost)
{
    UImgMerge::MergeUltrasoundImage(pixels, withoutGui, rect, skipTopmost);
}
