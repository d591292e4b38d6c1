#pragma once

// The graph result window (object 2468), child of the result view: it
// receives the graph results the controllers publish (5368), the shell
// shown or hidden (5369) and the end of a measurement (5370), and keeps at
// most two graph result groups, one per window index (1 and 2), with the
// last record of each window index.

#include "GaugeworkExport.h"
#include "UGraphGroup.h"
#include "UMeasGraphResultGroup.h"
#include "UPoint.h"

#include <array>
#include <map>
#include <vector>

class UGraphResultWindowGroup;
struct UMessage;

class GAUGEWORK_EXPORT UGraphResultWindow : public UGraphGroup
{
public:
    static constexpr int s_nId = 2468;
    static constexpr int MAX_WINDOW_COUNT = 2;
    static constexpr int s_nGroupCount = MAX_WINDOW_COUNT;
    static constexpr int s_nMsgGraphGroup = 5368;
    static constexpr int s_nMsgShellShown = 5369;
    static constexpr int s_nMsgMeasFinished = 5370;
    static constexpr int s_nPresetServiceId = 2478;
    static constexpr int s_nMsgAskPosition = 26402;
    // What the preset service answers for a key it has no position of.
    static constexpr int s_nNoStoredX = 1004;
    static constexpr int s_nNoStoredY = 532;

    struct Rect
    {
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
        bool operator==(const Rect&) const = default;
    };

    explicit UGraphResultWindow(UObject* p_parent);
    ~UGraphResultWindow() override;

    const char* GetClassName() const override { return "UGraphResultWindow"; }
    // Destroys both groups and forgets the kept records.
    void DeleteSubWindows();
    // Redraws the elastography colour scales of the shown groups.
    void UpdateGraphElastoMap();
    // The graph background colour, for the graph windows of both groups.
    void SetSubWindowColour(unsigned n_colour);
    UMeasGraphResultGroup& GetGroup(int n_index) { return m_aGroups[static_cast<size_t>(n_index)]; }
    unsigned GetSubWindowColour() const { return m_nSubWindowColour; }
    int GetElastoMapUpdates() const { return m_nElastoMapUpdates; }
    UGraphResultWindowGroup* GetWindowGroup(int n_slot) const;

    virtual void RefreshColorScales();
    virtual void GetDefaultWindowRects(std::vector<Rect>& vec_rects);
    virtual UGraphResultWindowGroup* CreateWindowGroup(int n_kind, int n_slot, const std::vector<Rect>& vec_rects);
    virtual bool PreFilterSyncMessage(UMessage* /*p_msg*/) { return false; }
    void HandleSyncMessage(UMessage* p_msg) override;

    void OnGraphResultGroup(const UMeasGraphResultGroup* p_group);
    void AdjustGroupPosition(Rect& rect, int n_kind, int n_window);
    static int GetPositionKey(int n_window);
    const std::map<int, UPoint>& DefaultPositions() const { return m_mapDefaultPositions; }

private:
    static bool HasContent(const UMeasGraphResultGroup& group);
    void DestroyGroup(int n_slot);

    std::array<UGraphResultWindowGroup*, MAX_WINDOW_COUNT> m_apGroups{};
    std::array<UMeasGraphResultGroup, s_nGroupCount> m_aGroups;
    unsigned m_nSubWindowColour = 0;
    std::map<int, UPoint> m_mapDefaultPositions;
    int m_nElastoMapUpdates = 0;
};
