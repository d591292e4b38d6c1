/*
 * Declares a copyable and movable tree functor whose only state is the name to look for.
 */
#pragma once

#include "GaugeworkExport.h"
#include "UTravelFunctor.h"

#include <string>

// Removes from every study it visits the controllers of a controller name.
class GAUGEWORK_EXPORT UDelControllerByControllerName : public UTravelFunctor
{
public:
    // Taken by value, so a temporary string is moved in without a copy.
    explicit UDelControllerByControllerName(std::string str_name);
    UDelControllerByControllerName(const UDelControllerByControllerName&) = default;
    UDelControllerByControllerName(UDelControllerByControllerName&&) = default;
    UDelControllerByControllerName& operator=(const UDelControllerByControllerName&) = default;
    UDelControllerByControllerName& operator=(UDelControllerByControllerName&&) = default;
    ~UDelControllerByControllerName() override;

    void Visit(UObjectData* p_node) override;

    // An owned string, so the caller's text may go away before the walk.
    std::string m_strName;
};
