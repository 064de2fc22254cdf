#!/usr/bin/python3
"""The game's own fonts, cut down at build time to the characters it can show.

  subset-fonts.py characters OUT.txt RESOURCES_DIR SOURCE_DIR...
      Collects every character of the language files, of every text in the scene, template and
      record files (JSON under RESOURCES_DIR), of the string literals under each SOURCE_DIR (the
      fixed texts of the code: the game's, and the widgets' own such as the ellipsis of a text
      keeping its end in view), and printable ASCII. Writes OUT.txt only when its content changes,
      so the fonts are cut again only when a new character appears.
  subset-fonts.py subset CHARS.txt FONT INDEX OUT
      Keeps only those characters of face INDEX of FONT (a .ttc or .otf) and writes OUT, as WOFF2
      when OUT ends in .woff2 (needs Python's brotli). The result depends on its inputs alone: no
      time stamp is renewed.
"""
import json
import os
import re
import sys
from pathlib import Path

LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def json_strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, list):
        for item in value:
            yield from json_strings(item)
    elif isinstance(value, dict):
        for key, item in value.items():
            yield key
            yield from json_strings(item)


def characters(out, resources, *sources):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for path in sorted(Path(resources).rglob("*")):
        if path.suffix == ".txt" and path.parent.name == "Language":
            chars |= set(path.read_text(encoding="utf-8"))
        elif path.suffix == ".json":
            for text in json_strings(json.loads(path.read_text(encoding="utf-8"))):
                chars |= set(text)
    for path in sorted(p for folder in sources for p in Path(folder).rglob("*")):
        if path.suffix in (".cpp", ".h"):
            for literal in LITERAL.findall(path.read_text(encoding="utf-8")):
                chars |= set(literal)
    text = "".join(sorted(c for c in chars if c.isprintable())) + "\n"
    target = Path(out)
    if not target.exists() or target.read_text(encoding="utf-8") != text:
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_text(text, encoding="utf-8")


def subset(chars_file, font, index, out):
    from fontTools import subset as cutter

    wanted = Path(chars_file).read_text(encoding="utf-8").rstrip("\n")
    options = cutter.Options()
    options.font_number = int(index)
    options.recalc_timestamp = False
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.hinting = True
    if out.endswith(".woff2"):
        # For phone browsers: no hinting, and none of the other regions' local glyph forms (the
        # desktop's text renderer applies none either); under half the size.
        options.flavor = "woff2"
        options.hinting = False
        options.layout_features = [f for f in cutter.Options._layout_features_default if f != "locl"]
    loaded = cutter.load_font(font, options, dontLoadGlyphNames=True)
    worker = cutter.Subsetter(options)
    worker.populate(unicodes=[ord(c) for c in wanted])
    worker.subset(loaded)
    loaded.recalcTimestamp = False
    tmp = out + ".tmp"
    cutter.save_font(loaded, tmp, options)
    os.replace(tmp, out)


def main(argv):
    if len(argv) >= 5 and argv[1] == "characters":
        characters(*argv[2:])
    elif len(argv) == 6 and argv[1] == "subset":
        subset(*argv[2:])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
