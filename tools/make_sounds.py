#!/usr/bin/env python3
"""Synthesises assets/sounds/*.wav and assets/music/Music.wav. Every run gives the same files."""

import math
import random
import struct
import wave
from pathlib import Path

ASSETS = Path(__file__).resolve().parent.parent / "assets"
RATE = 22050
RELEASE = 0.03  # seconds; a voice that stops short of zero clicks

# A timbre is a list of partials: (frequency ratio, level, decay per second).
MARIMBA = [(1, 1.0, 7), (4, 0.25, 24), (9.2, 0.05, 60)]
BELL = [(1, 1.0, 4), (2, 0.35, 6), (3, 0.12, 9), (4.2, 0.05, 14)]
KEYS = [(1, 1.0, 2.2), (2, 0.28, 3.5), (3, 0.08, 6)]
BASS = [(1, 1.0, 2), (2, 0.4, 3), (3, 0.1, 5)]
PAD = [(1, 1.0, 0.3), (1.003, 0.5, 0.3), (2, 0.12, 0.5)]
KNOCK = [(1, 1.0, 38), (2.4, 0.35, 70)]


def tone(note, seconds, timbre, glide=0, attack=0.004, release=RELEASE):
    """One voice at a MIDI note, which slides by `glide` semitones over its length."""
    samples = []
    phase = 0.0
    for i in range(int(seconds * RATE)):
        time = i / RATE
        frequency = 440 * 2 ** ((note + glide * time / seconds - 69) / 12)
        phase += math.tau * frequency / RATE
        value = sum(
            level * math.exp(-decay * time) * math.sin(phase * ratio)
            for ratio, level, decay in timbre
            if frequency * ratio < RATE / 2
        )
        samples.append(value * min(1, time / attack, (seconds - time) / release))
    return samples


def noise(seconds, cutoff, decay, attack=0.002):
    """A burst of noise with what lies above `cutoff` hertz damped."""
    source = random.Random(cutoff)
    smoothing = 1 - math.exp(-math.tau * cutoff / RATE)
    samples = []
    value = 0.0
    for i in range(int(seconds * RATE)):
        time = i / RATE
        value += smoothing * (source.uniform(-1, 1) - value)
        samples.append(value * math.exp(-decay * time) * min(1, time / attack, (seconds - time) / RELEASE))
    return samples


def mix(voices, loop_seconds=None):
    """Sums (start, level, samples) voices. In a loop, what rings past the end comes round to the start."""
    if loop_seconds:
        length = round(loop_seconds * RATE)
    else:
        length = max(round(start * RATE) + len(samples) for start, _, samples in voices)
    track = [0.0] * length
    for start, level, samples in voices:
        for i, value in enumerate(samples, round(start * RATE)):
            track[i % length] += level * value
    return track


def run(notes, step, seconds, timbre, start=0.0, level=1.0):
    """Voices that play the notes one after another, `step` seconds apart."""
    return [(start + i * step, level, tone(note, seconds, timbre)) for i, note in enumerate(notes)]


def effects():
    """Each effect's peak level and voices. They are in C major, like the music."""
    return {
        "Tap": (0.45, [(0, 1, tone(76, 0.09, KNOCK, glide=5))]),
        "CellsMatch": (0.65, [(0, 1.2, tone(55, 0.14, KNOCK, glide=-5)), *run([72, 76, 79], 0.055, 0.45, MARIMBA)]),
        "ClearRow": (0.7, run([67, 72, 76, 79, 84, 88], 0.06, 0.8, BELL)),
        "BombExplosion": (0.7, [
            (0, 1.0, tone(48, 0.5, [(1, 1.0, 8), (2, 0.4, 12)], glide=-16)),
            (0, 2.6, noise(0.8, 500, 6)),
            *run([62, 57, 60, 53], 0.08, 0.1, KNOCK, start=0.15, level=0.25),
        ]),
        "BoosterHint": (0.5, run([84, 91], 0.11, 0.7, BELL)),
        "BoosterUndo": (0.5, [(0, 1, tone(79, 0.24, MARIMBA, glide=-12)), (0.16, 0.7, tone(64, 0.3, MARIMBA))]),
        "BoosterSwap": (0.5, [
            (0, 0.9, noise(0.22, 2000, 10, attack=0.08)),
            (0, 0.8, tone(67, 0.14, MARIMBA, glide=7)),
            (0.11, 0.8, tone(72, 0.2, MARIMBA, glide=7)),
        ]),
        "BoosterAdded": (0.55, run([79, 84, 88], 0.07, 0.6, BELL)),
        "Win": (0.7, [
            *run([67, 72, 76, 79, 76], 0.13, 0.5, MARIMBA),
            *run([72, 76, 79, 84], 0.02, 1.4, BELL, start=0.7, level=0.6),
            (0.7, 0.7, tone(48, 1.4, BASS, release=0.4)),
        ]),
        "Lose": (0.6, [
            *run([67, 64, 62], 0.24, 0.5, KEYS),
            (0.75, 1.0, tone(57, 1.2, KEYS, glide=-0.6, release=0.4)),
            (0.75, 0.6, tone(45, 1.2, BASS, release=0.4)),
        ]),
    }


BEAT = 0.6  # seconds
# A bar is its bass note, its chord, and its melody in eighths with 0 for a rest.
BARS = [
    (48, (60, 64, 67), (76, 0, 0, 79, 76, 0, 74, 72)),
    (45, (57, 60, 64), (69, 0, 72, 0, 76, 0, 0, 0)),
    (41, (57, 60, 65), (77, 0, 0, 76, 72, 0, 69, 0)),
    (43, (59, 62, 67), (74, 0, 0, 0, 0, 0, 72, 74)),
    (48, (60, 64, 67), (76, 0, 0, 79, 84, 0, 79, 0)),
    (45, (57, 60, 64), (81, 0, 79, 0, 76, 0, 0, 0)),
    (43, (59, 62, 67), (74, 0, 0, 76, 74, 0, 71, 0)),
    (48, (60, 64, 67), (72, 0, 0, 0, 0, 0, 0, 0)),
    (41, (57, 60, 65), (0, 0, 72, 77, 81, 0, 0, 0)),
    (43, (59, 62, 67), (79, 0, 0, 77, 74, 0, 0, 0)),
    (40, (55, 59, 64), (0, 0, 71, 76, 79, 0, 0, 0)),
    (45, (57, 60, 64), (76, 0, 0, 74, 72, 0, 0, 0)),
    (50, (57, 62, 65), (74, 0, 77, 0, 81, 0, 77, 0)),
    (48, (60, 64, 67), (79, 0, 0, 76, 72, 0, 0, 0)),
    (41, (57, 60, 65), (69, 0, 72, 0, 77, 0, 76, 0)),
    (43, (59, 62, 67), (74, 0, 0, 0, 0, 0, 0, 0)),
]


def music():
    voices = []
    for bar, (bass, chord, melody) in enumerate(BARS):
        start = bar * 4 * BEAT
        voices += [(start, 0.09, tone(note, 5 * BEAT, PAD, attack=0.6, release=0.9)) for note in chord]
        voices.append((start, 0.5, tone(bass, 2.4 * BEAT, BASS, attack=0.012, release=0.2)))
        voices.append((start + 2.5 * BEAT, 0.3, tone(bass + 7, 1.4 * BEAT, BASS, attack=0.012, release=0.2)))
        voices += run([chord[i] for i in (0, 2, 1, 2)], BEAT, 0.6, MARIMBA, start + BEAT / 2, level=0.2)
        for eighth, note in enumerate(melody):
            if note:
                voice = tone(note, 1.6, KEYS, attack=0.008, release=0.4)
                at = start + eighth * BEAT / 2
                voices += [(at, 0.42, voice), (at + 0.75 * BEAT, 0.08, voice)]  # with a faint echo
    return mix(voices, loop_seconds=len(BARS) * 4 * BEAT)


def write(path, track, peak):
    scale = peak * 32767 / max(map(abs, track))
    path.parent.mkdir(parents=True, exist_ok=True)
    with wave.open(str(path), "wb") as file:
        file.setnchannels(1)
        file.setsampwidth(2)
        file.setframerate(RATE)
        file.writeframes(struct.pack(f"={len(track)}h", *(round(value * scale) for value in track)))


def main():
    for name, (peak, voices) in effects().items():
        write(ASSETS / "sounds" / f"{name}.wav", mix(voices), peak)
    # Quiet enough that the loudest effect on top of it stays within full scale.
    write(ASSETS / "music" / "Music.wav", music(), 0.3)


if __name__ == "__main__":
    main()
