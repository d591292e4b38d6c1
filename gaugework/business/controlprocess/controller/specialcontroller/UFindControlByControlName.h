/*
 * Declares a walk visitor that is built with the wanted name, receives the nodes one by one
 * through Visit and is read through its public vector afterwards.
 */
#pragma once

#include "GaugeworkExport.h"
#include "UTravelFunctor.h"
#include <string>
#include <vector>

class UStepController;

// Collects the step controllers of a controller name (compared exactly).
class GAUGEWORK_EXPORT UFindControlByControlName : public UTravelFunctor
{
public:
    explicit UFindControlByControlName(std::string str_control_name);
    UFindControlByControlName(const UFindControlByControlName&) = default;
    UFindControlByControlName(UFindControlByControlName&&) = default;
    UFindControlByControlName& operator=(const UFindControlByControlName&) = default;
    UFindControlByControlName& operator=(UFindControlByControlName&&) = default;
    ~UFindControlByControlName() override;

    void Visit(UObjectData* p_node) override;

    // Not owned. Visit appends without clearing, so reusing the functor for a second walk adds to
    // the earlier matches.
    std::vector<UStepController*> m_vecFound;
    std::string m_strControlName;
};
