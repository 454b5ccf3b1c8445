#!/usr/bin/env python3
"""Writes the shipped remote configuration document, content/remote/remote-config.json: a JSON
object mapping each remote key to its string value. The three record keys hold the JSON texts
of the start-up records (tools/startup_records.py), so the default remote values agree with
the start-up scene.
    python3 tools/remote_config.py           # rewrite the document
    python3 tools/remote_config.py --check   # exit 1 if the committed document differs
"""
import json
import pathlib
import sys

import startup_records  # beside this script

OUT = pathlib.Path(__file__).resolve().parent.parent / "content" / "remote" / "remote-config.json"


def document():
    values = {
        "offlineAdsDealer": startup_records.offline_ads_dealer(),
        "gameTunner": startup_records.game_tunner(),
        "adsDataManager": startup_records.ads_data_manager(),
    }
    return json.dumps({k: json.dumps(v, separators=(",", ":")) for k, v in values.items()}, indent=2) + "\n"


def main() -> int:
    args = sys.argv[1:]
    if args not in ([], ["--check"]):
        print(__doc__)
        return 0 if args in (["--help"], ["-h"]) else 2
    text = document()
    if args == ["--check"]:
        if not OUT.exists() or OUT.read_text() != text:
            print(f"{OUT} differs from tools/remote_config.py; run it and commit the result")
            return 1
        return 0
    OUT.parent.mkdir(parents=True, exist_ok=True)
    OUT.write_text(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
