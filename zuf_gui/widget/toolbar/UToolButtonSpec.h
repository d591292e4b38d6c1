#pragma once

#include "UAbstractToolButtonSpec.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <string>

class UToolButton;

// What kind of description a tool-button description is.
enum SpecType : int32_t
{
    SPEC_TOOL_BUTTON = 0,
    SPEC_FUNC_TOOL_BUTTON = 1,
    // Routed by the expanding system tool bar to its expand list.
    SPEC_EXPAND_BUTTON = 2,
};

// The description of a tool button: whether it may be added to, expanded
// in and shown on a tool bar, its size (when specified), its group, the
// mask colour of each paint state, and caller data that it never owns.
// A tool bar asks it to make and dress the button (CreateToolButton,
// CreateCompatibleButton); the description stays its caller's.
class ZUF_GUI_EXPORT UToolButtonSpec : public UAbstractToolButtonSpec
{
public:
    // The number of paint states a mask colour is kept for.
    static constexpr int StateCount = 18;
    static constexpr uint32_t DefaultMaskColor = 0x10101;

    UToolButtonSpec();
    // The button's object id, picture name, tip (a null text stays unset)
    // and group.
    UToolButtonSpec(int id, const char* picName, const char* tip, int groupIndex);
    UToolButtonSpec(const UToolButtonSpec& other) = default;
    UToolButtonSpec& operator=(const UToolButtonSpec& other) = default;
    ~UToolButtonSpec() override;

    UAbstractToolButtonSpec* Clone() const override;
    virtual SpecType GetType() const { return SPEC_TOOL_BUTTON; }
    virtual bool IssizeSpecified() const { return mSizeSpecified; }
    // The button of the description's own size (reported when a side is 0).
    // The caller owns it.
    virtual UToolButton* CreateToolButton();
    // The button of the given size, dressed. The caller owns it.
    virtual UToolButton* CreateCompatibleButton(int width, int height);
    // The entry of an expand panel; none for a plain description.
    virtual UToolButton* CreateExpandedCompatibleButton(int width, int height);

    bool CanBeAddToolBar() const { return mCanBeAddToolBar; }
    void SetIsBeAddToolBar(bool can) { mCanBeAddToolBar = can; }
    bool CanBeExpand() const { return mCanBeExpand; }
    void SetCanBeExpand(bool can) { mCanBeExpand = can; }
    bool CanBeShowInToolBar() const { return mCanBeShowInToolBar; }
    void SetCanBeShowInToolBar(bool can) { mCanBeShowInToolBar = can; }
    // Gives the description its own button size.
    void SetButtonSize(int width, int height);
    int GetWidth() const { return mBtnWidth; }
    int GetHeight() const { return mBtnHeight; }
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
    // Empty when unset.
    const std::string& GetPicName() const { return mPicName; }
    const std::string& GetTip() const { return mTip; }
    bool HasPicName() const { return mHasPicName; }
    bool HasTip() const { return mHasTip; }
    // A state outside 0..17 is reported and changes nothing; 0 for it.
    void SetBitmapMaskColor(uint32_t colour, int state);
    uint32_t GetBitmapMaskColor(int state) const;

protected:
    // Makes the button: a tool button without parent, with the id, at (0, 0)
    // and of the size. The caller owns it.
    virtual UToolButton* OnCreateButton(int width, int height);
    // Gives the button the picture name, the mask colours and the tip.
    virtual void OnInitialButton(UToolButton* button);

private:
    bool mCanBeAddToolBar = true;
    bool mCanBeExpand = false;
    bool mCanBeShowInToolBar = false;
    bool mSizeSpecified = false;
    bool mHasPicName = false;
    bool mHasTip = false;
    void* m_pData = nullptr;
    int32_t mValue = 0;
    int32_t mBtnWidth = 0;
    int32_t mBtnHeight = 0;
    int32_t mGroupIndex = 0;
    int32_t mExtra = 0;
    uint32_t mMaskColors[StateCount] = {DefaultMaskColor, DefaultMaskColor, DefaultMaskColor, DefaultMaskColor,
                                        DefaultMaskColor, DefaultMaskColor, DefaultMaskColor, DefaultMaskColor,
                                        DefaultMaskColor, DefaultMaskColor, DefaultMaskColor, DefaultMaskColor,
                                        DefaultMaskColor, DefaultMaskColor, DefaultMaskColor, DefaultMaskColor,
                                        DefaultMaskColor, DefaultMaskColor};
    int32_t mId = 0;
    std::string mPicName;
    std::string mTip;
};
