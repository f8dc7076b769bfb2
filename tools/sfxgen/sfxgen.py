#!/usr/bin/env python3
"""Synthesises the game's sound effects and music loops into resources/Sounds/.

Everything is made from oscillators, noise and envelopes, seeded, so the output is the same on
every run. Run it after changing a sound:  python3 tools/sfxgen/sfxgen.py
"""
import math
import os
import random
import struct
import wave

RATE = 22050
OUT = os.path.join(os.path.dirname(__file__), "..", "..", "resources", "Sounds")
rng = random.Random(20261226)


# ---- building blocks -------------------------------------------------------------------------

def silence(seconds):
    return [0.0] * int(seconds * RATE)


def mix(*tracks):
    n = max(len(t) for t in tracks)
    out = [0.0] * n
    for t in tracks:
        for i, v in enumerate(t):
            out[i] += v
    return out


def place(base, clip, at):
    start = int(at * RATE)
    if len(base) < start + len(clip):
        base.extend([0.0] * (start + len(clip) - len(base)))
    for i, v in enumerate(clip):
        base[start + i] += v
    return base


def gain(track, g):
    return [v * g for v in track]


def env_adsr(n, a, d, s, r):
    """Attack/decay/release in seconds, sustain level; n samples in all."""
    out = []
    a_n, d_n, r_n = int(a * RATE), int(d * RATE), int(r * RATE)
    for i in range(n):
        if i < a_n:
            e = i / max(1, a_n)
        elif i < a_n + d_n:
            e = 1.0 - (1.0 - s) * (i - a_n) / max(1, d_n)
        else:
            e = s
        if i > n - r_n:
            e *= max(0.0, (n - i) / max(1, r_n))
        out.append(e)
    return out


def env_exp(n, decay):
    return [math.exp(-i / (decay * RATE)) for i in range(n)]


def osc(kind, freq_fn, seconds, duty=0.5):
    """freq_fn(t) gives the frequency at time t, so sweeps come for free."""
    n = int(seconds * RATE)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        phase += freq_fn(t) / RATE
        p = phase - math.floor(phase)
        if kind == "sine":
            v = math.sin(2 * math.pi * p)
        elif kind == "square":
            v = 1.0 if p < duty else -1.0
        elif kind == "saw":
            v = 2.0 * p - 1.0
        elif kind == "tri":
            v = 4.0 * abs(p - 0.5) - 1.0
        else:
            raise ValueError(kind)
        out.append(v)
    return out


def noise(seconds, smooth=0.0):
    n = int(seconds * RATE)
    out, last = [], 0.0
    for _ in range(n):
        v = rng.uniform(-1.0, 1.0)
        last = last * smooth + v * (1.0 - smooth)
        out.append(last)
    return out


def lowpass(track, cutoff):
    rc = 1.0 / (2 * math.pi * cutoff)
    alpha = (1.0 / RATE) / (rc + 1.0 / RATE)
    out, last = [], 0.0
    for v in track:
        last += alpha * (v - last)
        out.append(last)
    return out


def apply(track, env):
    return [v * e for v, e in zip(track, env)]


def note_freq(name):
    names = {"C": 0, "C#": 1, "D": 2, "D#": 3, "E": 4, "F": 5, "F#": 6, "G": 7, "G#": 8, "A": 9, "A#": 10, "B": 11}
    pitch, octave = name[:-1], int(name[-1])
    semis = names[pitch] + 12 * (octave + 1) - 69
    return 440.0 * 2 ** (semis / 12.0)


def tone(name_or_freq, seconds, kind="square", duty=0.5, a=0.005, d=0.05, s=0.6, r=0.05, vib=0.0):
    f = note_freq(name_or_freq) if isinstance(name_or_freq, str) else name_or_freq
    sig = osc(kind, lambda t: f * (1.0 + vib * math.sin(2 * math.pi * 6 * t)), seconds, duty)
    return apply(sig, env_adsr(len(sig), a, d, s, r))


def write(name, track, peak=0.85):
    os.makedirs(OUT, exist_ok=True)
    top = max(1e-9, max(abs(v) for v in track))
    scale = peak / top
    path = os.path.join(OUT, name + ".wav")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        frames = bytearray()
        for v in track:
            frames += struct.pack("<h", int(max(-1.0, min(1.0, v * scale)) * 32767))
        w.writeframes(bytes(frames))
    print("wrote", path, "%.2fs" % (len(track) / RATE))


# ---- effects ---------------------------------------------------------------------------------

def shot(start, end, seconds, kind="square", duty=0.25, noise_amt=0.0):
    sig = osc(kind, lambda t: start + (end - start) * (t / seconds), seconds, duty)
    if noise_amt:
        sig = mix(sig, gain(noise(seconds), noise_amt))
    return apply(sig, env_exp(len(sig), seconds / 3))


def explosion(seconds, cutoff, thump_freq, decay):
    n = noise(seconds, smooth=0.3)
    n = lowpass(n, cutoff)
    thump = osc("sine", lambda t: thump_freq * math.exp(-t * 6), seconds)
    body = mix(n, gain(thump, 0.8))
    return apply(body, env_exp(len(body), decay))


def arpeggio(notes, step, kind="square", duty=0.5, hold=1.0):
    out = []
    for i, nm in enumerate(notes):
        place(out, tone(nm, step * hold, kind, duty, d=0.02, s=0.5, r=0.02), i * step)
    return out


def make_effects():
    # One shot per fighter, each with its own voice.
    write("shot_fighter1", shot(1400, 500, 0.12, "square", 0.25))
    write("shot_fighter2", shot(2200, 700, 0.10, "saw"))
    write("shot_fighter3", shot(900, 300, 0.16, "square", 0.5, noise_amt=0.3))
    write("shot_fighter4", mix(shot(1800, 1200, 0.14, "sine"), gain(shot(3600, 2400, 0.14, "sine"), 0.3)))
    write("shot_fighter5", apply(mix(noise(0.2, 0.6), gain(osc("saw", lambda t: 300 - 600 * t, 0.2), 0.5)),
                                 env_exp(int(0.2 * RATE), 0.07)))
    write("shot_fighter6", apply(mix(noise(0.18, 0.0), gain(osc("square", lambda t: 90 + 40 * math.sin(t * 300), 0.18), 0.6)),
                                 env_exp(int(0.18 * RATE), 0.06)))
    write("shot_fighter7", shot(600, 1600, 0.15, "tri"))
    write("laser_beam", apply(mix(osc("saw", lambda t: 220 + 20 * math.sin(t * 40), 1.0), gain(noise(1.0, 0.7), 0.3)),
                              env_adsr(RATE, 0.02, 0.1, 0.8, 0.05)))
    write("enemy_shot", shot(700, 350, 0.12, "square", 0.5))
    write("hit_enemy", apply(lowpass(noise(0.06), 3000), env_exp(int(0.06 * RATE), 0.02)))
    write("hit_player", mix(explosion(0.5, 1200, 140, 0.15), gain(shot(500, 80, 0.5, "saw"), 0.5)))
    write("explosion_small", explosion(0.45, 1800, 110, 0.1))
    write("explosion_large", explosion(0.9, 1100, 80, 0.22))
    write("explosion_boss", mix(explosion(2.0, 700, 55, 0.5), place(silence(0.3), explosion(1.2, 1500, 90, 0.25), 0.25)))
    write("meteor_break", mix(explosion(0.4, 900, 70, 0.08), gain(lowpass(noise(0.4, 0.9), 500), 0.6)))
    write("chicken_die", mix(gain(osc("square", lambda t: 900 - 1200 * t + 120 * math.sin(t * 90), 0.25, 0.3), 0.7),
                             gain(noise(0.25), 0.2)))
    write("chicken_cluck", apply(osc("square", lambda t: 600 + 300 * (1 if (t * 24) % 1 < 0.5 else 0), 0.3, 0.3),
                                 env_adsr(int(0.3 * RATE), 0.01, 0.05, 0.6, 0.08)))
    write("egg_crack", apply(mix(noise(0.12, 0.2), gain(osc("sine", lambda t: 1500 - 8000 * t, 0.12), 0.4)),
                             env_exp(int(0.12 * RATE), 0.03)))
    write("coin", mix(tone("B5", 0.07, "square", 0.5, s=0.7, r=0.01),
                      place(silence(0.07), tone("E6", 0.25, "square", 0.5, d=0.15, s=0.2), 0.07)))
    write("pickup_power", arpeggio(["C5", "E5", "G5", "C6", "E6", "G6"], 0.05, "square", 0.25))
    write("pickup_bullet", arpeggio(["G4", "C5", "G5", "C6"], 0.06, "tri"))
    write("pickup_fighter", arpeggio(["E5", "G#5", "B5", "E6"], 0.07, "square", 0.5))
    write("shield_up", apply(osc("sine", lambda t: 300 + 900 * t, 0.5), env_adsr(int(0.5 * RATE), 0.05, 0.1, 0.7, 0.2)))
    write("revive", arpeggio(["C5", "G5", "C6", "G6", "C7"], 0.08, "sine", hold=2.0))
    write("click", apply(osc("square", lambda t: 1200, 0.035, 0.5), env_exp(int(0.035 * RATE), 0.01)))
    write("claim", mix(arpeggio(["C6", "E6", "G6", "C7"], 0.06, "sine", hold=2.5),
                       gain(place(silence(0.2), tone("G7", 0.4, "sine", d=0.3, s=0.1), 0.24), 0.4)))
    write("countdown_tick", apply(osc("sine", lambda t: 880, 0.08), env_exp(int(0.08 * RATE), 0.03)))
    write("level_start", mix(arpeggio(["G4", "C5", "E5"], 0.12, "square", 0.25),
                             place(silence(0.36), tone("G5", 0.5, "square", 0.25, d=0.2, s=0.5, r=0.2), 0.36)))
    warn = []
    for k in range(3):
        place(warn, apply(osc("saw", lambda t: 440 + 220 * (1 if t < 0.25 else 0), 0.5), env_adsr(int(0.5 * RATE), 0.01, 0.02, 0.9, 0.05)), k * 0.6)
    write("boss_warning", lowpass(warn, 2500))
    fanfare = []
    for i, (nm, t, d) in enumerate([("C5", 0.0, 0.15), ("E5", 0.15, 0.15), ("G5", 0.3, 0.15), ("C6", 0.45, 0.5),
                                    ("A5", 1.0, 0.15), ("B5", 1.15, 0.15), ("C6", 1.3, 0.9)]):
        place(fanfare, tone(nm, d, "square", 0.25, d=0.05, s=0.6, r=0.06), t)
        place(fanfare, gain(tone(nm, d, "tri"), 0.5), t)
    write("victory", fanfare)
    sad = []
    for nm, t, d in [("G4", 0.0, 0.3), ("F#4", 0.3, 0.3), ("F4", 0.6, 0.3), ("E4", 0.9, 1.0)]:
        place(sad, tone(nm, d, "tri", vib=0.01, d=0.1, s=0.7, r=0.1), t)
    write("defeat", sad)
    write("whoosh", apply(lowpass(noise(0.5, 0.5), 1800), env_adsr(int(0.5 * RATE), 0.2, 0.1, 0.5, 0.2)))
    write("wheel_tick", apply(osc("square", lambda t: 2000, 0.02, 0.3), env_exp(int(0.02 * RATE), 0.006)))
    write("box_open", mix(explosion(0.3, 3000, 200, 0.06), place(silence(0.1), arpeggio(["C6", "G6", "C7"], 0.05, "sine", hold=2), 0.08)))


# ---- music -----------------------------------------------------------------------------------

def drum_kick():
    sig = osc("sine", lambda t: 120 * math.exp(-t * 25) + 45, 0.25)
    return apply(sig, env_exp(len(sig), 0.07))


def drum_snare():
    sig = mix(lowpass(noise(0.18), 5000), gain(osc("tri", lambda t: 190, 0.18), 0.4))
    return apply(sig, env_exp(len(sig), 0.05))


def drum_hat():
    sig = noise(0.05)
    return gain(apply(sig, env_exp(len(sig), 0.012)), 0.35)


def song(bpm, bars, chords, melody, bass_kind="tri", lead_kind="square", lead_duty=0.25, drums=True,
         lead_gain=0.32, bass_gain=0.45, pad_gain=0.16):
    """chords: one chord (list of notes) per bar; melody: list of (beat, note, beats)."""
    beat = 60.0 / bpm
    length = bars * 4 * beat
    track = silence(length)
    kick, snare, hat = drum_kick(), drum_snare(), drum_hat()
    for bar in range(bars):
        chord = chords[bar % len(chords)]
        t0 = bar * 4 * beat
        # Pad: the chord, soft.
        for nm in chord:
            place(track, gain(tone(nm, 4 * beat, "tri", a=0.05, d=0.3, s=0.6, r=0.2), pad_gain), t0)
        # Bass: root on eighths.
        root = chord[0][:-1] + str(int(chord[0][-1]) - 1)
        for e in range(8):
            place(track, gain(tone(root, beat * 0.45, bass_kind, d=0.05, s=0.7, r=0.03), bass_gain), t0 + e * beat / 2)
        if drums:
            for b in range(4):
                place(track, kick, t0 + b * beat) if b % 2 == 0 else place(track, snare, t0 + b * beat)
                place(track, hat, t0 + b * beat + beat / 2)
    for start, nm, beats in melody:
        place(track, gain(tone(nm, beats * beat * 0.95, lead_kind, lead_duty, d=0.08, s=0.55, r=0.05, vib=0.004), lead_gain), start * beat)
    # One gentle pole takes the fizz off the square waves.
    return lowpass(track[: int(length * RATE)], 5000)


def make_music():
    home_chords = [["C4", "E4", "G4"], ["A3", "C4", "E4"], ["F3", "A3", "C4"], ["G3", "B3", "D4"]]
    home_melody = []
    phrase = [("E5", 1), ("G5", 1), ("C6", 1.5), ("B5", 0.5), ("A5", 1), ("G5", 1), ("E5", 2),
              ("F5", 1), ("A5", 1), ("G5", 1), ("E5", 1), ("D5", 2), ("G4", 2)]
    t = 0.0
    for rep in range(2):
        for nm, b in phrase:
            home_melody.append((t, nm, b))
            t += b
    write("music_home", song(112, 8, home_chords, home_melody, lead_kind="tri", drums=True, lead_gain=0.38), peak=0.6)

    game_chords = [["A3", "C4", "E4"], ["F3", "A3", "C4"], ["C4", "E4", "G4"], ["G3", "B3", "D4"]]
    game_melody = []
    riff = [("A5", 0.5), ("E5", 0.5), ("A5", 0.5), ("C6", 0.5), ("B5", 0.5), ("G5", 0.5), ("E5", 1),
            ("F5", 0.5), ("A5", 0.5), ("C6", 0.5), ("A5", 0.5), ("G5", 1), ("E5", 1),
            ("C5", 0.5), ("E5", 0.5), ("G5", 0.5), ("C6", 0.5), ("D6", 1), ("C6", 0.5), ("B5", 0.5),
            ("G5", 0.5), ("B5", 0.5), ("D6", 0.5), ("B5", 0.5), ("A5", 2)]
    t = 0.0
    for rep in range(2):
        for nm, b in riff:
            game_melody.append((t, nm, b))
            t += b
    write("music_ingame", song(140, 8, game_chords, game_melody), peak=0.6)

    game2_chords = [["D4", "F4", "A4"], ["A#3", "D4", "F4"], ["C4", "E4", "G4"], ["A3", "C#4", "E4"]]
    riff2 = [("D5", 0.5), ("F5", 0.5), ("A5", 1), ("G5", 0.5), ("F5", 0.5), ("E5", 1),
             ("F5", 0.5), ("D5", 0.5), ("A#4", 1), ("C5", 1), ("D5", 1),
             ("E5", 0.5), ("G5", 0.5), ("C6", 1), ("A#5", 0.5), ("A5", 0.5), ("G5", 1),
             ("A5", 1), ("E5", 1), ("C#5", 1), ("A4", 1)]
    game2_melody, t = [], 0.0
    for rep in range(2):
        for nm, b in riff2:
            game2_melody.append((t, nm, b))
            t += b
    write("music_ingame2", song(132, 8, game2_chords, game2_melody, lead_duty=0.5), peak=0.6)

    boss_chords = [["E3", "G3", "B3"], ["E3", "G3", "B3"], ["C3", "E3", "G3"], ["D3", "F#3", "A3"]]
    boss_riff = [("E5", 0.25), ("E5", 0.25), ("G5", 0.5), ("E5", 0.25), ("E5", 0.25), ("A#5", 0.5), ("B5", 1), ("A5", 0.5), ("G5", 0.5),
                 ("E5", 0.25), ("E5", 0.25), ("G5", 0.5), ("E5", 0.25), ("E5", 0.25), ("D5", 0.5), ("E5", 2),
                 ("C6", 0.5), ("B5", 0.5), ("G5", 0.5), ("E5", 0.5), ("C6", 0.5), ("B5", 0.5), ("G5", 1),
                 ("D6", 0.5), ("C6", 0.5), ("A5", 0.5), ("F#5", 0.5), ("B5", 2)]
    boss_melody, t = [], 0.0
    for rep in range(2):
        for nm, b in boss_riff:
            boss_melody.append((t, nm, b))
            t += b
    write("music_boss", song(156, 8, boss_chords, boss_melody, bass_kind="saw", lead_kind="saw", bass_gain=0.35), peak=0.6)


# ---- later effects ---------------------------------------------------------------------------
# Made after the music, so adding them left every earlier clip as it was.

def make_more_effects():
    # A boss gathering power before a big attack: a rising hum with a shimmer on top.
    write("charge_up", apply(mix(osc("saw", lambda t: 110 + 330 * t * t, 1.2), gain(osc("sine", lambda t: 880 + 1400 * t, 1.2), 0.3),
                                 gain(noise(1.2, 0.8), 0.15)),
                             env_adsr(int(1.2 * RATE), 0.9, 0.1, 0.9, 0.1)))
    # A boss laughing at the player: three falling hoots.
    laugh = []
    for k in range(4):
        hoot = osc("square", lambda t, k=k: (520 - 40 * k) - 500 * t + 25 * math.sin(t * 140), 0.16, 0.35)
        place(laugh, apply(lowpass(hoot, 2200), env_adsr(len(hoot), 0.01, 0.04, 0.6, 0.06)), k * 0.19)
    write("boss_laugh", laugh)
    write("bounce", apply(osc("sine", lambda t: 180 + 520 * math.exp(-t * 18), 0.22), env_exp(int(0.22 * RATE), 0.07)))
    write("gem", mix(arpeggio(["E6", "B6", "E7"], 0.045, "sine", hold=2.5),
                     gain(place(silence(0.1), tone("G#7", 0.3, "tri", d=0.2, s=0.1), 0.1), 0.35)))
    write("electric_zap", apply(mix(osc("square", lambda t: 60 + 40 * math.sin(t * 900), 0.4, 0.2), gain(noise(0.4, 0.1), 0.6)),
                                env_adsr(int(0.4 * RATE), 0.005, 0.05, 0.7, 0.1)))
    write("spawn_pop", apply(osc("tri", lambda t: 300 + 1500 * t / 0.12, 0.12), env_exp(int(0.12 * RATE), 0.05)))
    write("bomb_blast", mix(explosion(1.4, 900, 60, 0.35), gain(shot(1200, 90, 0.6, "saw"), 0.35)))


if __name__ == "__main__":
    make_effects()
    make_music()
    make_more_effects()
