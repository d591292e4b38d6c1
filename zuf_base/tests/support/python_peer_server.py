#!/usr/bin/python3
"""Runs the python3 peers of one test program from one interpreter.

A test program starts this server on its first python3 peer and hands it
every later one (see PythonPeerServer.h). Most of a peer's run was the
interpreter's start and the imports of numpy, pydicom and PIL; the server
imports those once and forks a child for each request, so every peer still
runs in a process of its own, with its own descriptors, folder, environment
and exit status, and leaves nothing behind for the next.

Protocol, over the SOCK_SEQPACKET socket at descriptor 3 (end of file: the
test program ended, the server ends too):
  request  one message carrying the peer's standard input, output and error
           as descriptors, and the text: folder NUL umask (octal) NUL
           argc NUL args... NUL environment entries, each ending in NUL
  reply    "exit N" when the peer ended with status N, "signal N" when a
           signal ended it, "error TEXT" when it could not be started
The arguments are as for python3 itself: a script path or -c and a program,
then sys.argv[1:].
"""

import builtins
import io
import os
import socket
import sys
import traceback
import types

# The modules that take the time. Each is optional: a peer that needs a
# missing one fails in its child as it would have alone.
PRELOAD = (
    "numpy",
    "pydicom", "pydicom.dataset", "pydicom.uid", "pydicom.tag", "pydicom.encaps",
    "pydicom.pixel_data_handlers.util",
    "PIL.Image", "PIL.ImageDraw", "PIL.ImageFont",
    "cairo", "freetype",
    "xml.etree.ElementTree", "json", "decimal", "datetime", "fractions", "random",
    "struct", "zlib", "tempfile", "subprocess", "argparse", "sqlite3", "zipfile",
)


def preload():
    for name in PRELOAD:
        try:
            __import__(name)
        except Exception:
            pass


def exit_status(e):
    """The status python3 ends with for SystemExit e."""
    code = e.code
    if code is None:
        return 0
    if isinstance(code, int):
        return code & 0xFF
    try:
        sys.stderr.write(str(code) + "\n")
    except Exception:
        pass
    return 1


# The interpreter's own choices for its standard streams, made at its start
# from the same variables a fresh interpreter would read.
STREAM_ENCODING = sys.stdout.encoding if sys.stdout else "utf-8"
STREAM_ERRORS = (sys.stdout.errors if sys.stdout else "strict", sys.stderr.errors if sys.stderr else "backslashreplace")
UNBUFFERED = bool(sys.stdout and sys.stdout.write_through)  # PYTHONUNBUFFERED


def output_stream(fd, errors, line_buffered):
    if UNBUFFERED:
        raw = io.open(fd, "wb", buffering=0, closefd=False)
        return io.TextIOWrapper(raw, encoding=STREAM_ENCODING, errors=errors, write_through=True)
    return io.open(fd, "w", buffering=1 if line_buffered else -1, encoding=STREAM_ENCODING, errors=errors,
                   closefd=False)


def fresh_streams():
    """Standard streams over descriptors 0-2, made as the interpreter makes
    them at its start: line-buffered output on a terminal, stderr always,
    neither with PYTHONUNBUFFERED."""
    sys.stdin = sys.__stdin__ = io.open(0, "r", encoding=STREAM_ENCODING, errors=STREAM_ERRORS[0], closefd=False)
    sys.stdout = sys.__stdout__ = output_stream(1, STREAM_ERRORS[0], os.isatty(1))
    sys.stderr = sys.__stderr__ = output_stream(2, STREAM_ERRORS[1], True)


def run_peer(text, fds):
    """In the forked child: becomes the peer and never returns."""
    status = 1
    try:
        parts = text.split(b"\0")
        folder = os.fsdecode(parts[0])
        mask = int(parts[1], 8)
        argc = int(parts[2])
        args = [os.fsdecode(a) for a in parts[3:3 + argc]]
        environment = parts[3 + argc:-1]
        for target, fd in enumerate(fds):
            os.dup2(fd, target)
        for fd in fds:
            if fd > 2:
                os.close(fd)
        fresh_streams()
        os.chdir(folder)
        os.umask(mask)
        os.environ.clear()
        for entry in environment:
            key, _, value = entry.partition(b"=")
            os.environb[key] = value
        import time
        time.tzset()

        main = types.ModuleType("__main__")
        main.__dict__["__builtins__"] = builtins
        if args[1] == "-c":
            source, name = args[2], "<string>"
            sys.argv = ["-c"] + args[3:]
            sys.path[0] = ""
        else:
            name = args[1]
            try:
                with open(name, "rb") as f:
                    source = f.read()
            except OSError as e:
                sys.stderr.write("%s: can't open file %r: [Errno %d] %s\n"
                                 % (sys.executable, name, e.errno, e.strerror))
                sys.stderr.flush()
                os._exit(2)
            main.__file__ = name
            sys.argv = args[1:]
            sys.path[0] = os.path.dirname(os.path.realpath(name))
        sys.modules["__main__"] = main
        try:
            exec(compile(source, name, "exec"), main.__dict__)
            status = 0
        except SystemExit as e:
            status = exit_status(e)
        except BaseException:
            # Without this server's own frame, as python3 prints it.
            kind, value, frames = sys.exc_info()
            traceback.print_exception(kind, value, frames.tb_next)
            status = 1
        # What the interpreter does at its end: wait for the peer's threads,
        # run its exit handlers, flush its output.
        import threading
        shutdown = getattr(threading, "_shutdown", None)
        if shutdown:
            shutdown()
        import atexit
        atexit._run_exitfuncs()
        try:
            sys.stdout.flush()
        except Exception:
            status = 120
        try:
            sys.stderr.flush()
        except Exception:
            pass
    except BaseException:
        try:
            traceback.print_exc()
        except Exception:
            pass
        status = 1
    os._exit(status)


def main():
    server = socket.socket(fileno=3)
    # The server's own standard streams are the test program's; the children
    # get theirs with each request.
    preload()
    while True:
        try:
            text, fds, _, _ = socket.recv_fds(server, 1 << 20, 3)
        except OSError:
            break
        if not text:
            break
        if len(fds) != 3:
            for fd in fds:
                os.close(fd)
            server.send(b"error expected three descriptors")
            continue
        try:
            pid = os.fork()
        except OSError as e:
            for fd in fds:
                os.close(fd)
            server.send(("error " + str(e)).encode())
            continue
        if pid == 0:
            server.close()
            run_peer(text, fds)
        for fd in fds:
            os.close(fd)
        _, status = os.waitpid(pid, 0)
        if os.WIFEXITED(status):
            reply = "exit %d" % os.WEXITSTATUS(status)
        else:
            reply = "signal %d" % (os.WTERMSIG(status) if os.WIFSIGNALED(status) else 0)
        try:
            server.send(reply.encode())
        except OSError:
            break


if __name__ == "__main__":
    main()
