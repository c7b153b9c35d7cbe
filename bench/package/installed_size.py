#!/usr/bin/env python3
"""The figures of installed_size.sh: apt's dry runs in a prepared root, read and summed.

installed_size.py ROOT DEB_IN_ROOT BASE_DPKG_STATUS
"""
import collections
import re
import subprocess
import sys

ROOT, DEB, BASE_STATUS = sys.argv[1:4]
FLOOR = ["libqt6widgets6", "libqt6gui6"]
NO_RECS = "--no-install-recommends"
ENV = ["env", "-i", "PATH=/usr/sbin:/usr/bin:/sbin:/bin", "LANG=C", "DEBIAN_FRONTEND=noninteractive"]
INST = re.compile(r"^Inst (\S+) (?:\[(\S+)\] )?\((\S+) ")
AFTER = re.compile(r"After this operation, (.+) of additional disk space will be used")


def in_root(*args, check=True):
    done = subprocess.run(["chroot", ROOT, *ENV, *args], capture_output=True, text=True, timeout=300)
    if check and done.returncode != 0:
        sys.exit(f"installed_size: {' '.join(args)} failed:\n{done.stdout}{done.stderr}")
    return done.stdout


def pristine():
    with open(BASE_STATUS, "rb") as a, open(f"{ROOT}/var/lib/dpkg/status", "rb") as b:
        if a.read() != b.read():
            sys.exit("installed_size: the root is no longer the pristine base")


def fields(text):
    """The stanzas of a control text, each a dict of field name to value."""
    stanzas, current, last = [], {}, None
    for line in text.splitlines():
        if not line.strip():
            if current:
                stanzas.append(current)
            current, last = {}, None
        elif line[0] in " \t" and last:
            current[last] += " " + line.strip()
        elif ":" in line:
            last, value = line.split(":", 1)
            current[last] = value.strip()
    if current:
        stanzas.append(current)
    return stanzas


def names(relation):
    """Each entry of a relation field as the list of its alternatives' names."""
    entries = []
    for entry in filter(None, (e.strip() for e in relation.split(","))):
        entries.append([re.split(r"[\s(:\[]", alt.strip(), maxsplit=1)[0] for alt in entry.split("|")])
    return entries


deb_info = fields(subprocess.run(["dpkg-deb", "-f", ROOT + DEB], capture_output=True, text=True,
                                 check=True).stdout)[0]
DEB_NAME = deb_info["Package"]
info = {DEB_NAME: deb_info}
upgraded = {}  # base packages a dry run would upgrade, by its arguments


def learn(pkgs):
    """Fills info for the (name, version) pairs not yet known, from apt-cache show."""
    wanted = [f"{n}={v}" for n, v in pkgs if n not in info]
    for i in range(0, len(wanted), 200):
        for stanza in fields(in_root("apt-cache", "show", "--no-all-versions", *wanted[i:i + 200])):
            info.setdefault(stanza["Package"], stanza)


def dry_run(args):
    """The packages apt would newly install for `apt-get install args`: name to version."""
    pristine()
    new = {}
    for line in in_root("apt-get", "-s", "-q", "install", *args).splitlines():
        m = INST.match(line)
        if m and not m.group(2):
            new[m.group(1)] = m.group(3)
        elif m:
            upgraded.setdefault(tuple(args), set()).add(m.group(1))
    learn(new.items())
    return set(new)


def apt_figure(args):
    out = in_root("apt-get", "install", "--assume-no", *args, check=False)
    m = AFTER.search(out)
    return m.group(1) if m else "?"


def kib(pkgs):
    return sum(int(info[p].get("Installed-Size", 0)) for p in pkgs)


def mb(k):
    # apt counts Installed-Size in KiB and prints MB of 1000 × 1000 bytes.
    return k * 1024 / 1e6


def row(label, pkgs, figure=""):
    print(f"  {label:<58} {len(pkgs):>5} {mb(kib(pkgs)):>9.1f}  {figure}")


def delta_row(label, more, note=""):
    print(f"  {label:<58} {len(more):>+5} {mb(kib(more)):>+9.1f}  {note}")


def edges(pkgs, with_recommends):
    provided = collections.defaultdict(list)
    for p in pkgs:
        for entry in names(info[p].get("Provides", "")):
            provided[entry[0]].append(p)
    out = {}
    for p in pkgs:
        rel = ", ".join(info[p].get(f, "") for f in ("Pre-Depends", "Depends")
                        + (("Recommends",) if with_recommends else ()))
        targets = []
        for entry in names(rel):
            for alt in entry:
                targets += [alt] if alt in pkgs else provided.get(alt, [])
        out[p] = targets
    return out


def heaviest(title, roots, pkgs, with_recommends, count=10):
    graph = edges(pkgs, with_recommends)
    parent = {r: None for r in roots if r in pkgs}
    queue = collections.deque(parent)
    while queue:
        p = queue.popleft()
        for q in graph[p]:
            if q not in parent:
                parent[q] = p
                queue.append(q)
    print(f"\n{title}")
    for p in sorted(pkgs, key=lambda p: -int(info[p].get("Installed-Size", 0)))[:count]:
        chain, q = [], p
        while q is not None:
            chain.append(q)
            q = parent.get(q)
        print(f"  {mb(kib([p])):>6.1f} MB  {' -> '.join(reversed(chain))}")


full = dry_run([DEB])
bare = dry_run([NO_RECS, DEB])
floor_full = dry_run(FLOOR)
floor = dry_run([NO_RECS, *FLOOR])

print(f"\n  {'':<58} {'pkgs':>5} {'MB':>9}  apt's figure")
row(f"{DEB_NAME}, recommends included", full, apt_figure([DEB]))
row(f"{DEB_NAME}, {NO_RECS}", bare, apt_figure([NO_RECS, DEB]))
row("floor: libqt6widgets6 + libqt6gui6, recommends included", floor_full, apt_figure(FLOOR))
row(f"floor, {NO_RECS}", floor, apt_figure([NO_RECS, *FLOOR]))
delta_row(f"{DEB_NAME} over the floor, recommends included", full - floor_full)
delta_row(f"{DEB_NAME} over the floor, {NO_RECS}", bare - floor)
print(f"  (newly installed packages only; the full install also upgrades {len(upgraded.get((DEB,), ()))}"
      " of the base's packages to the security suite's versions)")

print(f"\nEach Depends entry on top of the floor ({NO_RECS}):")
in_floor, added = [], []
for entry in names(deb_info.get("Depends", "")):
    first = entry[0]
    if first in floor or first not in bare:
        in_floor.append(first)
        continue
    added.append((first, dry_run([NO_RECS, *FLOOR, first]) - floor))
for first, more in sorted(added, key=lambda a: -kib(a[1])):
    delta_row(first, more, " ".join(sorted(more - {first}))[:120])
print(f"  already in the floor or the base: {' '.join(in_floor)}")

print(f"\nEach Recommends entry: what it adds on top of {NO_RECS}, and what leaving it out of")
print("the full install saves (all its alternatives left out):")
for entry in names(deb_info.get("Recommends", "")):
    label = " | ".join(entry)
    adds = dry_run([NO_RECS, DEB, entry[0]]) - bare
    saves = full - dry_run([DEB, *(alt + "-" for alt in entry)])
    delta_row(f"{label}: adds", adds, " ".join(sorted(adds - {entry[0]}))[:120])
    delta_row(f"{label}: left out, saves", saves)

print("\nRecommended by the dependencies (present only with recommends), each left out of the full install:")
ours = {alt for entry in names(deb_info.get("Recommends", "")) for alt in entry}
by = collections.defaultdict(set)
for p in full:
    for entry in names(info[p].get("Recommends", "")):
        for alt in entry:
            if alt in full - bare and alt not in ours and p != DEB_NAME:
                by[alt].add(p)
savings = []
for r in by:
    saves = full - dry_run([DEB, r + "-"])
    if len(saves) > 1 or kib(saves) > 1024:
        savings.append((r, saves))
for r, saves in sorted(savings, key=lambda s: -kib(s[1]))[:15]:
    delta_row(f"{r} (from {', '.join(sorted(by[r]))[:24]})", saves)

heaviest(f"Heaviest in the floor ({NO_RECS}), with the chain that pulls each:", FLOOR, floor, False)
heaviest(f"Heaviest in {DEB_NAME}, recommends included:", [DEB_NAME], full, True, 12)
