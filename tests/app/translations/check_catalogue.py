#!/usr/bin/env python3
"""Fails unless the Japanese catalogue is complete.

Runs lupdate over the sources into a temporary copy of the catalogue, the way
the update_translations target does (its project file from the build folder,
its options), and reports what a user would meet as an English text on a
Japanese screen: entries unfinished or without text, entries whose source
text is gone, and source texts the committed catalogue lacks.

  check_catalogue.py <lupdate> <project .cmake> <catalogue .ts> [lupdate options...]
  check_catalogue.py --self-test <lupdate>
"""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

SHOWN = 20  # entries listed per kind; the count is always given


def read_project(path):
    """The lupdate_* variables of the project file qt_add_translations writes."""
    text = open(path, encoding="utf-8").read()
    values = {}
    for name, value in re.findall(r'set\((lupdate_\w+) "((?:[^"\\]|\\.)*)"\)', text):
        values[name] = [v for v in value.split(";") if v]
    for key in ("lupdate_sources", "lupdate_include_paths", "lupdate_translations"):
        values.setdefault(key, [])
    return values


def messages(path):
    """{(context, source, comment): (kind, translated)} of a catalogue."""
    out = {}
    root = ET.parse(path).getroot()
    for context in root.iter("context"):
        name = context.findtext("name") or ""
        for message in context.iter("message"):
            key = (name, message.findtext("source") or "", message.findtext("comment") or "")
            translation = message.find("translation")
            kind = translation.get("type", "") if translation is not None else "unfinished"
            if translation is None:
                translated = False
            elif message.get("numerus") == "yes":
                forms = [f.text or "" for f in translation.iter("numerusform")]
                translated = bool(forms) and all(f.strip() for f in forms)
            else:
                translated = bool((translation.text or "").strip())
            out[key] = (kind, translated)
    return out


def refresh(lupdate, sources, include_paths, catalogue, options, work):
    """The catalogue as update_translations would leave it, in a copy under `work`."""
    copy = os.path.join(work, os.path.basename(catalogue))
    shutil.copyfile(catalogue, copy)
    project = {
        "projectFile": os.path.join(work, "CMakeLists.txt"),
        "includePaths": include_paths,
        "sources": [s for s in sources if os.path.exists(s)],
        "translations": [copy],
    }
    project_path = os.path.join(work, "project.json")
    with open(project_path, "w", encoding="utf-8") as f:
        json.dump(project, f)
    run = subprocess.run([lupdate, "-project", project_path, *options], capture_output=True, text=True)
    if run.returncode != 0:
        raise RuntimeError("lupdate failed:\n" + run.stdout + run.stderr)
    return copy


def problems(committed, refreshed):
    """The faults by kind, each a list of (context, source)."""
    before, after = messages(committed), messages(refreshed)
    found = {
        "unfinished in the catalogue": [],
        "without a translation": [],
        "vanished (the text is gone from the sources)": [],
        "missing from the catalogue (new source text)": [],
        "unfinished after lupdate": [],
    }
    for key, (kind, translated) in before.items():
        if kind in ("vanished", "obsolete"):
            found["vanished (the text is gone from the sources)"].append(key)
        elif kind == "unfinished":
            found["unfinished in the catalogue"].append(key)
        elif not translated:
            found["without a translation"].append(key)
    for key, (kind, _) in after.items():
        if key not in before:
            found["missing from the catalogue (new source text)"].append(key)
        elif kind in ("vanished", "obsolete"):
            if key not in found["vanished (the text is gone from the sources)"]:
                found["vanished (the text is gone from the sources)"].append(key)
        elif kind == "unfinished" and before[key][0] != "unfinished":
            found["unfinished after lupdate"].append(key)
    return {k: v for k, v in found.items() if v}


def report(found, catalogue):
    if not found:
        return 0
    print("%s is not complete:" % catalogue)
    for kind, keys in found.items():
        print("  %d %s:" % (len(keys), kind))
        for context, source, comment in keys[:SHOWN]:
            print("    %s: %r%s" % (context, source, " (%s)" % comment if comment else ""))
        if len(keys) > SHOWN:
            print("    ...")
    print("Run `cmake --build build --target update_translations` and translate every entry.")
    return 1


def check(lupdate, project_file, catalogue, options):
    if not os.path.exists(project_file):
        print("no lupdate project at %s: configure the build first" % project_file)
        return 1
    project = read_project(project_file)
    if not project["lupdate_sources"]:
        print("the lupdate project at %s lists no sources" % project_file)
        return 1
    with tempfile.TemporaryDirectory() as work:
        refreshed = refresh(lupdate, project["lupdate_sources"], project["lupdate_include_paths"],
                            catalogue, options, work)
        return report(problems(catalogue, refreshed), catalogue)


TS_HEAD = '<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n<TS version="2.1" language="ja_JP">\n'


def ts(entries):
    """A catalogue of (context, source, translation, type) entries."""
    body, contexts = "", {}
    for context, source, text, kind in entries:
        contexts.setdefault(context, []).append((source, text, kind))
    for context, items in contexts.items():
        body += "<context>\n    <name>%s</name>\n" % context
        for source, text, kind in items:
            attribute = ' type="%s"' % kind if kind else ""
            body += "    <message>\n        <source>%s</source>\n        <translation%s>%s</translation>\n    </message>\n" % (
                source, attribute, text)
        body += "</context>\n"
    return TS_HEAD + body + "</TS>\n"


def self_test(lupdate):
    """The check against small catalogues with one fault each."""
    source = '#include <QCoreApplication>\nvoid f() {\n    QCoreApplication::translate("Panel", "Start");\n' \
             '    QCoreApplication::translate("Panel", "Stop");\n}\n'
    complete = [("Panel", "Start", "開始", ""), ("Panel", "Stop", "停止", "")]
    cases = [
        ("complete", complete, None),
        ("an entry unfinished", [complete[0], ("Panel", "Stop", "停止", "unfinished")], "unfinished in the catalogue"),
        ("an entry empty", [complete[0], ("Panel", "Stop", "", "")], "without a translation"),
        ("a source text missing", [complete[0]], "missing from the catalogue (new source text)"),
        ("a text gone from the sources", complete + [("Panel", "Pause", "一時停止", "")],
         "vanished (the text is gone from the sources)"),
        ("an entry already vanished", complete + [("Panel", "Pause", "一時停止", "vanished")],
         "vanished (the text is gone from the sources)"),
    ]
    failed = 0
    with tempfile.TemporaryDirectory() as work:
        src = os.path.join(work, "panel.cpp")
        with open(src, "w", encoding="utf-8") as f:
            f.write(source)
        for name, entries, expected in cases:
            catalogue = os.path.join(work, "case.ts")
            with open(catalogue, "w", encoding="utf-8") as f:
                f.write(ts(entries))
            run = os.path.join(work, "run")
            os.makedirs(run)
            refreshed = refresh(lupdate, [src], [work], catalogue, ["-locations", "none"], run)
            found = problems(catalogue, refreshed)
            shutil.rmtree(run)
            ok = (not found) if expected is None else (expected in found)
            print("%s: %s -> %s" % ("ok" if ok else "FAIL", name, sorted(found) or "complete"))
            failed += not ok
    return 1 if failed else 0


def main(argv):
    if len(argv) == 3 and argv[1] == "--self-test":
        return self_test(argv[2])
    if len(argv) < 4:
        print(__doc__)
        return 2
    return check(argv[1], argv[2], argv[3], argv[4:])


if __name__ == "__main__":
    sys.exit(main(sys.argv))
