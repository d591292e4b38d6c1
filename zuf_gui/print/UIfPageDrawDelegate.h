#pragma once

#include "ZufGuiExport.h"

#include <string>
#include <vector>

class UIfPainter;
class UXmlNode;

// Walks one page element of an area-tree (IF) document and turns its
// drawing elements into calls on a page painter. Lengths in the document
// are millipoints; the painter gets pixels of the draw resolution.
class ZUF_GUI_EXPORT UIfPageDrawDelegate
{
public:
    // A position handed down the element tree, millipoints.
    struct Origin
    {
        int x = 0;
        int y = 0;
    };
    // The font state; it carries over from page to page.
    struct FontState
    {
        std::string Family;
        std::string Style = "normal";
        int Weight = 400;
        std::string Variant = "normal";
    };

    UIfPageDrawDelegate();
    virtual ~UIfPageDrawDelegate();
    UIfPageDrawDelegate(const UIfPageDrawDelegate&) = delete;
    UIfPageDrawDelegate& operator=(const UIfPageDrawDelegate&) = delete;

    virtual void OnPage(UXmlNode* page);
    virtual void OnContent(UXmlNode* content);
    virtual void OnViewport(UXmlNode* node, Origin parent);
    // Only the numbers of a translation are read: between "(" and "," and
    // between "," and ")".
    virtual void ParseTranslate(const std::string& text, int& dx, int& dy);
    virtual void OnGroup(UXmlNode* node, Origin parent);
    virtual void OnBorderRect(UXmlNode* node, Origin origin);
    virtual void OnFont(UXmlNode* node, Origin origin);
    virtual void OnText(UXmlNode* node, Origin origin);
    // Pixel values.
    virtual void DrawImageFile(const std::string& path, int x, int y, int width, int height,
                               const std::string& type);
    virtual void OnImage(UXmlNode* node, Origin origin);
    virtual void OnRect(UXmlNode* node, Origin origin);
    virtual void OnElement(const std::string& name, UXmlNode* node, Origin origin);

    // Not owned.
    void SetPainter(UIfPainter* painter) { m_pPainter = painter; }
    UIfPainter* GetPainter() const { return m_pPainter; }
    // The reference resolution of font sizes and the pixels per inch of the
    // target.
    void SetBaseResolution(int dpi) { m_nBaseResolution = dpi; }
    void SetDrawResolution(int dpi) { m_nDrawResolution = dpi; }
    int GetBaseResolution() const { return m_nBaseResolution; }
    int GetDrawResolution() const { return m_nDrawResolution; }
    int GetPageIndex() const { return m_nPageIndex; }
    const FontState& GetFont() const { return mFont; }
    int GetFontSize() const { return m_nFontSize; }

    // A length in millipoints as pixels of the draw resolution.
    int ToPixels(double millipoints) const { return MillipointsToPixels(millipoints, m_nDrawResolution); }
    // The pixel rule: trunc(L / (72000.00001799999 / dpi)).
    static int MillipointsToPixels(double millipoints, int dpi);
    // The C atoi rule (leading integer, 0 when none), clamped to int.
    static int ReadInt(const std::string& text);
    // The "file:///" reference of an image as a local path; empty when it
    // has no such prefix.
    static std::string ImagePath(const std::string& href);
    // The page elements of a document's root, in document order: every
    // child but text of each "page-sequence". The lists they come from stay
    // with their nodes for as long as the document.
    static std::vector<UXmlNode*> PageNodes(UXmlNode* root);

    // Nesting of groups and viewports deeper than this is not drawn.
    static constexpr int kMaxDepth = 256;

protected:
    // What OnImage reads, converted: used by the subclasses too.
    struct ImageBox
    {
        std::string path;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        std::string type;
    };
    ImageBox ReadImage(UXmlNode* node, Origin origin) const;

    int m_nBaseResolution = 0;
    int m_nDrawResolution = 0;
    UIfPainter* m_pPainter = nullptr;
    Origin m_Origin;
    FontState mFont;
    int m_nFontSize = 10000;
    int m_nPageIndex = 0;

private:
    int m_nDepth = 0;
};
