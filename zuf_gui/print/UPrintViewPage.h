#pragma once

#include "URect.h"
#include "UWidget.h"
#include "ZufGuiExport.h"

class UIfPageDrawDelegateDelayLoadImg;
class UIfScreenPainter;
class UPainter;
class UXmlNode;

// One page of the print view: paints its area-tree page with the walker on
// a screen painter at the page's zoomed resolution, and repaints when the
// loading threads bring its pictures.
class ZUF_GUI_EXPORT UPrintViewPage : public UWidget
{
public:
    UPrintViewPage(UObject* parent, int id, short x, short y, short width, short height, int pageWidth,
                   int pageHeight, int resolutionX, int resolutionY);
    ~UPrintViewPage() override;

    void SetPageIndex(int index) { m_nPageIndex = index; }
    int GetPageIndex() const { return m_nPageIndex; }
    void SetPageNode(UXmlNode* node) { m_pNode = node; }
    UXmlNode* GetPageNode() const { return m_pNode; }
    // In the view's content coordinates.
    void SetLayoutRect(const URect& rect)
    {
        m_LayoutRect = rect;
        m_nX = rect.Left();
    }
    const URect& GetLayoutRect() const { return m_LayoutRect; }
    int GetResolutionX() const { return m_nResolutionX; }
    int GetResolutionY() const { return m_nResolutionY; }
    int GetPageWidth() const { return m_nWidth; }
    int GetPageHeight() const { return m_nHeight; }
    int GetPageX() const { return m_nX; }
    // The page's top in the view, as last placed.
    int GetCurrentY() const { return m_nCurY; }
    void SetCurrentY(int y) { m_nCurY = y; }

    void Paint(UPainter* painter) override;
    void HandleSyncMessage(UMessage* msg) override;

private:
    int m_nResolutionX;
    int m_nResolutionY;
    int m_nHeight;
    int m_nWidth;
    UPainter* m_pLastPainter = nullptr;
    UIfPageDrawDelegateDelayLoadImg* m_pDelegate;
    UIfScreenPainter* m_pScreenPainter = nullptr;
    URect m_LayoutRect;
    UXmlNode* m_pNode = nullptr;
    int m_nPageIndex = 0;
    int m_nX = 0;
    int m_nCurY = 0;
};
