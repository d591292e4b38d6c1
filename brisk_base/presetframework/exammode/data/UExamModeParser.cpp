#include "UExamModeParser.h"

UExamModeParser::~UExamModeParser() = default;
