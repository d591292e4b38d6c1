#pragma once

#include "ZufBaseExport.h"

#include <cstdint>

class UFunctionDef;
class UFunctionManagerPrivate;

enum UAngleType : int32_t
{
    ANGLE_DEGREE = 0,
    ANGLE_RADIAN = 1, // any value other than 0 acts as radians
};

// The process-wide registry of the functions formulas can call. It is made
// with the built-in functions at the first GetFuncMng and owns every
// definition registered in it; deleting it forgets it, and the next
// GetFuncMng builds a new one. Used on the main task only.
class ZUF_BASE_EXPORT UFunctionManager
{
public:
    static UFunctionManager* GetFuncMng();
    // Deletes the registry when there is one (the next use builds a fresh
    // one with the built-in functions and degrees).
    static void Release();

    UFunctionManager(const UFunctionManager&) = delete;
    UFunctionManager& operator=(const UFunctionManager&) = delete;
    ~UFunctionManager();

    // False, leaving the definition with the caller, when the name is taken.
    bool RegisterFunction(UFunctionDef* p_function);
    int16_t GetFunctionIndex(const char* name) const;
    bool IsRegisteredFunction(const char* name) const;
    int16_t GetNumOfFuncParams(int16_t nIndex) const;
    int16_t GetNumOfFuncParams(const char* name) const;
    int16_t GetMinimalNumOfParam(const char* name) const;
    void UpdateNumOfFuncParam(int16_t nIndex, int16_t param_num);
    void UpdateNumOfFuncParam(const char* name, int16_t param_num);
    float CalcFunc(int16_t nIndex, const float* params);
    // The definition at the index, or null.
    UFunctionDef* GetFunctionDef(int16_t nIndex) const;

    void SetAngleParamType(UAngleType type);
    UAngleType GetAngleParamType() const;

private:
    UFunctionManager();
    bool IsValidIndex(int16_t nIndex) const;

    UFunctionManagerPrivate* m_pPrivate;
};
