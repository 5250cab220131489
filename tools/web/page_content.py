#!/usr/bin/env python3
"""Writes the page's copy of the content folder: every file as it is, but JSON written compactly.

The browser parses every scene it loads; the indentation of the scene files is half their bytes
and a good part of their parse time in wasm. Values are kept exactly: numbers are written as they
were read (integers stay integers, 1.0 stays 1.0), strings in UTF-8. Files gone from the content
folder are removed from the copy.

    page_content.py CONTENT_DIR OUT_DIR STAMP
"""
import json
import os
import shutil
import sys


def compact(source, target):
    with open(source, encoding="utf-8") as f:
        doc = json.load(f)
    text = json.dumps(doc, separators=(",", ":"), ensure_ascii=False, allow_nan=False)
    with open(target, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: page_content.py CONTENT_DIR OUT_DIR STAMP")
    content, out, stamp = sys.argv[1:]
    wanted = set()
    for root, _, files in os.walk(content):
        for name in files:
            source = os.path.join(root, name)
            relative = os.path.relpath(source, content)
            target = os.path.join(out, relative)
            wanted.add(relative)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            try:
                if name.endswith(".json"):
                    compact(source, target)
                else:
                    shutil.copyfile(source, target)
            except (OSError, ValueError) as e:
                sys.exit(f"page content: {source}: {e}")
    for root, _, files in os.walk(out):
        for name in files:
            path = os.path.join(root, name)
            if os.path.relpath(path, out) not in wanted:
                os.remove(path)
    with open(stamp, "w", encoding="utf-8") as f:
        f.write(f"{len(wanted)} files\n")


if __name__ == "__main__":
    main()
