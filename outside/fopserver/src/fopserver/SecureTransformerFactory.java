package fopserver;

import java.util.regex.Matcher;
import java.util.regex.Pattern;
import javax.xml.XMLConstants;
import javax.xml.transform.ErrorListener;
import javax.xml.transform.Source;
import javax.xml.transform.Templates;
import javax.xml.transform.Transformer;
import javax.xml.transform.TransformerConfigurationException;
import javax.xml.transform.TransformerException;
import javax.xml.transform.TransformerFactory;
import javax.xml.transform.URIResolver;
import javax.xml.transform.sax.SAXTransformerFactory;
import javax.xml.transform.sax.TemplatesHandler;
import javax.xml.transform.sax.TransformerHandler;
import org.xml.sax.XMLFilter;

/**
 * The transformer factory of the server: the JDK's own, with secure
 * processing on (no extension functions), external DTDs refused and other
 * style sheets and documents reachable by "file" only. Neither can be
 * loosened by the processor's code; every other setting is passed on.
 */
public final class SecureTransformerFactory extends SAXTransformerFactory {
    private static final Pattern SCHEME = Pattern.compile("^([A-Za-z][A-Za-z0-9+.-]*):");

    private final SAXTransformerFactory inner;

    public SecureTransformerFactory() throws TransformerConfigurationException {
        inner = (SAXTransformerFactory) TransformerFactory.newDefaultInstance();
        inner.setFeature(XMLConstants.FEATURE_SECURE_PROCESSING, true);
        inner.setAttribute(XMLConstants.ACCESS_EXTERNAL_DTD, "");
        inner.setAttribute(XMLConstants.ACCESS_EXTERNAL_STYLESHEET, "file");
        inner.setURIResolver(new FileOnly(null));
    }

    /** Refuses references that lead anywhere but to a file; the rest goes to the given resolver. */
    private static final class FileOnly implements URIResolver {
        private final URIResolver next;

        FileOnly(URIResolver next) {
            this.next = next;
        }

        @Override
        public Source resolve(String href, String base) throws TransformerException {
            String scheme = schemeOf(href);
            if (scheme == null && base != null) {
                scheme = schemeOf(base);
            }
            if (scheme != null && !scheme.equalsIgnoreCase("file")) {
                throw new TransformerException("refused: a style sheet reaches files only, not " + href);
            }
            return next != null ? next.resolve(href, base) : null;
        }

        private static String schemeOf(String reference) {
            if (reference == null) {
                return null;
            }
            Matcher m = SCHEME.matcher(reference);
            return m.find() ? m.group(1) : null;
        }
    }

    @Override
    public Transformer newTransformer(Source source) throws TransformerConfigurationException {
        return inner.newTransformer(source);
    }

    @Override
    public Transformer newTransformer() throws TransformerConfigurationException {
        return inner.newTransformer();
    }

    @Override
    public Templates newTemplates(Source source) throws TransformerConfigurationException {
        return inner.newTemplates(source);
    }

    @Override
    public Source getAssociatedStylesheet(Source source, String media, String title, String charset)
            throws TransformerConfigurationException {
        return inner.getAssociatedStylesheet(source, media, title, charset);
    }

    @Override
    public void setURIResolver(URIResolver resolver) {
        inner.setURIResolver(new FileOnly(resolver));
    }

    @Override
    public URIResolver getURIResolver() {
        return inner.getURIResolver();
    }

    @Override
    public void setFeature(String name, boolean value) throws TransformerConfigurationException {
        if (XMLConstants.FEATURE_SECURE_PROCESSING.equals(name) && !value) {
            throw new TransformerConfigurationException("secure processing stays on");
        }
        inner.setFeature(name, value);
    }

    @Override
    public boolean getFeature(String name) {
        return inner.getFeature(name);
    }

    @Override
    public void setAttribute(String name, Object value) {
        if (!FopSafety.isAccessProperty(name)) {
            inner.setAttribute(name, value);
        }
    }

    @Override
    public Object getAttribute(String name) {
        return inner.getAttribute(name);
    }

    @Override
    public void setErrorListener(ErrorListener listener) {
        inner.setErrorListener(listener);
    }

    @Override
    public ErrorListener getErrorListener() {
        return inner.getErrorListener();
    }

    @Override
    public TransformerHandler newTransformerHandler(Source source) throws TransformerConfigurationException {
        return inner.newTransformerHandler(source);
    }

    @Override
    public TransformerHandler newTransformerHandler(Templates templates) throws TransformerConfigurationException {
        return inner.newTransformerHandler(templates);
    }

    @Override
    public TransformerHandler newTransformerHandler() throws TransformerConfigurationException {
        return inner.newTransformerHandler();
    }

    @Override
    public TemplatesHandler newTemplatesHandler() throws TransformerConfigurationException {
        return inner.newTemplatesHandler();
    }

    @Override
    public XMLFilter newXMLFilter(Source source) throws TransformerConfigurationException {
        return inner.newXMLFilter(source);
    }

    @Override
    public XMLFilter newXMLFilter(Templates templates) throws TransformerConfigurationException {
        return inner.newXMLFilter(templates);
    }
}
