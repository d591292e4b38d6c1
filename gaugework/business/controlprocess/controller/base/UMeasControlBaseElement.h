#pragma once

#include "GaugeworkExport.h"
#include "UObject.h"

#include <cstdint>

struct UMessage;
class UTravelFunctor;

// A node of the measurement control tree (root, package, study,
// controller): a framework object that carries out one definition of the
// measurement graph and knows which of its own children is the active one.
// The lifecycle calls travel down the chain of active children one level at
// a time; a level that overrides one decides for itself.
class GAUGEWORK_EXPORT UMeasControlBaseElement : public UObject
{
public:
    UMeasControlBaseElement(UObject* p_parent, int32_t n_meas_id);
    // The children are framework children and go with the object.
    ~UMeasControlBaseElement() override;

    virtual void SetMeasId(int n_meas_id);
    virtual void OnMessage(UMessage* p_msg);
    virtual void PrepareMeas();
    virtual void ExitMeas();
    virtual void Stop();

    int32_t GetMeasId() const { return m_nMeasId; }
    // The caller passes one of this node's own children, or null.
    void SetCurrentChild(UMeasControlBaseElement* p_child) { m_pCurrentChild = p_child; }
    UMeasControlBaseElement* GetCurrrentChild() const { return m_pCurrentChild; }

    // The first direct child, in child order, carrying the measurement id;
    // null when none does.
    UMeasControlBaseElement* FindChild(int32_t n_meas_id);
    // Leaves one element and enters the other; either may be null. The
    // active child is left to the caller.
    void SwitchMeas(UMeasControlBaseElement* p_left, UMeasControlBaseElement* p_entered);

protected:
    virtual bool CanResumeMeas();

    // Depth first below p_start (not p_start itself): each child in child
    // order is visited, then its subtree, before the next child.
    void Travel(UObjectData* p_start, UTravelFunctor& functor);
    // The active path below p_start: the child of p_start that is this
    // node's active child is visited, then that child's own active child,
    // and so on down until a node has none. Only active children are
    // visited, so callers search the measurement in progress first and walk
    // the whole tree only when that found nothing.
    void TravelCurrentChild(UObjectData* p_start, UTravelFunctor& functor);

private:
    UMeasControlBaseElement* m_pCurrentChild = nullptr;
    int32_t m_nMeasId;
};
