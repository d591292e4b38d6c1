/*
 * Makes quick-bar buttons from a description and gives each its starting look: the function's
 * state is read from the library when the button is dressed, and later changes reach the button by
 * its own message.
 */
#include "UQuickToolButtonSpec.h"

#include "UFuncItem.h"
#include "UFuncLibrary.h"
#include "UQuickToolButton.h"

UQuickToolButtonSpec::UQuickToolButtonSpec(int funcId, const char* picName, const char* tip, int id)
    : UFuncToolButtonSpec(funcId, picName, tip, id)
{
}

UQuickToolButtonSpec::~UQuickToolButtonSpec() = default;

UAbstractToolButtonSpec* UQuickToolButtonSpec::Clone() const
{
    return new UQuickToolButtonSpec(*this);
}

UToolButton* UQuickToolButtonSpec::OnCreateButton(int width, int height)
{
    return new UQuickToolButton(nullptr, GetId(), 0, 0, static_cast<short>(width), static_cast<short>(height));
}

void UQuickToolButtonSpec::OnInitialButton(UToolButton* button)
{
    UFuncToolButtonSpec::OnInitialButton(button);
    auto* quick = dynamic_cast<UQuickToolButton*>(button);
    if (quick == nullptr)
        return;
    const UFuncItem item = UFuncLibrary::GetInstance()->GetFuncItem(GetFuncId());
    if ((item.GetState() & FUNC_STATE_DISABLED) != 0)
    {
        // A disabled function ends here, so the highlight is not set even when FUNC_STATE_OFF is
        // clear.
        quick->SetEnable(false);
        return;
    }
    if ((item.GetState() & FUNC_STATE_OFF) == 0)
        quick->SetHighlight(true);
}
