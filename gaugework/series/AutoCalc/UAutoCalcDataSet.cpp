/*
 * Puts a value set back to its not-calculated state, for the constructor as well as for later
 * resets.
 */
#include "UAutoCalcDataSet.h"

#include <initializer_list>

void UAutoCalcDataSet::Init()
{
    nStatus = s_nNotCalculated;
    // The members have no initialisers of their own, so a float added to the set must be listed
    // here too.
    for (float* p : {&fPV, &fPS, &fED, &fMD, &fTAMAX, &fTAMEAN, &fPPG, &fMPG, &fMMPG, &fVTI, &fAT, &fDT, &fHR, &fSD,
                     &fDS, &fPI, &fRI, &fVolFlowTAMAX, &fVolFlowTAMEAN, &fCopyPS, &fCopyTAMAX, &fCopyMPG, &fCopyPPG,
                     &fCopyHR, &fCopyVTI})
        *p = s_fNoValue;
    for (float& f : afKeen)
        f = s_fNoValue;
    nReserved1 = 0;
    nReserved2 = 0;
}
