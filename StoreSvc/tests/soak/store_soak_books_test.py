#!/usr/bin/python3
"""The fault soak's books find what they must: an archive and landing folder
made by hand, each case with one breach planted (or none), read by the same
balance() the soak ends with."""

import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import store_soak  # noqa: E402

SOP = "1.2.826.0.1.3680043.9.8.1"
# The received folder of the landing folder, below the archive, as the
# service names it.
RECEIVED = "db/.received/landing-0123456789abcdef"


class FakeSoak:
    def __init__(self, work):
        self.work = work
        self.db = os.path.join(work, "db")
        self.landing = os.path.join(work, "landing")
        self.rejected = os.path.join(work, "Rejected")
        self.books = store_soak.Books(7)
        for folder in (self.db, self.landing):
            os.makedirs(folder)

    waiting_files = store_soak.Soak.waiting_files


class ArchiveCase(unittest.TestCase):
    """An archive and landing folder made by hand, and the objects sent."""

    @classmethod
    def setUpClass(cls):
        cls.sources = tempfile.mkdtemp(prefix="soak-books-")
        # Two objects of one instance and random samples, so that one filed
        # in place of the other shows by its pixels alone.
        listing = os.path.join(cls.sources, "list.txt")
        with open(listing, "w") as out:
            for name, sop, seed in (("sent", SOP, 1), ("other", SOP, 2)):
                out.write("--out %s/%s.dcm --rows 16 --columns 24 --pattern random --seed %d --compress jpeg-ls "
                          "--patient-id P --study-uid 1.2.3.1 --series-uid 1.2.3.2 --sop-uid %s\n" %
                          (cls.sources, name, seed, sop))
        subprocess.run([store_soak.PYTHON, store_soak.GENERATOR, "--batch", listing], check=True)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.sources)

    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="soak-books-case-")
        self.soak = FakeSoak(self.work)
        self.sent = os.path.join(self.sources, "sent.dcm")
        self.rows = []

    def tearDown(self):
        shutil.rmtree(self.work)

    def object(self, answers, hostile=None):
        o = store_soak.Object(1, store_soak.Template("jpeg-ls-1", [], hostile), self.sent, SOP)
        o.import_copies = []
        for value in answers:
            o.answer("network", 1.0, value)
        return o

    def file_as(self, source, patient=1, series=1, row=True, name=SOP):
        """Files the source as the service does: its stored file and its
        side files (a thumbnail of its 24 x 16 pixels, its basic
        information)."""
        folder = os.path.join(self.soak.db, "Patient%d" % patient, "Exam%d" % series)
        os.makedirs(os.path.join(folder, name), exist_ok=True)
        shutil.copyfile(source, os.path.join(folder, name + ".DCM"))
        self.write_thumbnail(os.path.join(folder, name, "0.jpg"), 24, 16)
        with open(os.path.join(folder, name, "DcmRegionPara.xml"), "w") as out:
            out.write("<DcmRegionPara/>\n")
        self.write_basic_info(os.path.join(folder, name, "BasicInfo.txt"), 24, 16, 1)
        if row:
            self.rows.append((name + ".DCM", patient, series))
        return os.path.join(folder, name)

    @staticmethod
    def write_thumbnail(path, width, height):
        grey = b"P5\n%d %d\n255\n" % (width, height) + bytes((x * 7) % 256 for x in range(width * height))
        made = subprocess.run(["cjpeg", "-quality", "90"], input=grey, stdout=subprocess.PIPE, check=True)
        with open(path, "wb") as out:
            out.write(made.stdout)

    @staticmethod
    def write_basic_info(path, width, height, frames):
        with open(path, "w", newline="") as out:
            out.write("[BasicInfo]\r\nWidth=%d\r\nHeight=%d\r\nFrameNum=%d\r\nFrameRate=10\r\nBitDepth=8\r\n"
                      "[VAVE]\r\nisVAVE=0\r\n" % (width, height, frames))

    def set_aside(self, note):
        os.makedirs(self.soak.rejected, exist_ok=True)
        name = "00000001_%s.dcm" % SOP
        shutil.copyfile(self.sent, os.path.join(self.soak.rejected, name))
        with open(os.path.join(self.soak.rejected, name + ".txt"), "w") as out:
            out.write("%s: %s\n" % (name, note))

    def breaches(self, o, faults=(), cuts=()):
        db = os.path.join(self.soak.db, "PatientArchive.db")
        statements = ["CREATE TABLE ExamFilesTable (TAG_FileName TEXT, TAG_PatientIndex INT, TAG_SeriesIndex INT);"]
        statements += ["INSERT INTO ExamFilesTable VALUES ('%s', %d, %d);" % row for row in self.rows]
        subprocess.run(["sqlite3", db, " ".join(statements)], check=True)
        for kind in faults:
            if kind.endswith("-lasting"):
                self.soak.books.faults.append([0.5, kind[:-len("-lasting")], "", 3.0])
            elif kind.endswith("-over"):
                self.soak.books.faults.append([0.2, kind[:-len("-over")], "", 0.5])
            else:
                self.soak.books.faults.append([2.0, kind, "", None])
        self.soak.books.cuts.extend(cuts)
        store_soak.balance(self.soak, [o])
        return self.soak.books.breaches

    def assertOneBreach(self, breaches, words):
        self.assertEqual(len(breaches), 1, breaches)
        self.assertIn(words, breaches[0])
        # A breach names its object and the seed.
        self.assertIn(SOP, breaches[0])
        self.assertIn("seed 7", breaches[0])



class BooksTest(ArchiveCase):
    def test_filed_once_as_sent_is_no_breach(self):
        self.file_as(self.sent)
        self.assertEqual(self.breaches(self.object(["none", "success"])), [])

    def test_filed_pixels_of_another_object(self):
        self.file_as(os.path.join(self.sources, "other.dcm"))
        self.assertOneBreach(self.breaches(self.object(["success"])), "filed pixels are not what was sent")

    def test_filed_with_another_patient(self):
        import pydicom
        os.makedirs(os.path.join(self.work, "objects"))
        relabelled = os.path.join(self.work, "objects", "relabelled.dcm")
        ds = pydicom.dcmread(self.sent)
        ds.PatientID = "SOMEONE-ELSE"
        ds.save_as(relabelled)
        self.file_as(relabelled)
        self.assertOneBreach(self.breaches(self.object(["success"])), "filed with PatientID not as sent")

    def test_set_aside_with_other_pixels(self):
        self.set_aside("StoreSvc-UArchiveToolForDcm::SaveImg, fail to copy dcm: No space left on device")
        shutil.copyfile(os.path.join(self.sources, "other.dcm"),
                        os.path.join(self.soak.rejected, "00000001_%s.dcm" % SOP))
        breaches = self.breaches(self.object(["success"]), ["disk-full"])
        self.assertOneBreach(breaches, "with pixels that are not what was sent")

    def test_answered_success_and_neither_filed_nor_set_aside(self):
        self.assertOneBreach(self.breaches(self.object(["success"])), "neither filed nor set aside")

    def test_answered_failure_only_and_filed(self):
        self.file_as(self.sent)
        self.assertOneBreach(self.breaches(self.object(["failure", "failure"])), "never answered success")

    def test_row_without_its_file(self):
        self.file_as(self.sent)
        os.unlink(os.path.join(self.soak.db, "Patient1", "Exam1", SOP + ".DCM"))
        breaches = self.breaches(self.object(["success"]))
        self.assertTrue(any("which is not there" in b for b in breaches), breaches)

    def test_file_without_its_row(self):
        self.file_as(self.sent, row=False)
        breaches = self.breaches(self.object(["failure"]))
        self.assertTrue(any("with no row naming it" in b for b in breaches), breaches)
        self.assertTrue(any("side files of an image with no row: Patient1/Exam1/" + SOP in b for b in breaches),
                        breaches)

    def test_filed_twice(self):
        self.file_as(self.sent)
        self.file_as(self.sent, patient=2, series=4)
        breaches = self.breaches(self.object(["success"]))
        self.assertTrue(any("is filed 2 times" in b for b in breaches), breaches)

    def test_left_behind_in_the_landing_folder_and_the_locks(self):
        self.file_as(self.sent)
        os.makedirs(os.path.join(self.soak.landing, ".filing"))
        with open(os.path.join(self.soak.landing, ".filing", "00000002_x.dcm"), "w") as out:
            out.write("x")
        os.makedirs(os.path.join(self.soak.db, ".filing-locks"))
        with open(os.path.join(self.soak.db, ".filing-locks", SOP + ".lock"), "w") as out:
            out.write("")
        breaches = self.breaches(self.object(["success"]))
        self.assertTrue(any("received files left" in b for b in breaches), breaches)
        self.assertTrue(any("image locks left" in b for b in breaches), breaches)

    def test_set_aside_reasons_judged_by_the_faults_met(self):
        full = "StoreSvc-UArchiveToolForDcm::SaveImg, fail to copy dcm: No space left on device"
        synced = "StoreSvc-UArchiveToolForDcm::SaveImg, the files of x could not be synced into place: y could not " \
                 "be synced"
        cases = [
            (full, ["disk-full"], None, False),
            (full, ["host-kill"], None, True),
            # A full disk that began before the object was sent and lasted
            # past it.
            (full, ["disk-full-lasting"], None, False),
            # One that was over before it was sent.
            (full, ["disk-full-over"], None, True),
            ("StoreSvc-UArchiveToolForDcm::SaveImg, fail to copy dcm", ["disk-full"], None, True),
            (synced, ["disk-full"], None, False),
            # A sync that failed for want of descriptors is no full disk.
            (synced + ": Too many open files", ["disk-full", "descriptors"], None, True),
            ("its first frame did not decode", ["decoder-kill"], None, True),
            # The decoder program that could not be started is the machine's.
            ("fail to save the thumbnail for the dcm in the x: its first frame was refused: the JPEG-LS decoder "
             "program x could not be started: Text file busy", ["decoder-program"], None, True),
            # The machine refused a call: no note makes that the object's.
            ("StoreSvc-UArchiveToolForDcm::SaveDcm, fail to load /w/landing/.filing/00000001_x.dcm", ["syscall"],
             None, True),
            ("StoreSvc-UArchiveToolForDcm::SaveDcm, fail to save patient information into DB: unable to open "
             "database file", ["syscall"], None, True),
            (full, ["syscall"], None, True),
            # A full archive it met beside them still makes its words true.
            (full, ["syscall", "disk-full"], None, False),
        ]
        for note, faults, hostile, breached in cases:
            with self.subTest(note=note, faults=faults, hostile=hostile):
                self.tearDown()
                self.setUp()
                self.set_aside(note)
                breaches = self.breaches(self.object(["success"], hostile), faults)
                self.assertEqual(len(breaches), 1 if breached else 0, breaches)
                if breached:
                    self.assertIn("reason its faults do not make true", breaches[0])

    def test_a_hostile_objects_note_names_its_own_fault_or_one_it_met(self):
        refused = "fail to save the thumbnail for the dcm in the x: its first frame was refused: "
        cases = [
            (refused + "the stream holds no end-of-image marker", [], "cut-jpeg-ls", False),
            ("its first frame did not decode", [], "cut-rle-3", False),
            ("JPEG-LS frame 0 refused: its frame header says rows 64; the image rows 4096", [],
             "lying-rows-jpeg-ls", False),
            # Another hostile object's fault, or none at all.
            ("JPEG-LS frame 0 refused: its frame header says rows 64; the image rows 4096", [], "cut-rle-3", True),
            ("StoreSvc-UArchiveToolForDcm::SaveImg, fail to copy dcm", [], "cut-jpeg-ls", True),
            # What the machine lacked, not its bytes.
            (refused + "the JPEG-LS decoder program x could not be started: Too many open files", ["descriptors"],
             "cut-jpeg-ls", True),
            # A fault it met.
            ("StoreSvc-UArchiveToolForDcm::SaveImg, fail to copy dcm: No space left on device", ["disk-full"],
             "cut-jpeg-ls", False),
        ]
        kinds = {t.name: t for t in store_soak.templates()}
        for note, faults, kind, breached in cases:
            with self.subTest(note=note, kind=kind):
                self.tearDown()
                self.setUp()
                self.set_aside(note)
                o = self.object(["success"])
                o.template = kinds[kind]
                breaches = self.breaches(o, faults)
                self.assertEqual(len(breaches), 1 if breached else 0, breaches)
                if breached:
                    self.assertIn("reason its faults do not make true", breaches[0])

    def test_did_not_finish_only_for_two_host_ends_during_its_own_filings(self):
        did_not_finish = ("Filing did not finish: the launcher or the storage service filing it ended while "
                          "filing it, and again when it was filed once more at the next start")
        name = "00000001_%s.dcm" % SOP
        other = "00000002_%s.dcm" % SOP
        cases = [
            ([(1.5, "host-1", {name: ".filing"}), (2.5, "host-2", {name: ".filing-again"})], False),
            # Cut short while it waited, then while it was filed again.
            ([(1.5, "host-1", {name: ".filing", other: ".filing"}), (1.8, "host-2", {}),
              (2.5, "host-3", {name: ".filing-again"})], False),
            # Two host ends, neither during its filings (another file's).
            ([(1.5, "host-1", {other: ".filing"}), (2.5, "host-2", {other: ".filing-again"})], True),
            # One end during them.
            ([(1.5, "host-1", {name: ".filing"}), (2.5, "host-2", {})], True),
            # Two, but it was never filed once more at a start.
            ([(1.5, "host-1", {name: ".filing"}), (2.5, "host-2", {name: ".filing"})], True),
            # Before it was sent.
            ([(0.2, "host-1", {name: ".filing"}), (0.5, "host-2", {name: ".filing-again"})], True),
        ]
        for cuts, breached in cases:
            with self.subTest(cuts=cuts):
                self.tearDown()
                self.setUp()
                self.set_aside(did_not_finish)
                breaches = self.breaches(self.object(["success"]), ["host-kill", "host-kill"], cuts)
                self.assertEqual(len(breaches), 1 if breached else 0, breaches)
                if breached:
                    self.assertIn("reason its faults do not make true", breaches[0])

    def test_filed_with_its_side_files_as_sent(self):
        def no_thumbnail(folder):
            os.unlink(os.path.join(folder, "0.jpg"))

        def no_region(folder):
            os.unlink(os.path.join(folder, "DcmRegionPara.xml"))

        def not_a_jpeg(folder):
            with open(os.path.join(folder, "0.jpg"), "wb") as out:
                out.write(b"\xff\xd8\xff\xe0 not a picture")

        def another_size(folder):
            self.write_thumbnail(os.path.join(folder, "0.jpg"), 16, 24)

        def another_images_info(folder):
            self.write_basic_info(os.path.join(folder, "BasicInfo.txt"), 24, 16, 3)

        def no_folder(folder):
            shutil.rmtree(folder)

        cases = [(no_thumbnail, "no 0.jpg"), (no_region, "no DcmRegionPara.xml"),
                 (not_a_jpeg, "0.jpg is not a JPEG"), (another_size, "0.jpg is 16 x 24, not 24 x 16"),
                 (another_images_info, "BasicInfo.txt's FrameNum is 3, not 1"),
                 (no_folder, "no 0.jpg, DcmRegionPara.xml, BasicInfo.txt")]
        for plant, words in cases:
            with self.subTest(words=words):
                self.tearDown()
                self.setUp()
                plant(self.file_as(self.sent))
                self.assertOneBreach(self.breaches(self.object(["success"])), words)

    def test_a_valid_object_refused_for_its_bytes(self):
        for status, hostile, faults, breached in (
                ("0xC000", None, [], True), ("0xA900", None, [], True), ("0xA700", None, [], False),
                ("0xC000", "a cut frame", [], False),
                # Its reads failed: out of resources is the true answer.
                ("0xC000", None, ["syscall"], True), ("0xA700", None, ["syscall"], False)):
            with self.subTest(status=status, hostile=hostile, faults=faults):
                self.tearDown()
                self.setUp()
                o = self.object([], hostile)
                o.answer("network", 1.0, "failure", status, 1.2)
                breaches = self.breaches(o, faults)
                if breached:
                    self.assertOneBreach(breaches, "was answered %s, a refusal for its own bytes" % status)
                else:
                    self.assertEqual(breaches, [])

    def test_received_files_left_wherever_they_lie(self):
        partial = b"\0" * 60
        cases = [
            # The landing folder and its states.
            ("landing/00000001_%s.dcm" % SOP, None, True),
            ("landing/.filing/00000001_%s.dcm" % SOP, None, True),
            ("landing/.incoming/objectAb12Cd", partial, True),
            # A folder it was renamed to, and what its holder kept there.
            ("landing.away-3/00000001_%s.dcm" % SOP, None, True),
            ("landing.away-3/.filing-again/00000001_%s.dcm" % SOP, None, True),
            # The received folder below the archive, where the service keeps
            # what it answered stored, and its states; its note is none.
            (RECEIVED + "/00000001_%s.dcm" % SOP, None, True),
            (RECEIVED + "/.filing/00000001_%s.dcm" % SOP, None, True),
            (RECEIVED + "/.filing-again/00000001_%s.dcm" % SOP, None, True),
            (RECEIVED + "/.incoming/objectAb12Cd", partial, True),
            (RECEIVED + "/.landing-folder", b"/w/landing\n", False),
            # A folder of the service's own beside the archive, or any other.
            ("db/.received/00000001_%s.dcm" % SOP, None, True),
            ("pattemp/x.dcm", None, True),
            # An object in the archive's own folder or a folder of settings.
            ("db/00000001_%s.dcm" % SOP, None, True),
            ("host/00000001_%s.dcm" % SOP, None, True),
            # What is no received object, or the soak's own.
            ("db/PatientArchive.db-journal", b"SQLite", False),
            (".Rejected-reserve", b"\0" * 512, False),
            ("host/StoreSvcState.ini", b"[LandingFolder]\r\n", False),
            ("objects/0001.dcm", None, False),
            ("imports/0001-0.dcm", None, False),
            ("fiu/notes", b"x", False),
            ("db/.filing-locks/%s.lock" % SOP, b"", False),
        ]
        for where, content, breached in cases:
            with self.subTest(where=where):
                self.tearDown()
                self.setUp()
                self.file_as(self.sent)
                path = os.path.join(self.work, where)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                if content is None:
                    shutil.copyfile(self.sent, path)
                else:
                    with open(path, "wb") as out:
                        out.write(content)
                breaches = [b for b in self.breaches(self.object(["success"])) if "image locks left" not in b]
                if not breached:
                    self.assertEqual(breaches, [])
                    continue
                self.assertEqual(len(breaches), 1, breaches)
                self.assertIn("received files left, neither filed nor set aside", breaches[0])
                self.assertIn(where, breaches[0])
                self.assertIn("seed 7", breaches[0])
                if content is None:
                    self.assertIn(SOP, breaches[0])
                else:
                    self.assertIn("of no object sent", breaches[0])

    def test_a_landing_folder_the_soak_moved_away_and_did_not_put_back(self):
        self.file_as(self.sent)
        self.soak.moved_landings = [os.path.join(self.work, "landing-renamed-1")]
        breaches = self.breaches(self.object(["success"]))
        self.assertEqual(len(breaches), 1, breaches)
        self.assertIn("moved away still holds files", breaches[0])

    def test_a_soak_that_filed_nothing_tested_nothing(self):
        books = store_soak.Books(7)
        for counts in ({"answered success": 0, "filed": 0}, {"answered success": 3, "filed": 0}):
            store_soak.expect_tested_something(books, counts)
        self.assertEqual(len(books.breaches), 2)
        store_soak.expect_tested_something(books, {"answered success": 3, "filed": 3})
        self.assertEqual(len(books.breaches), 2)


class FilingWhileHeldTest(ArchiveCase):
    """What was answered while the second filer held an image must be filed
    before it is continued."""

    def hold_check(self, objects):
        soak = store_soak.Soak.__new__(store_soak.Soak)
        soak.db, soak.rejected, soak.books, soak.seed = self.soak.db, self.soak.rejected, self.soak.books, 7
        soak.objects = objects
        held = store_soak.Object(2, store_soak.Template("explicit-1", []), self.sent, SOP + ".9")
        bound = store_soak.MUST_ANSWER_S
        # The bound of a check that sees no filing, shortened: nothing here
        # files meanwhile.
        store_soak.MUST_ANSWER_S = 0.3
        try:
            soak.check_filed_while_held(held, 5.0)
        finally:
            store_soak.MUST_ANSWER_S = bound
        return soak.books.breaches, held

    def test_answered_while_held_and_not_filed(self):
        o = self.object([])
        o.answer("network", 6.0, "success", "0x0000", 6.5)
        breaches, _ = self.hold_check([o])
        self.assertOneBreach(breaches, "were not filed while it was")

    def test_answered_while_held_and_filed_or_set_aside(self):
        o = self.object([])
        o.answer("network", 6.0, "success", "0x0000", 6.5)
        self.file_as(self.sent)
        self.assertEqual(self.hold_check([o])[0], [])
        shutil.rmtree(os.path.join(self.soak.db, "Patient1"))
        self.set_aside("StoreSvc-UArchiveToolForDcm::SaveImg, fail to copy dcm: No space left on device")
        self.assertEqual(self.hold_check([o])[0], [])

    def test_the_held_image_and_what_was_answered_before_the_hold_wait(self):
        before = self.object([])
        before.answer("network", 4.0, "success", "0x0000", 4.5)
        refused = self.object([])
        refused.answer("network", 6.0, "failure", "0xA700", 6.5)
        breaches, held = self.hold_check([before, refused])
        self.assertEqual(breaches, [])
        same = store_soak.Object(3, store_soak.Template("explicit-1", []), self.sent, held.sop)
        same.answer("network", 6.0, "success", "0x0000", 6.5)
        soak = store_soak.Soak.__new__(store_soak.Soak)
        soak.db, soak.rejected, soak.books, soak.seed, soak.objects = (self.soak.db, self.soak.rejected,
                                                                       self.soak.books, 7, [same])
        soak.check_filed_while_held(held, 5.0)
        self.assertEqual(self.soak.books.breaches, [])


class HeldFilesTest(ArchiveCase):
    """Once the schedule's faults are undone, the host that serves files
    what it was given itself, with no restart."""

    class Host:
        name = "host-4"

        def __init__(self):
            self.calls = 0

        def alive(self):
            return True

        def call(self, command):
            self.calls += 1
            return True

    def await_held(self, moved=(), put_back=()):
        soak = store_soak.Soak.__new__(store_soak.Soak)
        soak.work, soak.db, soak.rejected, soak.books = self.work, self.soak.db, self.soak.rejected, self.soak.books
        soak.moved_landings, soak.put_back = [os.path.join(self.work, m) for m in moved], set(put_back)
        soak.objects = [self.object(["success"])]
        bound = store_soak.MUST_ANSWER_S
        # The bound of a wait that sees no filing, shortened: nothing here
        # files meanwhile.
        store_soak.MUST_ANSWER_S = 0.3
        try:
            soak.await_filing(self.Host(), held=True)
        finally:
            store_soak.MUST_ANSWER_S = bound
        return soak.books.breaches

    def plant(self, where):
        path = os.path.join(self.work, where)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        shutil.copyfile(self.sent, path)

    def test_a_file_it_was_given_and_does_not_file(self):
        name = "00000001_%s.dcm" % SOP
        for where in (RECEIVED + "/" + name, RECEIVED + "/.filing/" + name, RECEIVED + "/.filing-again/" + name,
                      "landing/" + name, "landing/.filing/" + name, "landing/.filing-again/" + name,
                      "db/.received/" + name, "landing.away-2/.filing/" + name):
            with self.subTest(where=where):
                self.tearDown()
                self.setUp()
                self.plant(where)
                self.assertOneBreach(self.await_held(), "once the schedule's faults were undone, host-4 (no restart "
                                                        "since) received files still wait")
                self.assertIn(where, self.soak.books.breaches[0])

    def test_what_it_was_not_given_waits_for_the_next_start(self):
        name = "00000001_%s.dcm" % SOP
        cases = [("landing/.incoming/objectAb12Cd", (), ()),
                 ("filertemp/x.dcm", (), ()),
                 ("landing-renamed-1/.filing/" + name, ("landing-renamed-1",), ()),
                 ("landing/" + name, (), (name,))]
        for where, moved, put_back in cases:
            with self.subTest(where=where):
                self.tearDown()
                self.setUp()
                self.plant(where)
                self.assertEqual(self.await_held(moved, put_back), [])

    def test_nothing_waits(self):
        self.file_as(self.sent)
        self.assertEqual(self.await_held(), [])

    def await_gone(self, folder):
        soak = store_soak.Soak.__new__(store_soak.Soak)
        soak.work, soak.db, soak.rejected, soak.books = self.work, self.soak.db, self.soak.rejected, self.soak.books
        soak.objects = [self.object(["success"])]
        bound = store_soak.MUST_ANSWER_S
        store_soak.MUST_ANSWER_S = 0.3
        try:
            soak.await_gone(os.path.join(self.work, folder), self.Host())
        finally:
            store_soak.MUST_ANSWER_S = bound
        return soak.books.breaches

    def test_what_a_folder_renamed_away_held_with_no_object_since(self):
        name = "00000001_%s.dcm" % SOP
        for where, breached in (("landing.away-2/" + name, True), ("landing.away-2/.filing/" + name, True),
                                ("landing.away-2/.incoming/objectAb12Cd", False),
                                # Brought along into the folder under the name:
                                # the service's to file, no longer the renamed
                                # folder's.
                                ("landing/" + name, False), ("landing.away-3/" + name, False)):
            with self.subTest(where=where):
                self.tearDown()
                self.setUp()
                self.plant(where)
                breaches = self.await_gone("landing.away-2")
                if breached:
                    self.assertOneBreach(breaches, "received files still wait in landing.away-2, renamed away from "
                                                   "under host-4 with no object sent since")
                    self.assertIn(where, breaches[0])
                else:
                    self.assertEqual(breaches, [])


class SecondStartTest(unittest.TestCase):
    """A second start on the first host's settings is judged by what is
    true as it starts."""

    FIRST, SECOND = 100, 200

    def sight(self, holders, listens=True, listing=()):
        return store_soak.Sight(holders, listens, set(listing))

    def test_the_answer_judged_by_who_holds_the_folder_and_the_port(self):
        held, free, none = {self.FIRST}, set(), None
        cases = [
            # The first host holds the folder the name leads to: 1.
            (1, held, held, None),
            (2, held, held, "is the true answer"),
            # No folder under the name, or one nobody holds (renamed away, an
            # empty one made again): the port is the first's, 2.
            (2, none, none, None),
            (2, free, free, None),
            (1, none, none, "no other process held the folder"),
            (1, free, free, "no other process held the folder"),
            # The first took the folder again meanwhile: either is true.
            (1, free, held, None),
            (2, free, held, None),
            (2, held, free, None),
            # 2 touches nothing: it neither makes the folder nor holds it.
            (2, none, free, "made the landing folder"),
            (2, free, {self.SECOND}, "holds the landing folder"),
            # Never beside the first.
            (0, held, held, "started its service"),
            (0, none, none, "started its service"),
            (3, held, held, "had start callback 3"),
            (None, held, held, "had start callback None"),
        ]
        for value, before, after, words in cases:
            with self.subTest(value=value, before=before, after=after):
                wrong = store_soak.judge_second_start(value, self.FIRST, self.SECOND, self.sight(before),
                                                      self.sight(after))
                if words is None:
                    self.assertIsNone(wrong)
                else:
                    self.assertIn(words, wrong or "")

    def test_the_received_folder_held_holds_the_name_whatever_it_leads_to(self):
        """The first host holds its received folder throughout; the folder
        under the landing folder's name (renamed away, removed, made again)
        is its on the next look: 1 is the true answer, 2 is not."""
        def sight(landing, received):
            return store_soak.Sight(landing, True, set(), received)
        first, second, free, none = {self.FIRST}, {self.SECOND}, set(), None
        cases = [
            (1, sight(none, first), sight(none, first), None),
            (1, sight(free, first), sight(free, first), None),
            (2, sight(none, first), sight(none, first), "is the true answer"),
            (2, sight(free, first), sight(first, first), "is the true answer"),
            # The second's own hold of the received folder is no other's.
            (1, sight(none, second), sight(none, second), "no other process held the folder"),
            (1, sight(free, none), sight(free, none), "no other process held the folder"),
        ]
        for value, before, after, words in cases:
            with self.subTest(value=value, before=(before.holders, before.received_holders)):
                wrong = store_soak.judge_second_start(value, self.FIRST, self.SECOND, before, after)
                if words is None:
                    self.assertIsNone(wrong)
                else:
                    self.assertIn(words, wrong or "")

    def test_the_received_folder_found_by_its_note(self):
        top = tempfile.mkdtemp(prefix="soak-received-")
        self.addCleanup(shutil.rmtree, top)
        db, landing = os.path.join(top, "db"), os.path.join(top, "landing")
        for name, serves in (("landing-0000000000000001", os.path.join(top, "other")),
                             ("landing-0000000000000002", landing + "/")):
            os.makedirs(os.path.join(db, ".received", name))
            with open(os.path.join(db, ".received", name, ".landing-folder"), "w") as note:
                note.write(os.path.normpath(serves) + "\n")
        self.assertEqual(store_soak.received_folder_of(landing, db),
                         os.path.join(db, ".received", "landing-0000000000000002"))
        self.assertIsNone(store_soak.received_folder_of(os.path.join(top, "elsewhere"), db))
        self.assertIsNone(store_soak.received_folder_of(landing, os.path.join(top, "no-db")))

    def test_2_where_the_first_does_not_listen_on_the_port(self):
        wrong = store_soak.judge_second_start(2, self.FIRST, self.SECOND, self.sight(None, False),
                                              self.sight(None, False))
        self.assertIn("did not listen", wrong)
        self.assertIsNone(store_soak.judge_second_start(2, self.FIRST, self.SECOND, self.sight(None, False),
                                                        self.sight(None, True)))

    def test_the_lock_table_and_the_listening_sockets_as_the_system_tells(self):
        """folder_holders() and listens_on() against a process that holds a
        folder and listens on a port."""
        top = tempfile.mkdtemp(prefix="soak-holders-")
        self.addCleanup(shutil.rmtree, top)
        folder = os.path.join(top, "landing")
        os.mkdir(folder)
        script = ("import fcntl, os, socket, sys\n"
                  "fd = os.open(sys.argv[1], os.O_RDONLY | os.O_DIRECTORY)\n"
                  "fcntl.flock(fd, fcntl.LOCK_EX)\n"
                  "s = socket.socket(); s.bind(('127.0.0.1', 0)); s.listen(1)\n"
                  "print(s.getsockname()[1], flush=True)\n"
                  "sys.stdin.read()\n")
        holder = subprocess.Popen([store_soak.PYTHON, "-c", script, folder], stdin=subprocess.PIPE,
                                  stdout=subprocess.PIPE, text=True)
        self.addCleanup(holder.wait)
        port = int(holder.stdout.readline())
        self.assertEqual(store_soak.folder_holders(folder), {holder.pid})
        self.assertTrue(store_soak.listens_on(holder.pid, port))
        self.assertFalse(store_soak.listens_on(os.getpid(), port))
        # The name led elsewhere: to a folder nobody holds, then to none.
        os.rename(folder, folder + ".away")
        os.mkdir(folder)
        self.assertEqual(store_soak.folder_holders(folder), set())
        self.assertEqual(store_soak.folder_holders(folder + ".away"), {holder.pid})
        os.rmdir(folder)
        self.assertIsNone(store_soak.folder_holders(folder))
        holder.stdin.close()
        holder.wait()
        holder.stdout.close()
        self.assertEqual(store_soak.folder_holders(folder + ".away"), set())


@unittest.skipUnless(all(os.path.exists(p) for p in store_soak.FIU_PRELOADS),
                     "libfiu's preloads are not installed (scripts/install-deps.sh installs them)")
class SyscallControlTest(unittest.TestCase):
    """The soak fails a process's calls through libfiu's remote control and
    lifts them, as it does the host's: a program under the preloads reads a
    file with pread, or opens it with open64 or open, at each line it is
    given."""

    def setUp(self):
        self.top = tempfile.mkdtemp(prefix="soak-fiu-")
        self.addCleanup(shutil.rmtree, self.top)
        data = os.path.join(self.top, "data")
        with open(data, "wb") as out:
            out.write(b"four")
        self.soak = store_soak.Soak.__new__(store_soak.Soak)
        self.soak.books = store_soak.Books(7)
        self.soak.fiu_prefix = os.path.join(self.top, "host")
        # Python's own calls are pread64 and open64; ctypes reaches open.
        script = ("import ctypes, os, sys\n"
                  "libc = ctypes.CDLL(None, use_errno=True)\n"
                  "fd = os.open(sys.argv[1], os.O_RDONLY)\n"
                  "print('ready', flush=True)\n"
                  "for line in sys.stdin:\n"
                  "    try:\n"
                  "        if line.strip() == 'open64':\n"
                  "            os.close(os.open(sys.argv[1], os.O_RDONLY))\n"
                  "            print('opened', flush=True)\n"
                  "        elif line.strip() == 'open':\n"
                  "            opened = libc.open(sys.argv[1].encode(), 0)\n"
                  "            if opened < 0:\n"
                  "                raise OSError(ctypes.get_errno(), 'open')\n"
                  "            os.close(opened)\n"
                  "            print('opened', flush=True)\n"
                  "        else:\n"
                  "            print(os.pread(fd, 4, 0).decode(), flush=True)\n"
                  "    except OSError as error:\n"
                  "        print(os.strerror(error.errno), flush=True)\n")
        env = dict(os.environ, LD_PRELOAD=" ".join(store_soak.FIU_PRELOADS), FIU_CTRL_FIFO=self.soak.fiu_prefix)
        env.pop("FIU_ENABLE", None)
        self.process = subprocess.Popen([store_soak.PYTHON, "-c", script, data], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, text=True, env=env)
        self.addCleanup(self.process.wait)
        self.addCleanup(self.process.stdout.close)
        self.addCleanup(self.process.stdin.close)
        self.assertEqual(self.process.stdout.readline().strip(), "ready")
        self.pid = self.process.pid

    def alive(self):
        return self.process.poll() is None

    def read(self, what=""):
        self.process.stdin.write(what + "\n")
        self.process.stdin.flush()
        return self.process.stdout.readline().strip()

    def test_failed_and_lifted(self):
        self.assertEqual(self.read(), "four")
        self.soak.fail_calls(self, "pread", "EIO", 1.0)
        self.assertEqual([self.read() for _ in range(3)], [os.strerror(store_soak.errno.EIO)] * 3)
        self.soak.lift_calls(self, "pread")
        self.assertEqual(self.read(), "four")
        self.soak.fail_calls(self, "pread", "ENOSPC", 1.0)
        self.assertEqual(self.read(), os.strerror(store_soak.errno.ENOSPC))
        self.soak.lift_calls(self, "pread")
        self.assertEqual(self.read(), "four")
        self.assertEqual(self.soak.books.breaches, [])
        # Other calls are not failed meanwhile: the program reads its input
        # with read().
        self.soak.fail_calls(self, "open", "EIO", 1.0)
        self.assertEqual(self.read(), "four")
        self.assertEqual([self.read("open"), self.read("open64")], [os.strerror(store_soak.errno.EIO)] * 2)
        self.soak.lift_calls(self, "open")
        self.assertEqual([self.read("open"), self.read("open64")], ["opened", "opened"])

    def test_only_the_opens_through_open64(self):
        self.soak.fail_calls(self, "open64", "EACCES", 1.0)
        self.assertEqual([self.read("open64"), self.read("open64"), self.read("open"), self.read()],
                         [os.strerror(store_soak.errno.EACCES)] * 2 + ["opened", "four"])
        self.soak.lift_calls(self, "open64")
        self.assertEqual(self.read("open64"), "opened")
        self.assertEqual(self.soak.books.breaches, [])

    def test_a_command_refused_and_a_process_that_ended(self):
        # A point that is not enabled cannot be disabled.
        self.assertEqual(store_soak.fiu_command(self.soak.fiu_prefix, self.pid, "disable name=posix/io/rw/pread",
                                                self.alive), "-1")
        self.assertEqual(self.read(), "four")
        self.process.stdin.close()
        self.process.wait()
        self.assertIsNone(store_soak.fiu_command(self.soak.fiu_prefix, self.pid, "disable name=posix/io/rw/pread",
                                                 self.alive))


@unittest.skipUnless(all(os.path.exists(p) for p in store_soak.FIU_PRELOADS) and shutil.which("clang"),
                     "libfiu's preloads or clang are not installed (scripts/install-deps.sh installs them)")
class SanitisedSyscallTest(unittest.TestCase):
    """Under the address sanitiser, whose interceptors are the program's own
    and come first, a call it intercepts (pread, readdir) still reaches
    libfiu's wrapper, then the C library: a program built as the sanitised
    host is, under the same preloads."""

    SOURCE = r"""
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>
int main(int argc, char** argv)
{
    char line[64], data[4];
    int fd = open(argv[1], O_RDONLY);
    printf("ready\n");
    fflush(stdout);
    while (fgets(line, sizeof line, stdin) != NULL)
    {
        errno = 0;
        if (strncmp(line, "readdir", 7) == 0)
        {
            DIR* dir = opendir(argv[2]);
            struct dirent* entry = dir != NULL ? readdir(dir) : NULL;
            printf("%s\n", entry != NULL ? "listed" : strerror(errno));
            if (dir != NULL)
                closedir(dir);
        }
        else
        {
            printf("%s\n", pread(fd, data, 4, 0) == 4 ? "read" : strerror(errno));
        }
        fflush(stdout);
    }
    return 0;
}
"""

    def setUp(self):
        self.top = tempfile.mkdtemp(prefix="soak-fiu-asan-")
        self.addCleanup(shutil.rmtree, self.top)
        source = os.path.join(self.top, "calls.c")
        with open(source, "w") as out:
            out.write(self.SOURCE)
        program = os.path.join(self.top, "calls")
        subprocess.run(["clang", "-fsanitize=address,undefined", "-g", source, "-o", program], check=True)
        data = os.path.join(self.top, "data")
        with open(data, "wb") as out:
            out.write(b"four")
        self.soak = store_soak.Soak.__new__(store_soak.Soak)
        self.soak.books = store_soak.Books(7)
        self.soak.fiu_prefix = os.path.join(self.top, "host")
        env = dict(os.environ, LD_PRELOAD=" ".join(store_soak.FIU_PRELOADS), FIU_CTRL_FIFO=self.soak.fiu_prefix,
                   ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0")
        env.pop("FIU_ENABLE", None)
        self.process = subprocess.Popen([program, data, self.top], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE, text=True, env=env)
        self.addCleanup(self.process.wait)
        self.addCleanup(self.process.stderr.close)
        self.addCleanup(self.process.stdout.close)
        self.addCleanup(self.process.stdin.close)
        self.assertEqual(self.process.stdout.readline().strip(), "ready")
        self.pid = self.process.pid

    def alive(self):
        return self.process.poll() is None

    def ask(self, what):
        self.process.stdin.write(what + "\n")
        self.process.stdin.flush()
        return self.process.stdout.readline().strip()

    def test_the_sanitisers_interceptors_then_the_preload(self):
        self.assertEqual([self.ask("pread"), self.ask("readdir")], ["read", "listed"])
        self.soak.fail_calls(self, "pread", "EIO", 1.0)
        self.soak.fail_calls(self, "listing", "ENOMEM", 1.0)
        self.assertEqual([self.ask("pread"), self.ask("readdir")],
                         [os.strerror(store_soak.errno.EIO), os.strerror(store_soak.errno.ENOMEM)])
        self.soak.lift_calls(self, "pread")
        self.soak.lift_calls(self, "listing")
        self.assertEqual([self.ask("pread"), self.ask("readdir")], ["read", "listed"])
        # It ends cleanly: no sanitiser report of its own, nor of the
        # preload's.
        self.process.stdin.close()
        self.assertEqual(self.process.wait(), 0)
        self.assertNotIn("Sanitizer", self.process.stderr.read())
        self.assertEqual(self.soak.books.breaches, [])


class QuietTest(unittest.TestCase):
    """No association begins while the soak keeps a quiet."""

    def soak(self):
        soak = store_soak.Soak.__new__(store_soak.Soak)
        soak.sends_changed = store_soak.threading.Condition()
        soak.quiet_until = 0.0
        soak.in_flight = 0
        return soak

    def test_a_send_waits_out_the_quiet(self):
        soak = self.soak()
        soak.begin_send()
        began = []
        hushed = []
        hush = store_soak.threading.Thread(target=lambda: hushed.append(soak.hush()))
        hush.start()
        # The hush waits for the association under way.
        soak.end_send()
        hush.join()
        self.assertEqual(hushed, [True])
        sender = store_soak.threading.Thread(target=lambda: (soak.begin_send(), began.append(time.monotonic())))
        sender.start()
        quiet_from = time.monotonic()
        soak.quiet_for(0.4)
        sender.join()
        self.assertGreaterEqual(began[0], quiet_from + 0.4)
        self.assertEqual(soak.in_flight, 1)


class SecondFilerEndTest(unittest.TestCase):
    """A second filer that ends is a breach with its status, and the soak
    goes on to its books."""

    def soak_with_filer(self, script):
        soak = store_soak.Soak.__new__(store_soak.Soak)
        soak.work = tempfile.mkdtemp(prefix="soak-filer-")
        self.addCleanup(shutil.rmtree, soak.work)
        soak.books = store_soak.Books(7)
        soak.filer_lock = store_soak.threading.Lock()
        soak.filer_expected_end = soak.filer_end_told = False
        soak.hold_changed = store_soak.threading.Condition()
        soak.holding = None
        with open(os.path.join(soak.work, "filer.err"), "w") as err:
            err.write("the filer's own words\n")
            soak.filer = subprocess.Popen([store_soak.PYTHON, "-c", script], stdin=subprocess.PIPE,
                                          stdout=subprocess.PIPE, stderr=err, text=True, bufsize=1)
        self.addCleanup(soak.filer.stdout.close)
        self.addCleanup(soak.filer.wait)
        return soak

    def test_a_filer_that_ends_mid_import(self):
        soak = self.soak_with_filer("import sys; sys.stdin.readline(); sys.exit(3)")
        self.assertEqual(soak.file_by_filer("/nowhere/a.dcm"), "none")
        # Its input is gone too: the next import, and the end, say nothing
        # more and raise nothing.
        self.assertEqual(soak.file_by_filer("/nowhere/b.dcm"), "none")
        soak.end_filer()
        self.assertEqual(len(soak.books.breaches), 1, soak.books.breaches)
        self.assertIn("ended on its own, status 3", soak.books.breaches[0])
        self.assertIn("the filer's own words", soak.books.breaches[0])

    def test_a_filer_that_ends_at_the_end_of_its_input(self):
        soak = self.soak_with_filer("import sys\nfor line in sys.stdin: print('filed ' + line.strip() + ' stored', "
                                    "flush=True)")
        self.assertEqual(soak.file_by_filer("/nowhere/a.dcm"), "success")
        soak.end_filer()
        self.assertEqual(soak.books.breaches, [])
        soak = self.soak_with_filer("import sys; sys.stdin.read(); sys.exit(4)")
        soak.end_filer()
        self.assertEqual(len(soak.books.breaches), 1, soak.books.breaches)
        self.assertIn("ended with status 4", soak.books.breaches[0])


class WorkFolderTest(unittest.TestCase):
    def test_a_folder_the_services_user_cannot_enter(self):
        top = tempfile.mkdtemp(prefix="soak-closed-")
        self.addCleanup(shutil.rmtree, top)
        os.makedirs(os.path.join(top, "home", "work"))
        os.chmod(top, 0o755)
        os.chmod(os.path.join(top, "home"), 0o700)
        uid = store_soak.SOAK_UID
        self.assertEqual(store_soak.closed_to(uid, os.path.join(top, "home", "work", "not-yet")),
                         (os.path.join(top, "home"), 0o700))
        os.chmod(os.path.join(top, "home"), 0o711)
        self.assertIsNone(store_soak.closed_to(uid, os.path.join(top, "home", "work")))


class ScheduleTest(unittest.TestCase):
    @staticmethod
    def schedule(seed, seconds):
        soak = store_soak.Soak.__new__(store_soak.Soak)
        soak.rng = store_soak.random.Random(seed)
        return soak.draw_schedule(seconds)

    def test_a_seed_draws_its_schedule_again_and_another_draws_another(self):
        self.assertEqual(self.schedule(11, 60), self.schedule(11, 60))
        self.assertNotEqual(self.schedule(11, 60), self.schedule(12, 60))
        # Every kind of fault, and every form of each, is drawn in a few
        # minutes, within the run.
        schedule = self.schedule(11, 300)
        kinds = {kind for _, kind, _, _ in schedule}
        self.assertEqual(kinds, {"host-kill", "host-stop", "decoder-stop", "filer-stop", "decoder-kill",
                                 "second-host", "process-limit", "address-space", "disk-full", "descriptors",
                                 "decoder-program", "landing-folder", "port-held", "image-hold", "syscall"})
        self.assertTrue(all(0 < at < 300 for at, _, _, _ in schedule))
        # The forms of the kinds with many, in an hour.
        schedule = self.schedule(11, 3600)
        for kind, _, forms in store_soak.Soak.KINDS:
            self.assertEqual({store_soak.form_name(form) for _, k, _, form in schedule if k == kind},
                             set(forms or [None]), kind)

    def test_a_syscall_fault_draws_its_errno_share_and_length(self):
        faults = [(at, length, form) for at, kind, length, form in self.schedule(11, 3600) if kind == "syscall"]
        self.assertEqual({form[1] for _, _, form in faults}, set(store_soak.SYSCALL_ERRNOS))
        self.assertEqual({form[2] for _, _, form in faults}, {1.0, 0.5, 0.1})
        self.assertTrue(all(1.0 <= length <= 30.0 for _, length, _ in faults))
        # Each is over before the next fault of the schedule begins: they
        # run one after another (but for the image hold, beside them).
        schedule = [fault for fault in self.schedule(11, 3600) if fault[1] != "image-hold"]
        for (at, kind, length, form), following in zip(schedule, schedule[1:]):
            if kind == "syscall":
                self.assertGreaterEqual(following[0], at + length)
            if form == "renamed away":
                self.assertGreaterEqual(following[0], at + store_soak.QUIET_S)

    def test_only_the_kinds_asked_for(self):
        soak = store_soak.Soak.__new__(store_soak.Soak)
        soak.rng = store_soak.random.Random(21)
        schedule = soak.draw_schedule(120, {"decoder-program", "image-hold"})
        self.assertEqual({kind for _, kind, _, _ in schedule}, {"decoder-program", "image-hold"})
        self.assertEqual({form for _, kind, _, form in schedule if kind == "decoder-program"},
                         {"moved away", "not executable", "written over"})
        soak.rng = store_soak.random.Random(21)
        self.assertEqual({kind for _, kind, _, _ in soak.draw_schedule(120, {"port-held"})}, {"port-held"})
        # One form of a kind, beside another kind.
        soak.rng = store_soak.random.Random(21)
        schedule = soak.draw_schedule(600, {"syscall:listing at a start", "landing-folder:renamed away", "host-kill"})
        self.assertEqual({(kind, store_soak.form_name(form)) for _, kind, _, form in schedule},
                         {("syscall", "listing at a start"), ("landing-folder", "renamed away"), ("host-kill", None)})

    def test_one_image_hold_for_minutes(self):
        for seed in (11, 12, 13):
            for seconds in (60, 300, 900):
                holds = [(at, length) for at, kind, length, _ in self.schedule(seed, seconds) if kind == "image-hold"]
                self.assertEqual(len(holds), 1)
                at, length = holds[0]
                self.assertTrue(0 < at < seconds / 3)
                # A minute at least, three at most; in a short soak as long
                # as the soak.
                self.assertTrue(60 <= length <= 180, length)


if __name__ == "__main__":
    unittest.main()
