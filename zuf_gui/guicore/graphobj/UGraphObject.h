#pragma once

#include "CursorList.h"
#include "UObject.h"
#include "UPoint.h"
#include "URect.h"
#include "URegion.h"
#include "ZOrder_Iterator.h"
#include "UString.h"
#include "UUIStyleType.h"
#include "ZufGuiExport.h"

#include <climits>

class UAbstractSpeechApplicationAssistant;
class UAbstractUIDelegate;
class UCursor;
class UCursorStrategy;
class UDragDropData;
class UFocusExchangeStrategy;
struct UDragData;
class UGraphObjectMovingState;
class UGraphObjectPrivate;
class UGraphObjectState;
struct UGestureInfo;
struct UMessage;
class UTrackBallInfo;
class UUIBuilder;
class UOutputDevice;
class UPainter;
class UPatternManager;

// Child requests a graphic object sends up the tree or answers.
enum GraphObjectRequest : int
{
    REQ_PARENT_VISIBLE = 0x1002000,
    REQ_PARENT_DISABLED = 0x1002003,
    REQ_TAB = 0x100201D,
    REQ_SHIFT_TAB = 0x100201E,
    REQ_CAPTURE_FOCUS = 0x100201F,
    REQ_LEFT = 0x1002020,
    REQ_RIGHT = 0x1002021,
    REQ_UP = 0x1002022,
    REQ_DOWN = 0x1002023,
    REQ_SET_FOCUS_CHILD = 0x1002024,
    REQ_ABANDON_FOCUS = 0x1002025,
    REQ_WHICH_SCREEN = 0x1002065,
    REQ_IS_HABITAT = 0x100206B,
    REQ_CHILD_DELETING = 0x1002089,
    REQ_DRAG_ENTER = 0x10020B3,
    REQ_DRAG_MOVE = 0x10020B4,
    REQ_DRAG_LEAVE = 0x10020B5,
    REQ_CAN_ENTER_EDIT = 0x10020B7,
    REQ_DRAG_DROPPED = 0x10020C8,
    REQ_DROP = 0x10020C9,
};

// Messages a graphic object publishes.
enum GraphObjectPublished : int
{
    PUB_MOUSE_KEY_FLAGS = 0x100009A,
    PUB_SPEECH_ASSISTANT = 0x10000B3,
};

// Object ids that may sit under a parent that is no graphic object.
enum ScreenId : int
{
    Id_Screen = 0x1001001,
    Id_SecondScreen = 0x1001002,
    Id_ThirdScreen = 0x1001030,
};

// The outcome of a drop.
enum UDropResult : int
{
    DROP_NONE = 0,
    DROP_COPY = 1,
    DROP_MOVE = 2,
    DROP_IGNORED = 3,
};

// Whether an object is the target of a located-widget drag.
enum ULocatedStatus : int32_t
{
    LOCATED_NONE = 0,
    LOCATED_TARGET = 1,
};

// What a forwarded drag request carries: the data and the point together,
// because a child request has one 64-bit parameter.
struct UDragDropDataAndPosi
{
    UDragDropData* data;
    UPoint point;
};

// A node of the display tree: an absolute position and bounding rectangle in
// screen pixels, a shown flag, a cursor, an edit mode and drag forwarding on
// top of the framework object's tree, ids and child requests. Everything a
// node needs from its screen (device, dirty region, cursor, habitat) it gets
// by asking up the tree; the screen answers with itself.
//
// Positions handed in by callers are relative to the parent; everything
// stored is absolute. The first child is the topmost.
class ZUF_GUI_EXPORT UGraphObject : public UObject
{
public:
    UGraphObject(UObject* parent, int id, short x, short y);
    ~UGraphObject() override;

    // --- tree and z-order ------------------------------------------------
    void PopToTop() override;
    void PushToBottom() override;
    const char* GetClassName() const override { return "UGraphObject"; }
    bool IsGraphObject() const override { return true; }
    void ResetParent(UObjectData* newParent) override;
    void HandleChildRequest(UChildMessage* request) override;

    // --- hooks --------------------------------------------------------------
    // The name the object's UI actions are logged under; empty logs nothing.
    virtual void SetUILog(const char* name);
    // Logs a UI action of the object under its UI log name; nothing while
    // the name is empty.
    virtual void LogUI(const char* action);
    virtual void Rotation() {}
    virtual void UiParserFinished() {}
    virtual UPoint GetCharInputPosi() { return UPoint(0, 0); }
    // Another object took the gesture resource: the gesture here is over.
    virtual void GestureResBeCaptured(UGraphObject*);
    virtual void GetDragData(UDragData&) {}
    virtual void SetUserDefUIDelegate(UAbstractUIDelegate* delegate);
    virtual void SetUiStyle(UUIStyleType style);
    virtual int GetType() const { return 0; }
    virtual bool IsTransparent() const;
    virtual bool IsDisabled() const;
    virtual bool IsScreen() const { return false; }

    // --- screen lookups ------------------------------------------------------
    virtual UOutputDevice* GetDevice();
    virtual URegion* GetScreenRegion();
    virtual UGraphObject* GetHabitat();
    virtual void SetHabitat(UGraphObject* habitat);
    virtual UCursor* GetCursor();
    virtual UPatternManager* GetPatternManager();
    virtual bool RepaintSystem();
    virtual void ForcibleRepaintSystem();

    // --- position and size ---------------------------------------------------
    virtual void SetPosi(short x, short y);
    virtual void SetPosiX(short x);
    virtual void SetPosiY(short y);
    virtual void MoveX(short dx);
    virtual void MoveY(short dy);
    virtual void MoveBy(const UPoint& d);
    virtual void Relayout();
    virtual short GetWidth() const;
    virtual short GetHeight() const;
    virtual void SetWidth(short w);
    virtual void SetHeight(short h);
    virtual void OnSizeChanged() {}

    // --- show and hide --------------------------------------------------------
    virtual void SetVisible(bool visible);
    virtual bool IsVisuallyVisible();
    virtual bool CanBeVisible();
    virtual void VisuallyShow();
    virtual void Show();
    virtual void VisuallyHide() = 0;
    virtual void Hide();
    virtual void AnimShow() { OnAnimShow(); }
    virtual void AnimHide() { OnAnimHide(); }
    virtual void OnAnimShow() {}
    virtual void OnAnimHide() {}
    // The parent is being hidden: hides the subtree without exposing what
    // lies below, since the hidden ancestor exposes its whole area.
    virtual void ParentHide();
    virtual void Paint(UPainter* painter);

    // --- regions ----------------------------------------------------------------
    // The exposed region is the part of the object that is seen and that it
    // paints; the concrete class keeps it.
    virtual URegion GetExposedRegion() = 0;
    virtual void SetExposedRegion(const URegion& region) = 0;
    // Sets out to the exposed region cut to within (all of it for null),
    // without the copy GetExposedRegion makes; gives whether any is left.
    bool ExposedPart(const URegion* within, URegion& out);
    // The same part without copying where it can: within itself when the
    // exposed region is one rectangle holding all of within (a dirty region
    // of many rectangles over a view that shows whole), else out filled as
    // ExposedPart fills it; null when nothing is left.
    const URegion* ExposedPartOf(const URegion* within, URegion& out);
    // False when nothing the object and its subtree show or hide can lie in
    // box: its cover region's bounding box misses it (a hidden object's
    // always does). Read from the object itself, without its private record.
    bool CoverBoxMeets(const URect& box) const { return m_CoverBox.IntersectRect(box); }
    // Adds to the dirty region the part of r (all of it for null) where the
    // object's picture shows: its exposed part and what views above with a
    // see-through background let show through.
    virtual void InvalidateRegion(const URegion* r);
    virtual void ResetClipping();
    virtual bool IsBackGroundTransparent() const;
    // The parent's side of clipping a child to it.
    virtual void ClipChild(UGraphObject*) {}
    // Removes from r what this object hides from what lies below it.
    virtual void CoverRegion(URegion*) {}
    virtual void ClippedByRegion(const URegion&) {}
    // The object loses r from what it shows.
    virtual void CoveredByRegion(const URegion&) {}
    // A child covers s of this object.
    virtual void CoveredByChild(const URegion& s);
    virtual void ClippedByParent(const UGraphObject*) {}
    // Takes back what it covers of r; true when it took something.
    virtual bool OnExposingRegion(URegion* r);
    // The exposed regions of the object and its shown descendants.
    virtual URegion MergeSubTreeExposedRegion();

    // --- focus ---------------------------------------------------------------------
    virtual bool IsFocusInputable() { return false; }
    virtual bool IsFocusEnabled() const;
    virtual UGraphObject* GetFocusChild(bool deep);
    virtual bool CanReceiveFocus(int) { return true; }
    virtual int GetFocusIndex() const;
    virtual void SetFocusIndex(int index);
    virtual void ReceiveFocus(int type);
    virtual bool IsFocusObj();
    virtual void LoseFocus();
    virtual void ProcessCharMsg(UMessage* msg);
    virtual bool IsFocusActive() const;
    virtual bool IsFocusTerminal();
    virtual void AbandonFocus();
    // The sibling (this object included) that holds the focus index.
    virtual UGraphObject* GetFocusOccupiee(int index);
    virtual void OnReqTab(UChildMessage* request);
    virtual void OnReqShiftTab(UChildMessage* request);
    virtual void OnReqCaptureFocus(UChildMessage* request);
    virtual void OnReqAbandonFocus(UChildMessage* request);
    virtual void OnReqLeft(UChildMessage* request) { OnReqShiftTab(request); }
    virtual void OnReqRight(UChildMessage* request) { OnReqTab(request); }
    virtual void OnReqUp(UChildMessage* request) { OnReqShiftTab(request); }
    virtual void OnReqDown(UChildMessage* request) { OnReqTab(request); }
    // Null current means the focused child.
    virtual UGraphObject* NextFocusChild(UGraphObject* current, bool flag);
    virtual UGraphObject* PrevFocusChild(UGraphObject* current, bool flag);
    virtual UGraphObject* FirstFocusChild();
    virtual UGraphObject* LastFocusChild();
    virtual void DeliverFocusForward();
    virtual void DeliverFocusBackward();

    // --- mouse and gestures ------------------------------------------------------
    // Every event goes to the object's state. In the normal state a message
    // is offered to the subtree, deepest topmost object first, and the first
    // object under the cursor that takes it ends the walk; buttons go only to
    // the object holding the mouse, the one the cursor entered last.
    MOUSE_DEAL_RESULT DispatchMouseMsg(UMessage* msg) override;
    // asOwner: the object handles the message itself, wherever the cursor is.
    MOUSE_DEAL_RESULT ProcessMouseMsg(UMessage* msg, bool asOwner) override;
    void OnResCapturedBy(UObject* by, const UString& resource) override;
    void OnResReleasedBy(UObject* by, const UString& resource) override;
    GESTURE_DEAL_RESULT ProcessGestureMsg(UMessage* msg) override;
    GESTURE_DEAL_RESULT DispatchGestureMsg(UMessage* msg) override;
    virtual UTrackBallInfo* GetTrackBallInfo() { return nullptr; }
    // A shown object with the cursor inside gives the mouse up, or asks for
    // it, at once.
    virtual void SetMouseTransparent(bool transparent);
    virtual MOUSE_DEAL_RESULT ProcessLocatedWidgetMsg(UMessage* msg);
    // Takes the state, which has captured the mouse; the previous state is
    // deleted.
    virtual void StartMoving(UGraphObjectMovingState* state);
    virtual void OnMoving(UMessage*) {}
    // Back to the normal state; deletes the moving state.
    virtual void EndMoving();
    // The hit test with entering and leaving.
    virtual MOUSE_DEAL_RESULT MsgMouseMove(UMessage* msg);
    virtual bool CanReceiveMouseButton(UMessage* msg);
    virtual bool CanReceiveMouseMove(short x, short y);
    // True for a class whose move hit test (CanReceiveMouseMove, MsgMouseMove
    // or ProcessMouseMsg) may take a point outside its clip region. A move
    // skips every subtree whose clip region's bounding box misses the cursor,
    // since no child's clip region reaches beyond its parent's; an object
    // that answers true is reached wherever the cursor is. Asked each time
    // the object is shown, so the answer must come from the class alone.
    virtual bool HitTestBeyondClipRegion() const { return false; }
    virtual bool CanProcessGesture(UGestureInfo* info);
    virtual MOUSE_DEAL_RESULT MsgMouseButton(UMessage* msg);
    virtual void MouseMove(UMessage* msg);
    virtual void OnMouseIn(UMessage*) {}
    virtual void OnMouseOut() {}
    virtual void ToggleCursor();
    virtual void MouseLBDown(UMessage* msg);
    virtual void MouseLBUp(UMessage* msg);
    virtual void MouseLBDoubleClick(UMessage* msg);
    // A right button the state does not take arrives as the left one when
    // the layout switch says so.
    virtual void MouseRBDown(UMessage* msg);
    virtual void MouseRBUp(UMessage* msg);
    virtual void MouseRBDoubleClick(UMessage* msg);
    virtual void MouseLBLongPress(UMessage* msg);
    virtual void TPGesture(UMessage* msg);
    // The layout information key "RBToLB", read on every use.
    virtual bool RBToLB();
    virtual void ProcessGesture(UMessage* msg);

    // --- edit mode, drag and drop -----------------------------------------------
    // Takes ownership and frees the builder held before; the builder the
    // object already holds is kept as it is.
    virtual void SetUIBuilder(UUIBuilder* builder);
    UUIBuilder* GetUIBuilder() const;
    virtual UGraphObject* GetContainer() { return this; }
    virtual bool CanBeEdit() const { return false; }
    virtual bool GetAcceptDrops() const;
    virtual void DragEnter(UDragDropData* data, const UPoint& point);
    virtual void DragMove(UDragDropData* data, const UPoint& point);
    virtual void DragLeave(UDragDropData* data);
    virtual void DragDrops(UDragDropData* data, UDropResult result);
    virtual UDropResult DragDrops(UDragDropData* data, const UPoint& point);
    virtual ULocatedStatus GetLocatedStatus(UDragData* data);
    virtual void SetGraphObjectName(const UString& name);
    virtual void EnterEditMode();
    virtual void ExitEditMode();
    virtual void SetEditable(bool editable);
    virtual void OnEnterEditMode() {}
    virtual void OnExitEditMode() {}
    virtual bool CanEnterEditMode();

    // --- non-virtual ----------------------------------------------------------------
    UPoint* GetPosi();
    void InitPosi(short x, short y);
    void GetRelativePosi(UPoint& out) const;
    const URect& GetBoundRect() const;
    void SetBoundRect(const URect& rect);
    const URect& GetShapeRect() const;
    void SetShapeRect(const URect& rect);
    const URegion& GetClipRegion() const;
    void SetClipRegion(const URegion& region);
    const URegion& GetCoverRegion() const;
    // Writable forms for the clipping code.
    URegion& GetCoverRegionImp();
    URegion& GetClipRegionImp();
    URect& GetShapeRectImp();
    URect& GetBoundRectImp();
    void SetCoverRegion(const URegion& region);
    bool IsVisible() const;
    bool GetCanBeVisible() const;
    void SetCanBeVisible(bool can);
    void SetTransparent(bool transparent);
    void SetUsable(bool usable);
    UGraphObject* GetScreen();
    // True when the item is a shown graphic object that shows some pixels.
    static bool CheckItemVisuallyVisible(UObjectData* item, void* data);

    URegion* GetSysDirtyRegion() const;
    // Takes the region and deletes the one held before; the screen owns it.
    void SetSysDirtyRegion(URegion* region);
    void MarkSysDirtyRegion(const URegion* region);

    void SetFocusEnable(bool enable);
    // The number of graphic children that take part in focus navigation.
    int GetFocusChildNum();

    // Reported when outside 0..4, stored in any case.
    void AdjustCaptureMousePriority(int priority);
    int CaptureMousePriority() const;
    // Meant for widget classes; the base reports the call.
    virtual UString GetWidgetType();

    // Installs the state and deletes the current one.
    void ChangeState(UGraphObjectState* state);
    UGraphObjectState* GetGraphObjectState() const;
    // Offers a message to every graphic object of the subtree but this one,
    // in input order: children from the top down, each child's subtree
    // before the child itself. Stops when offer answers true and gives true.
    // With the point of a move, passes by the subtrees the move cannot reach.
    bool OfferToSubtree(const UPoint* move, bool (*offer)(UGraphObject* object, void* data), void* data);
    // The cursor entered the object: it becomes the habitat and the previous
    // habitat loses the mouse.
    void MouseIn(UMessage* msg);
    // The object loses the mouse (through its state).
    void MouseOut();
    void OnFreeMouseTurnToUnFree();
    // Asks the screen to find again which object holds the mouse under the
    // cursor.
    void ReAllocateMouse();
    UString GetUILog() const;

    // Takes the assistant; the previous one is deleted.
    void SetSpeechApplicationAssistant(UAbstractSpeechApplicationAssistant* assistant);
    UAbstractSpeechApplicationAssistant* GetSpeechApplicationAssistant() const;
    // Announces the close, then deletes the assistant.
    void CloseSpeechApplicationAssistant();
    // Asks the speech side to fetch the command words again.
    void RefreshCommandWordList();

    bool GetHasMouse() const;
    void SetHasMouse(bool has);
    bool GetMouseTransparent() const;
    // Stores the flag only.
    void InitMouseTransparent(bool transparent);
    bool HasGesture() const;
    void SetHasGesture(bool has);

    CursorList GetCursorType() const;
    int GetCursorSource() const;
    void SetCursorType(CursorList type);
    void SetCursorType(const short* bitmap);
    // Takes the strategy; a null one is reported and changes nothing.
    void SetCursorType(UCursorStrategy* strategy);
    void SetMouseKeyFlags(const char* left, const char* right);
    const char* GetLeftKeyFlag() const;
    const char* GetRightKeyFlag() const;

    UAbstractUIDelegate* GetUIDelegate();
    UUIStyleType GetUIStyleType() const;
    const UString& GetGraphObjectName() const;

    bool IsEditable() const;
    bool IsEditing() const;
    void SetEditing(bool editing);
    void SetAcceptDrops(bool accept);
    ULocatedStatus GetLocatedStatus() const;
    void SetLocatedStatus(ULocatedStatus status);

    // --- clipping steps --------------------------------------------------------
    // Makes the object's own clip and cover regions.
    virtual void DoNormalizeRect() = 0;
    // Clips to the parent; r becomes what the object may show.
    virtual void DoClippedByParent(URegion& r);
    // Removes from r what the shown objects above cover.
    virtual void DoClippedByAbove(URegion& r);
    // Removes this object from what lies below it.
    virtual void DoClipBelow() {}
    // Shows and clips the children; each takes its solid part out of r.
    virtual void DoChildrenClipping(URegion* r);
    virtual void DoFastClippedByAbove(const URegion* parentExposed, URegion& r);
    virtual void DoFastClipBelow(URegion& parentRegion);

    // Shows the object and computes its regions and those of its children.
    void StandardClip();
    // Shows a child inside the region its parent is computing.
    void FastClip(URegion* parentRegion);
    // What the object hides of its parent: its clip region, or for a
    // transparent background, what its children hide.
    URegion MergeSubTreeClipRegion();
    // Gives e, which this object no longer covers, to what lies below it.
    void ExposeWindowsUnderMe(const URegion* e);
    void InvalidateRect(const URect& rect);
    void InitSysDirtyRegion();
    static void ChildCoveredByRegion(UObjectData* child, void* region);
    static void ChildCoverRegion(UObjectData* child, void* region);
    static void GetChildSolidRegion(UObjectData* child, void* region);
    static void InvalidateChildRegion(UObjectData* child, void* region);
    // Paints the objects of [begin, end) in painting order, each inside its
    // clip region and the screen. Objects of the listed types, and the
    // children of such objects, are left out.
    static void PaintCompletedWindows(UOutputDevice* device, UOutputDevice* device2, const ZOrder_Iterator& begin,
                                      const ZOrder_Iterator& end, bool onlyShown, bool onlyCanBeVisible,
                                      int typeCount, const int* types);
    // Paints into a device whose origin lies at (x0, y0) on the screen.
    static void PaintCompletedGraphObject(UOutputDevice* device, UOutputDevice* device2, const ZOrder_Iterator& begin,
                                          const ZOrder_Iterator& end, int x0, int y0, URect rect, bool onlyShown);
    void Update() { RepaintSystem(); }

    // --- focus, non-virtual --------------------------------------------------------
    bool RequestFocus();
    bool RequestToBeFocus();
    void ResetFocus(UGraphObject* child, bool keep, bool clearActive);
    UGraphObject* GetFocus() const;
    void SetFocus(UGraphObject* child);
    void KillFocus(const UGraphObject* child);
    void SetFocusActive(bool active);
    void InitFocus();
    void InitFocusIndex(int index);
    void FocusIndex(int index);
    int GetMaxFocusChildIndex();
    static void MaxFocusChildIndex(UObjectData& child, void* data);
    UGraphObject* GetFirstFocusTerminalChild();
    UGraphObject* GetLastFocusTerminalChild();
    // 0 outside the chain, 1 on it with the focus below, 2 holding it.
    int GetFocusState() const;
    // A child is being deleted: repairs the chain when it held the focus.
    void OnGphObjDeleting(UGraphObject* child);
    bool GetCanBeFocusTerminal() const;
    void SetCanBeFocusTerminal(bool can);
    bool IsUsable() const;
    bool CanUsable() const { return IsUsable(); }
    // Not owned; the strategies are shared single instances.
    void SetFocusExchangeStrategy(UFocusExchangeStrategy* strategy);
    UFocusExchangeStrategy* GetFocusExchangeStrategy() const;

protected:
    // Clears the shown flag and every region, the shape rectangle included.
    void doSimpleHide();
    // Hides an object that hides what lies below it: gives the area back to
    // what lies below and marks it dirty.
    void doOpaquelyHide();
    // The stored exposed region when the class keeps one, else null; lets
    // the clipping code change it in place instead of copying it.
    virtual URegion* GetExposedRegionImp() { return nullptr; }
    // The shown leaf's own exposed region, which is all its merge would
    // give; null for a subtree, the screen or a kind keeping none.
    URegion* LeafExposedRegion();
    // Makes r the exposed region; r may be left holding the old one.
    void TakeExposedRegion(URegion& r);
    // The walk of ExposeWindowsUnderMe over r, which it uses up. With
    // hiddenFromAncestors (what a hidden subtree hid from its ancestors and
    // showed), the ancestors take back exactly their part of it.
    void ExposeBelow(URegion& r, const URegion* hiddenFromAncestors);
    // The ancestors take back what of `hidden` nothing else hides from them.
    void ExposeToAncestors(const URegion& hidden);
    // The siblings below this object lose r from what they show.
    void CoveredBySiblingsBelow(const URegion& r);
    // Adds to the region what the shown subtree hides from the objects below
    // it that are not its ancestors, beyond its solid region: the areas of
    // its views with a see-through background.
    void AddSeeThroughPart(URegion& into);
    // The siblings below each ancestor that lets what lies below it show, up
    // to the first one that does not, lose the part.
    void HideBelowSeeThroughAncestors(const URegion& part);
    // What showing or hiding the shown subtree changes on the screen, beyond
    // the leaf's own exposed region: false when that region is all of it,
    // else true with the change in area.
    bool ChangedArea(URegion& area);
    // Removes from r what the objects above this one paint over whole.
    void LessOpaqueAbove(URegion& r);
    // The node as a shown graphic object whose cover meets r, else null.
    static UGraphObject* ShownMeeting(UObjectData* node, const URegion& r);
    static UGraphObject* ShownMeeting(UObjectData* node, const URect& box);

    UGraphObjectPrivate* Private() const { return m_pPrivate; }
    UGraphObject* GraphParent() const;

private:
    // The walk of OfferToSubtree below a node; a move's point passes by the
    // subtrees it cannot reach.
    static bool OfferBelow(UObjectData* node, const UPoint* move, bool (*offer)(UGraphObject*, void*), void* data);
    // Whether the walk of a move (a UPoint, or null for any other message)
    // goes into the node: a node that is no graphic object, one whose clip
    // box holds the point, or one marked for every move.
    static bool MoveReaches(UObjectData* node, void* move);
    // Lists or unlists the object among those every move must reach.
    void UpdateEveryMoveEntry();
    // Marks the listed objects and their ancestors for the walks to come.
    static void MarkEveryMoveAncestors();

    static void doHide(UObjectData* child, void* data);
    static void doParentHide(UObjectData* child, void* data);
    static void doMoveBy(UObjectData* child, void* data);
    static void doRelayout(UObjectData* child, void* data);
    static void MergeChildExposed(UObjectData* child, void* data);
    // Offers r to the object (and, reached as a sibling, to its subtree
    // first); notes in seeThrough when it lets what lies below it show.
    static void ExposeOne(UGraphObject* object, URegion& r, bool asSibling, bool* seeThrough);
    // The walk over the objects above this one (see DoClippedByAbove),
    // handing each shown one that meets r to `cover` while r is not empty.
    void WalkAbove(URegion& r, void (*cover)(UGraphObject* above, URegion& r));
    // Removes from r what the object and its subtree paint over whole.
    static void CoverOpaquely(UGraphObject* object, URegion& r);
    // Adds to the region what the shown subtree paints and shows.
    static void AddShownArea(UObjectData* node, void* region);
    void OnReqSetFocusChild(UChildMessage* request);
    void OnReqChildDeleting(UChildMessage* request);
    long long ForwardDrag(int request, short wParam, long long lParam);
    // Takes the cover region's bounding box into m_CoverBox again.
    void KeepCoverBox();

    UGraphObjectPrivate* m_pPrivate;
    // The cover region's bounding box, beside the pointer: a walk over a long
    // sibling list passes a sibling whose box misses its area without loading
    // the sibling's private record. A box that meets nothing stands for an
    // empty cover; while the cover may be changing through its writable form
    // the box meets everything, so that the walk looks at the region itself.
    URect m_CoverBox{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
};
