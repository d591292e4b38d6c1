#include "UMenuElementVistor.h"

#include "UMenuElement.h"

UMenuElementVistor::~UMenuElementVistor() = default;

void UMenuElementVistor::VisitUMenuElement(UMenuElement* element)
{
    if (element != nullptr)
        element->OnMenuMessage(m_pMsg);
}
