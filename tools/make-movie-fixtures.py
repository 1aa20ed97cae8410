#!/usr/bin/env python3
"""Writes the small clips the movie player's tests load (tests/fixtures/movies):
odd-shape.avi, 40 x 16 uncompressed 32-bit BGRA frames (a 5:2 picture); slow.avi, the same four frames a second
apart, for tests that need the movie still playing a while later; sound-only.wav, a quarter second of 8-bit tone;
damaged.avi, the same movie cut off inside its header. Run again only to change them."""

import math
import os
import struct
import sys


def chunk(tag, data):
    pad = b"\0" if len(data) % 2 else b""
    return tag + struct.pack("<I", len(data)) + data + pad


def riff_list(kind, tag, parts):
    body = kind + b"".join(parts)
    return tag + struct.pack("<I", len(body)) + body


def avi(width, height, frames, fps):
    row = width * 4
    frame_size = row * height
    avih = struct.pack("<10I4I", 1000000 // fps, frame_size * fps, 0, 0x10, len(frames), 0, 1,
                       frame_size, width, height, 0, 0, 0, 0)
    strh = struct.pack("<4s4sIHHIIIIIIIIhhhh", b"vids", b"\0\0\0\0", 0, 0, 0, 0, 1, fps, 0,
                       len(frames), frame_size, 0xFFFFFFFF, 0, 0, 0, width, height)
    strf = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 32, 0, frame_size, 0, 0, 0, 0)
    hdrl = riff_list(b"hdrl", b"LIST", [chunk(b"avih", avih),
                                        riff_list(b"strl", b"LIST", [chunk(b"strh", strh), chunk(b"strf", strf)])])
    movi = riff_list(b"movi", b"LIST", [chunk(b"00db", f) for f in frames])
    index = b""
    offset = 4
    for f in frames:
        index += struct.pack("<4sIII", b"00db", 0x10, offset, len(f))
        offset += 8 + len(f)
    body = b"AVI " + hdrl + movi + chunk(b"idx1", index)
    return b"RIFF" + struct.pack("<I", len(body)) + body


def frame(width, height, shade):
    # Bottom-up BGRA rows: a blue field with a bar whose place changes with each frame.
    rows = []
    for y in range(height):
        row = b""
        for x in range(width):
            bar = (x // 8) == shade
            row += bytes((0, 200, 255, 255)) if bar else bytes((180, 60, 20, 255))
        rows.append(row)
    return b"".join(rows)


def wav(rate, seconds):
    samples = bytes(128 + int(100 * math.sin(2 * math.pi * 440 * i / rate)) for i in range(int(rate * seconds)))
    fmt = struct.pack("<HHIIHH", 1, 1, rate, rate, 1, 8)
    body = b"WAVE" + chunk(b"fmt ", fmt) + chunk(b"data", samples)
    return b"RIFF" + struct.pack("<I", len(body)) + body


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "tests",
                                                                 "fixtures", "movies")
    frames = [frame(40, 16, i) for i in range(4)]
    movie = avi(40, 16, frames, 10)
    with open(os.path.join(folder, "odd-shape.avi"), "wb") as out:
        out.write(movie)
    with open(os.path.join(folder, "slow.avi"), "wb") as out:
        out.write(avi(40, 16, frames, 1))
    with open(os.path.join(folder, "damaged.avi"), "wb") as out:
        out.write(movie[:40] + b"\xff" * 200)
    with open(os.path.join(folder, "sound-only.wav"), "wb") as out:
        out.write(wav(8000, 0.25))


main()
