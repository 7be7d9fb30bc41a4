#!/usr/bin/env python3
"""Writes ideal room responses for the end-to-end test of the room-acoustic
values: Gaussian noise decaying by 60 dB in T seconds, N(0,1) * 10^(-3t/T),
at 48 kHz, 2T long and at least 3 s, as 32-bit float WAV files named
decay-<T>.wav in the folder given; and the same decay for T = 1 s with
stationary Gaussian noise X dB below its initial RMS (X = 60, 40, 30, 15),
as noisy-<X>.wav; and a short decay (T = 0.12 s) into noise 30 dB below
its start, whose usable decay ends before 80 ms, as early-30.wav. The seed
is fixed: the files are the same on every run."""
import sys

import numpy as np
import scipy.io.wavfile as wavfile

RATE = 48000


def main(folder):
    rng = np.random.default_rng(20260101)
    for t60 in (0.5, 1.7, 3.0):
        n = int(RATE * max(2.0 * t60, 3.0))
        t = np.arange(n) / RATE
        x = rng.standard_normal(n) * 10.0 ** (-3.0 * t / t60)
        wavfile.write(f"{folder}/decay-{t60:g}.wav", RATE, x.astype(np.float32))
    n = RATE * 3
    t = np.arange(n) / RATE
    for below in (60, 40, 30, 15):
        x = rng.standard_normal(n) * 10.0 ** (-3.0 * t / 1.0)
        x += rng.standard_normal(n) * 10.0 ** (-below / 20.0)
        wavfile.write(f"{folder}/noisy-{below}.wav", RATE, (0.25 * x).astype(np.float32))
    x = rng.standard_normal(n) * 10.0 ** (-3.0 * t / 0.12)
    x += rng.standard_normal(n) * 10.0 ** (-30 / 20.0)
    wavfile.write(f"{folder}/early-30.wav", RATE, (0.25 * x).astype(np.float32))


if __name__ == "__main__":
    main(sys.argv[1])
