#pragma once

#include "BriskBaseExport.h"
#include "UTaskObject.h"

#include <vector>

// A task node shared by several parent trees: it runs only when all of them
// allow it. Parents must not be added while the trees run.
class BRISK_BASE_EXPORT UPublicTaskObject : public UTaskObject
{
public:
    // Built as a root; parents come with AddParent (the argument is unused).
    UPublicTaskObject(UTaskObject* parent, UInfoHandlerStrategy* strategy);
    ~UPublicTaskObject() override;

    UTaskObject* GetTopParent() override;
    void SetTaskPorp(bool canCancel, bool second, bool canRetry) override;
    bool IsPublicTask() override;
    bool CanBeTaskRun(UTaskObject* self) override;
    virtual int GetParentNum();

    void AddParent(UTaskObject* parent);
    // Forgets one entry of the parent; answers how many parents are left.
    int RemoveParent(UTaskObject* parent);
    const std::vector<UTaskObject*>& GetParents() const { return m_vecParent; }
    ENUM_UTASK_STATE NotifyPublicProgress(ENUM_UTASK_STATE state, const char* errorInfo, double percent,
                                          const char* helpTip);

private:
    std::vector<UTaskObject*> m_vecParent;
    int m_nParentCount = 0;
};
