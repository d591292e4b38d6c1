#include "UDictManager.h"

UDictManager::~UDictManager() = default;
