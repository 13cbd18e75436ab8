#pragma once
// Procedural meshes for authored models, sized as the usual engine
// primitives: a unit box centred on the origin, a sphere of diameter 1,
// capsule and cylinder 2 high with radius 0.5 along +y, a 10 x 10 plane and
// a disc of radius 0.5 in the x-z plane facing +y, a unit quad facing -z,
// a cone like the cylinder with its top drawn to a point.
// Faces wind clockwise seen from outside (left-handed convention).

#include <memory>

#include "engine/render/Mesh.h"

namespace engine::Primitives {

std::shared_ptr<Mesh> Box(Vec3 size = Vec3(1.0f));
std::shared_ptr<Mesh> Sphere(int longitudeSegments = 24, int latitudeSegments = 16);
std::shared_ptr<Mesh> Capsule(int segments = 24, int capRings = 6);
std::shared_ptr<Mesh> Cylinder(int segments = 24);
std::shared_ptr<Mesh> Plane(int subdivisions = 10);
std::shared_ptr<Mesh> Disc(int segments = 32);
std::shared_ptr<Mesh> Quad();
// A cone 2 high along +y, base radius 0.5 at y = -1, apex at y = +1.
std::shared_ptr<Mesh> Cone(int segments = 24);
// The same shape shaded flat: every triangle gets corners of its own with
// the triangle's normal, so a mesh of few segments reads as cut facets.
std::shared_ptr<Mesh> Faceted(const Mesh& mesh);

}  // namespace engine::Primitives
