#pragma once

#include "HaldenExport.h"
#include "UTouchPadPageTab.h"

#include <cstdint>

// A touch-panel tab that reports a library index with its function.
class HALDEN_EXPORT ULibIndexPageTab : public UTouchPadPageTab
{
public:
    // A null text is reported.
    ULibIndexPageTab(const char* text, int index);

    // The plain graphic width, without the tab's own width rules.
    void SetWidth(short width) override;
    // Posts the index as a new value of the function; nothing without one.
    void UpDate() override;

    int GetLibIndex() const { return m_nIndex; }

private:
    int32_t m_nIndex;
};
