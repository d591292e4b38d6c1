#pragma once

#include "UAbstractImageFactory.h"
#include "ZufGuiExport.h"

// Gives the first frame of an AVI file as a bitmap.
class ZUF_GUI_EXPORT UAviImageFactory : public UAbstractImageFactory
{
public:
    UAviImageFactory() = default;
    UAviImageFactory(const UAviImageFactory&) = default;
    ~UAviImageFactory() override = default;

    // False, with the bitmap as it was, for a file that does not open or
    // whose header or index does not read, and for a header whose frame is
    // empty or larger than the whole file. Otherwise the bitmap takes the
    // frame's size and the answer is whether frame 0 decoded into it.
    bool GetImage(const char* path, UDIB& dib) override;
    const char* GetType() const override { return "UAviImage"; }
};
