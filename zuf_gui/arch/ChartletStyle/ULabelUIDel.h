#pragma once

#include "UFontDescriptor.h"
#include "UWidgetUIDelegate.h"
#include "ZufGuiExport.h"

class URect;

// Paints static texts with an optional picture: the background (the label
// colour role, or the paste image on an opaque label), the picture and
// the caption. A label that follows a lead display widget takes its font
// and, outside the storage states, its font colour from the lead. The
// check-box, radio-button and combo-box label delegates derive from it.
class ZUF_GUI_EXPORT ULabelUIDel : public UWidgetUIDelegate
{
public:
    ULabelUIDel();
    ULabelUIDel(const ULabelUIDel& other);
    ULabelUIDel& operator=(const ULabelUIDel& other);
    ~ULabelUIDel() override;

    unsigned GetFontColor(UWidget* target) override;
    // A new ULabel, transparent to its parent.
    UGraphObject* Create(UObject* parent, int id, short x, short y, short width, short height,
                         UCtrlAbstractFactory* factory) override;
    void PaintEvent(UGraphObject* target) override;
    // Takes the painter; its font becomes the lead widget's font when the
    // lead names one, else the label's text font.
    void InitPainter(UPainter* painter, UWidget* target) override;
    // The caption of a label in a multi-line caption mode: here the
    // ordinary wrapped caption.
    virtual void PaintMultiTextCaption(UWidget* target);

protected:
    // The background, picture and caption of the label paint event.
    void PaintLabel(UWidget* target);
    // The label's picture, or else a picture of its bitmap, at the picture
    // position, leaving out the picture mask colour; with centreVertically
    // the picture (not the bitmap) is centred in the label's height.
    void PaintLabelPicture(UWidget* target, bool centreVertically);
    // The wrapped caption of check boxes and radio buttons: from the text
    // position's x, 2 pixels below the top, 4 pixels shorter.
    void PaintIndentedMultiTextCaption(UWidget* target);
    // The focus frame around the caption of a check box or radio button;
    // false for an empty caption. extraWidth is added to the caption's
    // width; with wholeHeight the frame spans the widget's height.
    bool CaptionFocusRect(UWidget* target, int extraWidth, bool wholeHeight, URect& out);
    // The lead widget's font, installed while painting a follower.
    UFontDescriptor m_FollowFont;
};
