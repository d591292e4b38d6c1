#pragma once

#include "HaldenExport.h"
#include "UWidget.h"

// The window of a pages panel through which its page strip is seen. With
// a background image name its clip region follows the outline drawn in
// that image; it paints nothing itself and takes no mouse.
class HALDEN_EXPORT UTouchPadPanelClipWidget : public UWidget
{
public:
    UTouchPadPanelClipWidget(UObject* parent, int id, short x, short y, short width, short height);
    ~UTouchPadPanelClipWidget() override;

    virtual void SetBackGroundImgName(const char* name);
    const char* GetBackGroundImgName() const { return m_pBackGroundImgName; }

    void Paint(UPainter* painter) override;
    void GenerateClipRegion() override;
    // Answers 0x10020A7 with its bound rectangle.
    void HandleChildRequest(UChildMessage* request) override;

    static constexpr int REQ_BOUND_RECT = 0x10020A7;

private:
    char* m_pBackGroundImgName;
};
