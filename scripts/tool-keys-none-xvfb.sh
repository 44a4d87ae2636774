#!/bin/bash
# tool-keys-xvfb.sh under no window manager: the program alone gives a window the keyboard.
# Usage: scripts/tool-keys-none-xvfb.sh [build-dir]
ZOB_WM=none exec "$(dirname "$0")/tool-keys-xvfb.sh" "$@"
