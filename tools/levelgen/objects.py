"""Scene-file records of 3D objects: placed objects, renderers, colliders, bodies."""
import json


def num(x):
    """Numbers as written to the scene: millimetres and hundredths of a degree are plenty."""
    v = round(float(x), 3)
    return 0.0 if v == 0 else v


def vec(*xs):
    return [num(x) for x in xs]


def thing(name, components=(), children=(), position=None, heading=None, euler=None, tag=None, active=True,
          scale=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    if position is not None:
        o["position"] = vec(*position)
    if heading is not None and num(heading) != 0:
        o["euler"] = vec(0, heading, 0)
    elif euler is not None:
        o["euler"] = vec(*euler)
    if scale is not None:
        o["scale"] = vec(*scale)
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def renderer(mesh, size, material):
    """A MeshRenderer of a primitive at `size`, or of a built-in model (drawn at its own size:
    pass (1, 1, 1)); `material` is one name or a list, one per submesh of a model."""
    materials = list(material) if isinstance(material, (list, tuple)) else [material]
    return {"type": "MeshRenderer", "mesh": mesh, "size": vec(*size), "materials": materials}


def box_collider(size, center=None, trigger=False):
    c = {"type": "BoxCollider", "size": vec(*size)}
    if center is not None and any(num(x) for x in center):
        c["center"] = vec(*center)
    if trigger:
        c["is_trigger"] = True
    return c


def kinematic_body(mass):
    return {"type": "RigidBody", "mass": mass, "is_kinematic": True, "use_gravity": False}


def ground_point(p, y):
    return vec(p[0], y, p[1])


def dump_scene(scene):
    """The scene as JSON with one object per line, children indented under their parent."""
    lines = ['{"format":%d,"objects":[' % scene["format"]]

    def emit(o, depth, last):
        head = json.dumps({k: v for k, v in o.items() if k != "children"}, separators=(",", ":"))
        tail = "" if last else ","
        if "children" in o:
            lines.append(" " * depth + head[:-1] + ',"children":[')
            for i, child in enumerate(o["children"]):
                emit(child, depth + 1, i == len(o["children"]) - 1)
            lines.append(" " * depth + "]}" + tail)
        else:
            lines.append(" " * depth + head + tail)

    for i, o in enumerate(scene["objects"]):
        emit(o, 0, i == len(scene["objects"]) - 1)
    lines.append("]}")
    return "\n".join(lines) + "\n"
