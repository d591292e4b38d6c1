#include "UCheckMenuElemStrategy.h"

#include "UMenuElement.h"

UCheckMenuElemStrategy::~UCheckMenuElemStrategy() = default;

UMenuElement* UCheckMenuElemStrategy::CheckMenuElem(UMenuElement* element, int64_t id)
{
    return element != nullptr ? element->FindAppointedMenuItem(id) : nullptr;
}
