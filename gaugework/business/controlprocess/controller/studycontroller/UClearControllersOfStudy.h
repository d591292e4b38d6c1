#pragma once

#include "GaugeworkExport.h"
#include "UTravelFunctor.h"

// Deletes the controllers of every study it passes; each study's current
// controller only when built with b_all set.
class GAUGEWORK_EXPORT UClearControllersOfStudy : public UTravelFunctor
{
public:
    explicit UClearControllersOfStudy(bool b_all = true) : m_bAll(b_all) {}
    UClearControllersOfStudy(const UClearControllersOfStudy&) = default;
    UClearControllersOfStudy(UClearControllersOfStudy&&) = default;
    UClearControllersOfStudy& operator=(const UClearControllersOfStudy&) = default;
    UClearControllersOfStudy& operator=(UClearControllersOfStudy&&) = default;
    ~UClearControllersOfStudy() override;

    void Visit(UObjectData* p_node) override;

private:
    bool m_bAll;
};
