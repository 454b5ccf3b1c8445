"""What the home screen's showroom has besides the bus on its stage, for tools/menu_scenes.py:
a blimp high behind the stage carrying a house ad for one of the maker's other games (tapping
it opens that game's store page: Three_D_Ads_Offline), and a puff of gold confetti over the
stage every few seconds (csPrefebMake makes a fresh burst from the template in "Templates")."""
from levelgen.objects import renderer, thing

PROMOTED_GAME = "org.busgame.coachrally"  # as in the default house-ad catalogue
BLIMP_AT = (-7.0, 12.0, -16.0)
BLIMP_LENGTH, BLIMP_RADIUS = 9.5, 1.5
CONFETTI_EVERY = 6.0  # seconds between bursts


def house_ad_blimp(palette):
    half = BLIMP_LENGTH / 2
    return thing("HouseAdBlimp", [
        # Lies along x; a trigger: something to tap, not to bump into.
        {"type": "CapsuleCollider", "radius": BLIMP_RADIUS, "height": BLIMP_LENGTH, "direction": 0,
         "is_trigger": True},
        {"type": "Three_D_Ads_Offline", "packageName": PROMOTED_GAME},
    ], [
        thing("Hull", [renderer("capsule", (2 * BLIMP_RADIUS, BLIMP_LENGTH, 2 * BLIMP_RADIUS), palette("AdBlimp"))],
              euler=(0, 0, 90)),
        thing("FinUp", [renderer("box", (1.6, 1.6, 0.12), palette("AdBlimpFin"))], position=(half - 0.9, 1.3, 0)),
        thing("FinSide", [renderer("box", (1.6, 0.12, 3.2), palette("AdBlimpFin"))], position=(half - 0.9, 0, 0)),
        thing("Gondola", [renderer("box", (2.2, 0.7, 0.9), palette("AdBlimpFin"))], position=(-0.5, -1.85, 0)),
        # The banner on the side that faces the showroom camera.
        thing("Banner", [renderer("box", (6.4, 1.6, 0.06), palette("AdBanner"))],
              position=(-0.3, 0, BLIMP_RADIUS - 0.05)),
    ], position=BLIMP_AT, heading=5)  # its banner side turned to the showroom camera


def confetti():
    """The spawner, and the template it copies, kept under a hidden holder so that only the
    copies show."""
    # The copies stand unturned, so the emitter that points up is a child of the template.
    emitter = thing("Emitter", [{"type": "ParticleSystem", "shape": "cone", "cone_angle": 35, "cone_radius": 0.5,
                                 "emission_rate": 90, "lifetime": 2.6, "speed": 6, "size": 0.16, "gravity": 0.9,
                                 "color": "#FFD24AE0", "looping": False, "duration": 0.5, "max_particles": 60}],
                    euler=(-90, 0, 0))
    burst = thing("ConfettiBurst", children=[emitter])
    return [
        thing("Templates", children=[burst], active=False),
        thing("Confetti", [{"type": "csPrefebMake", "MakePrefeb": "/Templates/ConfettiBurst",
                            "DeadTime": CONFETTI_EVERY}], position=(0, 4.5, 0)),
    ]
