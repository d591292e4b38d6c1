#pragma once

#include "UPointExport.h"
#include "ZufBaseExport.h"

// Stores points as x, y pairs of 16-bit values in a buffer the user sized;
// the user sizes it for every point that can come.
class ZUF_BASE_EXPORT UIntArrayExport : public UPointExport
{
public:
    explicit UIntArrayExport(int16_t* buffer) : m_pIntArray(buffer) {}
    ~UIntArrayExport() override { m_pIntArray = nullptr; }

    using UPointExport::Accept;
    void Accept(int16_t x, int16_t y, bool clip) override;
    int16_t Count() const { return m_nCount; }

private:
    int16_t GetIndex() override { return m_nCount; }

    int16_t* m_pIntArray;
    int16_t m_nCount = 0;
};
