#pragma once

#include "ZufGuiExport.h"

class UBitPatternTransformerFacade;

// Makes the extra values of a thumbnail row (tip, icon, description, body
// mark) from the row's file when the row is prepared. Each role is made
// only when switched on and only into a row that holds no value for it.
// The texts are written into 256-byte buffers.
class ZUF_GUI_EXPORT UAbstractThumbListAddtionInfoGenrator
{
public:
    UAbstractThumbListAddtionInfoGenrator() = default;
    UAbstractThumbListAddtionInfoGenrator(const UAbstractThumbListAddtionInfoGenrator&) = default;
    UAbstractThumbListAddtionInfoGenrator& operator=(const UAbstractThumbListAddtionInfoGenrator&) = default;
    virtual ~UAbstractThumbListAddtionInfoGenrator() = default;

    // The file name without its folder; false when there is none.
    virtual bool GenrateTipRole(const char* file, char* text);
    virtual bool GenrateIconFileRole(const char* file, char* text);
    virtual bool GenrateThumbDescriptionRole(const char* file, char* text);
    virtual bool GenrateThumbBodyMarkFlagRole(const char* file, UBitPatternTransformerFacade* mark);

    bool GetNeedGenrateTipRole() const { return m_bNeedGenrateTipRole; }
    void SetNeedGenrateTipRole(bool need) { m_bNeedGenrateTipRole = need; }
    bool GetNeedGenrateIconFileRole() const { return m_bNeedGenrateIconFileRole; }
    void SetNeedGenrateIconFileRole(bool need) { m_bNeedGenrateIconFileRole = need; }
    bool GetNeedGenrateThumbDescriptionRole() const { return m_bNeedGenrateThumbDescriptionRole; }
    void SetNeedGenrateThumbDescriptionRole(bool need) { m_bNeedGenrateThumbDescriptionRole = need; }
    bool GetNeedGenrateThumbBodyMarkFlagRole() const { return m_bNeedGenrateThumbBodyMarkFlagRole; }
    void SetNeedGenrateThumbBodyMarkFlagRole(bool need) { m_bNeedGenrateThumbBodyMarkFlagRole = need; }

private:
    bool m_bNeedGenrateTipRole = false;
    bool m_bNeedGenrateIconFileRole = false;
    bool m_bNeedGenrateThumbDescriptionRole = false;
    bool m_bNeedGenrateThumbBodyMarkFlagRole = false;
};
