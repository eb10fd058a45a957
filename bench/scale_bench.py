"""Scale of the whole program under wine on a generated library of 10,000
albums (two short tracks each, every album with lengths, identifier and
record of its own):
  - the scan (tallydisc-cli scan --force, the stand-in scanner),
  - the first verification run (every album looked up, fetched and decoded),
    against the host's `flac -t` over the same files with the run's
    parallelism, measured in the same run,
  - the second run over the unchanged library (answered from the caches;
    target at most 3 s), against the start of the console front end alone,
  - the grouping alone (tallydisc-cli albums) over the index and over the
    index with every track twice, with FileNameList.bin in the scanner's
    order and shuffled: linear in the track count whatever the order.
Each with its wall time and the peak memory (resident set) of its processes.

  python3 bench/scale_bench.py [--albums 10000] [--keep]
Needs the Windows build (scripts/build.sh windows). The 200 distinct tracks
are encoded once by the host's flac and linked into the album folders."""

import argparse
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time

import bench_env  # noqa: F401  (first: the python3 with numpy, the paths)
import album_factory  # noqa: E402
import rip_checksums  # noqa: E402
from servers import start_lookup_service, start_rip_database  # noqa: E402
from wine_env import DIST, set_setting, stop_wine, windows_path, write_watch_folders  # noqa: E402

# Lengths in sectors of the first and the second track: 100 of each, so
# 10,000 albums of distinct length pairs (452 sectors and more are checked).
FIRST_LENGTHS = [452 + i for i in range(100)]
SECOND_LENGTHS = [560 + i for i in range(100)]
CACHED_RUN_TARGET_S = 3.0
# File ids of the second copy of every track in the doubled index.
ID_OFFSET = 100000000


def make_library(root, albums):
    """The album folders (hard links to 200 encoded tracks), the database
    records and the lookup table: every album is an accurate rip that the
    lookup service knows."""
    pool = os.path.join(root, "pool")
    library, database = os.path.join(root, "library"), os.path.join(root, "db")
    for folder in (pool, library, database):
        os.makedirs(folder)
    tracks = {}  # (position, length) -> (file, (v1, v2), sector-450 checksum)
    for position, lengths in ((1, FIRST_LENGTHS), (2, SECOND_LENGTHS)):
        for length in lengths:
            pcm = album_factory.pcm_bytes(position * 100000 + length, length)
            path = os.path.join(pool, "%d-%d.flac" % (position, length))
            album_factory.write_flac(path, pcm, [("ARTIST", "Scale"), ("ALBUM", "Two Tracks"),
                                                 ("TRACKNUMBER", str(position)), ("TRACKTOTAL", "2")])
            sums = rip_checksums.pcm_track_sums(pcm, position == 1, position == 2)
            tracks[(position, length)] = (path, sums, rip_checksums.pcm_sector_450_checksum(pcm))
    table_lines = []
    files = []
    for n in range(albums):
        lengths = [FIRST_LENGTHS[n % 100], SECOND_LENGTHS[(n // 100) % 100]]
        folder = os.path.join(library, "%02d" % (n // 1000), "%05d" % n)
        os.makedirs(folder)
        entries = []
        for position, length in enumerate(lengths, start=1):
            path, (v1, v2), offset_checksum = tracks[(position, length)]
            target = os.path.join(folder, "%02d.flac" % position)
            os.link(path, target)
            files.append(target)
            entries.append((5, v2, offset_checksum))
        answer = rip_checksums.disc_identifier(lengths)
        table_lines.append("%s\t%s\n" % (rip_checksums.toc_key(lengths), answer))
        record = os.path.join(database, rip_checksums.record_file_name(answer))
        if not os.path.exists(record):
            with open(record, "wb") as f:
                f.write(rip_checksums.record_chunk(entries))
    table = os.path.join(root, "lookup.txt")
    with open(table, "w") as f:
        f.writelines(table_lines)
    return library, database, table, files


def peak_rss_kb(names):
    """The largest high-water mark of the resident set among this build's
    processes whose command line holds one of `names` (other builds on the
    machine may run programs of the same names)."""
    ours = (DIST.encode(), windows_path(DIST).encode())
    peak = 0
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            with open("/proc/%s/cmdline" % pid, "rb") as f:
                cmdline = f.read()
            if not any(n.encode() in cmdline for n in names) or not any(d in cmdline for d in ours):
                continue
            with open("/proc/%s/status" % pid) as f:
                for line in f:
                    if line.startswith("VmHWM:"):
                        peak = max(peak, int(line.split()[1]))
        except OSError:
            pass
    return peak


def measured(args, data, names=("tallydisc-cli.exe",)):
    """Runs tallydisc-cli with `args`: (seconds, peak resident MB, exit code, stdout)."""
    argv = ["wine", os.path.join(DIST, "tallydisc-cli.exe"), "--data", windows_path(data)] + list(args)
    env = dict(os.environ, WINEDEBUG="-all")
    peak = [0]
    done = threading.Event()

    def watch():
        while not done.wait(0.02):
            peak[0] = max(peak[0], peak_rss_kb(names))

    watcher = threading.Thread(target=watch)
    started = time.monotonic()
    process = subprocess.Popen(argv, stdout=subprocess.PIPE, stderr=subprocess.PIPE, stdin=subprocess.DEVNULL, env=env)
    watcher.start()
    out, err = process.communicate()
    seconds = time.monotonic() - started
    done.set()
    watcher.join()
    if process.returncode != 0:
        raise SystemExit("tallydisc-cli %s failed (%d): %s" % (" ".join(args), process.returncode,
                                                               err.decode("utf-8", "replace")[-2000:]))
    return seconds, peak[0] / 1024, out.decode("utf-8", "replace")


def best_of(runs, args, data, names=("tallydisc-cli.exe",)):
    """The fastest of `runs` runs (wine's own start varies by tens of
    milliseconds), with the largest memory; and every time."""
    results = [measured(args, data, names) for _ in range(runs)]
    times = [r[0] for r in results]
    return min(times), max(r[1] for r in results), results[0][2], times


def flac_test_time(files, parallel):
    started = time.monotonic()
    groups = [files[i::parallel] for i in range(parallel)]
    procs = [subprocess.Popen(["flac", "-s", "-t"] + g) for g in groups if g]
    for p in procs:
        if p.wait() != 0:
            raise SystemExit("flac -t failed")
    return time.monotonic() - started


def index_variant(data, target, shuffled, doubled):
    """A copy of the data folder's index: with every track a second time
    (other ids, other folders: other albums) and/or FileNameList.bin
    shuffled (its header line first)."""
    source, folder = os.path.join(data, "Auralith"), os.path.join(target, "Auralith")
    os.makedirs(folder)
    for name in ("FileNameList.bin", "FileIndex.bin", "InfPropsNTags.bin", "AlbumArtsIdx.bin", "AlbumArts.bin"):
        shutil.copy(os.path.join(source, name), folder)
    names_path, index_path = os.path.join(folder, "FileNameList.bin"), os.path.join(folder, "FileIndex.bin")
    with open(names_path, "rb") as f:
        lines = f.read().decode("utf-16-le").split("\r\n")
    header, rest = lines[0], [line for line in lines[1:] if line]
    if doubled:
        copies = []
        for line in rest:
            file_id, first, second, path = line.split("{_; _}")
            copies.append("{_; _}".join([str(int(file_id) + ID_OFFSET), first, second, path[:3] + "copy\\" + path[3:]]))
        rest += copies
        with open(index_path, "rb") as f:
            records = f.read()
        copied = bytearray(records)
        for at in range(0, len(records) - 60, 61):
            file_id = struct.unpack_from("<i", records, at)[0]
            struct.pack_into("<i", copied, at, file_id + ID_OFFSET)
        with open(index_path, "ab") as f:
            f.write(bytes(copied))
    if shuffled:
        random.Random(7).shuffle(rest)
    with open(names_path, "wb") as f:
        f.write("\r\n".join([header] + rest + [""]).encode("utf-16-le"))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--albums", type=int, default=10000)
    parser.add_argument("--keep", action="store_true", help="leave the generated library in place")
    args = parser.parse_args()
    workers = max(1, min(os.cpu_count() or 1, 4))
    root = tempfile.mkdtemp(prefix="tdscale-")
    try:
        print("making %d albums of two short tracks in %s ..." % (args.albums, root), flush=True)
        library, database, table, files = make_library(root, args.albums)
        ripdb, lookup = start_rip_database(database), start_lookup_service(table)
        results = []
        try:
            set_setting("TD-DatabaseServer", "127.0.0.1:%d" % ripdb.port)
            set_setting("TD-LookupServer", "127.0.0.1:%d" % lookup.port)
            set_setting("TD-DecodeAll", 0)
            data = os.path.join(root, "data")
            write_watch_folders(data, [library])
            start_only = best_of(3, ["--help"], data)
            scan = measured(["scan", "--force"], data, ("tallydisc-cli.exe", "scanner.exe"))
            first = measured(["verify"], data)
            second = best_of(3, ["verify"], data)
            expected = "%d Albums Accurately Ripped" % args.albums
            for name, run in (("first", first), ("second", second)):
                if expected not in run[2]:
                    raise SystemExit("the %s run did not find every album accurate:\n%s" % (name, run[2][:2000]))
            reference = flac_test_time(files, workers)
            empty = os.path.join(root, "index-empty", "Auralith")
            os.makedirs(empty)
            for name in ("FileNameList.bin", "FileIndex.bin", "InfPropsNTags.bin", "AlbumArtsIdx.bin", "AlbumArts.bin"):
                open(os.path.join(empty, name), "wb").close()
            no_tracks = best_of(5, ["albums"], os.path.dirname(empty))
            grouping = {}
            for shuffled in (False, True):
                for doubled in (False, True):
                    variant = os.path.join(root, "index-%s-%s" % ("shuffled" if shuffled else "scanner", doubled))
                    index_variant(data, variant, shuffled, doubled)
                    grouping[(shuffled, doubled)] = best_of(5, ["albums"], variant)
        finally:
            for name in ("TD-DatabaseServer", "TD-LookupServer", "TD-DecodeAll"):
                set_setting(name, None)
            ripdb.stop()
            lookup.stop()
        tracks = len(files)
        print("library: %d albums, %d tracks" % (args.albums, tracks))
        print("program start alone (--help):   %6.2f s  %6.0f MB" % start_only[:2])
        print("scan:                            %6.2f s  %6.0f MB" % scan[:2])
        print("first run:                       %6.2f s  %6.0f MB  = %.2f x flac -t (%.2f s, %d in parallel)"
              % (first[0], first[1], first[0] / reference, reference, workers))
        slowest = max(second[3])
        print("second run (cached):             %6.2f s  %6.0f MB  = %.1f x the program start; three runs %s;"
              " target <= %.0f s: %s"
              % (second[0], second[1], second[0] / start_only[0], " / ".join("%.2f" % t for t in second[3]),
                 CACHED_RUN_TARGET_S, "met" if slowest <= CACHED_RUN_TARGET_S else "MISSED"))
        for shuffled in (False, True):
            single, double = grouping[(shuffled, False)], grouping[(shuffled, True)]
            grow_single, grow_double = single[0] - no_tracks[0], double[0] - no_tracks[0]
            print("grouping, names %-14s %6.2f s (%d tracks) %6.2f s (%d tracks): beyond an empty index's"
                  " %.2f s: %.2f / %.2f s = x%.2f for twice the tracks"
                  % ("in scan order:" if not shuffled else "shuffled:", single[0], tracks, double[0], 2 * tracks,
                     no_tracks[0], grow_single, grow_double, grow_double / max(grow_single, 1e-3)))
    finally:
        stop_wine()
        if not args.keep:
            shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    main()
