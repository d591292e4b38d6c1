#pragma once

#include "GaugeworkExport.h"
#include "UPanelCtrl.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class UGroupBox;
class UGraphObject;

// The panel on a measurement page's right edge that changes three
// properties of the current measurement item with radio buttons: its
// position property, its ruler (among the concrete rulers the images
// support) and its intima-media angle. Changes go to the measurement menu
// manager only for a positive function id.
class GAUGEWORK_EXPORT UTouchPadMeasMethodPanel : public UPanelCtrl
{
public:
    enum : int
    {
        MAIL_GROUP_CHOICE = 0x1002002,
        PUB_SELECTION = 0x1000017,
        MSG_RULER = 26148,
        MSG_ANGLE = 26149,
        MSG_POSITION = 26151,
    };
    static constexpr int kWidth = 260;
    static constexpr int kY = 125;
    static constexpr int kRowHeight = 60;

    UTouchPadMeasMethodPanel(UObject* parent, int x, int height);
    ~UTouchPadMeasMethodPanel() override;

    void HandleChildMessage(UChildMessage* mail) override;

    void Fill(int32_t measId, int32_t funcId, int32_t currentRuler);
    // Groups gone, maps cleared, ids -1, children deleted.
    void Empty();

    UGroupBox* GetPositionsGroup() const { return m_pPositions; }
    UGroupBox* GetRulersGroup() const { return m_pRulers; }
    UGroupBox* GetAnglesGroup() const { return m_pAngles; }
    const std::map<UGraphObject*, int32_t>& PositionValues() const { return m_mapPositions; }
    const std::map<UGraphObject*, int32_t>& RulerValues() const { return m_mapRulers; }
    const std::map<UGraphObject*, int32_t>& AngleValues() const { return m_mapAngles; }
    int32_t GetMeasId() const { return m_nMeasId; }
    int32_t GetFuncId() const { return m_nFuncId; }

private:
    // A group of radio buttons at the running y, one per value.
    UGroupBox* AddGroup(int y, const std::vector<std::pair<int32_t, std::string>>& values, int32_t current,
                        std::map<UGraphObject*, int32_t>& map, std::vector<UGraphObject*>& order);
    // The value of the group's selected button (1-based wParam of its mail).
    static bool ValueOf(UGroupBox* group, int index, const std::map<UGraphObject*, int32_t>& map,
                        const std::vector<UGraphObject*>& order, int32_t& value);

    UGroupBox* m_pPositions = nullptr;
    UGroupBox* m_pRulers = nullptr;
    UGroupBox* m_pAngles = nullptr;
    std::map<UGraphObject*, int32_t> m_mapPositions;
    std::map<UGraphObject*, int32_t> m_mapRulers;
    std::map<UGraphObject*, int32_t> m_mapAngles;
    // The radio buttons of each group in the order they were made.
    std::vector<UGraphObject*> m_vPositionOrder;
    std::vector<UGraphObject*> m_vRulerOrder;
    std::vector<UGraphObject*> m_vAngleOrder;
    int32_t m_nMeasId = -1;
    int32_t m_nFuncId = -1;
};
