#pragma once

#include "ZufBaseExport.h"

class UResourceApplicant;

// Request priority; a larger value wins.
enum ResApplicantPRI : int
{
    PRIORITY_LOWEST = 0,
    PRIORITY_LOW = 1,
    PRIORITY_NORMAL = 2,
    PRIORITY_HIGH = 3,
    PRIORITY_HIGHEST = 4,
};

// The answer to a capture: SHORTLY when the request leads at once, 0 when it
// is recorded but waits. Derived managers may answer other values.
enum ResourceCaptureResult : int
{
    NOT_SHORTLY = 0,
    SHORTLY = 1,
};

// Where an applicant stands.
enum ResUsingStatus : int
{
    RES_NOT_CANDIDATE = 0,
    RES_WAITING = 1,
    RES_USING = 2,
    // Leads among its senior's juniors, but the senior does not hold the
    // resource.
    RES_LEADING_JUNIOR = 3,
};

// Synchronous messages between a top-level applicant and its resource
// manager; lParam is the address of a ResUserInfo unless said otherwise.
constexpr int MSG_RES_CAPTURE = 0x1001015;             // result: ResourceCaptureResult
constexpr int MSG_RES_RELEASE = 0x1001016;
constexpr int MSG_RES_CHANGE = 0x1001017;              // the request changed
constexpr int MSG_RES_STATUS = 0x1001018;              // result: ResUsingStatus
constexpr int MSG_RES_ABDICATE = 0x1000025;            // result: non-zero on success
constexpr int MSG_RES_REGAIN = 0x1000026;              // wParam: 1 = only over weaker users
constexpr int MSG_RES_CUR_JUNIOR_CHANGED = 0x100101B;  // the leading junior of the user changed
constexpr int MSG_RES_JUNIOR_RELEASED = 0x10010B8;     // lParam: the junior applicant
constexpr int MSG_RES_RUN_MODE_QUERY = 0x1001092;      // result 1: the run mode is the asker's
constexpr int MSG_RES_USER_CONTEXT_ID = 0x1001094;     // wParam 0, lParam 0: id of the user's context
constexpr int MSG_RES_USER_INFO = 0x1001095;           // result: the user's request record
// Published by a manager whenever its user may have changed (wParam and
// lParam 0).
constexpr int MSG_RES_USER_CHANGED = 0x1000042;
// Given to an applicant's context when it is suspended or resumed; one more
// when the applicant is suspended or resumed through its senior. lParam: the
// manager id.
constexpr int MSG_RES_SUSPENDED = 0x1001040;
constexpr int MSG_RES_RESUMED = 0x1001042;

// The manager of the run mode ("MODE").
constexpr int ID_MODE_RES_MANAGER = 0x1000008;

// A request for a resource: who asks, how strongly, and whether it abdicated
// (it then keeps only its place among the candidates). Managers and seniors
// keep clones of the requests they are given.
class ZUF_BASE_EXPORT ResUserInfo
{
public:
    explicit ResUserInfo(UResourceApplicant* applicant = nullptr, int priority = PRIORITY_NORMAL,
                         bool refuse = false);
    virtual ~ResUserInfo();

    virtual ResUserInfo* Clone() const;
    virtual void FreeRes();

    // Requests are the same when they come from the same applicant.
    bool operator==(const ResUserInfo& other) const { return m_pApplicant == other.m_pApplicant; }
    bool NoLowerPriorityThan(const ResUserInfo& other) const { return m_nPriority >= other.m_nPriority; }

    UResourceApplicant* m_pApplicant;
    int m_nPriority;
    bool m_bRefuse;
};
