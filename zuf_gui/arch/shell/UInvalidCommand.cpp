#include "UInvalidCommand.h"

const char* UInvalidCommand::Execute()
{
    return kAnswer;
}
