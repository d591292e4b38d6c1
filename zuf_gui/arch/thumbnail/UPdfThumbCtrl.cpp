/*
 * Shows a PDF as a one-column list of page thumbnails by turning the page numbers into keys and
 * handing those to the model as if they were files. DisplayPDF runs the steps in order: open the
 * document and count its pages, settle the resolution and cell size, fill the model, then register
 * the file with the page parser. The document is shared with the parser's thread, so it is opened,
 * measured and rendered here under its guard.
 */
#include "UPdfThumbCtrl.h"

#include "MUPDFDocument.h"
#include "UException.h"
#include "ULayoutInfoFileParser.h"
#include "UNewListView.h"
#include "USinglePdfParser.h"
#include "USinglePdfParserManager.h"
#include "UString.h"
#include "UThumbListModel.h"
#include "UZufGuiConfigManager.h"

#include <algorithm>

int UPdfThumbCtrl::s_margin = 100;
// Used until a constructor finds a positive layout value. Being static, it then changes for all
// controls at once.
int UPdfThumbCtrl::s_physicDPI = 96;

namespace
{
int PdfLayoutKey(const char* key)
{
    ULayoutInfoFileParser* layout = UZufGuiConfigManager::GetLayoutInfoFile();
    return layout != nullptr ? layout->GetKeyValue(key) : 0;
}
} // namespace

UPdfThumbCtrl::UPdfThumbCtrl(UNewListView* view) : UThumbCtrlBase(view)
{
    const int dpi = PdfLayoutKey("Machine_Physic_DPI");
    if (dpi > 0)
        s_physicDPI = dpi;
}

const char* UPdfThumbCtrl::GetFileTypeSignName(const char*, const char*)
{
    return "";
}

UStringArray UPdfThumbCtrl::GenPdfPageStrList(const char* path)
{
    UStringArray keys;
    // Closing waits for the page parser to let the document go, so it is
    // done before the document's lock is taken.
    MUPDFDocument::Pdf_Close();
    {
        // The guard covers only the opening and the page count; the keys below are built from the
        // path and the count alone.
        MUPDFDocument::Guard document;
        if (path == nullptr || !MUPDFDocument::Pdf_Open(path, 1))
        {
            UException::Assert("0", "", __FILE__, __LINE__);
            return keys;
        }
        m_nPageCount = MUPDFDocument::GetNumPages();
    }
    // Pages count from 1, so a three-page document gives the keys of pages 1, 2 and 3.
    for (int page = 1; page <= m_nPageCount; ++page)
        keys.insert(UString(USinglePdfParser::GenQueryKey(path, page).c_str()));
    return keys;
}

void UPdfThumbCtrl::DisplayPDF(const char* path, ENUM_ZOOM_FACTOR zoom)
{
    const UStringArray keys = GenPdfPageStrList(path);
    // With no pages, the list and the resolution stay as they were. Otherwise Zoom comes first,
    // because it sets the cell size for the fill and the m_nZoomDpi that is registered below.
    if (keys.size() > 0)
    {
        Zoom(zoom);
        DisplayThumbnails(keys);
    }
    USinglePdfParser* parser = USinglePdfParserManager::Instance()->Get();
    if (parser != nullptr && path != nullptr)
        parser->RegisterPdfFile(path, m_nZoomDpi);
}

void UPdfThumbCtrl::DisplayThumbnails(const UStringArray& pages)
{
    mModel->InitFileList(pages, true, &UPdfThumbCtrl::GetFileTypeSignName, nullptr);
    // The tips are attached to rows found by name, so the model must be filled before this call.
    SetRemoteImageTips(pages);
    mView->OnContentResized();
}

int UPdfThumbCtrl::UsableWidth() const
{
    return mView->GetWidth() - (m_bHasScrollBar ? PdfLayoutKey("ZUF_VSCROLLBAR_WIDTH") : 0);
}

void UPdfThumbCtrl::Zoom(ENUM_ZOOM_FACTOR zoom)
{
    if (mView == nullptr)
    {
        UException::Assert("scroll_view", "", __FILE__, __LINE__);
        return;
    }
    const int width = UsableWidth();
    const int height = mView->GetHeight();
    int pageWidth = 0;
    int pageHeight = 0;
    {
        // Measured, zoomed and rendered again as one step: the page parser
        // renders on the same document from its own thread. The view is
        // laid out after the lock is let go (its painting may ask the
        // parser, which takes its own lock first).
        MUPDFDocument::Guard document;
        // The member starts at -1 and is passed in as the fallback, so a zoom that gives no
        // resolution leaves it unchanged. The check below keeps such a value from reaching the
        // document.
        const int dpi = ZoomedResolution(zoom, width, height, m_nZoomDpi);
        m_nZoomDpi = dpi;
        if (dpi > 0)
            MUPDFDocument::Pdf_Zoom(dpi);
        // Rendered again because the cell must fit the page's pixel size at the new resolution,
        // not at the one it was measured with.
        MUPDFDocument::Pdf_ShowPage(1, 0);
        pageWidth = MUPDFDocument::GetImgWidth();
        pageHeight = MUPDFDocument::GetImgHeight();
    }
    // The cell is never narrower than the view. With a margin of 100 and a view 800 wide, a
    // 600-pixel page gets a cell of 800 and a 900-pixel page one of 1000.
    const int cellWidth = std::max(mView->GetWidth() - s_margin, pageWidth) + s_margin;
    const int cellHeight = pageHeight + s_margin;
    mView->SetItemWidth(static_cast<short>(cellWidth));
    mView->SetItemHeight(static_cast<short>(cellHeight));
    mView->SetThumbBorderXIndent(10);
    mView->SetThumbBorderYIndent(10);
    ApplyThumbSize(cellWidth, cellHeight, 1, 1);
    mView->ClearThumbnaiClipPasteImgName();
    mView->OnRelayoutContent();
}

int UPdfThumbCtrl::ZoomedResolution(ENUM_ZOOM_FACTOR zoom, int width, int height, int dpi) const
{
    if (zoom == ZOOM_FIT_PAGE || zoom == ZOOM_FIT_WIDTH)
    {
        MUPDFDocument::Pdf_ShowPage(1, 0);
        const int pageWidth = MUPDFDocument::GetImgWidth();
        const int pageHeight = MUPDFDocument::GetImgHeight();
        const int current = MUPDFDocument::GetResolution();
        // A failed rendering gives no page size to divide by.
        if (pageWidth > 0 && pageHeight > 0)
        {
            // The page was measured at the current resolution, so the ratio of view to page scales
            // that resolution. For a page of 850 x 1100 at 96 in a usable area of 800 x 600,
            // fitting the page takes the smaller ratio, 600 / 1100, and gives 52. Fitting the
            // width in a view 800 wide takes (800 - 100) / 850 and gives 79. The fraction is cut
            // off, so the page does not outgrow the area.
            if (zoom == ZOOM_FIT_PAGE)
                dpi = static_cast<int>(std::min(static_cast<double>(height) / pageHeight,
                                                static_cast<double>(width) / pageWidth) *
                                       current);
            else
                dpi = static_cast<int>(static_cast<double>(mView->GetWidth() - s_margin) / pageWidth * current);
        }
    }
    else if (zoom == ZOOM_PHYSICAL)
        dpi = s_physicDPI;
    else if (zoom == ZOOM_PHYSICAL_125)
        dpi = static_cast<int>(s_physicDPI * 1.25);
    else if (zoom == ZOOM_PHYSICAL_150)
        dpi = static_cast<int>(s_physicDPI * 1.5);
    else
        UException::Assert("0", "", __FILE__, __LINE__);
    return dpi;
}
