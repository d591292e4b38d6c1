package fopserver;

import java.io.File;
import java.io.IOException;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.HashSet;
import java.util.List;
import java.util.Set;

/**
 * One command line of the report conversion client, carried out as the
 * formatting processor's own command-line program carries out its
 * arguments (FopRun), with the server's configuration ("-c") put first and
 * the options the processor lacks mapped onto its own:
 * - "-font F" becomes the style-sheet parameter "font" with the value F;
 * - "-if O" becomes "-if application/pdf O", so that the area-tree file is
 *   laid out with the PDF fonts of the configuration;
 * - "-print", with "-printer P" or without, renders a PDF into a temporary
 *   file and hands it to the spool program (the property
 *   "zuf.fopserver.spool") with P, or with no name for the default
 *   destination.
 * Any other word that starts with "-" must be one of the processor's own
 * options: it ends its own program for one it does not know.
 */
final class FopCommand {
    // The processor's options (its program's usage text), and "-q" and "-d".
    private static final Set<String> KNOWN = new HashSet<>(Arrays.asList("-q", "-d", "-version", "-x", "-c", "-l",
            "-nocs", "-r", "-dpi", "-s", "-v", "-o", "-u", "-noprint", "-nocopy", "-noedit", "-noannotations",
            "-nofillinforms", "-noaccesscontent", "-noassembledoc", "-noprinthq", "-a", "-pdfprofile", "-conserve",
            "-cache", "-flush", "-fo", "-xml", "-atin", "-ifin", "-imagein", "-xsl", "-param", "-catalog", "-pdf",
            "-pdfa1b", "-rtf", "-pcl", "-ps", "-afp", "-tiff", "-png", "-txt", "-at", "-out", "-svg", "-foout",
            "-mif", "-copies"));

    private FopCommand() {
    }

    /**
     * The words of a line: split at blanks outside double quotes, the quotes
     * taken away ("" is an empty word). Null for a quote left open.
     */
    static List<String> split(String line) {
        List<String> words = new ArrayList<>();
        StringBuilder word = new StringBuilder();
        boolean quoted = false;
        boolean inWord = false;
        for (int i = 0; i < line.length(); ++i) {
            char c = line.charAt(i);
            if (c == '"') {
                quoted = !quoted;
                inWord = true;
            } else if (c == ' ' && !quoted) {
                if (inWord) {
                    words.add(word.toString());
                    word.setLength(0);
                    inWord = false;
                }
            } else {
                word.append(c);
                inWord = true;
            }
        }
        if (quoted) {
            return null;
        }
        if (inWord) {
            words.add(word.toString());
        }
        return words;
    }

    static boolean run(String line, String config) {
        List<String> words = split(line);
        if (words == null || words.isEmpty()) {
            FopServer.log("refused: no command, or a quote left open");
            return false;
        }
        List<String> args = new ArrayList<>();
        if (config != null) {
            args.add("-c");
            args.add(config);
        }
        boolean print = false;
        String printer = null;
        for (int i = 0; i < words.size(); ++i) {
            String word = words.get(i);
            boolean last = i + 1 >= words.size();
            switch (word) {
            case "-font":
                if (last) {
                    return false;
                }
                args.add("-param");
                args.add("font");
                args.add(words.get(++i));
                break;
            case "-if":
                if (last) {
                    return false;
                }
                args.add("-if");
                args.add("application/pdf");
                args.add(words.get(++i));
                break;
            case "-print":
                print = true;
                break;
            case "-printer":
                if (last) {
                    return false;
                }
                printer = words.get(++i);
                break;
            default:
                if (word.startsWith("-") && !KNOWN.contains(word)) {
                    FopServer.log("refused: unknown option " + word);
                    return false;
                }
                args.add(word);
            }
        }
        if (!print) {
            return printer == null && FopRun.render(args);
        }
        File pdf;
        try {
            pdf = File.createTempFile("zuf-print-", ".pdf");
        } catch (IOException e) {
            FopServer.log("no temporary file for printing: " + e);
            return false;
        }
        try {
            args.add("-pdf");
            args.add(pdf.getPath());
            return FopRun.render(args) && spool(printer, pdf);
        } finally {
            pdf.delete();
        }
    }

    // Hands the PDF to the spool program; true when the printer took it.
    private static boolean spool(String printer, File pdf) {
        String program = System.getProperty("zuf.fopserver.spool");
        if (program == null || program.isEmpty()) {
            FopServer.log("no spool program");
            return false;
        }
        List<String> command = new ArrayList<>();
        command.add(program);
        if (printer != null && !printer.isEmpty()) {
            command.add(printer);
        }
        command.add(pdf.getPath());
        try {
            Process spooler = new ProcessBuilder(command).redirectErrorStream(true)
                    .redirectOutput(ProcessBuilder.Redirect.INHERIT).redirectInput(ProcessBuilder.Redirect.from(
                            new File("/dev/null")))
                    .start();
            return spooler.waitFor() == 0;
        } catch (IOException e) {
            FopServer.log("the spool program did not start: " + e);
            return false;
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
            return false;
        }
    }
}
