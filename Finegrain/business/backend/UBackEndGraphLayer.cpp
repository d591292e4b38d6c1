/*
 * Keeps one view per displayed image in step with the back end's changes. A delivery is first
 * sorted into sets of images to hide, show and rebuild, then applied in that order, and finally
 * passed to the views that remain. The layer owns the views in its map.
 */
#include "UBackEndGraphLayer.h"

#include "U2DImageView.h"
#include "UBackEndSystem.h"
#include "UException.h"

#include <set>

UBackEndGraphLayer::UBackEndGraphLayer(UObject* parent) : UGraphGroup(parent, kObjectId, 0, 0)
{
    InitFocus();
    SetCanBeFocusTerminal(false);
}

UBackEndGraphLayer::~UBackEndGraphLayer()
{
    for (auto& [guid, view] : mViews) {
        // ReleaseChildren is virtual, so it runs before the delete, while the derived view is
        // still whole.
        view->ReleaseChildren();
        delete view;
    }
    mViews.clear();
}

void UBackEndGraphLayer::DestroyView(const UGUID& image)
{
    auto it = mViews.find(image);
    if (it == mViews.end())
        return;
    it->second->ReleaseChildren();
    delete it->second;
    mViews.erase(it);
}

void UBackEndGraphLayer::CreateView(const UGUID& image)
{
    if (mViews.count(image) != 0)
        return;
    const UBackEndSystem* backEnd = UBackEndSystem::GetInstance();
    // Only images of kind 1 get a view; another kind, or no back end, is reported and adds nothing
    // to the map.
    if (backEnd == nullptr || backEnd->GetImageKind(image) != 1) {
        UException::Assert("false", "case leakage!", __FILE__, __LINE__);
        return;
    }
    mViews[image] = new U2DImageView(this, this, image);
}

void UBackEndGraphLayer::OnChange(const UChangeSet& changesByImage)
{
    std::set<UGUID> show, hide, rebuild;
    for (const auto& [guid, changes] : changesByImage)
        for (const UChangeRecord& record : changes) {
            if (record.nId == kChangeShown)
                (record.nValue != 0 ? show : hide).insert(guid);
            else if (record.nId == kChangeRebuild)
                rebuild.insert(guid);
        }
    // Hiding comes first, so an image both hidden and shown in one delivery ends with a new view.
    for (const UGUID& image : hide)
        DestroyView(image);
    for (const UGUID& image : show)
        CreateView(image);
    for (const UGUID& image : rebuild) {
        // The show step has already dealt with this image, so its view is not made twice.
        if (show.count(image) != 0)
            continue;
        DestroyView(image);
        CreateView(image);
    }
    // Running last, this also gives new views the delivery that created them.
    for (auto& [guid, view] : mViews)
        view->OnChange(changesByImage);
}
