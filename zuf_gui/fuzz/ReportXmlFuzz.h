#pragma once

// One fuzz input for the readers of report XML: the bytes are a template
// folder's index file and a report data file, with every picture they name
// absent. Whatever they hold, every index lookup answers a path with
// slashes only, below the folder's own text for the main style sheet; after
// the rewrite of local paths every "src" is empty or a file URI; and after
// the picture adjustment every "src" of an adjusted group is empty or a
// picture in the folder for adjusted pictures, the others untouched. Shared
// by the fuzz program and the test that replays its inputs.

#include "GuiFuzzInput.h"
#include "UFopLocalPathToURI.h"
#include "UReportFileUri.h"
#include "UReportImageParaAdjust.h"
#include "UTptTemplateParse.h"
#include "UXMLParser.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace report_xml_fuzz
{
inline void Require(bool ok, const char* what)
{
    gui_fuzz::Require(ok, "report XML", what);
}

// Every element below and with the root, in document order, without
// recursion (the input may nest deeply).
inline std::vector<UXmlElement*> ElementsOf(UXmlElement* root)
{
    std::vector<UXmlElement*> elements;
    std::vector<UXmlElement*> pending{root};
    while (!pending.empty())
    {
        UXmlElement* element = pending.back();
        pending.pop_back();
        elements.push_back(element);
        std::vector<UXmlElement*> children;
        for (UXmlElement* child = element->GetFirstElementChild(); child != nullptr;
             child = child->GetNextElementSibling())
            children.push_back(child);
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return elements;
}

// `folder` is a scratch folder of the caller's (its index file is
// overwritten); `adjust` was made with `pictures`, ending in "/", as the
// folder for adjusted pictures.
inline void CheckOneInput(const std::string& folder, UReportImageParaAdjust& adjust, const std::string& pictures,
                          const std::uint8_t* data, std::size_t size)
{
    if (gui_fuzz::WriteInputFile(folder + "/content.xml", data, size))
    {
        UTptTemplateParse tpt;
        for (const std::string& answer : {tpt.GetRTFXslPath(folder), tpt.GetParaPath(folder),
                                          tpt.GetPatientInfoAutoXslPath(folder), tpt.GetToFoXslDir(folder)})
            Require(answer.find('\\') == std::string::npos, "index paths are read with slashes");
        const std::string main = tpt.GetMainXslFullPath(folder);
        Require(main.compare(0, folder.size(), folder) == 0 && main.find('\\') == std::string::npos,
                "the main style sheet is the folder and its path");
    }

    const std::string text(reinterpret_cast<const char*>(data), size);
    UXMLParser parser;
    if (!parser.ParseString(text.c_str()) || parser.GetDocument() == nullptr)
        return;
    UXmlElement* root = parser.GetDocument()->GetRootNode();
    if (root == nullptr)
        return;
    UFopLocalPathToURI().ConvertNode(root);
    for (UXmlElement* element : ElementsOf(root))
    {
        const std::string src = element->GetAttribute("src");
        Require(src.empty() || UReportFileUri::IsFileUri(src), "every source is a file URI");
    }
    for (UXmlElement* group = root->GetFirstElementChild(); group != nullptr; group = group->GetNextElementSibling())
    {
        const bool adjusted = !group->GetAttribute("ImageBrightness").empty() &&
                              !group->GetAttribute("ImageContrast").empty() &&
                              !group->GetAttribute("ImageSaturation").empty();
        std::vector<std::string> before;
        for (UXmlElement* p = group->GetFirstElementChild(); p != nullptr; p = p->GetNextElementSibling())
            before.push_back(p->GetAttribute("src"));
        adjust.AdjustGroup(group);
        size_t i = 0;
        for (UXmlElement* p = group->GetFirstElementChild(); p != nullptr; p = p->GetNextElementSibling(), ++i)
        {
            const std::string src = p->GetAttribute("src");
            if (!adjusted || before[i].empty())
                Require(src == before[i], "groups without all adjustments are untouched");
            else
                Require(src.empty() || src.compare(0, pictures.size(), pictures) == 0,
                        "adjusted pictures are saved in their folder");
        }
    }
}
} // namespace report_xml_fuzz
