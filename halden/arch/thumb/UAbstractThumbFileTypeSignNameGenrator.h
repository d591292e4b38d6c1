#pragma once

#include "HaldenExport.h"

// Tells the thumbnail list which small sign to show on a file's item; an
// application registers its own with UThumbFileTypeSignNameGenratorManager.
class HALDEN_EXPORT UAbstractThumbFileTypeSignNameGenrator
{
public:
    UAbstractThumbFileTypeSignNameGenrator() = default;
    UAbstractThumbFileTypeSignNameGenrator(const UAbstractThumbFileTypeSignNameGenrator&) = default;
    UAbstractThumbFileTypeSignNameGenrator& operator=(const UAbstractThumbFileTypeSignNameGenrator&) = default;
    virtual ~UAbstractThumbFileTypeSignNameGenrator();

    // Whether this generator gives the sign of the file.
    virtual bool IsMatchedFile(const char* folder, const char* fileName) = 0;
    // The sign name of the file.
    virtual const char* GenrateSignName(const char* folder, const char* fileName) = 0;
};
