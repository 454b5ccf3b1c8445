"""The panels that end a level: complete, failed and time over, each a framed card over the dimmed
level: the title in the frame's coloured header, a big icon (three stars for a win, a red cross
for a loss), the coin balance (complete), the reason (failed, time over) and the buttons. The
panel objects keep their names, scripts and button paths ("/Canvas/LevelComplete/Next", ...):
the frame is a sibling drawn under the widgets, not a parent of them.
"""
from menu_scenes import button, call, obj, panel, rect

FRAME_W, FRAME_H = 760, 480
TITLE_Y = FRAME_H / 2 - 52  # inside the header band (the frame's top fifth)
ICON_Y, LINE_Y, BUTTON_Y = 85, -20, -165
DIM = [0, 0, 0, 0.55]


def _text(text, size, color=None, alignment=4):
    t = {"type": "Text", "text": text, "font_size": size, "alignment": alignment, "raycast_target": False}
    if color:
        t["color"] = color
    return t


def _image(name, sprite, x, y, w, h):
    return obj(name, [rect(x, y, w, h), {"type": "Image", "sprite": sprite, "raycast_target": False}])


def _buttons(hub, names):
    looks = {"Next": ("NEXT", "sceneselection", "button_go"), "Replay": ("RETRY", "playagain", "button"),
             "Home": ("HOME", "Home", "button_home")}
    xs = [(i - (len(names) - 1) / 2) * 230 for i in range(len(names))]
    return [button(n, looks[n][0], [call(hub, looks[n][1])], x=x, y=BUTTON_Y, w=210, h=80, sprite=looks[n][2], size=30)
            for n, x in zip(names, xs)]


def _card(name, title, frame, icons, hub, buttons, extras=()):
    return panel(name, [
        _image("Frame", frame, 0, 0, FRAME_W, FRAME_H),
        obj("Title", [rect(0, TITLE_Y, FRAME_W - 60, 70), _text(title, 46)]),
        *icons, *extras, *_buttons(hub, buttons),
    ], color=DIM)


def stars():
    return [_image("StarLeft", "icon_star", -120, ICON_Y - 10, 96, 96), _image("Star", "icon_star", 0, ICON_Y, 120, 120),
            _image("StarRight", "icon_star", 120, ICON_Y - 10, 96, 96)]


def fail_icon():
    return [_image("Icon", "icon_fail", 0, ICON_Y, 110, 110)]


def complete_panel(hub):
    """The win card: stars, the coin balance (the level's coin counter keeps it) and next / retry / home."""
    coins = obj("Coins", [rect(0, LINE_Y, 320, 56)], [
        _image("Coin", "coin", -110, 0, 48, 48),
        obj("Caption", [rect(-25, 0, 110, 44), _text("COINS", 24, color=[0.8, 0.85, 0.9, 1])]),
        obj("Amount", [rect(90, 0, 120, 44), _text("0", 34, color=[1, 0.85, 0.3, 1])]),
    ])
    p = _card("LevelComplete", "LEVEL COMPLETE", "frame_win", stars(), hub, ["Next", "Replay", "Home"], [coins])
    p["components"].append({"type": "ItemManager", "ScoreText": "/Canvas/LevelComplete/Coins/Amount#Text"})
    return p


def failed_panel(hub, name="LevelFailed", title="LEVEL FAILED"):
    """The loss card: a red cross, the reason (aids.fail_reason fills it) and retry / home."""
    return _card(name, title, "frame_fail", fail_icon(), hub, ["Replay", "Home"])

