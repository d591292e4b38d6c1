/*
 * Supplies the do-nothing stores and empty reads that a derived kind inherits for types it does
 * not handle. Text given to a float value, for example, ends here and changes nothing.
 */
#include "UPersistTreeData.h"

UPersistTreeData::UPersistTreeData() : m_tType(DB_NO_VALUE) {}

UPersistTreeData::UPersistTreeData(DB_DATA_TYPE type) : m_tType(type) {}

UPersistTreeData::~UPersistTreeData() = default;

void UPersistTreeData::AppendValue(const void*, int32_t) {}
void UPersistTreeData::AppendValue(const UString&) {}
void UPersistTreeData::AppendValue(const char*) {}
void UPersistTreeData::AppendValue(int64_t) {}
void UPersistTreeData::AppendValue(float) {}
void UPersistTreeData::AppendValue(int32_t) {}

int32_t UPersistTreeData::GetIntValue() const { return 0; }
int64_t UPersistTreeData::GetInt64Value() const { return 0; }
float UPersistTreeData::GetFloatValue() const { return 0.0f; }
const char* UPersistTreeData::GetStringValue() const { return nullptr; }
// The length is not written, so a caller that reads it afterwards must set it beforehand.
const unsigned char* UPersistTreeData::GetBlobValue(int32_t&) const { return nullptr; }
