#!/bin/bash
# tool-keys-xvfb.sh under xfwm4.
# Usage: scripts/tool-keys-xfwm4-xvfb.sh [build-dir]
ZOB_WM=xfwm4 exec "$(dirname "$0")/tool-keys-xvfb.sh" "$@"
