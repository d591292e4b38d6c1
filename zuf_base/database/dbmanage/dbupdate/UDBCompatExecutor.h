#pragma once

#include "ZufBaseExport.h"

#include <cstdint>
#include <vector>

class UDBCompatCode;
class UDBSession;

// Holds the steps of one schema upgrade in order and runs them against a
// session. It opens no transaction: the session's upgrade runs it inside one.
class ZUF_BASE_EXPORT UDBCompatExecutor
{
public:
    explicit UDBCompatExecutor(UDBSession* p_session);
    UDBCompatExecutor(const UDBCompatExecutor&) = delete;
    UDBCompatExecutor& operator=(const UDBCompatExecutor&) = delete;
    virtual ~UDBCompatExecutor();

    // Appends a step; the executor owns it from then on.
    void AddCompatCode(UDBCompatCode* p_code);
    // Runs the steps in order and stops at the first that fails, which is
    // logged with its position. No session: false; no steps: true.
    bool Execute();
    std::int32_t GetTotalNum() const;
    bool IsEmpty() const;
    // Deletes every step.
    void Reset();

protected:
    void ReleaseCompatCode();

private:
    UDBSession* m_pSession;
    std::vector<UDBCompatCode*> m_vCodes;
};
