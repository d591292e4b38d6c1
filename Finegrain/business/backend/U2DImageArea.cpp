/*
 * Sizes a screen area to its image's rectangle, gives it one finder manager and passes change sets
 * on to it. The area owns the managers in its list and deletes them with itself.
 */
#include "U2DImageArea.h"

#include "UBackEndSystem.h"
#include "UException.h"
#include "URect.h"
#include "UScanViewFinderManagerFinegrain.h"

U2DImageArea::U2DImageArea(UObject* parent, const UGUID& image) : UGraphGroup(parent, -1, 0, 0), m_Image(image)
{
    URect rect;
    if (const UBackEndSystem* backEnd = UBackEndSystem::GetInstance())
        backEnd->GetImageRect(m_Image, rect);
    NewSize(rect);
    // The manager gets the address of the area's own copy, which stays valid after the
    // constructor's argument is gone.
    auto* manager = new UScanViewFinderManagerFinegrain(this, &m_Image);
    manager->CreateFinder();
    mManagers.push_back(manager);
    SetCanBeVisible(true);
    Show();
    SetMouseTransparent(false);
}

U2DImageArea::~U2DImageArea()
{
    for (UScanViewFinderManager* manager : mManagers)
        delete manager;
    mManagers.clear();
}

void U2DImageArea::OnChange(const UChangeSet& changesByImage, bool force)
{
    for (UScanViewFinderManager* manager : mManagers)
        manager->OnChange(force, changesByImage);
}
