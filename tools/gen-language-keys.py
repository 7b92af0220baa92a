#!/usr/bin/env python3
"""Writes an English language file that holds every language key named in the
given text files (quoted forms such as "[buttons]_close").

  gen-language-keys.py BASE.lan OUT.lan FILE_OR_FOLDER...

Texts already in BASE.lan are kept (also keys no file names, such as the help
entries); new keys get a text made from the key name. Keys whose texts are
format strings get their placeholder when the base text lacks it.
"""
import os
import re
import sys

GROUP_ORDER = ["windows", "buttons", "update", "messages", "start", "menu", "user", "statistics",
               "myawards", "about", "tabs", "hrd", "init"]
KEY = re.compile(r'"\[(' + "|".join(GROUP_ORDER) + r')\]_([a-z0-9_]*[a-z0-9])"')
PLACEHOLDERS = {
    ("messages", "msgcheckfiles"): "%s", ("messages", "msgtime"): "%s", ("messages", "msgcheck1"): "%s",
    ("messages", "msgcheck2"): "%s", ("init", "importmembers"): "%s", ("menu", "ctxadif"): "%s",
    ("menu", "ctxadix"): "%s", ("messages", "msgtransfer"): "XX",
}
PREFIXES = ("tbbtn", "cmbopt", "cbopt", "lbl", "msg", "ctx", "btn", "win", "txt")


def read_lan(path):
    groups = {}
    group = None
    with open(path, encoding="utf-8-sig") as f:
        for raw in f:
            line = raw.strip()
            if not line or line.startswith(";"):
                continue
            if line.startswith("[") and line.endswith("]"):
                group = line[1:-1]
                groups.setdefault(group, {})
            elif group is not None and "=" in line:
                key, value = line.split("=", 1)
                groups[group].setdefault(key.strip().lower(), value.strip())
    return groups


def text_of(key):
    name = key
    for p in PREFIXES:
        if name.startswith(p) and len(name) > len(p):
            name = name[len(p):]
            break
    return name.replace("_", " ").capitalize()


def sources(paths):
    for p in paths:
        if os.path.isdir(p):
            for root, _, files in os.walk(p):
                for name in sorted(files):
                    if name.endswith((".md", ".cpp", ".h")):
                        yield os.path.join(root, name)
        else:
            yield p


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    base, out, inputs = sys.argv[1], sys.argv[2], sys.argv[3:]
    groups = read_lan(base)
    for path in sources(inputs):
        with open(path, encoding="utf-8", errors="replace") as f:
            for group, key in KEY.findall(f.read()):
                groups.setdefault(group, {}).setdefault(key, text_of(key))
    for (group, key), mark in PLACEHOLDERS.items():
        value = groups.get(group, {}).get(key)
        if value is not None and mark not in value:
            groups[group][key] = (value + " " + mark).strip()
    order = GROUP_ORDER + sorted(g for g in groups if g not in GROUP_ORDER)
    with open(out, "w", encoding="utf-8", newline="\n") as f:
        f.write("; English texts of Trophycheck (base language). Written by tools/gen-language-keys.py.\n")
        for group in order:
            if group not in groups:
                continue
            f.write("\n[%s]\n" % group)
            for key in sorted(groups[group]):
                f.write("%s=%s\n" % (key, groups[group][key]))


if __name__ == "__main__":
    main()
