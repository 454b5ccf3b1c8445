#!/usr/bin/env python3
"""Plays the game in a real window on a private X server, as a person would, and checks what
it shows. Starts Xvfb on a free display, runs busgame with Mesa's software renderer, and with
xdotool clicks from the home screen through Play, the bus carousel and the mode hub into a
parking level, where it drives with the arrow keys, starts the engine and drives with the
on-screen accelerator held down with the mouse, and steps the driving camera through its four
views with the C key. At each step it takes a screenshot (F12)
and checks the picture: not blank, the panels and buttons where the scene puts them, the bus
in the level.

    desktop_tour.py BUSGAME WORK_DIR
"""
import os
import pathlib
import re
import shutil
import struct
import subprocess
import sys
import time
import zlib

W, H = 1280, 720
TIMEOUT = 60  # seconds any one step may take (debug build with sanitizers, software GL)


def read_png(path):
    """RGBA8 pixels of a PNG written by the game (rows top first)."""
    data = pathlib.Path(path).read_bytes()
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour == 6, "expected RGBA8"
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw, stride = zlib.decompress(idat), width * 4
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b, c = prev[i], prev[i - 4] if i >= 4 else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, rows


def pixel(shot, x, y):
    _, _, rows = shot
    return tuple(rows[y][x * 4:x * 4 + 3])


def distinct_colours(shot, step=16):
    w, h, _ = shot
    return len({pixel(shot, x, y) for y in range(0, h, step) for x in range(0, w, step)})


BUTTON = (46, 124, 211)  # the button look's blue half way up a button


def is_button(rgb, tolerance=30):
    """The middle of a button in the procedural button look."""
    return all(abs(a - b) <= tolerance for a, b in zip(rgb, BUTTON))


def is_pedal(rgb):
    """The accelerator's look: a dark rubber plate or one of its green ribs."""
    plate = max(rgb[:3]) < 90 and abs(rgb[0] - rgb[2]) < 30
    rib = rgb[1] > rgb[0] + 50 and rgb[1] > rgb[2] + 50
    return plate or rib


def differs(a, b, amount=40):
    return sum(abs(x - y) for x, y in zip(a, b)) > amount


class Game:
    def __init__(self, busgame, work):
        self.work = pathlib.Path(work)
        shutil.rmtree(self.work, ignore_errors=True)
        self.work.mkdir(parents=True)
        self.display = self.start_x()
        self.env = dict(os.environ, DISPLAY=self.display, LIBGL_ALWAYS_SOFTWARE="1", SDL_AUDIODRIVER="dummy")
        self.env.pop("WAYLAND_DISPLAY", None)
        self.log = self.work / "data" / "busgame.log"
        self.out = open(self.work / "busgame.out", "w")
        self.game = subprocess.Popen([busgame, "--data-dir", str(self.work / "data"), "--after", "240"],
                                     env=self.env, stdout=self.out, stderr=subprocess.STDOUT)
        self.window = self.xdotool("search", "--sync", "--name", "^busgame$").split()[0]
        self.shots = 0

    def start_x(self):
        for n in range(87, 200):
            if os.path.exists(f"/tmp/.X{n}-lock") or os.path.exists(f"/tmp/.X11-unix/X{n}"):
                continue
            self.xvfb = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", f"{W}x{H}x24", "-nolisten", "tcp"],
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            for _ in range(100):
                if os.path.exists(f"/tmp/.X11-unix/X{n}"):
                    return f":{n}"
                if self.xvfb.poll() is not None:
                    break  # another server took the number first: try the next
                time.sleep(0.05)
        raise RuntimeError("no free X display")

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=self.env, check=True, capture_output=True, text=True,
                              timeout=TIMEOUT).stdout

    def wait_log(self, pattern, after=0):
        deadline = time.time() + TIMEOUT
        while time.time() < deadline:
            if self.game.poll() is not None:
                raise RuntimeError(f"busgame exited with {self.game.returncode}:\n" + self.output())
            text = self.log.read_text() if self.log.exists() else ""
            m = re.compile(pattern).search(text, after)
            if m:
                return m
            time.sleep(0.1)
        raise RuntimeError(f"no log line /{pattern}/ within {TIMEOUT} s:\n" + self.output())

    def output(self):
        self.out.flush()
        return (self.work / "busgame.out").read_text()[-4000:]

    def scene(self, name):
        return self.wait_log(rf'scene "{re.escape(name)}" loaded')

    def click(self, x, y):
        self.xdotool("mousemove", "--window", self.window, str(x), str(y))
        time.sleep(0.2)
        self.xdotool("click", "--window", self.window, "1")

    def screenshot(self):
        self.shots += 1
        start = len(self.log.read_text())
        self.xdotool("key", "--window", self.window, "F12")
        m = self.wait_log(r"screenshot written: (\S+) \(scene \"([^\"]*)\", (\d+) draw calls, ([^)]*)\)", start)
        shot = read_png(m.group(1))
        shutil.copy(m.group(1), self.work / f"step{self.shots}.png")
        return shot, m

    def settle_ads(self):
        """Waits until no full-screen ad is up (the simulated player watches or skips each one)."""
        deadline = time.time() + TIMEOUT
        while time.time() < deadline:
            text = self.log.read_text() if self.log.exists() else ""
            if len(re.findall(r"\] ad: .* on screen for", text)) <= len(re.findall(r"\] ad: .* closed \(", text)):
                return
            time.sleep(0.1)
        raise RuntimeError("a full-screen ad stayed up:\n" + self.output())

    def close(self):
        if self.game.poll() is None:
            self.game.terminate()
            self.game.wait(timeout=TIMEOUT)
        self.xvfb.terminate()
        self.xvfb.wait(timeout=TIMEOUT)


def check(condition, what):
    if not condition:
        raise AssertionError(what)
    print(f"ok: {what}")


def to_screen(x, y):
    """A canvas point (1280x720 reference, origin at the centre, y up) in window pixels (y down)."""
    return int(W / 2 + x), int(H / 2 - y)


BANNER = (57, 199, 85)  # the simulated banners' INSTALL button, in their right half


def near(rgb, want, tolerance=20):
    return all(abs(a - b) <= tolerance for a, b in zip(rgb, want))


def consent_and_ads(game):
    """First start: the consent panel, then the home screen with its banner; a full-screen ad
    over the game with its close button."""
    game.wait_log(r"consent: asking for consent")
    time.sleep(0.5)
    shot, _ = game.screenshot()
    accept = to_screen(0, -150)
    check(is_button(pixel(shot, *accept)), f"Accept button of the consent panel at {accept}")
    game.click(*accept)
    game.wait_log(r"consent: on to the main panel")
    game.settle_ads()
    time.sleep(1)
    shot, _ = game.screenshot()
    check(near(pixel(shot, W // 2 + 100, 10), BANNER), f"a banner's INSTALL button at the top: {pixel(shot, W // 2 + 100, 10)}")
    return shot


def tour(game):
    game.scene("Home1")
    consent_and_ads(game)
    shot, _ = game.screenshot()
    check(distinct_colours(shot) > 20, "home screen is not blank")
    play = to_screen(0, 30)  # below the label
    check(is_button(pixel(shot, *play)), f"Play button drawn at {play}: {pixel(shot, *play)}")
    above = pixel(shot, play[0], play[1] - 110)
    check(differs(above, pixel(shot, *play)), f"background above the Play button: {above}")
    check(is_button(pixel(shot, *to_screen(-480, 285))), "Profile button in the upper left")

    game.click(*play)
    game.wait_log(r"ad: primary interstitial .* on screen")
    time.sleep(0.5)
    ad, _ = game.screenshot()
    close = (W - 58, 58)  # the close button in the upper right
    check(differs(pixel(ad, *close), pixel(ad, W // 2, H // 2)), f"the interstitial's close button: {pixel(ad, *close)}")
    install = pixel(ad, W // 2, int(H * 0.91))  # the poster's call to action at the bottom
    check(install[1] > install[0] + 60 and install[1] > install[2] + 60, f"the interstitial's INSTALL button: {install}")
    game.click(*close)
    game.settle_ads()
    game.scene("mainmenu")
    time.sleep(1)
    shot, _ = game.screenshot()
    # The 3D bus turns slowly on its stage: its yellow body somewhere in the middle of the screen.
    yellow = sum(1 for x in range(400, 880, 8) for y in range(220, 460, 8)
                 if (lambda p: p[0] > 150 and p[1] > 110 and p[2] < 90)(pixel(shot, x, y)))
    check(yellow > 150, f"yellow bus in the carousel ({yellow} yellow samples)")
    select = to_screen(0, -245)
    check(is_button(pixel(shot, *select)), "Select button under the bus")

    game.click(*select)
    game.settle_ads()
    game.scene("selection_scene")
    time.sleep(1)
    shot, _ = game.screenshot()
    passenger, parking = to_screen(-200, -10), to_screen(200, -10)
    check(is_button(pixel(shot, *passenger)) and is_button(pixel(shot, *parking)), "mode buttons of the hub")

    game.click(*parking)
    game.settle_ads()
    time.sleep(1.5)
    shot, _ = game.screenshot()
    city = to_screen(-420, 50)
    check(is_button(pixel(shot, *city)), "City Parking button on the parking panel")
    game.click(*city)
    game.settle_ads()
    time.sleep(1.5)
    shot, _ = game.screenshot()
    level1 = to_screen(-520, 140)  # the top left cell of the nine-column grid
    check(is_button(pixel(shot, *level1)), "level 1 button on the City Parking panel")

    game.click(*level1)
    game.scene("parkingmood")
    game.settle_ads()
    time.sleep(1.5)
    # The engine start brings the on-screen driving controls (the level's own clock runs: be quick).
    game.click(W - 220, H - 140)
    time.sleep(2.5)
    shot, m = game.screenshot()
    check(is_button(pixel(shot, W - 80, 60)), "the driving screen's pause button, top right")
    check(int(m.group(3)) > 10, f"the level draws its world ({m.group(3)} draw calls)")
    bus = re.match(r"bus at (\d+),(\d+)", m.group(4))
    check(bus is not None, f"the bus is in front of the camera ({m.group(4)})")
    bx, by = int(bus.group(1)), int(bus.group(2))
    check(0 <= bx < W and 0 <= by < H, f"the bus is inside the picture at {bx},{by}")
    check(differs(pixel(shot, bx, by), pixel(shot, bx, 5)), "the bus stands out from the sky")

    # The mouse holds the accelerator pedal down (between two of its ribs, or on one).
    gas = (W - 85, H - 125)
    check(is_pedal(pixel(shot, *gas)), f"the accelerator pedal on the driving screen after the engine start: "
                                       f"{pixel(shot, *gas)}")
    game.xdotool("mousemove", "--window", game.window, str(gas[0]), str(gas[1]))
    game.xdotool("mousedown", "--window", game.window, "1")
    time.sleep(1.0)
    game.xdotool("mouseup", "--window", game.window, "1")
    driven, m4 = game.screenshot()
    scenery = [(x, H // 2 - 60) for x in range(40, W, 60)]
    check(m4.group(4) != m.group(4) or any(pixel(driven, *p) != pixel(shot, *p) for p in scenery),
          "holding the accelerator drives the bus")

    game.xdotool("keydown", "--window", game.window, "Up")
    time.sleep(2.5)
    game.xdotool("keyup", "--window", game.window, "Up")
    after, m2 = game.screenshot()
    check(m2.group(4) != m.group(4) or pixel(after, bx, by) != pixel(shot, bx, by),
          "driving with the up arrow changes the view")
    camera_views(game, after)


def bus_at(match):
    """Where the screenshot's log line puts the bus in the picture, or None when it is not ahead."""
    at = re.match(r"bus at (-?\d+),(-?\d+)", match.group(4))
    return (int(at.group(1)), int(at.group(2))) if at else None


def camera_views(game, before):
    """The C key steps the driving camera through its four views and back to the chase."""
    sky = [(x, y) for x in range(40, W, 80) for y in (150, 250, 350)]
    for view in ("high", "top", "seat", "chase"):
        game.xdotool("key", "--window", game.window, "c")
        time.sleep(2.5)  # the camera glides to its new place
        shot, m = game.screenshot()
        check(sum(differs(pixel(shot, *p), pixel(before, *p)) for p in sky) > 5, f"the {view} view looks different")
        at = bus_at(m)
        if view == "top":
            check(at is not None and abs(at[0] - W // 2) < 100 and abs(at[1] - H // 2) < 100,
                  f"top-down: the bus in the middle of the picture ({m.group(4)})")
        elif view == "seat":
            check(at is None, f"driver's seat: the bus itself is behind the camera ({m.group(4)})")
        else:
            check(at is not None and 0 <= at[0] < W and 0 <= at[1] < H, f"{view}: the bus in the picture ({m.group(4)})")
        before = shot


def main():
    game = Game(sys.argv[1], sys.argv[2])
    try:
        tour(game)
    finally:
        game.close()
    print("desktop tour: 1 passed, 0 failed")


if __name__ == "__main__":
    main()
