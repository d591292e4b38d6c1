#pragma once

#include "UScrollArea.h"
#include "ZufGuiExport.h"

// A scroll area showing one rendered page: a block of 32-bit pixels that
// its owner renders, owns and keeps alive while it is shown. Only
// vertical scrolling moves the page.
class ZUF_GUI_EXPORT UPdfViewAdapter : public UScrollArea
{
public:
    UPdfViewAdapter(UObject* parent, int id, int x, int y, int width, int height);
    ~UPdfViewAdapter() override;

    // Null pixels change nothing; a page of a new height relays the bars.
    void ShowPage(int x, int y, int width, int height, const unsigned int* pixels);
    int GetContentSizeX() override { return m_nPageWidth; }
    int GetContentSizeY() override { return m_nPageHeight; }
    int GetUnitIncrementX() override { return 30; }
    int GetUnitIncrementY() override { return 30; }
    int GetBlockIncrementX() override { return 90; }
    int GetBlockIncrementY() override { return 90; }
    int GetViewWidth() const { return m_nViewWidth; }
    int GetViewHeight() const { return m_nViewHeight; }
    int GetPageX() const { return m_nPageX; }
    int GetPageY() const { return m_nPageY; }
    int GetScrollBarWidth() const { return m_nScrollBarWidth; }
    // The page's top goes to -y; x is not used.
    void ScrollToPosi(int x, int y);
    void OnScrollBarScrolling(int x, int y) override { ScrollToPosi(x, y); }
    void Paint(UPainter* painter) override;

private:
    int m_nScrollBarWidth;
    const unsigned int* m_pPixels = nullptr; // not owned
    int m_nPageWidth = 0;
    int m_nPageHeight = 0;
    int m_nPageX = 0;
    int m_nPageY = 0;
    int m_nViewWidth;
    int m_nViewHeight;
};
