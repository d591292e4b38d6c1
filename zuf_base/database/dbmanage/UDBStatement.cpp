#include "UDBStatement.h"

#include "UDBEventNotify.h"

UDBStatement::UDBStatement(UDBEventNotify* notify)
    : m_pRecordSet(nullptr), m_pEventNotify(notify), m_bAutoFinalize(true)
{
}

UDBStatement::~UDBStatement()
{
    m_pRecordSet = nullptr;
    m_pEventNotify = nullptr;
}

int32_t UDBStatement::ErrorCode() const { return m_pEventNotify ? m_pEventNotify->ErrorCode() : 0; }

const char* UDBStatement::ErrorMessage() const { return m_pEventNotify ? m_pEventNotify->ErrorMessage() : ""; }
