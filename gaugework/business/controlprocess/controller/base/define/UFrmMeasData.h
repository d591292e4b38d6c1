#pragma once

#include "GaugeworkExport.h"

#include <cstdint>
#include <vector>

class UFrmControllerData;

// The measurement content of one frame file. The record that built the
// controller records owns them; a copy shares the pointers, owns nothing
// and must not outlive the record it was copied from.
class GAUGEWORK_EXPORT UFrmMeasData
{
public:
    UFrmMeasData();
    UFrmMeasData(const UFrmMeasData& other);
    // An owner frees its own controller records first.
    UFrmMeasData& operator=(const UFrmMeasData& other);
    ~UFrmMeasData();

    // Whether the controller records are this record's to free.
    bool IsOwner() const { return m_bOwner; }

    int32_t m_nVersion = 5;
    int32_t m_nReserved = 0;
    std::vector<UFrmControllerData*> m_vecController;

private:
    void FreeControllers();

    bool m_bOwner = true;
};
