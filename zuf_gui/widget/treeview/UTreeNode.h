#pragma once

#include "ZufGuiExport.h"

#include <cstdint>
#include <string>
#include <vector>

class UTreeView;

// One node of a classic tree view: its texts (column 0 and the cells of
// the further columns), icon, check box and expansion state, and the x
// positions its last paint gave the sign, the check box and the text,
// which its clicks are tested against.
class ZUF_GUI_EXPORT UTreeNode
{
public:
    explicit UTreeNode(const char* text = nullptr);
    UTreeNode(const UTreeNode&) = delete;
    UTreeNode& operator=(const UTreeNode&) = delete;
    virtual ~UTreeNode();

    // The size of the expand sign, the same for every node.
    static int16_t GetSignSize() { return msSignSize; }

    UTreeView* GetTreeView() const { return m_pTreeView; }
    // The node and its subtree.
    void SetTreeView(UTreeView* view);
    // Takes the child (owned); null is ignored.
    void AddChild(UTreeNode* child);
    int GetChildCount() const { return static_cast<int>(m_Children.size()); }
    UTreeNode* GetChild(int i) const;
    UTreeNode* GetParent() const { return m_pParent; }
    // The depth below the top level (0 for a top node).
    int Indent() const;
    bool IsLeaf() const { return m_Children.empty(); }
    bool IsExpanded() const { return m_bExpanded; }
    void SetExpanded(bool expanded) { m_bExpanded = expanded; }
    bool IsHeightLight() const { return m_bHighlighted; }
    void SetHeightLight(bool on) { m_bHighlighted = on; }
    bool IsSelected() const { return m_bSelected; }
    void SetSelected(bool selected) { m_bSelected = selected; }
    const char* GetIconName() const { return m_IconName.c_str(); }
    unsigned GetIconMaskColor() const { return m_nIconMaskColor; }
    void SetIcon(const char* name, unsigned maskColour);
    bool CheckEnabled() const { return m_bCheckEnabled; }
    void SetCheckEnabled(bool on) { m_bCheckEnabled = on; }
    // Non-zero when checked.
    int CheckStatus() const { return m_nCheckStatus; }
    void SetCheckStatus(int status) { m_nCheckStatus = status; }
    // Column 0's text.
    const char* GetText() const { return m_Text.c_str(); }
    void SetText(const char* text) { m_Text = text != nullptr ? text : ""; }
    // The text of cell column i (1 and up); null for a column without one.
    const char* GetTreeCell(int column) const;
    void SetTreeCell(int column, const char* text);

    short GetFramePosiX() const { return m_nFramePosiX; }
    void SetFramePosiX(short x) { m_nFramePosiX = x; }
    short GetCheckPosiX() const { return m_nCheckPosiX; }
    void SetCheckPosiX(short x) { m_nCheckPosiX = x; }
    short GetTextPosiX() const { return m_nTextPosiX; }
    void SetTextPosiX(short x) { m_nTextPosiX = x; }
    // Whether a view x (relative to the view) hits the sign or the check
    // box as last painted.
    bool HitsSign(int x) const;
    bool HitsCheck(int x) const;

private:
    static const int16_t msSignSize;

    UTreeView* m_pTreeView = nullptr;
    UTreeNode* m_pParent = nullptr;
    std::vector<UTreeNode*> m_Children;
    bool m_bExpanded = false;
    bool m_bHighlighted = false;
    bool m_bSelected = false;
    std::string m_IconName;
    unsigned m_nIconMaskColor = 0;
    bool m_bCheckEnabled = false;
    int m_nCheckStatus = 0;
    std::string m_Text;
    std::vector<std::pair<int, std::string>> m_Cells;
    short m_nFramePosiX = -1;
    short m_nCheckPosiX = -1;
    short m_nTextPosiX = -1;
};
