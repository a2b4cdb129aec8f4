#!/usr/bin/env python3
"""Writes the two answer cues of the drills into data/sounds/.

seikai.wav  - a bright rising chime (three quick notes going up)
matigai.wav - a soft low tone (two gentle notes going down)

Run from anywhere: python3 tools/make_sounds.py
"""
import math
import os
import struct
import wave

RATE = 22050


def note(freq, start, length, volume, harmonics=((1, 1.0),), decay=6.0):
    """One note as (start sample, samples) with a soft attack and decay."""
    n = int(length * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        attack = min(1.0, t / 0.008)
        env = attack * math.exp(-decay * t)
        s = sum(a * math.sin(2 * math.pi * freq * h * t) for h, a in harmonics)
        out.append(volume * env * s)
    return int(start * RATE), out


def mix(notes, total):
    buf = [0.0] * int(total * RATE)
    for start, samples in notes:
        for i, s in enumerate(samples):
            if start + i < len(buf):
                buf[start + i] += s
    # Fade the very end so the cue never clicks when it stops.
    fade = int(0.02 * RATE)
    for i in range(fade):
        buf[-1 - i] *= i / fade
    return buf


def write(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        frames = b"".join(
            struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples)
        w.writeframes(frames)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.join(here, "..", "data", "sounds")
    os.makedirs(out, exist_ok=True)
    bell = ((1, 1.0), (2, 0.35), (3, 0.12))
    # C6, E6, G6: a major arpeggio going up, the last note left to ring.
    chime = [note(1046.5, 0.00, 0.30, 0.28, bell, 9.0),
             note(1318.5, 0.09, 0.30, 0.28, bell, 9.0),
             note(1568.0, 0.18, 0.45, 0.32, bell, 6.0)]
    write(os.path.join(out, "seikai.wav"), mix(chime, 0.62))
    soft = ((1, 1.0), (2, 0.15))
    # A3 then F3: two gentle notes going down, no harsh buzz.
    low = [note(220.0, 0.00, 0.28, 0.35, soft, 5.0),
           note(174.6, 0.20, 0.40, 0.35, soft, 4.5)]
    write(os.path.join(out, "matigai.wav"), mix(low, 0.62))


if __name__ == "__main__":
    main()
