/*
 * Defines the log interface's empty constructor and destructor out of line.
 */
#include "UUiLog.h"

UUiLog::UUiLog() = default;

UUiLog::~UUiLog() = default;
