#include "UTaskBox.h"

UTaskBox::UTaskBox() = default;

UTaskBox::~UTaskBox() = default;
