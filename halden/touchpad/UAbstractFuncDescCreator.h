#pragma once

#include "HaldenExport.h"

class UFuncDesc;

// Makes function descriptions from the names a layout file gives; each
// application kind registers one with the creator factory.
class HALDEN_EXPORT UAbstractFuncDescCreator
{
public:
    virtual ~UAbstractFuncDescCreator();
    // A new description the caller owns, or null for a name it does not know.
    virtual UFuncDesc* CreateDesc(const char* name) = 0;
};
