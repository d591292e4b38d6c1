#pragma once

#include "ZufGuiExport.h"

#include <cstdint>
#include <string>
#include <vector>

class UCurProgressParam;
class UDIB;
class UImage;
class UParamToStr;

// The kind of a shadow item; the touch-panel library gives the values
// meaning, the description only carries them.
enum ShadowSpecType : int32_t
{
    ShadowSpecType_Default = 0,
};

// One item of a touch-panel page in the form the shadow shows it: the
// function it triggers, its place, caption and icon, the pictures of its
// pressed, standard and selected states, a finished picture of the item and
// the items nested in it. A value record: copies are deep, and the nested
// items and the finished picture belong to it.
class ZUF_GUI_EXPORT UTouchPadShadowSpec
{
public:
    static constexpr int NoFunction = -10;

    UTouchPadShadowSpec() = default;
    UTouchPadShadowSpec(int funcId, int x, int y, int width, int height, ShadowSpecType type);
    UTouchPadShadowSpec(const UTouchPadShadowSpec& other);
    UTouchPadShadowSpec& operator=(const UTouchPadShadowSpec& other);
    virtual ~UTouchPadShadowSpec();

    virtual UTouchPadShadowSpec* Clone() const;

    void SetFundId(int funcId) { m_nFuncId = funcId; }
    int GetFuncId() const { return m_nFuncId; }
    void SetSpecType(ShadowSpecType type) { m_eSpecType = type; }
    ShadowSpecType GetSpecType() const { return m_eSpecType; }
    void SetIconFileName(std::string name) { m_sIconFileName = std::move(name); }
    std::string GetIconFileName() const { return m_sIconFileName; }
    void SetCaption(std::string caption) { m_sCaption = std::move(caption); }
    std::string GetCaption() const { return m_sCaption; }
    void SetX(int x) { m_nX = x; }
    int GetX() const { return m_nX; }
    void SetY(int y) { m_nY = y; }
    int GetY() const { return m_nY; }
    void SetWidth(int width) { m_nWidth = width; }
    int GetWidth() const { return m_nWidth; }
    void setHeight(int height) { m_nHeight = height; }
    int GetHeight() const { return m_nHeight; }
    // Not owned.
    void SetCurrentProgress(UCurProgressParam* progress) { m_pCurProgress = progress; }
    UCurProgressParam* GetCurrentProgress() const { return m_pCurProgress; }
    // Not owned.
    void SetParamToStr(UParamToStr* toStr) { m_pParamToStr = toStr; }
    UParamToStr* GetParamToStr() const { return m_pParamToStr; }
    void SetPreFile(std::string name) { m_sPreFile = std::move(name); }
    std::string GetPreFile() const { return m_sPreFile; }
    void SetStandardFile(std::string name) { m_sStandardFile = std::move(name); }
    std::string GetStandardFile() const { return m_sStandardFile; }
    void SetSelectedFile(std::string name) { m_sSelectedFile = std::move(name); }
    std::string GetSelectedFile() const { return m_sSelectedFile; }

    // The nested items (owned by this description).
    std::vector<UTouchPadShadowSpec*>& GetSubShadowSpec() { return m_SubSpecs; }
    // Appends a copy; the caller keeps its own object. Null adds nothing.
    void AddSubShadowSpec(const UTouchPadShadowSpec* spec);

    // The finished picture of the item; null when there is none.
    UImage* GetFinishSliceImage() const { return m_pFinishSliceImage; }
    // Replaces the finished picture with one made from the bitmap.
    void SetFinishSliceImage(const UDIB& dib);

private:
    void CopyFrom(const UTouchPadShadowSpec& other);
    void ClearOwned();

    int32_t m_nFuncId = NoFunction;
    ShadowSpecType m_eSpecType = ShadowSpecType_Default;
    std::string m_sIconFileName;
    std::string m_sCaption;
    int32_t m_nX = 0;
    int32_t m_nY = 0;
    int32_t m_nWidth = 0;
    int32_t m_nHeight = 0;
    UCurProgressParam* m_pCurProgress = nullptr;
    UParamToStr* m_pParamToStr = nullptr;
    std::vector<UTouchPadShadowSpec*> m_SubSpecs;
    std::string m_sPreFile;
    std::string m_sStandardFile;
    std::string m_sSelectedFile;
    UImage* m_pFinishSliceImage = nullptr;
};
