#pragma once

// The automatic spectrum trace: the first click fixes the start column,
// the cursor's column is the end; between them the envelopes are read
// from the data source, the maximum-velocity one always and the mean one
// while the mean trace is switched on, with the cardiac cycles the source
// finds between the two columns. Hands out a PWMarkDrawerShapeInfo
// holding levels (0 to 255, negative for no value); it holds a trace once
// the span covers two columns. The data source stays the owner's.

#include "UOutliner.h"

#include <cstdint>
#include <vector>

class UPWAutoDataInterface;

class OUTLINER_EXPORT UPWAutoTraceDrawer : public UOutliner
{
public:
    // The most cycles asked of the source.
    static constexpr int s_nMaxCycles = 16;

    UPWAutoTraceDrawer(IOutlinerEventHandler* p_handler, int n_base_line_level, const URect& image_rect,
                       UPWAutoDataInterface* p_reader);

    void SetPWScope(int n_scope);
    int GetPWScope() const;
    void SetVRevertFlag(bool b_revert) { m_bVRevert = b_revert; }
    bool GetVRevertFlag() const { return m_bVRevert; }
    void SetBaseLineLevel(int n_level) { m_nBaseLineLevel = n_level; }
    int GetBaseLineLevel() const { return m_nBaseLineLevel; }
    void SetDrawMeanTrace(bool b_draw) { m_bDrawMeanTrace = b_draw; }
    bool IsDrawMeanTrace() const { return m_bDrawMeanTrace; }
    const URect& GetImageRect() const { return m_rcImage; }
    UPWAutoDataInterface* GetDataReader() const { return m_pReader; }

    DrawerShapeInfo* GetDrawerShapeInfo() const override;
    // An automatic trace record: the placed points and, as values, the
    // envelopes and cycles read for them, so a reopened trace shows what
    // was measured without asking the data source again. The line record of
    // an older frame (the two columns alone) is read too, its envelopes
    // asked of the data source.
    bool Save(UShapePersistObject*& p_shape) const override;
    bool Load(const UShapePersistObject* p_shape) override;

protected:
    void OnPointSet(int n_state, const UPoint& point) override;
    void OnStepBack(int n_state) override;

private:
    // Reads the envelopes and cycles between the two columns.
    void ReadSpan(int16_t n_first, int16_t n_last);

    int m_nBaseLineLevel;
    URect m_rcImage;
    UPWAutoDataInterface* m_pReader;
    bool m_bVRevert = false;
    bool m_bDrawMeanTrace = false;
    std::vector<int16_t> m_vecX;
    std::vector<int16_t> m_vecMax;
    std::vector<int16_t> m_vecMean;
    std::vector<int32_t> m_vecCycleStart;
    std::vector<int32_t> m_vecCycleEnd;
};
