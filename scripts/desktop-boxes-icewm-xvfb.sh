#!/bin/bash
# desktop-boxes-xvfb.sh under icewm, which gives the keyboard to a tool window that comes up while the
# main window has it.
# Usage: scripts/desktop-boxes-icewm-xvfb.sh [build-dir]   (needs icewm besides what desktop-boxes-xvfb.sh needs)
ZOB_WM=icewm exec "$(dirname "$0")/desktop-boxes-xvfb.sh" "$@"
