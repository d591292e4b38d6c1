/*
 * Creates message dialogs and adds their picture to the normal dialog painting. A dialog without a
 * picture gets the base painting alone.
 */
#include "UMessageDialogUIdel.h"

#include "UImage.h"
#include "UMessageDialog.h"
#include "UPainter.h"
#include "UPoint.h"

#include <new>

UMessageDialogUIdel::UMessageDialogUIdel() = default;

UMessageDialogUIdel::~UMessageDialogUIdel() = default;

UGraphObject* UMessageDialogUIdel::Create(UObject* parent, int id, short x, short y, short width, short height,
                                          UCtrlAbstractFactory*)
{
    // A failed allocation returns null instead of throwing, so callers have to test the result.
    return new (std::nothrow) UMessageDialog(parent, id, x, y, width, height);
}

unsigned UMessageDialogUIdel::GetBkGroundColor(UWidget* target)
{
    // The qualified call goes straight to the widget rule, past any rule of the dialog delegate.
    return UWidgetUIDelegate::GetBkGroundColor(target);
}

void UMessageDialogUIdel::PaintEvent(UGraphObject* target)
{
    // The base paints first; the other way round, the dialog would cover the picture.
    UDialogUIDelegate::PaintEvent(target);
    UMessageDialog* dialog = dynamic_cast<UMessageDialog*>(target);
    if (dialog == nullptr || m_pPainter == nullptr)
        return;
    const UImage* picture = dialog->GetImage();
    if (picture == nullptr)
        return;
    const UPoint at = dialog->GetIconPosi();
    m_pPainter->CopyPicture(at.GetX(), at.GetY(), picture, dialog->GetMaskColor());
}
