#pragma once

#include "UFontAttribute.h"
#include "ULocale.h"
#include "ZufBaseExport.h"

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

class UFontAlignManager;
class UFontDescriptor;
class UFontDriver;
class UFontEnumerator;
class ULock;
class UStringArray;

// The font manager turns font requests into installed drivers and hands
// them to descriptors. It looks a face up in the library of fonts found in
// the font folder, packs the request into a 32-bit font id, builds one driver
// per id (the subclass decides how) and keeps the drivers in a bounded table
// with a count of the descriptor slots that use each. The key of its font
// library lives in its class because every font part hands that key around.
//
// Its own recursive lock guards the three tables; a driver being built takes
// the FreeType lock inside it, never the other way round.
class ZUF_BASE_EXPORT UFontManager
{
public:
    // One face of the font library. Only name, bold, italic and grid form
    // the key: a second face that differs in size, alias or id finds the
    // first entry (and keeps that entry's size and id).
    struct FontLibParam
    {
        std::string name;  // family name, or a grid font name such as "GRID_ENGLISH"
        std::string alias; // second name from the font configuration; empty for none
        int32_t size = 0;  // pixel height of a grid font; 0 for outline faces
        bool bold = false;
        bool italic = false;
        bool grid = false; // a built-in fixed-size grid font
        int32_t id = -1;   // library size when the entry went in; -1 before

        // Byte-wise by name, then bold, italic and grid, false first.
        bool operator<(const FontLibParam& other) const
        {
            return std::tie(name, bold, italic, grid) < std::tie(other.name, other.bold, other.italic, other.grid);
        }
    };

    // Face to the file that holds it (empty for grid fonts).
    using FontLibMap = std::map<FontLibParam, std::string>;

    // Drivers kept before unused ones are evicted.
    static const unsigned MAXNUM = 50;

    UFontManager(const UFontManager&) = delete;
    UFontManager& operator=(const UFontManager&) = delete;
    virtual ~UFontManager();

    // One attribute for both slots of the descriptor; true when the face was
    // found (otherwise the "Default" UI font group stands in).
    virtual bool InstallFont(UFontAttribute attribute, UFontDescriptor* descriptor);
    // The same with the display resolution replaced for the call.
    virtual int InstallFont(UFontAttribute attribute, UFontDescriptor* descriptor, int dpiX, int dpiY);
    // An ASCII and an extended attribute; sizes in points unless inPixels.
    virtual int InstallFont(const UFontAttribute& asc, const UFontAttribute& ext, UFontDescriptor* descriptor,
                            bool inPixels);
    // The two attributes of a UI font group.
    virtual int InstallFont(const char* groupName, UFontDescriptor* descriptor, bool inPixels);
    virtual bool UninstallFont(UFontDescriptor* descriptor);
    virtual void SetLanguage(ULocale::LANGUAGE language);
    virtual int PoundsToPixels(double size) { return static_cast<int>(size); }
    virtual int PoundsToPixels(int size) { return size; }
    virtual void SetGray(int gray) { m_GrayLevel = gray; }
    virtual void UnifyGrayLevel(bool unify) { m_bUnifyGray = unify; }
    virtual UFontDriver* ConstructFont(UFontAttribute attribute, FontLibParam param) = 0;
    // Installs both attributes into the descriptor; `keep` false asks the
    // caller to give the descriptor the attributes as it passed them.
    virtual int InstallFontExt(UFontAttribute asc, UFontAttribute ext, UFontDescriptor* descriptor, bool& keep);

    // Names of the library's faces that have a file: all, those without an
    // alias, those with one.
    bool GetSupportedFontList(UStringArray& list);
    bool GetSupportedAscFontList(UStringArray& list);
    bool GetSupportedExtFontList(UStringArray& list);

    ULocale::LANGUAGE Language() const { return m_Language; }

protected:
    UFontManager();

    void AddFontDriver(int id, UFontDriver* driver, int keepId);
    // Deletes the drivers no descriptor uses, except keepId; how many.
    int MakePlace(int keepId);
    bool IsFull();
    bool CheckFontID(int id);
    int HashFontAttribute(const UFontAttribute& attribute);
    int CheckSupportedFont(const UFontAttribute& attribute, FontLibParam& param, int& best, bool grid);
    int CheckSupportedFont(const UFontAttribute& attribute, FontLibParam& param, bool grid);
    int CheckSupportedFont(const UFontAttribute& attribute, FontLibParam& param);
    static int GetScore(const FontLibParam& param, const UFontAttribute& attribute);
    static bool IsSameFontName(const FontLibParam& param, const UFontAttribute& attribute);
    static bool IsGridFont(const FontLibParam& param) { return param.grid; }
    void AdjustGrayLevel(UFontAttribute& attribute);
    static void CheckYaHei(UFontAttribute& attribute);
    void DeployDescriptor(int ascId, int extId, UFontDescriptor* descriptor);
    void DeployDescriptor(int id, UFontDescriptor* descriptor);
    // The library path of the face; inserts an empty one when missing.
    std::string LibraryPath(const FontLibParam& param);
    // Drivers, counts and the library, for tests of the tables.
    int DriverCount();
    int RefCount(int id);
    UFontDriver* Driver(int id);

    ULocale::LANGUAGE m_Language;
    int m_GrayLevel;
    bool m_bUnifyGray;
    ULock* m_pLock;
    UFontAlignManager* m_pAlignManager = nullptr;
    UFontEnumerator* m_pEnumerator;

private:
    friend class UFontManagerTestAccess;
    struct Private;
    Private* m_pPrivate;

    bool IsYaHei(const UFontAttribute& attribute) const;
    void Release(int id, bool mayDelete);
};
