#pragma once

#include "HaldenExport.h"
#include "UTouchPadPresetWidgetInfo.h"

#include <string>
#include <vector>

class UTouchPadPageToolButton;

// The controls of one page, group or tool button. The group owns its
// children: copies are deep and destroying the group destroys them.
class HALDEN_EXPORT UTouchPadPresetGroupInfo : public UTouchPadPresetWidgetInfo
{
public:
    UTouchPadPresetGroupInfo(int funcId, ETouchType type, UParamToStr* formatter, int firstExtra, int secondExtra,
                             int x, int y, int width, int height, const char* caption);
    UTouchPadPresetGroupInfo(const UTouchPadPresetGroupInfo& other);
    UTouchPadPresetGroupInfo& operator=(const UTouchPadPresetGroupInfo&) = delete;
    ~UTouchPadPresetGroupInfo() override;

    UWidgetInfo* Clone() const override;
    // 18 a page tool button with one child tool button per child, 38 and 45
    // the indicator bottom buttons over the children; others the factory.
    UWidget* Create(UGraphObject* parent) override;

    // Ownership passes to the group.
    void AddChildWidget(UTouchPadPresetWidgetInfo* info);
    // Empties the list without destroying the children: the caller has
    // taken them over.
    void ClearWidgetList();
    bool ContainsWidget(UTouchPadPresetWidgetInfo* info) const;
    // The children at exactly the spec's rectangle; with clone set, clones
    // that the caller owns.
    void GetSamePositionItems(std::vector<UTouchpadAbsSpec*>& out, UTouchpadAbsSpec* spec, bool clone) const;

    const std::vector<UTouchPadPresetWidgetInfo*>& GetWidgetList() const { return m_Children; }
    const std::string& GetGroupCaption() const { return m_Caption; }

protected:
    // Children handed out of the list are not destroyed here.
    std::vector<UTouchPadPresetWidgetInfo*> m_Children;

private:
    void InitToolButton(UTouchPadPageToolButton* button);
    void CreateChildToolButton(UTouchPadPageToolButton* button, const UTouchPadPresetWidgetInfo* child);
    std::string GetChildToolButtonFilename() const { return std::string(); }

    std::string m_Caption;
};
