#!/usr/bin/python3
"""A seeded fault soak of the storage service.

The real service runs in a test host of its own (copies of the built library,
its shared objects and the JPEG-LS decoder program in the soak's own folder,
its own folders and port). Several dcmsend associations at once send it
objects of every coding it takes, one frame and many, with some hostile ones
and some copies of one SOP Instance UID sent at once, while a second program
files objects into the same archive as the launcher's import does
(StoreSvcSoakFiler). Faults drawn from the seed meet them: the host killed and
started again, the host, a decoder program or the second filer stopped for a
while, decoder programs killed, a second host on the same settings, the
process, address-space and descriptor limits lowered, the archive's own small
file system filled, the decoder program moved away, made not executable or
written over, the landing folder removed or renamed (and put back), or renamed
away and left so, the port held at a start or a restart, the second filer
stopped for minutes in the middle of a filing, holding its image, and the
host's system calls of one kind failed for a while through libfiu's preload.

After a last clean start the books are read: every object answered success is
filed exactly once with its pixels as DCMTK decodes what was sent and its side
files, or set aside with a note whose reason is true for the faults it met (or,
for a hostile object, names its own fault); every object only ever answered
failure is not filed, and no valid object is refused as though its own bytes
were at fault; the host that serves once the faults are undone files what it
was given without a restart; every row has its file and every file its row; no
lock, filing folder or received file is left, wherever it lies; no host nor the
second filer ended but as the schedule ended them; a second start on the same
settings answers what is true as it starts. The report counts objects and faults; the exit status is
1 on any breach (each named with its object, its faults and the seed), 2 when
the soak could not be set up.

    store_soak.py --build DIR [--minutes N] [--seed S ...] [--work DIR] [--faults KIND,...] [--check]

The same seed draws the same objects, sends and fault schedule. --check only
says whether the soak can run here (as root, whether the service's own user
can enter the work folder), before anything is built.
"""

import argparse
import errno
import os
import random
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
from collections import Counter, defaultdict

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.abspath(os.path.join(HERE, "..", "..", ".."))
GENERATOR = os.path.join(TOP, "outside", "dicom", "tests", "data", "make_dicom.py")
PYTHON = "/usr/bin/python3"
AE_TITLE = "Velmora"
# The user the service's processes run as when the soak runs as root: the
# process limit holds no root process.
SOAK_UID = 61790
# The archive's own file system.
ARCHIVE_MB = 384
# What the start callback says (StoreSvc.h).
STARTED, FOLDER_HELD, PORT_NOT_HAD = 0, 1, 2
# What the soak runs as the service's user, copied from the build's bin/ into
# a folder of its own (with every shared object there): that user may not
# enter the build (a clone in a home folder of mode 700).
PROGRAMS = ("StoreSvcPlainHost", "StoreSvcSoakFiler", "dicom-jpegls-decoder")
DECODER = "dicom-jpegls-decoder"
# An image's side files beside its stored file (docs/StoreSvc.md).
SIDE_FILES = ("0.jpg", "DcmRegionPara.xml", "BasicInfo.txt")
# The words of a note that names what the machine lacked (a system's reason),
# which no hostile object's own bytes make.
MACHINE_WORDS = re.compile(r"Too many open files|Resource temporarily unavailable|Cannot allocate memory|"
                           r"Text file busy|No such file or directory|Permission denied|not executable|"
                           r"is missing|could not be started|No space left on device|disk is full|"
                           r"want of (memory|resources)", re.IGNORECASE)
# A bound no correct run comes near: a host that answers nothing for so long,
# or a filing that moves no file for so long, is a breach.
MUST_ANSWER_S = 300
# libfiu's preloads, as `fiu-run -x` starts a program: its remote control
# over named pipes (FIU_CTRL_FIFO) and its wrappers of the POSIX calls. Under
# a sanitiser the host's own interceptors come first (they are the
# program's), then these, then the C library.
FIU_PRELOADS = ("/usr/lib/fiu/fiu_run_preload.so", "/usr/lib/fiu/fiu_posix_preload.so")
# The service's calls the syscall kind fails, and libfiu's failure points
# for each. The preload wraps no openat, renameat2, fstatat, mkdirat, linkat,
# unlinkat, mkostemp or syncfs, nor the C library's calls from within itself
# (a thread's stack, stdio's own reads and writes): those calls are not
# reached.
SYSCALLS = {
    "read": ("posix/io/rw/read", "posix/io/rw/readv"),
    "pread": ("posix/io/rw/pread", "posix/io/rw/preadv"),
    "open": ("posix/io/oc/open",),
    "write": ("posix/io/rw/write", "posix/io/rw/writev"),
    "pwrite": ("posix/io/rw/pwrite", "posix/io/rw/pwritev"),
    "sync": ("posix/io/sync/fsync", "posix/io/sync/fdatasync", "linux/io/sync_file_range"),
    "listing": ("posix/io/dir/opendir", "posix/io/dir/fdopendir", "posix/io/dir/readdir", "posix/io/dir/readdir_r"),
    "rename": ("posix/io/dir/rename",),
    "mmap": ("posix/mm/mmap",),
    # The opens made through open64: SQLite's (the archive's database, its
    # journal and index files) and a few other system libraries' (Qt, GLib,
    # libxml2), none of the service's own code. Every one fails, since the
    # point fails only where the preload's open64 is on the stack (libfiu's
    # enable_stack_by_name, which takes no share).
    "open64": ("posix/io/oc/open",),
}
# The function a call's failure points fail within, where only some of the
# calls of the point fail. libfiu finds it in the process's global scope,
# which the libraries the host loads (RTLD_LOCAL) are not in: the preload's
# own wrapper is.
SYSCALL_WITHIN = {"open64": "open64"}
SYSCALL_ERRNOS = ("EIO", "ENOSPC", "ENOMEM", "EMFILE", "EACCES", "EAGAIN")
# How long a syscall fault lasts, in seconds.
SYSCALL_SECONDS = (1.0, 30.0)
# How long no object is sent after the landing folder is renamed away.
QUIET_S = 30.0

TS_JPEG = {"1.2.840.10008.1.2.4.50", "1.2.840.10008.1.2.4.51", "1.2.840.10008.1.2.4.57",
           "1.2.840.10008.1.2.4.70"}
TS_JPEG_LS = {"1.2.840.10008.1.2.4.80", "1.2.840.10008.1.2.4.81"}
TS_RLE = {"1.2.840.10008.1.2.5"}
TS_J2K = {"1.2.840.10008.1.2.4.90", "1.2.840.10008.1.2.4.91"}


def log(text):
    sys.stdout.write(text + "\n")
    sys.stdout.flush()


# ---------------------------------------------------------------------------
# The objects


class Template:
    """One kind of object: a coding, a frame count and whether it is hostile
    (and how: what it is, and the words of a note that names that fault)."""

    def __init__(self, name, options, hostile=None, fault=None):
        self.name = name
        self.options = options
        self.hostile = hostile
        self.fault = re.compile(fault, re.IGNORECASE) if fault else None
        self.path = None

    def names_own_fault(self, note):
        """Whether a set-aside note names this hostile object's own fault:
        its words, and none of what a machine lacks."""
        return self.fault is not None and self.fault.search(note) is not None and not MACHINE_WORDS.search(note)


def templates():
    """Every coding the service takes, one frame and three, 80 x 64 pixels
    (not square); and the hostile ones."""
    size = ["--rows", "64", "--columns", "80"]
    multi = ["--frames", "3"]
    kinds = [
        ("explicit-1", []),
        ("explicit-3", multi),
        ("implicit-1", ["--transfer-syntax", "implicit"]),
        ("explicit16-1", ["--bits", "16", "--bits-stored", "12"]),
        ("rgb-1", ["--photometric", "RGB"]),
        ("deflate-1", ["--transfer-syntax", "deflate"]),
        ("deflate-3", ["--transfer-syntax", "deflate"] + multi),
        ("jpeg-baseline-1", ["--compress", "jpeg-baseline"]),
        ("jpeg-baseline-rgb-3", ["--compress", "jpeg-baseline", "--photometric", "RGB"] + multi),
        ("jpeg-lossless-1", ["--compress", "jpeg-lossless"]),
        ("jpeg-lossless-3", ["--compress", "jpeg-lossless"] + multi),
        ("jpeg-ls-1", ["--compress", "jpeg-ls"]),
        ("jpeg-ls-3", ["--compress", "jpeg-ls"] + multi),
        ("jpeg-ls16-1", ["--compress", "jpeg-ls", "--bits", "16", "--bits-stored", "12"]),
        # Large enough that a decoder program is at work for a while.
        ("jpeg-ls16-large-2", ["--compress", "jpeg-ls", "--bits", "16", "--bits-stored", "12", "--rows", "1024",
                               "--columns", "1536", "--frames", "2"]),
        ("jpeg-ls-near-1", ["--compress", "jpeg-ls-near"]),
        ("jpeg-ls-near-3", ["--compress", "jpeg-ls-near"] + multi),
        ("rle-1", ["--compress", "rle"]),
        ("rle-3", ["--compress", "rle"] + multi),
        ("jpeg2000-1", ["--compress", "jpeg2000"]),
        ("jpeg2000-3", ["--compress", "jpeg2000"] + multi),
    ]
    # Random samples, so that a frame filed from the wrong place shows; the
    # large one a gradient, so that the archive's own file system holds
    # hundreds of them.
    made = [Template(name, size + options + ["--pattern", "gradient" if "large" in name else "random",
                                            "--seed", str(i + 1)])
            for i, (name, options) in enumerate(kinds)]
    # What a note names when it is the object's own fault: a cut frame is
    # refused by its reader or decoder, a lying header by what it lies about.
    cut = r"not decode|end-of-image|end of (the )?(stream|data|file|frame)|fragment|segment|runs|marker|premature|" \
          r"truncat|short"
    hostile = [
        ("cut-jpeg-ls", ["--compress", "jpeg-ls", "--frame-cut", "0.5"], "a cut frame", cut),
        ("cut-jpeg-baseline", ["--compress", "jpeg-baseline", "--frame-cut", "0.4"], "a cut frame", cut),
        ("cut-rle-3", ["--compress", "rle", "--frame-cut", "0.5"] + multi, "a cut frame", cut),
        ("lying-rows-jpeg-ls", ["--compress", "jpeg-ls", "--override", "0028,0010=US:4096"],
         "a header that lies about its rows", r"rows"),
        ("lying-frames-rle", ["--compress", "rle", "--override", "0028,0008=IS:40"] + multi,
         "a header that lies about its frames", r"frames"),
    ]
    made += [Template(name, size + options + ["--pattern", "random"], why, fault)
             for name, options, why, fault in hostile]
    return made


class Object:
    """One SOP instance: the file sent (copies of it share the instance),
    and every answer it had."""

    def __init__(self, number, template, path, sop):
        self.number = number
        self.template = template
        self.path = path
        self.sop = sop
        # (channel, time sent, answer, status, time answered): channel
        # "network" or "import", answer "success", "failure" or "none" (no
        # answer came), status the DIMSE status ("0xC000") where one came.
        self.answers = []
        self.lock = threading.Lock()

    def answer(self, channel, sent, value, status=None, answered=None):
        with self.lock:
            self.answers.append((channel, sent, value, status, sent if answered is None else answered))

    def values(self):
        with self.lock:
            return [a[2] for a in self.answers]

    def first_sent(self):
        times = [a[1] for a in self.answers]
        return min(times) if times else None

    def describe(self):
        return "object %d (%s, SOP %s, %s)" % (self.number, self.template.name, self.sop,
                                              os.path.basename(self.path))


def make_templates(folder, kinds):
    lines = []
    for i, kind in enumerate(kinds):
        kind.path = os.path.join(folder, kind.name + ".dcm")
        options = ["--out", kind.path, "--patient-id", "SOAK", "--study-uid", "1.2.826.0.1.3680043.9.7.1",
                   "--series-uid", "1.2.826.0.1.3680043.9.7.2", "--sop-uid", "1.2.826.0.1.3680043.9.7.3.%d" % i]
        lines.append(" ".join("'%s'" % o for o in options + kind.options))
    listing = os.path.join(folder, "templates.txt")
    with open(listing, "w") as out:
        out.write("\n".join(lines) + "\n")
    made = subprocess.run([PYTHON, GENERATOR, "--batch", listing], stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT, text=True)
    if made.returncode != 0:
        raise SetupError("the objects' generator failed:\n" + made.stdout)


def make_objects(folder, kinds, rng, count, seed):
    """`count` objects drawn from the kinds: patients, studies and series
    shared among them, so that filings meet in one series."""
    import pydicom
    objects = []
    root = "1.2.826.0.1.3680043.9.7.%d" % seed
    valid = [k for k in kinds if k.hostile is None]
    hostile = [k for k in kinds if k.hostile is not None]
    for number in range(count):
        kind = rng.choice(hostile) if rng.random() < 0.08 else rng.choice(valid)
        patient = rng.randrange(4)
        series = rng.randrange(3)
        ds = pydicom.dcmread(kind.path)
        sop = "%s.3.%d" % (root, number + 1)
        ds.SOPInstanceUID = sop
        ds.file_meta.MediaStorageSOPInstanceUID = sop
        ds.PatientID = "SOAK%d-%d" % (seed, patient)
        ds.PatientName = "Soak^Patient%d" % patient
        ds.StudyInstanceUID = "%s.1.%d" % (root, patient)
        ds.SeriesInstanceUID = "%s.2.%d.%d" % (root, patient, series)
        path = os.path.join(folder, "%04d.dcm" % (number + 1))
        ds.save_as(path, write_like_original=False)
        os.chmod(path, 0o644)
        objects.append(Object(number + 1, kind, path, sop))
    return objects


class SetupError(Exception):
    pass


# ---------------------------------------------------------------------------
# Processes


class Books:
    """What happened, for the report: faults by kind, breaches found while
    the soak ran."""

    def __init__(self, seed):
        self.seed = seed
        self.lock = threading.Lock()
        self.faults = []
        self.not_applied = Counter()
        self.breaches = []
        # Each end of a host that ran a service, as (moment, host, {name of a
        # received file in filing: its folder}): what was in ".filing" and
        # ".filing-again" once the host had ended, which is what its end cut
        # short.
        self.cuts = []
        self.start = time.monotonic()

    def now(self):
        return time.monotonic() - self.start

    def fault(self, kind, detail=""):
        with self.lock:
            # [start, kind, detail, end]: the end is the start's for a fault
            # of a moment, and is set when a fault that lasts is undone.
            entry = [self.now(), kind, detail, None]
            self.faults.append(entry)
            return entry

    def ended(self, entry):
        with self.lock:
            entry[3] = self.now()

    def write_timeline(self, path):
        """Every fault applied, in order, for reading a breach."""
        with self.lock, open(path, "w") as out:
            events = [(at, "%-15s %s%s" % (kind, detail, "" if end is None else " (undone at %.2f s)" % end))
                      for at, kind, detail, end in self.faults]
            events += [(at, "%-15s %s, %d received files in filing%s" % (
                "host-end", host, len(names), "".join(": %s" % ", ".join(
                    "%s in %s" % item for item in sorted(names.items())[:10]) if names else "")))
                for at, host, names in self.cuts]
            for at, text in sorted(events, key=lambda e: e[0]):
                out.write("%8.2f s  %s\n" % (at, text))

    def cut(self, host, names):
        with self.lock:
            self.cuts.append((self.now(), host, dict(names)))

    def skipped(self, kind, why):
        with self.lock:
            self.not_applied[(kind, why)] += 1

    def breach(self, text):
        with self.lock:
            self.breaches.append(text)
        log("BREACH (seed %d): %s" % (self.seed, text))

    def faults_since(self, when):
        """The faults in force at or after `when`: those that began after
        it, and those that lasted past it."""
        with self.lock:
            return [f for f in self.faults if when is not None and (f[0] if f[3] is None else f[3]) >= when]


def as_soak_user(command, soak_uid):
    if soak_uid is None:
        return command
    return ["setpriv", "--reuid=%d" % soak_uid, "--regid=%d" % soak_uid, "--clear-groups", "--"] + command


class Host:
    """A test host on the built library, speaking the hosts' line protocol
    (UStoreSvcHostProtocol.h)."""

    def __init__(self, name, program, library, folder, environment, soak_uid, books, on_end=None, preload=()):
        self.name = name
        self.books = books
        self.lines = []
        self.changed = threading.Condition()
        self.expected_end = False
        # Called once the process has ended, once, before kill() or
        # finish() return (or from the watcher, for an end of its own).
        self.on_end = on_end
        self.end_lock = threading.Lock()
        self.end_seen = False
        # Whether its service started (a start callback 0).
        self.served = False
        self.error_path = os.path.join(folder, name + ".err")
        self.out = open(os.path.join(folder, name + ".out"), "w")
        error = open(self.error_path, "w")
        # In a session of its own, as the second filer: a process group
        # that a shell leaves behind when it ends has its stopped processes
        # hung up, and a stop here is the schedule's.
        # Variables that only the host itself may have (a preload), given
        # by env after the change of user, so that no program before it
        # loads them.
        command = (["env"] + list(preload) if preload else []) + [program, library]
        self.process = subprocess.Popen(as_soak_user(command, soak_uid), cwd=folder,
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=error,
                                        env=environment, text=True, bufsize=1, start_new_session=True)
        error.close()
        self.pid = self.process.pid
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        for line in self.process.stdout:
            line = line.rstrip("\n")
            self.out.write(line + "\n")
            with self.changed:
                self.lines.append(line)
                self.changed.notify_all()
        with self.changed:
            self.lines.append(None)
            self.changed.notify_all()

    def send(self, command):
        try:
            self.process.stdin.write(command + "\n")
            self.process.stdin.flush()
            return True
        except (BrokenPipeError, ValueError, OSError):
            return False

    def wait_for(self, predicate, within=MUST_ANSWER_S):
        """The first line so far or to come that the predicate takes, or
        None when the host ended or the bound passed first."""
        deadline = time.monotonic() + within
        with self.changed:
            seen = 0
            while True:
                while seen < len(self.lines):
                    line = self.lines[seen]
                    seen += 1
                    if line is None:
                        return None
                    if predicate(line):
                        return line
                left = deadline - time.monotonic()
                if left <= 0:
                    return None
                self.changed.wait(left)

    def count(self, prefix):
        with self.changed:
            return sum(1 for line in self.lines if line is not None and line.startswith(prefix))

    def nth(self, prefix, n, within=MUST_ANSWER_S):
        """The n-th line (from 0) that starts with the prefix."""
        found = []

        def take(line):
            if line.startswith(prefix):
                found.append(line)
            return len(found) > n
        return self.wait_for(take, within)

    def ready(self):
        line = self.wait_for(lambda l: True, within=MUST_ANSWER_S)
        return line is not None and line.startswith("ready ")

    def start_service(self):
        """Starts the service with the local-database notice; the start
        callback's value, None when none came."""
        before = self.count("cb start ")
        if not self.send("start") or not self.send("notify"):
            return None
        line = self.nth("cb start ", before)
        value = int(line.split()[-1]) if line is not None else None
        if value == STARTED:
            self.served = True
        return value

    def call(self, command):
        marker = "%s-%f" % (self.name, time.monotonic())
        self.send(command)
        self.send("echo " + marker)
        return self.wait_for(lambda l: l.startswith("ret echo ") and l.endswith(" " + marker)) is not None

    def alive(self):
        return self.process.poll() is None

    def ended(self):
        """Tells the end once the process has ended (the caller waited for
        it)."""
        with self.end_lock:
            if self.end_seen:
                return
            self.end_seen = True
            if self.on_end is not None:
                self.on_end(self)

    def kill(self):
        self.expected_end = True
        try:
            os.kill(self.pid, signal.SIGCONT)
            os.kill(self.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        self.process.wait()
        self.ended()
        self.reader.join()
        self.out.close()

    def finish(self):
        """Ends the host at the end of its input; its exit status."""
        self.expected_end = True
        try:
            self.process.stdin.close()
        except OSError:
            pass
        try:
            status = self.process.wait(timeout=MUST_ANSWER_S)
        except subprocess.TimeoutExpired:
            self.process.kill()
            status = self.process.wait()
            self.books.breach("%s did not end within %d s of the end of its input" % (self.name, MUST_ANSWER_S))
        self.ended()
        self.reader.join()
        self.out.close()
        return status

    def error_output(self):
        try:
            with open(self.error_path, errors="replace") as f:
                return f.read()
        except OSError:
            return ""


def sanitizer_report(text):
    at = text.find("Sanitizer")
    return "" if at < 0 else text[max(0, at - 300):at + 4000]


def decoder_programs(pid):
    """The JPEG-LS decoder programs the host runs now."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as f:
                stat = f.read()
            ppid = int(stat[stat.rindex(")") + 2:].split()[1])
            if ppid == pid and "jpegls" in stat[stat.index("(") + 1:stat.rindex(")")]:
                found.append(int(entry))
        except (OSError, ValueError):
            continue
    return found


def fiu_command(prefix, pid, command, alive, within=MUST_ANSWER_S):
    """Sends one command to libfiu's remote control in the process (its named
    pipes <prefix>-<pid>.in and .out) and returns the answer: "0" done, "-1"
    refused. None when the process ended, or the bound passed, first."""
    base = "%s-%d" % (prefix, pid)
    deadline = time.monotonic() + within
    reply = None
    # The answer's pipe is opened first and without waiting: the control
    # thread opens it for writing once it has read the command.
    while reply is None:
        try:
            reply = os.open(base + ".out", os.O_RDONLY | os.O_NONBLOCK)
        except FileNotFoundError:
            if not alive() or time.monotonic() > deadline:
                return None
            time.sleep(0.01)
    try:
        # The control thread opens its command pipe again after each
        # command: until it has, there is no reader to write to.
        while True:
            try:
                ask = os.open(base + ".in", os.O_WRONLY | os.O_NONBLOCK)
                break
            except OSError as error:
                if error.errno not in (errno.ENXIO, errno.ENOENT) or not alive() or time.monotonic() > deadline:
                    return None
                time.sleep(0.01)
        try:
            os.write(ask, (command + "\n").encode())
        finally:
            os.close(ask)
        answer = b""
        while not answer.endswith(b"\n"):
            if not alive() or time.monotonic() > deadline:
                return None
            readable, _, _ = select.select([reply], [], [], 0.2)
            if readable:
                got = os.read(reply, 64)
                if not got:
                    break
                answer += got
        return answer.decode().strip()
    finally:
        os.close(reply)


# ---------------------------------------------------------------------------
# The soak


class Soak:
    def __init__(self, args, seed, work, soak_uid, mounted, programs):
        self.args = args
        self.seed = seed
        self.work = work
        self.soak_uid = soak_uid
        self.mounted = mounted
        self.rng = random.Random(seed)
        self.books = Books(seed)
        # The soak's own copies of the programs and shared objects.
        self.bin = programs
        self.decoder = os.path.join(programs, DECODER)
        self.sanitised = "ZUF_SANITIZE:BOOL=ON" in read_text(os.path.join(args.build, "CMakeCache.txt"))
        self.folder = os.path.join(work, "host")
        self.landing = os.path.join(work, "landing")
        self.db = os.path.join(work, "db")
        self.rejected = os.path.join(work, "Rejected")
        self.port = free_port()
        self.host = None
        self.host_lock = threading.RLock()
        self.hosts_made = 0
        self.second = None
        self.filer = None
        self.filer_expected_end = False
        self.filer_end_told = False
        self.filer_lock = threading.Lock()
        # Landing folders the soak moved away (removed or renamed) whose
        # files it has not put back yet, and the names of the files it put
        # back (which no running service is told of).
        self.moved_landings = []
        self.put_back = set()
        self.moves = 0
        # The hosts run under libfiu's preloads where the schedule fails
        # their calls; each host's remote control has its named pipes here.
        self.under_fiu = False
        self.fiu_prefix = os.path.join(work, "fiu", "host")
        # No association begins before this moment (time.monotonic()); how
        # many are under way.
        self.sends_changed = threading.Condition()
        self.quiet_until = 0.0
        self.in_flight = 0
        # Every answer of the network, as (sent, answered, value, status),
        # for the faults that wait for the service to answer again.
        self.answered = []
        self.answers_changed = threading.Condition()
        self.senders_left = 0
        # The image hold: asked of the importer, taken by the second filer.
        self.hold_changed = threading.Condition()
        self.hold_asked = False
        self.holding = None
        self.importer_done = False

    # -- set-up

    def write_settings(self):
        os.makedirs(self.folder)
        for name in ("pattemp", "log", "dcmlog", "filertemp", "objects", "imports", "templates", "fiu"):
            os.makedirs(os.path.join(self.work, name))
        if not os.path.isdir(self.db):
            os.makedirs(self.db)
        os.symlink(os.path.join(self.bin, "libStoreSvc.so"), os.path.join(self.folder, "libStoreSvc.so"))
        self.write_network_settings()
        keys = {"DICOMStorageSCPPath": self.landing, "DICOMLogPath": os.path.join(self.work, "dcmlog"),
                "DICOMLogLevel": "2", "ProductName": "Velmora", "DcmPatTempDir": os.path.join(self.work, "pattemp"),
                "PatientDBPath": self.db, "SystemLogDir": os.path.join(self.work, "log"),
                "LOG_Config_Zuvavir": os.path.join(self.work, "log")}
        with open(os.path.join(self.folder, "envconfig.ini"), "w") as out:
            out.write("[CONFIG]\r\n" + "".join("%s=%s\r\n" % kv for kv in sorted(keys.items())))
        with open(os.path.join(self.work, "filer.ini"), "w") as out:
            out.write("[CONFIG]\nPatientDBPath=%s\nDcmPatTempDir=%s\n" % (self.db, os.path.join(self.work, "filertemp")))
        if self.soak_uid is not None:
            for root, dirs, files in os.walk(self.work):
                for name in dirs + files:
                    os.lchown(os.path.join(root, name), self.soak_uid, self.soak_uid)
            os.chown(self.work, self.soak_uid, self.soak_uid)

    def write_network_settings(self, port=None):
        """dicom.ini with the port (the service's own by default), read at
        each start and restart."""
        path = os.path.join(self.folder, "dicom.ini")
        with open(path + ".new", "w") as out:
            out.write("[Local]\r\nPort=%d\r\nTimeout=5\r\n[Log]\r\nFolder=%s\r\n" %
                      (self.port if port is None else port, os.path.join(self.work, "dcmlog")))
        if self.soak_uid is not None:
            os.chown(path + ".new", self.soak_uid, self.soak_uid)
        os.rename(path + ".new", path)

    def preload(self):
        """What a host runs with under libfiu, as fiu-run -x starts a
        program, but with no failure point enabled (the soak enables them
        through the named pipes; libfiu's parse of FIU_ENABLE keeps a copy
        that the leak checker reports). Given to the host alone: setpriv
        under the preload would make the host's named pipes first, as root,
        and the host's remote control could make none."""
        if not self.under_fiu:
            return ()
        return ("LD_PRELOAD=" + " ".join(FIU_PRELOADS), "FIU_CTRL_FIFO=" + self.fiu_prefix)

    def environment(self):
        env = dict(os.environ)
        env.pop("FIU_ENABLE", None)
        # The copies, before the build's own folder that the programs name.
        env["LD_LIBRARY_PATH"] = self.bin
        env["VELMORA_DICOM_INI"] = os.path.join(self.folder, "dicom.ini")
        env["TCP_NODELAY"] = "1"
        env["HOME"] = self.folder
        env.setdefault("ASAN_OPTIONS", "detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0")
        env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1")
        if self.sanitised:
            # The undefined-behaviour checker reads a vtable it has not met
            # yet through a pipe of its own: at a descriptor limit the
            # service has used up, the pipe fails and the checker reports
            # the object as one of no type, and ends the host. Its vptr
            # check is left out here (the test programs keep it).
            suppressions = os.path.join(self.work, "ubsan-suppressions.txt")
            with open(suppressions, "w") as out:
                out.write("vptr:*\nvptr_check:*\n")
            os.chmod(suppressions, 0o644)
            env["UBSAN_OPTIONS"] += ":suppressions=" + suppressions
        return env

    def new_host(self, role):
        self.hosts_made += 1
        name = "%s-%d" % (role, self.hosts_made)
        host = Host(name, os.path.join(self.bin, "StoreSvcPlainHost"), os.path.join(self.folder, "libStoreSvc.so"),
                    self.folder, self.environment(), self.soak_uid, self.books, self.host_ended, self.preload())
        if not host.ready():
            self.books.breach("%s did not load the library:\n%s" % (name, host.error_output()[-2000:]))
            return None
        watcher = threading.Thread(target=self.watch_host, args=(host,), daemon=True)
        watcher.start()
        return host

    def host_ended(self, host):
        """What the end of a host whose service ran cut short: the received
        files in filing once it has ended (no other host runs a service on
        the folder meanwhile: the faults that start one end this one
        first)."""
        if host.served:
            self.books.cut(host.name, self.files_in_filing())

    def files_in_filing(self):
        """{name: ".filing" or ".filing-again"} of the received files in a
        folder of either name, wherever it lies."""
        return {os.path.basename(path): os.path.basename(os.path.dirname(path))
                for path in self.waiting_files()
                if os.path.basename(os.path.dirname(path)) in (".filing", ".filing-again")}

    def watch_host(self, host):
        status = host.process.wait()
        host.ended()
        if not host.expected_end:
            self.books.breach("%s ended on its own, status %d, at %.1f s:\n%s" %
                              (host.name, status, self.books.now(), host.error_output()[-3000:]))

    def start_main_host(self):
        host = self.new_host("host")
        if host is None:
            return False
        value = host.start_service()
        if value != STARTED:
            self.books.breach("%s's service did not start: start callback %s" % (host.name, value))
            host.kill()
            return False
        with self.host_lock:
            self.host = host
        return True

    # -- the load

    def sender(self, slot, batches, start, deadline):
        """One association after another, each at its batch's moment:
        dcmsend with the batch's objects; what was not answered is sent
        again half a second later by this slot."""
        try:
            self.send_batches(slot, batches, start, deadline)
        finally:
            with self.answers_changed:
                self.senders_left -= 1
                self.answers_changed.notify_all()

    def send_batches(self, slot, batches, start, deadline):
        queue = list(batches)
        round_ = 0
        while queue and time.monotonic() < deadline:
            when, batch = queue.pop(0)
            wait = start + when - time.monotonic()
            if wait > 0:
                time.sleep(wait)
            round_ += 1
            report = os.path.join(self.work, "send-%d-%d.txt" % (slot, round_))
            self.begin_send()
            try:
                sent = self.books.now()
                command = ["dcmsend", "-dn", "-aec", AE_TITLE, "--no-halt", "--no-uid-checks", "--create-report-file",
                           report, "127.0.0.1", str(self.port)] + [o.path for o in batch]
                subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                answered = self.books.now()
            finally:
                self.end_send()
            answers = parse_dcmsend_report(report)
            if os.path.exists(report):
                os.unlink(report)
            again = []
            for o in batch:
                value, status = answers.get(o.path, ("none", None))
                o.answer("network", sent, value, status, answered)
                with self.answers_changed:
                    self.answered.append((sent, answered, value, status))
                    self.answers_changed.notify_all()
                if value == "none":
                    again.append(o)
            if again:
                queue.append((time.monotonic() - start + 0.5, again))
                queue.sort(key=lambda batch: batch[0])

    def begin_send(self):
        """Waits out a quiet the schedule asked for, then counts an
        association under way."""
        with self.sends_changed:
            while time.monotonic() < self.quiet_until:
                self.sends_changed.wait(min(self.quiet_until - time.monotonic(), 1.0))
            self.in_flight += 1

    def end_send(self):
        with self.sends_changed:
            self.in_flight -= 1
            self.sends_changed.notify_all()

    def hush(self):
        """No association begins until quiet_for() says when; returns once
        none is under way (false when one still is after the bound)."""
        deadline = time.monotonic() + MUST_ANSWER_S
        with self.sends_changed:
            self.quiet_until = float("inf")
            while self.in_flight > 0 and time.monotonic() < deadline:
                self.sends_changed.wait(deadline - time.monotonic())
            return self.in_flight == 0

    def quiet_for(self, seconds):
        """Associations begin again `seconds` from now."""
        with self.sends_changed:
            self.quiet_until = time.monotonic() + seconds
            self.sends_changed.notify_all()

    def importer(self, imports, start, deadline):
        """The second filer's imports, one after another, each at its
        moment; one asked for by the image hold stops the filer holding its
        image."""
        try:
            for number, (when, o) in enumerate(imports):
                wait = start + when - time.monotonic()
                if wait > 0:
                    time.sleep(wait)
                if time.monotonic() >= deadline or not self.filer_alive():
                    break
                copy = os.path.join(self.work, "imports", "%04d-%d.dcm" % (o.number, number))
                shutil.copyfile(o.path, copy)
                os.chmod(copy, 0o644)
                with self.hold_changed:
                    hold = self.hold_asked and self.holding is None
                sent = self.books.now()
                answer = self.file_by_filer(copy, o if hold else None)
                o.answer("import", sent, answer, None, self.books.now())
                o.import_copies.append(copy)
        finally:
            with self.hold_changed:
                self.importer_done = True
                self.hold_changed.notify_all()

    def file_by_filer(self, path, hold=None):
        """The second filer's answer for the path; with `hold` (its object),
        the filing stops the filer once it holds the image, and the answer
        comes once it is continued."""
        filer = self.filer
        try:
            filer.stdin.write(("hold " if hold is not None else "") + path + "\n")
            filer.stdin.flush()
            line = filer.stdout.readline()
            if hold is not None and line.startswith("holding "):
                with self.hold_changed:
                    self.holding = hold
                    self.hold_changed.notify_all()
                line = filer.stdout.readline()
        except (OSError, ValueError):
            # Its input is gone: it has ended, or is ending.
            line = ""
        if line.startswith("filed "):
            return "success"
        if line.startswith("refused "):
            return "failure"
        if line:
            self.books.breach("the second filer answered %r for %s" % (line.strip(), path))
        else:
            # The end of its output: it has ended (filer_ended waits for it).
            self.filer_ended()
        return "none"

    def start_filer(self):
        command = as_soak_user([os.path.join(self.bin, "StoreSvcSoakFiler"), os.path.join(self.work, "filer.ini")],
                               self.soak_uid)
        self.filer_err = open(os.path.join(self.work, "filer.err"), "w")
        # In a session of its own: stopped for minutes, it would be hung up
        # (SIGHUP) when a shell that started the soak in the background ends
        # and leaves the soak's process group without a parent outside it.
        self.filer = subprocess.Popen(command, cwd=self.work, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                      stderr=self.filer_err, env=self.environment(), text=True, bufsize=1,
                                      start_new_session=True)
        if self.filer.stdout.readline().strip() != "ready":
            raise SetupError("the second filer did not start:\n" + read_text(os.path.join(self.work, "filer.err")))
        threading.Thread(target=self.watch_filer, daemon=True).start()

    def filer_alive(self):
        return self.filer is not None and self.filer.poll() is None

    def watch_filer(self):
        self.filer.wait()
        self.filer_ended()

    def filer_ended(self):
        """A second filer that ended before the end of its input is a
        breach, told once, with its status; the soak goes on without it."""
        try:
            self.filer.wait(timeout=MUST_ANSWER_S)
        except subprocess.TimeoutExpired:
            self.books.breach("the second filer closed its output and did not end within %d s" % MUST_ANSWER_S)
            self.filer.kill()
            self.filer.wait()
        with self.filer_lock:
            if self.filer_expected_end or self.filer_end_told:
                return
            self.filer_end_told = True
        self.books.breach("the second filer (StoreSvcSoakFiler, pid %d) ended on its own, status %d, at %.1f s:\n%s" %
                          (self.filer.pid, self.filer.returncode, self.books.now(),
                           read_text(os.path.join(self.work, "filer.err"))[-3000:]))

    def end_filer(self):
        """Ends the second filer at the end of its input; a status other
        than 0 is a breach (one that ended before was told already)."""
        with self.filer_lock:
            told = self.filer_end_told
            self.filer_expected_end = True
        try:
            self.filer.stdin.close()
        except OSError:
            pass
        try:
            status = self.filer.wait(timeout=MUST_ANSWER_S)
        except subprocess.TimeoutExpired:
            self.filer.kill()
            status = self.filer.wait()
            self.books.breach("the second filer did not end within %d s of the end of its input" % MUST_ANSWER_S)
        if status != 0 and not told:
            self.books.breach("the second filer ended with status %d:\n%s" %
                              (status, read_text(os.path.join(self.work, "filer.err"))[-3000:]))

    # -- the faults

    # The kinds of fault, their weights, and the forms each takes.
    KINDS = [("host-kill", 3, None), ("host-stop", 2, None), ("decoder-stop", 2, None), ("filer-stop", 2, None),
             ("decoder-kill", 3, None), ("second-host", 2, None), ("process-limit", 2, None),
             ("address-space", 2, None), ("disk-full", 2, None),
             # The host's descriptors lowered to those it has open and so
             # many more.
             ("descriptors", 2, [4, 12, 40]),
             ("decoder-program", 3, ["moved away", "not executable", "written over"]),
             # Removed or renamed, and put back; or renamed away (an empty
             # one made again at once) and left so, with no object sent for
             # a while, or with the host killed right after.
             ("landing-folder", 2, ["removed", "renamed", "renamed away", "renamed away with a host kill"]),
             ("port-held", 2, ["at a start", "at a restart"]),
             # The host's calls of one kind failed for a while, as it runs
             # or from its start on (the host killed and started again
             # under the fault); the errno and the share of calls failed
             # are drawn too.
             ("syscall", 3, list(SYSCALLS) + ["%s at a start" % call for call in SYSCALLS])]

    def draw_schedule(self, seconds, only=None):
        """(moment, kind, length, form) of each fault, in order; one image
        hold in the first part of the soak, for minutes where the soak is
        that long (for its own length where it is shorter). `only` names
        the kinds drawn ("kind", or "kind:form" for that form alone), all
        where it is None. A syscall fault's form is (call, errno name,
        share of calls failed)."""
        wanted = parse_kinds(only)
        chosen = [k for k in self.KINDS if wanted is None or k[0] in wanted]
        names = [k for k, _, _ in chosen]
        weights = [w for _, w, _ in chosen]
        forms = {k: f and [form for form in f if wanted is None or not wanted[k] or form in wanted[k]]
                 for k, _, f in chosen}
        schedule = []
        at = 1.5
        while True:
            at += self.rng.uniform(0.5, 3.0)
            if at >= seconds - 1 or not names:
                break
            kind = self.rng.choices(names, weights)[0]
            length = self.rng.uniform(0.3, 2.5)
            # Some stops outlast the association's timeout and the decoder
            # program's answer.
            if kind.endswith("-stop") and self.rng.random() < 0.3:
                length = self.rng.uniform(4.0, 10.0)
            form = self.rng.choice(forms[kind]) if forms[kind] else None
            if kind == "syscall":
                length = self.rng.uniform(*SYSCALL_SECONDS)
                form = (form, self.rng.choice(SYSCALL_ERRNOS), self.rng.choice([1.0, 0.5, 0.1]))
                if form[0].partition(" at ")[0] in SYSCALL_WITHIN:
                    form = form[:2] + (1.0,)
            schedule.append((at, kind, length, form))
            # The faults run one after another: the next of these long ones
            # comes after it.
            if kind == "syscall":
                at += length
            elif form == "renamed away":
                at += QUIET_S
        hold_at = self.rng.uniform(0.1, 0.3) * seconds
        hold_for = min(self.rng.uniform(60.0, 180.0), max(60.0, seconds - hold_at))
        if wanted is None or "image-hold" in wanted:
            schedule.append((hold_at, "image-hold", hold_for, None))
        schedule.sort(key=lambda fault: fault[0])
        return schedule

    def faults(self, schedule, start, deadline=None):
        for at, kind, length, form in schedule:
            delay = start + at - time.monotonic()
            if delay > 0:
                time.sleep(delay)
            # A fault before it that lasted long (a quiet kept until what a
            # renamed folder held had gone) leaves the rest to a soak whose
            # load has ended: they would meet nothing.
            if deadline is not None and time.monotonic() > deadline:
                self.books.skipped(kind, "the soak's length had passed")
                continue
            if kind == "image-hold":
                # It lasts minutes, beside the other faults.
                self.hold_thread = threading.Thread(target=self.image_hold, args=(length,), name="image-hold")
                self.hold_thread.start()
                continue
            try:
                self.apply(kind, length, form)
            except Exception as error:  # a fault the soak could not apply is no breach
                self.books.skipped(kind, "failed: %s" % error)

    def apply(self, kind, length, form=None):
        with self.host_lock:
            host = self.host
        if host is None or not host.alive():
            self.books.skipped(kind, "no host up")
            return
        if kind == "host-kill":
            self.books.fault(kind)
            with self.host_lock:
                self.end_second()
                host.kill()
                self.host = None
                time.sleep(min(length, 1.0))
                # A host that does not start is a breach of its own; the
                # next faults find no host up, and the last start tries again.
                self.start_main_host()
        elif kind == "host-stop":
            self.stop_for(kind, [host.pid], length)
        elif kind == "decoder-stop" or kind == "decoder-kill":
            pids = []
            deadline = time.monotonic() + 3.0
            while not pids and time.monotonic() < deadline:
                pids = self.decoders(host)
                if not pids:
                    time.sleep(0.01)
            if not pids:
                self.books.skipped(kind, "no decoder program running")
                return
            pids = [self.rng.choice(pids)] if len(pids) > 1 else pids
            if kind == "decoder-stop":
                self.stop_for(kind, pids, length)
            else:
                self.books.fault(kind, "pid %d" % pids[0])
                try:
                    os.kill(pids[0], signal.SIGKILL)
                except ProcessLookupError:
                    pass
        elif kind == "filer-stop":
            with self.hold_changed:
                holding = self.holding is not None
            if holding:
                # Its continuation would end the image hold.
                self.books.skipped(kind, "the second filer holds an image, stopped")
                return
            if not self.filer_alive():
                self.books.skipped(kind, "the second filer has ended")
                return
            self.stop_for(kind, [self.filer.pid], length)
        elif kind == "second-host":
            with self.host_lock:
                entry = self.books.fault(kind)
                if not self.second_start(host, ""):
                    self.books.ended(entry)
                    return
            time.sleep(length)
            with self.host_lock:
                self.end_second()
            self.books.ended(entry)
        elif kind == "process-limit":
            before = soft_limit(host.pid, "Max processes")
            entry = self.books.fault(kind, "RLIMIT_NPROC 1 for %.1f s" % length)
            self.set_soft_limit(host.pid, "nproc", "1")
            time.sleep(length)
            self.set_soft_limit(host.pid, "nproc", before)
            self.books.ended(entry)
        elif kind == "address-space":
            if self.sanitised:
                self.books.skipped(kind, "a sanitised build's shadow memory fits under no bound")
                return
            before = soft_limit(host.pid, "Max address space")
            bound = address_space(host.pid) + self.rng.choice([0, 16, 64]) * 1024 * 1024
            entry = self.books.fault(kind, "RLIMIT_AS %d MB for %.1f s" % (bound >> 20, length))
            self.set_soft_limit(host.pid, "as", str(bound))
            time.sleep(length)
            self.set_soft_limit(host.pid, "as", before)
            self.books.ended(entry)
        elif kind == "disk-full":
            if not self.mounted:
                self.books.skipped(kind, "the archive has no file system of its own here")
                return
            filler = os.path.join(self.db, "soak-filler")
            entry = self.books.fault(kind, "for %.1f s" % length)
            fill(filler)
            time.sleep(length)
            os.unlink(filler)
            self.books.ended(entry)
        elif kind == "descriptors":
            before = soft_limit(host.pid, "Max open files")
            bound = open_descriptors(host.pid) + form
            entry = self.books.fault(kind, "RLIMIT_NOFILE %d (those open and %d more) for %.1f s" % (bound, form, length))
            self.set_soft_limit(host.pid, "nofile", str(bound))
            time.sleep(length)
            self.set_soft_limit(host.pid, "nofile", before)
            self.books.ended(entry)
        elif kind == "decoder-program":
            self.decoder_program(host, length, form)
        elif kind == "landing-folder":
            self.landing_folder(host, length, form)
        elif kind == "port-held" and form == "at a start":
            self.port_held_at_start(host, length)
        elif kind == "port-held":
            self.port_held_at_restart(host, length)
        elif kind == "syscall":
            self.syscall(host, length, form)

    def decoders(self, host):
        """The JPEG-LS decoder programs the host and the second filer run."""
        return decoder_programs(host.pid) + (decoder_programs(self.filer.pid) if self.filer_alive() else [])

    def decoder_program(self, host, length, form):
        """The decoder program moved away, made not executable, or written
        over as an update writes it (a new file in its place, open for
        writing while it is written: a start meets "Text file busy"), then
        put back; the programs running end first, so that the next frame
        needs a new one."""
        program = self.decoder
        entry = self.books.fault("decoder-program", "%s for %.1f s" % (form, length))
        busy = None
        if form == "moved away":
            os.rename(program, program + ".away")
        elif form == "not executable":
            os.chmod(program, 0o644)
        else:
            with open(program, "rb") as f:
                data = f.read()
            fresh = program + ".new"
            busy = os.open(fresh, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o755)
            os.fchmod(busy, 0o755)
            written = 0
            while written < len(data):
                written += os.write(busy, data[written:])
            os.rename(fresh, program)
        try:
            for pid in self.decoders(host):
                try:
                    os.kill(pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
            time.sleep(length)
        finally:
            if form == "moved away":
                os.rename(program + ".away", program)
            elif form == "not executable":
                os.chmod(program, 0o755)
            else:
                os.close(busy)
            self.books.ended(entry)

    # -- the landing folder

    def landing_folder(self, host, length, form):
        """The landing folder removed or renamed while the service runs:
        objects land meanwhile, then a second start on the same settings
        must find the folder held; then the folder is as it was (its files
        put back where the service made it again)."""
        if form.startswith("renamed away"):
            self.landing_renamed_away(host, length, form != "renamed away")
            return
        self.moves += 1
        moved = os.path.join(self.work, "landing-%s-%d" % ("removed" if form == "removed" else "renamed", self.moves))
        since = self.books.now()
        entry = self.books.fault("landing-folder", "%s for %.1f s" % (form, length))
        with self.host_lock:
            os.rename(self.landing, moved)
            self.moved_landings.append(moved)
        if form == "removed":
            # Removed outright where it holds no file; a file it holds stays
            # out of the service's sight, to be put back.
            remove_empty_folders(moved)
            if not os.path.exists(moved):
                with self.host_lock:
                    self.moved_landings.remove(moved)
                entry[2] += " (it held no file)"
        time.sleep(length)
        # The service answers an object sent after the folder went, landing
        # it (into the folder made again, which it holds then); a second
        # start before any landing would only find the folder free.
        landed = self.await_landing_after(since)
        if landed == "none":
            self.books.breach("no association sent after the landing folder was %s (at %.1f s) was answered within %d s"
                              % (form, since, MUST_ANSWER_S))
        elif landed == "no load":
            self.books.skipped("landing-folder", "no object landed after it: no second start")
        with self.host_lock:
            if landed == "landed" and self.host is host and host.alive():
                self.second_start(host, " after its landing folder was %s" % form)
                self.end_second()
            self.put_landing_back(moved)
        self.books.ended(entry)

    def landing_renamed_away(self, host, length, kill):
        """The landing folder renamed away (landing.away-<n>) and an empty one
        made under its name at once, then left so: with no object sent for
        QUIET_S (a second start on the same settings halfway, judged by what
        is true then), and longer until what the renamed folder held has
        gone from it; or with the host killed right after and started
        again. What the folder held is the service's to file: the soak puts
        nothing back."""
        self.moves += 1
        away = os.path.join(self.work, "landing.away-%d" % self.moves)
        with self.host_lock:
            if kill:
                self.end_second()
            elif not self.hush():
                self.quiet_for(0)
                self.books.skipped("landing-folder", "an association did not end within %d s: no quiet" %
                                   MUST_ANSWER_S)
                return
            entry = self.books.fault("landing-folder", "renamed away to %s, an empty one made again, %s" % (
                os.path.basename(away), "the host killed right after" if kill else
                "no object sent for %.0f s" % QUIET_S))
            try:
                os.rename(self.landing, away)
                self.make_service_folder(self.landing)
            except BaseException:
                if not kill:
                    self.quiet_for(0)
                raise
            if kill:
                host.kill()
                self.host = None
                time.sleep(min(length, 1.0))
                self.start_main_host()
                self.books.ended(entry)
                return
        began = time.monotonic()
        try:
            time.sleep(QUIET_S / 2)
            with self.host_lock:
                if self.host is host and host.alive():
                    self.second_start(host, " after its landing folder was renamed away, with no object sent since")
                    self.end_second()
            time.sleep(max(0.0, QUIET_S - (time.monotonic() - began)))
            # What the renamed folder held is filed, or brought along to be,
            # with no object to make the service look: the quiet lasts until
            # it has gone, or nothing moved for the bound.
            if self.host is host and host.alive():
                self.await_gone(away, host)
        finally:
            self.quiet_for(0)
            self.books.ended(entry)

    def await_gone(self, folder, host):
        """Until the folder holds no received file (but partial ones), or none
        moved for the bound (a breach) or the host ended."""
        top = os.path.abspath(folder) + os.sep
        last, since = None, time.monotonic()
        while host.alive():
            left = [path for path in self.waiting_files()
                    if path.startswith(top) and ".incoming" not in path.split(os.sep)]
            if not left:
                return
            if left != last:
                last, since = left, time.monotonic()
            elif time.monotonic() - since > MUST_ANSWER_S:
                for text in left_by_object(left, self.objects, self.books, self.work):
                    self.books.breach("received files still wait in %s, renamed away from under %s with no object "
                                      "sent since, untouched for %d s: %s" %
                                      (os.path.basename(folder), host.name, MUST_ANSWER_S, text))
                return
            time.sleep(0.2)

    def second_start(self, host, when):
        """A second host on the same settings, started while `host` serves
        (the caller holds host_lock): its start's answer judged by what is
        true as it starts. False when no second host could be had."""
        second = self.new_host("second")
        if second is None:
            return False
        self.second = second
        before = Sight.take(self.landing, host.pid, self.port, self.db)
        value = second.start_service()
        after = Sight.take(self.landing, host.pid, self.port, self.db)
        wrong = judge_second_start(value, host.pid, second.pid, before, after)
        if wrong is not None:
            self.books.breach("a second host on the same settings (%s), started while %s served%s, %s" %
                              (second.name, host.name, when, wrong))
        return True

    def put_landing_back(self, moved, everything=False):
        """The files of a landing folder the soak moved away go back: the
        folder itself where its name is free, else each file to its place in
        the folder there now (but for those still being received, which stay
        until `everything`)."""
        if moved not in self.moved_landings:
            if not os.path.isdir(self.landing):
                self.make_service_folder(self.landing)
            return
        if not os.path.lexists(self.landing):
            names = {name for _, _, files in os.walk(moved) for name in files}
            try:
                os.rename(moved, self.landing)
                self.moved_landings.remove(moved)
                self.put_back |= names
                return
            except FileNotFoundError:
                pass
        # The service may move these files itself meanwhile (taking what the
        # folder it held holds along into the one it made again): a file
        # gone from under the soak is its.
        for root, _, files in os.walk(moved):
            rel = os.path.relpath(root, moved)
            if rel.split(os.sep)[0] == ".incoming" and not everything:
                continue
            for name in files:
                target = os.path.normpath(os.path.join(self.landing, rel, name))
                try:
                    self.make_service_folder(os.path.dirname(target))
                    if not os.path.lexists(target):
                        os.rename(os.path.join(root, name), target)
                        self.put_back.add(name)
                except FileNotFoundError:
                    pass
        remove_empty_folders(moved)
        if not os.path.exists(moved):
            self.moved_landings.remove(moved)

    def make_service_folder(self, folder):
        if os.path.isdir(folder):
            return
        self.make_service_folder(os.path.dirname(folder))
        try:
            os.mkdir(folder, 0o700)
        except FileExistsError:
            return
        if self.soak_uid is not None:
            os.chown(folder, self.soak_uid, self.soak_uid)

    def await_landing_after(self, since):
        """Until an object of an association sent after `since` has an
        answer that only a landing gives (stored, or out of resources; not
        a refusal at negotiation or for its bytes, which come before the
        landing): "landed"; "no load" when the senders are done first,
        "none" when none came for the bound."""
        deadline = time.monotonic() + MUST_ANSWER_S
        with self.answers_changed:
            while True:
                if any(sent >= since and status is not None and (status == "0x0000" or status.upper().startswith("0XA7"))
                       for sent, _, _, status in self.answered):
                    return "landed"
                if self.senders_left == 0:
                    return "no load"
                left = deadline - time.monotonic()
                if left <= 0:
                    return "none"
                self.answers_changed.wait(left)

    # -- the port

    def port_held_at_start(self, host, length):
        """The host killed, and started again while another program listens
        on its port: the start must answer that the port cannot be had and
        touch nothing; once the port is free, a start serves."""
        with self.host_lock:
            self.end_second()
            entry = self.books.fault("port-held", "at a start, port %d for %.1f s" % (self.port, length))
            host.kill()
            self.host = None
            holder = PortHolder(self.port)
            try:
                new = self.new_host("host")
                if new is None:
                    return
                before = landing_listing(self.landing)
                value = new.start_service()
                if value == STARTED:
                    self.books.breach("%s started its service (start callback 0) while another program listened on "
                                      "its port %d" % (new.name, self.port))
                    self.host = new
                    return
                if value != PORT_NOT_HAD:
                    self.books.breach("%s, started while another program listened on its port %d, had start callback "
                                      "%s, not %d (port cannot be had)" % (new.name, self.port, value, PORT_NOT_HAD))
                elif landing_listing(self.landing) != before:
                    self.books.breach("%s's start, which could not have its port, changed the landing folder" %
                                      new.name)
                time.sleep(length)
            finally:
                holder.close()
            value = new.start_service()
            if value != STARTED:
                self.books.breach("%s's service did not start once its port %d was free: start callback %s" %
                                  (new.name, self.port, value))
                new.kill()
            else:
                self.host = new
            self.books.ended(entry)

    def port_held_at_restart(self, host, length):
        """A restart onto a port another program listens on (the service
        says it does not listen, and files meanwhile), then a restart once
        that port is free: the service listens there."""
        other = free_port()
        holder = PortHolder(other)
        entry = self.books.fault("port-held", "at a restart onto port %d for %.1f s" % (other, length))
        try:
            self.write_network_settings(other)
            mark = self.log_mark()
            host.call("restart")
            if not self.await_log("does not listen on port %d" % other, mark, host):
                self.books.breach("%s, restarted onto port %d that another program listened on, did not say it does "
                                  "not listen" % (host.name, other))
            time.sleep(length)
        finally:
            holder.close()
        self.port = other
        host.call("restart")
        if not await_listening(other, host):
            self.books.breach("%s, restarted onto port %d once it was free, did not listen on it" % (host.name, other))
        self.books.ended(entry)

    # -- the system calls

    def syscall(self, host, length, form):
        """The host's calls of one kind failed, each with the errno and by
        the share drawn, for `length` s, then lifted: as the host runs, or
        from its start on (the host killed and started again under the
        fault; a start the fault makes fail must say so, and start once the
        fault is lifted)."""
        name, errno_name, share = form
        call, _, moment = name.partition(" at ")
        if not self.under_fiu:
            self.books.skipped("syscall", "libfiu's preloads are not installed (%s)" % ", ".join(FIU_PRELOADS))
            return
        detail = "%s failing with %s, %g of the calls, %sfor %.1f s" % (
            call, errno_name, share, "from a start on, " if moment else "", length)
        if not moment:
            entry = self.books.fault("syscall", detail)
            try:
                self.fail_calls(host, call, errno_name, share)
                time.sleep(length)
            finally:
                self.lift_calls(host, call)
                self.books.ended(entry)
            return
        with self.host_lock:
            self.end_second()
            # Killed, where it comes within a few seconds, with a filing under
            # way, so that the start under the fault has one to finish.
            deadline = time.monotonic() + 5.0
            while not self.files_in_filing() and time.monotonic() < deadline and host.alive():
                time.sleep(0.05)
            entry = self.books.fault("syscall", detail)
            host.kill()
            self.host = None
            new = self.new_host("host")
            if new is None:
                self.books.ended(entry)
                return
            began = time.monotonic()
            try:
                self.fail_calls(new, call, errno_name, share)
                value = new.start_service()
                if value == STARTED:
                    self.host = new
                else:
                    entry[2] += "; its start answered %s" % value
                    holders = folder_holders(self.landing)
                    if value == FOLDER_HELD and not (holders or set()) - {new.pid}:
                        self.books.breach("%s, started while its %s calls failed, answered %d (landing folder held) "
                                          "though no other process held it" % (new.name, call, FOLDER_HELD))
                    if value is None and new.alive():
                        self.books.breach("%s, started while its %s calls failed, did not answer its start within "
                                          "%d s" % (new.name, call, MUST_ANSWER_S))
                time.sleep(max(0.0, length - (time.monotonic() - began)))
            finally:
                self.lift_calls(new, call)
            if self.host is None and new.alive():
                value = new.start_service()
                if value == STARTED:
                    self.host = new
                else:
                    self.books.breach("%s's service did not start once its %s calls no longer failed: start "
                                      "callback %s" % (new.name, call, value))
                    new.kill()
            self.books.ended(entry)

    def fail_calls(self, host, call, errno_name, share):
        for point in SYSCALLS[call]:
            if call in SYSCALL_WITHIN:
                command = "enable_stack_by_name name=%s,func_name=%s,failinfo=%d" % (
                    point, SYSCALL_WITHIN[call], getattr(errno, errno_name))
            else:
                command = "enable_random name=%s,probability=%g,failinfo=%d" % (point, share,
                                                                              getattr(errno, errno_name))
            answer = fiu_command(self.fiu_prefix, host.pid, command, host.alive)
            if answer is not None and answer != "0":
                raise RuntimeError("libfiu's remote control refused to enable %s: %r" % (point, answer))

    def lift_calls(self, host, call):
        """Every failure point of the call disabled; one the control did not
        take (the host ended) is told as a fault not undone."""
        for point in SYSCALLS[call]:
            answer = fiu_command(self.fiu_prefix, host.pid, "disable name=%s" % point, host.alive)
            if answer is None and host.alive():
                self.books.breach("%s's failure point %s could not be disabled: libfiu's remote control did not "
                                  "answer within %d s" % (host.name, point, MUST_ANSWER_S))

    def log_mark(self):
        """Where the service's log files end now."""
        return {path: os.path.getsize(path) for path in self.log_files()}

    def log_files(self):
        folder = os.path.join(self.work, "log")
        return [os.path.join(folder, name) for name in sorted(os.listdir(folder))
                if name.startswith("Velmora_Log_") and name.endswith(".log")]

    def await_log(self, text, mark, host):
        """Until a line with the text is logged after the mark (true), the
        host ends, or the bound passes (false)."""
        deadline = time.monotonic() + MUST_ANSWER_S
        while time.monotonic() < deadline and host.alive():
            for path in self.log_files():
                with open(path, "rb") as f:
                    f.seek(mark.get(path, 0))
                    if text.encode() in f.read():
                        return True
            time.sleep(0.1)
        return False

    # -- the image hold

    def image_hold(self, length):
        """The second filer stopped in the middle of a filing, holding its
        image's lock, for minutes: every object answered success meanwhile
        (of another image) must be filed while it is stopped, before it is
        continued."""
        with self.hold_changed:
            self.hold_asked = True
            while self.holding is None and not self.importer_done and self.filer_alive():
                self.hold_changed.wait(1.0)
            self.hold_asked = False
            held = self.holding
        if held is None:
            self.books.skipped("image-hold", "no import came to hold" if self.filer_alive() else
                               "the second filer has ended")
            return
        pid = self.filer.pid
        deadline = time.monotonic() + MUST_ANSWER_S
        while process_state(pid) not in ("T", None) and time.monotonic() < deadline:
            time.sleep(0.01)
        if process_state(pid) != "T":
            self.books.breach("the second filer said it holds image %s, and did not stop" % held.sop)
            return
        lock = os.path.realpath(os.path.join(self.db, ".filing-locks", held.sop + ".lock"))
        if lock not in open_files(pid):
            self.books.breach("the second filer, stopped in the middle of filing image %s, does not hold its lock %s" %
                              (held.sop, lock))
        began = self.books.now()
        entry = self.books.fault("image-hold", "StoreSvcSoakFiler (pid %d) stopped holding image %s for %.0f s" %
                                 (pid, held.sop, length))
        try:
            time.sleep(length)
            self.check_filed_while_held(held, began)
        finally:
            try:
                os.kill(pid, signal.SIGCONT)
            except ProcessLookupError:
                pass
            with self.hold_changed:
                self.holding = None
            self.books.ended(entry)

    def check_filed_while_held(self, held, began):
        due = [o for o in self.objects if o.sop != held.sop and
               any(a[0] == "network" and a[2] == "success" and a[1] >= began for a in list(o.answers))]
        left, since = due, time.monotonic()
        while left:
            done = filed_or_set_aside(self.db, self.rejected)
            still = [o for o in left if o.sop not in done]
            if len(still) < len(left):
                since = time.monotonic()
            left = still
            if left and time.monotonic() - since > MUST_ANSWER_S:
                self.books.breach("%d objects answered success while the second filer was stopped holding image %s "
                                  "(since %.1f s) were not filed while it was, none for %d s: %s; seed %d" %
                                  (len(left), held.sop, began, MUST_ANSWER_S,
                                   "; ".join(o.describe() for o in left[:10]), self.seed))
                return
            if left:
                time.sleep(0.5)
        log("seed %d: the %d objects answered success while image %s was held were filed while it was" %
            (self.seed, len(due), held.sop))

    def set_soft_limit(self, pid, option, value):
        """Sets the process's soft limit as its own user does (no capability
        lets this machine's root set another user's)."""
        done = subprocess.run(as_soak_user(["prlimit", "--pid", str(pid), "--%s=%s:" % (option, value)], self.soak_uid),
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        if done.returncode != 0 and os.path.exists("/proc/%d" % pid):
            raise RuntimeError("prlimit: " + done.stdout.strip())

    def stop_for(self, kind, pids, length):
        entry = self.books.fault(kind, "pid %d for %.1f s" % (pids[0], length))
        for pid in pids:
            try:
                os.kill(pid, signal.SIGSTOP)
            except ProcessLookupError:
                pass
        time.sleep(length)
        for pid in pids:
            try:
                os.kill(pid, signal.SIGCONT)
            except ProcessLookupError:
                pass
        self.books.ended(entry)

    def end_second(self):
        if self.second is not None:
            status = self.second.finish()
            if status != 0:
                self.books.breach("%s ended with status %d:\n%s" %
                                  (self.second.name, status, self.second.error_output()[-3000:]))
            report = sanitizer_report(self.second.error_output())
            if report:
                self.books.breach("%s: %s" % (self.second.name, report))
            self.second = None

    # -- the run

    def run(self):
        self.write_settings()
        kinds = templates()
        make_templates(os.path.join(self.work, "templates"), kinds)
        seconds = self.args.minutes * 60
        count = max(40, int(seconds * self.args.rate))
        objects = make_objects(os.path.join(self.work, "objects"), kinds, self.rng, count, self.seed)
        for o in objects:
            o.import_copies = []
        # The sends: batches of one to six objects, each in one association,
        # spread over the soak's length so that the faults meet a load; one
        # object in twelve sent again at the same moment by another
        # association. A batch is (when, objects), `when` in seconds from
        # the start.
        slots = [[] for _ in range(self.args.associations)]
        imports = []
        for o in objects:
            when = seconds * 0.95 * (o.number - 1 + self.rng.random()) / len(objects)
            if self.rng.random() < 0.15:
                imports.append((when, o))
                if self.rng.random() < 0.5:
                    continue
            slot = self.rng.randrange(len(slots))
            if not slots[slot] or len(slots[slot][-1][1]) >= self.rng.randint(1, 6):
                slots[slot].append((when, []))
            slots[slot][-1][1].append(o)
            if self.rng.random() < 1 / 12:
                other = (slot + 1 + self.rng.randrange(len(slots) - 1)) % len(slots)
                slots[other].append((slots[slot][-1][0], [o]))
        for slot in slots:
            slot.sort(key=lambda batch: batch[0])
        schedule = self.draw_schedule(seconds, self.args.faults)
        self.under_fiu = any(kind == "syscall" for _, kind, _, _ in schedule) and \
            all(os.path.exists(p) for p in FIU_PRELOADS)
        log("seed %d: %d objects, %d associations, %d faults drawn over %.0f s (work folder %s)" %
            (self.seed, len(objects), len(slots), len(schedule), seconds, self.work))

        self.objects = objects
        self.hold_thread = None
        self.start_filer()
        if not self.start_main_host():
            raise SetupError("the first host did not start its service")
        start = time.monotonic()
        deadline = start + seconds
        self.senders_left = len(slots)
        workers = [threading.Thread(target=self.sender, args=(i, s, start, deadline)) for i, s in enumerate(slots)]
        workers.append(threading.Thread(target=self.importer, args=(imports, start, deadline)))
        faults = threading.Thread(target=self.faults, args=(schedule, start, deadline))
        try:
            for w in workers + [faults]:
                w.start()
            for w in workers + [faults]:
                w.join()
            if self.hold_thread is not None:
                self.hold_thread.join()
        finally:
            # A soak cut short leaves no filer stopped for good: continued,
            # it ends at the end of its input.
            if self.filer_alive():
                os.kill(self.filer.pid, signal.SIGCONT)

        # What is left of the faults goes, then one clean start files what
        # waits.
        with self.host_lock:
            self.end_second()
            host = self.host
        # The host that serves once the faults are undone files what it was
        # given itself, with no restart: what the soak moved out of its
        # sight, or put back behind its back, aside.
        if host is not None and host.alive():
            self.await_filing(host, held=True)
        with self.host_lock:
            for moved in list(self.moved_landings):
                self.put_landing_back(moved, everything=True)
        self.end_filer()
        if host is not None:
            self.end_clean(host, "the last host of the schedule")
        if os.path.exists(os.path.join(self.db, "soak-filler")):
            os.unlink(os.path.join(self.db, "soak-filler"))
        if self.start_main_host():
            self.await_filing(self.host)
            self.end_clean(self.host, "the last clean start's host")
        return objects

    def end_clean(self, host, what):
        host.send("stop")
        status = host.finish()
        if status != 0:
            self.books.breach("%s (%s) ended with status %d:\n%s" % (what, host.name, status,
                                                                      host.error_output()[-3000:]))
        report = sanitizer_report(host.error_output())
        if report:
            self.books.breach("%s (%s): %s" % (what, host.name, report))

    def waiting_files(self):
        """Every received file not filed nor set aside, wherever it lies."""
        return received_files(self.work, self.db, self.rejected)

    def held_files(self):
        """The received files a running service was given and must file
        itself: all but the partial files of receptions (.incoming), the
        second filer's, those in a folder the soak moved out of sight and
        those it put back."""
        moved = [os.path.abspath(m) + os.sep for m in self.moved_landings]
        filer = os.path.join(os.path.abspath(self.work), "filertemp") + os.sep
        return [path for path in self.waiting_files()
                if ".incoming" not in path.split(os.sep) and not path.startswith(filer) and
                not any(path.startswith(m) for m in moved) and os.path.basename(path) not in self.put_back]

    def await_filing(self, host, held=False):
        """Until no received file waits (with `held`, none the host was
        given), or the filing moved nothing for the bound."""
        look = self.held_files if held else self.waiting_files
        last, since = None, time.monotonic()
        while True:
            left = look()
            if not left:
                # What was received is filed or set aside; one more look
                # after the host answered.
                if host.call("echo settled") and not look():
                    return
            if not host.alive():
                # Its end is a breach of its own, told by its watcher.
                return
            if left != last:
                last, since = left, time.monotonic()
            elif time.monotonic() - since > MUST_ANSWER_S:
                what = ("once the schedule's faults were undone, %s (no restart since)" % host.name if held else
                        "after the last clean start")
                for text in left_by_object(left, self.objects, self.books, self.work):
                    self.books.breach("%s received files still wait, untouched for %d s: %s" %
                                      (what, MUST_ANSWER_S, text))
                return
            time.sleep(0.2)


def folder_holders(path):
    """The processes that hold an flock of the folder the path leads to now,
    as the system's lock table (/proc/locks) tells; None where the path
    leads to no folder."""
    import stat
    try:
        st = os.stat(path)
    except OSError:
        return None
    if not stat.S_ISDIR(st.st_mode):
        return None
    device = "%02x:%02x:%d" % (os.major(st.st_dev), os.minor(st.st_dev), st.st_ino)
    holders = set()
    with open("/proc/locks") as table:
        for line in table:
            fields = line.split()
            # A waiter's line reads "<n>: -> FLOCK ...".
            if len(fields) >= 6 and fields[1] == "FLOCK" and fields[5] == device:
                holders.add(int(fields[4]))
    return holders


def listens_on(pid, port):
    """Whether the process has a socket listening on the TCP port."""
    sockets = set()
    for table in ("/proc/net/tcp", "/proc/net/tcp6"):
        try:
            with open(table) as f:
                lines = f.readlines()[1:]
        except OSError:
            continue
        for line in lines:
            fields = line.split()
            if len(fields) > 9 and fields[3] == "0A" and int(fields[1].rsplit(":", 1)[1], 16) == port:
                sockets.add("socket:[%s]" % fields[9])
    try:
        return any(os.readlink("/proc/%d/fd/%s" % (pid, fd)) in sockets for fd in os.listdir("/proc/%d/fd" % pid))
    except OSError:
        return False


def received_folder_of(landing, db):
    """The received folder below the archive that serves the landing
    folder (its note names the landing folder's path), or None."""
    spelled = os.path.normpath(os.path.abspath(landing))
    parent = os.path.join(db, ".received")
    try:
        names = sorted(os.listdir(parent))
    except OSError:
        return None
    for name in names:
        try:
            with open(os.path.join(parent, name, ".landing-folder")) as note:
                if note.readline().rstrip("\n") == spelled:
                    return os.path.join(parent, name)
        except OSError:
            continue
    return None


class Sight:
    """What a second start on the first host's settings can be judged by,
    as seen at one moment: who holds the folder the landing folder's name
    leads to (None: no folder there), whether the first host listens on
    the port, what lies below the landing folder, and who holds the
    received folder that serves it (None: none there). A program that
    holds the received folder holds the landing folder's name too, whatever
    folder the name leads to at that moment: it takes that folder on its
    next look."""

    def __init__(self, holders, first_listens, listing, received_holders=None):
        self.holders = holders
        self.first_listens = first_listens
        self.listing = listing
        self.received_holders = received_holders

    @staticmethod
    def take(landing, first_pid, port, db=None):
        received = received_folder_of(landing, db) if db is not None else None
        return Sight(folder_holders(landing), listens_on(first_pid, port), landing_listing(landing),
                     folder_holders(received) if received is not None else None)


def judge_second_start(value, first_pid, second_pid, before, after):
    """What is untrue, if anything, of a second start's answer on the first
    host's settings (its port too), judged by what was seen just before
    and just after it: 1 (the folder is held) where another process held
    the folder the name leads to, 2 (the port cannot be had) where the
    first listened on it, the folder was not held throughout, and the start
    touched nothing. What the two sights leave open (the first host took
    the folder again meanwhile) is no breach. None where the answer is
    true."""
    def held(sight):
        return any(holders is not None and bool(holders - {second_pid})
                   for holders in (sight.holders, sight.received_holders))
    if value == FOLDER_HELD:
        if held(before) or held(after):
            return None
        return "answered %d (landing folder held) though no other process held the folder its name leads to" % value
    if value == PORT_NOT_HAD:
        if held(before) and held(after):
            holders = (before.holders or set()) | (before.received_holders or set())
            return ("answered %d (port cannot be had) though %s held the landing folder or its received folder "
                    "before and after it: %d (landing folder held) is the true answer" %
                    (value, "the first host" if first_pid in holders else "another process", FOLDER_HELD))
        if not before.first_listens and not after.first_listens:
            return "answered %d (port cannot be had) though the first host did not listen on the port" % value
        if after.holders is not None and second_pid in after.holders:
            return "answered %d (port cannot be had) and holds the landing folder" % value
        if before.holders is None and after.holders is not None and not held(after):
            return "answered %d (port cannot be had) and made the landing folder, which nobody holds" % value
        return None
    if value == STARTED:
        return "started its service (start callback 0) beside the first host, on its port and landing folder"
    return "had start callback %s, neither %d (landing folder held) nor %d (port cannot be had)" % (
        value, FOLDER_HELD, PORT_NOT_HAD)


# What only the soak keeps in its work folder: the objects and their copies,
# the programs, a kept archive, the remote control's pipes.
SOAK_OWN = ("objects", "imports", "templates", "programs", "db-kept", "fiu")
# Folders of settings, output and logs, where only a DICOM file is an object
# left (as in the work folder itself and the archive's own folder).
NOT_FOR_OBJECTS = ("host", "log", "dcmlog")


def is_dicom(path):
    try:
        with open(path, "rb") as f:
            return f.read(132)[128:] == b"DICM"
    except OSError:
        return False


def received_files(work, db, rejected):
    """Every regular file under the work folder that is a received object
    neither filed nor set aside, wherever it lies: whatever is in the
    received folders below the archive (<db>/.received/*, their notes
    aside), the landing folder, any folder it was renamed to, their
    .incoming, .filing and .filing-again, and any other folder (a folder of
    the service's own in the archive's folder too); in the work folder itself, the archive's
    folder and the folders of settings and logs, any DICOM file. The exam
    folders (Patient...), the image locks and Rejected have checks of their
    own."""
    found = []
    db, rejected = os.path.abspath(db), os.path.abspath(rejected)
    received = os.path.join(db, ".received")
    for root, dirs, files in os.walk(work):
        # A received folder's note of the landing folder it serves is no
        # received file.
        if os.path.dirname(os.path.abspath(root)) == received:
            files = [name for name in files if name != ".landing-folder"]
        rel = os.path.relpath(root, work)
        parts = [] if rel == "." else rel.split(os.sep)
        if os.path.abspath(root) == rejected or parts and parts[0] in SOAK_OWN:
            dirs[:] = []
            continue
        only_objects = not parts or parts[0] in NOT_FOR_OBJECTS or os.path.abspath(root) == db
        if os.path.abspath(root) == db:
            dirs[:] = [d for d in dirs if not d.startswith("Patient") and d != ".filing-locks"]
        for name in files:
            path = os.path.join(root, name)
            if os.path.isfile(path) and not os.path.islink(path) and (not only_objects or is_dicom(path)):
                found.append(path)
    return sorted(found)


def parse_kinds(only):
    """{kind: the forms asked for, none for every form} of a list of "kind"
    and "kind:form"; None (every kind) for None."""
    if only is None:
        return None
    wanted = {}
    for item in only:
        kind, _, form = item.partition(":")
        wanted.setdefault(kind, set())
        if form:
            wanted[kind].add(form)
    return wanted


def form_name(form):
    """A fault's form as the schedule's lists name it (a syscall fault's
    call and moment)."""
    return form[0] if isinstance(form, tuple) else form


def address_space(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmSize:"):
                return int(line.split()[1]) * 1024
    return 0


def open_descriptors(pid):
    return len(os.listdir("/proc/%d/fd" % pid))


def open_files(pid):
    """The paths the process has open."""
    found = set()
    for fd in os.listdir("/proc/%d/fd" % pid):
        try:
            found.add(os.readlink("/proc/%d/fd/%s" % (pid, fd)))
        except OSError:
            pass
    return found


def process_state(pid):
    """The state letter of /proc/<pid>/stat ("T" stopped), None when the
    process is gone (or a zombie)."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            stat = f.read()
    except OSError:
        return None
    state = stat[stat.rindex(")") + 2:].split()[0]
    return None if state in ("Z", "X") else state


def remove_empty_folders(top):
    """Removes the folders below `top`, and `top`, that hold no file (never
    a file: a folder that has one is left)."""
    for root, _, _ in os.walk(top, topdown=False):
        try:
            os.rmdir(root)
        except OSError:
            pass


def landing_listing(folder):
    """Every file and folder below the landing folder."""
    found = set()
    for root, dirs, files in os.walk(folder):
        found.update(os.path.relpath(os.path.join(root, name), folder) for name in dirs + files)
    return found


def filed_or_set_aside(db, rejected):
    """The SOP Instance UIDs with a stored file in an exam folder or a file
    in "Rejected"."""
    found = set()
    for patient in os.listdir(db) if os.path.isdir(db) else []:
        if not patient.startswith("Patient") or not os.path.isdir(os.path.join(db, patient)):
            continue
        for exam in os.listdir(os.path.join(db, patient)):
            try:
                names = os.listdir(os.path.join(db, patient, exam))
            except OSError:
                continue
            found.update(name[:-4] for name in names if name.endswith(".DCM"))
    for name in os.listdir(rejected) if os.path.isdir(rejected) else []:
        if name.endswith(".dcm") and "_" in name:
            found.add(name.split("_", 1)[1][:-4])
    return found


class PortHolder:
    """Another program's hold of a port: a socket listening on it that
    closes every connection it is offered."""

    def __init__(self, port):
        import socket
        self.socket = socket.socket()
        self.socket.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.socket.bind(("", port))
        self.socket.listen(16)
        self.socket.settimeout(0.1)
        self.done = False
        self.thread = threading.Thread(target=self._refuse, daemon=True)
        self.thread.start()

    def _refuse(self):
        while not self.done:
            try:
                connection, _ = self.socket.accept()
                connection.close()
            except OSError:
                continue

    def close(self):
        self.done = True
        self.thread.join()
        self.socket.close()


def await_listening(port, host):
    """Until a connection to the port is taken (true), the host ends, or
    the bound passes."""
    import socket
    deadline = time.monotonic() + MUST_ANSWER_S
    while time.monotonic() < deadline and host.alive():
        try:
            with socket.create_connection(("127.0.0.1", port), timeout=1.0):
                return True
        except OSError:
            time.sleep(0.1)
    return False


def soft_limit(pid, name):
    """The soft limit named so in /proc/<pid>/limits, as prlimit takes it."""
    with open("/proc/%d/limits" % pid) as f:
        for line in f:
            if line.startswith(name):
                return line[len(name):].split()[0]
    raise RuntimeError("no limit " + name)


def fill(path):
    """Fills the file system until a write is refused for want of room."""
    fd = os.open(path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
    try:
        for size in (1 << 20, 4096, 1):
            block = b"\0" * size
            try:
                while True:
                    os.write(fd, block)
            except OSError:
                pass
    finally:
        os.close(fd)


def free_port():
    import socket
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def parse_dcmsend_report(path):
    """Each file's answer in dcmsend's report, as (answer, status): "success"
    for a store response with status Success, "failure" for any other status
    (or no presentation context for its syntax, status None); files with no
    response are left out."""
    answers = {}
    try:
        with open(path, errors="replace") as f:
            text = f.read()
    except OSError:
        return answers
    current = None
    for line in text.splitlines():
        if line.startswith("Filename"):
            current = line.split(":", 1)[1].strip()
        elif line.startswith("DIMSE Status") and current is not None:
            status = line.split(":", 1)[1].strip()
            if status.startswith("0x"):
                code = status.split()[0]
                answers[current] = ("success" if code == "0x0000" else "failure", code)
            elif "no acceptable presentation context" in status:
                # The service does not take its transfer syntax.
                answers[current] = ("failure", None)
            current = None
    return answers


# ---------------------------------------------------------------------------
# The books


def read_text(path):
    with open(path, errors="replace") as f:
        return f.read()


def sql(db_file, query):
    done = subprocess.run(["sqlite3", "-readonly", db_file, query], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          text=True)
    if done.returncode != 0:
        raise RuntimeError("sqlite3: " + done.stderr)
    return [line.split("|") for line in done.stdout.splitlines() if line]


def decoded_pixels(path, work):
    """The pixel data of the file as DCMTK decodes it; for JPEG 2000, which
    Debian's DCMTK does not decode, the encapsulated frames as stored."""
    import pydicom
    ds = pydicom.dcmread(path)
    syntax = str(ds.file_meta.TransferSyntaxUID)
    if syntax in TS_J2K:
        return ("stored", bytes(ds.PixelData))
    tool = ["dcmdjpeg"] if syntax in TS_JPEG else ["dcmdjpls"] if syntax in TS_JPEG_LS else \
        ["dcmdrle"] if syntax in TS_RLE else ["dcmconv", "+te"]
    fd, out = tempfile.mkstemp(suffix=".dcm", dir=work)
    os.close(fd)
    try:
        done = subprocess.run(tool + [path, out], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        if done.returncode != 0:
            return ("undecodable", None)
        return ("decoded", bytes(pydicom.dcmread(out).PixelData))
    finally:
        os.unlink(out)


def stored_pixels(path):
    import pydicom
    return ("stored", bytes(pydicom.dcmread(path, force=True).PixelData))


IDENTITY = ("SOPInstanceUID", "SOPClassUID", "PatientID", "PatientName", "StudyInstanceUID", "SeriesInstanceUID",
            "Rows", "Columns", "NumberOfFrames", "BitsAllocated", "BitsStored", "PhotometricInterpretation")


def differing_identity(filed, sent):
    """The identifying attributes a filed file holds otherwise than the file
    sent."""
    import pydicom
    a = pydicom.dcmread(filed, stop_before_pixels=True, force=True)
    b = pydicom.dcmread(sent, stop_before_pixels=True, force=True)
    return [name for name in IDENTITY if str(a.get(name, "")) != str(b.get(name, ""))]


def filings_cut_twice(note, cuts, since):
    """Whether two host ends cut the set-aside file's own filings short: it
    was in filing when one host ended, and in ".filing-again" (filed once
    more at the next start) when a later one ended. The note begins with the
    received file's name."""
    name = note.split(":", 1)[0].strip()
    first = None
    for at, _, names in cuts:
        if since is not None and at < since or name not in names:
            continue
        if first is not None and names[name] == ".filing-again":
            return True
        if first is None:
            first = at
    return False


def reason_is_true(note, o, met, cuts=()):
    """Whether the set-aside note's reason is one the object's faults make
    true, or, for a hostile object, names its own fault."""
    kinds = Counter(kind for _, kind, _, _ in met)
    if o.template.hostile is not None and o.template.names_own_fault(note):
        return True
    if "did not finish" in note:
        return filings_cut_twice(note, cuts, o.first_sent())
    # A full archive: the system's words, SQLite's, or the sync that failed
    # for want of room.
    if any(words in note for words in ("No space left on device", "database or disk is full")):
        return kinds["disk-full"] >= 1
    if "could not be synced" in note and not MACHINE_WORDS.search(note.replace("could not be synced", "")):
        return kinds["disk-full"] >= 1
    return False


# Statuses that refuse an object for its own bytes (0xA9xx does not match,
# 0xCxxx cannot understand): never the answer for a valid one, whatever the
# machine lacks (that is 0xA700, out of resources).
def refuses_its_bytes(status):
    return status is not None and (status.upper().startswith("0XA9") or status.upper().startswith("0XC"))


def jpeg_size(path, work):
    """(width, height) of a JPEG file as libjpeg's djpeg decodes it, None
    when it does not decode."""
    done = subprocess.run(["djpeg", "-pnm", path], stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if done.returncode != 0 or done.stderr.strip():
        return None
    fields = done.stdout.split(None, 3)
    try:
        return int(fields[1]), int(fields[2])
    except (IndexError, ValueError):
        return None


def basic_info(path):
    """The [BasicInfo] keys of an image's BasicInfo.txt."""
    values = {}
    section = None
    for line in read_text(path).splitlines():
        line = line.strip()
        if line.startswith("[") and line.endswith("]"):
            section = line[1:-1]
        elif section == "BasicInfo" and "=" in line:
            key, value = line.split("=", 1)
            values[key.strip()] = value.strip()
    return values


def side_file_faults(folder, sent, work):
    """What is wrong with a filed image's side files in its folder: each is
    there, the thumbnail a JPEG of the image's size, BasicInfo.txt's width,
    height and frames those of the file sent."""
    import pydicom
    missing = [name for name in SIDE_FILES if not os.path.isfile(os.path.join(folder, name))]
    if missing:
        return ["no %s" % ", ".join(missing)]
    ds = pydicom.dcmread(sent, stop_before_pixels=True, force=True)
    want = {"Width": str(int(ds.Columns)), "Height": str(int(ds.Rows)),
            "FrameNum": str(int(ds.get("NumberOfFrames", 1) or 1))}
    faults = []
    size = jpeg_size(os.path.join(folder, "0.jpg"), work)
    if size is None:
        faults.append("its thumbnail 0.jpg is not a JPEG")
    elif size != (int(want["Width"]), int(want["Height"])):
        faults.append("its thumbnail 0.jpg is %d x %d, not %s x %s" % (size + (want["Width"], want["Height"])))
    have = basic_info(os.path.join(folder, "BasicInfo.txt"))
    for key, value in want.items():
        if have.get(key) != value:
            faults.append("BasicInfo.txt's %s is %s, not %s" % (key, have.get(key, "missing"), value))
    return faults


def balance(soak, objects):
    """Reads the archive, the landing folder and the set-aside files after
    the last clean start; every breach found goes to the books."""
    import pydicom
    books = soak.books
    db_file = os.path.join(soak.db, "PatientArchive.db")
    rows = sql(db_file, "SELECT f.TAG_FileName, f.TAG_PatientIndex, f.TAG_SeriesIndex FROM ExamFilesTable f;") \
        if os.path.exists(db_file) else []
    by_name = defaultdict(list)
    for name, patient, series in rows:
        by_name[name].append("Patient%s/Exam%s/%s" % (patient, series, name))
    # Every file below the patient folders.
    stored = set()
    # The image folders (Patient<p>/Exam<s>/<uid>) that hold side files.
    side_folders = set()
    for root, dirs, files in os.walk(soak.db):
        rel = os.path.relpath(root, soak.db)
        if rel == ".":
            continue
        top = rel.split(os.sep)[0]
        # The image locks have a check of their own below.
        if top == ".filing-locks":
            continue
        # What lies in the archive's other folders is counted with the
        # received files left, wherever they lie.
        if not top.startswith("Patient"):
            continue
        for name in files:
            path = os.path.join(rel, name)
            if name.upper().endswith(".DCM") and len(path.split(os.sep)) == 3:
                stored.add(path)
            elif len(path.split(os.sep)) == 4:
                side_folders.add(os.path.dirname(path))
    for name, paths in by_name.items():
        if len(paths) > 1:
            books.breach("%s is filed %d times: %s" % (name, len(paths), ", ".join(paths)))
        for path in paths:
            if path not in stored:
                books.breach("the row of %s names %s, which is not there" % (name, path))
    named = {p for paths in by_name.values() for p in paths}
    for path in sorted(stored - named):
        books.breach("%s is filed with no row naming it" % path)
    for folder in sorted(side_folders):
        if folder + ".DCM" not in named:
            books.breach("side files of an image with no row: %s" % folder)

    # The set-aside files, by the SOP Instance UID they hold.
    set_aside = defaultdict(list)
    if os.path.isdir(soak.rejected):
        for name in sorted(os.listdir(soak.rejected)):
            path = os.path.join(soak.rejected, name)
            if name.endswith(".txt"):
                if not os.path.exists(path[:-4]):
                    books.breach("a note with no set-aside file: %s" % name)
                continue
            try:
                sop = str(pydicom.dcmread(path, stop_before_pixels=True, force=True).SOPInstanceUID)
            except Exception:
                sop = "(unreadable %s)" % name
            note = read_text(path + ".txt") if os.path.exists(path + ".txt") else ""
            if not note:
                books.breach("%s was set aside with no note" % name)
            set_aside[sop].append((name, note))

    for text in left_by_object(soak.waiting_files(), objects, books, soak.work):
        books.breach("received files left, neither filed nor set aside: %s" % text)
    for moved in getattr(soak, "moved_landings", []):
        books.breach("a landing folder the soak moved away still holds files: %s" % moved)
    locks = os.path.join(soak.db, ".filing-locks")
    if os.path.isdir(locks) and os.listdir(locks):
        books.breach("image locks left: %s" % ", ".join(os.listdir(locks)[:10]))

    counts = Counter()
    reasons = Counter()
    kinds = defaultdict(Counter)
    for o in objects:
        name = o.sop + ".DCM"
        paths = by_name.get(name, [])
        values = o.values()
        met = books.faults_since(o.first_sent())
        faults = faults_met(met)
        what = "%s; faults it met: %s; seed %d" % (o.describe(), faults, books.seed)
        counts["sent"] += 1 if values else 0
        counts["answered success"] += 1 if "success" in values else 0
        counts["answered failure only"] += 1 if values and all(v == "failure" for v in values) else 0
        counts["filed"] += 1 if paths else 0
        kind = kinds[o.template.name]
        kind["objects"] += 1
        kind["success"] += 1 if "success" in values else 0
        kind["failure only"] += 1 if values and all(v == "failure" for v in values) else 0
        kind["filed"] += 1 if paths else 0
        kind["set aside"] += 1 if set_aside.get(o.sop) else 0
        if o.template.hostile is None:
            refusals = sorted({a[3] for a in o.answers if a[0] == "network" and refuses_its_bytes(a[3])})
            if refusals:
                books.breach("a valid object was answered %s, a refusal for its own bytes: %s" %
                             (", ".join(refusals), what))
        for source in o.import_copies:
            with open(source, "rb") as a, open(o.path, "rb") as b:
                if a.read() != b.read():
                    books.breach("the import changed its source %s: %s" % (source, what))
        if set_aside.get(o.sop):
            counts["set aside"] += 1
            for name, note in set_aside[o.sop]:
                reasons[short_reason(note)] += 1
                if not reason_is_true(note, o, met, books.cuts):
                    books.breach("set aside with a reason its faults do not make true (%s): %s" %
                                 (note.strip(), what))
                # What is set aside is kept whole.
                if stored_pixels(os.path.join(soak.rejected, name)) != stored_pixels(o.path):
                    books.breach("set aside as %s with pixels that are not what was sent: %s" % (name, what))
        if paths:
            if not values or all(v == "failure" for v in values):
                books.breach("filed though never answered success: %s" % what)
            filed = os.path.join(soak.db, paths[0])
            if os.path.exists(filed):
                differing = differing_identity(filed, o.path)
                if differing:
                    books.breach("filed with %s not as sent: %s" % (", ".join(differing), what))
                have = decoded_pixels(filed, soak.work)
                want = decoded_pixels(o.path, soak.work)
                if want[0] == "undecodable":
                    # A hostile object DCMTK does not decode either: its
                    # stored frames are compared as sent.
                    have, want = stored_pixels(filed), stored_pixels(o.path)
                if have != want:
                    books.breach("its filed pixels are not what was sent (%s against %s): %s" %
                                 (have[0], want[0], what))
                wrong = side_file_faults(filed[:-len(".DCM")], o.path, soak.work)
                if wrong:
                    books.breach("filed with side files not as sent (%s): %s" % ("; ".join(wrong), what))
        elif "success" in values and not set_aside.get(o.sop):
            books.breach("answered success, and neither filed nor set aside: %s" % what)
    return counts, reasons, kinds


def faults_met(met):
    """The faults an object met, for a breach: each kind and moment, and
    what failed where the kind alone does not say (which calls, which form
    of the landing folder's)."""
    return ", ".join("%s at %.1f s%s" % (kind, at, " (%s)" % detail if kind in ("syscall", "landing-folder") else "")
                     for at, kind, detail, _ in met) or "none"


def object_of(path, objects):
    """The soak's object a received file holds (read from its data set),
    None where it cannot be told (a partial file)."""
    import pydicom
    try:
        sop = str(pydicom.dcmread(path, stop_before_pixels=True, force=True).SOPInstanceUID)
    except Exception:
        return None
    return next((o for o in objects if o.sop == sop), None)


def left_by_object(paths, objects, books, work):
    """The received files, one text for each object (its files, where they
    lie, the faults it met and the seed), and one for the files that hold
    no object of the soak's."""
    by_object = defaultdict(list)
    unknown = []
    for path in paths:
        o = object_of(path, objects)
        (by_object[o] if o is not None else unknown).append(os.path.relpath(path, work))
    texts = []
    for o, where in sorted(by_object.items(), key=lambda item: item[0].number):
        met = books.faults_since(o.first_sent())
        faults = faults_met(met)
        texts.append("%s in %s; faults it met: %s; seed %d" % (o.describe(), ", ".join(where), faults, books.seed))
    if unknown:
        texts.append("%d files of no object sent: %s; seed %d" % (len(unknown), ", ".join(unknown[:10]), books.seed))
    return texts


def expect_tested_something(books, counts):
    """A soak whose load never got through (no answer read, nothing filed)
    tested nothing, which is a breach too."""
    if counts["answered success"] == 0 or counts["filed"] == 0:
        books.breach("no object was answered success and filed: the soak tested nothing")


def short_reason(note):
    # The first line of the reason, without the file's name.
    text = note.split(": ", 1)[-1].strip().splitlines()[0] if note.strip() else ""
    text = re.sub(r"patient .* \(ID [^)]*\): ", "", text)
    text = re.sub(r"/[^\s:,]+", "<path>", text)
    text = re.sub(r"[0-9.]{6,}", "#", text)
    return text[:100]


def report(soak, counts, reasons, kinds):
    books = soak.books
    log("seed %d report:" % books.seed)
    log("  %-22s %7s %7s %7s %7s %9s" % ("kind", "objects", "success", "failure", "filed", "set aside"))
    for name in sorted(kinds):
        k = kinds[name]
        log("  %-22s %7d %7d %7d %7d %9d" % (name, k["objects"], k["success"], k["failure only"], k["filed"],
                                             k["set aside"]))
    for key in ("sent", "answered success", "answered failure only", "filed", "set aside"):
        log("  objects %-24s %d" % (key, counts[key]))
    for reason, n in sorted(reasons.items()):
        log("    set aside, %-60s %d" % (reason, n))
    by_kind = Counter(kind for _, kind, _, _ in books.faults)
    for kind in sorted(by_kind):
        log("  faults %-26s %d" % (kind, by_kind[kind]))
    for (kind, why), n in sorted(books.not_applied.items()):
        log("  not applied %-21s %d (%s)" % (kind, n, why))
    log("  hosts started             %d" % soak.hosts_made)
    log("  breaches                  %d" % len(books.breaches))


# ---------------------------------------------------------------------------


def in_own_mount_namespace():
    return os.environ.get("STORESVC_SOAK_NAMESPACE") == "1"


def enter_namespace():
    """Runs this program again in a mount namespace of its own (with a user
    namespace where it is not root), so that the archive can have a small
    file system of its own; None when that cannot be had."""
    command = ["unshare", "--mount", "--propagation", "private"]
    if os.geteuid() != 0:
        command = ["unshare", "--user", "--map-root-user", "--mount", "--propagation", "private"]
    env = dict(os.environ, STORESVC_SOAK_NAMESPACE="1",
               STORESVC_SOAK_REAL_ROOT="1" if os.geteuid() == 0 else "0")
    probe = subprocess.run(command + ["true"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if probe.returncode != 0:
        return None
    return subprocess.call(command + [sys.executable, os.path.abspath(__file__)] + sys.argv[1:], env=env)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", required=True, help="the build folder (its bin/ holds the service)")
    parser.add_argument("--minutes", type=float, default=2.0)
    parser.add_argument("--seed", type=int, action="append", help="may be given again; each seed runs in turn")
    parser.add_argument("--associations", type=int, default=4)
    parser.add_argument("--rate", type=float, default=3.0, help="objects drawn a second of the soak")
    parser.add_argument("--work", help="the folder to work in (kept); a temporary one, kept on a breach, else")
    parser.add_argument("--check", action="store_true", help="only say whether the soak can run here")
    parser.add_argument("--faults", type=lambda text: set(text.split(",")),
                        help="only these kinds of fault, comma-separated (all by default); kind:form draws only "
                             "that form of the kind (syscall:pread, \"syscall:listing at a start\")")
    args = parser.parse_args()
    forms = {k: set(f or []) for k, _, f in Soak.KINDS}
    forms["image-hold"] = set()
    wanted = parse_kinds(args.faults) or {}
    unknown = sorted(k for k in wanted if k not in forms)
    if unknown:
        parser.error("no such kind of fault: %s (the kinds: %s)" % (", ".join(unknown), ", ".join(sorted(forms))))
    for kind, asked in sorted(wanted.items()):
        if asked - forms[kind]:
            parser.error("no such form of %s: %s (its forms: %s)" % (kind, ", ".join(sorted(asked - forms[kind])),
                                                                     "; ".join(sorted(forms[kind])) or "none"))
    seeds = args.seed or [1]

    # As root the service's processes run as a user of their own, who must
    # be able to enter the work folder that holds the copies they run.
    if not in_own_mount_namespace() and os.geteuid() == 0:
        closed = closed_to(SOAK_UID, os.path.abspath(args.work) if args.work else tempfile.gettempdir())
        if closed is not None:
            log("the soak cannot run with the work folder %s: the service's processes run as uid %d (the soak runs "
                "as root), and %s (mode %04o) does not let that user in; give --work a folder every account may "
                "enter" % (args.work or tempfile.gettempdir(), SOAK_UID, closed[0], closed[1]))
            return 2
    if args.check:
        return 0

    if not in_own_mount_namespace() and os.environ.get("STORESVC_SOAK_NO_NAMESPACE") != "1":
        code = enter_namespace()
        if code is not None:
            return code
        log("no mount namespace here: the archive's file system is not filled")
    real_root = os.environ.get("STORESVC_SOAK_REAL_ROOT", "1" if os.geteuid() == 0 else "0") == "1"
    soak_uid = SOAK_UID if real_root else None
    # No core file of a host the soak kills or that aborts.
    import resource
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))

    # What the service's user runs is copied out of the build, into a folder
    # of the soak's own.
    if args.work:
        programs = os.path.join(os.path.abspath(args.work), "programs")
        os.makedirs(os.path.abspath(args.work), exist_ok=True)
    else:
        programs = os.path.join(tempfile.mkdtemp(prefix="store-soak-programs-"), "programs")
        os.chmod(os.path.dirname(programs), 0o755)
    try:
        copy_programs(os.path.join(os.path.abspath(args.build), "bin"), programs)
    except (SetupError, OSError) as error:
        log("the soak could not be set up: %s" % error)
        return 2
    try:
        return run_seeds(args, seeds, soak_uid, programs)
    finally:
        if not args.work:
            shutil.rmtree(os.path.dirname(programs), ignore_errors=True)


def closed_to(uid, path):
    """The first folder on the way to `path` (as far as it exists) that the
    user `uid`, of no group but its own, cannot enter, and its mode; None
    when every one lets it in."""
    import stat
    folder = "/"
    parts = [p for p in os.path.abspath(path).split(os.sep) if p]
    for part in [None] + parts:
        if part is not None:
            folder = os.path.join(folder, part)
        try:
            st = os.stat(folder)
        except OSError:
            return None
        if st.st_uid == uid:
            allowed = st.st_mode & stat.S_IXUSR
        elif st.st_gid == uid:
            allowed = st.st_mode & stat.S_IXGRP
        else:
            allowed = st.st_mode & stat.S_IXOTH
        if not allowed:
            return folder, stat.S_IMODE(st.st_mode)
    return None


def copy_programs(source, folder):
    """The hosts, the second filer, the decoder program and every shared
    object of the build's bin/, copied into `folder` (each seed's faults
    change the decoder program's copy there, and put it back)."""
    for name in PROGRAMS:
        if not os.path.isfile(os.path.join(source, name)):
            raise SetupError("the build has no %s in %s" % (name, source))
    os.makedirs(folder, exist_ok=True)
    os.chmod(folder, 0o755)
    for name in sorted(os.listdir(source)):
        path = os.path.join(source, name)
        if os.path.isfile(path) and (name in PROGRAMS or re.search(r"\.so(\.|$)", name)):
            target = os.path.join(folder, name)
            if os.path.lexists(target):
                os.unlink(target)
            shutil.copyfile(path, target)
            os.chmod(target, 0o755)


def run_seeds(args, seeds, soak_uid, programs):
    breached = 0
    for seed in seeds:
        work = args.work and os.path.join(os.path.abspath(args.work), "seed-%d" % seed) or \
            tempfile.mkdtemp(prefix="store-soak-%d-" % seed)
        os.makedirs(work, exist_ok=True)
        os.chmod(work, 0o755)
        mounted = False
        if in_own_mount_namespace():
            db = os.path.join(work, "db")
            os.makedirs(db, exist_ok=True)
            options = "size=%dm,mode=0755" % ARCHIVE_MB
            if soak_uid is not None:
                options += ",uid=%d,gid=%d" % (soak_uid, soak_uid)
            mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", options, "soak-archive", db]).returncode == 0
        soak = Soak(args, seed, work, soak_uid, mounted, programs)
        # A thread of the soak's own that fails leaves part of the load or
        # the schedule out: the run proves nothing then.
        threading.excepthook = lambda hook, books=soak.books: books.breach(
            "the soak's thread %s failed: %s: %s" % (hook.thread.name if hook.thread else "?",
                                                    hook.exc_type.__name__, hook.exc_value))
        try:
            objects = soak.run()
            counts, reasons, kinds = balance(soak, objects)
            expect_tested_something(soak.books, counts)
        except SetupError as error:
            log("seed %d: the soak could not be set up: %s" % (seed, error))
            return 2
        report(soak, counts, reasons, kinds)
        soak.books.write_timeline(os.path.join(work, "faults.txt"))
        if soak.books.breaches:
            breached += 1
            if mounted:
                # The archive's file system goes with the namespace.
                shutil.copytree(os.path.join(work, "db"), os.path.join(work, "db-kept"), symlinks=True)
            log("seed %d: %d breaches; the work folder %s is kept" % (seed, len(soak.books.breaches), work))
        else:
            if mounted:
                subprocess.run(["umount", os.path.join(work, "db")])
            if not args.work:
                shutil.rmtree(work, ignore_errors=True)
    return 1 if breached else 0


if __name__ == "__main__":
    sys.exit(main())
