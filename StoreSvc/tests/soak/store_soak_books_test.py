#!/usr/bin/python3
"""The fault soak's books find what they must: an archive and landing folder
made by hand, each case with one breach planted (or none), read by the same
balance() the soak ends with."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import store_soak  # noqa: E402

SOP = "1.2.826.0.1.3680043.9.8.1"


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
        relabelled = os.path.join(self.work, "relabelled.dcm")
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
        for status, hostile, breached in (("0xC000", None, True), ("0xA900", None, True), ("0xA700", None, False),
                                          ("0xC000", "a cut frame", False)):
            with self.subTest(status=status, hostile=hostile):
                self.tearDown()
                self.setUp()
                o = self.object([], hostile)
                o.answer("network", 1.0, "failure", status, 1.2)
                breaches = self.breaches(o)
                if breached:
                    self.assertOneBreach(breaches, "was answered %s, a refusal for its own bytes" % status)
                else:
                    self.assertEqual(breaches, [])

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
                                 "decoder-program", "landing-folder", "port-held", "image-hold"})
        for kind, _, forms in store_soak.Soak.KINDS:
            self.assertEqual({form for _, k, _, form in schedule if k == kind}, set(forms or [None]), kind)
        self.assertTrue(all(0 < at < 300 for at, _, _, _ in schedule))

    def test_only_the_kinds_asked_for(self):
        soak = store_soak.Soak.__new__(store_soak.Soak)
        soak.rng = store_soak.random.Random(21)
        schedule = soak.draw_schedule(120, {"decoder-program", "image-hold"})
        self.assertEqual({kind for _, kind, _, _ in schedule}, {"decoder-program", "image-hold"})
        self.assertEqual({form for _, kind, _, form in schedule if kind == "decoder-program"},
                         {"moved away", "not executable", "written over"})
        soak.rng = store_soak.random.Random(21)
        self.assertEqual({kind for _, kind, _, _ in soak.draw_schedule(120, {"port-held"})}, {"port-held"})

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
