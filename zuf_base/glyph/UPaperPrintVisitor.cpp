#include "UPaperPrintVisitor.h"

#include "UPrintContext.h"
#include "UPrintDC.h"
#include "UPrintFactory.h"

UPaperPrintVisitor::UPaperPrintVisitor(UGlyphDocument* document, const char* printerName, _DC_Params* params,
                                       GlyphFormatBase* formatter, UImagePrintParam* imageParam)
    : UPrintVisitor(document, formatter, imageParam)
{
    PrintFactory* factory = PrintFactory::instance();
    factory->ConfigPrintType(PRN_DC_LOCAL);
    m_pPrintDC = factory->CreatePrintDC(printerName, params);
    m_pPrintContext = m_pPrintDC != nullptr ? factory->CreatePrintContext(m_pPrintDC) : nullptr;
    Init();
}

UPaperPrintVisitor::~UPaperPrintVisitor()
{
    delete m_pPrintContext;
    m_pPrintContext = nullptr;
    delete m_pPrintDC;
    m_pPrintDC = nullptr;
}

bool UPaperPrintVisitor::Print(int language, bool format)
{
    return OutPut(language, format, nullptr);
}
