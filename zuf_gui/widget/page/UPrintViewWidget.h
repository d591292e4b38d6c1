#pragma once

#include "UWidget.h"
#include "ZufGuiExport.h"

#include <cstdint>

// The page view of a print preview; its tabs show the current page.
class ZUF_GUI_EXPORT UPrintViewWidget : public UWidget
{
public:
    UPrintViewWidget(UObject* parent, int id, short x, short y, short width, short height);
    ~UPrintViewWidget() override;

    int GetCurPageIndex() const { return m_nCurPageIndex; }
    void SetCurPageIndex(int index) { m_nCurPageIndex = index; }

private:
    int32_t m_nCurPageIndex;
};
