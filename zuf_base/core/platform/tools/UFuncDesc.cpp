/*
 * Stores a function's id, name and formatter pointer; the destructor leaves the formatter alone,
 * so it must outlive every descriptor using it.
 */
#include "UFuncDesc.h"

#include <utility>

UFuncDesc::UFuncDesc(int id, std::string name, UParamToStr* formatter)
    : m_nId(id), m_strFuncName(std::move(name)), m_pParamToStr(formatter)
{
}

UFuncDesc::UFuncDesc(const UFuncDesc& other) = default;
UFuncDesc& UFuncDesc::operator=(const UFuncDesc& other) = default;
UFuncDesc::~UFuncDesc() = default;

void UFuncDesc::SetFuncname(std::string name)
{
    m_strFuncName = std::move(name);
}
