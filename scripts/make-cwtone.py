#!/usr/bin/env python3
"""Writes data/cwtone1.wav, the CW sidetone: a 16-bit mono sine near 600 Hz, one second long, holding
a whole number of periods so that it loops without a click."""
import math
import struct
import sys
import wave
from pathlib import Path

RATE = 48000
FREQ = 600          # 80 samples a period at 48 kHz: whole periods in any whole number of them
PERIODS = 600       # one second
AMPLITUDE = 0.5

def main() -> int:
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "data" / "cwtone1.wav"
    samples_per_period = RATE // FREQ
    assert RATE % FREQ == 0
    n = samples_per_period * PERIODS
    frames = b"".join(
        struct.pack("<h", round(32767 * AMPLITUDE * math.sin(2 * math.pi * i / samples_per_period))) for i in range(n))
    with wave.open(str(out), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)
    print(f"{out}: {n} samples, {FREQ} Hz at {RATE} Hz")
    return 0

if __name__ == "__main__":
    sys.exit(main())
