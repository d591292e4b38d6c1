/*
 * Makes the disk space display as a child at the button's origin under a fixed id, and deletes it
 * before the base class's destructor runs.
 */
#include "UDisplayDiskSpaceToolButton.h"

#include "UDisplayDiskSpace.h"

UDisplayDiskSpaceToolButton::UDisplayDiskSpaceToolButton(UObject* parent, int id, short x, short y, short width,
                                                         short height)
    : UFuncToolButton(parent, id, x, y, width, height),
      m_pDisplay(new UDisplayDiskSpace(this, DISPLAY_ID, 0, 0, width, height))
{
    m_pDisplay->SetTransparentToParent(false);
}

UDisplayDiskSpaceToolButton::~UDisplayDiskSpaceToolButton()
{
    delete m_pDisplay;
    m_pDisplay = nullptr;
}
