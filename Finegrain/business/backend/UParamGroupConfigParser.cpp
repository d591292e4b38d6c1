#include "UParamGroupConfigParser.h"

#include "UEnvironmentConfig.h"
#include "UException.h"
#include "UParamLabelStyle.h"
#include "UXMLParser.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"

#include <cstdlib>
#include <strings.h>

namespace {
std::int32_t Integer(UXmlNode& node, const char* name)
{
    const std::string text = node.GetAttribute(name);
    if (text.empty()) {
        UException::Assert("false", name, __FILE__, __LINE__);
        return -1;
    }
    return std::atoi(text.c_str());
}

bool Flag(UXmlNode& node, const char* name, bool byDefault)
{
    const std::string text = node.GetAttribute(name);
    if (strcasecmp(text.c_str(), "yes") == 0)
        return true;
    if (strcasecmp(text.c_str(), "no") == 0)
        return false;
    return byDefault;
}

std::int16_t Short(UXmlNode& node, const char* name)
{
    return static_cast<std::int16_t>(Integer(node, name));
}

std::uint32_t Colour(UXmlNode& node, const char* name)
{
    return static_cast<std::uint32_t>(Integer(node, name));
}
} // namespace

UParamGroupConfigParser::UParamGroupConfigParser()
{
    const char* path = UEnvironmentConfig::GetInstance()->GetLocation("ParamGroupConfigFile", true);
    if (path != nullptr)
        mFullPathName = std::make_unique<std::string>(path);
}

UParamGroupConfigParser::UParamGroupConfigParser(const char* path)
{
    if (path != nullptr)
        mFullPathName = std::make_unique<std::string>(path);
}

UParamGroupConfigParser::~UParamGroupConfigParser() = default;

UXmlElement* UParamGroupConfigParser::OpenRoot(UXMLParser& parser) const
{
    if (mFullPathName == nullptr || mFullPathName->empty()) {
        UException::Assert("mFullPathName && strlen(mFullPathName) > 0", "", __FILE__, __LINE__);
        return nullptr;
    }
    const bool result = parser.Parse(mFullPathName->c_str());
    UXmlDocument* document = result ? parser.GetDocument() : nullptr;
    UXmlElement* root = document != nullptr ? document->GetRootNode() : nullptr;
    if (root == nullptr) {
        UException::Assert("result", "", __FILE__, __LINE__);
        return nullptr;
    }
    if (root->GetNodeName() != "ParamLabelGroup")
        UException::Assert("root_name == \"ParamLabelGroup\"", "", __FILE__, __LINE__);
    return root;
}

bool UParamGroupConfigParser::ParseStyle()
{
    UXMLParser parser;
    UXmlElement* root = OpenRoot(parser);
    if (root == nullptr)
        return false;
    UParamLabelStyle& s = UParamLabelStyle::Instance();
    s.version = root->GetAttribute("version");
    s.top = Short(*root, "top");
    s.left = Short(*root, "left");
    s.right = Short(*root, "right");
    s.row_gap = Short(*root, "row_gap");
    s.group_gap = Short(*root, "group_gap");
    s.fg_color = Colour(*root, "fg_color");
    s.bg_color = Colour(*root, "bg_color");
    s.hightlight_fg_color = Colour(*root, "hightlight_fg_color");
    s.highlight_bg_color = Colour(*root, "highlight_bg_color");
    s.mousein_bd_color = Colour(*root, "mousein_bd_color");
    s.unit_fg_color = Colour(*root, "unit_fg_color");
    s.unit_bg_color = Colour(*root, "unit_bg_color");
    s.param_font = root->GetAttribute("param_font");
    s.title_font = root->GetAttribute("title_font");
    s.title_color = Colour(*root, "title_color");
    s.title_height = Short(*root, "title_height");
    s.param_height = Short(*root, "param_height");
    s.align_left = Flag(*root, "align_left", true);
    s.sparator_font = root->GetAttribute("sparator_font");
    s.sparator_color_fg = Colour(*root, "sparator_color_fg");
    s.sparator_color_bg = Colour(*root, "sparator_color_bg");
    s.sparator_str = root->GetAttribute("sparator_str");
    s.title_param_separator = root->GetAttribute("title_param_separator");
    return true;
}

bool UParamGroupConfigParser::ParseMode(const char* modeName, std::string& title, std::vector<UParamItem>& items)
{
    UXMLParser parser;
    UXmlElement* root = OpenRoot(parser);
    if (root == nullptr)
        return false;
    const std::string wanted = modeName != nullptr ? modeName : "";
    for (UXmlNode* mode = root->GetFirstChildNode(); mode != nullptr; mode = mode->GetNextSibling()) {
        if (mode->GetNodeName() != "Mode" ||
            mode->GetAttribute("name") != wanted)
            continue;
        title = mode->GetAttribute("title");
        for (UXmlNode* param = mode->GetFirstChildNode(); param != nullptr; param = param->GetNextSibling()) {
            if (param->GetNodeName() != "Param")
                continue;
            UParamItem item;
            item.key = param->GetAttribute("key");
            item.row = Integer(*param, "row");
            item.col = Integer(*param, "col");
            item.is_static = Flag(*param, "is_static", true);
            item.is_special_update = Flag(*param, "is_special_update", true);
            item.title = param->GetAttribute("title");
            items.push_back(item);
        }
        return true;
    }
    UException::Assert("find", "", __FILE__, __LINE__);
    return false;
}

void UParamGroupConfigParser::LoadParamLabelStyleOnce()
{
    UParamLabelStyle& style = UParamLabelStyle::Instance();
    if (!style.loaded)
        style.loaded = UParamGroupConfigParser().ParseStyle();
}
