#include "UPresetServiceFactory.h"

UPresetServiceFactory::~UPresetServiceFactory() = default;
