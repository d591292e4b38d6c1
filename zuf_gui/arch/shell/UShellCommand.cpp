#include "UShellCommand.h"

UShellCommand::~UShellCommand() = default;
