#!/usr/bin/env python3
"""Makes a set of voice-keyer recordings for trying the spoken call and exchange without a
microphone: every name the voice keyer asks for, in its normal and its fast ("f") variant, each a
sine tone of its own frequency with 5 ms ramps, 16-bit mono.

usage: make-voice-set.py OUT [--rate HZ]
"""
import argparse
import math
import os
import struct
import sys
import wave

LETTERS = [chr(c) for c in range(ord("A"), ord("Z") + 1)]
DIGITS = [str(d) for d in range(10)]
PHRASES = ["Exch_ARRLDX", "Exch_CQWW", "59", "Exch_AA", "Exch_NAQP", "Exch_ARRL10", "Exch_NEQP",
           "portble", "mobile", "quesmrk", "goodmrn", "goodaft", "goodeve", "thanku"]


def names():
    out = []
    out += [l + ".wav" for l in LETTERS]
    out += [l + "_end.wav" for l in LETTERS]
    out += [d + ".wav" for d in DIGITS]
    out += ["Num_" + d + ".wav" for d in DIGITS]
    for suffix in ("_zob", "_ss", "_wpx", "_paqp"):
        out += [d + suffix + ".wav" for d in DIGITS]
    out += [p + ".wav" for p in PHRASES if p + ".wav" not in out]
    return out


def fast(name):
    dot = name.index(".")
    return name[:dot] + "f" + name[dot:]


def write_tone(path, hz, ms, rate):
    frames = rate * ms // 1000
    ramp = rate * 5 // 1000
    data = bytearray()
    for i in range(frames):
        gain = min(1.0, i / ramp, (frames - 1 - i) / ramp) if ramp else 1.0
        value = int(round(12000 * max(gain, 0.0) * math.sin(2 * math.pi * hz * i / rate)))
        data += struct.pack("<h", value)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(bytes(data))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out", help="folder to write the recordings into (made when missing)")
    parser.add_argument("--rate", type=int, default=16000)
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    all_names = names()
    for i, name in enumerate(all_names):
        # One frequency per name, a normal and a fast recording of it.
        hz = 300 + 12 * i
        write_tone(os.path.join(args.out, name), hz, 300, args.rate)
        write_tone(os.path.join(args.out, fast(name)), hz, 200, args.rate)
    print(f"{2 * len(all_names)} recordings in {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
