package fopserver;

import java.io.BufferedOutputStream;
import java.io.File;
import java.io.FileOutputStream;
import java.io.OutputStream;
import java.util.List;
import org.apache.fop.apps.FOUserAgent;
import org.apache.fop.apps.MimeConstants;
import org.apache.fop.cli.CommandLineOptions;

/**
 * One run of the formatting processor over command-line arguments, as its
 * own program runs them once: the options are parsed, the output file is
 * opened and also named to the user agent (so that page-per-file formats
 * such as PNG write every page beside it), and the input is rendered, or
 * only transformed for formatting-object output. A failed run leaves no
 * output file behind.
 */
final class FopRun extends CommandLineOptions {
    private FopRun() {
    }

    static boolean render(List<String> args) {
        FopRun options = new FopRun();
        File output = null;
        try {
            if (!options.parse(args.toArray(new String[0]))) {
                return false;
            }
            output = options.getOutputFile();
            // The processor's standard output is the server's log.
            if (output == null) {
                FopServer.log("refused: no output file");
                return false;
            }
            FOUserAgent agent = options.getFOUserAgent();
            String format = options.getOutputFormat();
            try (OutputStream out = new BufferedOutputStream(new FileOutputStream(output))) {
                agent.setOutputFile(output);
                if (MimeConstants.MIME_XSL_FO.equals(format)) {
                    options.getInputHandler().transformTo(out);
                } else {
                    options.getInputHandler().renderTo(agent, format, out);
                }
            }
            return true;
        } catch (Exception | StackOverflowError | OutOfMemoryError | LinkageError e) {
            FopServer.log("the conversion failed: " + e);
            if (output != null) {
                output.delete();
            }
            return false;
        }
    }
}
