/*
 * Forwards one set of stored arguments to each strain controller met on a tree walk. Visit leaves
 * the choice of nodes to MatchStrainController and skips a node when that returns null; the path
 * is the same for each update.
 */
#include "UStrainUpdateFunctor.h"

#include "UStrainController.h"
#include "UStrainShadowFunctor.h"

namespace
{
constexpr int32_t kStrainUpdatePath = 5;
} // namespace

UStrainUpdateFunctor::UStrainUpdateFunctor(bool b_show, float f_value, bool b_second, bool b_third)
    : m_bShow(b_show), m_fValue(f_value), m_bSecond(b_second), m_bThird(b_third)
{
}

UStrainUpdateFunctor::~UStrainUpdateFunctor() = default;

void UStrainUpdateFunctor::Visit(UObjectData* p_node)
{
    if (UStrainController* p_controller = UStrainShadowFunctor::MatchStrainController(p_node))
        p_controller->Update(m_bShow, m_fValue, m_bSecond, static_cast<SpecialPath>(kStrainUpdatePath), m_bThird);
}
