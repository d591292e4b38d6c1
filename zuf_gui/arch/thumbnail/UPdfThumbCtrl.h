#pragma once

#include "UThumbCtrlBase.h"
#include "ZufGuiExport.h"

// A thumbnail list of the pages of one PDF document, each page a
// thumbnail under the key "<path>-<page>.PDF" that the PDF page parser
// renders at the chosen resolution.
class ZUF_GUI_EXPORT UPdfThumbCtrl : public UThumbCtrlBase
{
public:
    enum ENUM_ZOOM_FACTOR : int
    {
        ZOOM_FIT_PAGE = 0,
        ZOOM_PHYSICAL = 1,
        ZOOM_FIT_WIDTH = 2,
        ZOOM_PHYSICAL_125 = 3,
        ZOOM_PHYSICAL_150 = 4,
    };

    // Takes the physical resolution from the layout key
    // "Machine_Physic_DPI" when that is above 0.
    explicit UPdfThumbCtrl(UNewListView* view);
    UPdfThumbCtrl(const UPdfThumbCtrl&) = default;
    UPdfThumbCtrl& operator=(const UPdfThumbCtrl&) = default;
    ~UPdfThumbCtrl() override = default;

    // Opens the document (closing the one open), shows its pages and
    // registers it with the page parser at the chosen resolution.
    void DisplayPDF(const char* path, ENUM_ZOOM_FACTOR zoom);
    void DisplayThumbnails(const UStringArray& pages);
    // A page of zero size (a failed rendering) keeps the previous
    // resolution.
    void Zoom(ENUM_ZOOM_FACTOR zoom);

    int GetPageCount() const { return m_nPageCount; }
    int GetTotalPages() const { return m_nPageCount; }
    int GetZoomDpi() const { return m_nZoomDpi; }

    // Page thumbnails carry no type sign: always the empty text.
    static const char* GetFileTypeSignName(const char* folder, const char* name);

    static int s_margin;
    static int s_physicDPI;

private:
    UStringArray GenPdfPageStrList(const char* path);
    int UsableWidth() const;
    // The resolution the zoom gives for a usable width and height; dpi when
    // the zoom gives none. Under the document's lock.
    int ZoomedResolution(ENUM_ZOOM_FACTOR zoom, int width, int height, int dpi) const;

    int m_nPageCount = 0;
    int m_nZoomDpi = -1;
};
