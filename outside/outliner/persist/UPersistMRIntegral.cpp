/*
 * Adds no leaves of its own to those the base saves.
 */
#include "UPersistMRIntegral.h"

UPersistMRIntegral::UPersistMRIntegral() : UPersistShape("UPersistMRIntegral") {}
