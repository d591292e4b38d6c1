#pragma once

// The XML classes hold pointers to the parser library's DOM objects. Only the
// class names are declared here, so that code using the wrappers never pulls
// the library's headers in; the implementation files check at compile time
// that these names are the library's own.
namespace xercesc_3_2
{
class DOMNode;
class DOMElement;
class DOMText;
class DOMComment;
class DOMDocument;
class DOMNodeList;
class DOMNamedNodeMap;
class DOMImplementation;
class XercesDOMParser;
class InputSource;
} // namespace xercesc_3_2

namespace xercesc = xercesc_3_2;
