#include "UTouchpadEditCmdFactory.h"

UTouchpadEditCmdFactory::~UTouchpadEditCmdFactory() = default;

UTouchpadEditCommand* UTouchpadEditCmdFactory::CreateSwitchCmd(const char*, const char*)
{
    return nullptr;
}

UTouchpadInsertCmd* UTouchpadEditCmdFactory::CreateInsertCmd(const char*, const char*)
{
    return nullptr;
}

UTouchpadEditCommand* UTouchpadEditCmdFactory::CreateDeformCmd(const char*, const char*)
{
    return nullptr;
}
