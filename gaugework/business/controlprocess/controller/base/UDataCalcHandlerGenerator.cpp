/*
 * Picks the calculator and its verifier by item id and the data handler by measurement id, then
 * wires both into a prompt controller. CreatePromptlyController checks the item and the qualifier
 * before it allocates, so a null answer leaves nothing to free. CreateCalculator is an ordered
 * chain of tests in which the first match wins, ending in a general calculator for the items that
 * match none.
 */
#include "UDataCalcHandlerGenerator.h"

#include "UAFICalcVerifier.h"
#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UCalcConditionVerifier.h"
#include "UEFWPercentCalcVerifier.h"
#include "UElasAppCalcVerifier.h"
#include "UHIPMeasControllerDataHandler.h"
#include "UKeenPlanesEFWCalcVerifier.h"
#include "UMeasAvgCalculator.h"
#include "UMeasCommCalculator.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasHipTypeCalculator.h"
#include "UMeasQualifier.h"
#include "UMeasSumCalculator.h"
#include "UMeasXDistVolCalculator.h"
#include "UOBMeasControllerDataHandler.h"
#include "UObject.h"
#include "UPelvicBNDCalcVerifier.h"
#include "UPromptlyController.h"
#include "URarPsCalcVerifier.h"
#include "UVasRatioCalcVerifierV2.h"

#include <algorithm>
#include <iterator>

namespace
{
constexpr int32_t s_efwPercentItems[] = {112435, 112437, 112439, 112441, -100035, -100034, -112435, -112434};
constexpr int32_t s_rarPsItems[] = {114772, 115045, 115046};
constexpr const char* s_hipNames[] = {"MOPID.PED.HIP", "MOPID.PED.HIP.GRAF"};

bool Contains(const int32_t* p_begin, const int32_t* p_end, int32_t n_id)
{
    return std::find(p_begin, p_end, n_id) != p_end;
}

// Object 2485 answers whether the planes fetal-weight verifier applies; no
// object holds the id in this system, so the answer is 0.
bool PlanesVerifierEnabled()
{
    UObject sender(nullptr, 0);
    return sender.SendSyncMessage(UDataCalcHandlerGenerator::s_nPlanesObjectId,
                                  UDataCalcHandlerGenerator::s_nMsgPlanesEnabled, 0, 0) != 0;
}
} // namespace

UPromptlyController* UDataCalcHandlerGenerator::CreatePromptlyController(UObject* p_parent,
                                                                         const UPromptlyControllerCreateInfo& info)
{
    UBaseMeasItemDefEx* p_item = UMeasDefManagerEx::GetInstance()->GetItemById(info.m_nCalcItemId);
    if (p_item == nullptr || !p_item->IsCalcItem())
        return nullptr;
    UMeasQualifier qualifier(info.m_strQualifier);
    qualifier.ParseQualifierString();
    // The IsCalcItem test above is what makes this downcast valid.
    if (!UPromptlyController::CheckQualifier(static_cast<UCalcItemDefEx*>(p_item), qualifier))
        return nullptr;
    auto* p_controller = new UPromptlyController(p_parent, info);
    // The controller takes over both objects: it frees the calculator in its destructor, and
    // SetDataHandler takes ownership of the handler.
    p_controller->SetCalculator(CreateCalculator(info.m_nCalcItemId));
    p_controller->SetDataHandler(CreateDataHandler(info.m_nMeasId));
    return p_controller;
}

UMeasCalcCalculator* UDataCalcHandlerGenerator::CreateCalculator(int32_t n_item_id)
{
    // Both ends belong to the range: 112737 and 112752 match, while 112753 is outside it and gets
    // the averaging calculator only if the second test accepts it.
    if ((n_item_id >= 112737 && n_item_id <= 112752) || UMeasDefFacade::IsKeenFLCDiam(n_item_id))
        return new UMeasAvgCalculator();
    if (n_item_id >= 113416 && n_item_id <= 113431)
        return new UMeasXDistVolCalculator();
    if (UMeasDefFacade::IsKeenFLCVol(n_item_id))
        return new UMeasXDistVolCalculator(2);
    // The table holds signed ids: -112434 matches here, while 112434 does not and is tested
    // further down for the planes verifier.
    if (Contains(std::begin(s_efwPercentItems), std::end(s_efwPercentItems), n_item_id))
        return new UMeasCommCalculator(new UEFWPercentCalcVerifier());
    if (n_item_id == 112358 || n_item_id == 118176)
        return new UMeasCommCalculator(new UVasRatioCalcVerifierV2(n_item_id));
    if (Contains(std::begin(s_rarPsItems), std::end(s_rarPsItems), n_item_id))
        return new UMeasCommCalculator(new URarPsCalcVerifier());
    if (UMeasDefFacade::IsAFICalcItem(n_item_id))
        return new UMeasSumCalculator(new UAFICalcVerifier());
    // The id tests come first so that the message to the planes object is sent only for these
    // items. With an answer of 0, item 100034 falls through to the tests below and reaches the
    // general calculator if none of them matches.
    if ((n_item_id == 100034 || n_item_id == 112434 || UMeasDefFacade::IsHCCCalcItem(n_item_id)) &&
        PlanesVerifierEnabled())
        return new UMeasCommCalculator(new UKeenPlanesEFWCalcVerifier());
    if (UMeasDefFacade::IsPelvicBNDCalcItem(n_item_id))
        return new UMeasCommCalculator(new UPelvicBNDCalcVerifier());
    if (UMeasDefFacade::IsElasAppCalcItem(n_item_id))
        return new UMeasCommCalculator(new UElasAppCalcVerifier());
    if (n_item_id == 100039)
        return new UMeasHipTypeCalculator(new UCalcConditionVerifier());
    return new UMeasCommCalculator(new UCalcConditionVerifier());
}

UMeasControllerDataHandler* UDataCalcHandlerGenerator::CreateDataHandler(int32_t n_meas_id)
{
    const UBaseMeasOpDef* p_op = UMeasDefManagerEx::GetInstance()->GetOpItemById(n_meas_id);
    // A measurement without a definition counts as parameter 1, which gives the plain handler
    // unless its name is in the hip list.
    const int32_t n_param = p_op != nullptr ? p_op->getParameter(1) : 1;
    // Tested before the parameter, so a hip measurement with parameter 7 still gets the hip
    // handler.
    if (UMeasDefFacade::IsUniqueNameMatched(n_meas_id, s_hipNames, static_cast<int32_t>(std::size(s_hipNames))))
        return new UHIPMeasControllerDataHandler();
    // The values 8 and 9 lie between the two accepted groups and get the plain handler.
    if (n_param == 7 || (n_param >= 10 && n_param <= 14))
        return new UOBMeasControllerDataHandler();
    return new UMeasControllerDataHandler();
}
