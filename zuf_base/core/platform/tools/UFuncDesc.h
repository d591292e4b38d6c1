#pragma once

#include "ZufBaseExport.h"

#include <string>

class UParamToStr;

// What a function button shows: the function's id, its name and the
// formatter of its value. The formatter is shared, not owned: copies point
// at the same one.
class ZUF_BASE_EXPORT UFuncDesc
{
public:
    UFuncDesc(int id, std::string name, UParamToStr* formatter);
    UFuncDesc(const UFuncDesc& other);
    UFuncDesc& operator=(const UFuncDesc& other);
    virtual ~UFuncDesc();

    void SetFuncname(std::string name);

    int m_nId;
    std::string m_strFuncName;
    UParamToStr* m_pParamToStr;
};
