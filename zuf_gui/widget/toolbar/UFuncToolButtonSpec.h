#pragma once

#include "UString.h"
#include "UToolButtonSpec.h"
#include "ZufGuiExport.h"

#include <map>
#include <string>
#include <vector>

class UImage;

// A tool button that runs a function, with named animations: each key owns
// an ordered list of icons from the icon library (the library keeps them).
class ZUF_GUI_EXPORT UFuncToolButtonSpec : public UToolButtonSpec
{
public:
    UFuncToolButtonSpec();
    // A description of the function's button, with its object id; it
    // belongs to no group.
    UFuncToolButtonSpec(int funcId, const char* picName, const char* tip, int id);
    // A copy has the base fields, the function and the mouse transparency;
    // its table of animation icons starts empty.
    UFuncToolButtonSpec(const UFuncToolButtonSpec& other);
    // Assignment also copies the table of animation icons.
    UFuncToolButtonSpec& operator=(const UFuncToolButtonSpec& other) = default;
    ~UFuncToolButtonSpec() override;

    UAbstractToolButtonSpec* Clone() const override;
    SpecType GetType() const override { return SPEC_FUNC_TOOL_BUTTON; }
    // The panel entry: a button of the expanded kind showing its tip as its
    // caption, dressed as a bar's button.
    UToolButton* CreateExpandedCompatibleButton(int width, int height) override;

    bool IsItemMouseTransparent() const { return mItemMouseTransparent; }
    void SetItemMouseTransparent(bool transparent) { mItemMouseTransparent = transparent; }
    int32_t GetFuncId() const { return mFuncId; }
    void SetFuncId(int32_t funcId) { mFuncId = funcId; }
    // Appends the icon of the name to the key's list; false when the icon
    // cannot be loaded or is already in that list.
    bool AddAnimIcon(const std::string& key, const UString& iconName);
    const std::map<std::string, std::vector<const UImage*>>& GetAnimIcons() const { return mAnimIcons; }

protected:
    // A function tool button without parent, with the object id, at (0, 0)
    // and of the size. The caller owns it.
    UToolButton* OnCreateButton(int width, int height) override;
    // Binds the button to the function: its id, output message, disabled
    // state, mouse transparency and animation frames.
    void OnInitialButton(UToolButton* button) override;

private:
    bool mItemMouseTransparent = false;
    int32_t mFuncId = -10;
    std::map<std::string, std::vector<const UImage*>> mAnimIcons;
};
