/*
 * Declares a walk visitor that takes the wanted unique name at construction, checks the nodes
 * handed to Visit and leaves the matching controllers in a public vector.
 */
#pragma once

#include "GaugeworkExport.h"
#include "UTravelFunctor.h"
#include <string>
#include <vector>

class UStepController;

// Collects the step controllers whose op carries the wanted unique name
// (compared exactly).
class GAUGEWORK_EXPORT UFindControllerByUniqueId : public UTravelFunctor
{
public:
    explicit UFindControllerByUniqueId(std::string str_unique_name);
    UFindControllerByUniqueId(const UFindControllerByUniqueId&) = default;
    UFindControllerByUniqueId(UFindControllerByUniqueId&&) = default;
    UFindControllerByUniqueId& operator=(const UFindControllerByUniqueId&) = default;
    UFindControllerByUniqueId& operator=(UFindControllerByUniqueId&&) = default;
    ~UFindControllerByUniqueId() override;

    void Visit(UObjectData* p_node) override;

    // Not owned. Several controllers may share one op, so more than one entry is possible.
    std::vector<UStepController*> m_vecFound;
    std::string m_strUniqueName;
};
