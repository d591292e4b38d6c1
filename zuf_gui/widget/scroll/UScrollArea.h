#pragma once

#include "URect.h"
#include "UWidget.h"
#include "ZufGuiExport.h"

class UCtrlAbstractFactory;
class UScrollBar;

// The base of widgets that show content larger than themselves: the view
// port, the scroll offsets, the two bars (children, null while absent)
// and the margin of column contents. The subclass supplies the content
// size and the header sizes.
class ZUF_GUI_EXPORT UScrollArea : public UWidget
{
public:
    UScrollArea(UObject* parent, int id, short x, short y, short width, short height, UCtrlAbstractFactory* factory);
    ~UScrollArea() override;

    virtual bool HasLeftHeader() { return false; }
    virtual bool HasTopHeader() { return false; }
    virtual bool IsEmpty() { return true; }
    // The visible content in the area's own coordinates: from the headers
    // to the far edges, less the room of the bars that exist.
    virtual URect ViewPort();
    virtual void SetOffsetX(int offset) { m_nOffsetX = offset; }
    virtual void SetOffsetY(int offset) { m_nOffsetY = offset; }
    virtual int GetTopHeaderHeight() { return 0; }
    virtual int GetLeftHeaderWidth() { return 0; }
    virtual int GetContentSizeX() = 0;
    virtual int GetContentSizeY() = 0;
    virtual int GetHeaderSizeX() { return 0; }
    virtual int GetHeaderSizeY() { return 0; }
    virtual int GetScrollPosX() { return m_nOffsetX; }
    virtual int GetScrollPosY() { return m_nOffsetY; }

    int GetViewPortWidth() { return ViewPort().Width(); }
    int GetViewPortHeight() { return ViewPort().Height(); }
    int GetOffsetX() const { return m_nOffsetX; }
    int GetOffsetY() const { return m_nOffsetY; }
    bool HasHScrollBar() const { return m_pHScrollBar != nullptr; }
    bool HasVScrollBar() const { return m_pVScrollBar != nullptr; }
    UScrollBar* GetHScrollBar() const { return m_pHScrollBar; }
    UScrollBar* GetVScrollBar() const { return m_pVScrollBar; }
    // Attaches a bar made by the caller as a child of the area; null
    // detaches (the bar stays the caller's to delete).
    void SetHScrollBar(UScrollBar* bar) { m_pHScrollBar = bar; }
    void SetVScrollBar(UScrollBar* bar) { m_pVScrollBar = bar; }
    int GetColumnContentMargin() const { return m_nColumnContentMargin; }
    void SetColumnContentMargin(int margin) { m_nColumnContentMargin = margin; }
    // Whether the bars take room from the view port or lie over it.
    bool GetScrollBeNeedSpace() const { return m_bBarsNeedSpace; }
    void SetScrollBeNeedSpace(bool need) { m_bBarsNeedSpace = need; }
    UCtrlAbstractFactory* GetCtrlFactory() const { return m_pFactory; }

private:
    UScrollBar* m_pHScrollBar = nullptr;
    UScrollBar* m_pVScrollBar = nullptr;
    UCtrlAbstractFactory* m_pFactory;
    int m_nOffsetX = 0;
    int m_nOffsetY = 0;
    int m_nColumnContentMargin;
    bool m_bBarsNeedSpace = true;
};
