/*
 * Shows a PDF as a list of page thumbnails. The constructor only stores the path; Zoom loads the
 * document into the thumbnail control, and the page methods scroll to a page and remember it.
 * Pages count from 1, thumbnails from 0.
 */
#include "UPdfViewWidget.h"

#include "UException.h"
#include "UNewListView.h"

// The control is built on the page list, so the list must be initialised first.
UPdfViewWidget::UPdfViewWidget(UObject* parent, int id, int x, int y, int width, int height,
                               const char* pdf_file_path)
    : UWidget(parent, id, static_cast<short>(x), static_cast<short>(y), static_cast<short>(width),
              static_cast<short>(height)),
      m_pPageList(new UNewListView(this, 0, 0, 0, static_cast<short>(width), static_cast<short>(height), nullptr)),
      m_pPdfCtrl(new UPdfThumbCtrl(m_pPageList))
{
    m_pPageList->SetTransparentToParent(true);
    m_pPageList->SetShowMode(1);
    m_pPageList->SetTipEnable(false);
    m_pPdfCtrl->SetSelectionMode(UAbstractItemView::NoSelection);
    ZUF_ASSERT(pdf_file_path);
    if (pdf_file_path != nullptr)
        mCurOpenFile = pdf_file_path;
}

UPdfViewWidget::~UPdfViewWidget()
{
    // The page list goes with the widget's children; the control only
    // drives it.
    delete m_pPdfCtrl;
    m_pPdfCtrl = nullptr;
}

void UPdfViewWidget::Zoom(UPdfThumbCtrl::ENUM_ZOOM_FACTOR zoom)
{
    ZUF_ASSERT(!mCurOpenFile.empty());
    if (mCurOpenFile.empty())
        return;
    m_pPdfCtrl->Clear();
    m_pPdfCtrl->DisplayPDF(mCurOpenFile.c_str(), zoom);
    // Reloading rebuilds the thumbnails, so the remembered page is brought back into view if it
    // exists.
    if (m_nCurPage >= 1 && m_nCurPage <= GetPageCount())
        m_pPdfCtrl->SetThumbnailVisible(m_nCurPage - 1);
    m_pPageList->InvalidateRegion(nullptr);
}

void UPdfViewWidget::ShowPage(int page)
{
    // Page 3 is thumbnail 2. The range is not checked here; GoToPage does that.
    m_pPdfCtrl->SetThumbnailVisible(page - 1);
    m_nCurPage = page;
}

bool UPdfViewWidget::GoToPage(int page)
{
    if (page < 1 || page > GetPageCount())
        return false;
    ShowPage(page);
    return true;
}

bool UPdfViewWidget::GoToNextPage()
{
    // On page 3 of 3 this gives false and the view stays put.
    return m_nCurPage < GetPageCount() && GoToPage(m_nCurPage + 1);
}

bool UPdfViewWidget::GoToPrevPage()
{
    return m_nCurPage >= 2 && GoToPage(m_nCurPage - 1);
}
