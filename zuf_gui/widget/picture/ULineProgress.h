#pragma once

#include "UWidget.h"
#include "ZufGuiExport.h"

#include <cstdint>

// n short line segments spread over the widget (or one centred segment),
// those before the current index in the active colour and the others in
// the normal colour, on a background colour.
class ZUF_GUI_EXPORT ULineProgress : public UWidget
{
public:
    ULineProgress(UObject* parent, int id, short x, short y, short width, short height);
    ~ULineProgress() override;

    void SetTotalCount(int count);
    void SetCurIndex(int index);
    void SetLineWidth(int width);
    void SetNormalLineColor(int colour);
    void SetActiveLineColor(int colour);
    void SetBackGroudColor(int colour);
    int GetTotalCount() const { return mTotalCount; }
    int GetCurIndex() const { return mCurIndex; }
    int GetLineWidth() const { return mLineWidth; }
    unsigned GetActiveLineColor() const { return mActiveLineColor; }
    unsigned GetNormalLineColor() const { return mNormalLineColor; }
    unsigned GetBackGroudColor() const { return mBackGroudColor; }

    void OnMouseIn(UMessage* msg) override;
    void OnMouseOut() override;
    void Paint(UPainter* painter) override;

private:
    int32_t mTotalCount;
    int32_t mCurIndex;
    int32_t mLineWidth;
    unsigned mActiveLineColor;
    unsigned mNormalLineColor;
    unsigned mBackGroudColor;
};
