// The six species: their shapes at rest, laid over the parts of their templates (which the clips
// move), and their coats. Quadrupeds share one build; only sizes and coats differ.
#include <algorithm>
#include <cmath>

#include "tools/animalgen/coatgen.h"

namespace coatgen {
namespace {

// Describes six animals as data for the mesher: blended shapes, tubes, a chart frame and a coat
// function that returns a colour for a chart position. The five four-legged ones call quadruped
// first, which sets the bones and the frame, then append shapes that blend onto that build; the
// crow fills everything in itself. The enum's order must match the names in s.bones, because
// shapes and tubes refer to bones by index. Coats paint in layers, later mixes covering earlier
// ones, and capture their colours by value since they outlive the function that made them.
enum Bone { kBody, kNeck, kHead, kTail, kLegFL, kLegFR, kLegBL, kLegBR };

// Eases from 0 at e0 to 1 at e1, flat at both ends and beyond them; the edges must differ.
// smooth(0.6, 0.8, 0.65) has t 0.25 and gives about 0.16. The coats use 1 - smooth(...) for a fade
// the other way, and a product of two for a patch bounded on both sides.
float smooth(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}
// The clamp lets coats pass factors above 1, as the sheep's legs may with curls * 1.3, without
// overshooting b.
vec3 mix(vec3 a, vec3 b, float t) {
  return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}
// 0 along the top of a part, 1 underneath.
float from_top(float u) {
  // u 0.5 gives 0, and 0.25 and 0.75 both give 0.5, so coats are mirrored left to right. On a leg
  // tube u starts at the front, so there 0 is the back of the leg and 1 its front.
  return std::fabs(u - 0.5f) * 2;
}

// The radii go in the slot that holds a capsule's second end, and the two capsule radii stay 0;
// shape_distance reads the slots by kind. The pitch is in degrees.
Shape ellipsoid(vec3 centre, vec3 radii, int bone, float blend = 0.06f, float pitch = 0) {
  Shape s{Shape::kEllipsoid, centre, radii, 0, 0, bone, blend, pitch};
  return s;
}
Shape capsule(vec3 a, vec3 b, float ra, float rb, int bone, float blend = 0.05f) {
  return Shape{Shape::kCapsule, a, b, ra, rb, bone, blend, 0};
}

// What sets a quadruped's build, in metres in the template's space.
struct Build {
  // The species fill this struct by position, without names, so a field added or moved here shifts
  // the values in each of those lists.
  float body_y, rx, ry, rz;  // the barrel
  float chest, haunch;       // their radii, in front of and behind the barrel's middle
  vec3 neck0, neck1;         // the neck from the shoulders to behind the head
  float neck_r0, neck_r1;
  vec3 head;                   // the skull's centre (the Head part)
  vec3 skull;                  // its radii
  vec3 muzzle_end;             // the tip of the nose
  float muzzle_r0, muzzle_r1;  // the muzzle at the skull and at the tip
  // half_width is how far each leg stands from the middle, and back_z is negative, as the animal
  // faces +z.
  float hip_y, half_width, front_z, back_z;
  float thigh, upper_leg, lower_leg;  // radii
  bool hooves;                        // a deer's and a sheep's back legs bend back at the hock
};

// Call this before adding a species' own shapes: it replaces the bone lists, and the blend of a
// later shape acts on what is already there.
void quadruped(Species& s, const Build& b) {
  s.bones = {"Body", "Neck", "Head", "Tail", "LegFL", "LegFR", "LegBL", "LegBR"};
  s.head_bones = {kHead};
  s.leg_bones = {kLegFL, kLegFR, kLegBL, kLegBR};
  const float y = b.body_y;
  s.shapes.push_back(ellipsoid({0, y, 0}, {b.rx, b.ry, b.rz}, kBody));
  // Centred half way along the barrel with half its length as radius, so the chest ends where the
  // barrel does: for the deer 0.275 + 0.275 = 0.55. The haunch mirrors it behind.
  s.shapes.push_back(
      ellipsoid({0, y + 0.02f, b.rz * 0.5f}, {b.rx * 0.95f, b.chest, b.rz * 0.5f}, kBody, 0.08f));
  s.shapes.push_back(
      ellipsoid({0, y + 0.02f, -b.rz * 0.5f}, {b.rx * 1.0f, b.haunch, b.rz * 0.5f}, kBody, 0.08f));
  s.shapes.push_back(capsule(b.neck0, b.neck1, b.neck_r0, b.neck_r1, kNeck, 0.08f));
  s.shapes.push_back(ellipsoid(b.head, b.skull, kHead, 0.05f));
  // The muzzle starts inside the skull, so no gap can open between them.
  s.shapes.push_back(capsule(b.head + vec3(0, -0.01f, b.skull.z * 0.3f), b.muzzle_end, b.muzzle_r0,
                             b.muzzle_r1, kHead, 0.04f));
  const Bone legs[4] = {kLegFL, kLegFR, kLegBL, kLegBR};
  for (int i = 0; i < 4; ++i) {
    // Even indices stand on the -x side and the first two are the front pair, matching the order
    // of legs.
    const float x = (i % 2 == 0 ? -1 : 1) * b.half_width;
    const bool front = i < 2;
    const float z = front ? b.front_z : b.back_z;
    // The thigh melts into the body; the leg below it is a tube on the leg alone.
    const float top = b.hip_y - b.thigh * 0.6f;
    // Reaches from 0.9 thigh above the hip to 1.7 thigh below it. For the deer that is 1.048 down
    // to 0.736, so the open top of the leg's tube, at 0.918, is hidden inside.
    s.shapes.push_back(ellipsoid({x, b.hip_y - b.thigh * 0.4f, z + (front ? 0.02f : -0.02f)},
                                 {b.thigh * 0.62f, b.thigh * 1.3f, b.thigh * 0.85f}, legs[i],
                                 0.07f));
    Tube t;
    t.bone = legs[i];
    // Left and right legs share one half of the leg chart, front and back pairs take different
    // halves.
    t.leg = front ? 0 : 1;
    const float knee = top * 0.5f;
    const float bend = b.hooves && !front ? -0.05f : 0.01f;
    // Nodes run from the thigh down to the foot, since mesh_tube caps the last one; w is the
    // radius. The foot heights are fixed, so knee * 0.5 has to stay above 0.07 or the tube would
    // fold back. The sheep, with the lowest hips, has 0.104.
    t.nodes = {{x, top + 0.05f, z, b.upper_leg * 1.05f},
               {x, knee + (top - knee) * 0.5f, z + bend * 0.5f, b.upper_leg},
               {x, knee, z + bend, b.upper_leg * 0.85f},
               {x, knee * 0.5f, z + bend * 0.4f, b.lower_leg},
               {x, 0.07f, z, b.lower_leg * 0.95f},
               {x, 0.02f, z + 0.01f, b.lower_leg * (b.hooves ? 1.15f : 1.35f)}};
    s.tubes.push_back(t);
  }
  ChartFrame& f = s.frame;
  f.body_axis_point = {0, y, 0};
  // The 0.45 behind the barrel makes room for tail shapes, which use the body chart. For the lion
  // it reaches -1.15, just where its tuft ends.
  f.body_z0 = -b.rz - 0.45f;
  f.body_z1 = b.neck1.z + 0.05f;
  f.head_point = b.head;
  f.head_z0 = b.head.z - b.skull.z - 0.05f;
  // Ends the chart just past the nose, so v near 1 is the nose on each quadruped. The deer's head
  // runs from z 0.54 to 0.98, which puts v 0.93 at about 0.95.
  f.head_z1 = b.muzzle_end.z + b.muzzle_r1 + 0.01f;
  // Above the top of the leg tubes, so their v isn't clamped; a tail root higher than this is.
  f.leg_top = b.hip_y + 0.1f;
}

// A hanging tail from its root along the Tail part's down axis tilted `tilt` degrees back.
void hanging_tail(Species& s, vec3 root, float tilt, float length, float r0, float r1) {
  const float a = tilt * 3.14159265f / 180;
  // Tilt 0 hangs straight down; 35 degrees gives about (0, -0.82, -0.57).
  const vec3 dir(0, -std::cos(a), -std::sin(a));
  Tube t;
  t.bone = kTail;
  // The tail's tube shares the back legs' half of the leg chart, so the coat paints it as a leg
  // and not as body.
  t.leg = 1;
  // Six nodes make five equal pieces, with the radius going evenly from r0 to r1.
  for (int k = 0; k <= 5; ++k) {
    const float f = k / 5.0f;
    t.nodes.push_back(vec4(root + dir * (length * f), r0 + (r1 - r0) * f));
  }
  s.tubes.push_back(t);
}

Species deer() {
  Species s;
  s.name = "deer";
  s.cell = 0.034f;
  quadruped(s, Build{1.0f,
                     0.19f,
                     0.23f,
                     0.55f,
                     0.24f,
                     0.22f,
                     {0, 1.12f, 0.42f},
                     {0, 1.56f, 0.66f},
                     0.13f,
                     0.075f,
                     {0, 1.64f, 0.71f},
                     {0.085f, 0.09f, 0.12f},
                     {0, 1.57f, 0.93f},
                     0.065f,
                     0.04f,
                     0.94f,
                     0.12f,
                     0.4f,
                     -0.4f,
                     0.12f,
                     0.042f,
                     0.028f,
                     true});
  // The negative pitch leans the tail's top forwards and its lower end away from the rump. A small
  // blend keeps it distinct from the body.
  s.shapes.push_back(ellipsoid({0, 1.08f, -0.6f}, {0.05f, 0.09f, 0.04f}, kTail, 0.03f, -25));
  const vec3 brown(0.50f, 0.33f, 0.19f), pale(0.90f, 0.84f, 0.74f), dark(0.13f, 0.10f, 0.08f);
  s.coat = [=](Chart chart, float u, float v, float along) {
    const float t = from_top(u);
    if (chart == Chart::kLegs) {
      // Pale only where both factors are high, which is towards the front of the leg and at higher
      // v.
      vec3 c = mix(brown * 0.9f, pale, smooth(0.55f, 0.9f, t) * smooth(0.5f, 0.8f, v));
      return mix(dark, c, smooth(0.04f, 0.09f, along));  // hooves
    }
    if (chart == Chart::kHead) {
      vec3 c = mix(brown * 1.05f, pale, smooth(0.6f, 0.85f, t));
      // Rises by v 0.86 and is gone by 0.94, leaving a band; the dark nose starts at 0.93, just
      // before the band has faded out.
      c = mix(c, pale, smooth(0.8f, 0.86f, v) * (1 - smooth(0.9f, 0.94f, v)));  // muzzle band
      return mix(c, dark, smooth(0.93f, 0.97f, v));                             // the nose
    }
    vec3 c = mix(brown * 0.8f, brown, smooth(0.05f, 0.3f, t));  // darker along the spine
    // The belly's pale fades out by along 0.45, where the throat patch below begins.
    c = mix(c, pale, smooth(0.6f, 0.8f, t) * (1 - smooth(0.25f, 0.45f, along)));  // belly
    // Full behind -0.66 and gone by -0.5, so it fades across the barrel's rear end at -0.55.
    const float rump = 1 - smooth(-0.66f, -0.5f, along);
    c = mix(c, pale * 1.05f, rump);  // the pale rump
    const float throat = smooth(0.45f, 0.55f, along) * smooth(0.55f, 0.75f, t);
    return mix(c, pale, throat);
  };
  return s;
}

Species sheep() {
  Species s;
  s.name = "sheep";
  s.cell = 0.032f;
  quadruped(s, Build{0.62f,
                     0.26f,
                     0.24f,
                     0.4f,
                     0.25f,
                     0.25f,
                     {0, 0.7f, 0.3f},
                     {0, 0.84f, 0.46f},
                     0.13f,
                     0.09f,
                     {0, 0.88f, 0.52f},
                     {0.075f, 0.085f, 0.11f},
                     {0, 0.84f, 0.68f},
                     0.06f,
                     0.045f,
                     0.5f,
                     0.14f,
                     0.26f,
                     -0.26f,
                     0.11f,
                     0.035f,
                     0.026f,
                     true});
  s.shapes.push_back(ellipsoid({0, 0.66f, -0.43f}, {0.06f, 0.08f, 0.05f}, kTail, 0.04f, -20));
  // Wool: lumps over the back.
  const vec3 lumps[] = {{-0.16f, 0.78f, 0.18f},  {0.16f, 0.78f, 0.18f},  {0, 0.84f, -0.05f},
                        {-0.15f, 0.76f, -0.25f}, {0.15f, 0.76f, -0.25f}, {0, 0.8f, 0.28f}};
  // The lumps are on the Body bone, so they move with the barrel. The middle one tops out at 0.84
  // + 0.12 = 0.96, against 0.86 for the barrel.
  for (const vec3& p : lumps)
    s.shapes.push_back(ellipsoid(p, {0.13f, 0.12f, 0.14f}, kBody, 0.06f));
  const vec3 wool(0.9f, 0.87f, 0.8f), face(0.17f, 0.15f, 0.14f);
  s.coat = [=](Chart chart, float u, float v, float along) {
    // As in the other fractal calls here, the number after the two coordinates equals the factor
    // on u; change them together.
    const float curls = fractal(u * 40, v * 30, 40, 5, 2);
    // Bare and dark below 0.32, with wool coming in above it, thicker where curls is high.
    if (chart == Chart::kLegs) return mix(face, wool, smooth(0.32f, 0.4f, along) * curls * 1.3f);
    // Wool at the back of the head up to v 0.25, and a dark face from 0.35 on.
    if (chart == Chart::kHead) return mix(face, wool * 0.95f, 1 - smooth(0.25f, 0.35f, v));
    // With curls at 1 the factor is 1.1, which takes the brightest channel to 0.99, still under 1.
    return wool * (0.8f + 0.3f * curls);
  };
  return s;
}

// Lays three patches over the fur: pale under the front half of the head, a weaker pale over the
// top of the muzzle, and the nose colour at the very tip, on the upper side only.
vec3 cat_face(vec3 fur, vec3 light, vec3 nose, float u, float v) {
  const float t = from_top(u);
  vec3 c = mix(fur, light, smooth(0.55f, 0.8f, t) * smooth(0.55f, 0.75f, v));  // chin and cheeks
  c = mix(c, light, smooth(0.75f, 0.85f, v) * (1 - smooth(0.3f, 0.5f, t)) * 0.6f);
  return mix(c, nose, smooth(0.95f, 0.98f, v) * (1 - smooth(0.25f, 0.4f, t)));
}

// The lion and tiger share these radii and differ in length, height and neck. The muzzle's tip is
// an offset from head, so moving the head carries it along, and the back legs mirror front_z.
Build cat_build(float body_y, float rz, vec3 neck0, vec3 neck1, vec3 head, float hip_y,
                float front_z) {
  return Build{body_y,
               0.22f,
               0.24f,
               rz,
               0.26f,
               0.23f,
               neck0,
               neck1,
               0.16f,
               0.13f,
               head,
               {0.14f, 0.13f, 0.15f},
               head + vec3(0, -0.07f, 0.24f),
               0.1f,
               0.07f,
               hip_y,
               0.15f,
               front_z,
               -front_z,
               0.17f,
               0.085f,
               0.065f,
               false};
}

Species lion() {
  Species s;
  s.name = "lion";
  s.cell = 0.038f;
  quadruped(
      s, cat_build(0.95f, 0.7f, {0, 1.0f, 0.5f}, {0, 1.22f, 0.78f}, {0, 1.3f, 0.88f}, 0.86f, 0.5f));
  s.shapes.push_back(ellipsoid({0, 1.3f, 0.74f}, {0.28f, 0.3f, 0.2f}, kHead, 0.06f));  // mane
  // The mane's lower part follows the neck, so it lands in the body chart; the body branch of the
  // coat has to colour it as well as the head branch.
  s.shapes.push_back(ellipsoid({0, 1.16f, 0.64f}, {0.24f, 0.3f, 0.2f}, kNeck, 0.08f, -30));
  hanging_tail(s, {0, 1.0f, -0.7f}, 35, 0.66f, 0.04f, 0.03f);
  // The tail above ends at about y 0.46, z -1.08, so the tuft sits round its tip. Changing the
  // root, tilt or length means moving this too.
  s.shapes.push_back(ellipsoid({0, 0.47f, -1.1f}, {0.05f, 0.08f, 0.05f}, kTail, 0.02f));
  const vec3 fur(0.78f, 0.6f, 0.34f), light(0.93f, 0.84f, 0.66f), mane(0.42f, 0.26f, 0.12f);
  const vec3 nose(0.3f, 0.18f, 0.15f);
  s.coat = [=](Chart chart, float u, float v, float along) {
    const float t = from_top(u);
    const float shag = fractal(u * 24, v * 6, 24, 21, 3);
    if (chart == Chart::kLegs) return mix(fur * 0.95f, light, 0.5f * smooth(0.6f, 0.9f, t));
    if (chart == Chart::kHead) {
      const vec3 face = cat_face(fur, light, nose, u, v);
      // The face takes over by v 0.5, at z 0.94, which is also where the mane shape ends in front.
      // Adding shag to v makes the border ragged.
      return mix(mane * (0.8f + 0.4f * shag), face, smooth(0.42f, 0.5f, v + 0.05f * shag));
    }
    vec3 c = mix(fur, light, smooth(0.6f, 0.85f, t));
    c = mix(c, mane * (0.8f + 0.4f * shag), smooth(0.45f, 0.55f, along + 0.08f * shag));
    // The tuft is a body shape and not part of the tube, so it is picked out here by its place far
    // behind the barrel.
    return mix(c, mane * 0.6f, 1 - smooth(-1.06f, -1.0f, along));  // the tail's tuft
  };
  return s;
}

Species tiger() {
  Species s;
  s.name = "tiger";
  s.cell = 0.037f;
  quadruped(s, cat_build(0.92f, 0.78f, {0, 0.98f, 0.58f}, {0, 1.14f, 0.86f}, {0, 1.2f, 0.98f},
                         0.84f, 0.55f));
  hanging_tail(s, {0, 0.98f, -0.8f}, 35, 0.72f, 0.045f, 0.035f);
  const vec3 fur(0.9f, 0.5f, 0.16f), white(0.95f, 0.92f, 0.86f), stripe(0.08f, 0.06f, 0.05f);
  const vec3 nose(0.55f, 0.3f, 0.28f);
  s.coat = [=](Chart chart, float u, float v, float along) {
    const float t = from_top(u);
    // Taking off 0.5 lets the noise push stripes both ways instead of shifting them all in one
    // direction.
    const float wobble = fractal(u * 10, v * 4, 10, 33, 3) - 0.5f;
    if (chart == Chart::kLegs) {
      // Orange outside, paler down the back of the leg and at the paw.
      vec3 c = mix(fur, white,
                   0.5f * (1 - smooth(0.1f, 0.4f, t)) + 0.4f * (1 - smooth(0.05f, 0.2f, along)));
      // A band about every 2 pi / 38 = 0.165 of along. The tail's tube gets these bands too,
      // through the leg chart.
      const float band = std::sin(along * 38 + wobble * 4);
      return mix(c, stripe, smooth(0.55f, 0.75f, band) * smooth(0.15f, 0.3f, along));
    }
    if (chart == Chart::kHead) {
      vec3 c = cat_face(fur, white, nose, u, v);
      // 60 is not a whole number of waves round the head, but the second factor is 0 from t 0.35
      // on, so no stripe reaches the seam underneath.
      const float brow = std::sin(u * 60 + wobble * 6) * (1 - smooth(0.2f, 0.35f, t));
      return mix(c, stripe,
                 smooth(0.6f, 0.8f, brow) * smooth(0.3f, 0.5f, v) * (1 - smooth(0.7f, 0.8f, v)));
    }
    vec3 c = mix(fur, white, smooth(0.6f, 0.82f, t));
    // Stripes round the body, forked and thinning towards the belly.
    const float band = std::sin(along * 22 + wobble * 5 + t * 2.5f);
    // The height the wave must pass to show as a stripe: 0.45 on the spine, and 0.73 at t 0.8.
    // Less of each wave passes it lower down, which narrows the stripes before the last factor
    // ends them at t 0.85.
    const float width = 0.45f + 0.35f * t;
    return mix(c, stripe, smooth(width, width + 0.12f, band) * (1 - smooth(0.75f, 0.85f, t)));
  };
  return s;
}

Species bear() {
  Species s;
  s.name = "bear";
  s.cell = 0.047f;
  quadruped(s, Build{0.92f,
                     0.37f,
                     0.37f,
                     0.75f,
                     0.4f,
                     0.37f,
                     {0, 1.05f, 0.6f},
                     {0, 1.12f, 0.9f},
                     0.24f,
                     0.2f,
                     {0, 1.12f, 0.98f},
                     {0.19f, 0.18f, 0.2f},
                     {0, 1.04f, 1.3f},
                     0.11f,
                     0.075f,
                     0.7f,
                     0.24f,
                     0.52f,
                     -0.52f,
                     0.2f,
                     0.11f,
                     0.095f,
                     false});
  // Tops out at 1.44, against 1.29 for the barrel, with a wide blend so it rises as a slope.
  s.shapes.push_back(ellipsoid({0, 1.24f, 0.38f}, {0.3f, 0.2f, 0.26f}, kBody, 0.1f));  // hump
  s.shapes.push_back(ellipsoid({0, 0.98f, -0.78f}, {0.08f, 0.07f, 0.06f}, kTail, 0.04f));
  const vec3 fur(0.3f, 0.2f, 0.13f), muzzle(0.55f, 0.42f, 0.3f), dark(0.1f, 0.08f, 0.07f);
  s.coat = [=](Chart chart, float u, float v, float along) {
    const float t = from_top(u);
    const float shag = fractal(u * 30, v * 8, 30, 41, 3);
    // The last factor shades the coat from 1.1 along the back to 0.85 underneath.
    vec3 c = fur * (0.75f + 0.5f * shag) * (1.1f - 0.25f * t);
    if (chart == Chart::kLegs) return mix(dark, c, smooth(0.05f, 0.2f, along));
    if (chart == Chart::kHead) {
      c = mix(c, muzzle, smooth(0.6f, 0.72f, v));
      return mix(c, dark, smooth(0.94f, 0.97f, v));
    }
    return c;
  };
  return s;
}

Species crow() {
  Species s;
  s.name = "crow";
  s.cell = 0.015f;
  s.bones = {"Body", "Neck", "Head", "Tail"};
  s.head_bones = {kHead};
  // These bones have the same indices as the first four of a quadruped, so the enum serves both.
  // No tubes are added, so the crow's mesh is its body alone.
  s.shapes = {ellipsoid({0, 0.22f, 0}, {0.075f, 0.075f, 0.16f}, kBody, 0.02f, 8),
              capsule({0, 0.25f, 0.1f}, {0, 0.3f, 0.19f}, 0.055f, 0.045f, kNeck, 0.03f),
              ellipsoid({0, 0.32f, 0.23f}, {0.05f, 0.05f, 0.06f}, kHead, 0.02f),
              capsule({0, 0.31f, 0.27f}, {0, 0.3f, 0.34f}, 0.018f, 0.004f, kHead, 0.01f),
              ellipsoid({0, 0.21f, -0.22f}, {0.05f, 0.012f, 0.09f}, kTail, 0.02f, -10)};
  ChartFrame& f = s.frame;
  f.body_axis_point = {0, 0.22f, 0};
  // The frame is set by hand to enclose the shapes: the tail ends at -0.31 and the beak at 0.344,
  // inside head_z1. Move these limits with the shapes.
  f.body_z0 = -0.32f;
  f.body_z1 = 0.2f;
  f.head_point = {0, 0.32f, 0.23f};
  f.head_z0 = 0.16f;
  f.head_z1 = 0.35f;
  f.leg_top = 0.2f;
  const vec3 black(0.07f, 0.07f, 0.09f), sheen(0.12f, 0.14f, 0.22f), beak(0.16f, 0.16f, 0.17f);
  s.coat = [=](Chart chart, float u, float v, float along) {
    (void)along;
    // Scalloped feathers, tips pointing back.
    const float scallop = std::fabs(std::sin(u * 3.14159f * 28)) * 0.5f + std::fmod(v * 22, 1.0f);
    // scallop runs from 0 to about 1.5, so the sheen shows only near its peaks and fades out
    // towards the belly. The 28 arcs round the body are a whole number, so they meet at the seam.
    vec3 c = mix(black, sheen, smooth(0.6f, 1.3f, scallop) * (1 - from_top(u)));
    // v 0.6 is at z 0.274, just past the beak's root at 0.27.
    if (chart == Chart::kHead) return mix(c, beak, smooth(0.6f, 0.65f, v));
    return c;
  };
  return s;
}

}  // namespace

// Builds the species anew on each call, in this fixed order.
std::vector<Species> all_species() {
  return {deer(), sheep(), lion(), tiger(), bear(), crow()};
}

}  // namespace coatgen
