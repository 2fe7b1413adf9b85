#!/usr/bin/env python3
"""taryfon-cli export, summary and chart, read back as a spreadsheet or a script would.

The rows, costs and totals of the export must be those of the report of the same period
(tests/data/report/Wykaz.expected.txt); the summary repeats the report's summary lines; the
chart is well-formed XML with one bar per day.

    export_test.py --cli PATH [--emulator PROGRAM] --data TESTS_DATA --work DIR
"""

import argparse
import csv
import io
import json
import os
import resource
import shutil
import signal
import subprocess
import sys
import unittest
import xml.etree.ElementTree as ET
from decimal import ROUND_HALF_UP, Decimal
from pathlib import Path

ARGS = None
MARCH = ["--from", "01.03.2004", "--to", "31.03.2004"]
SVG = "{http://www.w3.org/2000/svg}"


def run_cli(*arguments, status=0):
    command = ([ARGS.emulator] if ARGS.emulator else []) + [ARGS.cli] + [str(a) for a in arguments]
    result = subprocess.run(command, capture_output=True, timeout=120)
    out = result.stdout.decode("utf-8")
    err = result.stderr.decode("utf-8").replace("\r", "")
    if result.returncode != status:
        raise AssertionError(f"{arguments}: status {result.returncode}, expected {status}\n{out}{err}")
    return out, err


def run_limited(*arguments, stdout=subprocess.PIPE, file_bytes=None):
    """The CLI with its standard output where given and, natively, no file it writes allowed
    beyond `file_bytes` (as a full disk stops a write): the status and the error text."""
    def limit():
        if file_bytes is not None:
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            resource.setrlimit(resource.RLIMIT_FSIZE, (file_bytes, file_bytes))
    command = ([ARGS.emulator] if ARGS.emulator else []) + [ARGS.cli] + [str(a) for a in arguments]
    result = subprocess.run(command, stdout=stdout, stderr=subprocess.PIPE, timeout=120,
                            preexec_fn=limit)
    return result.returncode, result.stderr.decode("utf-8").replace("\r", "")


def failure_pattern(command):
    """One line saying what failed; after a wrong option, the command's usage too."""
    return (rf"^taryfon-cli: [^\n]+\n(Użycie: taryfon-cli {command} --dir [^\n]+\n"
            rf"Więcej: taryfon-cli help {command}\n)?$")


def seconds_of(text):
    hours, minutes, seconds = (int(part) for part in text.split(":"))
    return hours * 3600 + minutes * 60 + seconds


def duration_text(seconds):
    return f"{seconds // 3600:02d}:{seconds // 60 % 60:02d}:{seconds % 60:02d}"


def money_text(amount):
    """The program's money text: half up to grosze, ",00" for a whole amount."""
    rounded = Decimal(amount).quantize(Decimal("0.01"), rounding=ROUND_HALF_UP)
    return f"{int(rounded)},00" if rounded == rounded.to_integral() else str(rounded)


def volume_text(kilobytes, empty="----"):
    if kilobytes == 0:
        return empty
    if kilobytes < 1024:
        return f"{kilobytes} kB"
    return money_text(Decimal(kilobytes) / 1024) + " MB"


def read_report():
    """The report fixture's rows (as pieces) and its summary lines."""
    text = (ARGS.data / "report" / "Wykaz.expected.txt").read_bytes().decode("cp1250")
    lines = text.split("\r\n")
    header_end = lines.index("") + 1
    rows_end = lines.index("", header_end)
    rows = [line.split() for line in lines[header_end:rows_end]]
    summary_start = next(i for i, line in enumerate(lines) if line.startswith("  Użytkownik:"))
    summary = lines[summary_start:]
    while summary and summary[-1] == "":
        summary.pop()
    return rows, summary


def summary_value(summary, label):
    line = next(line for line in summary if line.startswith("  " + label + ":"))
    return line.split(":", 1)[1].strip()


def id_text(row):
    user = int(row["uzytkownik"])
    text = " " if user == 0 else chr(ord("A") + min(user, 10) - 1)
    if row["proba_nieudana"] in ("1", True):
        return text + "br"
    if row["weryfikacja"] in ("1", True):
        text += "z"
    if row["poza_pakietem"] in ("1", True):
        text += "r"
    if row["wpis_reczny"] in ("1", True):
        text += "+"
    return text


class Fixture(unittest.TestCase):
    def setUp(self):
        self.dir = ARGS.work / self.id().split(".")[-1]
        shutil.rmtree(self.dir, ignore_errors=True)
        self.dir.mkdir(parents=True)
        shutil.copy(ARGS.data / "report" / "taryfon.dat", self.dir)

    def export(self, fmt, *extra):
        out, _ = run_cli("export", "--dir", self.dir, *MARCH, "--format", fmt, *extra)
        return out

    def csv_rows(self, *extra):
        return list(csv.DictReader(io.StringIO(self.export("csv", *extra), newline="")))


class Export(Fixture):
    def test_csv_rows_are_the_reports_rows(self):
        report_rows, _ = read_report()
        raw = self.export("csv")
        self.assertTrue(raw.endswith("\r\n"))
        self.assertEqual(raw.count("\r\n"), 4, "a header and three rows, each ending in CR LF")
        rows = self.csv_rows()
        self.assertEqual(len(rows), len(report_rows))
        for row, pieces in zip(rows, report_rows):
            number, date, start, duration, speed = pieces[:5]
            self.assertEqual(row["lp"], number)
            day, month, year = date.split(".")
            self.assertEqual(row["data"], f"{year}-{month}-{day}")
            self.assertEqual(row["godzina"], start)
            self.assertEqual(int(row["czas_s"]), seconds_of(duration))
            self.assertEqual(row["predkosc_bps"], speed)
            volumes = " ".join(pieces[5:9])
            sent = volume_text(int(row["wyslano_bajtow"]) // 1024, "---- kB")
            received = volume_text(int(row["odebrano_bajtow"]) // 1024, "---- kB")
            self.assertEqual(volumes, f"{sent} {received}")
            self.assertEqual(row["transfer_bps"], pieces[9])
            self.assertEqual(row["jednostki"], pieces[10])
            self.assertEqual(row["rozliczenie"], "jednostki")
            self.assertEqual(row["koszt_brutto_zl"], pieces[11])
            self.assertEqual(id_text(row).strip(), pieces[12])

    def test_csv_rows_add_up_to_the_reports_totals(self):
        _, summary = read_report()
        rows = self.csv_rows()
        count = len(rows)
        self.assertEqual(summary_value(summary, "Liczba połączen"), str(count))
        seconds = sum(int(row["czas_s"]) for row in rows)
        self.assertEqual(summary_value(summary, "Czas na linii"), duration_text(seconds))
        sent = sum(int(row["wyslano_bajtow"]) // 1024 for row in rows)
        received = sum(int(row["odebrano_bajtow"]) // 1024 for row in rows)
        self.assertEqual(summary_value(summary, "Wysłane dane"), volume_text(sent))
        self.assertEqual(summary_value(summary, "Pobrane dane"), volume_text(received))
        transfer = sum(int(row["transfer_bps"]) for row in rows) // count
        self.assertEqual(summary_value(summary, "Średni transfer"), f"{transfer} bps")
        units = sum(int(row["jednostki"]) for row in rows)
        self.assertEqual(summary_value(summary, "Jednostki taryfowe"), str(units))
        # The total is the net sum with VAT, rounded once (not the sum of the gross cells:
        # those make 5.27 here).
        net = sum(Decimal(row["koszt_netto_zl"]) for row in rows)
        self.assertEqual(summary_value(summary, "Koszt łączny"), money_text(net * Decimal("1.07")) + " zł")
        gross = sum(Decimal(row["koszt_brutto_zl"]) for row in rows)
        self.assertEqual(gross, Decimal("5.27"))

    def test_json_holds_the_period_the_settings_the_rows_and_the_totals(self):
        _, summary = read_report()
        document = json.loads(self.export("json"))
        self.assertEqual(list(document), ["okres", "ustawienia", "wiersze", "razem"])
        self.assertEqual(document["okres"], {"od": "2004-03-01", "do": "2004-03-31",
                                             "uzytkownik": 0, "nazwa_uzytkownika": ""})
        self.assertEqual(document["ustawienia"], {"tryb": "czasowy", "vat_procent": 7,
                                                  "pakiet": "brak", "oplata_pakietu_zl": 0,
                                                  "vat_pakietu_procent": 7})
        flags = {"proba_nieudana", "weryfikacja", "poza_pakietem", "wpis_reczny"}
        money = {"koszt_netto_zl", "koszt_brutto_zl"}
        for typed, text in zip(document["wiersze"], self.csv_rows(), strict=True):
            self.assertEqual(list(typed), list(text))
            for key, value in typed.items():
                if key in flags:
                    self.assertEqual(value, text[key] == "1", key)
                elif key in money:
                    self.assertEqual(Decimal(str(value)), Decimal(text[key]), key)
                else:
                    self.assertEqual(str(value), text[key], key)
        marks = [(r["proba_nieudana"], r["weryfikacja"], r["wpis_reczny"]) for r in document["wiersze"]]
        self.assertEqual(marks, [(False, False, False), (False, True, True), (True, False, False)])
        totals = document["razem"]
        self.assertEqual(str(totals["polaczenia"]), summary_value(summary, "Liczba połączen"))
        self.assertEqual(duration_text(totals["czas_s"]), summary_value(summary, "Czas na linii"))
        self.assertEqual(volume_text(totals["wyslano_kB"]), summary_value(summary, "Wysłane dane"))
        self.assertEqual(volume_text(totals["odebrano_kB"]), summary_value(summary, "Pobrane dane"))
        self.assertEqual(f"{totals['sredni_transfer_bps']} bps", summary_value(summary, "Średni transfer"))
        self.assertEqual(str(totals["jednostki"]), summary_value(summary, "Jednostki taryfowe"))
        self.assertEqual(Decimal(str(totals["koszt_netto_zl"])), Decimal("4.93"))
        self.assertEqual(money_text(str(totals["koszt_laczny_zl"])) + " zł", summary_value(summary, "Koszt łączny"))

    def test_user_names_with_a_comma_a_quote_and_polish_letters_survive(self):
        shutil.copy(ARGS.data / "export" / "taryfon.cfg", self.dir)
        raw = self.export("csv", "--user", "1")
        self.assertIn(',"Kowalski, Jan ""Janek""",', raw)
        (row,) = list(csv.DictReader(io.StringIO(raw, newline="")))
        self.assertEqual(row["nazwa_uzytkownika"], 'Kowalski, Jan "Janek"')
        self.assertEqual(row["koszt_brutto_zl"], "0.62")
        (row,) = self.csv_rows("--user", "2")
        self.assertEqual(row["nazwa_uzytkownika"], "Łukasz Żółć")
        document = json.loads(self.export("json", "--user", "2"))
        self.assertEqual(document["okres"]["nazwa_uzytkownika"], "Łukasz Żółć")
        self.assertEqual(document["wiersze"][0]["nazwa_uzytkownika"], "Łukasz Żółć")

    def test_package_rows_export_their_displayed_time_and_the_fee_is_in_the_total(self):
        # The hourly package (5 h, 13.08 zł) covers the whole month: no row is charged, the
        # shown times leave out the 20 call set-up seconds (and the 12 s of verification of
        # the row marked z), and the total is the fee with 7 % VAT: 13.9956 -> 14,00 zł.
        shutil.copy(ARGS.data / "export" / "package" / "taryfon.cfg", self.dir)
        document = json.loads(self.export("json"))
        self.assertEqual(document["ustawienia"]["pakiet"], "godzinowy")
        self.assertEqual(document["ustawienia"]["oplata_pakietu_zl"], 13.08)
        rows = document["wiersze"]
        self.assertEqual([r["czas_s"] for r in rows], [161, 1168, 3580])
        self.assertEqual({(r["rozliczenie"], r["jednostki"], r["koszt_brutto_zl"]) for r in rows},
                         {("pakiet", 0, 0)})
        self.assertEqual(document["razem"]["czas_s"], 161 + 1168 + 3580)
        self.assertEqual(document["razem"]["koszt_laczny_zl"], 14)
        out, _ = run_cli("summary", "--dir", self.dir, "--month", "03.2004", "--today", "06.03.2004")
        self.assertIn("  Koszt łączny:            14,00 zł\n", out)

    def test_an_output_file_has_the_printed_bytes_and_nothing_is_left_beside_it(self):
        target = self.dir / "out.csv"
        for fmt in ("csv", "json"):
            out, _ = run_cli("export", "--dir", self.dir, *MARCH, "--format", fmt, "--output", target)
            self.assertEqual(out, "")
            self.assertEqual(target.read_bytes().decode("utf-8"), self.export(fmt))
        self.assertEqual(sorted(p.name for p in self.dir.iterdir()), ["out.csv", "taryfon.dat"])

    def test_an_output_file_is_replaced_whole_not_rewritten_in_place(self):
        # A second name of the old file stands for a reader that holds it open: the new
        # content arrives by a rename, so the old file itself is never cut short.
        target = self.dir / "wykres.svg"
        target.write_bytes(b"old")
        os.link(target, self.dir / "reader.svg")
        run_cli("chart", "--dir", self.dir, *MARCH, "--output", target)
        self.assertEqual((self.dir / "reader.svg").read_bytes(), b"old")
        self.assertTrue(target.read_bytes().startswith(b"<?xml"))

    def test_a_failed_export_leaves_the_old_file_and_prints_one_line(self):
        target = self.dir / "old.csv"
        target.write_bytes(b"old")
        # Wrong use is status 2; an output that cannot be written, 1.
        cases = [
            (2, ["--format", "xml", "--output", target]),
            (2, ["--output", target]),
            (1, ["--format", "csv", "--output", self.dir]),
            (1, ["--format", "csv", "--output", self.dir / "missing" / "x.csv"]),
            (2, ["--format", "csv", "--month", "03.2004", "--output", target]),
        ]
        for status, extra in cases:
            out, err = run_cli("export", "--dir", self.dir, *MARCH, *extra, status=status)
            self.assertRegex(err, failure_pattern("export"), extra)
            self.assertEqual(out, "")
        self.assertEqual(target.read_bytes(), b"old")
        self.assertEqual(sorted(p.name for p in self.dir.iterdir()), ["old.csv", "taryfon.dat"])


class OutputOntoProgramFiles(Fixture):
    """No --output may replace a file of the program's own: by its name in any case or
    spelling, or by any other path that leads to it."""

    def program_files(self):
        names = ["taryfon.cfg", "taryfon.bak", "polaczenie.dat", "polaczenie.bak",
                 "taryfon.ini", "taryfon.lock", "Wykaz.txt"]
        for name in names:
            (self.dir / name).write_bytes(b"own " + name.encode())
        (self.windows / "taryfon.bak").write_bytes(b"own windows backup")

    def snapshot(self):
        return {p: p.read_bytes() for folder in (self.dir, self.windows, self.dir / "elsewhere")
                for p in folder.iterdir() if not p.is_dir()}

    def setUp(self):
        super().setUp()
        self.windows = self.dir / "windows"
        self.windows.mkdir()
        self.program_files()
        elsewhere = self.dir / "elsewhere"
        elsewhere.mkdir()
        os.link(self.dir / "taryfon.dat", elsewhere / "hard.csv")
        os.link(self.windows / "taryfon.bak", elsewhere / "backup.csv")

    def test_every_output_onto_a_program_file_is_refused_and_changes_nothing(self):
        d = self.dir
        targets = [d / "taryfon.dat", d / "TARYFON.DAT", d / "Taryfon.Cfg", d / "taryfon.bak",
                   d / "taryfon.ini", d / "polaczenie.dat", d / "POLACZENIE.BAK",
                   d / "taryfon.lock", d / "wykaz.txt", d / "taryfon.dat.", d / "taryfon.dat ",
                   d / "elsewhere" / ".." / "taryfon.dat", d / "elsewhere" / "hard.csv",
                   d / "elsewhere" / "backup.csv", d / "elsewhere" / "taryfon.cfg"]
        if not ARGS.emulator:
            os.symlink(d / "taryfon.dat", d / "elsewhere" / "link.csv")
            targets.append(d / "elsewhere" / "link.csv")
        else:
            # The same folder as Wine names it, on its drive of the whole file system.
            targets.append("Z:" + str(d / "TARYFON.DAT").replace("/", "\\"))
        commands = [["export", "--format", "csv"], ["export", "--format", "json"], ["chart"]]
        before = self.snapshot()
        for target in targets:
            for command in commands:
                with self.subTest(target=str(target), command=command[-1]):
                    status, err = run_limited(command[0], "--dir", d, *MARCH, *command[1:],
                                              "--output", target, "--windows-dir", self.windows)
                    self.assertEqual(status, 1, err)
                    self.assertRegex(err, r"^taryfon-cli: [^\n]*pliku programu[^\n]*\n$")
                    self.assertEqual(self.snapshot(), before)

    def test_other_names_beside_the_data_are_written(self):
        for name in ("taryfon.csv", "taryfon.dat.csv", "kopia-taryfon.dat"):
            run_cli("export", "--dir", self.dir, *MARCH, "--format", "csv", "--output",
                    self.dir / name)
            self.assertTrue((self.dir / name).read_bytes().startswith(b"lp,data,"), name)


class OutputThatDoesNotArrive(Fixture):
    """A write that fails is a failed command: on the standard output and in a file, on a
    full disk, the status is 1, one line says so, and no old file is cut."""

    def test_a_full_standard_output_fails_every_printing_command(self):
        commands = [["list", *MARCH], ["summary", *MARCH, "--today", "06.03.2004"],
                    ["export", *MARCH, "--format", "csv"], ["export", *MARCH, "--format", "json"]]
        for command in commands:
            with self.subTest(command=command), open("/dev/full", "wb") as full:
                status, err = run_limited(command[0], "--dir", self.dir, *command[1:], stdout=full)
                self.assertEqual(status, 1, err)
                self.assertRegex(err, r"^taryfon-cli: [^\n]+\n$")

    def test_a_full_disk_leaves_the_old_report_and_export_whole(self):
        if ARGS.emulator:
            self.skipTest("a file size limit of the native program")
        old_report = b"old report\r\n"
        (self.dir / "Wykaz.txt").write_bytes(old_report)
        (self.dir / "old.csv").write_bytes(b"old")
        before = sorted(p.name for p in self.dir.iterdir())
        status, err = run_limited("report", "--dir", self.dir, *MARCH, file_bytes=200)
        self.assertEqual(status, 1, err)
        self.assertEqual((self.dir / "Wykaz.txt").read_bytes(), old_report)
        for fmt in ("csv", "json"):
            status, err = run_limited("export", "--dir", self.dir, *MARCH, "--format", fmt,
                                      "--output", self.dir / "old.csv", file_bytes=200)
            self.assertEqual(status, 1, err)
            self.assertEqual((self.dir / "old.csv").read_bytes(), b"old")
            # The standard output into a file on the same full disk.
            with open(self.dir / "printed.csv", "wb") as printed:
                status, err = run_limited("export", "--dir", self.dir, *MARCH, "--format", fmt,
                                          stdout=printed, file_bytes=200)
            self.assertEqual(status, 1, err)
            (self.dir / "printed.csv").unlink()
        self.assertEqual(sorted(p.name for p in self.dir.iterdir()), before)


class Summary(Fixture):
    def test_the_summary_repeats_the_reports_summary_lines_and_counts_from_today(self):
        _, summary = read_report()
        out, _ = run_cli("summary", "--dir", self.dir, *MARCH, "--today", "06.03.2004")
        lines = out.split("\n")
        self.assertEqual(lines[0], "  Okres:                   01.03.2004 - 31.03.2004")
        start = lines.index(summary[0])
        self.assertEqual(lines[start:start + len(summary)], summary)
        # Saturday 06.03.2004: the week began on Sunday 29.02 (100 s that day); the table
        # also holds 60 s on 01.04.
        statistics = lines[start + len(summary):]
        self.assertEqual(statistics, [
            "",
            "  Statystyka czasu wszystkich połączeń, dzień 06.03.2004:",
            "",
            "  Dzisiaj:                 01:00:00",
            "  W tygodniu:              01:24:41",
            "  Marzec:                  01:23:01",
            "  Razem:                   01:25:41",
            "",
            # No budget is set, so only the cost's estimate: 5.28 zł in 6 of 31 days.
            "  Miesiąc rozliczeniowy 01.03.2004 - 31.03.2004:",
            "",
            "  Prognoza kosztu:         27.28 zł",
            "",
        ])

    def test_a_month_or_today_alone_gives_the_same_period(self):
        by_dates, _ = run_cli("summary", "--dir", self.dir, *MARCH, "--today", "06.03.2004")
        by_month, _ = run_cli("summary", "--dir", self.dir, "--month", "03.2004", "--today", "06.03.2004")
        by_today, _ = run_cli("summary", "--dir", self.dir, "--today", "06.03.2004")
        self.assertEqual(by_month, by_dates)
        self.assertEqual(by_today, by_dates)
        # Another month's list; the month line still names the month of today.
        february, _ = run_cli("summary", "--dir", self.dir, "--month", "02.2004", "--today", "06.03.2004")
        self.assertIn("  Czas na linii:           00:01:40\n", february)
        self.assertIn("  Marzec:                  01:23:01\n", february)
        self.assertIn("  Dzisiaj:                 Brak\n",
                      run_cli("summary", "--dir", self.dir, "--today", "07.03.2004")[0])

    def test_bad_summary_options_fail_with_one_line(self):
        for extra in (["--month", "13.2004"], ["--month", "3.2004"], ["--today", "31.02.2004"],
                      ["--month", "03.2004", "--from", "01.03.2004"], ["--format", "csv"],
                      ["--from", "01.03.2004"]):
            _, err = run_cli("summary", "--dir", self.dir, "--today", "06.03.2004", *extra, status=2)
            self.assertRegex(err, failure_pattern("summary"), extra)


class Chart(Fixture):
    def chart(self, start, end):
        target = self.dir / "wykres.svg"
        run_cli("chart", "--dir", self.dir, "--from", start, "--to", end, "--output", target)
        return ET.parse(target).getroot()

    def bars(self, root, kind):
        return [r for r in root.iter(SVG + "rect") if r.get("class") == kind]

    def test_one_bar_per_day_of_time_and_of_cost_with_the_lists_figures(self):
        root = self.chart("01.03.2004", "31.03.2004")
        self.assertEqual(root.tag, SVG + "svg")
        for kind in ("czas", "koszt"):
            bars = self.bars(root, kind)
            self.assertEqual([b.get("data-dzien") for b in bars],
                             [f"2004-03-{d:02d}" for d in range(1, 32)])
            figures = {b.get("data-dzien"): (int(b.get("data-sekundy")), int(b.get("data-grosze")))
                       for b in bars if float(b.get("height")) > 0}
            # 01.03: 181 s + 1200 s, 0.62 + 1.55 zł as the list shows them; 06.03: 3600 s, 3.10 zł.
            self.assertEqual(figures, {"2004-03-01": (1381, 217), "2004-03-06": (3600, 310)})
        time = {b.get("data-dzien"): float(b.get("height")) for b in self.bars(root, "czas")}
        self.assertAlmostEqual(time["2004-03-01"] / time["2004-03-06"], 1381 / 3600, places=2)
        texts = " ".join("".join(t.itertext()) for t in root.iter(SVG + "text"))
        for label in ("Czas na linii [min]", "Koszt [zł]", "Dzień", "Marzec 2004", "5.28 zł"):
            self.assertIn(label, texts)

    def test_a_period_across_months_and_the_refused_ones(self):
        root = self.chart("25.02.2004", "05.03.2004")
        days = [b.get("data-dzien") for b in self.bars(root, "czas")]
        self.assertEqual(len(days), 10, "29 February 2004 is a day of its own")
        self.assertEqual(days[4:6], ["2004-02-29", "2004-03-01"])
        texts = [t.text for t in root.iter(SVG + "text")]
        self.assertIn("Luty 2004", texts)
        self.assertIn("Marzec 2004", texts)
        self.assertEqual(len(self.bars(self.chart("01.01.2004", "31.12.2004"), "koszt")), 366)
        for period in (["--from", "02.03.2004", "--to", "01.03.2004"],
                       ["--from", "01.01.2004", "--to", "01.01.2005"]):
            _, err = run_cli("chart", "--dir", self.dir, *period, "--output", self.dir / "x.svg", status=2)
            self.assertRegex(err, r"^taryfon-cli: [^\n]+\n$")
        _, err = run_cli("chart", "--dir", self.dir, *MARCH, status=2)
        self.assertFalse((self.dir / "x.svg").exists())


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--cli", required=True)
    parser.add_argument("--emulator", default="")
    parser.add_argument("--data", required=True, type=Path)
    parser.add_argument("--work", required=True, type=Path)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
