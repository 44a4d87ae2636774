#!/bin/bash
# tool-keys-xvfb.sh with the older build under icewm, typed at 10 ms a key.
# Usage: scripts/tool-keys-older-icewm-xvfb.sh [build-dir]
ZOB_BUILD=older ZOB_KEY_MS=10 ZOB_WM=icewm exec "$(dirname "$0")/tool-keys-xvfb.sh" "$@"
