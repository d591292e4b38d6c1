#pragma once

// The result window's one-shot update timer: 30 ms after the first change
// it sends the window (object 2477) message 5422, so that any number of
// changes in between are laid out and painted once.

#include "GaugeworkExport.h"
#include "UInterruptDispatcher.h"

class GAUGEWORK_EXPORT UResultWindowChecker : public UInterruptDispatcher
{
public:
    UResultWindowChecker();
    ~UResultWindowChecker() override;
    UResultWindowChecker(const UResultWindowChecker&) = delete;
    UResultWindowChecker& operator=(const UResultWindowChecker&) = delete;
};
