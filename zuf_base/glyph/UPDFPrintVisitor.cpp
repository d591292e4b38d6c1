#include "UPDFPrintVisitor.h"

#include "UPrintContext.h"
#include "UPrintDC.h"
#include "UPrintFactory.h"

UPDFPrintVisitor::UPDFPrintVisitor(UGlyphDocument* document, const char* printerName, _DC_Params* params,
                                   UImagePrintParam* imageParam, GlyphFormatBase* formatter)
    : UPrintVisitor(document, formatter, imageParam)
{
    PrintFactory* factory = PrintFactory::instance();
    factory->ConfigPrintType(PRN_DC_LOCAL);
    m_pPrintDC = factory->CreatePrintDC(printerName, params);
    m_pPrintContext = m_pPrintDC != nullptr ? factory->CreatePrintContext(m_pPrintDC) : nullptr;
    Init();
}

UPDFPrintVisitor::~UPDFPrintVisitor()
{
    delete m_pPrintContext;
    m_pPrintContext = nullptr;
    delete m_pPrintDC;
    m_pPrintDC = nullptr;
}

bool UPDFPrintVisitor::Export(int language, const char* jobName, bool format)
{
    return OutPut(language, format, jobName);
}
