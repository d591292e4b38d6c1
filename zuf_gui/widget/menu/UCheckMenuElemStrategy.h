#pragma once

#include "ZufGuiExport.h"

#include <cstdint>

class UMenuElement;

// How a menu finds the element that answers for an item id: here the
// element's own FindAppointedMenuItem. No data: copying copies nothing.
class ZUF_GUI_EXPORT UCheckMenuElemStrategy
{
public:
    UCheckMenuElemStrategy() = default;
    UCheckMenuElemStrategy(const UCheckMenuElemStrategy&) = default;
    UCheckMenuElemStrategy& operator=(const UCheckMenuElemStrategy&) = default;
    virtual ~UCheckMenuElemStrategy();

    virtual UMenuElement* CheckMenuElem(UMenuElement* element, int64_t id);
};
