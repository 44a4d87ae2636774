#!/bin/bash
# tool-keys-xvfb.sh with the older build under openbox, typed at 10 ms a key.
# Usage: scripts/tool-keys-older-xvfb.sh [build-dir]
ZOB_BUILD=older ZOB_KEY_MS=10 ZOB_WM=openbox exec "$(dirname "$0")/tool-keys-xvfb.sh" "$@"
