/*
 * Gathers matches by class name text, so a UInCanvas, which reports that name, is collected too.
 */
#include "UFindnGroupPtnFunctor.h"

#include "UGraphObject.h"

#include <cstring>

UFindnGroupPtnFunctor::~UFindnGroupPtnFunctor() = default;

void UFindnGroupPtnFunctor::operator()(UGraphObject* p_object)
{
    if (p_object != nullptr && std::strcmp(p_object->GetClassName(), "UInGroupPtn") == 0)
        m_vecFound.push_back(p_object);
}
