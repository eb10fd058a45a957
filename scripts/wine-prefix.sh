#!/usr/bin/env bash
# Creates the wine prefixes of a Windows build folder once:
#  - wineprefix: Windows 10 reported, the Tahoma fonts that wine ships but
#    does not find, windows not handed to a window manager (Xvfb has none,
#    and wine would wait for one on every hide), no desktop integration;
#  - wineprefix-144: a copy of it whose screen reports 144 DPI, so window
#    tests can run at 144 DPI beside tests at 96 without changing a prefix
#    another test is using (wine reads LogPixels once, at process start).
set -euo pipefail
build="$1"
prefix="$build/wineprefix"
prefix144="$build/wineprefix-144"
marker=".tallydisc-ready-2"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=,winemenubuilder.exe=d"

if [ ! -f "$prefix/$marker" ]; then
  export WINEPREFIX="$prefix"
  wineserver -k 2>/dev/null || true
  rm -rf "$prefix" "$prefix144"
  wineboot -i >/dev/null 2>&1 || true
  wineserver -w
  wine reg add 'HKCU\Software\Wine' /v Version /t REG_SZ /d win10 /f >/dev/null 2>&1 || true
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1 || true
  wineserver -w
  fonts="$prefix/drive_c/windows/Fonts"
  mkdir -p "$fonts"
  for f in tahoma.ttf tahomabd.ttf; do
    if [ ! -f "/usr/share/wine/fonts/$f" ]; then
      echo "wine-prefix: /usr/share/wine/fonts/$f is missing (package fonts-wine)" >&2
      exit 1
    fi
    cp "/usr/share/wine/fonts/$f" "$fonts/"
  done
  touch "$prefix/$marker"
fi

if [ ! -f "$prefix144/$marker" ]; then
  rm -rf "$prefix144"
  cp -a "$prefix" "$prefix144"
  rm -f "$prefix144/$marker"
  export WINEPREFIX="$prefix144"
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1 || true
  wineserver -w
  touch "$prefix144/$marker"
fi
