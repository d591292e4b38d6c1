#include "UMeasMenuFuncDel.h"

#include "UBaseMeasOpDef.h"
#include "UMeasDefManagerEx.h"
#include "UMeasMenuFuncPackage.h"

#include <climits>

namespace
{
// The operation a menu entry measures: a pseudo measurement stands for its
// context. Null when the entry is no command menu item or has no operation.
const UBaseMeasOpDef* FuncDelOpOf(int64_t n_func_id, UMeasMenuFuncPackage* p_package, int32_t& n_id)
{
    if (n_func_id < INT32_MIN || n_func_id > INT32_MAX)
        return nullptr;
    const int32_t n_meas = p_package->GetMeasIdFromFuncId(static_cast<int32_t>(n_func_id));
    const UBaseMeasOpDef* p_op = UMeasDefManagerEx::GetInstance()->GetOpItemById(n_meas);
    if (p_op == nullptr)
        return nullptr;
    n_id = (p_op->IsMeasOp() && p_op->IsPseudoOp()) ? p_op->GetContextId() : p_op->GetNodeId();
    return p_op;
}
} // namespace

UMeasMenuFuncDel* UMeasMenuFuncDel::GetInstance()
{
    static UMeasMenuFuncDel s_delegate;
    return &s_delegate;
}

UMeasMenuFuncDel::~UMeasMenuFuncDel() = default;

bool UMeasMenuFuncDel::NeedUpdate(int64_t a, int64_t b)
{
    if (a == b)
        return a != -1;
    UMeasMenuFuncPackage* p_package = UMeasMenuFuncPackage::GetInstance();
    int32_t n_id_a = -1;
    int32_t n_id_b = -1;
    if (FuncDelOpOf(a, p_package, n_id_a) == nullptr || FuncDelOpOf(b, p_package, n_id_b) == nullptr)
        return false;
    return n_id_a == n_id_b;
}
