#pragma once

#include "UImeBase.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class UChineseInput;

// The Chinese engine: the user types code letters (PinYin syllables or
// WuBi stroke codes), which never reach the control; the engine keeps them
// in its input object, shows the code and the candidates on the Chinese
// IME bar, and a pick either takes part of the code (the rest is looked up
// again) or, with no code left, hands the picked words to the control. A
// finished phrase may be followed by follow-up words to pick.
class ZUF_GUI_EXPORT UChineseIme : public UImeBase
{
public:
    static constexpr int MAX_INPUT_CODES_LEN = 32;
    static constexpr int MAX_DISPLAY_CODES_LEN = 64;
    static constexpr int MaxVocablesEachFrame = 9;
    static constexpr int MaxFrameNum = 50;
    enum : int
    {
        MSG_NEW_CN_BAR = 0x1002035,
        MSG_UNDONE = 0x1002056,
        MSG_PICKED = 0x1002057,
    };

    UChineseIme();
    ~UChineseIme() override;

    int MsgKeyChar(UMessage* msg) override;
    char* GetResult() override;
    bool OnESC() override;
    // The input's method; 22 without one.
    int GetImeMethod() const override;
    void GetFrameInfo(std::map<int, int>& frames, short& currentFrame, int& loaded) override;
    bool CreateImeBar() override;
    bool ReleaseImeBar() override;
    // The input learns the picked phrase.
    virtual void SaveNewUserDictData();

    // 1 PinYin, 2 WuBi; any other is reported and leaves no input.
    void SetInputMethod(int method);
    // Looks the current code up again.
    void OneProcess();
    bool IsSelecteVocableEnd() const;
    int GetAllInputCodeLength() const;
    bool IsSpecialKey(short key) const;
    void ClearProcessInfo();
    void Init();

    const char* GetDisplayCodes() const { return m_szDisplayCodes; }
    UChineseInput* GetInput() const { return m_pInput; }
    bool IsBarCreated() const { return m_bBarCreated; }
    int GetCurFrame() const { return m_nCurFrame; }

private:
    void SetInputMethod(UChineseInput* input);
    int OnCharDefault(uint32_t key);
    bool OnInputImeCode(char letter);
    void DisplayImeBar(bool showFrame);
    void SetDisplayCodes();
    void DisplayFrame();
    void OnCharDown();
    bool OnSelectVocable(int position);
    int FinishInput();
    bool OneProcessRemainder();
    // Fills the candidates with the follow-ups of the picked phrase.
    bool SearchRemainder();
    void ShowRemainder();
    void SetFinalSelectedVocable(const std::string& suffix);
    int OnCharEnter();
    void OnCharBS();
    void OnCharLeft();
    void OnCharRight();
    void OnCharDel();
    void BackVocable();
    bool RemoveCharFromInputCode(int position);
    int CountBefore(int frame);
    int CaretPosition();

    UChineseInput* m_pInput = nullptr; // owned
    char m_szDisplayCodes[MAX_DISPLAY_CODES_LEN] = {};
    std::string m_strResult;
    std::map<int, int> m_mapFrames;
    int m_nCurFrame = 0;
    bool m_bBarCreated = false;
    std::vector<int16_t> m_vecUnRefreshKeys;
};
