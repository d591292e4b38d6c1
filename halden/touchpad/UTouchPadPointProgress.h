#pragma once

#include "HaldenExport.h"
#include "UPointProgress.h"

#include <cstdint>

// The page dots of a pages panel: one icon for the current page, another
// for the others, centred in a row with the point margin around each dot.
class HALDEN_EXPORT UTouchPadPointProgress : public UPointProgress
{
public:
    UTouchPadPointProgress(UObject* parent, int id, short x, short y, short width, short height);
    ~UTouchPadPointProgress() override;

    void Paint(UPainter* painter) override;

    // Kept for the hosting application; painting does not use it. Read
    // back under a name of its own: GetBgColor is the widget's colour
    // behind it, which children ask for.
    void SetBgColor(uint32_t color) { m_nBgColor = color; }
    uint32_t GetOwnBgColor() const { return m_nBgColor; }

private:
    uint32_t m_nBgColor;
};
