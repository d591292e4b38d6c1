#pragma once

#include "UWidget.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <vector>

class UAbstractPage;
class UTabWidget;

// The part of a tab widget that holds the pages, in the order of the
// widget's list, and shows the active one.
class ZUF_GUI_EXPORT UTabPagePanel : public UWidget
{
public:
    UTabPagePanel(UObject* parent, int id, short x, short y, short width, short height);
    // Constructed pages get PreDestroy before the children go.
    ~UTabPagePanel() override;

    // Every page; a null entry is reported.
    void SetBorderStyle(UBorderStyle style, unsigned char thickness) override;

    const std::vector<UAbstractPage*>& GetPageList() const { return m_PageList; }
    int GetActivePageIndex() const { return m_nActivePageIndex; }
    // The page's position, -1 when it is not there (pages are compared,
    // never used).
    int IndexOf(const UAbstractPage* page) const;

private:
    friend class UTabWidget;

    std::vector<UAbstractPage*> m_PageList;
    int32_t m_nActivePageIndex;
};
