#!/usr/bin/python3
"""Data-sheet-like response graphs with a known curve, for the tracer tests.

Writes graph.png, graph.jpg (quality 70), graph_transparent.png and truth.json:
the function's parameters and the pixel positions (y down) of the grid corners
20 Hz/-20 dB and 20 kHz/+20 dB, taken from matplotlib's own transform.
"""
import json
import math

import matplotlib
matplotlib.use("Agg")
import matplotlib.pyplot as plt
import numpy as np


def response(f):
    # A gentle low-end roll-off, a presence rise and a top-end fall.
    lf = np.log10(f)
    return (-6.0 / (1 + (f / 60.0) ** 2) + 4.0 * np.exp(-((lf - math.log10(6000)) / 0.18) ** 2)
            - 8.0 / (1 + (15000.0 / f) ** 4))


def draw(name, transparent, fmt, **kw):
    fig = plt.figure(figsize=(8, 5), dpi=100)
    ax = fig.add_axes([0.1, 0.1, 0.85, 0.8])
    f = np.logspace(math.log10(20), math.log10(20000), 2000)
    ax.semilogx(f, response(f), color="black", linewidth=1.6, antialiased=True)
    ax.set_xlim(20, 20000)
    ax.set_ylim(-20, 20)
    ax.set_yticks(range(-20, 21, 5))
    ax.grid(True, which="both", color="0.35", linewidth=0.6)
    ax.set_xlabel("Frequency (Hz)")
    ax.set_ylabel("dB")
    fig.canvas.draw()
    h = fig.canvas.get_width_height()[1]
    corners = ax.transData.transform([(20, -20), (20000, 20)])
    fig.savefig(name, format=fmt, transparent=transparent, dpi=100, **kw)
    plt.close(fig)
    return [[float(x), float(h - y)] for x, y in corners], h


corners, height = draw("graph.png", False, "png")
draw("graph_transparent.png", True, "png")
draw("graph.jpg", False, "jpeg", pil_kwargs={"quality": 70})
freqs = [1000 * 2 ** (i / 6) for i in range(-34, 27)]
truth = {"markerA": corners[0], "markerB": corners[1], "height": height,
         "grid6": [[fr, float(response(fr))] for fr in freqs if 19.4 <= fr <= 20600]}
with open("truth.json", "w") as out:
    json.dump(truth, out, indent=1)
