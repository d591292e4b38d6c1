#pragma once

#include "UWidget.h"
#include "ZufGuiExport.h"

#include <cstdint>

// A row of page dots on a gradient band, as the touch panel's page
// indicator: one picture for the current page, another for the others.
// Shown only while there are at least two pages.
class ZUF_GUI_EXPORT UPointProgress : public UWidget
{
public:
    UPointProgress(UObject* parent, int id, short x, short y, short width, short height);
    ~UPointProgress() override;

    void SetTotalCount(int count);
    void SetCurIndex(int index);
    int GetTotalCount() const { return mTotalCount; }
    int GetCurIndex() const { return mCurIndex; }
    int GetPointMargin() const { return mPointMargin; }

    void Paint(UPainter* painter) override;

private:
    int32_t mTotalCount;
    int32_t mCurIndex;
    int32_t mPointMargin;
};
