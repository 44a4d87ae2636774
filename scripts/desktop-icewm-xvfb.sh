#!/bin/bash
# desktop-xvfb.sh under icewm, which gives the keyboard to a tool window that comes up while the main
# window has it, and to the last window that had it when a dialog goes.
# Usage: scripts/desktop-icewm-xvfb.sh [build-dir]   (needs icewm besides what desktop-xvfb.sh needs)
ZOB_WM=icewm exec "$(dirname "$0")/desktop-xvfb.sh" "$@"
