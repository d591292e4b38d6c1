#pragma once

#include "ZufGuiExport.h"

// A walk over the buttons whose saved specs an application offers to the
// edit mode. What GetKind and Prepare mean and what CurrentItem points to
// (the measurement package: its measurement item definitions) are agreed
// between the application and the code that walks.
class ZUF_GUI_EXPORT USaveSpecButtonIteratorBase
{
public:
    USaveSpecButtonIteratorBase() = default;
    USaveSpecButtonIteratorBase(const USaveSpecButtonIteratorBase&) = default;
    USaveSpecButtonIteratorBase& operator=(const USaveSpecButtonIteratorBase&) = default;

    virtual int GetKind() = 0;
    virtual void First() = 0;
    virtual void Prepare() = 0;
    virtual void Next() = 0;
    virtual bool IsDone() = 0;
    virtual int Count() = 0;
    virtual void* CurrentItem() = 0;
    virtual ~USaveSpecButtonIteratorBase();
};
