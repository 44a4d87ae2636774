#!/bin/bash
# held-rest-xvfb.sh under icewm.
# Usage: scripts/held-rest-icewm-xvfb.sh [build-dir]   (needs icewm besides what held-rest-xvfb.sh needs)
ZOB_WM=icewm exec "$(dirname "$0")/held-rest-xvfb.sh" "$@"
