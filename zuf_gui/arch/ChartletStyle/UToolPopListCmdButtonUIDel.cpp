#include "UToolPopListCmdButtonUIDel.h"

UToolPopListCmdButtonUIDel::~UToolPopListCmdButtonUIDel() = default;
