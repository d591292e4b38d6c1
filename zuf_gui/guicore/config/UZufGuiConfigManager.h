#pragma once

#include "ZufGuiExport.h"

class UEnvironmentConfigParser;
class UImageInfoFileParser;
class ULayoutInfoFileParser;

// One shared, lazily made reader for each configuration file the GUI
// library reads over and over: its environment configuration (where every
// other file lies), the layout information file and the image information
// file.
//
// The environment configuration is the GUI library's envconfig.ini under
// root/platform/zuf_gui/data, with the program's macros and the macro
// ZufGuiDataDir naming that folder; the root and the macros are the ones
// handed to the base library's exchange centre. Until a root is handed over
// the parser stays unbound and names no location.
//
// No lock: the first requests belong to the GUI start-up on the main thread.
class ZUF_GUI_EXPORT UZufGuiConfigManager
{
public:
    static UEnvironmentConfigParser* GetEnvironmentConfig();
    // Made on the first call and loaded from the location "ImageInfo" then;
    // a missing location or file leaves it empty until ReleaseResource.
    static UImageInfoFileParser* GetImageInfoFile();
    // The reader of the process-wide layout information file, which the
    // program's start-up loads.
    static ULayoutInfoFileParser* GetLayoutInfoFile();
    // Deletes the readers made here; the next request makes new ones.
    static void ReleaseResource();

    UZufGuiConfigManager() = delete;

private:
    static UEnvironmentConfigParser* m_pEnvironmentConfigParser;
    static UImageInfoFileParser* m_pImageInfoFileParser;
    // Set once the parser is bound from the module root.
    static bool m_bBoundFromModuleRoot;
};
