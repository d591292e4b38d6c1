/*
 * Prints an area-tree XML file as one job on a local printer. Print sets up the device, its
 * context and the job, ParseIF draws the pages through a delegate and a painter, and EndPrint
 * decides the final result. These four objects stay in members after Print returns, until the next
 * Print or the destructor calls Release.
 */
#include "UIFPrint.h"

#include "UException.h"
#include "UIFPrintPara.h"
#include "UIfPageDrawDelegate.h"
#include "UIfPrinterPainter.h"
#include "UPrintContext.h"
#include "UPrintDC.h"
#include "UPrintFactory.h"
#include "UXMLParser.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"

// Static, so one value serves all print objects and outlives each of them.
int UIFPrint::s_nShownStatus = UFilePrint::kNoStatusShown;

UIFPrint::~UIFPrint()
{
    Release();
}

void UIFPrint::Release()
{
    // The delegate was given the painter, and the painter the device and context, so users go
    // before what they use. Setting the pointers to null lets Release run again without harm.
    delete m_pDelegate;
    m_pDelegate = nullptr;
    delete m_pPainter;
    m_pPainter = nullptr;
    // The context refers to its device: it goes first.
    delete m_pPrintContext;
    m_pPrintContext = nullptr;
    delete m_pDc;
    m_pDc = nullptr;
}

bool UIFPrint::Print(const std::string& path, const PrnSrvDataType& printer)
{
    // A refused printer name returns before Release, so the objects of an earlier print are still
    // in place.
    if (!CheckPrinterName(printer))
        return false;
    const std::string& pdfFile = path;
    ZUF_ASSERT(!pdfFile.empty());
    Release();
    _DC_Params params = DeviceParams(printer, true);
    PrintFactory* factory = PrintFactory::instance();
    // The type is set on the factory before it is asked for a device, rather than passed along
    // with the request.
    factory->ConfigPrintType(PRN_DC_LOCAL);
    m_pDc = factory->CreatePrintDC(printer.printerName, &params);
    ZUF_ASSERT(m_pDc);
    if (m_pDc == nullptr)
        return false;
    m_pPrintContext = factory->CreatePrintContext(m_pDc);
    ZUF_ASSERT(m_pPrintContext);
    if (m_pPrintContext == nullptr)
        return false;
    // Only 1 counts as a started job. On any other value no page is drawn and EndPrint is not
    // called.
    if (m_pDc->StartPrint(nullptr) != 1)
    {
        ShowStatus(m_pDc->GetErrorInfo(), s_nShownStatus);
        return false;
    }
    ParseIF(path);
    // A job the spooler refused is no printed job.
    if (m_pDc->EndPrint() == 0)
    {
        ShowStatus(m_pDc->GetErrorInfo(), s_nShownStatus);
        return false;
    }
    return true;
}

void UIFPrint::ParseIF(const std::string& path)
{
    if (m_pDc == nullptr || m_pPrintContext == nullptr)
        return;
    m_nHorzRes = m_pPrintContext->GetDpiX();
    m_nVertRes = m_pPrintContext->GetDpiY();
    // Both are null already when Print calls, because of its Release; deleting them here covers a
    // repeated ParseIF on the same device.
    delete m_pDelegate;
    delete m_pPainter;
    m_pDelegate = new UIfPageDrawDelegate();
    m_pPainter = new UIfPrinterPainter();
    m_pPainter->SetDevice(m_pDc, m_pPrintContext);
    // Read on each call, so changed image settings take effect with the next print.
    const ImagePrintPara& image = UIFPrintPara::s_Param;
    m_pPainter->SetImageSettings(image.brightness, image.contrast, image.saturation, UIFPrintPara::s_bPrintSaveInkMode,
                                 UIFPrintPara::s_bPrintTextEnhancementMode);
    m_pDelegate->SetPainter(m_pPainter);
    // Base and draw resolution are both the horizontal one: at 600 dpi the delegate gets 600
    // twice.
    m_pDelegate->SetBaseResolution(m_nHorzRes);
    m_pDelegate->SetDrawResolution(m_nHorzRes);

    // The parser must outlive the page loop, since the document and its page nodes come from it.
    UXMLParser parser;
    const bool result = parser.Parse(path.c_str());
    ZUF_ASSERT(result);
    UXmlDocument* document = result ? parser.GetDocument() : nullptr;
    UXmlElement* root = document != nullptr ? document->GetRootNode() : nullptr;
    if (root == nullptr)
        return;
    const std::string rootName = root->GetNodeName();
    ZUF_ASSERT(rootName == "document");
    // One sheet per page element, in document order.
    for (UXmlNode* page : UIfPageDrawDelegate::PageNodes(root))
    {
        // OnPage draws through the painter onto this same device, so its output has to fall
        // between the start and end of the sheet.
        m_pDc->StartPageU();
        m_pDelegate->OnPage(page);
        m_pDc->EndPageU();
    }
}
