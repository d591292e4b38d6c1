#include "UZoomScrnPic.h"

#include "UDIB.h"
#include "UException.h"
#include "UFilterZoomStrategy.h"
#include "UImage.h"

#include <memory>

UZoomScrnPic::UZoomScrnPic(UObject* parent, int id, short x, short y, short width, short height)
    : UPicture(parent, id, x, y, width, height), m_pFrame(nullptr)
{
}

UZoomScrnPic::~UZoomScrnPic()
{
    delete m_pFrame;
}

void UZoomScrnPic::ChangeImage(const UImage* image)
{
    if (image == nullptr)
    {
        UException::Assert("p_image", "", __FILE__, __LINE__);
        return;
    }
    const int w = GetWidth();
    const int h = GetHeight();
    UImage fitted;
    if (image->Width() > w || image->Height() > h)
    {
        UDIB dib(image->Height(), image->Width(), 24, nullptr);
        image->ToDIB(&dib, 3);
        UFilterZoomStrategy zoom(1);
        short outW = 0;
        short outH = 0;
        std::unique_ptr<UDIB> scaled(zoom.Zoom(dib, static_cast<short>(w), static_cast<short>(h), outW, outH, true));
        if (!scaled)
            return;
        fitted = UImage(*scaled);
    }
    else
    {
        fitted = *image;
    }
    if (m_pFrame == nullptr)
        m_pFrame = new UImage(w, h, nullptr, 0);
    const int srcW = fitted.Width();
    const int srcH = fitted.Height();
    ZUF_ASSERT(w >= srcW);
    ZUF_ASSERT(h >= srcH);
    unsigned* frame = m_pFrame->Data();
    for (int i = 0; i < w * h; ++i)
        frame[i] = kBackground;
    const unsigned* src = fitted.Data();
    if (src != nullptr && w >= srcW && h >= srcH)
    {
        const int left = (w - srcW) / 2;
        const int top = (h - srcH) / 2;
        for (int y = 0; y < srcH; ++y)
        {
            for (int x = 0; x < srcW; ++x)
            {
                const unsigned p = src[y * srcW + x];
                frame[(top + y) * w + left + x] = p == 0 ? kBackground : (p | 0xFF000000u);
            }
        }
    }
    LoadPicture(m_pFrame);
}
