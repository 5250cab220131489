#!/usr/bin/env python3
"""Prints deb-src lines for Debian's own archives, read from this machine's apt sources.

The web build fetches its dependencies' sources through a private apt configuration; the
archives it asks are the ones this machine already installs from, so no address is written
into the project. Only entries signed by Debian's archive key (or by apt's default keyring,
for one-line entries without a signed-by option) are taken; others are left out.
"""
import glob
import re
import sys

DEBIAN_KEYRING = "/usr/share/keyrings/debian-archive-keyring.gpg"


def deb822_stanzas(text):
    stanza = {}
    key = None
    for line in text.splitlines():
        if line.startswith("#"):
            continue
        if not line.strip():
            if stanza:
                yield stanza
            stanza, key = {}, None
        elif line[0].isspace() and key:
            stanza[key] += " " + line.strip()
        elif ":" in line:
            key, value = line.split(":", 1)
            key = key.strip().lower()
            stanza[key] = value.strip()
    if stanza:
        yield stanza


def from_deb822(text):
    for s in deb822_stanzas(text):
        if "deb" not in s.get("types", "").split() or s.get("enabled", "yes") == "no":
            continue
        keyring = s.get("signed-by", "")
        if keyring and keyring != DEBIAN_KEYRING:
            continue
        options = f"[signed-by={keyring}] " if keyring else ""
        for uri in s.get("uris", "").split():
            for suite in s.get("suites", "").split():
                yield f"deb-src {options}{uri} {suite} {s.get('components', '')}"


ONE_LINE = re.compile(r"^deb\s+(\[[^\]]*\]\s+)?(\S+)\s+(\S+)\s+(.*)$")


def from_one_line(text):
    for line in text.splitlines():
        m = ONE_LINE.match(line.strip())
        if not m:
            continue
        options = m.group(1) or ""
        signed = re.search(r"signed-by=(\S+?)[\s\]]", options)
        if signed and signed.group(1) != DEBIAN_KEYRING:
            continue
        yield f"deb-src {options}{m.group(2)} {m.group(3)} {m.group(4)}"


def main():
    lines = []
    for path in glob.glob("/etc/apt/sources.list") + glob.glob("/etc/apt/sources.list.d/*.list"):
        lines += from_one_line(open(path, encoding="utf-8").read())
    for path in glob.glob("/etc/apt/sources.list.d/*.sources"):
        lines += from_deb822(open(path, encoding="utf-8").read())
    if not lines:
        sys.exit("web: no Debian archive in this machine's apt sources to fetch sources from")
    print("\n".join(dict.fromkeys(lines)))


if __name__ == "__main__":
    main()
