/*
 * Hands out process-wide objects, held as function-local statics or by DcmJobRegistry, and makes a
 * new parser for each accepted path. Transaction control and query are two interfaces of the same
 * registry object.
 */
#include "DcmInterfaceFactory.h"

#include "DcmFrameworkModule.h"
#include "DcmJobRegistry.h"
#include "DcmtkFileParse.h"
#include "DcmtkFileWriter.h"

#include <atomic>

namespace
{
std::atomic<bool> g_WithholdFactory{false};
std::atomic<bool> g_WithholdModule{false};
} // namespace

DcmInterfaceFactory* DcmInterfaceFactory::GetInstance()
{
    static DcmInterfaceFactory instance;
    // The flag changes only the answer: the instance exists either way, so pointers handed out
    // earlier stay valid.
    return g_WithholdFactory ? nullptr : &instance;
}

IDcmFrameworkModule* DcmInterfaceFactory::GetFrameworkModule()
{
    static DcmFrameworkModule module;
    return g_WithholdModule ? nullptr : &module;
}

IDcmTransactionCtrl* DcmInterfaceFactory::GetTransactionCtrl()
{
    return &DcmJobRegistry::Instance();
}

IDcmTransactionQuery* DcmInterfaceFactory::GetTransactionQuery()
{
    return &DcmJobRegistry::Instance();
}

void DcmInterfaceFactory::WithholdForTesting(bool factory, bool frameworkModule)
{
    // Each call sets both flags, so (true, false) also ends an earlier withholding of the module.
    g_WithholdFactory = factory;
    g_WithholdModule = frameworkModule;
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
