/*
 * Holds one 64-bit integer that takes stores of either integer width and can be read back as
 * either.
 */
#include "UPersistTreeInt64Data.h"

UPersistTreeInt64Data::UPersistTreeInt64Data() : UPersistTreeData(DB_INT64), m_nValue(0) {}

UPersistTreeInt64Data::~UPersistTreeInt64Data() = default;

void UPersistTreeInt64Data::AppendValue(int64_t value) { m_nValue = value; }

void UPersistTreeInt64Data::AppendValue(int32_t value) { m_nValue = static_cast<int64_t>(value); }

int32_t UPersistTreeInt64Data::GetIntValue() const
{
    // The mask drops the high half: 4294967301 (0x100000005) reads back as 5.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(m_nValue) & 0xFFFFFFFFu));
}

int64_t UPersistTreeInt64Data::GetInt64Value() const { return m_nValue; }
