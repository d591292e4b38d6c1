#pragma once

#include "UAbstractImageFactory.h"
#include "ZufGuiExport.h"

// Reads picture files of every type the photo factory knows (BMP, JPG,
// PNG, ...; chosen by the file's extension) into a bitmap.
class ZUF_GUI_EXPORT UPhotoImageFactory : public UAbstractImageFactory
{
public:
    UPhotoImageFactory() = default;
    ~UPhotoImageFactory() override = default;

    // False for a null path, an extension no reader serves, or a file that
    // does not load; out is then unchanged.
    bool GetImage(const char* path, UDIB& out) override;
    const char* GetType() const override { return "UPhotoImage"; }
};
