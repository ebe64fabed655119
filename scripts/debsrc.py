#!/usr/bin/env python3
"""Writes source-package entries (deb-src) for the archives this machine's apt
is configured to use, so that a build can fetch Debian's sources from the same
archive or mirror without changing the machine's own settings.

usage: debsrc.py OUT.sources [ETC_APT]

Reads ETC_APT/sources.list, ETC_APT/sources.list.d/*.list (one-line entries)
and ETC_APT/sources.list.d/*.sources (deb822 stanzas); writes one deb822
stanza per enabled entry, of type deb-src, with the entry's options kept.
ETC_APT defaults to /etc/apt. Exits 1 when no entry is found.
"""
import pathlib
import sys

# One-line options and their deb822 field names.
OPTION_FIELDS = {
    "arch": "Architectures", "lang": "Languages", "target": "Targets", "pdiffs": "PDiffs",
    "by-hash": "By-Hash", "allow-insecure": "Allow-Insecure", "allow-weak": "Allow-Weak",
    "allow-downgrade-to-insecure": "Allow-Downgrade-To-Insecure", "trusted": "Trusted",
    "signed-by": "Signed-By", "check-valid-until": "Check-Valid-Until",
    "valid-until-min": "Valid-Until-Min", "valid-until-max": "Valid-Until-Max",
    "check-date": "Check-Date", "date-max-future": "Date-Max-Future", "inrelease-path": "InRelease-Path",
    "snapshot": "Snapshot",
}


def one_line_entries(text):
    """Stanzas (lists of (field, value)) from one-line sources.list text."""
    for raw in text.splitlines():
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        words = line.split()
        kind = words.pop(0)
        if kind not in ("deb", "deb-src"):
            continue
        options = []
        if words and words[0].startswith("["):
            opts = []
            while words:
                w = words.pop(0)
                opts.append(w)
                if w.endswith("]"):
                    break
            for opt in " ".join(opts).strip("[] ").split():
                key, _, value = opt.partition("=")
                key = key.rstrip("+-")  # arch+= / arch-= keep their key
                options.append((OPTION_FIELDS.get(key, key.title()), value.replace(",", " ")))
        if len(words) < 2:
            continue
        uri, suite, components = words[0], words[1], words[2:]
        stanza = [("Types", "deb-src"), ("URIs", uri), ("Suites", suite)]
        if components:
            stanza.append(("Components", " ".join(components)))
        yield stanza + options


def deb822_entries(text):
    """Stanzas from a deb822 .sources file, continuation lines kept."""
    stanzas, fields = [], []
    for raw in text.splitlines() + [""]:
        if raw.startswith("#"):
            continue
        if not raw.strip():
            if fields:
                stanzas.append(fields)
            fields = []
        elif raw[0] in " \t" and fields:
            fields[-1] = (fields[-1][0], fields[-1][1] + "\n" + raw)
        elif ":" in raw:
            key, _, value = raw.partition(":")
            fields.append((key.strip(), value.strip()))
    for fields in stanzas:
        names = {k.lower(): v for k, v in fields}
        if names.get("enabled", "yes").strip().lower() == "no":
            continue
        if not set(names.get("types", "").split()) & {"deb", "deb-src"}:
            continue
        yield [("Types", "deb-src") if k.lower() == "types" else (k, v) for k, v in fields]


def main(argv):
    if len(argv) not in (2, 3):
        sys.stderr.write(__doc__)
        return 2
    etc = pathlib.Path(argv[2] if len(argv) == 3 else "/etc/apt")
    stanzas = []
    files = [etc / "sources.list"] + sorted((etc / "sources.list.d").glob("*.list"))
    for f in files:
        if f.is_file():
            stanzas += one_line_entries(f.read_text(errors="replace"))
    for f in sorted((etc / "sources.list.d").glob("*.sources")):
        stanzas += deb822_entries(f.read_text(errors="replace"))
    # The same archive listed as both deb and deb-src gives one entry.
    seen, unique = set(), []
    for s in stanzas:
        key = tuple(s)
        if key not in seen:
            seen.add(key)
            unique.append(s)
    if not unique:
        sys.stderr.write(f"no apt sources found under {etc}\n")
        return 1
    # A value that starts on the next line (a key block) keeps "Field:" bare.
    text = "\n".join("".join(f"{k}:{'' if v.startswith(chr(10)) else ' '}{v}\n" for k, v in s) for s in unique)
    pathlib.Path(argv[1]).write_text(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
