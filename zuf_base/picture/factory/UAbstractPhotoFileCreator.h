#pragma once

#include "ZufBaseExport.h"

class UPhotoFile;

// Makes the photo file object for an extension the built-in types lack.
class ZUF_BASE_EXPORT UAbstractPhotoFileCreator
{
public:
    virtual ~UAbstractPhotoFileCreator() = default;
    virtual UPhotoFile* Create() = 0;
};
