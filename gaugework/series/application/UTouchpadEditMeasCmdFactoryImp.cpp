/*
 * Each call allocates a fresh command and passes its arguments on unchecked, since the command
 * constructors turn null strings into empty ones and accept a null info. The page stays unchanged
 * until Do is called on the command.
 */
#include "UTouchpadEditMeasCmdFactoryImp.h"

#include "UTouchpadAddMeasCmdImp.h"
#include "UTouchpadCommitMeasCmdImp.h"
#include "UTouchpadDelMeasCmdImp.h"
#include "UTouchpadInsertMeasCmdImp.h"

UTouchpadEditMeasCmdFactoryImp::~UTouchpadEditMeasCmdFactoryImp() = default;

UTouchpadInsertCmd* UTouchpadEditMeasCmdFactoryImp::CreateInsertCmd(const char* moved, const char* before)
{
    return new UTouchpadInsertMeasCmdImp(moved, before);
}

UTouchpadEditCommand* UTouchpadEditMeasCmdFactoryImp::CreateDelCmd(const char* id)
{
    return new UTouchpadDelMeasCmdImp(id);
}

UTouchpadEditCommand* UTouchpadEditMeasCmdFactoryImp::CreateAddCmd(UWidgetInfo* info, const char* where)
{
    return new UTouchpadAddMeasCmdImp(info, where);
}

UTouchpadEditCommand* UTouchpadEditMeasCmdFactoryImp::CreateCommitCmd() { return new UTouchpadCommitMeasCmdImp; }
