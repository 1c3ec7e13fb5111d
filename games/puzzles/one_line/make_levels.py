#!/usr/bin/env python3
"""Writes the One Line level files under data/games/one_line/Data/OneLine/<pack>/Level_<n>.txt.

Each level is a random path through every cell of a W x H grid (grown by backbite moves from a
zigzag), so it can always be drawn in one stroke. In the later packs the last cells of that path are
left out and become walls. The seed is fixed: running the script again writes the same files.

    python3 games/puzzles/one_line/make_levels.py
"""
import os
import random

PACKS = [
    # name, levels, (first size, last size), share of cells that become walls (first, last)
    ("Beginner", 30, ((3, 3), (4, 5)), (0.0, 0.0)),
    ("Medium", 30, ((4, 4), (5, 7)), (0.0, 0.12)),
    ("Expert", 30, ((5, 6), (6, 8)), (0.08, 0.18)),
    ("Master", 30, ((6, 7), (7, 10)), (0.12, 0.22)),
]


def neighbours(cell, w, h):
    x, y = cell
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        nx, ny = x + dx, y + dy
        if 0 <= nx < w and 0 <= ny < h:
            yield (nx, ny)


def zigzag(w, h):
    path = []
    for y in range(h):
        row = [(x, y) for x in range(w)]
        path.extend(row if y % 2 == 0 else row[::-1])
    return path


def backbite(path, w, h, rng):
    # Join one end to a neighbour on the path and reverse the loop this closes.
    if rng.random() < 0.5:
        path.reverse()
    end = path[-1]
    index = {cell: i for i, cell in enumerate(path)}
    choice = rng.choice(list(neighbours(end, w, h)))
    i = index[choice]
    if i == len(path) - 2:
        return
    path[i + 1:] = path[i + 1:][::-1]


def random_path(w, h, rng):
    path = zigzag(w, h)
    for _ in range(40 * w * h):
        backbite(path, w, h, rng)
    return path


def lerp(a, b, t):
    return a + (b - a) * t


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "data", "games",
                        "one_line", "Data", "OneLine")
    rng = random.Random(20261228)
    for name, count, ((w0, h0), (w1, h1)), (wall0, wall1) in PACKS:
        folder = os.path.normpath(os.path.join(root, name))
        os.makedirs(folder, exist_ok=True)
        for level in range(1, count + 1):
            t = (level - 1) / (count - 1)
            w = round(lerp(w0, w1, t))
            h = max(w, round(lerp(h0, h1, t)))
            path = random_path(w, h, rng)
            walls = int(lerp(wall0, wall1, t) * w * h)
            if walls:
                path = path[:len(path) - walls]
            ids = [y * w + x for x, y in path]
            text = ",".join(str(v) for v in [w, h] + ids)
            with open(os.path.join(folder, "Level_%d.txt" % level), "w") as out:
                out.write(text + "\n")


if __name__ == "__main__":
    main()
