/*
 * Passes the page walker's drawing calls on to a printer: font, pen and text alignment go to the
 * print context, while pictures, text and lines go to the device. Either may be null, and the
 * calls that need it then have no effect on the print. Ultrasound pictures go through the image
 * settings before they are stretched into their box, so SetDevice and SetImageSettings belong
 * before the walk.
 */
#include "UIfPrinterPainter.h"

#include "UDIB.h"
#include "UFsObj.h"
#include "UImageProcess.h"
#include "UPhotoFactory.h"
#include "UPhotoFile.h"
#include "UPrintContext.h"
#include "UPrintDC.h"
#include "UReportImageProcess.h"

#include <string>

namespace
{
// The print context takes 0xRRGGBB colours.
int Rgb(unsigned int argb)
{
    // Drops the alpha byte: 0xFF102030 becomes 0x102030.
    return static_cast<int>(argb & 0xFFFFFFu);
}
} // namespace

bool UIfPrinterPainter::IsUltrasoundType(const std::string& type)
{
    // The match is exact, including case; a picture of another type is printed without the image
    // settings.
    return type == "ultrasound image" || type == "dicom image" || type == "stressecho image";
}

const UReportImageProcess& UIfPrinterPainter::ImageProcess()
{
    static const UReportImageProcess process;
    return process;
}

void UIfPrinterPainter::SetFont(const std::string& family, double size, bool bold, bool italic, bool underline,
                                bool strikeOut)
{
    // The print context takes 1 for the bold weight (700).
    if (m_pContext != nullptr)
        m_pContext->SetFontU(family.c_str(), size, bold ? 1 : 0, italic, underline, strikeOut);
}

void UIfPrinterPainter::SetPenColor(unsigned int color)
{
    if (m_pContext != nullptr)
        m_pContext->SetPenColorU(Rgb(color));
}

void UIfPrinterPainter::SetLineWidth(float millimetres)
{
    if (m_pContext != nullptr)
        m_pContext->SetPenWidthU(millimetres);
}

void UIfPrinterPainter::SetTextAlign(int align)
{
    if (m_pContext != nullptr)
        m_pContext->SetTextAlignU(align);
}

void UIfPrinterPainter::DrawImageFile(int x, int y, int width, int height, int extra1, int extra2,
                                      const std::string& path, const std::string& type)
{
    UPhotoFactory* factory = UPhotoFactory::Instance();
    UPhotoFile* photo = factory->GetPhoto(path.c_str());
    if (photo == nullptr)
        return;
    if (!photo->Load(path.c_str()))
    {
        factory->ReleasePhoto(photo);
        return;
    }
    UDIB* picture = photo->GetDIB();
    if (IsUltrasoundType(type))
    {
        if (m_bSaveInk || m_bEnhanceText)
        {
            // The mask's name is the whole picture path plus ".msk", so scan.bmp is paired with
            // scan.bmp.msk. When no mask can be loaded, ink saving and text enhancement are
            // skipped and the picture is still printed.
            const std::string maskPath = path + ".msk";
            UPhotoFile* mask = UFsObj().IsFileExist(maskPath.c_str()) ? factory->GetPhoto(maskPath.c_str()) : nullptr;
            if (mask != nullptr && mask->Load(maskPath.c_str()))
            {
                // Ink saving wins when both modes are on.
                if (m_bSaveInk)
                    ImageProcess().SaveInk(*picture, *mask->GetDIB());
                else
                    ImageProcess().EnhanceText(*picture, *mask->GetDIB());
            }
            if (mask != nullptr)
                factory->ReleasePhoto(mask);
        }
        // Comes after the mask step, so brightness, contrast and saturation work on its result.
        UImageProcess::Adjust(m_nBrightness, m_nContrast, m_nSaturation, *picture);
    }
    if (m_pDc != nullptr)
        m_pDc->StretchDIBitsU(x, y, width, height, extra1, extra2, picture);
    // Released last, since the bitmap obtained from the photo is still read by the stretch.
    factory->ReleasePhoto(photo);
}

void UIfPrinterPainter::DrawBitmap(int x, int y, int width, int height, int extra1, int extra2, UDIB* bitmap,
                                   const std::string& type)
{
    if (bitmap == nullptr)
        return;
    // There is no mask step here: a bitmap arrives without a path from which to find its mask.
    if (IsUltrasoundType(type))
        UImageProcess::Adjust(m_nBrightness, m_nContrast, m_nSaturation, *bitmap);
    if (m_pDc != nullptr)
        m_pDc->StretchDIBitsU(x, y, width, height, extra1, extra2, bitmap);
}

void UIfPrinterPainter::DrawText(int x, int y, const char16_t* text, int length)
{
    if (m_pDc == nullptr || text == nullptr || length <= 0)
        return;
    m_pDc->TextOutUnicode(x, y, std::u16string(text, static_cast<size_t>(length)), length);
}

void UIfPrinterPainter::DrawLine(int x1, int y1, int x2, int y2)
{
    if (m_pDc == nullptr)
        return;
    // LineToU draws from the current position, so the move must come first.
    m_pDc->MoveToU(x1, y1);
    m_pDc->LineToU(x2, y2);
}
