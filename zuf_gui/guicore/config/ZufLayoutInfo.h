#pragma once

#include "ZufGuiExport.h"

// Sizes of the screens and a few global layout switches. The host
// application writes them at start-up through the setters; the toolkit and
// the libraries above only read them. Nothing loads them from a file.
class ZUF_GUI_EXPORT ZufLayoutInfo
{
public:
    ZufLayoutInfo();
    ZufLayoutInfo(const ZufLayoutInfo& other) = default;
    ZufLayoutInfo& operator=(const ZufLayoutInfo& other) = default;
    virtual ~ZufLayoutInfo();

    short GetScreenWidth() const { return m_nScreenWidth; }
    void SetScreenWidth(short width) { m_nScreenWidth = width; }
    short GetScreenHeight() const { return m_nScreenHeight; }
    void SetScreenHeight(short height) { m_nScreenHeight = height; }
    short GetSecondScreenWidth() const { return m_nSecondScreenWidth; }
    void SetSecondScreenWidth(short width) { m_nSecondScreenWidth = width; }
    short GetSecondScreenHeight() const { return m_nSecondScreenHeight; }
    void SetSecondScreenHeight(short height) { m_nSecondScreenHeight = height; }
    short GetTestScreenWidth() const { return m_nTestScreenWidth; }
    void SetTestScreenWidth(short width) { m_nTestScreenWidth = width; }
    short GetTestScreenHeight() const { return m_nTestScreenHeight; }
    void SetTestScreenHeight(short height) { m_nTestScreenHeight = height; }
    // While false, rectangular views keep square corners whatever they ask.
    bool GetCornerEnable() const { return m_bCornerEnable; }
    void SetCornerEnable(bool enable) { m_bCornerEnable = enable; }
    bool GetSubMenuAddReturnItem() const { return m_bSubMenuAddReturnItem; }
    void SetSubMenuAddReturnItem(bool add) { m_bSubMenuAddReturnItem = add; }
    bool GetMenuExpandable() const { return m_bMenuExpandable; }
    void SetMenuExpandable(bool expandable) { m_bMenuExpandable = expandable; }

private:
    short m_nScreenWidth;
    short m_nScreenHeight;
    short m_nSecondScreenWidth;
    short m_nSecondScreenHeight;
    short m_nTestScreenWidth;
    short m_nTestScreenHeight;
    bool m_bCornerEnable;
    bool m_bSubMenuAddReturnItem;
    bool m_bMenuExpandable;
};
