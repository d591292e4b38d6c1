#pragma once

#include "ResUserInfo.h"

// Matches the requests of the applicant of the stored request.
class Functor_CompareResUserInfo
{
public:
    explicit Functor_CompareResUserInfo(const ResUserInfo* info) : m_pInfo(info) {}

    bool operator()(const ResUserInfo* other) const { return m_pInfo && other && *m_pInfo == *other; }

private:
    const ResUserInfo* m_pInfo;
};
