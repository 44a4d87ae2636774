#!/usr/bin/env python3
"""Writes a CQ WW CW log of 60-byte records for the X server scripts: make-cqww-log.py PATH COUNT.

Every QSO is on 20 or 40 m CW with a call of its own; the zones worked are those of the prefixes
below, so zone 34 is never among them."""
import struct
import sys

PREFIXES = [("K1", "K", 5), ("W2", "K", 5), ("DL1", "DL", 14), ("G3", "G", 14), ("F5", "F", 14),
            ("I2", "I", 15), ("OH2", "OH", 15), ("JA1", "JA", 25), ("UA3", "UA", 16), ("VE3", "VE", 4),
            ("PY2", "PY", 11), ("LU1", "LU", 13), ("VK2", "VK", 30), ("ZS6", "ZS", 38), ("EA3", "EA", 14)]


def record(date, time, band_mode, call, my_nr, his_nr, mult, points, freq):
    text = lambda s, n: s.ljust(n)[:n].encode("cp1252")
    return struct.pack("<hhh10shh5s1s10s10s2s12s", date, time, band_mode, text(call, 10), my_nr, his_nr,
                       text(mult, 5), text(points, 1), text("", 10), text(freq, 10), text("1", 2), text("", 12))


def main():
    path, count = sys.argv[1], int(sys.argv[2])
    # The header: 60-byte records (1 in the band-mode slot), "WW CW" and the station's location digit.
    header = struct.pack("<hhh10shh5s1s", 0, 0, 1, b" " * 10, 0, 0, b"WW CW", b"2") + bytes(34)
    out = [header]
    for n in range(1, count + 1):
        prefix, country, zone = PREFIXES[(n - 1) % len(PREFIXES)]
        suffix = chr(65 + (n // 26) % 26) + chr(65 + n % 26) + "A"
        minutes = 12 * 60 + n
        band_mode, freq = (3, "14025") if n % 3 else (4, "7025")
        out.append(record(11286, (minutes // 60 % 24) * 100 + minutes % 60, band_mode, prefix + suffix, n,
                          zone, country, "1", freq))
    with open(path, "wb") as f:
        f.write(b"".join(out))


main()
