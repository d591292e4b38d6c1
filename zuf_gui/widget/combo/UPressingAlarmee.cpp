#include "UPressingAlarmee.h"

#include "UException.h"
#include "USpinBox.h"

UPressingAlarmee::UPressingAlarmee(USpinBox* spinBox) : UInterrupt("UPressingAlarmee"), mSpinBox(spinBox) {}

UPressingAlarmee::~UPressingAlarmee()
{
    // A response that is still due must find no box to step.
    mSpinBox = nullptr;
}

void UPressingAlarmee::Response()
{
    ZUF_ASSERT(mSpinBox);
    if (mSpinBox != nullptr)
        mSpinBox->OnPressing();
}
