#!/bin/bash
# tool-keys-xvfb.sh under icewm.
# Usage: scripts/tool-keys-icewm-xvfb.sh [build-dir]
ZOB_WM=icewm exec "$(dirname "$0")/tool-keys-xvfb.sh" "$@"
