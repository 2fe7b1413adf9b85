#!/usr/bin/env python3
"""Fills a demo program folder: taryfon.exe and the simulated rasapi32.dll copied into it,
a data file of a few months of sample connections ending today, settings that open the
monitor window, and a state file for the simulated library with one scripted connection.

Usage: make_demo.py --dir DIR --exe TARYFON_EXE --rasapi32 DLL --user NAME [options]

The folder is marked as a demo folder; a folder that holds any of the program's files
("taryfon.dat", its backup, its settings, the connection snapshot...) but no mark is someone's
own program folder, and the script refuses to write there.
"""
import argparse
import datetime
import random
import shutil
import struct
import sys
from pathlib import Path

MARK_NAME = "demo-folder.txt"
MARK_TEXT = ("Taryfon demo folder: taryfon.dat, taryfon.cfg and rassim.txt here are written "
             "afresh by tools/demo/make_demo.py on every demo run.\n")

# The settings image in file order: (name, struct format, default). Texts are bytes.
PATH_BYTES = 1024
USER_SLOTS = 10
USER_NAME_BYTES = 31
AUTOSTART_ENTRIES = 6
SETTINGS_BYTES = 10038

HEAD_FIELDS = [
    ("negotiationSeconds", "I", 20), ("durationAdjustSeconds", "I", 0),
    ("hangUpLeadSeconds", "I", 10), ("runAtWindowsStart", "I", 0),
    ("openMonitorWindow", "I", 0), ("hideListAtStart", "I", 0),
    ("noExitConfirmation", "I", 0), ("optimalHangUpSignal", "I", 0),
    ("newUnitSignal", "I", 0), ("limitEndSignal", "I", 0), ("monitorOnTop", "I", 1),
    ("captionTime", "I", 0), ("hangUpAtLimit", "I", 0), ("limitInUnits", "I", 1),
    ("limitInMoney", "I", 0), ("transferIntervalSeconds", "I", 1), ("limitUnits", "I", 1),
    ("recalcOnMonthChange", "I", 0), ("recalcOnUserChange", "I", 0), ("showGrid", "I", 1),
    ("customMonthStart", "I", 0), ("monthStartDay", "I", 1), ("editAllConnectionData", "I", 0),
    ("autoDetectUser", "I", 1), ("flatUnitPrice", "I", 29), ("flatUnitSeconds", "I", 180),
    ("vatPercent", "I", 7), ("weekdayPeakUnitPrice", "I", 29),
    ("weekdayPeakUnitSeconds", "I", 180), ("weekdayOffPeakUnitPrice", "I", 29),
    ("weekdayOffPeakUnitSeconds", "I", 360), ("weekendUnitPrice", "I", 29),
    ("weekendUnitSeconds", "I", 360), ("weeklyChanges", "I", 1), ("weekdaysSelected", "I", 1),
    ("weekendSelected", "I", 0), ("dailyChanges", "I", 1), ("peakHoursSelected", "I", 1),
    ("otherHoursSelected", "I", 0), ("peakStart", "i", 28800), ("peakEnd", "i", 64800),
    ("flatRateOnly", "I", 0), ("hourlyPackage", "I", 0), ("hourlyPackageHours", "I", 5),
    ("hourlyPackagePrice", "d", 13.08), ("packageVatPercent", "I", 7), ("zonePackage", "I", 0),
    ("zonePackagePrice", "d", 55.14), ("reserved200", "I", 7), ("zonePackageStart", "i", 0),
    ("zonePackageEnd", "i", 21600), ("zoneInsideSelected", "I", 1),
    ("zoneOutsideSelected", "I", 0), ("twoConnectionAlert", "I", 0),
    ("monitorWindowLeft", "i", 200), ("monitorWindowTop", "i", 0), ("reserved232", "I", 196),
    ("reserved236", "I", 62), ("optimalHangUpWav", f"{PATH_BYTES}s", b""),
    ("newUnitWav", f"{PATH_BYTES}s", b""), ("limitEndWav", f"{PATH_BYTES}s", b""),
]
USER_FIELDS = [(f"user{n}", f"{USER_NAME_BYTES}s", b"") for n in range(1, USER_SLOTS + 1)]
AUTOSTART_FIELDS = [
    field for n in range(AUTOSTART_ENTRIES) for field in (
        (f"autoStart{n}.dontRun", "I", 1), (f"autoStart{n}.runAtProgramStart", "I", 0),
        (f"autoStart{n}.runAfterConnect", "I", 0), (f"autoStart{n}.title", "20s", b"AutoStart"),
        (f"autoStart{n}.path", f"{PATH_BYTES}s", b""))
]
TAIL_FIELDS = [
    ("gprs", "I", 0), ("gprsBlockKB", "I", 100), ("gprsPriceSent", "d", 0.49),
    ("gprsPriceReceived", "d", 0.49),
] + [(name, "I", 0) for name in (
    "subtractDurationAdjust", "showEndTimeColumn", "showDayNameColumn", "showAuthTimeColumn",
    "showCost1Column", "showCost2Column", "closeToTray", "hideSpeedColumn", "hideTransferColumn",
    "hideCostColumn", "includeNegotiationTime", "hideIdColumn", "hideUnitsColumn",
    "listAllUsers")]
SETTINGS_FIELDS = HEAD_FIELDS + USER_FIELDS + AUTOSTART_FIELDS + TAIL_FIELDS
SETTINGS_FORMAT = "<" + "".join(fmt for _, fmt, _ in SETTINGS_FIELDS)

# Record flags: the user number in the low byte, and the marks.
FAILED_ATTEMPT_MARK = 0x1000
AUTH_TIME_MARK = 0x2000
MODEM_SPEEDS = [28800, 31200, 33600, 42666, 44000, 46666, 48000, 49333, 50666, 52000]
OTHER_USERS = ["Ania", "Tomek"]
CONNECTION_NAME = "Internet TPSA"
DEMO_SPEED = 52000


def settings_image(user_name):
    """Defaults, with no negotiation time, the monitor window opening at a connection, a flat
    tariff of 29 gr a minute (so the countdown runs out within the demo connection), and
    the Windows user in slot 1 followed by two more household members."""
    values = {name: default for name, _, default in SETTINGS_FIELDS}
    values.update(negotiationSeconds=0, openMonitorWindow=1, flatRateOnly=1, flatUnitPrice=29,
                  flatUnitSeconds=60)
    for number, name in enumerate([user_name] + OTHER_USERS, start=1):
        values[f"user{number}"] = name.encode("cp1250", "replace")[:USER_NAME_BYTES - 1]
    image = struct.pack(SETTINGS_FORMAT, *(values[name] for name, _, _ in SETTINGS_FIELDS))
    assert len(image) == SETTINGS_BYTES
    return image


def packed_date(day):
    return day.year * 65536 + day.month * 256 + day.day


def record_bytes(day, start, duration, speed, sent, received, flags, auth):
    weekday = day.isoweekday() % 7  # 0 = Sunday, as the system counts
    return struct.pack("<IiiIIIIHH8x", packed_date(day), start, duration, speed, sent,
                       received, flags, weekday, auth)


def pick_user(rng):
    return rng.choices([1, 2, 3], weights=[7, 2, 1])[0]


def pick_start(rng, day):
    """Mostly evenings and weekends, when a unit lasts longest."""
    if day.isoweekday() >= 6:
        hour = rng.randint(9, 23)
    else:
        hour = rng.choices([7, 12, 16, 18, 19, 20, 21, 22, 23], [1, 1, 2, 3, 4, 4, 4, 3, 2])[0]
    return hour * 3600 + rng.randint(0, 3599)


def connection(rng, day, start, latest_end):
    """One stored connection starting at `start`, or a failed dial attempt, ending by
    `latest_end` (seconds of the day); None when there is no room."""
    user = pick_user(rng)
    auth = rng.randint(8, 22)
    if rng.random() < 0.06:
        duration = rng.randint(4, 40)
        if start + duration > latest_end:
            return None
        return record_bytes(day, start, duration, 0, 0, 0, user | FAILED_ATTEMPT_MARK, auth)
    duration = min(int(rng.lognormvariate(6.6, 0.9)) + 30, 3 * 3600)
    duration = min(duration, latest_end - start)
    if duration < 30:
        return None
    speed = rng.choice(MODEM_SPEEDS)
    # A modem line is busy a fraction of the time; it receives far more than it sends.
    received = int(duration * speed / 8 * rng.uniform(0.05, 0.45))
    sent = int(received * rng.uniform(0.04, 0.15))
    return record_bytes(day, start, duration, speed, sent, received, user | AUTH_TIME_MARK, auth)


def day_records(rng, day, latest_end):
    starts = sorted(pick_start(rng, day) for _ in range(rng.choices([0, 1, 2, 3, 4],
                                                                    [1, 2, 4, 3, 2])[0]))
    records, free_from = [], 0
    for start in starts:
        start = max(start, free_from)
        if start >= latest_end:
            break
        record = connection(rng, day, start, latest_end)
        if record:
            records.append(record)
            _, begin, duration = struct.unpack_from("<Iii", record)
            free_from = begin + duration + rng.randint(60, 1800)
    return records


def sample_records(today, now_seconds, days, seed):
    """Connections from `days` days before today to today; today's ended before now (with a
    short one a little earlier, so the list of today is never empty when time allows)."""
    rng = random.Random(seed)
    records = []
    for back in range(days, 0, -1):
        records += day_records(rng, today - datetime.timedelta(days=back), 86400)
    latest_today = now_seconds - 300
    if latest_today > 600:
        records += day_records(rng, today, latest_today - 600)
        start = latest_today - 420
        records.append(connection(rng, today, start, start + 400) or
                       record_bytes(today, start, 60, 0, 0, 0, 1 | FAILED_ATTEMPT_MARK, 10))
    return records


def state_text(connect_after, connected_seconds):
    """One dial-up connection: a short negotiation, then `connected_seconds` of a modem line
    with page loads, a quiet spell and a download, its last two seconds idle, then gone."""
    t0 = connect_after
    up = t0 + 7
    busy = connected_seconds - 2
    lines = [
        "# Written by tools/demo/make_demo.py: one scripted dial-up connection.",
        f"connection 1 {CONNECTION_NAME}",
        f"{t0} openport",
        f"{t0 + 1} startauthentication",
        f"{t0 + 3} authenticate",
        f"{t0 + 5} authproject",
        f"{up} connected 0 0 {DEMO_SPEED}",
    ]
    # Bytes a second, about 3.4 kB/s received on average: a fraction of the busy time and
    # the counters there.
    scale = busy / 123
    shape = [(0.07, 2100, 31000), (0.27, 6400, 118000), (0.40, 7000, 121000),
             (0.70, 14800, 290000), (1.0, 20100, 424000)]
    for fraction, sent, received in shape:
        seconds = round(up + fraction * busy, 3)
        lines.append(f"{seconds} connected {int(sent * scale)} {int(received * scale)}")
    lines.append(f"{up + connected_seconds} none")
    return "\n".join(lines) + "\n"


# The program's own files: a folder holding any of them without the mark is someone's.
PROGRAM_FILES = ("taryfon.dat", "taryfon.bak", "taryfon.cfg", "taryfon.ini", "taryfon.lock",
                 "polaczenie.dat", "polaczenie.bak", "wykaz.txt")


def check_folder(folder):
    if (folder / MARK_NAME).is_file():
        return
    own = sorted(entry.name for entry in folder.iterdir() if entry.name.lower() in PROGRAM_FILES)
    if own:
        sys.exit(f"{folder} holds {', '.join(own)} and is not a demo folder; nothing was written")


def write_file(path, data):
    """Beside its name first, then renamed over it, so no half file is left behind."""
    temporary = path.with_name(path.name + ".new")
    temporary.write_bytes(data)
    temporary.replace(path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--dir", type=Path, required=True)
    parser.add_argument("--exe", type=Path, required=True)
    parser.add_argument("--rasapi32", type=Path, required=True)
    parser.add_argument("--user", required=True, help="the Windows user name, for slot 1")
    parser.add_argument("--days", type=int, default=120)
    parser.add_argument("--seed", type=int, default=2004)
    parser.add_argument("--connect-after", type=int, default=5,
                        help="seconds from the program's first poll to the dialling")
    parser.add_argument("--connected-seconds", type=int, default=125)
    args = parser.parse_args()

    folder = args.dir
    folder.mkdir(parents=True, exist_ok=True)
    check_folder(folder)
    (folder / MARK_NAME).write_text(MARK_TEXT)
    now = datetime.datetime.now()
    records = sample_records(now.date(), now.hour * 3600 + now.minute * 60 + now.second,
                             args.days, args.seed)
    write_file(folder / "taryfon.dat", b"".join(records))
    write_file(folder / "taryfon.cfg", settings_image(args.user))
    write_file(folder / "rassim.txt",
               state_text(args.connect_after, args.connected_seconds).encode())
    for stale in ("polaczenie.dat", "taryfon.bak", "rassim.log"):
        (folder / stale).unlink(missing_ok=True)
    shutil.copyfile(args.exe, folder / "taryfon.exe")
    shutil.copyfile(args.rasapi32, folder / "rasapi32.dll")
    print(f"{len(records)} sample connections in {folder / 'taryfon.dat'}")


if __name__ == "__main__":
    main()
