package fopserver;

import javax.xml.XMLConstants;

/**
 * What the server's virtual machine allows the XML and XSLT processors,
 * since report templates (and their style sheets) come from archives:
 * style sheets are compiled by the JDK's own processor with secure
 * processing on (SecureTransformerFactory), external DTDs are never read,
 * and style sheets reach other files by "file" only.
 */
final class FopSafety {
    private FopSafety() {
    }

    static void install() {
        System.setProperty("javax.xml.transform.TransformerFactory", SecureTransformerFactory.class.getName());
        System.setProperty("javax.xml.accessExternalDTD", "");
        System.setProperty("javax.xml.accessExternalSchema", "");
        System.setProperty("javax.xml.accessExternalStylesheet", "file");
    }

    static boolean isAccessProperty(String name) {
        return XMLConstants.ACCESS_EXTERNAL_DTD.equals(name) || XMLConstants.ACCESS_EXTERNAL_STYLESHEET.equals(name)
                || XMLConstants.ACCESS_EXTERNAL_SCHEMA.equals(name);
    }
}
