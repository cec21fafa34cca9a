#!/usr/bin/python3
"""Checks a PNG of tools/plot/track.gp against the layout it reported (-e "report='FILE'"):
the sky at one scale (the pixels between the grid's lines, a degree of right ascension
projected about the track's centre and a degree of declination, within 2 % of each other
and of the reported scale), tick labels that stand apart (as many separate runs of ink
under the panel and beside it as there are ticks), and date labels and dots whose boxes
neither overlap nor leave the frame.
Usage: track_scale.py PNG REPORT"""
import sys

from PIL import Image

CANVAS_W, CANVAS_H = 1000, 1100
LEFT, RIGHT, TOP, BOTTOM = 0.11, 0.95, 0.93, 0.44  # the sky panel, screen fractions
GRID = (216, 216, 216)

png, report = sys.argv[1], sys.argv[2]
img = Image.open(png).convert("RGB")
assert img.size == (CANVAS_W, CANVAS_H), img.size
px = img.load()
x0, x1 = round(LEFT * CANVAS_W), round(RIGHT * CANVAS_W)
y0, y1 = round((1 - TOP) * CANVAS_H), round((1 - BOTTOM) * CANVAS_H)
scale = ra_step = dec_step = cos_dec0 = None
boxes = []
for line in open(report):
    f = line.split()
    if f[0] == "scale":
        scale, ra_step, dec_step = map(float, f[1:4])
        ra_ticks, dec_ticks = int(f[4]), int(f[5])
    elif f[0] == "cos_dec0":
        cos_dec0 = float(f[1])
    elif f[0] == "box":
        boxes.append(tuple(map(float, f[1:])))
failed = []


def grid_like(c):
    # The grid's grey, or the lighter grey of a line drawn across two pixels.
    return max(c) - min(c) <= 6 and GRID[0] - 8 <= c[0] <= 250


def centres(counts, low, threshold):
    """The middles of the runs of positions whose count passes the threshold."""
    out, run = [], []
    for i, n in enumerate(counts):
        if n >= threshold:
            run.append(low + i)
        elif run:
            out.append(sum(run) / len(run))
            run = []
    if run:
        out.append(sum(run) / len(run))
    return out


def runs_of_ink(counts, low, gap):
    """The runs of positions holding ink, joined across gaps shorter than `gap`."""
    out, start, last = [], None, None
    for i, n in enumerate(counts):
        if n:
            if start is None or i - last > gap:
                if start is not None:
                    out.append((low + start, low + last))
                start = i
            last = i
    if start is not None:
        out.append((low + start, low + last))
    return out


# The grid's lines: columns and rows of the panel mostly in the grid's colour.
columns = [sum(grid_like(px[x, y]) for y in range(y0 + 3, y1 - 3)) for x in range(x0 + 3, x1 - 3)]
rows = [sum(grid_like(px[x, y]) for x in range(x0 + 3, x1 - 3)) for y in range(y0 + 3, y1 - 3)]
vertical = centres(columns, x0 + 3, 0.3 * (y1 - y0))
horizontal = centres(rows, y0 + 3, 0.3 * (x1 - x0))
if len(vertical) < 2 or len(horizontal) < 2:
    failed.append(f"grid lines: {len(vertical)} vertical, {len(horizontal)} horizontal")
else:
    per_degree_x = (vertical[-1] - vertical[0]) / (len(vertical) - 1) / (ra_step * 15 * cos_dec0)
    per_degree_y = (horizontal[-1] - horizontal[0]) / (len(horizontal) - 1) / dec_step
    if abs(per_degree_x / per_degree_y - 1) > 0.02:
        failed.append(f"pixels per degree {per_degree_x:.2f} across, {per_degree_y:.2f} up")
    if abs(per_degree_y / scale - 1) > 0.02:
        failed.append(f"pixels per degree {per_degree_y:.2f}, reported {scale:.2f}")

# Tick labels: the ink under the panel (right ascension) and left of it (declination).
def dark(c):
    return sum(c) < 400


below = [sum(dark(px[x, y]) for y in range(y1 + 8, y1 + 30)) for x in range(x0 - 40, x1 + 40)]
labels = runs_of_ink(below, x0 - 40, 6)
if len(labels) != ra_ticks:
    failed.append(f"{len(labels)} right ascension labels apart for {ra_ticks} ticks: {labels}")
beside = [sum(dark(px[x, y]) for x in range(x0 - 60, x0 - 6)) for y in range(y0 - 10, y1 + 10)]
labels = runs_of_ink(beside, y0 - 10, 3)
if len(labels) != dec_ticks:
    failed.append(f"{len(labels)} declination labels apart for {dec_ticks} ticks: {labels}")

# The date labels and dots as laid out: apart, and inside the panel.
width, height = x1 - x0, y1 - y0
for i, a in enumerate(boxes):
    if a[0] < 0 or a[1] < 0 or a[2] > width or a[3] > height:
        failed.append(f"box {a} leaves the panel")
    for b in boxes[i + 1:]:
        if a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]:
            failed.append(f"boxes {a} and {b} overlap")
for f in failed:
    print(f"FAIL: {png}: {f}")
sys.exit(1 if failed else 0)
