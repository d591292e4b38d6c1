/*
 * Copies the tree's 2-D imaging values into the record, joining the results with &=, which does
 * not short-circuit: a missing element turns the result false while the later ones are still read.
 */
#include "UFinegrain2DParamArea.h"

#include "UDataTree.h"
#include "UFile.h"

bool UFinegrain2DParamArea::Parse(const UDataTree& tree, UFile& binFile)
{
    bool ok = tree.GetElement("mnVantix", mnVantix);
    ok &= tree.GetElement("mnNewVantix", mnNewVantix);
    ok &= tree.GetElement("mnRaybend", mnRaybend);
    ok &= tree.GetElement("mfBDepth", mfBDepth);
    ok &= tree.GetElement("mnBGain", mnBGain);
    ok &= tree.GetElement("mnCurDynamicLevel", mnCurDynamicLevel);
    ok &= tree.GetElement("mnDynamicRangeCount", mnDynamicRangeCount);
    // The size passed is that of the whole array, 255 x 4 = 1020 bytes, whatever
    // mnDynamicRangeCount holds.
    ok &= tree.GetLargeRawDataElement("mDynamicRange", mDynamicRange, sizeof(mDynamicRange), &binFile);
    ok &= tree.GetElement("mfFrameRateDisplay", mfFrameRateDisplay);
    ok &= tree.GetElement("mbBTactylOn", mbBTactylOn);
    ok &= tree.GetElement("mfUserZoomScale", mfUserZoomScale);
    ok &= tree.GetElement("mbIsEchoBoostOn", mbIsEchoBoostOn);
    ok &= tree.GetElement("mnEchoBoostAlgrithmSelected", mnEchoBoostAlgrithmSelected);
    ok &= tree.GetElement("mnTSI", mnTSI);
    ok &= tree.GetElement("mbFeTSIAutoAdujst", mbFeTSIAutoAdujst);
    ok &= tree.GetElement("msBProbeFrqName", msBProbeFrqName, 20, "");
    return ok;
}
