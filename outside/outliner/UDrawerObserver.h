#pragma once

// Shows a drawer's shape. The drawer calls Update after every change of
// its shape; an observer draws what it reads from the drawer.

#include "OutlinerExport.h"

class UOutliner;

class OUTLINER_EXPORT UDrawerObserver
{
public:
    UDrawerObserver() = default;
    UDrawerObserver(const UDrawerObserver&) = delete;
    UDrawerObserver& operator=(const UDrawerObserver&) = delete;
    virtual ~UDrawerObserver();

    virtual void Update(const UOutliner& drawer) = 0;
};
