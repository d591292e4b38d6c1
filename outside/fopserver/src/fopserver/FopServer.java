package fopserver;

import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.net.InetAddress;
import java.net.InetSocketAddress;
import java.net.ServerSocket;
import java.net.Socket;
import java.net.SocketException;
import java.nio.ByteBuffer;
import java.nio.charset.CharacterCodingException;
import java.nio.charset.CodingErrorAction;
import java.nio.charset.StandardCharsets;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.TimeUnit;

/**
 * The report conversion server. It listens on 127.0.0.1 at the port given
 * with "-port"; every connection is greeted with "Connected\n" in one write,
 * then one command line is read in UTF-8 and carried out by the formatting
 * processor in this warm virtual machine (FopCommand), and the answer is
 * "Successful\n" or "Failed\n", again in one write. Connections are served
 * side by side. The line "-quit" stops the server: it stops listening,
 * answers, lets the conversions under way finish and ends.
 *
 * Usage: FopServer -c configuration -port port
 */
public final class FopServer {
    private static final byte[] GREETING = "Connected\n".getBytes(StandardCharsets.US_ASCII);
    private static final byte[] SUCCESS = "Successful\n".getBytes(StandardCharsets.US_ASCII);
    private static final byte[] FAILURE = "Failed\n".getBytes(StandardCharsets.US_ASCII);
    // A command line longer than this is no command of the system's.
    private static final int MAX_LINE = 1 << 20;
    // How long a connection may take to send its line after the greeting.
    private static final int LINE_TIMEOUT_MS = 60_000;

    private final ServerSocket listener;
    private final String config;
    private final ExecutorService connections = Executors.newCachedThreadPool();
    private volatile boolean quitting;

    private FopServer(ServerSocket listener, String config) {
        this.listener = listener;
        this.config = config;
    }

    public static void main(String[] args) throws Exception {
        String config = null;
        int port = -1;
        for (int i = 0; i < args.length; ++i) {
            if ("-c".equals(args[i]) && i + 1 < args.length) {
                config = args[++i];
            } else if ("-port".equals(args[i]) && i + 1 < args.length) {
                try {
                    port = Integer.parseInt(args[++i]);
                } catch (NumberFormatException e) {
                    port = -1;
                }
            } else {
                port = -1;
                break;
            }
        }
        if (port <= 0 || port > 65535) {
            System.err.println("usage: FopServer -c configuration -port port");
            System.exit(2);
        }
        FopSafety.install();
        ServerSocket listener = new ServerSocket();
        listener.setReuseAddress(true);
        listener.bind(new InetSocketAddress(InetAddress.getByName("127.0.0.1"), port), 50);
        log("listening on 127.0.0.1:" + port + (config != null ? " with " + config : ""));
        new FopServer(listener, config).serve();
        log("stopped");
        // Threads the processor's libraries leave behind would keep the
        // virtual machine up.
        System.exit(0);
    }

    static void log(String text) {
        System.err.println("FopServer: " + text);
    }

    private void serve() throws InterruptedException {
        while (!quitting) {
            final Socket connection;
            try {
                connection = listener.accept();
            } catch (IOException e) {
                if (quitting) {
                    break;
                }
                log("accept failed: " + e);
                Thread.sleep(100);
                continue;
            }
            connections.execute(() -> handle(connection));
        }
        connections.shutdown();
        connections.awaitTermination(1, TimeUnit.HOURS);
    }

    private void handle(Socket connection) {
        try (Socket socket = connection) {
            OutputStream out = socket.getOutputStream();
            out.write(GREETING);
            out.flush();
            socket.setSoTimeout(LINE_TIMEOUT_MS);
            byte[] bytes = readLine(socket.getInputStream());
            // Closed without a line: a check that a server is there.
            if (bytes == null) {
                return;
            }
            socket.setSoTimeout(0);
            String line;
            try {
                line = StandardCharsets.UTF_8.newDecoder().onMalformedInput(CodingErrorAction.REPORT)
                        .onUnmappableCharacter(CodingErrorAction.REPORT).decode(ByteBuffer.wrap(bytes)).toString();
            } catch (CharacterCodingException e) {
                log("refused: the line is not UTF-8");
                out.write(FAILURE);
                return;
            }
            if (line.endsWith("\r")) {
                line = line.substring(0, line.length() - 1);
            }
            if (line.trim().equals("-quit")) {
                quitting = true;
                // No new connection may reach a server that is going.
                listener.close();
                out.write(SUCCESS);
                return;
            }
            log("command: " + line);
            boolean done = FopCommand.run(line, config);
            log(done ? "done" : "failed");
            out.write(done ? SUCCESS : FAILURE);
        } catch (SocketException e) {
            // The client went away.
        } catch (IOException e) {
            log("connection failed: " + e);
        }
    }

    // The bytes up to the first line feed; null when the connection ends
    // first or the line is too long.
    private static byte[] readLine(InputStream in) throws IOException {
        ByteArrayOutputStream line = new ByteArrayOutputStream();
        for (;;) {
            int c = in.read();
            if (c < 0 || line.size() > MAX_LINE) {
                return null;
            }
            if (c == '\n') {
                return line.toByteArray();
            }
            line.write(c);
        }
    }
}
