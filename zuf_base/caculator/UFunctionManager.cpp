/*
 * Keeps the function definitions in one vector whose positions are the indices callers use.
 * Entries are only appended, so an index stays valid until the manager is deleted. Lookups by name
 * scan the vector in order and then go on by index. The parameter count lives in the definition,
 * so a count set through UpdateNumOfFuncParam stays in force for later CalcFunc calls until it is
 * changed again.
 */
#include "UFunctionManager.h"

#include "UBuiltinFunctions.h"
#include "UCalcValues.h"
#include "UException.h"
#include "UFunctionDef.h"

#include <vector>

namespace
{
UFunctionManager* g_pFuncMng = nullptr;
}

class UFunctionManagerPrivate
{
public:
    UFunctionManager* m_pOwner = nullptr;
    std::vector<UFunctionDef*> m_RegFunctions;
    UAngleType m_AngleType = ANGLE_DEGREE;
};

UFunctionManager* UFunctionManager::GetFuncMng()
{
    if (g_pFuncMng == nullptr)
        g_pFuncMng = new UFunctionManager;
    return g_pFuncMng;
}

void UFunctionManager::Release()
{
    // The destructor resets g_pFuncMng, which lets the next GetFuncMng build a new manager;
    // deleting null does nothing.
    delete g_pFuncMng;
}

UFunctionManager::UFunctionManager() : m_pPrivate(new UFunctionManagerPrivate)
{
    m_pPrivate->m_pOwner = this;
    // The order gives the built-in functions their indices 0 to 14.
    m_pPrivate->m_RegFunctions = {new Fsin,  new Fcos, new Ftan, new Fatan, new Flog,   new Fln,  new Fexp, new Fsqrt,
                                  new Fabs,  new Fmax, new Fmin, new Fpow,  new Fxigma, new FSqr, new FAvg};
}

UFunctionManager::~UFunctionManager()
{
    for (UFunctionDef* f : m_pPrivate->m_RegFunctions)
        delete f;
    delete m_pPrivate;
    if (g_pFuncMng == this)
        g_pFuncMng = nullptr;
}

// The new name is upper-cased for the comparison but the registered names are not, so "abc" is
// refused once "ABC" is registered. After true the vector owns the pointer and the destructor
// deletes it, so the caller must not.
bool UFunctionManager::RegisterFunction(UFunctionDef* p_function)
{
    if (p_function == nullptr)
        return false;
    for (UFunctionDef* f : m_pPrivate->m_RegFunctions)
        if (f->IsMatchedFunction(p_function->GetFunctionName()))
            return false;
    m_pPrivate->m_RegFunctions.push_back(p_function);
    return true;
}

int16_t UFunctionManager::GetFunctionIndex(const char* name) const
{
    const auto& funcs = m_pPrivate->m_RegFunctions;
    for (size_t i = 0; i < funcs.size(); ++i)
        if (funcs[i]->IsMatchedFunction(name))
            return static_cast<int16_t>(i);
    return -1;
}

bool UFunctionManager::IsRegisteredFunction(const char* name) const
{
    return GetFunctionIndex(name) != -1;
}

bool UFunctionManager::IsValidIndex(int16_t nIndex) const
{
    // The unsigned cast covers negative indices with the same comparison: -1, the result of a
    // failed name lookup, becomes 65535 and fails against the 15 built-in functions.
    ZUF_ASSERT((unsigned short)nIndex < m_pPrivate->m_RegFunctions.size());
    return static_cast<unsigned short>(nIndex) < m_pPrivate->m_RegFunctions.size();
}

int16_t UFunctionManager::GetNumOfFuncParams(int16_t nIndex) const
{
    return IsValidIndex(nIndex) ? m_pPrivate->m_RegFunctions[static_cast<size_t>(nIndex)]->GetNumOfParams() : 0;
}

int16_t UFunctionManager::GetNumOfFuncParams(const char* name) const
{
    const int16_t nIndex = GetFunctionIndex(name);
    ZUF_ASSERT(-1 != nIndex);
    return nIndex == -1 ? 0 : m_pPrivate->m_RegFunctions[static_cast<size_t>(nIndex)]->GetNumOfParams();
}

int16_t UFunctionManager::GetMinimalNumOfParam(const char* name) const
{
    const int16_t nIndex = GetFunctionIndex(name);
    ZUF_ASSERT(-1 != nIndex);
    return nIndex == -1 ? 0 : m_pPrivate->m_RegFunctions[static_cast<size_t>(nIndex)]->GetMinimalNumOfParam();
}

void UFunctionManager::UpdateNumOfFuncParam(int16_t nIndex, int16_t param_num)
{
    ZUF_ASSERT(param_num > 0);
    // The definition has the last word: ResetNumOfParam drops a count that the function does not
    // accept.
    if (IsValidIndex(nIndex))
        m_pPrivate->m_RegFunctions[static_cast<size_t>(nIndex)]->ResetNumOfParam(param_num);
}

void UFunctionManager::UpdateNumOfFuncParam(const char* name, int16_t param_num)
{
    const int16_t nIndex = GetFunctionIndex(name);
    ZUF_ASSERT(-1 != nIndex);
    if (nIndex != -1)
        UpdateNumOfFuncParam(nIndex, param_num);
}

float UFunctionManager::CalcFunc(int16_t nIndex, const float* params)
{
    if (!IsValidIndex(nIndex))
        return calc_values::kErrorValue;
    return m_pPrivate->m_RegFunctions[static_cast<size_t>(nIndex)]->Calc(params);
}

UFunctionDef* UFunctionManager::GetFunctionDef(int16_t nIndex) const
{
    // Tests the range here because IsValidIndex would assert, while an unknown index is an
    // ordinary null result for this method.
    return static_cast<unsigned short>(nIndex) < m_pPrivate->m_RegFunctions.size()
               ? m_pPrivate->m_RegFunctions[static_cast<size_t>(nIndex)]
               : nullptr;
}

void UFunctionManager::SetAngleParamType(UAngleType type)
{
    m_pPrivate->m_AngleType = type;
}

UAngleType UFunctionManager::GetAngleParamType() const
{
    return m_pPrivate->m_AngleType;
}
