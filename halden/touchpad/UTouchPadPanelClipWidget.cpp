/*
 * Gives a see-through widget a clip region shaped by its background image. Setting the image name
 * stores a copy and recomputes the region at once; the computation goes through one generator
 * shared by the clip widgets, and falls back to the plain widget region when there is no name or
 * the generator fails.
 */
#include "UTouchPadPanelClipWidget.h"

#include "CStringFunctions.h"
#include "UChildMessage.h"
#include "UException.h"
#include "UTouchPadPanelClipGenerator.h"

#include <cstdint>

namespace
{
// One generator serves every clip widget; it is set up afresh for each
// computation on the main task thread and kept for the process.
UTouchPadPanelClipGenerator* SharedClipGenerator()
{
    static auto* generator = new UTouchPadPanelClipGenerator;
    return generator;
}
} // namespace

UTouchPadPanelClipWidget::UTouchPadPanelClipWidget(UObject* parent, int id, short x, short y, short width,
                                                   short height)
    : UWidget(parent, id, x, y, width, height), m_pBackGroundImgName(nullptr)
{
    SetTransparentToParent(true);
    SetMouseTransparent(true);
    SetCanBeFocusTerminal(false);
}

UTouchPadPanelClipWidget::~UTouchPadPanelClipWidget()
{
    // The name is a private copy held as a char array, hence the array form of delete.
    delete[] m_pBackGroundImgName;
}

void UTouchPadPanelClipWidget::SetBackGroundImgName(const char* name)
{
    delete[] m_pBackGroundImgName;
    m_pBackGroundImgName = Strdup(name);
    GenerateClipRegion();
}

void UTouchPadPanelClipWidget::Paint(UPainter*) {}

void UTouchPadPanelClipWidget::GenerateClipRegion()
{
    if (m_pBackGroundImgName != nullptr)
    {
        UTouchPadPanelClipGenerator* generator = SharedClipGenerator();
        // The shared generator still holds the name from its previous use, so the name must be set
        // before each Generate call.
        generator->SetFileName(UString(m_pBackGroundImgName));
        ZUF_ASSERT(!generator->GetFileName().IsEmpty());
        if (generator->Generate(GetBoundRect(), GetClipRegionImp(), GetCoverRegionImp()))
            return;
    }
    UWidget::GenerateClipRegion();
}

void UTouchPadPanelClipWidget::HandleChildRequest(UChildMessage* request)
{
    if (request->Message == REQ_BOUND_RECT)
    {
        // The asker receives the address of the rectangle, not a copy, packed into the integer
        // parameter.
        request->LParam = static_cast<long long>(reinterpret_cast<intptr_t>(&GetBoundRect()));
        return;
    }
    UWidget::HandleChildRequest(request);
}
