/*
 * Takes the panel's height from the top edge of a rectangle that another object reports through a
 * synchronous message.
 */
#include "UTouchpadEditAddPanelWithMultiBtn.h"

#include "URect.h"

UTouchpadEditAddPanelWithMultiBtn::UTouchpadEditAddPanelWithMultiBtn(UObject* parent, int id, short x, short y,
                                                                     short width, short height)
    : UTouchpadEditAddPanel(parent, id, x, y, width, height)
{
}

UTouchpadEditAddPanelWithMultiBtn::~UTouchpadEditAddPanelWithMultiBtn() = default;

int UTouchpadEditAddPanelWithMultiBtn::GetPanelHeight()
{
    if (!UObject::IsObjectExistent(ID_HEIGHT_SOURCE))
        return 0;
    // The reply is an address carried as an integer; a zero reply becomes null and gives height 0.
    const auto* rect = reinterpret_cast<const URect*>(
        static_cast<intptr_t>(SendSyncMessage(ID_HEIGHT_SOURCE, MSG_ASK_RECT, 0, 0)));
    return rect != nullptr ? rect->Top() : 0;
}

void UTouchpadEditAddPanelWithMultiBtn::Init(UGraphObject* owner, int count)
{
    UTouchpadEditAddPanel::Init(owner, count);
    // The base Init used this height only for the pages, so the panel itself is resized here.
    SetHeight(static_cast<short>(GetPanelHeight()));
}
