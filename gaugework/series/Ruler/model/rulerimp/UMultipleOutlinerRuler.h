#pragma once

// A ruler drawn with up to four drawers one after the other (two-line
// rulers, Simpson contours, joint rulers). When a drawer finishes, the next
// one takes over in its first state; stepping back past a drawer's first
// state resumes the one before it in its last state. The class owns
// drawers 1 to 4; a leading and a trailing entry around them are filled by
// subclasses only. One shape record per drawer, four slots.

#include "GaugeworkExport.h"
#include "URuler.h"

class GAUGEWORK_EXPORT UMultipleOutlinerRuler : public URuler
{
public:
    static constexpr int s_nDrawerNum = 4;

    UMultipleOutlinerRuler(UObject* p_parent, const URulerInfo& info, URulerUIProxy* p_port);
    ~UMultipleOutlinerRuler() override;

    // Drawers 1 and 2 must be given; drawer 1 starts in its first state.
    void BindDrawers(UOutliner* p_drawer1, UOutliner* p_drawer2, UOutliner* p_drawer3, UOutliner* p_drawer4);
    // Drawer n (1 to 4), null for another index.
    UOutliner* GetDrawer(int n_index) const;

    // --- slots after the ruler's ----------------------------------------------
    virtual void LoadDrawers(const UShapePersistObject** pp_objects, int n_count);
    virtual void Reserved107();
    // The last non-null drawer among 1 to 4.
    virtual UOutliner* GetLastDrawer();
    virtual void ClearGuiElement();
    virtual UOutliner* GetDrawerForLastState();
    // Drawers counted from drawer 1 up to the first empty entry.
    virtual int GetDrawerCount();

    // --- the ruler's ------------------------------------------------------------
    void OnOutlinerFinished(UOutliner* p_drawer) override;
    void OnOutlinerCancelled(UOutliner* p_drawer, CANCEL_STATE e_state) override;
    bool IsFinishing() override;
    void SetToLastState() override;
    void ResetShapeNumber(int n_number) override;
    void CalculateResult() override;
    void FinishResult() override;
    void Load(const UShapePersistObject** pp_objects, int n_count, LoadFrom_What e_from, int n_value) override;
    void CreateObjs(const UShapePersistObject** pp_objects, int n_count) override;
    void Save(UShapePersistObject** pp_out, int& n_count, SaveFor_What e_for) override;
    void BindImage() override;
    void UnbindImage() override;
    void VRevert(int n_axis) override;
    void HRevert(int n_axis) override;

protected:
    // Attaches to the drawer an observer of the kind for the port's canvas,
    // made by the process's observer factory (none without a factory).
    void AttachObserver(UOutliner* p_drawer, int n_type);

    static constexpr int s_nLeading = 0;
    static constexpr int s_nTrailing = s_nDrawerNum + 1;

    // The place of the current drawer among drawers 1 to 4, 0 when it is
    // none of them.
    int CurrentIndex() const;
    // Infos of drawers 1 to GetDrawerCount for the calculator.
    void RunCalculator(bool b_finish);
    // Mirrors every record about the axis and reloads its drawer.
    void FlipRecords(bool b_vertical, int n_axis);

    // Leading entry, drawers 1 to 4, trailing entry.
    UOutliner* m_apDrawers[s_nDrawerNum + 2] = {};
};
