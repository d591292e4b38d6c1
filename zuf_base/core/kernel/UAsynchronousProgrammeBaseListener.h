#pragma once

#include "UObject.h"

class UAsynchronousProgrammeItemBase;

// The main-task side of a programme item: a framework object without parent
// subscribed to the completion message 0x1000093. A completion of its own
// item's worker is marked handled and completes the item; one of another
// item's worker is left to that item's listener.
class ZUF_BASE_EXPORT UAsynchronousProgrammeBaseListener : public UObject
{
public:
    explicit UAsynchronousProgrammeBaseListener(UAsynchronousProgrammeItemBase* item);
    ~UAsynchronousProgrammeBaseListener() override;

    void HandleSyncMessage(UMessage* msg) override;

private:
    UAsynchronousProgrammeItemBase* m_pProgrammeBase;
};
