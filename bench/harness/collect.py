#!/usr/bin/env python3
"""Renders the rows the benches printed into one table, on stdout and into RESULTS.md.

Input lines: "BENCH<TAB>row<TAB>key=value..." (see bench/README.md) or "BENCH<TAB>failed<TAB>why".
"""
import argparse
import re
import sys


def number(text):
    try:
        return float(text)
    except (TypeError, ValueError):
        return None


def show(value, unit):
    if value is None:
        return ""
    if unit == "bytes":
        if value >= 10 * 1024 * 1024:
            return f"{value / (1024 * 1024):.1f} MiB"
        if value >= 10 * 1024:
            return f"{value / 1024:.1f} KiB"
        return f"{value:.0f} B" if value == int(value) or value >= 1000 else f"{value:.1f} B"
    if unit == "s":
        ms = value * 1e3
        if ms >= 100:
            return f"{ms:.0f} ms"
        if ms >= 1:
            return f"{ms:.1f} ms"
        return f"{ms * 1e3:.0f} µs"
    return f"{value:.4g} {unit}"


def ShowBar(bar, unit):
    m = re.fullmatch(r"\s*(peer|floor|ours)\s*<=\s*([0-9.eE+-]+)\s*", bar)
    if not m:
        return bar
    if m.group(1) == "ours":
        return "≤ " + show(float(m.group(2)), unit)
    return f"{m.group(1)} ≤ {float(m.group(2)):g}x"


def ratio(a, b):
    if a is None or b is None or b <= 0:
        return None
    return a / b


def verdict(bar, ours, best_peer, floor):
    """MET or MISSED against bar ("peer<=X", "floor<=X", "ours<=V"); blank without a bar."""
    if not bar:
        return "", "no bar"
    m = re.fullmatch(r"\s*(peer|floor|ours)\s*<=\s*([0-9.eE+-]+)\s*", bar)
    if not m:
        return "", f"bad bar {bar!r}"
    kind, limit = m.group(1), float(m.group(2))
    value = {"peer": ratio(ours, best_peer), "floor": ratio(ours, floor), "ours": ours}[kind]
    if value is None:
        return "MISSED", f"{kind} ≤ {limit:g}"
    return ("MET" if value <= limit else "MISSED"), bar


def threads_of(row):
    """How many threads the row's floor ran on (threads=N; one when the row does not say)."""
    try:
        return max(1, int(row.get("threads", "1")))
    except ValueError:
        return 1


def FloorText(row, unit):
    """The floor on the row's threads, and beside it the one-thread floor (floor1=) if given."""
    floor = number(row.get("floor"))
    if floor is None:
        return ""
    n = threads_of(row)
    text = show(floor, unit) + (f" on {n} threads" if n > 1 else "")
    floor1 = number(row.get("floor1"))
    if floor1 is not None and n > 1:
        text += f"; {show(floor1, unit)} on 1"
    return text


def FloorUsed(row):
    """Which floor the row's ratio is against, for the README."""
    if number(row.get("floor")) is None:
        return ""
    n = threads_of(row)
    return f"{n}-thread floor" if n > 1 else "1-thread floor"


def parse(lines):
    rows, failures, unlisted = [], [], []
    for line in lines:
        line = line.rstrip("\n")
        parts = line.split("\t")
        if len(parts) >= 2 and parts[1] == "unlisted":
            unlisted.append(parts[0])
            continue
        if len(parts) >= 2 and parts[1] == "failed":
            failures.append((parts[0], " ".join(parts[2:])))
            continue
        if len(parts) < 3 or parts[1] != "row":
            continue
        row = {"bench": parts[0], "peers": []}
        for field in parts[2:]:
            key, _, value = field.partition("=")
            if key.startswith("peer."):
                row["peers"].append((key[5:], number(value)))
            else:
                row[key] = value
        rows.append(row)
    return rows, failures, unlisted


def render(rows, failures, unlisted, meta):
    out = []
    out.append("# Benchmark results")
    out.append("")
    out.append(f"- Date: {meta.date}")
    out.append(f"- Commit: {meta.commit}")
    out.append(f"- Machine: {meta.machine}")
    out.append(f"- Work folder: {meta.work} ({meta.fs})")
    if float(meta.scale) != 1:
        out.append(f"- **Quick run: every size scaled by {meta.scale}** (the full run uses scale 1)")
    else:
        out.append("- Full run (scale 1)")
    out.append(f"- Each figure: median of {meta.pairs} rounds (or more where a row says so) of alternating runs (A B A B …) after one "
               "warm-up round; TZ set for every side; every side does the same work, timed the same way")
    verdicts = [verdict(r.get("bar", ""), number(r.get("ours")),
                        min([v for _, v in r["peers"] if v is not None], default=None),
                        number(r.get("floor")))[0] for r in rows]
    out.append(f"- Bars: {verdicts.count('MET')} MET, {verdicts.count('MISSED')} MISSED"
               + (f", {len(failures)} bench(es) FAILED" if failures else ""))
    out.append("")
    out.append("| Measure | Ours | Peers | Floor | Ours / best peer | Ours / floor | Bar | Verdict | Timed as |")
    out.append("|---|---:|---|---:|---:|---:|---|---|---|")
    for row in rows:
        unit = row.get("unit", "s")
        ours = number(row.get("ours"))
        floor = number(row.get("floor"))
        peers = [(n, v) for n, v in row["peers"]]
        known = [v for _, v in peers if v is not None]
        best = min(known) if known else None
        vs_peer = ratio(ours, best)
        vs_floor = ratio(ours, floor)
        result, bar = verdict(row.get("bar", ""), ours, best, floor)
        out.append("| " + " | ".join([
            row.get("measure", row["bench"]),
            show(ours, unit),
            "; ".join(f"{n} {show(v, unit)}" for n, v in peers),
            FloorText(row, unit),
            f"{vs_peer:.2f}x" if vs_peer is not None else "",
            f"{vs_floor:.2f}x" if vs_floor is not None else "",
            ShowBar(bar, unit),
            f"**{result}**" if result else "",
            row.get("how", ""),
        ]) + " |")
    for bench, why in failures:
        out.append(f"| {bench}: did not finish ({why}) | | | | | | | **FAILED** | |")
    out.append("")
    if unlisted and meta.only == "no":
        out.append("Not in the table (bench programs that print figures of their own, not rows of "
                   "this table): " + ", ".join(f"`{u}`" for u in unlisted) + ".")
        out.append("")
    return "\n".join(out)


def readme_block(rows, meta):
    """The README's speed section: the same figures as RESULTS.md, fewer columns."""
    out = [f"From [bench/RESULTS.md](bench/RESULTS.md) ({meta.date}, commit {meta.commit.split()[0]}, "
           f"{meta.machine.split(' (')[0]}, work folder on {meta.fs}):", "",
           "Ours / floor is against the floor named beside it: a bare program doing only the unavoidable "
           "system calls, on as many threads as ours runs the same work on (1-thread floor: serial work, "
           "or ours held to one processor).", "",
           "| Measure | Ours | Ours / best peer | Ours / floor | Floor | Bar | Verdict |",
           "|---|---:|---:|---:|---|---|---|"]
    for row in rows:
        unit = row.get("unit", "s")
        ours = number(row.get("ours"))
        floor = number(row.get("floor"))
        known = [v for _, v in row["peers"] if v is not None]
        best = min(known) if known else None
        vs_peer, vs_floor = ratio(ours, best), ratio(ours, floor)
        result, bar = verdict(row.get("bar", ""), ours, best, floor)
        out.append("| " + " | ".join([
            row.get("measure", row["bench"]), show(ours, unit),
            f"{vs_peer:.2f}x" if vs_peer is not None else "",
            f"{vs_floor:.2f}x" if vs_floor is not None else "", FloorUsed(row),
            ShowBar(bar, unit), f"**{result}**" if result else ""]) + " |")
    return "\n".join(out) + "\n"


def update_readme(path, block):
    begin, end = "<!-- bench results: begin -->", "<!-- bench results: end -->"
    with open(path, encoding="utf-8") as f:
        text = f.read()
    if begin not in text or end not in text:
        return
    head, rest = text.split(begin, 1)
    _, tail = rest.split(end, 1)
    with open(path, "w", encoding="utf-8") as f:
        f.write(head + begin + "\n" + block + end + tail)


def main():
    p = argparse.ArgumentParser()
    for name in ("date", "commit", "machine", "work", "fs", "scale", "pairs", "output", "only"):
        p.add_argument("--" + name, required=True)
    p.add_argument("--readme", help="README whose marked speed section takes the figures")
    p.add_argument("rows")
    meta = p.parse_args()
    with open(meta.rows, encoding="utf-8") as f:
        rows, failures, unlisted = parse(f)
    text = render(rows, failures, unlisted, meta)
    sys.stdout.write(text)
    with open(meta.output, "w", encoding="utf-8") as f:
        f.write(text)
    if meta.readme:
        update_readme(meta.readme, readme_block(rows, meta))


if __name__ == "__main__":
    main()
