/*
 * Supplies the base behaviour of record sets: no connection hold, and errors read from the
 * borrowed notifier, or 0 and empty text without one.
 */
#include "UDBRecordSet.h"

#include "UDBEventNotify.h"

UDBRecordSet::UDBRecordSet(UDBEventNotify* notify) : m_pEventNotify(notify), m_bAutoFinalize(true) {}

UDBRecordSet::~UDBRecordSet() { m_pEventNotify = nullptr; }

void* UDBRecordSet::HoldConnection() { return nullptr; }

void UDBRecordSet::ReleaseConnection(void*) {}

int32_t UDBRecordSet::ErrorCode() const { return m_pEventNotify ? m_pEventNotify->ErrorCode() : 0; }

const char* UDBRecordSet::ErrorMessage() const { return m_pEventNotify ? m_pEventNotify->ErrorMessage() : ""; }
