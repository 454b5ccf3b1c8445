"""The house ad that floats over the home screen's showroom: the side banner of a blimp that
promotes one of the maker's other games (its name, a bus pictogram and a call to tap it)."""
from texturegen._canvas import Canvas
from texturegen._lettering import centred_text

GAME = "COACH ROUTE RALLY"  # the promoted game, as in the default house-ad catalogue
CALL = "TAP TO PLAY FREE"
YELLOW, NAVY, WHITE = (0.98, 0.78, 0.12), (0.07, 0.12, 0.3), (255, 255, 255)



def _bus(c, x, y, w, h):
    """A side-on bus pictogram in the box x, y, w, h: body, windows, wheels."""
    c.rect(x, y, x + w, y + h * 0.78, (*NAVY, 1))
    for k in range(4):
        wx = x + w * (0.08 + 0.22 * k)
        c.rect(wx, y + h * 0.12, wx + w * 0.16, y + h * 0.42, (0.75, 0.88, 1.0))
    for cx in (x + w * 0.22, x + w * 0.78):
        c.rect(cx - h * 0.16, y + h * 0.66, cx + h * 0.16, y + h, (0.1, 0.1, 0.1))


def coach_rally_banner():
    w, h = 512, 128
    c = Canvas(w, h, (*YELLOW, 1))
    c.rect(0, 0, w, 8, (*NAVY, 1))
    c.rect(0, h - 8, w, h, (*NAVY, 1))
    _bus(c, 18, 26, 120, 76)
    centred_text(c, GAME, (152, 18, w - 14, 72), tuple(int(v * 255) for v in NAVY))
    c.rect(196, 80, w - 56, 114, (*NAVY, 1))
    centred_text(c, CALL, (204, 84, w - 64, 110), WHITE)
    return c.result()


TEXTURES = {"house_ad_coach_rally": coach_rally_banner}
