"""Materials of the gameplay scenes and which of them each look uses.

Every material a scene's objects name is defined in that scene's MaterialSet; the builder
collects the names as it goes (Palette), so a scene defines exactly what it draws.
"""

# Textures (tools/textures.py) are laid on in metres: "tiling" is the metres one repeat covers.
# A ground texture is grey detail around 0.8, its material's colour gives the hue (so without
# the texture a surface still shows its colour); markings, facades and signs carry their own
# colours over a white material. Decals over the road are see-through where there is no paint
# (render queue 3000).
MATERIALS = {
    # ground and roads
    "Grass": {"color": "#659C4A", "texture": "grass", "tiling": 3},
    "DryGrass": {"color": "#A2A564", "texture": "grass", "tiling": 3},
    "Asphalt": {"color": "#484C52", "texture": "asphalt", "tiling": 4},
    "Dirt": {"color": "#AE8659", "texture": "dirt", "tiling": 3},
    "Deck": {"color": "#8A9096", "texture": "asphalt", "tiling": 4},
    "Kerb": {"color": "#C9C9C2"},
    "Pavement": {"color": "#A09E98", "texture": "pavement", "tiling": 2},
    "Gravel": {"color": "#A89E8E", "texture": "gravel", "tiling": 1.5},
    "Water": {"color": "#2E6FA8B0", "render_queue": 3000, "floats": [{"name": "_Waves", "value": 1}]},
    # painted on the roads: edge lines, the dashed centre line, arrows, the bays of a car park
    "LaneLine": {"color": "#F4F4F0", "texture": "lane_line", "tiling": 2},
    "LaneDash": {"color": "#FFFFFF", "texture": "lane_dash", "tiling": 6, "render_queue": 3000},
    "RoadArrow": {"color": "#FFFFFF", "texture": "road_arrow", "render_queue": 3000},
    "CarPark": {"color": "#FFFFFF", "texture": "car_park", "tiling": 5},
    # what closes the roads in (harmless, plain concrete) and what ends a parking level when touched
    # (striped red and white, a little self-lit so that it stands out at night too)
    "Concrete": {"color": "#B2B4B9", "texture": "kerb", "tiling": 2},
    "BarrierRed": {"color": "#D42A2A", "emission_color": [0.3, 0.03, 0.03], "emission": True},
    "BarrierWhite": {"color": "#F4F4F0", "emission_color": [0.3, 0.3, 0.3], "emission": True},
    # goals: the target bay is painted all over (blue, yellow frame, chevrons and stop bar) and
    # glows a little in its own colours
    "SpotPaint": {"color": "#FFFFFF", "texture": "target_bay", "emission_color": [0.3, 0.3, 0.3],
                  "emission": True, "emission_map": "target_bay"},
    "StopMarker": {"color": "#FFD23F", "emission_color": [0.5, 0.4, 0.05], "emission": True},
    "Shelter": {"color": "#5C6B7A"}, "Person": {"color": "#C58C5C"}, "Shirt": {"color": "#3B5BA9"},
    "BenchWood": {"color": "#8A5A32"}, "StopSign": {"color": "#1E5FB4", "emission_color": [0.05, 0.15, 0.35],
                                                 "emission": True},
    # people: skin, hair, trousers and shoes, and the shirts they wear besides "Shirt"
    "Hair": {"color": "#3A2A1E"}, "Trousers": {"color": "#2E3440"}, "Shoe": {"color": "#1E1E1E"},
    "ShirtRed": {"color": "#B8362E"}, "ShirtGreen": {"color": "#3E8A4A"}, "ShirtYellow": {"color": "#E0B43A"},
    "ShirtWhite": {"color": "#E6E6E2"},
    # driving aids: the bay's painted lines (green while the bus stands wholly inside) and the beacon
    "BayLine": {"color": "#F4F4F0", "emission_color": [0.35, 0.35, 0.33], "emission": True},
    "BayLineParked": {"color": "#3DFF6A", "emission_color": [0.15, 0.9, 0.3], "emission": True},
    "Beacon": {"color": "#FFD23F66", "emission_color": [0.9, 0.7, 0.15], "emission": True, "render_queue": 3000},
    # the coins along the routes: a bright face in a deeper rim, a little self-lit so they read at night
    "CoinGold": {"color": "#FFD23F", "emission_color": [0.45, 0.33, 0.04], "emission": True},
    "CoinRim": {"color": "#C8901E", "emission_color": [0.25, 0.16, 0.02], "emission": True},
    # scenery: brick and office fronts, by day and by night (some windows lit), and their doors
    "Building": {"color": "#FFFFFF", "texture": "facade_brick", "tiling": 14},
    "BuildingDark": {"color": "#FFFFFF", "texture": "facade_office", "tiling": 14},
    "BuildingNight": {"color": "#FFFFFF", "texture": "facade_brick", "tiling": 14, "emission": True,
                      "emission_color": [1, 1, 1], "emission_map": "facade_brick_lit"},
    "BuildingDarkNight": {"color": "#FFFFFF", "texture": "facade_office", "tiling": 14, "emission": True,
                          "emission_color": [1, 1, 1], "emission_map": "facade_office_lit"},
    "Door": {"color": "#FFFFFF", "texture": "door"},
    "Bark": {"color": "#5B3A1E"},
    "Leaves": {"color": "#2F6B2A"}, "LampPost": {"color": "#2B2B2B"},
    "LampGlow": {"color": "#FFE9B0", "emission_color": [1, 0.85, 0.55], "emission": True},
    # traffic and opponents
    "CarRed": {"color": "#B3261E"}, "CarSilver": {"color": "#A7ADB3"}, "CarBlue": {"color": "#1F4E8C"},
    "CarWhite": {"color": "#E8E8E4"}, "CarBlack": {"color": "#24262A"}, "CarGreen": {"color": "#2F6B45"},
    "TailLamp": {"color": "#9A1C14", "emission_color": [0.35, 0.02, 0.01], "emission": True},
    "OpponentOrange": {"color": "#FF7A00"}, "OpponentPurple": {"color": "#7B3FBF"},
    "OpponentTeal": {"color": "#00897B"},
    # vehicles
    "Glass": {"color": "#1C2A38C0", "render_queue": 3000}, "Tyre": {"color": "#1A1A1A"},
    "Trim": {"color": "#2A2A2A"}, "Chrome": {"color": "#C8CCD0"}, "Seat": {"color": "#4A4F8C"},
    "Headlamp": {"color": "#FFFBE8", "emission_color": [1, 1, 0.85], "emission": True},
    "BusJismCity": {"color": "#F2B632"}, "BusJismCoach": {"color": "#2F6FD0"},
    "BusJismMini": {"color": "#EDEDED"}, "BusJismDecker": {"color": "#C8202A"},
    "BusJismBendy": {"color": "#3FA34D"}, "BusJismSchool": {"color": "#F07D1A"},
    "Stripe": {"color": "#1A1A1A"},
    # what a bus has written on it: the route and destination over the windscreen (its amber
    # letters glow) and the number plates
    "BusDestination": {"color": "#FFFFFF", "texture": "bus_destination", "emission_color": [0.9, 0.9, 0.9],
                       "emission": True, "emission_map": "bus_destination"},
    "NumberPlate": {"color": "#FFFFFF", "texture": "number_plate"},
    # flag liveries: body bands (1..9, and the plain GreenPlan 10) and the back flags of 1..9
    "America": {"color": "#3C3B6E"}, "Brazil": {"color": "#009C3B"}, "China": {"color": "#DE2910"},
    "Germany": {"color": "#1A1A1A"}, "India": {"color": "#FF9933"}, "Japan": {"color": "#F4F4F4"},
    "Nato": {"color": "#004990"}, "Pak": {"color": "#01411C"}, "Russia": {"color": "#0039A6"},
    "GreenPlan": {"color": "#2E7D32"},
    "FrontFlagAmerica": {"color": "#B22234"}, "FrontFlagBrazil": {"color": "#FFDF00"},
    "FrontFlagChina": {"color": "#FFDE00"}, "FrontFlagGermany": {"color": "#DD0000"},
    "FrontFlagIndia": {"color": "#138808"}, "FrontFlagJapan": {"color": "#BC002D"},
    "FrontFlagNato": {"color": "#FFFFFF"}, "FrontFlagPak": {"color": "#FFFFFF"},
    "FrontFlagRussia": {"color": "#D52B1E"},
    # vehicle lamps of the driving screen
    "BrakeLampOn": {"color": "#FF2A1A", "emission_color": [1, 0.1, 0.05], "emission": True},
    "BrakeLampOff": {"color": "#5A1410"}, "HeadlampOff": {"color": "#B8B8B0"},
    "SignalOn": {"color": "#FFA000", "emission_color": [1, 1, 1, 1], "emission": True},
    "SignalOff": {"color": "#6A4A10"},
    # hazards: the signal's dark and lit lamps, the crossing's stripes, the blast zones' warning
    # stripes and barrels, and the fireball (all self-lit where they must be seen at night)
    "SignalDark": {"color": "#1E1E1E"},
    "SignalRed": {"color": "#FF2A1A", "emission_color": [1, 0.12, 0.06], "emission": True},
    "SignalGreen": {"color": "#2AE05A", "emission_color": [0.15, 1, 0.35], "emission": True},
    "ZebraPaint": {"color": "#F4F4F0"},
    "HazardYellow": {"color": "#F2C320", "emission_color": [0.25, 0.2, 0.02], "emission": True},
    "HazardBlack": {"color": "#1A1A1A"},
    "BarrelRed": {"color": "#B8281C"},
    "Fireball": {"color": "#FF8A2AD0", "emission_color": [1, 0.55, 0.15], "emission": True, "render_queue": 3000},
    # weather and water
    "Lightning": {"color": "#F4F6FFA0", "emission_color": [1, 1, 1], "emission": True, "render_queue": 3000,
                  "floats": [{"name": "_Flash", "value": 1}]},
    "Caustics": {"color": "#9FE8FF60", "emission_color": [0.25, 0.6, 0.7], "emission": True,
                 "render_queue": 3000},
    "BoatHull": {"color": "#F2F2EE"}, "BoatDeck": {"color": "#8A5A2B"}, "Turntable": {"color": "#5C6B7A"},
    # the house-ad blimp over the home screen's showroom
    "AdBlimp": {"color": "#EEF0F2"}, "AdBlimpFin": {"color": "#13204D"},
    "AdBanner": {"color": "#FFFFFF", "texture": "house_ad_coach_rally", "emission_color": [0.4, 0.4, 0.4],
                 "emission": True, "emission_map": "house_ad_coach_rally"},
    # skies
    "DaySky": {"color": "#8EC5F0", "floats": [{"name": "_Rotation", "value": 0}]},
    "NightSky": {"color": "#0B1026", "floats": [{"name": "_Rotation", "value": 0}]},
    "RainSky": {"color": "#5E6670", "floats": [{"name": "_Rotation", "value": 0}]},
}

# Per look: the materials of the ground and the roads, whether the roads have painted lines,
# what lines them outside their walls ("verge", none on a raised road), and the building fronts
# (night fronts have lit windows). Bounds and barriers look the same in every look
# (levelgen/level_objects.py), so that a player learns once which is which.
LOOKS = {
    "city": {"ground": "Grass", "road": "Asphalt", "lines": True, "verge": "Pavement",
             "buildings": ("Building", "BuildingDark")},
    "night": {"ground": "Grass", "road": "Asphalt", "lines": True, "verge": "Pavement",
              "buildings": ("BuildingNight", "BuildingDarkNight")},
    "offroad": {"ground": "DryGrass", "road": "Dirt", "lines": False, "verge": "Gravel",
                "buildings": ("Building", "BuildingDark")},
    "sky": {"ground": "Grass", "road": "Deck", "lines": True, "verge": None,
            "buildings": ("Building", "BuildingDark")},
}

# Scene lighting: ambient colour, sun colour and strength, sky material, fog.
SKIES = {
    "day": {"ambient_color": "#8A939C", "sun": ("#FFF4E0", 1.1), "skybox": "DaySky",
            "fog": {"fog": True, "fog_color": "#C9D8E4", "fog_mode": "linear", "fog_start": 120, "fog_end": 600}},
    "night": {"ambient_color": "#1A2030", "sun": ("#8FA4D8", 0.2), "skybox": "NightSky",
              "fog": {"fog": True, "fog_color": "#0E1322", "fog_mode": "exponential", "fog_density": 0.006}},
    # Overcast and wet: the weather buttons' rain.
    "rain": {"ambient_color": "#5A6068", "sun": ("#B8C0CC", 0.45), "skybox": "RainSky",
             "fog": {"fog": True, "fog_color": "#6E7680", "fog_mode": "exponential", "fog_density": 0.012}},
}


class Palette:
    """The materials a scene has named so far."""

    def __init__(self):
        self.used = set()

    def __call__(self, name):
        if name not in MATERIALS:
            raise KeyError(f"no material {name!r}")
        self.used.add(name)
        return name

    def material_set(self):
        return {"type": "MaterialSet",
                "materials": [dict(name=n, **MATERIALS[n]) for n in sorted(self.used)]}
