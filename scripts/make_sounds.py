#!/usr/bin/env python3
"""Synthesises the game's sound effects and its music loop into assets/sounds/ as Ogg Vorbis
(22050 Hz, mono), encoded from 16-bit WAV by Debian's oggenc (vorbis-tools; scripts/setup.sh
installs it). Python's standard library otherwise; the output is the same on every run.

    scripts/make_sounds.py [OUT_DIR]

Every effect starts and ends at silence (short fades), so nothing clicks; the music is mixed on a
circle (notes ringing past the end continue at its start), so it loops seamlessly.
"""
import array
import math
import os
import random
import shutil
import subprocess
import sys
import tempfile
import wave

RATE = 22050


def midi(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def add(into, sound, at=0.0, gain=1.0, wrap=False):
    start = int(round(at * RATE))
    n = len(into)
    for i, v in enumerate(sound):
        j = start + i
        if wrap:
            j %= n
        elif j >= n:
            break
        into[j] += v * gain


def pluck(freq, seconds, decay, partials=((1, 1.0), (2, 0.35), (3, 0.12)), attack=0.004, bend=0.0):
    """Additive partials that fade exponentially, higher ones faster; `bend` glides the pitch by
    that many semitones over the note."""
    out = []
    n = int(seconds * RATE)
    phases = [0.0] * len(partials)
    for i in range(n):
        t = i / RATE
        f = freq * 2.0 ** (bend * t / seconds / 12.0) if bend else freq
        v = 0.0
        for k, (mult, weight) in enumerate(partials):
            phases[k] += 2.0 * math.pi * f * mult / RATE
            v += weight * math.sin(phases[k]) * math.exp(-t * mult ** 0.5 / decay)
        out.append(v * min(1.0, t / attack))
    return out


def sweep(f0, f1, seconds, decay):
    """A sine whose pitch falls (or rises) exponentially from f0 to f1: thumps and glides."""
    out = []
    phase = 0.0
    n = int(seconds * RATE)
    for i in range(n):
        t = i / RATE
        f = f0 * (f1 / f0) ** (t / seconds)
        phase += 2.0 * math.pi * f / RATE
        out.append(math.sin(phase) * math.exp(-t / decay) * min(1.0, t / 0.003))
    return out


def noise(seconds, seed, cutoff_of_t, envelope_of_t, highpass=False):
    """White noise through a one-pole low-pass whose cutoff follows cutoff_of_t(t) (Hz); with
    `highpass` what the filter removes is kept instead."""
    rng = random.Random(seed)
    out = []
    low = 0.0
    n = int(seconds * RATE)
    for i in range(n):
        t = i / RATE
        x = rng.uniform(-1.0, 1.0)
        a = 1.0 - math.exp(-2.0 * math.pi * cutoff_of_t(t) / RATE)
        low += a * (x - low)
        out.append((x - low if highpass else low) * envelope_of_t(t))
    return out


def finish(sound, peak, fade_in=0.003, fade_out=0.02):
    """Normalises to `peak`, softly limits, and fades both ends to silence."""
    top = max(1e-9, max(abs(v) for v in sound))
    out = [math.tanh(1.2 * v / top) / math.tanh(1.2) * peak for v in sound]
    fi, fo = int(fade_in * RATE), int(fade_out * RATE)
    for i in range(min(fi, len(out))):
        out[i] *= 0.5 - 0.5 * math.cos(math.pi * i / fi)
    for i in range(min(fo, len(out))):
        out[-1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / fo)
    return out


def tap():
    s = silence(0.12)
    add(s, pluck(midi(81), 0.12, 0.03, ((1, 1.0), (2, 0.25))))
    add(s, noise(0.02, 1, lambda t: 3000.0, lambda t: math.exp(-t / 0.004)), gain=0.3)
    return finish(s, 0.5)


def pick_up():
    s = silence(0.32)
    bell = ((1, 1.0), (2, 0.3), (3, 0.1))
    add(s, pluck(midi(88), 0.25, 0.08, bell))       # E6
    add(s, pluck(midi(95), 0.26, 0.09, bell), 0.06)  # B6, a fifth above
    return finish(s, 0.55)


def plus_gate():
    s = silence(0.5)
    for k, note in enumerate((72, 76, 79, 84)):  # C major, rising
        add(s, pluck(midi(note), 0.4, 0.1, ((1, 1.0), (2, 0.4), (3, 0.15), (4, 0.05))), 0.05 * k, 0.8)
    add(s, pluck(midi(96), 0.3, 0.08, ((1, 1.0),)), 0.2, 0.25)  # sparkle on top
    return finish(s, 0.6)


def minus_gate():
    s = silence(0.5)
    square = ((1, 1.0), (3, 0.3), (5, 0.12))  # hollow, odd partials
    add(s, pluck(midi(64), 0.2, 0.12, square, bend=-0.5))        # E4
    add(s, pluck(midi(60), 0.36, 0.14, square, bend=-1.0), 0.13)  # down a major third to C4
    return finish(s, 0.55, fade_out=0.05)


def obstacle():
    s = silence(0.32)
    add(s, sweep(170.0, 45.0, 0.3, 0.09))
    add(s, noise(0.12, 2, lambda t: 900.0, lambda t: math.exp(-t / 0.03)), gain=0.6)
    return finish(s, 0.7, fade_out=0.04)


def thread():
    s = silence(0.07)
    add(s, sweep(1700.0, 1200.0, 0.06, 0.015), gain=0.6)
    add(s, noise(0.05, 3, lambda t: 4000.0, lambda t: math.exp(-t / 0.01), highpass=True), gain=0.3)
    return finish(s, 0.35, fade_out=0.015)


def rope():
    length = 0.5
    s = silence(length)
    shape = lambda t: math.sin(math.pi * t / length) ** 2  # swells and falls away
    add(s, noise(length, 4, lambda t: 500.0 + 2500.0 * math.sin(math.pi * t / length), shape))
    glide = sweep(330.0, 660.0, length, 10.0)
    add(s, [v * shape(i / RATE) for i, v in enumerate(glide)], gain=0.25)
    return finish(s, 0.5, fade_out=0.03)


def win():
    s = silence(1.6)
    brass = ((1, 1.0), (2, 0.45), (3, 0.25), (4, 0.1))
    for k, note in enumerate((72, 76, 79)):
        add(s, pluck(midi(note), 0.3, 0.12, brass), 0.11 * k, 0.7)
    for note in (72, 76, 79, 84):  # the C major chord, held
        add(s, pluck(midi(note), 1.25, 0.45, brass), 0.36, 0.5)
    for k, note in enumerate((91, 96, 100)):
        add(s, pluck(midi(note), 0.35, 0.1, ((1, 1.0),)), 0.45 + 0.09 * k, 0.2)
    return finish(s, 0.65, fade_out=0.15)


def lose():
    s = silence(1.25)
    voice = ((1, 1.0), (2, 0.5), (3, 0.3), (4, 0.15), (5, 0.08))
    for k, note in enumerate((67, 66, 65)):  # G4, F#4, F4: falling semitones
        add(s, pluck(midi(note), 0.3, 0.3, voice, attack=0.02), 0.24 * k, 0.6)
    last = pluck(midi(64), 0.55, 0.35, voice, attack=0.02)  # E4, with a sinking wobble
    wobble = [v * (0.75 + 0.25 * math.cos(2.0 * math.pi * 6.0 * i / RATE)) for i, v in enumerate(last)]
    add(s, wobble, 0.72, 0.6)
    return finish(s, 0.55, fade_out=0.2)


def music():
    """Eight bars at 120 beats a minute (16 s), C - G - Am - F twice: a soft bass, plucked eighth-note
    arpeggios, an off-beat shaker and, in the second half, a bell melody."""
    beat = 0.5
    bars = 8
    s = silence(bars * 4 * beat)
    chords = [(48, (60, 64, 67)), (43, (59, 62, 67)), (45, (60, 64, 69)), (41, (60, 65, 69))]
    pattern = (0, 1, 2, 1, 0, 1, 2, 1)
    for bar in range(bars):
        bass, triad = chords[bar % 4]
        t0 = bar * 4 * beat
        for b in (0, 2):
            add(s, pluck(midi(bass), 0.9, 0.3, ((1, 1.0), (2, 0.3))), t0 + b * beat, 0.55, wrap=True)
        for k, index in enumerate(pattern):
            note = triad[index] + (12 if k in (2, 6) else 0)
            add(s, pluck(midi(note), 0.6, 0.16, ((1, 1.0), (2, 0.4), (3, 0.1))), t0 + k * beat / 2, 0.22, wrap=True)
        for k in range(4):
            tick = noise(0.05, 100 + bar * 4 + k, lambda t: 6000.0, lambda t: math.exp(-t / 0.012), highpass=True)
            add(s, tick, t0 + k * beat + beat / 2, 0.12, wrap=True)
    melody = [(76, 0, 1), (79, 1, 1), (81, 2, 2), (79, 4, 1), (74, 5, 1), (76, 6, 2),
              (72, 8, 1), (76, 9, 1), (77, 10, 2), (76, 12, 1), (74, 13, 1), (72, 14, 2)]
    for note, at, beats in melody:
        add(s, pluck(midi(note), beats * beat + 0.4, 0.35, ((1, 1.0), (2, 0.2), (4, 0.05))),
            (16 + at) * beat, 0.3, wrap=True)
    top = max(abs(v) for v in s)
    return [math.tanh(1.1 * v / top) / math.tanh(1.1) * 0.45 for v in s]


SOUNDS = {
    "tap": tap, "pick_up": pick_up, "plus_gate": plus_gate, "minus_gate": minus_gate,
    "obstacle": obstacle, "thread": thread, "rope": rope, "win": win, "lose": lose, "music": music,
}


def write(path, samples):
    pcm = array.array("h", (max(-32767, min(32767, int(round(v * 32767.0)))) for v in samples))
    if sys.byteorder == "big":
        pcm.byteswap()
    with wave.open(path, "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(RATE)
        f.writeframes(pcm.tobytes())


# Quality 2 (about 64 kbit/s for mono): the effects stay clean at a tenth of the WAV's size. A fixed
# stream serial number keeps the files the same from run to run.
def encode(wav, ogg):
    subprocess.run(["oggenc", "--quiet", "--quality", "2", "--serial", "1", "--output", ogg, wav], check=True)


def main():
    if not shutil.which("oggenc"):
        sys.exit("make_sounds: oggenc is missing: run scripts/setup.sh (it installs vorbis-tools)")
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets", "sounds")
    os.makedirs(out, exist_ok=True)
    with tempfile.TemporaryDirectory() as scratch:
        for name, make in SOUNDS.items():
            wav = os.path.join(scratch, name + ".wav")
            path = os.path.join(out, name + ".ogg")
            samples = make()
            write(wav, samples)
            encode(wav, path)
            print(f"{path}: {len(samples) / RATE:.2f} s, {os.path.getsize(path)} bytes")


if __name__ == "__main__":
    main()
