/*
 * Dresses a callout frame in the touch-panel pictures, takes its spacing from the arrow picture
 * and tests it against the second screen. The constructor sets the picture names, loads the arrow
 * and only then takes the measures. Frame and box point at each other, so a frame that goes first
 * has the box forget it.
 */
#include "UTouchPadLandscapeBoxCalloutBox.h"

#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "UImage.h"
#include "UTouchPadLandscapeBox.h"

UTouchPadLandscapeBoxCalloutBox::UTouchPadLandscapeBoxCalloutBox(UObject* parent, int id, short x, short y,
                                                                 short width, short height)
    : UAbstractStaticCalloutBox(parent, id, x, y, width, height)
{
    SetTransparentToParent(true);
    SetOrientation(Callout_Top);
    SetCalloutRule(Callout_SizeAround);
    SetCalloutArrawImageName("TouchPanel_DropDownBox_Arrow");
    SetCalloutBoxImageName("TouchPanel_DropDownBox_Background");
    InitArrawImage();
    InitParam();
}

UTouchPadLandscapeBoxCalloutBox::~UTouchPadLandscapeBoxCalloutBox()
{
    if (m_pBox != nullptr)
        m_pBox->ForgetCalloutWidget(this);
}

void UTouchPadLandscapeBoxCalloutBox::InitParam()
{
    const UImage* arrow = GetArrawImage();
    m_nTargetInterval = 12;
    m_nBorderLineWidth = 4;
    // An arrow 20 high and 30 wide adds 12 and 30; without a picture both are 0.
    m_nArrawAddHeight = arrow != nullptr ? arrow->Height() - 8 : 0;
    m_nArrawAddWidth = arrow != nullptr ? arrow->Width() : 0;
}

bool UTouchPadLandscapeBoxCalloutBox::IsOutOfScreen()
{
    const UAbstractScreen* screen = RudevUrudev::GetSecondScreen();
    const int x = GetPosi()->GetX();
    const int y = GetPosi()->GetY();
    // Without a screen the limits are 0, so a frame with a positive size counts as outside.
    // Touching the edge is still inside: x 700 and width 100 fit a screen 800 wide.
    const int sw = screen != nullptr ? screen->GetWidth() : 0;
    const int sh = screen != nullptr ? screen->GetHeight() : 0;
    return x < 0 || y < 0 || x + GetWidth() > sw || y + GetHeight() > sh;
}
