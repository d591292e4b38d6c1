#pragma once

// Shows a drawer on one bit pattern of the GUI toolkit: each drawing
// clears the pattern, gives it (or, for a pattern of a group, the group)
// the drawer's colour and draws the drawer's marks into it in the
// drawer's pen. The pattern stays its owner's and must outlive the
// observer.

#include "OutlinerExport.h"
#include "UDrawerObserver.h"

#include <memory>

class UBitPattern;
class UBitPatternExport;

class OUTLINER_EXPORT UBitPatternObserver : public UDrawerObserver
{
public:
    explicit UBitPatternObserver(UBitPattern* p_pattern);
    ~UBitPatternObserver() override;

    void Update(const UOutliner& drawer) override;

private:
    UBitPattern* m_pPattern;
    std::unique_ptr<UBitPatternExport> m_pExport;
};
