#!/usr/bin/env bash
# Packs the runtime layout for Windows users: the programs, decoder\*.dll and
# the two pictures, under one folder "Tallydisc" in a zip that is unpacked
# and run as it is. Nothing of the tests or the stand-in servers goes in.
#
#   bash scripts/package.sh [--no-build] [OUT.zip]    (default build/tallydisc.zip)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build=1
out="$here/build/tallydisc.zip"
for arg in "$@"; do
  case "$arg" in
    --no-build) build=0 ;;
    -*) echo "usage: package.sh [--no-build] [OUT.zip]" >&2; exit 1 ;;
    *) out="$arg" ;;
  esac
done
if [ "$build" = 1 ]; then
  bash "$here/scripts/setup.sh"
  bash "$here/scripts/build.sh" windows
fi
python3 - "$here/build/dist" "$out" <<'PY'
import os
import sys
import zipfile

dist, out = sys.argv[1], sys.argv[2]
files = sorted(n for n in os.listdir(dist) if n.lower().endswith(".exe"))
files += ["cddisc.png", "cddisc-corrupted.png"]
files += sorted("decoder/" + n for n in os.listdir(os.path.join(dist, "decoder")) if n.lower().endswith(".dll"))
for needed in ("tallydisc.exe", "tallydisc-cli.exe", "scanner.exe"):
    if needed not in files:
        sys.exit("package: %s is missing from %s" % (needed, dist))
os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
with zipfile.ZipFile(out + ".part", "w", zipfile.ZIP_DEFLATED) as z:
    for name in files:
        z.write(os.path.join(dist, name), "Tallydisc/" + name)
os.replace(out + ".part", out)
print("%s: %d files" % (out, len(files)))
PY
