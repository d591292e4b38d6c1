/*
 * Makes dialogs, names their background image and paints them, with an outline over the background
 * where one is wanted. The layout switches are read at each call rather than kept here.
 */
#include "UDialogUIDelegate.h"

#include "UBaseDialog.h"
#include "UDelegateOnceValues.h"
#include "UPainter.h"

#include <new>

UDialogUIDelegate::UDialogUIDelegate() = default;

UDialogUIDelegate::~UDialogUIDelegate() = default;

const char* UDialogUIDelegate::GetFolderFileName(int type, UWidgetState state, const UGraphObject* target)
{
    // The dialog's own answer about filling the screen is not const.
    UBaseDialog* dialog = dynamic_cast<UBaseDialog*>(const_cast<UGraphObject*>(target));
    // A target that is not a dialog gives a null pointer here and takes the base answer.
    if (dialog != nullptr && LayoutIntNow("SmallDlgUseDifferentBg") == 1 && !dialog->IsFullScreenDialog())
        return "Dialog_Background_Small";
    return UWidgetUIDelegate::GetFolderFileName(type, state, target);
}

UGraphObject* UDialogUIDelegate::Create(UObject* parent, int id, short x, short y, short width, short height,
                                        UCtrlAbstractFactory* factory)
{
    return new (std::nothrow) UBaseDialog(parent, id, x, y, width, height, factory, true);
}

void UDialogUIDelegate::PaintEvent(UGraphObject* target)
{
    UBaseDialog* dialog = dynamic_cast<UBaseDialog*>(target);
    if (dialog == nullptr || m_pPainter == nullptr)
        return;
    PaintBkGround(dialog);
    if (LayoutIntNow("DlgNeedOutLine") != 1 || dialog->GetFocusState() == 0 || dialog->IsFullScreenDialog())
        return;
    m_pPainter->SetPenColor(SysRoleColour("DIALOG_FRAME_COLOR"));
    const int rings = UDelegateOnceValues::Instance()->LayoutInt("NonFullSrnDlgTitleMargin");
    const int w = dialog->GetWidth(), h = dialog->GetHeight();
    // Each pass draws one rectangle a pixel further in, so the layout value is the outline's
    // thickness. In a 100 by 50 dialog the first runs from (0, 0) to (99, 49), the second from (1,
    // 1) to (98, 48); a value of 0 draws none.
    for (int i = 0; i < rings; ++i)
        m_pPainter->WriteRectangle(i, i, w - i - 1, h - i - 1);
}
