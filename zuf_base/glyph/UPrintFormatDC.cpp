#include "UPrintFormatDC.h"

#include "UException.h"
#include "UPrintContext.h"
#include "UPrintDC.h"

UPrintFormatDC::UPrintFormatDC(UPrintDC* device, UPrintContext* context)
    : m_printDC(device), m_printContext(context)
{
    ZUF_ASSERT(m_printDC && m_printContext);
}

UPrintFormatDC::~UPrintFormatDC()
{
    // Device and context are freed by the visitor that made them.
    m_printDC = nullptr;
    m_printContext = nullptr;
}

bool UPrintFormatDC::CreateDC()
{
    if (m_bCreated)
        return m_bOpened;
    m_bCreated = true;
    m_bOpened = m_printDC != nullptr && m_printDC->OpenPrinterU() != 0;
    if (m_bOpened && m_printContext != nullptr)
    {
        // A printer that answers no usable resolution keeps the previous
        // one rather than making every later measure divide by it.
        const int dpiX = m_printContext->GetDpiX();
        const int dpiY = m_printContext->GetDpiY();
        ZUF_ASSERT(dpiX > 0 && dpiY > 0);
        if (dpiX > 0)
            m_nHorzRes = dpiX;
        if (dpiY > 0)
            m_nVertRes = dpiY;
    }
    return m_bOpened;
}

void UPrintFormatDC::ReleaseDC()
{
    if (m_printDC != nullptr)
        m_printDC->ClosePrinterU();
    m_bCreated = false;
    m_bOpened = false;
}

bool UPrintFormatDC::SetFont(const UFontAttribute& ascFont, const UFontAttribute& extFont)
{
    m_AscFont = ascFont;
    m_ExtFont = extFont;
    return true;
}

bool UPrintFormatDC::UseAscFont()
{
    return UseFont(m_AscFont);
}

bool UPrintFormatDC::UseExtFont()
{
    return UseFont(m_ExtFont);
}

bool UPrintFormatDC::UseFont(const UFontAttribute& font)
{
    if (m_printContext == nullptr)
        return false;
    return m_printContext->SetFontU(font.fontname.c_str(), static_cast<double>(font.size), font.bold ? 1 : 0,
                                    font.italic, font.underline, font.strikeout) != 0;
}

bool UPrintFormatDC::ReturnCharSize(int& width, int& height)
{
    PrnTextMetrics metrics{};
    if (m_printContext == nullptr || m_printContext->GetTextMetricsU(&metrics) == 0)
    {
        width = 0;
        height = 0;
        return false;
    }
    width = static_cast<int>(ToLayoutUnits(metrics.aveCharWidth, m_nHorzRes));
    height = static_cast<int>(ToLayoutUnits(metrics.height, m_nVertRes));
    return true;
}

bool UPrintFormatDC::ReturnStringSize(const char* text, int length, long& width, long& height)
{
    int extentWidth = 0;
    int extentHeight = 0;
    if (m_printContext == nullptr || m_printContext->GetTextExtentU(text, length, extentWidth, extentHeight) == 0)
    {
        width = -1;
        height = -1;
        return false;
    }
    width = ToLayoutUnits(extentWidth, m_nHorzRes);
    height = ToLayoutUnits(extentHeight, m_nVertRes);
    return true;
}
