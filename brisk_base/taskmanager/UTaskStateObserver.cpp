/*
 * Gives every notification an empty default body, so that an observer overrides just the ones it
 * needs.
 */
#include "UTaskStateObserver.h"

UTaskStateObserver::~UTaskStateObserver() = default;
void UTaskStateObserver::Update(int, std::vector<TASK_COLUMN_INFO>&) {}
void UTaskStateObserver::Update(UTaskInfo*) {}
void UTaskStateObserver::UpdateTree(UTaskObject*) {}
void UTaskStateObserver::UpdateList(ENUM_UTASKMNG_STATE) {}
void UTaskStateObserver::UpdateTaskProp(int, bool, bool) {}
