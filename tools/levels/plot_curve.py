#!/usr/bin/env python3
"""The level curve, from two tables of `kestrix-levels check`.

    tools/levels/plot_curve.py [BEFORE.txt AFTER.txt [DOCS]]

Reads the checker's tables (by default docs/levels-check-before.txt and
docs/levels-check-after.txt), draws the clock, the quota and the share of the
clock that the player who must win needs, per level and difficulty, before
and after, as docs/levels-curve.png (an SVG drawn here, turned into PNG by
rsvg-convert), and writes the table of the same figures into docs/levels.md
between its two curve-table markers. Python's standard library only.
"""
import os
import subprocess
import sys

DIFFICULTIES = ["easy", "normal", "hard"]
PLAYERS = ["greedy", "beginner", "human", "fast"]
# Okabe and Ito's colours, told apart also without full colour vision.
COLOURS = {"easy": "#009E73", "normal": "#0072B2", "hard": "#D55E00"}
TABLE_START = "<!-- curve table: made by tools/levels/plot_curve.py -->"
TABLE_END = "<!-- end of curve table -->"


def read_table(path):
    """{(level, difficulty): row} of a checker table."""
    rows = {}
    with open(path) as f:
        for line in f:
            w = line.split()
            if len(w) < 6 or not w[0].isdigit() or w[5] not in DIFFICULTIES:
                continue
            row = {"level": int(w[0]), "name": w[1], "size": int(w[2]), "kinds": int(w[3]),
                   "clock": int(w[6]), "quota": int(w[7]), "ok": line.rstrip().endswith(" ok")}
            cells = w[8:8 + 2 * len(PLAYERS)]
            for i, player in enumerate(PLAYERS):
                got, need = cells[2 * i], cells[2 * i + 1]
                row[player] = {"got": int(got.rstrip("*")), "required": got.endswith("*"),
                               "need": int(need[:-1]) if need != "-" else None}
            rows[(row["level"], w[5])] = row
    return rows


def need_share(row):
    """The largest share of the clock a player who must win needs; None when one
    of them never reaches the quota."""
    shares = []
    for player in PLAYERS[1:]:
        p = row[player]
        if p["required"]:
            if p["need"] is None:
                return None
            shares.append(p["need"] / row["clock"])
    return max(shares) if shares else None


class Chart:
    """One panel: levels 1..35 across, `top` up, drawn into an SVG group."""

    def __init__(self, x, y, w, h, top, step, title, unit):
        self.x, self.y, self.w, self.h, self.top = x, y, w, h, top
        self.parts = []
        self.parts.append(f'<text x="{x}" y="{y - 12}" class="title">{title}</text>')
        v = 0
        while v <= top + 1e-9:
            py = self.py(v)
            self.parts.append(f'<line x1="{x}" y1="{py:.1f}" x2="{x + w}" y2="{py:.1f}" class="grid"/>')
            label = f"{v:g}{unit}"
            self.parts.append(f'<text x="{x - 6}" y="{py + 4:.1f}" class="tick" text-anchor="end">{label}</text>')
            v += step
        for level in range(1, 36):
            if level == 1 or level % 5 == 0:
                px = self.px(level)
                self.parts.append(f'<text x="{px:.1f}" y="{y + h + 16}" class="tick" '
                                  f'text-anchor="middle">{level}</text>')
        self.parts.append(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" class="frame"/>')

    def px(self, level):
        return self.x + (level - 0.5) * self.w / 35

    def py(self, value):
        return self.y + self.h - min(value, self.top) * self.h / self.top

    def line(self, points, colour, dashed):
        """A polyline through (level, value) points; None values break it."""
        runs, run = [], []
        for level, value in points:
            if value is None:
                runs, run = runs + [run], []
            else:
                run.append(f"{self.px(level):.1f},{self.py(value):.1f}")
        runs.append(run)
        style = ' stroke-dasharray="5,4"' if dashed else ""
        width = 1.5 if dashed else 2.5
        for r in runs:
            if len(r) > 1:
                self.parts.append(f'<polyline points="{" ".join(r)}" fill="none" stroke="{colour}" '
                                  f'stroke-width="{width}"{style}/>')
            elif r:
                cx, cy = r[0].split(",")
                self.parts.append(f'<circle cx="{cx}" cy="{cy}" r="2.5" fill="{colour}"/>')

    def svg(self):
        return "\n".join(self.parts)


def won_strip(chart, before, y):
    """Under the share panel: per difficulty, whether the player who must win
    each level reached its quota before (a dot) or never did (a cross)."""
    parts = [f'<text x="{chart.x}" y="{y - 10}" class="title">'
             'Before: won by the player who must win it (dot) or never (cross)</text>']
    for i, d in enumerate(DIFFICULTIES):
        py = y + 8 + 20 * i
        parts.append(f'<text x="{chart.x - 6}" y="{py + 4}" class="tick" text-anchor="end">{d}</text>')
        for level in range(1, 36):
            row = before.get((level, d))
            if not row:
                continue
            px = chart.px(level)
            if need_share(row) is None:
                parts.append(f'<path d="M{px - 4:.1f},{py - 4} L{px + 4:.1f},{py + 4} '
                             f'M{px - 4:.1f},{py + 4} L{px + 4:.1f},{py - 4}" '
                             f'stroke="{COLOURS[d]}" stroke-width="2"/>')
            else:
                parts.append(f'<circle cx="{px:.1f}" cy="{py}" r="3" fill="{COLOURS[d]}"/>')
    return "\n".join(parts)


def draw(before, after, png_path):
    width, height = 960, 1060
    left, chart_w, chart_h = 80, 840, 220
    charts = [
        ("clock", Chart(left, 70, chart_w, chart_h, 100, 20,
                        "Clock: idle seconds per level", "s")),
        ("quota", Chart(left, 370, chart_w, chart_h, 175, 25,
                        "Quota: blocks to destroy per level (unchanged)", "")),
        ("share", Chart(left, 670, chart_w, chart_h, 1.0, 0.25,
                        "After: share of the clock the player who must win needs", "")),
    ]
    for name, chart in charts:
        for d in DIFFICULTIES:
            for table, dashed in ((before, True), (after, False)):
                if name == "share" and dashed:
                    continue
                rows = [table.get((level, d)) for level in range(1, 36)]
                if name == "share":
                    points = [(l, need_share(r) if r else None) for l, r in enumerate(rows, 1)]
                else:
                    points = [(l, r[name] if r else None) for l, r in enumerate(rows, 1)]
                chart.line(points, COLOURS[d], dashed)
    strip = won_strip(charts[2][1], before, 670 + chart_h + 60)
    legend = []
    x = left
    for d in DIFFICULTIES:
        legend.append(f'<line x1="{x}" y1="30" x2="{x + 30}" y2="30" stroke="{COLOURS[d]}" stroke-width="3"/>'
                      f'<text x="{x + 36}" y="35" class="tick">{d}</text>')
        x += 110
    legend.append(f'<line x1="{x + 20}" y1="30" x2="{x + 50}" y2="30" stroke="#444" stroke-width="1.5" '
                  f'stroke-dasharray="5,4"/><text x="{x + 56}" y="35" class="tick">before</text>')
    legend.append(f'<line x1="{x + 140}" y1="30" x2="{x + 170}" y2="30" stroke="#444" stroke-width="2.5"/>'
                  f'<text x="{x + 176}" y="35" class="tick">after</text>')
    svg = f'''<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}">
<style>
 .title {{ font: bold 16px DejaVu Sans, sans-serif; fill: #222; }}
 .tick {{ font: 13px DejaVu Sans, sans-serif; fill: #333; }}
 .grid {{ stroke: #ddd; stroke-width: 1; }}
 .frame {{ fill: none; stroke: #888; stroke-width: 1; }}
</style>
<rect width="100%" height="100%" fill="white"/>
{"".join(legend)}
{"".join(chart.svg() for _, chart in charts)}
{strip}
</svg>
'''
    svg_path = os.path.splitext(png_path)[0] + ".svg"
    with open(svg_path, "w") as f:
        f.write(svg)
    try:
        subprocess.run(["rsvg-convert", "-o", png_path, svg_path], check=True)
    finally:
        os.remove(svg_path)


def table(before, after):
    head = ("| Level | Size | Kinds | Clock before (e/n/h) | Clock after (e/n/h) | "
            "Quota (e/n/h) | Needed share after (e/n/h) |")
    lines = [head, "| ---: | ---: | ---: | --- | --- | --- | --- |"]
    for level in range(1, 36):
        b = [before.get((level, d)) for d in DIFFICULTIES]
        a = [after.get((level, d)) for d in DIFFICULTIES]
        if not all(a) or not all(b):
            continue

        def trio(rows, key):
            return " / ".join(str(r[key]) for r in rows)

        quota = trio(a, "quota")
        if trio(b, "quota") != quota:
            quota = f"{trio(b, 'quota')} → {quota}"
        shares = " / ".join(f"{need_share(r):.0%}" if need_share(r) is not None else "never"
                            for r in a)
        name = a[0]["name"].rsplit(".", 1)[0]
        lines.append(f"| {level} {name[3:] if name[:2].isdigit() else name} | {a[0]['size']} | "
                     f"{a[0]['kinds']} | {trio(b, 'clock')} | {trio(a, 'clock')} | {quota} | {shares} |")
    return "\n".join(lines)


def write_table(markdown_path, text):
    with open(markdown_path) as f:
        doc = f.read()
    start, end = doc.find(TABLE_START), doc.find(TABLE_END)
    if start < 0 or end < start:
        sys.exit(f"{markdown_path}: no curve table markers")
    doc = doc[:start + len(TABLE_START)] + "\n\n" + text + "\n\n" + doc[end:]
    with open(markdown_path, "w") as f:
        f.write(doc)


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    docs = os.path.join(root, "docs")
    args = sys.argv[1:]
    before_path = args[0] if len(args) > 0 else os.path.join(docs, "levels-check-before.txt")
    after_path = args[1] if len(args) > 1 else os.path.join(docs, "levels-check-after.txt")
    docs = args[2] if len(args) > 2 else docs
    before, after = read_table(before_path), read_table(after_path)
    if not before or not after:
        sys.exit("no table rows read")
    draw(before, after, os.path.join(docs, "levels-curve.png"))
    write_table(os.path.join(docs, "levels.md"), table(before, after))


if __name__ == "__main__":
    main()
