#include "UItemFactory.h"

UItemFactory::~UItemFactory() = default;
