#pragma once

// What a node wrapper has handed out and so must free (private to the XML
// classes).

#include <vector>

class UXmlNode;
class UXmlNodeList;
class UXmlNameNodeMap;

struct UXmlNodeOwned
{
    std::vector<UXmlNode*> nodes;
    std::vector<UXmlNameNodeMap*> maps;
    std::vector<UXmlNodeList*> lists;
};
