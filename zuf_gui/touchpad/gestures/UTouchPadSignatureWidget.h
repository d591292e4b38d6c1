#pragma once

#include "UTouchPadDrawWidget.h"
#include "ZufGuiExport.h"

class UColorChangableWidget;
class UImage;

// A drawing pad on a coloured background whose capture is cropped to the
// signature's extent.
class ZUF_GUI_EXPORT UTouchPadSignatureWidget : public UTouchPadDrawWidget
{
public:
    UTouchPadSignatureWidget(UObject* parent, int id, int x, int y, int width, int height);
    // The background goes first, then the line layer.
    ~UTouchPadSignatureWidget() override;

    const char* GetClassName() const override { return "UTouchPadSignatureWidget"; }

    void SetBackGroundColor(unsigned colour);
    unsigned GetBackGroundColor() const { return m_nBackGroundColor; }
    void SetSignatureColor(unsigned colour) { SetBrushColor(colour); }
    void ClearSignature() { ClearCanvas(); }
    // A new image (the caller's) of the signature cropped to its extent;
    // null when the pad cannot be captured. A blank pad gives one pixel of
    // the background: callers ask IsBlank first.
    UImage* SaveSignatrue();

private:
    void InitWidget();
    void DeInitWidget();

    unsigned m_nBackGroundColor = 0xFFFFFFFFu;
    UColorChangableWidget* m_pBackGroundWidget = nullptr; // owned (a child)
};
