"""The look of the cars on the roads: a built-in car body without its wheels, and the four
wheels as objects of their own. A traffic car's wheels are turned by rotatetyre while the car
drives; a rival's by the spinner of its kind of wheel rig, every frame (RIVAL_SPINNERS).

The wheels stand where the car model lays them out (car_wheels in
src/platform/render/models/vehicle_models.cpp; a content test holds the two together): the
bus wheel model, 1 m across, scaled to the car's wheel.
"""
from levelgen.objects import renderer, thing

# Per body: width, length, wheel radius and the axles' distance from the ends, as the car models have them.
CAR_WHEELS = {
    "car_sedan": (1.8, 4.3, 0.32, 0.8),
    "car_hatchback": (1.75, 3.8, 0.31, 0.65),
    "car_van": (1.95, 4.9, 0.34, 0.8),
    "car_pickup": (1.9, 5.0, 0.38, 0.85),
    "car_suv": (1.9, 4.6, 0.38, 0.8),
}
WHEEL_NAMES = ("WheelFL", "WheelFR", "WheelRL", "WheelRR")
BUS_WHEEL_RADIUS = 0.5  # the wheel model's


def wheel_centres(body):
    width, length, radius, axle = CAR_WHEELS[body]
    x, z = width / 2 - 0.08, length / 2 - axle
    return radius, [(-x, radius, z), (x, radius, z), (-x, radius, -z), (x, radius, -z)]


# The rivals' wheel rigs: the van's and the SUV's wheels turn about their own x axis (the axle),
# the pickup's wheel objects lie with their z axis along the axle and the tyre turned back inside.
RIVAL_SPINNERS = {"car_van": "TyreMove", "car_suv": "RotateJeepTyre", "car_pickup": "WHEELrOTATOR"}
AXLE_ALONG_Z = {"WHEELrOTATOR"}


def _look(body, materials, position, fit, wheels):
    return thing("Body", [renderer(f"{body}_body", (1, 1, 1), materials)], wheels, position=position,
                 scale=(fit, fit, fit))


def traffic_car_look(body, materials, wheel_materials, giving_way, position, fit):
    """A traffic car's "Body": the body model and its wheels; `giving_way` is the object carrying
    the car's avoidtrafic, whose walk flag the wheels read."""
    radius, centres = wheel_centres(body)
    size = radius / BUS_WHEEL_RADIUS
    wheels = [thing(name, [renderer("wheel", (1, 1, 1), wheel_materials), {"type": "rotatetyre", "mycar": giving_way}],
                    position=centre, scale=(size, size, size))
              for name, centre in zip(WHEEL_NAMES, centres)]
    return _look(body, materials, position, fit, wheels)


def rival_look(body, materials, wheel_materials, position, fit):
    """A rival's "Body": the body model and its wheels, always turning."""
    radius, centres = wheel_centres(body)
    size = radius / BUS_WHEEL_RADIUS
    spinner = RIVAL_SPINNERS[body]
    wheels = []
    for name, centre in zip(WHEEL_NAMES, centres):
        if spinner in AXLE_ALONG_Z:
            tyre = thing("Tyre", [renderer("wheel", (1, 1, 1), wheel_materials)], euler=(0, -90, 0))
            wheels.append(thing(name, [{"type": spinner}], [tyre], position=centre, euler=(0, 90, 0),
                                scale=(size, size, size)))
        else:
            wheels.append(thing(name, [renderer("wheel", (1, 1, 1), wheel_materials), {"type": spinner}],
                                position=centre, scale=(size, size, size)))
    return _look(body, materials, position, fit, wheels)
