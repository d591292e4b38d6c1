#pragma once

#include "UAbstractToolButtonSpec.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <string>

class UToolButton;

// The description of a tool button: whether it may be added to, expanded
// in and shown on a tool bar, its size (when specified), its group, the
// mask colour of each paint state, and caller data that it never owns.
class ZUF_GUI_EXPORT UToolButtonSpec : public UAbstractToolButtonSpec
{
public:
    // The number of paint states a mask colour is kept for.
    static constexpr int StateCount = 18;

    UToolButtonSpec();
    // The button's object id, picture name, tip (null texts are kept as
    // empty ones) and group.
    UToolButtonSpec(int id, const char* picName, const char* tip, int groupIndex);
    UToolButtonSpec(const UToolButtonSpec& other) = default;
    UToolButtonSpec& operator=(const UToolButtonSpec& other) = default;
    ~UToolButtonSpec() override;

    UAbstractToolButtonSpec* Clone() const override;

    bool CanBeAddToolBar() const { return mCanBeAddToolBar; }
    void SetIsBeAddToolBar(bool can) { mCanBeAddToolBar = can; }
    bool CanBeExpanded() const { return mCanBeExpanded; }
    void SetCanBeExpanded(bool can) { mCanBeExpanded = can; }
    bool CanBeShownInToolBar() const { return mCanBeShownInToolBar; }
    void SetCanBeShownInToolBar(bool can) { mCanBeShownInToolBar = can; }
    bool IsSizeSpecified() const { return mSizeSpecified; }
    // Specifies the size.
    void SetSize(int width, int height);
    int GetWidth() const { return mWidth; }
    int GetHeight() const { return mHeight; }
    void* GetData() const { return m_pData; }
    void SetData(void* data) { m_pData = data; }
    int32_t GetValue() const { return mValue; }
    void SetValue(int32_t value) { mValue = value; }
    int GetGroupIndex() const { return mGroupIndex; }
    void SetGroupIndex(int group) { mGroupIndex = group; }
    int GetExtra() const { return mExtra; }
    void SetExtra(int extra) { mExtra = extra; }
    // The object id the button gets.
    int GetId() const { return mId; }
    const std::string& GetPicName() const { return mPicName; }
    const std::string& GetTip() const { return mTip; }
    // A state outside 0..17 is reported and changes nothing; 0 for it.
    void SetBitmapMaskColor(uint32_t colour, int state);
    uint32_t GetBitmapMaskColor(int state) const;

protected:
    // Makes the button: a tool button without parent, with the id, at (0, 0)
    // and of the size. The caller owns it.
    virtual UToolButton* OnCreateButton(int width, int height);

private:
    bool mCanBeAddToolBar = false;
    bool mCanBeExpanded = false;
    bool mCanBeShownInToolBar = false;
    bool mSizeSpecified = false;
    void* m_pData = nullptr;
    int32_t mValue = 0;
    int32_t mWidth = 0;
    int32_t mHeight = 0;
    int32_t mGroupIndex = 0;
    int32_t mExtra = 0;
    uint32_t mMaskColors[StateCount] = {};
    int32_t mId = 0;
    std::string mPicName;
    std::string mTip;
};
