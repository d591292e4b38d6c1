#include "UTouchpadInsertCmd.h"

UTouchpadInsertCmd::~UTouchpadInsertCmd() = default;

std::string UTouchpadInsertCmd::GetNewId()
{
    return {};
}
