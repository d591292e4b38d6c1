#pragma once

#include "UInterrupt.h"
#include "ZufBaseExport.h"

class USysTimer;

// The system timer's periodic interrupt: each call makes the timer re-read
// the machine's clock.
class ZUF_BASE_EXPORT USysTimeAlarmee : public UInterrupt
{
public:
    explicit USysTimeAlarmee(USysTimer* timer);
    ~USysTimeAlarmee() override;

    void Response() override;

private:
    USysTimer* m_pSysTimer;
};
