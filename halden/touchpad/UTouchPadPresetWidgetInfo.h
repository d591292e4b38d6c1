#pragma once

#include "UTouchpadAbsSpec.h"

#include <map>
#include <string>
#include <vector>

class UCycleLightingTouchPadButton;
class UNChoose1Button;
class UTouchPadPresetCycleButtonInfo;
class UParamToStr;
class UTouchPadGroupWidget;
class UTouchPadPresetGroupInfo;
struct UImgFuncDesc;

// The concrete base of the preset control descriptions: the function the
// control drives, its formatter (shared, not owned), its named text
// parameters and the page of the zone it sits on. Touch types that no
// subclass makes itself are made by the application's factory.
class HALDEN_EXPORT UTouchPadPresetWidgetInfo : public UTouchpadAbsSpec
{
public:
    using ParamMap = std::map<std::string, std::string>;

    UTouchPadPresetWidgetInfo();
    UTouchPadPresetWidgetInfo(int funcId, ETouchType type, UParamToStr* formatter, int firstExtra, int secondExtra,
                              int x, int y, int width, int height, int pageIndex, int positionNumber);
    UTouchPadPresetWidgetInfo(const UTouchPadPresetWidgetInfo&) = default;
    UTouchPadPresetWidgetInfo& operator=(const UTouchPadPresetWidgetInfo&) = default;
    ~UTouchPadPresetWidgetInfo() override;

    UWidgetInfo* Clone() const override;
    // The name of the library's function item for the function id.
    std::string GetText() const override;
    // Through the installed factory; null when none is installed or it
    // gives no factory.
    UWidget* Create(UGraphObject* parent) override;
    // Prefix "-" index "-" "-" function id "-" x "-" y "-" and a fresh GUID.
    std::string CreateDefaultStrId(const char* prefix, int index) const override;
    ETouchType GetETouchType() const override;
    void SetETouchType(ETouchType type) override;

    virtual int GetFuncid() const;
    virtual bool CheckWidgetInfo(int value) const;
    // Same function id.
    virtual bool EqualWidgetInfo(const UTouchPadPresetWidgetInfo* other) const;
    virtual bool CheckSameWidget(UTouchPadPresetWidgetInfo* other);
    virtual void UpdateSubWidgetList(const std::vector<UImgFuncDesc>& list);

    int GetSubFuncId() const { return m_nSubFuncId; }
    void SetSubFuncId(int funcId) { m_nSubFuncId = funcId; }
    void SetFuncId(int funcId) { m_nFuncId = funcId; }
    UParamToStr* GetParamToStr() const { return m_pParamToStr; }
    void SetParamToStr(UParamToStr* formatter) { m_pParamToStr = formatter; }
    int GetFirstExtra() const { return m_nFirstExtra; }
    int GetSecondExtra() const { return m_nSecondExtra; }
    int GetPositionNumber() const { return m_nPositionNumber; }
    void SetPositionNumber(int number) { m_nPositionNumber = number; }
    int GetPageIndex() const { return m_nPageIndex; }
    void SetPageIndex(int index) { m_nPageIndex = index; }
    const ParamMap& GetParamMap() const { return m_ParamMap; }
    ParamMap& GetParamMap() { return m_ParamMap; }
    void SetParam(const std::string& key, const std::string& value) { m_ParamMap[key] = value; }
    // Empty when the key is absent.
    std::string GetParam(const std::string& key) const;
    bool HasParam(const std::string& key) const { return m_ParamMap.count(key) != 0; }
    const std::string& GetRectName() const { return m_RectName; }
    void SetRectName(std::string name) { m_RectName = std::move(name); }

protected:
    // Icon, style and indicator caption from the parameters, function id,
    // formatter and subscribe id, the request index or the two lists, the
    // flags, then the button's own initialisation.
    void InitCycleLightingButton(UCycleLightingTouchPadButton* button,
                                 const UTouchPadPresetCycleButtonInfo* info) const;
    // Function id, formatter and subscribe id from the info, then the
    // values the function's owner answers as the button's items.
    void InitNChoose1Button(UNChoose1Button* button, const UTouchPadPresetWidgetInfo* info) const;
    // The group widget takes the translated caption of the group info and
    // one control per child info, in order.
    void InitButtonInGroupWidget(UTouchPadGroupWidget* group, const UTouchPadPresetGroupInfo* info) const;
    // One control for the child info added to the group widget: command,
    // lighting cycle and expand cycle buttons made here, types 50, 51 and
    // 61 by the child itself; other kinds add nothing.
    void CreateButtonInGroupWidget(UTouchPadGroupWidget* group, UTouchPadPresetWidgetInfo* child) const;
    // The name of the first library item with the id, empty when none.
    std::string GetFuncItemName(int funcId) const;

private:
    int m_nFuncId;
    int m_nSubFuncId = -10;
    ETouchType m_eTouchType;
    UParamToStr* m_pParamToStr;
    int m_nFirstExtra;
    int m_nSecondExtra;
    int m_nPositionNumber;
    int m_nPageIndex;
    ParamMap m_ParamMap;
    std::string m_RectName;
};
