#pragma once

// The values of one automatic Zuvavir calculation. A new set is not
// calculated (status -1) and holds the "no value" marker 1e16 in every
// value; the two 64-bit fields are zero.

#include "GaugeworkExport.h"

#include <cstdint>

struct GAUGEWORK_EXPORT UAutoCalcDataSet
{
    static constexpr float s_fNoValue = 1e16F;
    static constexpr int32_t s_nNotCalculated = -1;
    static constexpr int32_t s_nCalculated = 0;

    UAutoCalcDataSet() { Init(); }
    // Back to a new set.
    void Init();

    int32_t nStatus;
    float fPV;
    float fPS;
    float fED;
    float fMD;
    float fTAMAX;
    float fTAMEAN;
    float fPPG;
    float fMPG;
    float fMMPG;
    float fVTI;
    float fAT;
    float fDT;
    float fHR;
    float fSD;
    float fDS;
    float fPI;
    float fRI;
    int64_t nReserved1;
    int64_t nReserved2;
    float fVolFlowTAMAX;
    float fVolFlowTAMEAN;
    // Copies for the automatic VTI overlay.
    float fCopyPS;
    float fCopyTAMAX;
    float fCopyMPG;
    float fCopyPPG;
    float fCopyHR;
    float fCopyVTI;
    float afKeen[5];
};
