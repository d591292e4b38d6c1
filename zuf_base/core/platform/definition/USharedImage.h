#pragma once

#include "ZufBaseExport.h"

#include <cstdint>

class UImage;

// Shared ownership of one image: the last handle of a block deletes it.
// The count is not atomic: all handles of one block stay on one thread.
class ZUF_BASE_EXPORT USharedImage
{
public:
    // Takes ownership of image.
    explicit USharedImage(UImage* image);
    USharedImage(const USharedImage& other);
    virtual ~USharedImage();

    UImage& operator*() const;

private:
    USharedImage& operator=(const USharedImage& other);
    UImage* operator->() const;

    void Release();

    struct Counter
    {
        int32_t count;
        UImage* image;
    };
    Counter* m_pCounter;
};
