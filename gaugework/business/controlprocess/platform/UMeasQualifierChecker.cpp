#include "UMeasQualifierChecker.h"

#include "UBaseMeasOpDef.h"
#include "UMeasDefManagerEx.h"

#include <algorithm>
#include <set>

namespace
{
constexpr size_t MAX_LOCATION_COUNT = 4;
// Parameter of an operation that names its position.
constexpr int32_t POSITION_PARAM = 22;

// The location parameters of an operation: those among 4, 2, 3, 14, 18 and
// 22, in this order, that it has with a value of at least 1.
std::vector<int> LocationParameters(const UBaseMeasOpDef& op)
{
    static const int32_t s_aParams[] = {4, 2, 3, 14, 18, 22};
    std::vector<int> vec_params;
    for (int32_t n_param : s_aParams)
    {
        if (op.getParameter(n_param) >= 1)
            vec_params.push_back(n_param);
    }
    return vec_params;
}
} // namespace

// Walks composites below one another. A damaged graph may loop, so each
// composite is entered once per walk; entering it again could add nothing.
class UMeasQualifierCheckerWalk
{
public:
    UMeasQualifierCheckerWalk(std::vector<int>& vec_locations, std::vector<int>& vec_positions)
        : m_vecLocations(vec_locations), m_vecPositions(vec_positions)
    {
    }

    void AddOp(UBaseMeasOpDef* p_op)
    {
        if (p_op == nullptr)
            return;
        if (p_op->IsMeasOp())
            UMeasQualifierChecker::AddMeasOpQualifier(dynamic_cast<UMeasOpDef*>(p_op), m_vecLocations,
                                                      m_vecPositions);
        else if (p_op->IsCalcOp() || p_op->IsStudyOp())
            AddComposite(dynamic_cast<UMeasCompositeOpDef*>(p_op));
    }

    void AddComposite(UMeasCompositeOpDef* p_op)
    {
        if (p_op == nullptr || !m_setEntered.insert(p_op).second)
            return;
        const int32_t n_count = p_op->GetSubOpCount(false);
        for (int32_t n_index = 0; n_index < n_count; ++n_index)
            AddOp(p_op->GetChildOpByIndex(n_index));
    }

private:
    std::vector<int>& m_vecLocations;
    std::vector<int>& m_vecPositions;
    std::set<const UMeasCompositeOpDef*> m_setEntered;
};

void UMeasQualifierChecker::GetQualifier(const std::vector<int>& vec_op_ids, std::vector<int>& vec_locations,
                                         std::vector<int>& vec_positions)
{
    UMeasDefManagerEx* p_manager = UMeasDefManagerEx::GetInstance();
    UMeasQualifierCheckerWalk walk(vec_locations, vec_positions);
    for (int n_id : vec_op_ids)
        walk.AddOp(p_manager->GetOpItemById(n_id));
}

void UMeasQualifierChecker::AddMeasOpQualifier(UMeasOpDef* p_op, std::vector<int>& vec_locations,
                                               std::vector<int>& vec_positions)
{
    if (p_op == nullptr || vec_locations.size() >= MAX_LOCATION_COUNT)
        return;
    for (int n_param : LocationParameters(*p_op))
    {
        if (vec_locations.size() >= MAX_LOCATION_COUNT)
            break;
        AddInQualifier(n_param, vec_locations);
    }
    const int n_position = p_op->getParameter(POSITION_PARAM);
    if (n_position != -1)
        AddInQualifier(n_position, vec_positions);
}

void UMeasQualifierChecker::AddCompOpQualifier(const UMeasCompositeOpDef* p_op, std::vector<int>& vec_locations,
                                               std::vector<int>& vec_positions)
{
    UMeasQualifierCheckerWalk walk(vec_locations, vec_positions);
    // The walk only reads the composite; its sub-op lookups are not const.
    walk.AddComposite(const_cast<UMeasCompositeOpDef*>(p_op));
}

void UMeasQualifierChecker::AddInQualifier(int n_value, std::vector<int>& vec_list)
{
    if (std::find(vec_list.begin(), vec_list.end(), n_value) == vec_list.end())
        vec_list.push_back(n_value);
}
