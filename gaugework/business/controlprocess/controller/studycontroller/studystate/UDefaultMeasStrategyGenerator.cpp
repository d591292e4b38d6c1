/*
 * Maps a study's op to a strategy kind, and a kind to a new strategy object that the caller then
 * owns. StrategyOfStudy does not yield the first-item and fixed-item kinds; those are created only
 * when a caller names them.
 */
#include "UDefaultMeasStrategyGenerator.h"

#include "UAutoItemStrategy.h"
#include "UBaseMeasOpDef.h"
#include "UException.h"
#include "UFirstItemStrategy.h"
#include "UFixedItemStrategy.h"
#include "ULVAutoItemStrategy.h"
#include "ULatestItemStrategy.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UNoneItemStrategy.h"

UDefaultMeasStrategy* UDefaultMeasStrategyGenerator::CreateDefaultMeasStrategy(
    UDefaultMeasStrategy::UDefaultStrategy e_strategy)
{
    switch (e_strategy)
    {
    case UDefaultMeasStrategy::NONE_ITEM_STRATEGY:
        return new UNoneItemStrategy();
    case UDefaultMeasStrategy::FIRST_ITEM_STRATEGY:
        return new UFirstItemStrategy();
    case UDefaultMeasStrategy::FIXED_ITEM_STRATEGY:
        return new UFixedItemStrategy();
    case UDefaultMeasStrategy::AUTO_ITEM_STRATEGY:
        return new UAutoItemStrategy();
    case UDefaultMeasStrategy::LATEST_ITEM_STRATEGY:
        return new ULatestItemStrategy();
    case UDefaultMeasStrategy::LV_AUTO_ITEM_STRATEGY:
        return new ULVAutoItemStrategy();
    }
    // Each enumerator returns above, so only a value cast from outside the enum gets here.
    ZUF_ASSERT(false);
    return nullptr;
}

UDefaultMeasStrategy::UDefaultStrategy UDefaultMeasStrategyGenerator::StrategyOfStudy(int32_t n_study_id)
{
    UBaseMeasOpDef* p_op = UMeasDefManagerEx::GetInstance()->GetOpItemById(n_study_id);
    // A missing op or an absent parameter 5 gives -1, which falls to the default and so to no
    // proposal.
    const int32_t n_kind = p_op != nullptr && p_op->HasParameter(5) ? p_op->getParameter(5) : -1;
    switch (n_kind)
    {
    case 1:
        return UDefaultMeasStrategy::NONE_ITEM_STRATEGY;
    case 2:
        return UDefaultMeasStrategy::LATEST_ITEM_STRATEGY;
    case 3:
        // Kind 3 is split by study: one with a special LV order gets the search that alternates
        // between the phases.
        return UMeasDefFacade::HasLVSpecialOrder(n_study_id) ? UDefaultMeasStrategy::LV_AUTO_ITEM_STRATEGY
                                                               : UDefaultMeasStrategy::AUTO_ITEM_STRATEGY;
    default:
        return UDefaultMeasStrategy::NONE_ITEM_STRATEGY;
    }
}
