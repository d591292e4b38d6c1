/*
 * Holds one float; stores and reads of other types fall through to the base class.
 */
#include "UPersistTreeFloatData.h"

UPersistTreeFloatData::UPersistTreeFloatData() : UPersistTreeData(DB_FLOAT), m_fValue(0.0f) {}

UPersistTreeFloatData::~UPersistTreeFloatData() = default;

void UPersistTreeFloatData::AppendValue(float value) { m_fValue = value; }

float UPersistTreeFloatData::GetFloatValue() const { return m_fValue; }
