/*
 * Builds a view dialog whose place and size come from the skin's layout keys, and reports its
 * outcome to another dialog by id. Both constructors finish in SetUpView, which sets the
 * background and subscribes to the two image messages; the destructor ends both subscriptions.
 */
#include "UTouchPadViewDialog.h"

#include "ULayoutInfoFile.h"

namespace
{
constexpr int MSG_TOUCH_IMAGE_OPENED = 0x10000A0;
constexpr int MSG_TOUCH_IMAGE_EXITED = 0x10000A1;

// A free function, so the first constructor can call it for the base class arguments before the
// dialog itself exists.
short ViewKey(const char* key)
{
    return static_cast<short>(ULayoutInfoFile::GetInstance()->GetKeyValue(key));
}
} // namespace

UTouchPadViewDialog::UTouchPadViewDialog(int parentDialogId)
    : UBaseDialog(-1, ViewKey("TOUCHPAD_IMAGE_OFF_X"), ViewKey("TOUCHPAD_IMAGE_OFF_Y"),
                  ViewKey("TOUCHPAD_IMAGE_OFF_WIDTH"), ViewKey("TOUCHPAD_IMAGE_OFF_HEIGHT"), nullptr, true),
      m_nParentDialogId(parentDialogId)
{
    SetUpView();
}

UTouchPadViewDialog::UTouchPadViewDialog(UObject* parent, int id, short x, short y, short width, short height,
                                         UCtrlAbstractFactory* factory)
    : UBaseDialog(parent, id, x, y, width, height, factory, true)
{
    // The layout values replace the position and size just given to the base class, so the
    // caller's numbers do not last.
    SetPosi(ViewKey("TOUCHPAD_IMAGE_OFF_X"), ViewKey("TOUCHPAD_IMAGE_OFF_Y"));
    SetWidth(ViewKey("TOUCHPAD_IMAGE_OFF_WIDTH"));
    SetHeight(ViewKey("TOUCHPAD_IMAGE_OFF_HEIGHT"));
    SetUpView();
}

UTouchPadViewDialog::~UTouchPadViewDialog()
{
    UnSubscribeMessage(MSG_TOUCH_IMAGE_OPENED);
    UnSubscribeMessage(MSG_TOUCH_IMAGE_EXITED);
}

void UTouchPadViewDialog::SetUpView()
{
    SetPasteImgName("TouchPanel_Background", STATE_MAX);
    // Each message subscribed here needs its counterpart in the destructor.
    SubscribeMessage(MSG_TOUCH_IMAGE_OPENED);
    SubscribeMessage(MSG_TOUCH_IMAGE_EXITED);
}

void UTouchPadViewDialog::OnOK()
{
    // This only notifies the dialog with the stored id; nothing here closes the view.
    PostMessage(m_nParentDialogId, MSG_VIEW_OK, 0, 0);
}

void UTouchPadViewDialog::OnCancel()
{
    PostMessage(m_nParentDialogId, MSG_VIEW_CANCEL, 0, 0);
}
