#pragma once

#include "ZufBaseExport.h"

class UEnvironmentConfigParser;
class ULayoutInfoFileParser;

// The base library's own configuration: the envconfig.ini that names its
// locations and switches (apart from the program's) and the layout
// information file that holds its machine values. Every part of the library
// asks GetEnvironmentConfig() for its locations.
//
// The program either binds the parser itself at start-up (macros added with
// AddEnumSectionKeys, then BindProfileFile), or hands its module root folder
// and macros to UZufBaseDataExchangeCenter, and the first request then binds
// the parser to root/platform/zuf_base/data/envconfig.ini with the extra
// macro ZufBaseDataDir = root/platform/zuf_base/data.
//
// No lock: the first requests belong to start-up on the main thread, before
// other threads use the library.
class ZUF_BASE_EXPORT UZufBaseConfigManager
{
public:
    static UEnvironmentConfigParser* GetEnvironmentConfig();
    // Loaded once, on the first call, from the location "LayoutInfo"; a
    // location or file that is missing then leaves it empty for good.
    static ULayoutInfoFileParser* GetLayoutInfoFile();
    // Deletes both readers. A configuration asked for afterwards is made and
    // bound again from the module root, as on the first request.
    static void ReleaseResource();

    // Binds `parser` as GetEnvironmentConfig binds its own, for the library
    // folder `module` (root/platform/<module>/data/envconfig.ini, with the
    // program's macros and the macro `dataDirMacro` naming that data
    // folder), so every library of the suite finds its configuration the
    // same way. False, the parser untouched, while no root is handed over.
    static bool BindToModuleRoot(UEnvironmentConfigParser* parser, const char* module, const char* dataDirMacro);

    UZufBaseConfigManager() = delete;

private:
    static UEnvironmentConfigParser* m_pEnvironmentConfigParser;
    static ULayoutInfoFileParser* m_pLayoutInfoFileParser;
    // Set once the manager has bound the parser from the module root, so that
    // a parser its user bound, or one already bound, is left alone.
    static bool m_bBoundFromModuleRoot;
};
