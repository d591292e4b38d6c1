#include "UMeasTouchPadExtendVMapping.h"

#include "UAbstractTouchPadPageCreator.h"
#include "UGraphObject.h"
#include "URect.h"
#include "UTouchPadPageCreatorFactory.h"
#include "UUiQueue.h"

UMeasTouchPadExtendVMapping::~UMeasTouchPadExtendVMapping() = default;

void UMeasTouchPadExtendVMapping::Build(UGraphObject* parent)
{
    if (parent == nullptr)
        return;
    UAbstractTouchPadPageCreator* p_creator =
        UTouchPadPageCreatorFactory::Instance()->GetTouchPadPageCreator(kCreatorName);
    if (p_creator != nullptr)
        p_creator->CreatePageContent(parent, URect(0, kContentTop, parent->GetWidth(), parent->GetHeight()));
}

bool UMeasTouchPadExtendVMapping::HasExitButton() { return true; }

bool UMeasTouchPadExtendVMapping::OnExitButton()
{
    if (IsBuilt())
        UUiQueue::PutUi1(FUNC_EXIT_VMAPPING, 2, 0);
    return false;
}
