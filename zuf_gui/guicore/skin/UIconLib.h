#pragma once

#include "UString.h"
#include "UStringArray.h"
#include "ZufGuiExport.h"

#include <map>

class UImage;

// Skin pictures by name: code asks for "Dialog_Icon_Warning" and gets an
// image. A picture is looked for in the icon folders (in the order they were
// added), decoded once and kept until Init or the end of the process; the
// library owns every image it hands out. A few pictures are compiled in
// (UBuiltInIcons.h) so the main dialogs work without the skin folder, and
// the error picture stands in for anything that cannot be found, so that a
// missing skin file shows a visible mark.
//
// GUI thread only: only the making of the instance is guarded.
class ZUF_GUI_EXPORT UIconLib
{
public:
    // Made on first use; destroyed at process exit.
    static UIconLib* Instance();

    void AddIconFilesDir(const UString& folder);
    // The picture of `name`: an existing file of that path, decoded as it
    // is; an existing folder of that path, with the suffix added; else the
    // first of folder/name+suffix in the icon folders that decodes; else a
    // compiled-in picture of that name. Null for an empty name. When nothing
    // is found: null when nullWhenMissing, else the error picture.
    const UImage* LoadIcon(const UString& name, bool nullWhenMissing);
    const UImage* LoadIconExt(const UString& name, bool nullWhenMissing);
    // False for null and for the error picture.
    bool ValidImage(const UImage* image);
    // False for an empty name or one without a mask colour.
    bool GetMaskColor(const UString& name, unsigned& colour);
    // Adds or replaces the compiled-in picture of a name (UBuiltInIcons.h
    // gives the encoding); the data is not copied and must outlive the
    // library. Nothing for an empty name or null data.
    void AddHistoruIconData(const UString& name, const unsigned char* data);
    // The suffix of icon files (".png" at first); one that is empty or does
    // not begin with "." is reported and not taken.
    void SetIconType(const UString& file_type);
    // Deletes every picture and forgets the folders, the compiled-in and
    // mask-colour tables and the error picture; the suffix stays. Pointers
    // handed out before become invalid.
    void Init();

    // For test programs: Init, and the suffix ".png" again.
    void ResetForTesting();

    virtual ~UIconLib();
    UIconLib(const UIconLib&) = delete;
    UIconLib& operator=(const UIconLib&) = delete;

private:
    UIconLib();

    // The lookup without the error picture: null when nothing is found.
    const UImage* FindIcon(const UString& name);
    const UImage* FindIconFile(const UString& name);
    void InsertIcon(const UString& name, const UImage* image);
    void ClearSysIcon();
    void CreatDefaultErrorIcon();
    static const UImage* GenerateImageFromData(const unsigned char* data);
    void AddZufHistoryIconData();
    // Each file that loads as an INI file gives every key as an icon name,
    // its value (converted as UIniReader::StringToInt does) as the mask
    // colour. No start-up step calls it.
    void LoadMaskColorInfo(const UStringArray& files);

    std::map<UString, const UImage*> m_IconCache; // owned
    std::map<UString, unsigned> m_MaskColors;
    std::map<UString, const unsigned char*> m_BuiltInData; // not owned
    const UImage* m_pErrorIcon; // owned by the cache
    bool m_bBuiltInAdded;
    UStringArray m_IconDirs;
    UString m_strSuffix;

    friend class UIconLibTestAccess;
};
