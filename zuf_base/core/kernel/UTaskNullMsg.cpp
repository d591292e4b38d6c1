#include "UTaskNullMsg.h"

void UTaskNullMsg::operator()()
{
}
