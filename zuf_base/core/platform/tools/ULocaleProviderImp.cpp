#include "ULocaleProviderImp.h"

ULocaleProviderImp::~ULocaleProviderImp() = default;
