#include "UMenuElementVistor.h"

UMenuElementVistor::~UMenuElementVistor() = default;
