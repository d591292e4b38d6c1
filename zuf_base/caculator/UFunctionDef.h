#pragma once

#include "ZufBaseExport.h"

#include <cstdint>

class UFunctionDefPrivate;

// A function that formulas can call. The arguments reach CalcValue last
// first: element 0 is the call's last argument.
class ZUF_BASE_EXPORT UFunctionDef
{
public:
    // Keeps at most 8 characters of the name as given: formulas find it only
    // when it is upper case.
    UFunctionDef(const char* name, int16_t num_params);
    UFunctionDef(const UFunctionDef&) = delete;
    UFunctionDef& operator=(const UFunctionDef&) = delete;
    virtual ~UFunctionDef();

    virtual int16_t GetMinimalNumOfParam();
    // False when any of the current count of arguments is above 1e15.
    virtual bool CheckParam(const float* params);
    virtual float CalcValue(const float* params) = 0;
    virtual bool AcceptsAnyNumOfParam(int16_t num_params);

    // CalcValue when CheckParam accepts, else the error value.
    float Calc(const float* params);
    const char* GetFunctionName() const;
    int16_t GetNumOfParams() const;
    bool IsMatchedFunction(const char* text) const;
    void ResetNumOfParam(int16_t num_params);

private:
    UFunctionDefPrivate* m_pPrivate;
};
