#pragma once

#include "SpecialKeyMap.h"
#include "UImeBase.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct TKeyBoardCfg;
struct TLanguageCfg;
class UImeDbService;

// English typing with word suggestion: while word suggestion is on, the
// letters typed into the focused control are looked up in the English
// dictionary and the matching words shown page (frame) by page on the IME
// bar; picking one (a bar click, a digit, a punctuation key) replaces the
// typed letters by the word and a space. AltGr gives the accented
// characters of the English keyboard.
class ZUF_GUI_EXPORT UEnglishIme : public UImeBase
{
public:
    static constexpr int MaxVocablesEachFrame = 9;
    // Words fetched from the dictionary at a time.
    static constexpr int WordsPerFetch = 50;

    UEnglishIme();
    ~UEnglishIme() override;

    int MsgKeyChar(UMessage* msg) override;
    char* GetResult() override;
    bool OnESC() override;
    int GetBacksLen() override { return static_cast<int>(m_strInputCode.size()); }
    void GetFrameInfo(std::map<int, int>& frames, short& currentFrame, int& loaded) override;
    bool CreateImeBar() override;
    // Caps Lock changes refresh the shown words.
    void HandleSyncMessage(UMessage* msg) override;

    // The AltGr character of the key: verdict 2 with the character as the
    // result, 1 for a key without one; false (verdict unchanged) for an
    // AltGr dead key.
    virtual bool ProcessAltGrKey(int& verdict, uint32_t& key, unsigned long& modifiers);
    virtual bool IsAltGrPhoneticPressed(uint32_t& key);
    // Appends the character's UTF-8 bytes to the result.
    virtual void PutResult(uint32_t& key);

    void RefreshIme(bool on);
    bool IfAffectedByCaps(uint32_t key) const;
    bool IsSpecialKey(uint32_t key) const;
    // Replaces the key by its entry of the table; false without one.
    static bool ProcessSepcialKey(uint32_t& key, const SpecialKeyMap* table, int count);

    const std::string& GetInputCode() const { return m_strInputCode; }
    const std::vector<std::string>& GetWords() const { return m_vecWords; }
    int GetCurFrame() const { return m_nCurFrame; }
    const std::string& GetSelWord() const { return m_strSelWord; }

private:
    void Init();
    void InitUnRefreshKeys();
    int OnCharDefault(uint32_t key);
    void HandleInputCode(uint32_t key);
    bool OnInputCode();
    void MatchInDict(const std::string& code);
    void FetchWords();
    void DisplayFrame();
    void OnCharUp();
    void OnCharDown();
    void OnCharBs();
    void OnCharDel();
    bool RemoveCharFromInputCode(int position);
    bool SetUserSelWord(int position, const std::string& suffix);
    int FinishInput();
    // The candidates shown on the frames before the given one.
    int CountBefore(int frame);
    int CaretPosition();

    std::string m_strInputCode;
    short m_nInputLen = 0;
    std::string m_strSelWord;
    std::string m_strResult;
    std::vector<std::string> m_vecWords;
    std::map<int, int> m_mapFrames;
    int m_nCurFrame = 0;
    const TKeyBoardCfg* m_pKeyBoardCfg;
    const TLanguageCfg* m_pLanguageCfg;
    std::vector<uint32_t> m_vecUnRefreshKeys;
    UImeDbService* m_pDbService;
};
