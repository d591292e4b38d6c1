#pragma once

#include "ZufBaseExport.h"

#include <list>

struct UMessage;
class UNestedStateContext;

// A state of a hierarchical state machine. States form a tree under one root
// (UNestedRootState), which keeps the table from state ids to states. An
// event a state does not handle goes to its parent, up to the root. A change
// of state exits the states that are left, innermost first, and enters the
// states that are reached, outermost first.
//
// A state owns its children: destroying it destroys its subtree and takes it
// out of its parent and out of the root's table.
class ZUF_BASE_EXPORT UNestedState
{
public:
    // With a parent the state joins the parent's children and registers its
    // id with the root.
    UNestedState(UNestedState* parent, int id);
    virtual ~UNestedState();

    UNestedState(const UNestedState&) = delete;
    UNestedState& operator=(const UNestedState&) = delete;

    // The state with an id; only the root holds the table, so other states
    // ask their parent.
    virtual UNestedState* GetState(int id);
    // True when the event is handled; false passes it to the parent.
    virtual bool OnEvent(UNestedStateContext* context, UMessage* msg) = 0;
    // An event that arrived while the context was busy. By default it counts
    // as handled and is dropped.
    virtual bool OnDelayedEvent(UNestedStateContext* context, UMessage* msg);
    virtual void Register(UNestedState* state, int id);
    virtual void Unregister(UNestedState* state);
    virtual void OnEntry(UNestedStateContext* context);
    virtual void OnExit(UNestedStateContext* context);

    int GetStateId() const { return mStateId; }
    // The child ChangeState enters after this state (-1: none). Only one
    // level of default child is followed.
    void SetDefaultChildState(int id) { mDefaultChildId = id; }
    // True when this state or one of its ancestors has the id.
    bool IsState(int id) const;

    // Moves the context to the state with newId, exiting and entering the
    // states in between. Events that arrive meanwhile wait until it is done.
    void ChangeState(UNestedStateContext* context, int newId);
    // Enters the chain from the root down to this state, outermost first.
    void Init(UNestedStateContext* context);

protected:
    // Offer the event to this state, then to each ancestor, until one
    // handles it.
    bool HandleEvent(UNestedStateContext* context, UMessage* msg);
    bool HandleDelayedEvent(UNestedStateContext* context, UMessage* msg);
    // Puts this state and then each ancestor at the front of the list, so
    // that it reads from the root down.
    void CreateParentList(std::list<UNestedState*>& list);
    void AddChild(UNestedState* state);
    void RemoveChild(UNestedState* state);

    UNestedState* mParent;
    std::list<UNestedState*> mChildren;
    int mDefaultChildId;
    int mStateId;

    friend class UNestedStateContext;
};
