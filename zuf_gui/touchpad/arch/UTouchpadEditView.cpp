#include "UTouchpadEditView.h"

#include "UMessage.h"

UTouchpadEditView::UTouchpadEditView(UObject* parent, int id, int x, int y, int width, int height)
    : UGraphGroup(parent, id, x, y, width, height)
{
    Init();
}

UTouchpadEditView::~UTouchpadEditView()
{
    if (m_bSubscribed)
        UnSubscribeMessage(PUB_MORE_BLANK_PAGES);
}

void UTouchpadEditView::Init()
{
    const long long id = SendSyncMessage(ID_TOUCHPAD_RES_MANAGER, MSG_CURRENT_DATA_MODAL, 0, 0);
    m_pDataModal = id != 0 ? UObject::GetDestObj(static_cast<int>(id)) : nullptr;
    // Once, however often Init runs.
    if (!m_bSubscribed)
    {
        SubscribeMessage(PUB_MORE_BLANK_PAGES);
        m_bSubscribed = true;
    }
}

void UTouchpadEditView::HandleSyncMessage(UMessage* msg)
{
    if (msg->Message == PUB_MORE_BLANK_PAGES)
        CreateMoreBlankPage();
    else
        UGraphGroup::HandleSyncMessage(msg);
}

void UTouchpadEditView::CreateMoreBlankPage() {}
