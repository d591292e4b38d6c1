/*
 * Picks its own image's entry from the change set and hands it to the shared Update, which calls
 * back for the finder's description and creation.
 */
#include "UScanViewFinderManagerFinegrain.h"

#include "U2DImageArea.h"
#include "U2DScanViewRegionDecorateBuilder.h"
#include "UBCoreParamTransform.h"
#include "USRCtsScanPhysicalRange.h"
#include "UScanViewFinder.h"

void UScanViewFinderManagerFinegrain::OnChange(bool force, const UChangeSet& changesByImage)
{
    // Without an image there is nothing to compare with.
    if (m_pImage == nullptr)
        return;
    for (const auto& [guid, changes] : changesByImage)
        if (guid == *m_pImage) {
            // The first entry for the image is used and the search ends.
            Update(force, changes);
            return;
        }
}

void UScanViewFinderManagerFinegrain::CreateFinder()
{
    bool show = false, active = false;
    std::string name;
    GetFinderInfo(show, name, active);
    // The image pointer is dereferenced below, so null must leave here.
    if (!show || m_pImage == nullptr)
        return;
    // The finder takes over the three helpers created here and deletes them in its destructor.
    m_pFinder = new UScanViewFinder(m_pArea, 0, 0, *m_pImage, new USRCtsScanPhysicalRange(*m_pImage),
                                    new UBCoreParamTransform(), name, active ? 1 : 0,
                                    new U2DScanViewRegionDecorateBuilder(), nullptr);
    m_pFinder->Update();
}

void UScanViewFinderManagerFinegrain::GetFinderInfo(bool& show, std::string& name, bool& active)
{
    show = true;
    name = "SampleFramePosi";
    active = false;
}
