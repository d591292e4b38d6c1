#pragma once

#include "UWidgetUIDelegate.h"
#include "ZufGuiExport.h"

class UDialogTitle;

// Creates and paints the title bars of dialogs: the banner picture of a
// full-screen title, otherwise a vertical gradient of the system colours
// for a focused or an unfocused title; then the caption twice, one pixel
// apart, in the colour-information values "DialogTitleCaptionColor0" and
// "DialogTitleCaptionColor1" (an embossed look).
class ZUF_GUI_EXPORT UDialogTitleUIDelegate : public UWidgetUIDelegate
{
public:
    UDialogTitleUIDelegate();
    ~UDialogTitleUIDelegate() override;

    // A new UDialogTitle.
    UGraphObject* Create(UObject* parent, int id, short x, short y, short width, short height,
                         UCtrlAbstractFactory* factory) override;
    void PaintEvent(UGraphObject* target) override;

private:
    // The banner of the image-information key
    // "Dialog_Background_Topbanner_Key"; false when it does not load.
    bool PaintBanner();
    void PaintGradient(UDialogTitle* title);
    void PaintTitleCaption(UDialogTitle* title, bool fullScreen);
};
