#pragma once

class UGraphObject;
class UMultiEncoderResApplicant;
struct UMessage;
class UMenuItemElem;
class UPopupListview;

// What the two drop-down menu entries (selectable command and selectable
// parameter) share about their list: where it goes, how it is made, set up
// and shown, and whether it is still alive. The list lives on a screen
// layer, which may free it before the entry: the entry then only forgets
// it.
class UMenuDropDown
{
public:
    // The main screen's topmost layer.
    static UGraphObject* MainParent();
    // The second screen's layer 6 while the second screen is in use, else
    // the main screen's topmost layer.
    static UGraphObject* ListParent(UMenuItemElem* entry);
    static int ScreenHeight();
    // The layout's screen width.
    static int ScreenWidth();
    // A list of the dialog control factory with a registered id of its own
    // (listId), reporting to the object parentId; null (reported) when the
    // factory makes none.
    static UPopupListview* Create(UGraphObject* parent, int x, int y, int width, int height, int parentId,
                                  int& listId);
    // The entry's font, border and no horizontal bar, no tips, the row under
    // the mouse highlighted, the column margin.
    static void SetUp(UPopupListview* list, UMenuItemElem* entry);
    // The layout key "EditorTextHmargin", read once.
    static int ContentMargin();
    static void ShowWithoutFocus(UPopupListview* list);
    // Moves the list to a point of the screen.
    static void MoveTo(UPopupListview* list, int x, int y);
    // The list made under the id still exists.
    static bool Alive(const UPopupListview* list, int listId);
    // Nobody holds the mouse (the mouse resource manager answers 0).
    static bool MouseIsFree(UMenuItemElem* entry);
    // The mouse left the open list: it gives back the encoders when nobody
    // holds the mouse.
    static void OnMouseLeftList(UMenuItemElem* entry, UPopupListview* openList);
    // The encoder for an entry with a drop-down list (null when closed): a
    // rotation turns the open list; the switch press of the current entry
    // goes to the open list, else to the entry. Whether it was taken.
    static bool HandleEncoder(UMenuItemElem* entry, UPopupListview* openList, UMessage* msg);
    // With the multi-encoder flag: asks for the encoders for an open list
    // (priority 4) when not a candidate, takes them back when waiting.
    static void TakeEncoders(UMenuItemElem* entry, UMultiEncoderResApplicant* applicant);
    // With the flag: gives them back unless not a candidate.
    static void GiveBackEncoders(UMenuItemElem* entry, UMultiEncoderResApplicant* applicant);
};
