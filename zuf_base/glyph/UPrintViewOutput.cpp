#include "UPrintViewOutput.h"

#include "RudevUrudev.h"
#include "UException.h"
#include "UGlyphFormatBase.h"
#include "UPrintContext.h"
#include "UPrintDC.h"
#include "UPrintFactory.h"
#include "UPrintFormatDC.h"
#include "UPrintViewFormatDC.h"
#include "UPrintVisitorBase.h"

UPrintViewOutput::UPrintViewOutput(UGlyphDocument* document, const char* printerName, _DC_Params* params,
                                   GlyphFormatBase* formatter)
    : m_pPrintVisitor(new PrintVisitorBase(document, formatter)), m_pPrintDC(nullptr), m_pPrintContext(nullptr)
{
    PrintFactory* factory = PrintFactory::instance();
    m_pPrintDC = factory->CreatePrintDC(printerName, params);
    m_pPrintContext = m_pPrintDC != nullptr ? factory->CreatePrintContext(m_pPrintDC) : nullptr;
    m_pPrintVisitor->SetPrintDC(m_pPrintDC);
    m_pPrintVisitor->SetPrintContext(m_pPrintContext);
    if (formatter == nullptr)
    {
        UPrintFormatDC* printFormat = nullptr;
        if (m_pPrintDC != nullptr && m_pPrintContext != nullptr)
        {
            printFormat = new UPrintFormatDC(m_pPrintDC, m_pPrintContext);
            m_pPrintVisitor->SetPrintFormatDC(printFormat);
            if (!printFormat->CreateDC())
            {
                delete printFormat;
                printFormat = nullptr;
                m_pPrintVisitor->SetPrintFormatDC(nullptr);
            }
        }
        // The printer's fonts when it opens, the screen's otherwise.
        m_pPrintVisitor->SetFormater(printFormat != nullptr ? new GlyphFormatBase(printFormat, true)
                                                            : new GlyphFormatBase(new UPrintViewFormatDC, true));
    }
    m_pPrintVisitor->SetDpi(RudevUrudev::GetDisplayHorizontalDPI(), RudevUrudev::GetDisplayVerticalDPI());
}

UPrintViewOutput::~UPrintViewOutput()
{
    if (m_pPrintVisitor->GetPrintFormatDC() != nullptr)
        m_pPrintVisitor->GetPrintFormatDC()->ReleaseDC();
    delete m_pPrintVisitor;
    m_pPrintVisitor = nullptr;
    delete m_pPrintContext;
    m_pPrintContext = nullptr;
    delete m_pPrintDC;
    m_pPrintDC = nullptr;
}

UGlyphDocument* UPrintViewOutput::Document() const
{
    return m_pPrintVisitor->GetDocument();
}

GlyphFormatBase* UPrintViewOutput::Formater() const
{
    return m_pPrintVisitor->GetFormater();
}

void UPrintViewOutput::Format(int language)
{
    m_pPrintVisitor->Format(language);
}

bool UPrintViewOutput::OutPut(int language, bool format, const char* /*name*/)
{
    GlyphFormatBase* formatter = m_pPrintVisitor->GetFormater();
    ZUF_ASSERT_MSG(formatter != nullptr, "m_pPrintVisitor->GetFormater()");
    if (formatter == nullptr)
        return false;
    if (format && m_pPrintVisitor->GetDocument() != nullptr)
        m_pPrintVisitor->Format(language);
    if (!formatter->HasError())
        return true;
    formatter->ShowErrorStatus();
    return false;
}

void UPrintViewOutput::SetPageSize(double width, double height)
{
    m_pPrintVisitor->SetPageSize(width, height);
}

void UPrintViewOutput::SetPageMargin(double left, double right, double top, double bottom)
{
    m_pPrintVisitor->SetPageMargin(left, right, top, bottom);
}

int UPrintViewOutput::WidthToPixel(double value) const
{
    return m_pPrintVisitor->WidthToPixel(value);
}

int UPrintViewOutput::HeightToPixel(double value) const
{
    return m_pPrintVisitor->HeightToPixel(value);
}

double UPrintViewOutput::MMToInch1200()
{
    return PrintVisitorBase::MMToInch1200();
}

double UPrintViewOutput::Inch1200ToMM()
{
    // Millimetres per layout unit, the inverse of MMToInch1200.
    return 1.0 / PrintVisitorBase::s_mm2inch1200;
}
