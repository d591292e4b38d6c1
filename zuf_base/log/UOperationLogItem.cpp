#include "UOperationLogItem.h"

UOperationLogItem::UOperationLogItem() : m_nLogType(0), m_nModule(0), m_nEventId(-1) {}

UOperationLogItem::UOperationLogItem(const UOperationLogItem& other) = default;

UOperationLogItem& UOperationLogItem::operator=(const UOperationLogItem& other) = default;

UOperationLogItem::~UOperationLogItem() = default;
