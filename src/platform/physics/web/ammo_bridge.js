// The browser's physics: Bullet compiled to WebAssembly (ammo), reached from C++ through these
// functions (linked with --js-library). Ammo is a module of its own with its own heap, so values
// cross here: C++ hands over flat arrays of floats and ints on its heap, this side turns them
// into ammo calls. Per step there is one call in (kinematic placements, vehicle commands) and one
// out (moved bodies, contacts, wheels); the record layouts match ammo_bridge.hpp.
//
// Bodies and shapes are known by small integer handles (index + 1 into tables here); a body's
// handle is also its ammo user index, so contacts and ray hits name bodies without lookups.
var LibraryBgPhysics = {
  $BgPhys: {
    ammo: null,
    worlds: [], shapes: [], bodies: [], vehicles: [],
    // Scratch ammo values, made once: the step and the queries reuse them.
    v: null, v2: null, q: null, t: null,
    // What the last step produced, copied into C++'s buffer by bg_phys_collect.
    out: null, outInts: null, outWords: 0,

    lib: function() {
      if (!BgPhys.ammo) {
        BgPhys.ammo = Module['ammo'];
        if (!BgPhys.ammo) throw new Error('physics: ammo is not loaded');
        var A = BgPhys.ammo;
        BgPhys.v = new A.btVector3(0, 0, 0);
        BgPhys.v2 = new A.btVector3(0, 0, 0);
        BgPhys.q = new A.btQuaternion(0, 0, 0, 1);
        BgPhys.t = new A.btTransform();
        BgPhys.grow(1024);
      }
      return BgPhys.ammo;
    },
    grow: function(words) {
      var buffer = new ArrayBuffer(words * 4);
      var floats = new Float32Array(buffer);
      if (BgPhys.out) floats.set(BgPhys.out.subarray(0, BgPhys.outWords));
      BgPhys.out = floats;
      BgPhys.outInts = new Int32Array(buffer);
    },
    room: function(words) {
      var need = BgPhys.outWords + words;
      if (need > BgPhys.out.length) BgPhys.grow(Math.max(need, BgPhys.out.length * 2));
    },
    // Tables reuse the slots of what was freed (set to null), so that a long session of scene
    // loads does not grow them.
    add: function(table, value) {
      if (table.freeSlots && table.freeSlots.length) {
        var slot = table.freeSlots.pop();
        table[slot] = value;
        return slot + 1;
      }
      table.push(value);
      return table.length;
    },
    remove: function(table, handle) {
      table[handle - 1] = null;
      (table.freeSlots = table.freeSlots || []).push(handle - 1);
    },
    vec: function(x, y, z) { BgPhys.v.setValue(x, y, z); return BgPhys.v; },
    // A transform from seven floats (position, rotation quaternion) at `at` on C++'s heap.
    placement: function(at) {
      var f = HEAPF32, i = at >> 2, t = BgPhys.t;
      BgPhys.q.setValue(f[i + 3], f[i + 4], f[i + 5], f[i + 6]);
      t.setIdentity();
      t.setOrigin(BgPhys.vec(f[i], f[i + 1], f[i + 2]));
      t.setRotation(BgPhys.q);
      return t;
    },
    putTransform: function(t) {
      var o = t.getOrigin(), r = t.getRotation(), f = BgPhys.out, w = BgPhys.outWords;
      f[w] = o.x(); f[w + 1] = o.y(); f[w + 2] = o.z();
      f[w + 3] = r.x(); f[w + 4] = r.y(); f[w + 5] = r.z(); f[w + 6] = r.w();
      BgPhys.outWords = w + 7;
    },
    putVec: function(v) {
      var f = BgPhys.out, w = BgPhys.outWords;
      f[w] = v.x(); f[w + 1] = v.y(); f[w + 2] = v.z();
      BgPhys.outWords = w + 3;
    },
    putInt: function(n) { BgPhys.outInts[BgPhys.outWords++] = n; },
    // Collision flags of a kind: static, static without contact response, dynamic, kinematic.
    setKind: function(record, kind) {
      record.kind = kind;
      var flags = kind === 3 ? 2 : kind === 2 ? 0 : 1;
      if (kind === 1) flags |= 4;
      record.body.setCollisionFlags(flags);
    },
    putFloat: function(x) { BgPhys.out[BgPhys.outWords++] = x; },
    // What bg_phys_overlap tests with, made once per world (the autopilot asks every frame): a
    // static body out of the world (ammo makes no bare collision objects), given the query's
    // shape each time, and the callback that files the bodies it touches at `out`.
    makeProbe: function(shape) {
      var A = BgPhys.ammo;
      var info = new A.btRigidBodyConstructionInfo(0, null, shape, BgPhys.vec(0, 0, 0));
      var probe = {body: new A.btRigidBody(info), callback: new A.ConcreteContactResultCallback(),
                   found: 0, capacity: 0, out: 0, filterAt: -1};
      A.destroy(info);
      // Ammo's bindings leave out the callback's filter group and mask (two shorts after its
      // vtable, Bullet's default group 1 and mask -1 at first), which decide the bodies its test
      // looks at: with the default group it would only meet bodies that let the vehicles'
      // suspension rays in, never a trigger nor a chassis. Found where Bullet puts them, or not
      // set at all.
      var at = (A.getPointer(probe.callback) + 4) >> 1;
      if (A.HEAP16[at] === 1 && A.HEAP16[at + 1] === -1) probe.filterAt = at;
      else err('physics: the overlap tests keep Bullet\'s default filter (the callback is laid out otherwise)');
      var self = A.getPointer(probe.body);
      probe.callback.addSingleResult = function(point, wrap0, part0, index0, wrap1, part1, index1) {
        var p = A.wrapPointer(point, A.btManifoldPoint);
        if (p.getDistance() > 0 || probe.found >= probe.capacity) return 0;
        var first = A.wrapPointer(wrap0, A.btCollisionObjectWrapper).getCollisionObject();
        var probeFirst = A.getPointer(first) === self;
        var other = probeFirst ? A.wrapPointer(wrap1, A.btCollisionObjectWrapper).getCollisionObject() : first;
        HEAP32[probe.out + 2 * probe.found] = other.getUserIndex();
        HEAP32[probe.out + 2 * probe.found + 1] = probeFirst ? index1 : index0;
        ++probe.found;
        return 0;
      };
      return probe;
    },
  },

  bg_phys_world_create__deps: ['$BgPhys'],
  bg_phys_world_create: function(gx, gy, gz) {
    var A = BgPhys.lib();
    var configuration = new A.btDefaultCollisionConfiguration();
    var dispatcher = new A.btCollisionDispatcher(configuration);
    var broadphase = new A.btDbvtBroadphase();
    var solver = new A.btSequentialImpulseConstraintSolver();
    var dynamics = new A.btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration);
    dynamics.setGravity(BgPhys.vec(gx, gy, gz));
    return BgPhys.add(BgPhys.worlds, {dynamics: dynamics, dispatcher: dispatcher, moving: new Set(),
                                      parts: [solver, broadphase, dispatcher, configuration]});
  },

  bg_phys_world_destroy__deps: ['$BgPhys'],
  bg_phys_world_destroy: function(world) {
    var A = BgPhys.ammo, w = BgPhys.worlds[world - 1];
    if (w.nearestRay) A.destroy(w.nearestRay);
    if (w.probe) { A.destroy(w.probe.body); A.destroy(w.probe.callback); }
    A.destroy(w.dynamics);
    w.parts.forEach(function(p) { A.destroy(p); });
    BgPhys.remove(BgPhys.worlds, world);
  },

  bg_phys_world_gravity__deps: ['$BgPhys'],
  bg_phys_world_gravity: function(world, gx, gy, gz) {
    BgPhys.worlds[world - 1].dynamics.setGravity(BgPhys.vec(gx, gy, gz));
  },

  // Shapes. kind: 0 box (a, b, c half extents, d margin), 1 sphere (a radius), 2 capsule
  // (a radius, b cylinder length, axis 0..2 in d), 3 empty.
  bg_phys_shape_primitive__deps: ['$BgPhys'],
  bg_phys_shape_primitive: function(kind, a, b, c, d) {
    var A = BgPhys.lib(), shape;
    if (kind === 0) {
      shape = new A.btBoxShape(BgPhys.vec(a, b, c));
      shape.setMargin(d);
    } else if (kind === 1) {
      shape = new A.btSphereShape(a);
    } else if (kind === 3) {
      shape = new A.btEmptyShape();
    } else {
      shape = d === 0 ? new A.btCapsuleShapeX(a, b) : d === 1 ? new A.btCapsuleShape(a, b) : new A.btCapsuleShapeZ(a, b);
    }
    return BgPhys.add(BgPhys.shapes, {shape: shape, keep: []});
  },

  // A convex hull of `count` points (xyz floats at `points`), or with `indices` (three per
  // triangle) a static triangle mesh.
  bg_phys_shape_mesh__deps: ['$BgPhys'],
  bg_phys_shape_mesh: function(points, count, indices, index_count) {
    var A = BgPhys.lib(), f = HEAPF32, p = points >> 2;
    if (index_count === 0) {
      var hull = new A.btConvexHullShape();
      for (var i = 0; i < count; ++i)
        hull.addPoint(BgPhys.vec(f[p + 3 * i], f[p + 3 * i + 1], f[p + 3 * i + 2]), i + 1 === count);
      return BgPhys.add(BgPhys.shapes, {shape: hull, keep: []});
    }
    var mesh = new A.btTriangleMesh(true, false), ix = indices >> 2, v = [BgPhys.v, BgPhys.v2, new A.btVector3(0, 0, 0)];
    for (var t = 0; t < index_count; t += 3) {
      for (var k = 0; k < 3; ++k) {
        var at = p + 3 * HEAP32[ix + t + k];
        v[k].setValue(f[at], f[at + 1], f[at + 2]);
      }
      mesh.addTriangle(v[0], v[1], v[2], false);
    }
    A.destroy(v[2]);
    return BgPhys.add(BgPhys.shapes, {shape: new A.btBvhTriangleMeshShape(mesh, true, true), keep: [mesh]});
  },

  bg_phys_shape_compound__deps: ['$BgPhys'],
  bg_phys_shape_compound: function() {
    var A = BgPhys.lib();
    return BgPhys.add(BgPhys.shapes, {shape: new A.btCompoundShape(true), keep: []});
  },

  // Adds `child` to `compound` at the placement (seven floats) at `at`.
  bg_phys_compound_add__deps: ['$BgPhys'],
  bg_phys_compound_add: function(compound, child, at) {
    BgPhys.shapes[compound - 1].shape.addChildShape(BgPhys.placement(at), BgPhys.shapes[child - 1].shape);
  },

  bg_phys_shape_destroy__deps: ['$BgPhys'],
  bg_phys_shape_destroy: function(shape) {
    var A = BgPhys.ammo, s = BgPhys.shapes[shape - 1];
    A.destroy(s.shape);
    s.keep.forEach(function(k) { A.destroy(k); });
    BgPhys.remove(BgPhys.shapes, shape);
  },

  // A body at the placement at `at` (seven floats), out of any world until it enters one.
  // Kinds: 0 static, 1 trigger, 2 dynamic, 3 kinematic. Activation: Bullet's state to start in.
  bg_phys_body_create__deps: ['$BgPhys'],
  bg_phys_body_create: function(shape, kind, friction, restitution, activation, at) {
    var A = BgPhys.lib();
    var info = new A.btRigidBodyConstructionInfo(0, null, BgPhys.shapes[shape - 1].shape, BgPhys.vec(0, 0, 0));
    var body = new A.btRigidBody(info);
    A.destroy(info);
    body.setWorldTransform(BgPhys.placement(at));
    body.setInterpolationWorldTransform(body.getWorldTransform());
    body.setFriction(friction);
    body.setRestitution(restitution);
    var record = {body: body, world: null, kind: kind, inWorld: false};
    BgPhys.setKind(record, kind);
    body.forceActivationState(activation);
    var handle = BgPhys.add(BgPhys.bodies, record);
    body.setUserIndex(handle);
    return handle;
  },

  bg_phys_body_destroy__deps: ['$BgPhys', 'bg_phys_body_leave'],
  bg_phys_body_destroy: function(handle) {
    _bg_phys_body_leave(handle);
    BgPhys.ammo.destroy(BgPhys.bodies[handle - 1].body);
    BgPhys.remove(BgPhys.bodies, handle);
  },

  // Into `world` with these filter bits (again, after leaving, so that its pairs form anew).
  bg_phys_body_enter__deps: ['$BgPhys'],
  bg_phys_body_enter: function(handle, world, group, mask) {
    var r = BgPhys.bodies[handle - 1];
    if (r.inWorld) return;
    r.world = BgPhys.worlds[world - 1];
    r.world.dynamics.addRigidBody(r.body, group, mask);
    r.inWorld = true;
    if (r.kind === 2) r.world.moving.add(handle);
  },

  bg_phys_body_leave__deps: ['$BgPhys'],
  bg_phys_body_leave: function(handle) {
    var r = BgPhys.bodies[handle - 1];
    if (!r.inWorld) return;
    r.world.dynamics.removeRigidBody(r.body);
    r.inWorld = false;
    r.world.moving.delete(handle);
  },

  // A new shape, for a body out of the world.
  bg_phys_body_reshape__deps: ['$BgPhys'],
  bg_phys_body_reshape: function(handle, shape, friction, restitution) {
    var b = BgPhys.bodies[handle - 1].body;
    b.setCollisionShape(BgPhys.shapes[shape - 1].shape);
    b.setFriction(friction);
    b.setRestitution(restitution);
  },

  // Puts a body out of the world at the placement at `at` (in the world, placements go with the step).
  bg_phys_body_place__deps: ['$BgPhys'],
  bg_phys_body_place: function(handle, at) {
    var b = BgPhys.bodies[handle - 1].body;
    b.setWorldTransform(BgPhys.placement(at));
    b.setInterpolationWorldTransform(b.getWorldTransform());
  },

  // Bullet's activation state: 1 awake, 2 asleep, 4 never sleeps; `force` also leaves 4.
  bg_phys_body_activation__deps: ['$BgPhys'],
  bg_phys_body_activation: function(handle, state, force) {
    var b = BgPhys.bodies[handle - 1].body;
    if (force) b.forceActivationState(state);
    else if (state === 1) b.activate(true);
    else b.setActivationState(state);
  },

  // Mass and motion of a rigid body, from the floats at `at`: mass, linear and angular damping,
  // gravity xyz, linear factor xyz, angular factor xyz, kinematic (1) or not, and the inertia to
  // take when the shape gives none (a body without colliders). The local inertia used is
  // written back after them.
  bg_phys_body_dynamics__deps: ['$BgPhys'],
  bg_phys_body_dynamics: function(handle, at) {
    var r = BgPhys.bodies[handle - 1], b = r.body, f = HEAPF32, i = at >> 2;
    var kinematic = f[i + 12] !== 0, mass = kinematic ? 0 : f[i], inertia = BgPhys.v2;
    inertia.setValue(0, 0, 0);
    if (mass > 0) {
      if (f[i + 13] > 0) inertia.setValue(f[i + 13], f[i + 13], f[i + 13]);
      else b.getCollisionShape().calculateLocalInertia(mass, inertia);
    }
    b.setMassProps(mass, inertia);
    if (kinematic) {
      b.setLinearVelocity(BgPhys.vec(0, 0, 0));
      b.setAngularVelocity(BgPhys.vec(0, 0, 0));
      b.setInterpolationWorldTransform(b.getWorldTransform());
    }
    var was = r.kind;
    BgPhys.setKind(r, kinematic ? 3 : 2);
    if (r.inWorld && was !== r.kind) {
      if (r.kind === 2) r.world.moving.add(handle);
      else r.world.moving.delete(handle);
    }
    b.setFlags(b.getFlags() | 1); // world gravity off: the body has its own
    b.setGravity(BgPhys.vec(f[i + 3], f[i + 4], f[i + 5]));
    b.setDamping(f[i + 1], f[i + 2]);
    b.setLinearFactor(BgPhys.vec(f[i + 6], f[i + 7], f[i + 8]));
    b.setAngularFactor(BgPhys.vec(f[i + 9], f[i + 10], f[i + 11]));
    b.updateInertiaTensor();
    b.activate(true);
    f[i + 14] = inertia.x(); f[i + 15] = inertia.y(); f[i + 16] = inertia.z();
  },

  // Mode 0 sets the velocities (six floats at `at`), 1 adds an impulse and a torque impulse,
  // 2 a force and a torque (until the step).
  bg_phys_body_push__deps: ['$BgPhys'],
  bg_phys_body_push: function(handle, mode, at) {
    var b = BgPhys.bodies[handle - 1].body, f = HEAPF32, i = at >> 2;
    if (mode === 1) {
      b.applyCentralImpulse(BgPhys.vec(f[i], f[i + 1], f[i + 2]));
      b.applyTorqueImpulse(BgPhys.vec(f[i + 3], f[i + 4], f[i + 5]));
    } else if (mode === 2) {
      b.applyCentralForce(BgPhys.vec(f[i], f[i + 1], f[i + 2]));
      b.applyTorque(BgPhys.vec(f[i + 3], f[i + 4], f[i + 5]));
    } else {
      b.setLinearVelocity(BgPhys.vec(f[i], f[i + 1], f[i + 2]));
      b.setAngularVelocity(BgPhys.vec(f[i + 3], f[i + 4], f[i + 5]));
    }
    b.activate(true);
  },

  // A raycast vehicle on `chassis`. Tuning at `at`: stiffness, compression, relaxation, travel
  // (cm), friction slip, max suspension force, rest length, radius, roll influence; then per
  // wheel: connection xyz and steered (1) or not (0).
  bg_phys_vehicle_create__deps: ['$BgPhys'],
  bg_phys_vehicle_create: function(world, chassis, wheels, at) {
    var A = BgPhys.lib(), w = BgPhys.worlds[world - 1], f = HEAPF32, i = at >> 2;
    var tuning = new A.btVehicleTuning();
    tuning.set_m_suspensionStiffness(f[i]);
    tuning.set_m_suspensionCompression(f[i + 1]);
    tuning.set_m_suspensionDamping(f[i + 2]);
    tuning.set_m_maxSuspensionTravelCm(f[i + 3]);
    tuning.set_m_frictionSlip(f[i + 4]);
    tuning.set_m_maxSuspensionForce(f[i + 5]);
    var raycaster = new A.btDefaultVehicleRaycaster(w.dynamics);
    var body = BgPhys.bodies[chassis - 1].body;
    var vehicle = new A.btRaycastVehicle(tuning, body, raycaster);
    vehicle.setCoordinateSystem(0, 1, 2);
    var down = new A.btVector3(0, -1, 0), axle = new A.btVector3(-1, 0, 0);
    for (var k = 0; k < wheels; ++k) {
      var p = i + 9 + 4 * k;
      var info = vehicle.addWheel(BgPhys.vec(f[p], f[p + 1], f[p + 2]), down, axle, f[i + 6], f[i + 7], tuning, f[p + 3] !== 0);
      info.set_m_rollInfluence(f[i + 8]);
    }
    A.destroy(down);
    A.destroy(axle);
    body.setActivationState(4);
    w.dynamics.addAction(vehicle);
    // The tuning is copied into the wheels; ammo lets it be made but not freed.
    return BgPhys.add(BgPhys.vehicles, {vehicle: vehicle, world: w, wheels: wheels, parts: [raycaster]});
  },

  bg_phys_vehicle_destroy__deps: ['$BgPhys'],
  bg_phys_vehicle_destroy: function(handle) {
    var A = BgPhys.ammo, v = BgPhys.vehicles[handle - 1];
    v.world.dynamics.removeAction(v.vehicle);
    A.destroy(v.vehicle);
    v.parts.forEach(function(p) { A.destroy(p); });
    BgPhys.remove(BgPhys.vehicles, handle);
  },

  // One step. The `words` ints and floats at `input` are records: 1 place (body, seven floats),
  // 2 drive (vehicle, then engine, brake, steer per wheel). Returns how many words the results
  // take; bg_phys_collect copies them. Results: moved dynamic bodies (body, placement, linear and
  // angular velocity), then contacts (body 0, body 1, points, impulse, mean point on 1, normal
  // on 1, first point local to 0 and to 1), then vehicles (vehicle, wheel count, velocity, then
  // per wheel placement and ground contact), each list after its count.
  bg_phys_step__deps: ['$BgPhys'],
  bg_phys_step: function(world, dt, input, words) {
    var w = BgPhys.worlds[world - 1], ints = HEAP32, f = HEAPF32, at = input >> 2, end = at + words;
    while (at < end) {
      var op = ints[at];
      if (op === 1) {
        var r = BgPhys.bodies[ints[at + 1] - 1];
        r.body.setWorldTransform(BgPhys.placement((at + 2) << 2));
        if (r.kind !== 3) r.body.setInterpolationWorldTransform(r.body.getWorldTransform());
        if (r.kind === 0 || r.kind === 1) { if (r.inWorld) w.dynamics.updateSingleAabb(r.body); }
        else r.body.activate(true);
        at += 9;
      } else {
        var v = BgPhys.vehicles[ints[at + 1] - 1];
        for (var k = 0; k < v.wheels; ++k) {
          var p = at + 2 + 3 * k;
          v.vehicle.applyEngineForce(f[p], k);
          v.vehicle.setBrake(f[p + 1], k);
          v.vehicle.setSteeringValue(f[p + 2], k);
        }
        at += 2 + 3 * v.wheels;
      }
    }
    w.dynamics.stepSimulation(dt, 0);

    BgPhys.outWords = 0;
    var bodies = BgPhys.bodies;
    BgPhys.room(1);
    var countAt = BgPhys.outWords++, moved = 0;
    w.moving.forEach(function(h) {
      var body = bodies[h - 1].body;
      if (!body.isActive()) return;
      BgPhys.room(14);
      BgPhys.putInt(h);
      BgPhys.putTransform(body.getWorldTransform());
      BgPhys.putVec(body.getLinearVelocity());
      BgPhys.putVec(body.getAngularVelocity());
      ++moved;
    });
    BgPhys.outInts[countAt] = moved;

    var d = w.dispatcher, manifolds = d.getNumManifolds();
    BgPhys.room(1);
    countAt = BgPhys.outWords++;
    var contacts = 0;
    for (var m = 0; m < manifolds; ++m) {
      var manifold = d.getManifoldByIndexInternal(m), points = manifold.getNumContacts();
      if (points === 0) continue;
      var b0 = manifold.getBody0().getUserIndex(), b1 = manifold.getBody1().getUserIndex();
      var trigger = bodies[b0 - 1].kind === 1 || bodies[b1 - 1].kind === 1;
      var touching = 0, impulse = 0, sx = 0, sy = 0, sz = 0, first = null;
      for (var c = 0; c < points; ++c) {
        var pt = manifold.getContactPoint(c);
        // Bullet keeps points a little apart from the surface too; a trigger counts only real overlap.
        if (trigger && pt.getDistance() > 0) continue;
        if (!first) first = pt;
        ++touching;
        impulse += pt.getAppliedImpulse();
        var pw = pt.getPositionWorldOnB();
        sx += pw.x(); sy += pw.y(); sz += pw.z();
      }
      if (touching === 0) continue;
      BgPhys.room(16);
      BgPhys.putInt(b0);
      BgPhys.putInt(b1);
      BgPhys.putInt(touching);
      BgPhys.putFloat(impulse);
      BgPhys.putFloat(sx / touching); BgPhys.putFloat(sy / touching); BgPhys.putFloat(sz / touching);
      BgPhys.putVec(first.get_m_normalWorldOnB());
      BgPhys.putVec(first.get_m_localPointA());
      BgPhys.putVec(first.get_m_localPointB());
      ++contacts;
    }
    BgPhys.outInts[countAt] = contacts;

    BgPhys.room(1);
    countAt = BgPhys.outWords++;
    var rigs = 0;
    for (var n = 0; n < BgPhys.vehicles.length; ++n) {
      var rig = BgPhys.vehicles[n];
      if (!rig || rig.world !== w) continue;
      BgPhys.room(5 + 8 * rig.wheels);
      BgPhys.putInt(n + 1);
      BgPhys.putInt(rig.wheels);
      BgPhys.putVec(rig.vehicle.getRigidBody().getLinearVelocity());
      for (var k2 = 0; k2 < rig.wheels; ++k2) {
        var info = rig.vehicle.getWheelInfo(k2);
        // Placing the wheel clears the ground contact flag the step has just set.
        var grounded = info.get_m_raycastInfo().get_m_isInContact();
        rig.vehicle.updateWheelTransform(k2, false);
        info.get_m_raycastInfo().set_m_isInContact(grounded);
        BgPhys.putTransform(info.get_m_worldTransform());
        BgPhys.putInt(grounded ? 1 : 0);
      }
      ++rigs;
    }
    BgPhys.outInts[countAt] = rigs;
    return BgPhys.outWords;
  },

  // Pairs whose bounds overlap and bodies awake, into two ints at `output`.
  bg_phys_world_counts__deps: ['$BgPhys'],
  bg_phys_world_counts: function(world, output) {
    var w = BgPhys.worlds[world - 1], awake = 0;
    BgPhys.bodies.forEach(function(r) { if (r && r.inWorld && r.world === w && r.body.isActive()) ++awake; });
    HEAP32[output >> 2] = w.dynamics.getPairCache().getNumOverlappingPairs();
    HEAP32[(output >> 2) + 1] = awake;
  },

  // The bodies whose filter group is in `groups` that `shape` placed at `at` overlaps, as (body,
  // compound child index or -1), up to `capacity` at `output`; a body may come more than once.
  // Returns how many were found.
  bg_phys_overlap__deps: ['$BgPhys'],
  bg_phys_overlap: function(world, shape, at, groups, output, capacity) {
    var w = BgPhys.worlds[world - 1];
    var probe = w.probe || (w.probe = BgPhys.makeProbe(BgPhys.shapes[shape - 1].shape));
    if (probe.filterAt >= 0) {
      // The group of the scene queries, which every body lets in (bridge_world.hpp).
      BgPhys.ammo.HEAP16[probe.filterAt] = 64;
      BgPhys.ammo.HEAP16[probe.filterAt + 1] = groups;
    }
    probe.body.setCollisionShape(BgPhys.shapes[shape - 1].shape);
    probe.body.setWorldTransform(BgPhys.placement(at));
    probe.found = 0;
    probe.capacity = capacity;
    probe.out = output >> 2;
    w.dynamics.contactTest(probe.body, probe.callback);
    return probe.found;
  },

  // The nearest body the segment meets whose filter group is in `mask`, letting `group` in, as a
  // ray hit at `output` (body, fraction, point xyz, normal xyz). Returns 1 when one was met, else 0.
  bg_phys_raycast_nearest__deps: ['$BgPhys'],
  bg_phys_raycast_nearest: function(world, group, mask, from, to, output) {
    var A = BgPhys.lib(), w = BgPhys.worlds[world - 1], f = HEAPF32, a = from >> 2, b = to >> 2;
    BgPhys.v.setValue(f[a], f[a + 1], f[a + 2]);
    BgPhys.v2.setValue(f[b], f[b + 1], f[b + 2]);
    // One callback per world, made ready again for each ray.
    var ray = w.nearestRay || (w.nearestRay = new A.ClosestRayResultCallback(BgPhys.v, BgPhys.v2));
    ray.set_m_rayFromWorld(BgPhys.v);
    ray.set_m_rayToWorld(BgPhys.v2);
    ray.set_m_closestHitFraction(1);
    ray.set_m_collisionObject(null);
    ray.set_m_collisionFilterGroup(group);
    ray.set_m_collisionFilterMask(mask);
    w.dynamics.rayTest(BgPhys.v, BgPhys.v2, ray);
    if (!ray.hasHit()) return 0;
    var o = output >> 2, p = ray.get_m_hitPointWorld(), q = ray.get_m_hitNormalWorld();
    HEAP32[o] = ray.get_m_collisionObject().getUserIndex();
    f[o + 1] = ray.get_m_closestHitFraction();
    f[o + 2] = p.x(); f[o + 3] = p.y(); f[o + 4] = p.z();
    f[o + 5] = q.x(); f[o + 6] = q.y(); f[o + 7] = q.z();
    return 1;
  },

  bg_phys_collect__deps: ['$BgPhys'],
  bg_phys_collect: function(output) {
    HEAPF32.set(BgPhys.out.subarray(0, BgPhys.outWords), output >> 2);
  },

  // Every body the segment meets whose filter bits let `group` in, up to `capacity` hits:
  // (body, fraction, point xyz, normal xyz) at `output`. Returns how many were met.
  bg_phys_raycast__deps: ['$BgPhys'],
  bg_phys_raycast: function(world, group, from, to, output, capacity) {
    var A = BgPhys.lib(), w = BgPhys.worlds[world - 1], f = HEAPF32, a = from >> 2, b = to >> 2;
    BgPhys.v.setValue(f[a], f[a + 1], f[a + 2]);
    BgPhys.v2.setValue(f[b], f[b + 1], f[b + 2]);
    var hits = new A.AllHitsRayResultCallback(BgPhys.v, BgPhys.v2);
    hits.set_m_collisionFilterGroup(group);
    hits.set_m_collisionFilterMask(-1);
    w.dynamics.rayTest(BgPhys.v, BgPhys.v2, hits);
    var objects = hits.get_m_collisionObjects(), fractions = hits.get_m_hitFractions();
    var points = hits.get_m_hitPointWorld(), normals = hits.get_m_hitNormalWorld();
    var n = objects.size(), o = output >> 2;
    for (var i = 0; i < n && i < capacity; ++i, o += 8) {
      HEAP32[o] = objects.at(i).getUserIndex();
      f[o + 1] = fractions.at(i);
      var p = points.at(i), q = normals.at(i);
      f[o + 2] = p.x(); f[o + 3] = p.y(); f[o + 4] = p.z();
      f[o + 5] = q.x(); f[o + 6] = q.y(); f[o + 7] = q.z();
    }
    A.destroy(hits);
    return n;
  },
};

mergeInto(LibraryManager.library, LibraryBgPhysics);
