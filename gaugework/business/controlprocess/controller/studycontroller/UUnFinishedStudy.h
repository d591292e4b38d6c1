#pragma once

#include "GaugeworkExport.h"
#include "UTravelFunctor.h"

class UMeasStudy;

// Finds a study that still has a controller in hand (a current
// controller); the last one of the walk wins.
class GAUGEWORK_EXPORT UUnFinishedStudy : public UTravelFunctor
{
public:
    UUnFinishedStudy() = default;
    UUnFinishedStudy(const UUnFinishedStudy&) = default;
    UUnFinishedStudy(UUnFinishedStudy&&) = default;
    UUnFinishedStudy& operator=(const UUnFinishedStudy&) = default;
    UUnFinishedStudy& operator=(UUnFinishedStudy&&) = default;
    ~UUnFinishedStudy() override;

    void Visit(UObjectData* p_node) override;
    // Not owned; valid until the tree changes.
    UMeasStudy* GetStudy() const { return m_pStudy; }

private:
    UMeasStudy* m_pStudy = nullptr;
};
