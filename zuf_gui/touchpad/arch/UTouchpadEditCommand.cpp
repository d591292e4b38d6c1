#include "UTouchpadEditCommand.h"

UTouchpadEditCommand::~UTouchpadEditCommand() = default;

EDITERRCODE UTouchpadEditCommand::GetDoResult()
{
    return EDITERR_NONE;
}

void UTouchpadEditCommand::GetAdditionalEditList(UStringArray&, UStringArray&) {}

void UTouchpadEditCommand::GetSplitSpecList(UStringArray&) {}

void UTouchpadEditCommand::GetMergeSpecList(UStringArray&, UString&) {}

void UTouchpadEditCommand::SetModeName(const char* name)
{
    if (name != nullptr)
        m_ModeName = name;
}
