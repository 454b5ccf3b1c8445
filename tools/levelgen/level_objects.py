"""The objects of one level root L<n>, built from its plan.

    L<n> (hidden)     ref<n> (start marker), Route (the drive, a WaypointPath)
      Road            road surfaces and cross streets
      Paint           lines, arrows, verges and car parks on the ground (levelgen/road_paint.py)
      Bounds          what only stops a vehicle, solid and concrete grey: the walls along and
                      across the roads, shore walls, and a passenger level's bollards (drawn as
                      one batch, as are the barriers: neither moves nor changes its look)
      Barriers        what ends a parking level when touched, solid, tagged "Barrier" and striped
                      red and white: rails, bollards (drawn as traffic cones) and the bay's walls
      ParkingSpot     tagged "Finish_Point" (parking modes): the painted bay, and a trigger at its
                      back, so that a vehicle counts as parked once its front has reached the back
      Stops           pick-up and drop-off triggers (passenger levels), one set for vehicle 2 and
                      one for the others, with shelters, passengers who walk to and from the bus
                      and a passer-by walking up and down behind each shelter
      Traffic         loops on the cross streets and the cars on them, tagged "Traffic" (built-in car
                      models of four body shapes in six colours, their wheels turning as they drive)
      Hazards         gates with signals, crossings with people walking, blast zones, walkers
                      on the pavements (levelgen/hazards.py)
      Opponents       the rival vehicles' paths and vehicles (multiplayer)
      Scenery         solid buildings, Props (trees and lamps, drawn as one batch); water, which in
                      a passenger level carries a game-over zone
"""
from levelgen import aids, cargo, passengers
from levelgen.hazards import HazardBuilder
from levelgen.road_paint import RoadPaint
from levelgen.geometry import along
from levelgen.looks import LOOKS
from levelgen.objects import box_collider, ground_point, kinematic_body, renderer, thing
from levelgen.people import HIP_HEIGHT
from levelgen.plan import FINISH_STRIP, RIDE_HEIGHT, STOP_LENGTH
from levelgen.traffic_cars import rival_look, traffic_car_look

FAIL_PANEL = "/Canvas/LevelFailed"  # what a game-over zone shows
BOUND_MATERIAL = "Concrete"
BARRIER_MATERIALS = ("BarrierRed", "BarrierWhite")  # body and stripes
STRIPE = 0.8  # metres of each red and white stripe along a barrier

TRAFFIC_COLOURS = ("CarRed", "CarSilver", "CarBlue", "CarWhite", "CarBlack", "CarGreen")
OPPONENT_COLOURS = ("OpponentOrange", "OpponentPurple", "OpponentTeal")
DOOR_SIZE = (0.08, 2.6, 2.0)  # depth, height, width of a building's door
# The built-in car models (length in metres) the traffic cycles through, and the rivals' ones.
TRAFFIC_BODIES = (("car_sedan", 4.38), ("car_hatchback", 3.88), ("car_suv", 4.68), ("car_pickup", 5.08))
OPPONENT_BODIES = ("car_van", "car_suv", "car_pickup")
SHIRTS = ("Shirt", "ShirtRed", "ShirtGreen", "ShirtYellow", "ShirtWhite")
PAVEMENT_WALK = 4.5  # metres from the road's edge to the line passers-by walk behind a shelter
TRAFFIC_SPEED = 5.0  # metres per second, the speed traffic resumes at after giving way


def car_materials(m, paint):
    """The material slots of a built-in car model: paint, glass, tyres, trim, head and tail lamps."""
    return [paint, m("Glass"), m("Tyre"), m("Trim"), m("Headlamp"), m("TailLamp")]


class LevelBuilder:
    def __init__(self, plan, palette, root_path):
        self.plan, self.m, self.root = plan, palette, root_path
        self.look = LOOKS[plan.row.look]

    def build(self):
        p, n = self.plan, self.plan.number
        (sx, sz), heading = p.start
        groups = [self._parts("Road", ("road", "cross")), RoadPaint(p, self.m, self.look).build(),
                  self._parts("Bounds", ("bound",)), self._parts("Barriers", ("barrier",))]
        # Nothing in the walls and barriers moves or changes its look: one draw per material. The
        # roads and their paint stay apart: their markings are laid along each road's own axes.
        for group in groups[2:]:
            group["components"] = [{"type": "StaticBatch"}]
        if p.goal == "parking":
            groups.append(self._spot())
        else:
            groups.append(self._stops())
        groups += [self._traffic(), HazardBuilder(p, self.m, self.root).build(), self._opponents(), self._scenery()]
        children = [thing(f"ref{n}", position=(sx, p.top + RIDE_HEIGHT, sz), heading=heading),
                    thing("Route", [{"type": "WaypointPath", "points": [ground_point(q, p.top) for q in p.route]}])]
        # Groups with nothing in them are left out; the parking spot is an object of its own.
        children += [g for g in groups if g.get("children") or g.get("tag")]
        if p.goal == "passenger" and p.row.extras.get("cargo"):
            children += cargo.loading_bay(p, self.m, self.root, passengers.FADE)
        return thing(f"L{n}", children=children, active=False)

    # -- boxes ---------------------------------------------------------------------------------

    def _material(self, part):
        if part.kind == "barrier":
            return self.m(BARRIER_MATERIALS[0])
        if part.kind == "bound":
            return self.m(BOUND_MATERIAL)
        return self.m(self.look["road"])

    def _box(self, part, name):
        b = part.box
        size = (2 * b.half_width, part.height, 2 * b.half_length)
        if part.name == "Bollard" and part.kind == "barrier":
            return self._bollard(part, name, size)
        comps = [renderer("box", size, self._material(part))]
        solid = part.kind in ("bound", "barrier") or (part.kind == "road" and self.plan.top > 0)
        if solid:
            comps.append(box_collider(size))
        stripes = self._stripes(size) if part.kind == "barrier" else []
        return thing(name, comps, stripes, position=(b.centre[0], part.bottom + part.height / 2, b.centre[1]),
                     heading=b.heading, tag="Barrier" if part.kind == "barrier" else None)

    def _bollard(self, part, name, size):
        """A failing bollard drawn as a traffic cone on its solid box (the box stays what is hit)."""
        b = part.box
        cone = thing("Cone", [renderer("traffic_cone", (1, 1, 1), [self.m(BARRIER_MATERIALS[0]),
                                                                   self.m(BARRIER_MATERIALS[1])])],
                     position=(0, -part.height / 2, 0), scale=(1, part.height / 0.75, 1))
        return thing(name, [box_collider(size)], [cone],
                     position=(b.centre[0], part.bottom + part.height / 2, b.centre[1]), heading=b.heading,
                     tag="Barrier")

    def _stripes(self, size):
        """The white stripes of a red barrier: across its length, every other STRIPE metres with red
        at both ends, or one band round a barrier too short for that. A hair proud of the red."""
        w, h, d = size
        white = self.m(BARRIER_MATERIALS[1])
        length = max(w, d)
        count = int(length / STRIPE) // 2 * 2 + 1  # red, white, ..., red: an odd count
        if count < 3:
            return [thing("Stripe1", [renderer("box", (w + 0.02, h / 4, d + 0.02), white)], position=(0, h / 8, 0))]
        pitch = length / count
        stripes = []
        for k in range(1, count, 2):
            offset = -length / 2 + pitch * (k + 0.5)
            along_x = w > d
            stripe_size = (pitch, h + 0.02, d + 0.02) if along_x else (w + 0.02, h + 0.02, pitch)
            position = (offset, 0, 0) if along_x else (0, 0, offset)
            stripes.append(thing(f"Stripe{len(stripes) + 1}", [renderer("box", stripe_size, white)],
                                 position=position))
        return stripes

    def _parts(self, group, kinds):
        counts, children = {}, []
        for part in self.plan.parts:
            if part.kind not in kinds:
                continue
            base = part.name or {"road": "Road", "cross": "CrossStreet"}[part.kind]
            counts[base] = counts.get(base, 0) + 1
            children.append(self._box(part, f"{base}{counts[base]}"))
        return thing(group, children=children)

    # -- goals ---------------------------------------------------------------------------------

    def _spot(self):
        (x, z), heading, width, length = self.plan.spot
        strip = box_collider((width - 0.4, 2.0, FINISH_STRIP), center=(0, 1.0, length / 2 - FINISH_STRIP / 2),
                             trigger=True)
        return thing("ParkingSpot", [renderer("plane", (width, 1, length), self.m("SpotPaint")), strip],
                     [aids.bay_lines(width, length, self.m)],
                     position=(x, self.plan.top + 0.05, z), heading=heading, tag="Finish_Point")

    def _stops(self):
        p = self.plan
        stops = []
        for name, (point, heading), waiting in (("Pickup", p.pickup, True), ("Dropoff", p.drop, False)):
            shelter = f"{self.root}/Stops/{name}Shelter"
            for suffix in ("", "_Bus2"):
                trigger = f"{self.root}/Stops/{name}{suffix}"
                stops.append(self._stop_trigger(name + suffix, point, heading,
                                                self._stop_script(name, trigger, shelter)))
            stops.append(self._shelter(name + "Shelter", point, heading, waiting))
            stops += self._pedestrian(f"{name}Pedestrian", point, heading, len(stops))
        return thing("Stops", children=stops)

    def _pedestrian(self, name, point, heading, k):
        """Someone walking up and down the pavement behind a stop's shelter, all level long."""
        lateral = self.plan.width / 2 + PAVEMENT_WALK
        ends = [along(point, heading, d, lateral) for d in (-9, 9)]
        return passengers.passer_by(name, f"{self.root}/Stops", self.m, SHIRTS[k % len(SHIRTS)], ends, self.plan.top)

    @staticmethod
    def _stop_script(name, trigger, shelter):
        """The boarding or alighting script of a stop; each drop-off is also the level's one target."""
        if name == "Pickup":
            return [{"type": "pickup", "sprite": f"{trigger}/Marker", "fade": passengers.FADE,
                     "Renter": f"{shelter}/Passengers"}]
        return [{"type": "drop", "drivingCam": "/MainCamera", "fade": passengers.FADE,
                 "passangers": f"{shelter}/Alighting",
                 "gola": f"{trigger}/Marker"}, {"type": "enemycount"}]

    def _stop_trigger(self, name, point, heading, scripts):
        width = self.plan.width - 0.5
        marker = thing("Marker", [renderer("cylinder", (width - 1, 0.05, width - 1), self.m("StopMarker"))],
                       position=(0, 0.06, 0))
        # Hidden until the level setup shows the set of the chosen vehicle.
        return thing(name, [box_collider((width, 3, STOP_LENGTH), center=(0, 1.5, 0), trigger=True)] + scripts,
                     [marker], position=(point[0], self.plan.top, point[1]), heading=heading, active=False)

    def _shelter(self, name, point, heading, waiting):
        x, z = along(point, heading, 0, self.plan.width / 2 + 2.5)
        top = self.plan.top
        parts = [thing("Shelter", [renderer("bus_shelter", (1, 1, 1), [self.m("Shelter"), self.m("Glass"),
                                                                       self.m("BenchWood"), self.m("StopSign")])])]
        people = []
        for k in range(3):
            forward = -1.5 + 1.5 * k
            walk = passengers.walk_points(forward, self.plan.width, self.plan.width / 2 + 2.5, waiting)
            group = "Passengers" if waiting else "Alighting"
            path = f"{self.root}/Stops/{name}/{group}/Walk{k + 1}#WaypointPath"
            people.append(thing(f"Walk{k + 1}", [{"type": "WaypointPath", "points": walk}]))
            people.append(passengers.passenger(f"Passenger{k + 1}", self.m,
                                               SHIRTS[(k + (0 if waiting else 2)) % len(SHIRTS)],
                                               walk[0], path, waiting))
        # Those waiting stand at the pick-up; those who alight appear at the drop-off on arrival.
        parts.append(thing(group, children=people, active=waiting))
        # The cut-scene camera of the stop's boarding or alighting: on the road's kerb side, ahead
        # of where the bus stands, looking back along its door side at the door and the shelter.
        # The stop's script finds it by name and shows it over the driving camera.
        parts.append(thing("animcan" if waiting else "finishcam", [
            {"type": "Camera", "field_of_view": 50, "near": 0.3, "far": 800, "clear": "skybox", "depth": 1}],
            position=(-5.5, 3.6, 13), euler=(13, 174, 0)))
        return thing(name, children=parts, position=(x, top, z), heading=heading)

    # -- moving things -------------------------------------------------------------------------

    def _traffic(self):
        children = []
        for i, (loop, starts) in enumerate(self.plan.traffic, 1):
            path = f"TrafficPath{i}"
            children.append(thing(path, [{"type": "WaypointPath", "points": [ground_point(q, self.plan.top + 0.95)
                                                                               for q in loop], "closed": True}]))
            for j, start in enumerate(starts, 1):
                size = (1.8, 1.3, 4.2)
                car = f"{self.root}/Traffic/TrafficCar{i}_{j}"
                # The car gives way while the bus is in the space ahead of it, and stops when it touches it.
                sensor = thing("Sensor", [box_collider((3, 1.5, 5), center=(0, 0, 4.6), trigger=True),
                                          {"type": "avoidtrafic", "car": car}])
                body, length = TRAFFIC_BODIES[(i + 2 * j) % len(TRAFFIC_BODIES)]
                fit = min(1.0, 4.4 / length)  # as long as the car's box, give or take its bumpers
                paint = self.m(TRAFFIC_COLOURS[(i + 3 * j) % len(TRAFFIC_COLOURS)])
                look = traffic_car_look(body, car_materials(self.m, paint), [self.m("Tyre"), self.m("Chrome")],
                                        f"{car}/Sensor", (0, -0.95, 0), fit)
                # Made kinematic on the first frame; traffic cars meet each other as well as the bus.
                children.append(thing(f"TrafficCar{i}_{j}", [
                    {"type": "RigidBody", "mass": 1200, "use_gravity": False, "meets_kinematic": True},
                    {"type": "rigidkinamatic"},
                    box_collider(size), {"type": "AudioSource"},
                    {"type": "TrafficController", "hornSound": "horn", "hornSoundPlayer": f"{car}#AudioSource"},
                    {"type": "PathFollower", "path": f"{self.root}/Traffic/{path}#WaypointPath",
                     "speed": TRAFFIC_SPEED, "loop": True, "start_index": start, "turn_speed": 180}],
                    [sensor, look], position=ground_point(loop[start], self.plan.top + 0.95), tag="Traffic"))
        return thing("Traffic", children=children)

    def _opponents(self):
        children = []
        for j, (start, heading, path) in enumerate(self.plan.opponents, 1):
            name = f"OpponentPath{j}"
            children.append(thing(name, [{"type": "WaypointPath",
                                          "points": [ground_point(q, self.plan.top + 1.2) for q in path]}]))
            size = (2.2, 2.4, 6.0)
            look = rival_look(OPPONENT_BODIES[j - 1], car_materials(self.m, self.m(OPPONENT_COLOURS[j - 1])),
                              [self.m("Tyre"), self.m("Chrome")], (0, -1.2, 0), 1.2)
            children.append(thing(f"Opponent{j}", [kinematic_body(6000),
                box_collider(size, trigger=True),
                {"type": "PathFollower", "path": f"{self.root}/Opponents/{name}#WaypointPath",
                 "speed": self.plan.row.opponent_speed, "turn_speed": 90}, aids.opponent_finish()],
                [look], position=ground_point(start, self.plan.top + 1.2), heading=heading))
        return thing("Opponents", children=children)

    # -- scenery -------------------------------------------------------------------------------

    def _scenery(self):
        p, children, props, counts = self.plan, [], [], {}
        makers = {"Building": self._building, "Tree": self._tree, "Lamp": self._lamp}
        for kind, (x, z), heading in p.scenery:
            counts[kind] = counts.get(kind, 0) + 1
            k = counts[kind]
            (children if kind == "Building" else props).append(makers[kind](f"{kind}{k}", (x, p.top, z), heading, k))
        for part in p.parts:
            if part.kind == "water":
                children.append(self._water(part))
            elif part.kind == "zone":
                b = part.box
                children.append(thing(part.name, [box_collider((2 * b.half_width, part.height, 2 * b.half_length),
                                                               trigger=True), aids.game_over(aids.FALL)],
                                      position=(b.centre[0], part.bottom + part.height / 2, b.centre[1])))
        # Trees and lamps are drawn together, one draw per material; buildings keep their own
        # placement, along which their facades are laid.
        if props:
            children.insert(0, thing("Props", [{"type": "StaticBatch"}], props))
        return thing("Scenery", children=children)

    def _building(self, name, position, heading, k):
        """A block with a brick or office front all round, and a door in the middle of its side
        towards the road (its local -x: the plan turns every building that way)."""
        w, h, d = 10 + 2 * (k % 3), 8 + 5 * (k % 4), 10 + 2 * ((k + 1) % 2)
        x, y, z = position
        front = self.look["buildings"][0 if k % 2 else 1]
        door = thing("Door", [renderer("box", DOOR_SIZE, self.m("Door"))],
                     position=(-w / 2 - DOOR_SIZE[0] / 2 + 0.01, DOOR_SIZE[1] / 2 - h / 2, 0))
        return thing(name, [renderer("box", (w, h, d), self.m(front)), box_collider((w, h, d))], [door],
                     position=(x, y + h / 2, z), heading=heading)

    def _tree(self, name, position, heading, k):
        x, y, z = position
        height = 4 + k % 3
        # The trunk's box stays as it was; the tree model stands on the ground under it, a little
        # bigger or smaller with the trunk's height and turned so that no two look alike.
        look = thing("Tree", [renderer("tree", (1, 1, 1), [self.m("Bark"), self.m("Leaves")])],
                     position=(0, -height / 2, 0), euler=(0, (k * 137) % 360, 0), scale=[height / 5] * 3)
        return thing(name, [box_collider((0.5, height, 0.5))], [look], position=(x, y + height / 2, z))

    def _lamp(self, name, position, heading, k):
        x, y, z = position
        pole = thing("Pole", [box_collider((0.25, 6, 0.25))], position=(0, -3, 0))
        return thing(name, [renderer("lamp_post", (1, 1, 1), [self.m("LampPost"), self.m("LampGlow")]),
                            {"type": "Light", "kind": "point", "color": "#FFE3A8", "intensity": 2.6, "range": 20}],
                     [pole], position=(x, y + 6, z), heading=heading)

    def _water(self, part):
        """The water's surface; in a passenger level with the game-over zone over its whole area."""
        b = part.box
        zone = []
        if self.plan.goal == "passenger":
            zone = [thing("GameOverZone", [box_collider((2 * b.half_width, part.height, 2 * b.half_length),
                                                        center=(0, part.height / 2, 0), trigger=True),
                                           aids.game_over(aids.WATER)])]
        return thing(part.name, [renderer("plane", (2 * b.half_width, 1, 2 * b.half_length), self.m("Water"))],
                     zone, position=(b.centre[0], part.bottom + 0.03, b.centre[1]), heading=b.heading)
