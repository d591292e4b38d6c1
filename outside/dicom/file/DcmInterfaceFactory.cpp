#include "DcmInterfaceFactory.h"

#include "DcmtkFileParse.h"
#include "DcmtkFileWriter.h"

DcmInterfaceFactory* DcmInterfaceFactory::GetInstance()
{
    static DcmInterfaceFactory instance;
    return &instance;
}

IDcmFileParse* DcmInterfaceFactory::CreateFileParse(const char* path, int type)
{
    if (path == nullptr || path[0] == '\0' || type != kParseTypeStandard)
        return nullptr;
    return new DcmtkFileParse(path);
}

DcmInterfaceFactory::WriteHook DcmInterfaceFactory::SetWriteHook(WriteHook hook)
{
    return DcmtkFileWriter::SetHook(std::move(hook));
}
