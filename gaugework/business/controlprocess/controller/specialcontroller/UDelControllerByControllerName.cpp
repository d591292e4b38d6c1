/*
 * Tree walk functor that asks each study it meets to remove controllers by name; the text goes out
 * as a C string owned by this object.
 */
#include "UDelControllerByControllerName.h"

#include "UMeasStudy.h"
#include "UTreeNodeTest.h"

#include <utility>

UDelControllerByControllerName::UDelControllerByControllerName(std::string str_name) : m_strName(std::move(str_name))
{
}

UDelControllerByControllerName::~UDelControllerByControllerName() = default;

void UDelControllerByControllerName::Visit(UObjectData* p_node)
{
    if (UMeasStudy* p_study = tree_node_test::AsStudy(p_node))
        p_study->RemoveControllerByControlName(m_strName.c_str());
}
