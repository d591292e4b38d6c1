#pragma once

#include "HaldenExport.h"
#include "UAbstractImageReviewWidget.h"

class UThumbCtrl;

// The touch panel's image review panel: a horizontal thumbnail list on the
// touch-pad skin, whose cine thumbnails play while the panel is hidden
// or attached and pause while it is shown.
class HALDEN_EXPORT UTouchPadImageReviewWidget : public UAbstractImageReviewWidget
{
public:
    UTouchPadImageReviewWidget(UObject* parent, int id, int x, int y, int width, int height);
    ~UTouchPadImageReviewWidget() override;

    void CreateNewListView(int x, int y, int width, int height) override;
    // Takes ownership.
    void SetThumbCtrl(UThumbCtrl* ctrl);
    UThumbCtrl* GetThumbCtrl() const { return m_pThumbCtrl; }
    void ShowImageReviewWidget() override;
    void HideImageReviewWidget() override;

private:
    UThumbCtrl* m_pThumbCtrl = nullptr;
};
