#pragma once

#include "ULayoutAlign.h"
#include "ZufGuiExport.h"

#include <list>

class URectView;

// The layout context a view can carry: the view whose children are laid
// out, the margins kept inside it and the alignments. Concrete strategies
// supply the layout itself.
class ZUF_GUI_EXPORT UAutoLayoutStrategy
{
public:
    explicit UAutoLayoutStrategy(URectView* view);
    UAutoLayoutStrategy(const UAutoLayoutStrategy& other) = default;
    explicit UAutoLayoutStrategy(const UAutoLayoutStrategy* other) : UAutoLayoutStrategy(*other) {}
    UAutoLayoutStrategy& operator=(const UAutoLayoutStrategy& other) = default;
    virtual ~UAutoLayoutStrategy();

    // Lays out the context's children.
    virtual void Layout() = 0;
    // The space the laid-out children need.
    virtual void CalcSize(short& width, short& height) = 0;
    // The context changed size.
    virtual void OnContextResized() = 0;

    void ResetContext(URectView* view) { m_pContext = view; }
    URectView* Context() const { return m_pContext; }

    short LeftMargin() const { return m_nLeftMargin; }
    short RightMargin() const { return m_nRightMargin; }
    short TopMargin() const { return m_nTopMargin; }
    short BottomMargin() const { return m_nBottomMargin; }
    void SetLeftMargin(short m) { m_nLeftMargin = m; }
    void SetRightMargin(short m) { m_nRightMargin = m; }
    void SetTopMargin(short m) { m_nTopMargin = m; }
    void SetBotMargin(short m) { m_nBottomMargin = m; }

    LayoutHAlign HAlignType() const { return m_eHAlign; }
    LayoutVAlign VAlignType() const { return m_eVAlign; }
    // A value outside the enumeration is reported, then stored.
    void SetHAlignType(LayoutHAlign align);
    void SetVAlignType(LayoutVAlign align);

    // Shows (hides) every item that is not null, in order.
    void ShowLayoutItems(std::list<URectView*> items);
    void HideLayoutItems(std::list<URectView*> items);

private:
    URectView* m_pContext;
    short m_nLeftMargin = 5;
    short m_nRightMargin = 5;
    short m_nTopMargin = 5;
    short m_nBottomMargin = 5;
    LayoutHAlign m_eHAlign = Align_Left;
    LayoutVAlign m_eVAlign = Align_Top;
};
