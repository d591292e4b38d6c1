#pragma once

#include "UEuropeanIme.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <vector>

struct TKeyBoardCfg;
struct TLanguageCfg;

// The engine of the European languages and Russian: each key gives at once
// the character the language's layout assigns it, AltGr a second and
// third level, and a dead (accent) key waits for the next key to make an
// accented letter with it. The layout id is the ISO 8859 part number. A
// pair without a keyboard configuration passes ordinary keys on.
class ZUF_GUI_EXPORT Common_UISO8859_Ime : public UEuropeanIme
{
public:
    Common_UISO8859_Ime(unsigned layout, unsigned language);
    ~Common_UISO8859_Ime() override;

    int MsgKeyChar(UMessage* msg) override;
    // Also clears the waiting dead key once two characters are held.
    void PutResult(unsigned long character) override;

    void SetLanguageCfgObj(const TLanguageCfg* config) { m_pLanguageCfg = config; }
    void SetKeyBoardCfgObj(const TKeyBoardCfg* config) { m_pKeyBoardCfg = config; }

    virtual bool ProcessAltGrKey(int& verdict);
    virtual bool IsAltGrPhoneticPressed();
    virtual bool IsCircumflexPressed(unsigned long key);
    virtual bool IsDiaeresisPressed(unsigned long key);
    virtual bool IsGravePressed(unsigned long key);
    virtual bool IsAcutePressed(unsigned long key);
    virtual bool IsTildePressed(unsigned long key);
    virtual bool IsCaronPressed(unsigned long key);
    virtual bool IsBrevePressed(unsigned long key);
    virtual bool IsDegreePressed(unsigned long key);
    virtual bool IsOgoNekPressed(unsigned long key);
    virtual bool IsDotAbovePressed(unsigned long key);
    virtual bool IsDoubleAcutePressed(unsigned long key);
    virtual bool IsCedillaPressed(unsigned long key);
    virtual bool HasPhoneticSymbolPressed();
    virtual unsigned long GetGRAVE();
    virtual unsigned long GetACUTE();
    virtual unsigned long GetCIRCUMFLEX();
    virtual unsigned long GetDIAERESIS();
    virtual unsigned long GetTILDE();
    virtual unsigned long GetCARON();
    virtual unsigned long GetBREVE();
    virtual unsigned long GetDEGREE();
    virtual unsigned long GetOGONEK();
    virtual unsigned long GetDOTABOVE();
    virtual unsigned long GetDOUBLEACUTE();
    virtual unsigned long GetCEDILLA();

    void InitPressedState();
    bool IfAffectedByCaps() const;
    static void ConfigureSpecialKey(std::vector<unsigned long>& keys, const unsigned long* values, int count);
    // The accent kind (TLanguageCfg::AccentKind) whose dead key waits; -1.
    int WaitingAccent() const;

private:
    // The modifier state code of the key being processed.
    uint16_t StateCode() const;
    // The dead key of the kind under the current state code; 0 for none.
    unsigned long DeadKeyOf(int kind) const;
    // The accent kind of the key as a dead key, tested in the engine's
    // order; -1 when it is none.
    int DeadKindOfKey(unsigned long key) const;
    bool ReturnFinished(int& verdict);

    bool m_bAltGr = false;
    // Indexed by accent kind.
    bool m_bPressed[12] = {};
    const TLanguageCfg* m_pLanguageCfg;
    const TKeyBoardCfg* m_pKeyBoardCfg;
};
