#pragma once

#include "HaldenExport.h"

#include <string>

class UGraphObject;
class URect;

// Builds the content of a page that another module provides, by name.
class HALDEN_EXPORT UAbstractTouchPadPageCreator
{
public:
    virtual ~UAbstractTouchPadPageCreator() = default;
    virtual std::string GetCreatorName() = 0;
    virtual void CreatePageContent(UGraphObject* parent, const URect& rect) = 0;
};
