#pragma once

#include "UPdfThumbCtrl.h"
#include "UWidget.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <string>

class UNewListView;

// One PDF document shown page by page inside a window: a page list filling
// the widget and the PDF thumbnail control that renders the pages into it.
// Pages are numbered from 1 for the caller; the thumbnail rows count from 0.
// The document is shown by the first Zoom.
class ZUF_GUI_EXPORT UPdfViewWidget : public UWidget
{
public:
    // A null path is reported; such a widget shows nothing.
    UPdfViewWidget(UObject* parent, int id, int x, int y, int width, int height, const char* path);
    ~UPdfViewWidget() override;
    UPdfViewWidget(const UPdfViewWidget&) = delete;
    UPdfViewWidget& operator=(const UPdfViewWidget&) = delete;

    // Renders the document at the zoom and keeps the current page in view.
    void Zoom(UPdfThumbCtrl::ENUM_ZOOM_FACTOR zoom);
    // False, nothing changed, for a page outside the document.
    bool GoToPage(int page);
    bool GoToNextPage();
    bool GoToPrevPage();

    int GetCurPage() const { return m_nCurPage; }
    int GetPageCount() const { return m_pPdfCtrl->GetPageCount(); }
    const std::string& GetCurOpenFile() const { return mCurOpenFile; }
    UNewListView* GetPageList() const { return m_pPageList; }
    UPdfThumbCtrl* GetPdfCtrl() const { return m_pPdfCtrl; }

private:
    // Brings the page's row into view and makes it current.
    void ShowPage(int page);

    UNewListView* m_pPageList;  // a child of the widget
    UPdfThumbCtrl* m_pPdfCtrl;  // owned
    int32_t m_nCurPage = 1;
    std::string mCurOpenFile;
};
