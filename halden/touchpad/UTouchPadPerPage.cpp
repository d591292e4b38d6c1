/*
 * Holds one page's button bindings and tag, and links the page to its surroundings by messages.
 * Bindings gathered by SetMultiButton are sent to the button manager on each Show; gestures and
 * tag requests travel up through the parent chain.
 */
#include "UTouchPadPerPage.h"

#include "UChildMessage.h"
#include "UGraphObject.h"
#include "UMessage.h"
#include "UWidgetInfoConstants.h"

#include <cstdint>

UTouchPadPerPage::UTouchPadPerPage(UObject* parent, int id, int x, int y, int width, int height)
    : UWidget(parent, id, static_cast<short>(x), static_cast<short>(y), static_cast<short>(width),
              static_cast<short>(height))
{
    SetTransparentToParent(true);
}

UTouchPadPerPage::~UTouchPadPerPage() = default;

UString UTouchPadPerPage::GetWidgetType()
{
    return UString(UWidgetInfoConstants::T_TOUCHPADPERPAGE);
}

// Entries are appended, not replaced: using one index twice sends both specs, in the order they
// were added.
void UTouchPadPerPage::SetMultiButton(const UMultiButtonSpec* spec, int index)
{
    m_MultiButtons.emplace_back(spec, index);
}

void UTouchPadPerPage::SetTagName(const std::string& tag)
{
    m_strTagName = "Page:" + tag;
}

// The buttons are rebound before the widget is shown.
void UTouchPadPerPage::Show()
{
    UpdateMultiBtns();
    UWidget::Show();
}

void UTouchPadPerPage::UpdateMultiBtns()
{
    // The manager clears the buttons of every panel first, so a page
    // without entries leaves them empty.
    SendSyncMessage(ID_MULTI_BUTTON_MANAGER, MSG_CLEAR_MULTI_BUTTONS, 0, 0);
    for (const UMultiButtonSpecWithIndex& entry : m_MultiButtons)
        SendSyncMessage(ID_MULTI_BUTTON_MANAGER, MSG_ADD_MULTI_BUTTON, static_cast<short>(entry.GetIndex()),
                        static_cast<long long>(reinterpret_cast<intptr_t>(entry.GetSpec())));
}

// The page handles the gesture itself first, then passes the record on to its parent; a null
// message is not passed on.
void UTouchPadPerPage::TPGesture(UMessage* msg)
{
    UGraphObject::TPGesture(msg);
    if (msg != nullptr)
        RequestToParent(REQ_GESTURE, msg->LParam);
}

void UTouchPadPerPage::HandleChildRequest(UChildMessage* request)
{
    // The parameter carries a pointer to the asker's vector, so zero must be ruled out before the
    // cast. A page without a tag adds nothing, and the request goes on to the base class either
    // way.
    if (request != nullptr && request->Message == REQ_CONTAINER_TAGS && !m_strTagName.empty() && request->LParam != 0)
        reinterpret_cast<std::vector<std::string>*>(static_cast<intptr_t>(request->LParam))->push_back(m_strTagName);
    UWidget::HandleChildRequest(request);
}
