#include "URotatePicture.h"

#include "UException.h"
#include "UImage.h"
#include "UImageManager.h"
#include "UPainter.h"
#include "UPoint.h"
#include "URotatePictureGenerator.h"
#include "UZavazevPainter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

URotatePicture::URotatePicture(UObject* parent, int id, short x, short y, short width, short height, double factor)
    : UWidget(parent, id, x, y, width, height),
      m_pPicData(nullptr),
      m_nCanvasWidth(0),
      m_nCanvasHeight(0),
      m_nSrcWidth(0),
      m_nSrcHeight(0),
      m_pZavazevPainter(nullptr),
      m_pZavazevImg(nullptr),
      m_dCurrentAngle(0),
      m_dFactor(factor),
      m_nMaskedBgColor(0)
{
    InitMouseTransparent(true);
    SetTransparent(false);
    SetTransparentToParent(true);
}

URotatePicture::~URotatePicture()
{
    ClearCanvas();
}

void URotatePicture::ClearCanvas()
{
    if (m_pZavazevImg != nullptr)
        UZavazevPainter::ImageDestroy(m_pZavazevImg);
    m_pZavazevImg = nullptr;
    delete m_pZavazevPainter;
    m_pZavazevPainter = nullptr;
    m_Turn.SetCanvas(nullptr, 0, 0, false);
    m_Turn.SetSource(nullptr, 0, 0, 0);
    delete[] m_pPicData;
    m_pPicData = nullptr;
}

void URotatePicture::InitCanvas()
{
    ClearCanvas();
    const size_t count = static_cast<size_t>(m_nCanvasWidth) * static_cast<size_t>(m_nCanvasHeight);
    m_pPicData = new unsigned[count]();
    m_pZavazevPainter = new UZavazevPainter(m_pPicData, m_nCanvasWidth, m_nCanvasHeight, false);
    m_Turn.SetCanvas(m_pPicData, m_nCanvasWidth, m_nCanvasHeight, false);
}

void URotatePicture::LoadData(const unsigned* pixels)
{
    if (m_pPicData == nullptr)
    {
        UException::Assert("mPicData", "", __FILE__, __LINE__);
        return;
    }
    if (m_pZavazevPainter == nullptr)
    {
        UException::Assert("m_pZavazevPainter", "", __FILE__, __LINE__);
        return;
    }
    const size_t count = static_cast<size_t>(m_nSrcWidth) * static_cast<size_t>(m_nSrcHeight);
    m_Source.assign(pixels, pixels + count);
    if (m_pZavazevImg != nullptr)
        UZavazevPainter::ImageDestroy(m_pZavazevImg);
    m_pZavazevImg = UZavazevPainter::ImageCreateWithData(reinterpret_cast<char*>(m_Source.data()), m_nSrcWidth,
                                                         m_nSrcHeight, m_nSrcWidth);
    m_Turn.SetSource(m_pZavazevImg != nullptr ? m_Source.data() : nullptr, m_nSrcWidth, m_nSrcHeight, m_nSrcWidth);
}

void URotatePicture::LoadPixels(const unsigned* pixels, int width, int height)
{
    const int side = std::max(static_cast<int>(width * m_dFactor), static_cast<int>(height * m_dFactor));
    // A view holds 16-bit sizes; a canvas that size could not be shown.
    if (pixels == nullptr || width <= 0 || height <= 0 || side <= 0 || side > 0x7FFF)
    {
        ZUF_ASSERT(false);
        return;
    }
    m_nCanvasWidth = side;
    m_nCanvasHeight = side;
    m_nSrcWidth = width;
    m_nSrcHeight = height;
    SetWidth(static_cast<short>(side));
    SetHeight(static_cast<short>(side));
    InitCanvas();
    LoadData(pixels);
    m_dCurrentAngle = 0;
    SetRotateAngle(0);
}

void URotatePicture::LoadPicture(const UImage* image)
{
    if (image == nullptr)
    {
        UException::Assert("img", "", __FILE__, __LINE__);
        return;
    }
    LoadPixels(image->Data(), image->Width(), image->Height());
}

void URotatePicture::SetPicDataPtr(const unsigned char* pic_struct)
{
    if (pic_struct == nullptr)
    {
        UException::Assert("pic_struct", "", __FILE__, __LINE__);
        return;
    }
    const UImage* image = UImageManager::Instance().GetPersistentImage(reinterpret_cast<intptr_t>(pic_struct));
    if (image == nullptr)
        return;
    // The block's own size bytes give the picture's size.
    const int width = std::min<int>(pic_struct[1], image->Width());
    const int height = std::min<int>(pic_struct[2], image->Height());
    if (width == image->Width())
    {
        LoadPixels(image->Data(), width, height);
        return;
    }
    const UImage part(width, height, image->Data(), image->Width());
    LoadPixels(part.Data(), width, height);
}

void URotatePicture::SetRotateAngle(double angle)
{
    if (m_pZavazevPainter == nullptr)
    {
        UException::Assert("m_pZavazevPainter", "", __FILE__, __LINE__);
        return;
    }
    if (m_pZavazevImg == nullptr)
    {
        UException::Assert("m_pZavazevImg", "", __FILE__, __LINE__);
        return;
    }
    const int w = m_nCanvasWidth;
    const int h = m_nCanvasHeight;
    // After a quick turn only what it drew is cleared (the rest is still
    // 0); after the painter's drawing the whole canvas.
    if (!m_Turn.ClearDrawn())
        std::fill(m_pPicData, m_pPicData + static_cast<size_t>(w) * h, 0u);
    // The painter keeps its transformation, so only the difference turns.
    // Its transformations apply to what is drawn after them in reverse
    // order: the last one given acts first.
    // The turn follows the same calls, so that both hold the same matrix.
    m_pZavazevPainter->Translate(w / 2, h / 2);
    m_Turn.Translate(w / 2, h / 2);
    m_pZavazevPainter->Rotate(angle - m_dCurrentAngle);
    m_Turn.Rotate(angle - m_dCurrentAngle);
    m_pZavazevPainter->Translate(-(w / 2), -(h / 2));
    m_Turn.Translate(-(w / 2), -(h / 2));
    m_dCurrentAngle = angle;
    // The image lies at the user origin: the origin goes to the picture's
    // corner for the drawing.
    const int left = (w - m_nSrcWidth) / 2;
    const int top = (h - m_nSrcHeight) / 2;
    m_pZavazevPainter->Translate(left, top);
    m_Turn.Translate(left, top);
    if (!m_Turn.Fill())
    {
        m_pZavazevPainter->SetSourceImage(m_pZavazevImg);
        m_pZavazevPainter->Rectangle(0, 0, m_nSrcWidth, m_nSrcHeight);
        m_pZavazevPainter->Fill();
    }
    m_pZavazevPainter->Translate(-left, -top);
    m_Turn.Translate(-left, -top);
    Hide();
    Show();
}

void URotatePicture::GetCenterPoint(UPoint* point)
{
    if (point == nullptr)
        return;
    const UPoint* at = GetPosi();
    *point = UPoint(static_cast<int16_t>(at->GetX() + m_nCanvasWidth / 2),
                    static_cast<int16_t>(at->GetY() + m_nCanvasHeight / 2));
}

void URotatePicture::Paint(UPainter* painter)
{
    if (painter == nullptr || m_pPicData == nullptr)
        return;
    // Never more than the canvas, whatever the widget's size.
    const int w = std::min<int>(GetWidth(), m_nCanvasWidth);
    const int h = std::min<int>(GetHeight(), m_nCanvasHeight);
    if (w <= 0 || h <= 0)
        return;
    if (w == m_nCanvasWidth)
    {
        painter->CopyPicture(0, 0, w, h, m_pPicData, m_nMaskedBgColor);
        return;
    }
    std::vector<unsigned> rows(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        std::memcpy(&rows[static_cast<size_t>(y) * w], m_pPicData + static_cast<size_t>(y) * m_nCanvasWidth,
                    sizeof(unsigned) * static_cast<size_t>(w));
    painter->CopyPicture(0, 0, w, h, rows.data(), m_nMaskedBgColor);
}

void URotatePicture::GenerateClipRegion()
{
    if (m_pPicData != nullptr)
    {
        URotatePictureGenerator* generator = URotatePictureGenerator::Instance();
        generator->SetCanvas(m_pPicData, m_nCanvasWidth, m_nCanvasHeight, m_nMaskedBgColor);
        const bool made = generator->Generate(GetBoundRect(), GetClipRegionImp(), GetCoverRegionImp());
        generator->SetCanvas(nullptr, 0, 0, 0);
        if (made)
            return;
    }
    UWidget::GenerateClipRegion();
}
