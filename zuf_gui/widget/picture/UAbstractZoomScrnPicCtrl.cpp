/*
 * Wraps one picture widget in a group that creates it in the constructor, deletes it in the
 * destructor and forwards new images to it.
 */
#include "UAbstractZoomScrnPicCtrl.h"

#include "UException.h"
#include "UZoomScrnPic.h"

UAbstractZoomScrnPicCtrl::UAbstractZoomScrnPicCtrl(UObject* parent, int id, short x, short y, short width,
                                                   short height)
    : UGraphGroup(parent, id, 0, 0), m_pPicture(nullptr)
{
    CreateChildMailQueue(32);
    // The group itself is placed at 0, 0; the caller's position and size go to the picture alone.
    m_pPicture = new UZoomScrnPic(this, -2, x, y, width, height);
    m_pPicture->InitMouseTransparent(false);
    m_pPicture->SetBorderStyle(static_cast<UBorderStyle>(4), 5);
}

UAbstractZoomScrnPicCtrl::~UAbstractZoomScrnPicCtrl()
{
    delete m_pPicture;
}

void UAbstractZoomScrnPicCtrl::ChangeImage(UImage* image)
{
    if (image == nullptr)
    {
        UException::Assert("p_image", "", __FILE__, __LINE__);
        return;
    }
    m_pPicture->ChangeImage(image);
    Show();
}
