/*
 * Keeps a formula function's name and current parameter count, and puts an argument check in front
 * of its calculation. Calc runs CheckParam over that many arguments and calls the subclass's
 * CalcValue only when it passes. ResetNumOfParam changes the count, and with it how many arguments
 * are checked, but only where AcceptsAnyNumOfParam agrees; the base version refuses.
 */
#include "UFunctionDef.h"

#include "UCalcValues.h"

#include <cstring>

class UFunctionDefPrivate
{
public:
    UFunctionDef* m_pOwner = nullptr;
    char m_szName[9] = {};
    int16_t m_nNumParams = 0;
};

UFunctionDef::UFunctionDef(const char* name, int16_t num_params) : m_pPrivate(new UFunctionDefPrivate)
{
    m_pPrivate->m_pOwner = this;
    if (name != nullptr)
        std::strncpy(m_pPrivate->m_szName, name, sizeof(m_pPrivate->m_szName) - 1);
    m_pPrivate->m_nNumParams = num_params;
}

UFunctionDef::~UFunctionDef()
{
    delete m_pPrivate;
}

int16_t UFunctionDef::GetMinimalNumOfParam()
{
    return m_pPrivate->m_nNumParams;
}

bool UFunctionDef::CheckParam(const float* params)
{
    for (int i = 0; i < m_pPrivate->m_nNumParams; ++i)
        if (calc_values::IsFailure(params[i]))
            return false;
    return true;
}

bool UFunctionDef::AcceptsAnyNumOfParam(int16_t)
{
    return false;
}

float UFunctionDef::Calc(const float* params)
{
    return CheckParam(params) ? CalcValue(params) : calc_values::kErrorValue;
}

const char* UFunctionDef::GetFunctionName() const
{
    return m_pPrivate->m_szName;
}

int16_t UFunctionDef::GetNumOfParams() const
{
    return m_pPrivate->m_nNumParams;
}

// Folds ASCII lower case in the text, then compares exactly: "abs" is looked up as "ABS".
// Characters after the eighth are ignored, just as the constructor drops them.
bool UFunctionDef::IsMatchedFunction(const char* text) const
{
    if (text == nullptr)
        return false;
    char upper[9] = {};
    for (int i = 0; i < 8 && text[i] != '\0'; ++i)
        upper[i] = (text[i] >= 'a' && text[i] <= 'z') ? static_cast<char>(text[i] - 'a' + 'A') : text[i];
    return std::strcmp(upper, m_pPrivate->m_szName) == 0;
}

void UFunctionDef::ResetNumOfParam(int16_t num_params)
{
    if (AcceptsAnyNumOfParam(num_params))
        m_pPrivate->m_nNumParams = num_params;
}
