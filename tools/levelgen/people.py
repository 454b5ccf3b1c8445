"""Low-poly people: the built-in person models in parts, with the walk cycle that swings their
legs and arms while they move (WalkCycle). The figure's origin is at hip height, its feet on
the ground below."""
from levelgen.objects import renderer, thing

HIP_HEIGHT = 0.875  # metres, the joint the legs swing about; the figures are 1.75 m tall
SHOULDER = (0.27, 0.52)  # the shoulder joints, sideways and above the hips
HIP = 0.1  # the hip joints, sideways


def person(name, m, shirt, position, extra=(), heading=None, walk=({"type": "WalkCycle"},)):
    """A figure in this shirt colour; `extra` components go on its root (a path, a script).
    `walk` is what swings its limbs: the walk cycle by default, none for a figure animated by clips."""
    skin = m("Person")
    parts = [thing("Body", [renderer("person_torso", (1, 1, 1), [m(shirt), skin, m("Hair")])])]
    for side, sign in (("L", -1), ("R", 1)):
        parts.append(thing(f"Leg{side}", [renderer("person_leg", (1, 1, 1), [m("Trousers"), m("Shoe")])],
                           position=(sign * HIP, 0, 0)))
    for side, sign in (("L", -1), ("R", 1)):
        parts.append(thing(f"Arm{side}", [renderer("person_arm", (1, 1, 1), [m(shirt), skin])],
                           position=(sign * SHOULDER[0], SHOULDER[1], 0)))
    return thing(name, [*walk, *extra], parts, position=position, heading=heading)
