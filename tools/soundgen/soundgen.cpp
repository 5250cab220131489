// soundgen: synthesises every sound of the game into mono 16-bit WAV files and lists them in
// sounds.json. Every random choice comes from a fixed seed, so a second run writes the same bytes.
//
//   soundgen [output folder]      (default: content/sounds)

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace soundgen {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;
// Peak level of every file: -1 dBFS leaves headroom for the 16-bit rounding.
constexpr double kPeak = 0.8912509381337456;

using Buffer = std::vector<double>;

size_t samples(double seconds) {
  return static_cast<size_t>(std::lround(seconds * kRate));
}
double time_of(size_t i) {
  return static_cast<double>(i) / kRate;
}

// Deterministic random numbers (splitmix64): the standard distributions differ between library
// vendors, and the files must not.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  uint64_t next() {
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  double uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
  double bipolar() { return 2.0 * uniform() - 1.0; }
  double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

 private:
  uint64_t state_;
};

// A value that moves through time along straight segments: pitch contours, sweeps, envelopes.
struct Point {
  double t;
  double v;
};
using Curve = std::vector<Point>;

double at(const Curve& curve, double t) {
  if (t <= curve.front().t) return curve.front().v;
  for (size_t k = 1; k < curve.size(); ++k) {
    if (t < curve[k].t) {
      const double u = (t - curve[k - 1].t) / (curve[k].t - curve[k - 1].t);
      return curve[k - 1].v + u * (curve[k].v - curve[k - 1].v);
    }
  }
  return curve.back().v;
}

// Zero-delay state-variable filter: its cutoff may move every sample without zipper noise, which
// sweeps and gliding formants need.
class Svf {
 public:
  struct Out {
    double low;
    double band;
    double high;
  };
  Out process(double x, double hz, double q) {
    const double g = std::tan(kPi * std::clamp(hz, 10.0, 0.45 * kRate) / kRate);
    const double k = 1.0 / q;
    const double a1 = 1.0 / (1.0 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = x - ic2_;
    const double v1 = a1 * ic1_ + a2 * v3;
    const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    return {v2, v1, x - k * v1 - v2};
  }
  // Band-pass with unity gain at the centre, so a formant's gain is its level.
  double bandpass(double x, double hz, double q) { return process(x, hz, q).band / q; }

 private:
  double ic1_ = 0.0;
  double ic2_ = 0.0;
};

enum class Pass { low, band, high };

// Filters a whole buffer with a cutoff that follows a curve over time.
Buffer filter(const Buffer& in, Pass pass, const Curve& hz, double q = 0.7071) {
  Buffer out(in.size());
  Svf svf;
  for (size_t i = 0; i < in.size(); ++i) {
    const double f = at(hz, time_of(i));
    if (pass == Pass::band) {
      out[i] = svf.bandpass(in[i], f, q);
    } else {
      const Svf::Out o = svf.process(in[i], f, q);
      out[i] = pass == Pass::low ? o.low : o.high;
    }
  }
  return out;
}

Buffer lowpass(const Buffer& in, double hz, double q = 0.7071) {
  return filter(in, Pass::low, {{0.0, hz}}, q);
}
Buffer highpass(const Buffer& in, double hz, double q = 0.7071) {
  return filter(in, Pass::high, {{0.0, hz}}, q);
}
Buffer bandpass(const Buffer& in, double hz, double q) {
  return filter(in, Pass::band, {{0.0, hz}}, q);
}

double peak_of(const Buffer& b) {
  double peak = 0.0;
  for (double x : b)
    peak = std::max(peak, std::abs(x));
  return peak;
}

// Scales a part to peak 1 so the mixing gains below read as relative levels, whatever the
// filtering did to its loudness.
Buffer unit(Buffer b) {
  const double peak = peak_of(b);
  if (peak > 0.0) {
    for (double& x : b)
      x /= peak;
  }
  return b;
}

void mix_into(Buffer& dst, const Buffer& src, double start_s, double gain) {
  const size_t offset = samples(start_s);
  for (size_t i = 0; i < src.size() && offset + i < dst.size(); ++i)
    dst[offset + i] += gain * src[i];
}

void shape(Buffer& b, const std::function<double(double)>& envelope) {
  for (size_t i = 0; i < b.size(); ++i)
    b[i] *= envelope(time_of(i));
}

// Soft clipping: adds the grit of an overdriven throat or a blast without hard edges.
void saturate(Buffer& b, double drive) {
  if (drive <= 0.0) return;
  const double norm = 1.0 / std::tanh(drive);
  for (double& x : b)
    x = std::tanh(drive * x) * norm;
}

// Sharp linear attack, then exponential decay: the shape of every hit and shot.
double hit(double t, double attack_s, double tau_s) {
  if (t < 0.0) return 0.0;
  if (t < attack_s) return t / attack_s;
  return std::exp(-(t - attack_s) / tau_s);
}

Buffer white(double seconds, Rng& rng) {
  Buffer b(samples(seconds));
  for (double& x : b)
    x = rng.bipolar();
  return b;
}

Buffer noise_burst(double seconds, double attack_s, double tau_s, Rng& rng) {
  Buffer b = white(seconds, rng);
  shape(b, [&](double t) { return hit(t, attack_s, tau_s); });
  return b;
}

// A sine whose pitch falls quickly from start_hz to end_hz: the low "thump" of a shot or a blast.
Buffer thump(double seconds, double start_hz, double end_hz, double tau_s) {
  Buffer b(samples(seconds));
  double phase = 0.0;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = time_of(i);
    const double hz = end_hz + (start_hz - end_hz) * std::exp(-t / (0.5 * tau_s));
    phase += 2.0 * kPi * hz / kRate;
    b[i] = std::sin(phase) * hit(t, 0.001, tau_s);
  }
  return b;
}

double poly_blep(double phase, double dt) {
  if (phase < dt) {
    const double x = phase / dt;
    return x + x - x * x - 1.0;
  }
  if (phase > 1.0 - dt) {
    const double x = (phase - 1.0) / dt;
    return x * x + x + x + 1.0;
  }
  return 0.0;
}

// Irregularities of a voice source, per glottal period.
struct Glottis {
  double jitter = 0.0;       // random change of each period's length (fraction)
  double shimmer = 0.0;      // random change of each period's loudness (fraction)
  double subharmonic = 0.0;  // every other period quieter: the doubled, rough pitch of a growl
};

// Band-limited sawtooth pulse train that follows a pitch curve: the buzz of vocal folds.
Buffer glottal(double seconds, const Curve& f0_hz, const Glottis& g, Rng& rng) {
  Buffer b(samples(seconds));
  double phase = 0.0;
  double stretch = 1.0;
  double amp = 1.0;
  bool odd = false;
  for (size_t i = 0; i < b.size(); ++i) {
    const double dt = at(f0_hz, time_of(i)) * stretch / kRate;
    phase += dt;
    if (phase >= 1.0) {
      phase -= 1.0;
      odd = !odd;
      stretch = 1.0 + g.jitter * rng.bipolar();
      amp = (1.0 + g.shimmer * rng.bipolar()) * (odd ? 1.0 - g.subharmonic : 1.0);
    }
    b[i] = amp * (2.0 * phase - 1.0 - poly_blep(phase, dt));
  }
  return b;
}

// Plain band-limited sawtooth with an optional vibrato, for the music stings.
Buffer saw(double seconds, double hz, double vibrato_depth, double vibrato_hz) {
  Buffer b(samples(seconds));
  double phase = 0.0;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = time_of(i);
    const double depth = vibrato_depth * std::min(1.0, t / 0.3);
    const double dt = hz * (1.0 + depth * std::sin(2.0 * kPi * vibrato_hz * t)) / kRate;
    phase += dt;
    if (phase >= 1.0) phase -= 1.0;
    b[i] = 2.0 * phase - 1.0 - poly_blep(phase, dt);
  }
  return b;
}

// One vocal-tract resonance.
struct Formant {
  double hz;
  double q;
  double gain;
};

// Parallel resonator bank; scale moves every formant together, as a mouth opens and closes.
Buffer formant_filter(const Buffer& src, const std::vector<Formant>& formants, const Curve& scale) {
  Buffer out(src.size(), 0.0);
  for (const Formant& f : formants) {
    Svf svf;
    for (size_t i = 0; i < src.size(); ++i) {
      out[i] += f.gain * svf.bandpass(src[i], f.hz * at(scale, time_of(i)), f.q);
    }
  }
  return out;
}

// Freeverb-style comb with a damped feedback path.
Buffer comb(const Buffer& in, size_t delay, double feedback, double damping) {
  Buffer line(delay, 0.0);
  Buffer out(in.size());
  double store = 0.0;
  for (size_t i = 0; i < in.size(); ++i) {
    const size_t k = i % delay;
    const double y = line[k];
    store = y * (1.0 - damping) + store * damping;
    line[k] = in[i] + store * feedback;
    out[i] = y;
  }
  return out;
}

Buffer allpass(const Buffer& in, size_t delay, double g) {
  Buffer line(delay, 0.0);
  Buffer out(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    const size_t k = i % delay;
    const double y = line[k];
    line[k] = in[i] + y * g;
    out[i] = y - in[i];
  }
  return out;
}

// Schroeder reverb in the Freeverb layout (wet only): the diffuse tail of the open valley behind
// shots and blasts. size stretches the delay lines: larger is a wider space.
Buffer reverb(const Buffer& dry, double rt60_s, double size, double damping) {
  static constexpr std::array<double, 8> kCombMs = {25.3, 26.9, 29.0, 30.7, 32.2, 33.8, 35.3, 36.7};
  static constexpr std::array<double, 4> kAllpassMs = {12.6, 10.0, 7.7, 5.1};
  Buffer wet(dry.size(), 0.0);
  for (double ms : kCombMs) {
    const double delay_s = ms * size / 1000.0;
    const double feedback = std::pow(10.0, -3.0 * delay_s / rt60_s);
    mix_into(wet, comb(dry, samples(delay_s), feedback, damping), 0.0, 1.0 / kCombMs.size());
  }
  for (double ms : kAllpassMs)
    wet = allpass(wet, samples(ms / 1000.0), 0.5);
  return wet;
}

// Snow crunch: a swarm of tiny crystal cracks whose density follows the pressure of the foot.
// The snow gives way in clusters (stick and slip), so the rate jumps every few milliseconds.
Buffer crunch(double seconds, const Curve& pressure, double grains_per_s, Rng& rng) {
  Buffer grains(samples(seconds), 0.0);
  double cluster = 1.0;
  size_t cluster_end = 0;
  for (size_t i = 0; i < grains.size(); ++i) {
    if (i >= cluster_end) {
      cluster = rng.uniform() < 0.35 ? rng.range(0.05, 0.3) : rng.range(0.8, 2.2);
      cluster_end = i + samples(rng.range(0.004, 0.016));
    }
    const double p = at(pressure, time_of(i));
    if (rng.uniform() >= grains_per_s * cluster * p / kRate) continue;
    const size_t length = 6 + rng.next() % 40;
    const double amp = p * std::pow(rng.range(0.1, 1.0), 2.0);
    for (size_t k = 0; k < length && i + k < grains.size(); ++k) {
      grains[i + k] += amp * rng.bipolar() * std::exp(-3.0 * static_cast<double>(k) / length);
    }
  }
  Buffer bright = unit(lowpass(highpass(grains, 1100.0), 6500.0));
  mix_into(bright, unit(bandpass(grains, 650.0, 1.2)), 0.0, 0.45);
  return bright;
}

// Sparse pops whose rate dies away: burning debris and the fizz of a rocket motor.
Buffer crackle(double seconds, double pops_per_s, double tau_s, Rng& rng) {
  Buffer b(samples(seconds), 0.0);
  for (size_t i = 0; i < b.size(); ++i) {
    if (rng.uniform() >= pops_per_s * std::exp(-time_of(i) / tau_s) / kRate) continue;
    const size_t length = 10 + rng.next() % 120;
    const double amp = std::pow(rng.uniform(), 2.0);
    for (size_t k = 0; k < length && i + k < b.size(); ++k) {
      b[i + k] += amp * rng.bipolar() * std::exp(-4.0 * static_cast<double>(k) / length);
    }
  }
  return unit(highpass(b, 900.0));
}

// Bell-like strike with inharmonic partials: coins and chimes.
Buffer bell(double seconds, double hz, double tau_s) {
  struct Partial {
    double ratio;
    double gain;
  };
  static constexpr std::array<Partial, 5> kPartials = {
      {{1.0, 1.0}, {2.0, 0.35}, {2.76, 0.3}, {5.40, 0.15}, {8.93, 0.08}}};
  Buffer b(samples(seconds), 0.0);
  for (const Partial& p : kPartials) {
    const double f = hz * p.ratio;
    if (f > 0.45 * kRate) continue;
    const double tau = tau_s / std::pow(p.ratio, 0.7);
    for (size_t i = 0; i < b.size(); ++i) {
      const double t = time_of(i);
      b[i] += p.gain * std::sin(2.0 * kPi * f * t) * hit(t, 0.001, tau);
    }
  }
  return b;
}

// A falling sine: the low thump of a shot or a blast.
struct Thump {
  double start_hz;
  double end_hz;
  double tau_s;
  double gain;
};

// Noise with a sharp attack and an exponential decay, filtered at hz.
struct Burst {
  double hz;
  double tau_s;
  double gain;
};

// Reflections off the valley sides, each darker and quieter than the one before.
struct Echoes {
  int count;
  double first_s;
  double gap_s;
  double gain;
};

// The diffuse tail of the valley.
struct Tail {
  double rt60_s;
  double gain;
};

// A gun's report: thump, supersonic crack (high-passed burst), muzzle blast (low-passed burst),
// echoes and tail.
struct ShotRecipe {
  double length_s;
  Thump thump;
  Burst crack;
  Burst blast;
  int blasts;             // shotgun: several overlapping pellet blasts widen the report
  double blast_spread_s;  // time over which those blasts start
  double drive;
  Echoes echoes;
  Tail tail;
};

// The crack goes on after the saturation, so the onset stays a sharp spike above the body.
Buffer shot_dry(const ShotRecipe& r, Rng& rng) {
  Buffer dry(samples(r.length_s), 0.0);
  const Thump& th = r.thump;
  mix_into(dry, thump(0.6, th.start_hz, th.end_hz, th.tau_s), 0.0, th.gain);
  for (int k = 0; k < r.blasts; ++k) {
    const double start = k == 0 ? 0.0 : rng.range(0.0, r.blast_spread_s);
    const double cutoff = r.blast.hz * rng.range(0.75, 1.25);
    const Buffer blast = unit(lowpass(noise_burst(0.8, 0.0005, r.blast.tau_s, rng), cutoff));
    mix_into(dry, blast, start, r.blast.gain / std::sqrt(static_cast<double>(r.blasts)));
  }
  dry = unit(dry);
  saturate(dry, r.drive);
  const Buffer crack = unit(highpass(noise_burst(0.08, 0.0002, r.crack.tau_s, rng), r.crack.hz));
  mix_into(dry, crack, 0.0, r.crack.gain);
  return dry;
}

void add_echoes(Buffer& out, const Buffer& dry, const Echoes& e, Rng& rng) {
  double delay = e.first_s;
  double gain = e.gain;
  double cutoff = 2600.0;
  for (int k = 0; k < e.count; ++k) {
    mix_into(out, lowpass(dry, cutoff), delay, gain);
    delay += e.gap_s * rng.range(0.7, 1.4);
    gain *= rng.range(0.55, 0.75);
    cutoff *= 0.8;
  }
}

Buffer shot(const ShotRecipe& r, Rng& rng) {
  const Buffer dry = shot_dry(r, rng);
  Buffer out = dry;
  add_echoes(out, dry, r.echoes, rng);
  // The thump is kept out of the tail: low notes ringing in the combs would boom after the shot.
  mix_into(out, reverb(highpass(out, 250.0), r.tail.rt60_s, 1.6, 0.45), 0.0, r.tail.gain);
  return out;
}

// A blast: a falling boom, a low rumble that dies slowly, a roar whose brightness closes from
// roar_start_hz to roar.hz, and crackling debris.
struct BlastRecipe {
  double length_s;
  Thump boom;
  Burst rumble;  // low-passed twice at hz
  Burst roar;
  double roar_start_hz;
  double crackle_per_s;
  double crackle_tau_s;
  double reverb_rt_s;
};

Buffer explosion(const BlastRecipe& r, Rng& rng) {
  Buffer out(samples(r.length_s), 0.0);
  mix_into(out, thump(r.length_s, r.boom.start_hz, r.boom.end_hz, r.boom.tau_s), 0.0, r.boom.gain);
  Buffer rumble = lowpass(lowpass(white(r.length_s, rng), r.rumble.hz), r.rumble.hz);
  shape(rumble, [&](double t) { return hit(t, 0.012, r.rumble.tau_s); });
  mix_into(out, unit(rumble), 0.0, r.rumble.gain);
  const Curve closing = {
      {0.0, r.roar_start_hz}, {0.15, 0.5 * (r.roar_start_hz + r.roar.hz)}, {0.8, r.roar.hz}};
  Buffer roar = filter(white(r.length_s, rng), Pass::low, closing);
  shape(roar, [&](double t) { return hit(t, 0.003, r.roar.tau_s); });
  mix_into(out, unit(roar), 0.0, r.roar.gain);
  mix_into(out, crackle(r.length_s, r.crackle_per_s, r.crackle_tau_s, rng), 0.02, 0.25);
  saturate(out, 1.5);
  mix_into(out, reverb(out, r.reverb_rt_s, 2.0, 0.5), 0.0, 0.5);
  return out;
}

// An animal voice: a pitched source with breath noise through moving formants.
struct VoiceRecipe {
  double length_s;
  Curve f0_hz;
  Glottis glottis;
  double breath;  // share of noise in the source, 0..1
  std::vector<Formant> formants;
  Curve formant_scale;  // the mouth opening and closing
  Curve loudness;
  double tremolo_hz;  // flutter of a growl
  double tremolo_depth;
  double drive;
};

Buffer voice(const VoiceRecipe& r, Rng& rng) {
  Buffer source = glottal(r.length_s, r.f0_hz, r.glottis, rng);
  const Buffer breath = white(r.length_s, rng);
  for (size_t i = 0; i < source.size(); ++i) {
    source[i] = (1.0 - r.breath) * source[i] + r.breath * breath[i];
  }
  Buffer out = formant_filter(source, r.formants, r.formant_scale);
  double phase = 0.0;
  for (size_t i = 0; i < out.size(); ++i) {
    phase += 2.0 * kPi * r.tremolo_hz * rng.range(0.7, 1.3) / kRate;
    const double flutter = 1.0 - r.tremolo_depth * (0.5 + 0.5 * std::sin(phase));
    out[i] *= flutter * at(r.loudness, time_of(i));
  }
  out = unit(out);
  saturate(out, r.drive);
  return out;
}

Buffer shot_pistol(Rng& rng) {
  return shot({.length_s = 0.7,
               .thump = {220.0, 90.0, 0.035, 0.6},
               .crack = {2200.0, 0.006, 0.9},
               .blast = {3200.0, 0.045, 0.8},
               .blasts = 1,
               .blast_spread_s = 0.0,
               .drive = 1.2,
               .echoes = {2, 0.16, 0.14, 0.18},
               .tail = {0.5, 0.35}},
              rng);
}

Buffer shot_rifle(Rng& rng) {
  return shot({.length_s = 2.3,
               .thump = {160.0, 55.0, 0.07, 0.9},
               .crack = {1800.0, 0.01, 1.0},
               .blast = {2600.0, 0.075, 1.0},
               .blasts = 1,
               .blast_spread_s = 0.0,
               .drive = 1.8,
               .echoes = {7, 0.28, 0.22, 0.4},
               .tail = {1.6, 0.5}},
              rng);
}

Buffer shot_sniper(Rng& rng) {
  return shot({.length_s = 2.8,
               .thump = {130.0, 42.0, 0.11, 1.1},
               .crack = {1500.0, 0.012, 1.0},
               .blast = {2000.0, 0.1, 1.0},
               .blasts = 1,
               .blast_spread_s = 0.0,
               .drive = 2.2,
               .echoes = {8, 0.34, 0.26, 0.5},
               .tail = {2.0, 0.55}},
              rng);
}

Buffer shot_shotgun(Rng& rng) {
  return shot({.length_s = 1.5,
               .thump = {120.0, 45.0, 0.13, 1.2},
               .crack = {1400.0, 0.008, 0.7},
               .blast = {1800.0, 0.12, 1.2},
               .blasts = 5,
               .blast_spread_s = 0.012,
               .drive = 2.0,
               .echoes = {4, 0.22, 0.2, 0.35},
               .tail = {1.2, 0.5}},
              rng);
}

// Short and tight, so that quick repeats stay distinct.
Buffer shot_gatling(Rng& rng) {
  return shot({.length_s = 0.16,
               .thump = {260.0, 110.0, 0.018, 0.7},
               .crack = {2500.0, 0.004, 0.9},
               .blast = {3500.0, 0.022, 0.8},
               .blasts = 1,
               .blast_spread_s = 0.0,
               .drive = 1.5,
               .echoes = {0, 0.0, 0.0, 0.0},
               .tail = {0.2, 0.15}},
              rng);
}

// Grenade launcher: a hollow "thunk", the tube ringing at a few low modes.
Buffer shot_grenade(Rng& rng) {
  Buffer out(samples(0.55), 0.0);
  const Buffer excite = noise_burst(0.55, 0.0005, 0.004, rng);
  static constexpr std::array<Formant, 3> kTube = {
      {{170.0, 9.0, 1.0}, {410.0, 11.0, 0.6}, {880.0, 8.0, 0.3}}};
  for (const Formant& mode : kTube)
    mix_into(out, unit(bandpass(excite, mode.hz, mode.q)), 0.0, mode.gain);
  mix_into(out, thump(0.55, 140.0, 70.0, 0.06), 0.0, 0.8);
  mix_into(out, unit(highpass(noise_burst(0.05, 0.0002, 0.003, rng), 2500.0)), 0.0, 0.25);
  saturate(out, 1.2);
  mix_into(out, reverb(out, 0.5, 1.2, 0.4), 0.0, 0.2);
  return out;
}

// Missile launch: an ignition pop, then the motor's whoosh rising and falling away with crackle.
Buffer missile_launch(Rng& rng) {
  const double length = 2.0;
  Buffer out(samples(length), 0.0);
  mix_into(out, thump(0.4, 160.0, 60.0, 0.06), 0.0, 0.6);
  mix_into(out, unit(lowpass(noise_burst(0.3, 0.001, 0.03, rng), 2200.0)), 0.0, 0.6);
  const Curve sweep = {{0.0, 300.0}, {0.35, 1700.0}, {0.8, 1300.0}, {length, 550.0}};
  Buffer motor = filter(white(length, rng), Pass::band, sweep, 0.9);
  const Curve motor_level = {{0.0, 0.0}, {0.1, 1.0}, {0.6, 0.85}, {length, 0.0}};
  shape(motor, [&](double t) { return at(motor_level, t); });
  mix_into(out, unit(motor), 0.0, 1.0);
  Buffer hiss = highpass(white(length, rng), 3500.0);
  shape(hiss, [&](double t) { return hit(t, 0.08, 0.4); });
  mix_into(out, unit(hiss), 0.0, 0.25);
  mix_into(out, crackle(length, 400.0, 0.7, rng), 0.05, 0.3);
  Buffer rumble = lowpass(white(length, rng), 130.0);
  shape(rumble, [&](double t) { return hit(t, 0.02, 0.5); });
  mix_into(out, unit(rumble), 0.0, 0.5);
  mix_into(out, reverb(out, 1.2, 1.6, 0.4), 0.0, 0.3);
  return out;
}

Buffer explosion_grenade(Rng& rng) {
  return explosion({.length_s = 2.2,
                    .boom = {110.0, 38.0, 0.18, 1.0},
                    .rumble = {180.0, 0.5, 0.9},
                    .roar = {400.0, 0.25, 0.8},
                    .roar_start_hz = 4000.0,
                    .crackle_per_s = 160.0,
                    .crackle_tau_s = 0.4,
                    .reverb_rt_s = 1.4},
                   rng);
}

Buffer explosion_missile(Rng& rng) {
  return explosion({.length_s = 3.2,
                    .boom = {90.0, 30.0, 0.3, 1.0},
                    .rumble = {140.0, 0.9, 0.9},
                    .roar = {300.0, 0.45, 0.8},
                    .roar_start_hz = 3500.0,
                    .crackle_per_s = 220.0,
                    .crackle_tau_s = 0.7,
                    .reverb_rt_s = 2.2},
                   rng);
}

// One footstep: heel then toe pressing into snow, and the soft thud of the boot.
Buffer snow_step(double strength, Rng& rng) {
  const double heel = rng.range(0.06, 0.09);
  const Curve pressure = {{0.0, 0.0},  {0.012, 1.0}, {heel - 0.02, 0.35}, {heel, 0.8 * strength},
                          {0.17, 0.2}, {0.26, 0.0}};
  Buffer step = crunch(0.3, pressure, rng.range(700.0, 1000.0), rng);
  saturate(step, 2.0);
  Buffer thud = lowpass(noise_burst(0.3, 0.004, 0.03, rng), 200.0);
  mix_into(step, unit(thud), 0.0, 0.5);
  for (double& x : step)
    x *= strength;
  return step;
}

// A loop of four steps at walking pace; each step ends before the next, so the loop is seamless.
Buffer footsteps_snow(Rng& rng) {
  constexpr double kStride = 0.55;
  Buffer out(samples(4 * kStride), 0.0);
  for (int k = 0; k < 4; ++k) {
    const double strength = k % 2 == 0 ? 1.0 : rng.range(0.8, 0.9);
    mix_into(out, snow_step(strength, rng), 0.01 + k * kStride, 1.0);
  }
  return out;
}

// Jump: the push-off crunch and a soft whoosh of air and clothes.
Buffer jump(Rng& rng) {
  const double length = 0.42;
  Buffer out(samples(length), 0.0);
  const Curve sweep = {{0.0, 350.0}, {0.2, 1400.0}, {length, 900.0}};
  Buffer whoosh = lowpass(filter(white(length, rng), Pass::band, sweep, 1.3), 2500.0);
  shape(whoosh, [&](double t) { return std::pow(std::sin(kPi * std::min(1.0, t / 0.38)), 2.0); });
  mix_into(out, unit(whoosh), 0.0, 1.0);
  const Curve push = {{0.0, 0.0}, {0.01, 0.8}, {0.06, 0.2}, {0.1, 0.0}};
  mix_into(out, crunch(0.12, push, 900.0, rng), 0.0, 0.45);
  return out;
}

// Landing: a heavy thud into snow with a burst of crunch.
Buffer land(Rng& rng) {
  Buffer out(samples(0.4), 0.0);
  mix_into(out, thump(0.4, 110.0, 50.0, 0.06), 0.0, 1.0);
  mix_into(out, unit(lowpass(noise_burst(0.4, 0.003, 0.05, rng), 320.0)), 0.0, 0.8);
  const Curve pressure = {{0.0, 0.0}, {0.01, 1.0}, {0.08, 0.5}, {0.2, 0.0}};
  mix_into(out, crunch(0.3, pressure, 1500.0, rng), 0.0, 0.7);
  return out;
}

// UI button: a short bright tick with a small wooden body.
Buffer ui_click(Rng& rng) {
  Buffer out(samples(0.06), 0.0);
  Buffer tick(out.size());
  Buffer body(out.size());
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = time_of(i);
    tick[i] = std::sin(2.0 * kPi * 1900.0 * t) * hit(t, 0.0003, 0.006);
    body[i] = std::sin(2.0 * kPi * 620.0 * t) * hit(t, 0.0005, 0.01);
  }
  mix_into(out, tick, 0.0, 1.0);
  mix_into(out, body, 0.0, 0.5);
  mix_into(out, unit(highpass(noise_burst(0.01, 0.0001, 0.0015, rng), 3000.0)), 0.0, 0.4);
  return out;
}

// Reward: a rising arpeggio of bell strikes with a little coin shimmer on top.
Buffer coins(Rng& rng) {
  static constexpr std::array<double, 4> kNotesHz = {1046.5, 1318.5, 1568.0, 2093.0};
  Buffer out(samples(1.1), 0.0);
  for (size_t k = 0; k < kNotesHz.size(); ++k) {
    const double tau = k + 1 == kNotesHz.size() ? 0.35 : 0.15;
    mix_into(out, bell(1.0, kNotesHz[k], tau), 0.065 * static_cast<double>(k), 1.0);
  }
  for (int k = 0; k < 6; ++k) {
    mix_into(out, bell(0.2, rng.range(3000.0, 4800.0), 0.03), rng.range(0.0, 0.3), 0.25);
  }
  return out;
}

// Deer: two nasal bleats, the second lower and softer.
Buffer deer_call(Rng& rng) {
  Buffer out(samples(1.25), 0.0);
  const std::vector<Formant> nose = {{700.0, 5.0, 1.0}, {1750.0, 7.0, 0.7}, {2850.0, 6.0, 0.35}};
  for (int k = 0; k < 2; ++k) {
    const double p = k == 0 ? 1.0 : 0.88;
    VoiceRecipe bleat{.length_s = 0.42,
                      .f0_hz = {{0.0, 500.0 * p}, {0.08, 640.0 * p}, {0.42, 420.0 * p}},
                      .glottis = {.jitter = 0.02, .shimmer = 0.1, .subharmonic = 0.1},
                      .breath = 0.25,
                      .formants = nose,
                      .formant_scale = {{0.0, 0.8}, {0.1, 1.05}, {0.42, 0.9}},
                      .loudness = {{0.0, 0.0}, {0.03, 1.0}, {0.25, 0.8}, {0.42, 0.0}},
                      .tremolo_hz = 0.0,
                      .tremolo_depth = 0.0,
                      .drive = 1.0};
    mix_into(out, voice(bleat, rng), 0.02 + 0.62 * k, k == 0 ? 1.0 : 0.75);
  }
  return out;
}

// Sheep: "baa" opening from closed lips, with the bleat's quavering vibrato.
Buffer sheep_bleat(Rng& rng) {
  const double length = 1.15;
  VoiceRecipe baa{.length_s = length,
                  .f0_hz = {{0.0, 250.0}, {0.15, 310.0}, {0.7, 285.0}, {length, 235.0}},
                  .glottis = {.jitter = 0.015, .shimmer = 0.05, .subharmonic = 0.0},
                  .breath = 0.12,
                  .formants = {{780.0, 5.0, 1.0}, {1650.0, 6.0, 0.6}, {2600.0, 6.0, 0.3}},
                  .formant_scale = {{0.0, 0.45}, {0.12, 1.0}, {0.8, 0.95}, {length, 0.7}},
                  .loudness = {{0.0, 0.0}, {0.06, 1.0}, {0.85, 0.8}, {length, 0.0}},
                  .tremolo_hz = 8.0,
                  .tremolo_depth = 0.5,
                  .drive = 0.0};
  // The quaver: pitch and loudness wobble at about 8 Hz.
  Curve quaver;
  for (double t = 0.0; t <= length + 1e-9; t += 0.01) {
    const double wobble = std::sin(2.0 * kPi * 8.0 * t) * std::min(1.0, t / 0.25);
    quaver.push_back({t, at(baa.f0_hz, t) * (1.0 + 0.05 * wobble)});
  }
  baa.f0_hz = quaver;
  return voice(baa, rng);
}

// Lion: a swelling, rough roar that sinks into grunts.
Buffer lion_roar(Rng& rng) {
  const double length = 2.6;
  return voice({.length_s = length,
                .f0_hz = {{0.0, 110.0}, {0.6, 190.0}, {1.2, 175.0}, {2.0, 110.0}, {length, 75.0}},
                .glottis = {.jitter = 0.04, .shimmer = 0.2, .subharmonic = 0.35},
                .breath = 0.3,
                .formants = {{340.0, 3.0, 1.0},
                             {720.0, 4.0, 0.85},
                             {1150.0, 4.0, 0.45},
                             {2400.0, 5.0, 0.12}},
                .formant_scale = {{0.0, 0.75}, {0.6, 1.05}, {1.5, 0.95}, {length, 0.7}},
                .loudness = {{0.0, 0.0}, {0.3, 0.7}, {0.8, 1.0}, {1.6, 0.7}, {length, 0.0}},
                .tremolo_hz = 18.0,
                .tremolo_depth = 0.25,
                .drive = 1.8},
               rng);
}

// Tiger: a low growl that bursts into a short, harsh roar.
Buffer tiger_roar(Rng& rng) {
  const double length = 2.1;
  return voice(
      {.length_s = length,
       .f0_hz = {{0.0, 70.0}, {0.45, 80.0}, {0.65, 165.0}, {1.1, 140.0}, {length, 80.0}},
       .glottis = {.jitter = 0.05, .shimmer = 0.25, .subharmonic = 0.45},
       .breath = 0.4,
       .formants = {{300.0, 3.0, 1.0}, {650.0, 3.5, 0.9}, {1000.0, 4.0, 0.5}, {2000.0, 5.0, 0.15}},
       .formant_scale = {{0.0, 0.7}, {0.45, 0.75}, {0.7, 1.1}, {length, 0.75}},
       .loudness = {{0.0, 0.0}, {0.1, 0.45}, {0.45, 0.5}, {0.7, 1.0}, {1.3, 0.75}, {length, 0.0}},
       .tremolo_hz = 26.0,
       .tremolo_depth = 0.35,
       .drive = 2.2},
      rng);
}

// Bear: a deep, noisy growl in two breaths.
Buffer bear_growl(Rng& rng) {
  const double length = 2.1;
  return voice(
      {.length_s = length,
       .f0_hz = {{0.0, 65.0}, {0.5, 85.0}, {0.9, 70.0}, {1.3, 90.0}, {length, 60.0}},
       .glottis = {.jitter = 0.06, .shimmer = 0.3, .subharmonic = 0.5},
       .breath = 0.5,
       .formants = {{220.0, 3.0, 1.0}, {520.0, 4.0, 0.8}, {900.0, 4.0, 0.4}, {1800.0, 5.0, 0.1}},
       .formant_scale = {{0.0, 0.85}, {0.6, 1.0}, {1.0, 0.85}, {1.4, 1.05}, {length, 0.8}},
       .loudness = {{0.0, 0.0}, {0.25, 0.8}, {0.75, 0.6}, {0.95, 0.45}, {1.3, 1.0}, {length, 0.0}},
       .tremolo_hz = 14.0,
       .tremolo_depth = 0.5,
       .drive = 2.0},
      rng);
}

// Crow: three harsh, nasal caws; the buzz is kept above 700 Hz.
Buffer crow_caw(Rng& rng) {
  Buffer out(samples(1.6), 0.0);
  for (int k = 0; k < 3; ++k) {
    const double p = 1.0 - 0.04 * k;
    const double length = rng.range(0.24, 0.3);
    VoiceRecipe caw{.length_s = length,
                    .f0_hz = {{0.0, 420.0 * p}, {0.06, 480.0 * p}, {length, 380.0 * p}},
                    .glottis = {.jitter = 0.07, .shimmer = 0.3, .subharmonic = 0.45},
                    .breath = 0.3,
                    .formants = {{1250.0, 6.0, 1.0}, {2050.0, 7.0, 0.8}, {2900.0, 6.0, 0.45}},
                    .formant_scale = {{0.0, 0.9}, {0.05, 1.05}, {length, 0.92}},
                    .loudness = {{0.0, 0.0}, {0.015, 1.0}, {length - 0.08, 0.85}, {length, 0.0}},
                    .tremolo_hz = 40.0,
                    .tremolo_depth = 0.3,
                    .drive = 2.5};
    mix_into(out, highpass(voice(caw, rng), 700.0), 0.03 + 0.48 * k, 1.0);
  }
  return out;
}

// Wind: dark noise whose band, level and a faint whistle drift with slow cycles that fit the loop
// a whole number of times.
Buffer wind_raw(double length, double preroll, Rng& rng) {
  const double total = preroll + length + 0.6;
  const Buffer noise = white(total, rng);
  Buffer out(noise.size());
  Svf body;
  Svf darken;
  Svf whistle;
  Svf rumble;
  const auto cycle = [&](double t, double n, double shift) {
    return std::sin(2.0 * kPi * n * (t - preroll) / length + shift);
  };
  for (size_t i = 0; i < noise.size(); ++i) {
    const double t = time_of(i);
    const double gust = 0.6 + 0.25 * cycle(t, 1, 0.0) + 0.15 * cycle(t, 3, 1.3);
    const double band_hz = 420.0 * std::pow(2.0, 0.7 * cycle(t, 2, 0.4));
    const double whistle_hz = 760.0 * std::pow(2.0, 0.25 * cycle(t, 1, 2.1));
    const double x = noise[i];
    const double air = darken.process(body.bandpass(x, band_hz, 0.8), 1400.0, 0.7).low;
    out[i] = gust * air + 0.9 * gust * gust * whistle.bandpass(x, whistle_hz, 14.0) +
             0.5 * rumble.process(x, 110.0, 0.7).low;
  }
  return out;
}

// Loops seamlessly: the first fade_s cross-fade (equal power) with what follows the loop's end,
// so the sample after the last one is the one that would have come next.
Buffer wind_loop(Rng& rng) {
  constexpr double kLength = 7.0;
  constexpr double kPreroll = 1.0;
  constexpr double kFade = 0.5;
  const Buffer raw = wind_raw(kLength, kPreroll, rng);
  const size_t start = samples(kPreroll);
  const size_t n = samples(kLength);
  const size_t fade = samples(kFade);
  Buffer out(n);
  for (size_t i = 0; i < n; ++i) {
    out[i] = raw[start + i];
    if (i < fade) {
      const double u = 0.5 * kPi * static_cast<double>(i) / fade;
      out[i] = raw[start + i] * std::sin(u) + raw[start + n + i] * std::cos(u);
    }
  }
  return out;
}

// A metal click: an impulse ringing a few high resonances of the gun's parts.
Buffer metal_click(double low_hz, Rng& rng) {
  const Buffer excite = noise_burst(0.08, 0.0001, 0.0015, rng);
  Buffer out(excite.size(), 0.0);
  for (double ratio : {1.0, 1.71, 2.43, 3.3}) {
    mix_into(out, unit(bandpass(excite, low_hz * ratio * rng.range(0.97, 1.03), 14.0)), 0.0,
             1.0 / ratio);
  }
  mix_into(out, unit(highpass(excite, 4000.0)), 0.0, 0.5);
  return out;
}

// Sliding metal on metal: friction noise under a moving band.
Buffer slide(double seconds, double from_hz, double to_hz, Rng& rng) {
  Buffer b = filter(white(seconds, rng), Pass::band, {{0.0, from_hz}, {seconds, to_hz}}, 2.0);
  shape(b, [&](double t) { return std::sin(kPi * t / seconds); });
  return unit(b);
}

// Reload: magazine out, magazine in, slide back and forward.
Buffer gun_reload(Rng& rng) {
  Buffer out(samples(0.95), 0.0);
  mix_into(out, metal_click(2300.0, rng), 0.04, 0.6);
  mix_into(out, slide(0.14, 1200.0, 1800.0, rng), 0.07, 0.2);
  mix_into(out, metal_click(1300.0, rng), 0.40, 0.9);
  mix_into(out, unit(lowpass(noise_burst(0.1, 0.001, 0.02, rng), 260.0)), 0.40, 0.5);
  mix_into(out, slide(0.09, 1600.0, 2600.0, rng), 0.62, 0.3);
  mix_into(out, metal_click(1800.0, rng), 0.71, 0.9);
  mix_into(out, metal_click(2600.0, rng), 0.73, 1.0);
  return out;
}

// A bullet striking: a dull thud, a short crack and a puff of snow.
Buffer bullet_impact(Rng& rng) {
  Buffer out(samples(0.35), 0.0);
  mix_into(out, thump(0.35, 150.0, 60.0, 0.035), 0.0, 1.0);
  mix_into(out, unit(lowpass(noise_burst(0.35, 0.001, 0.04, rng), 850.0)), 0.0, 0.7);
  mix_into(out, unit(highpass(noise_burst(0.05, 0.0002, 0.004, rng), 2000.0)), 0.0, 0.35);
  const Curve puff = {{0.0, 0.0}, {0.01, 0.7}, {0.12, 0.0}};
  mix_into(out, crunch(0.2, puff, 1200.0, rng), 0.005, 0.3);
  saturate(out, 1.2);
  return out;
}

// A bullet into snow: a soft, muffled thud and a spray of fine crunch, no crack.
Buffer impact_snow(Rng& rng) {
  Buffer out(samples(0.4), 0.0);
  mix_into(out, thump(0.3, 110.0, 50.0, 0.03), 0.0, 0.6);
  mix_into(out, unit(lowpass(noise_burst(0.3, 0.002, 0.05, rng), 600.0)), 0.0, 0.8);
  const Curve spray = {{0.0, 0.0}, {0.008, 1.0}, {0.25, 0.0}};
  mix_into(out, crunch(0.35, spray, 2600.0, rng), 0.003, 0.55);
  return out;
}

// A bullet into wood: a hard knock that rings the timber's hollow resonances, and a splinter.
Buffer impact_wood(Rng& rng) {
  Buffer out(samples(0.4), 0.0);
  const Buffer knock = noise_burst(0.3, 0.0002, 0.006, rng);
  for (double hz : {240.0, 410.0, 730.0, 1150.0})
    mix_into(out, unit(bandpass(knock, hz * rng.range(0.97, 1.03), 9.0)), 0.0, 300.0 / hz);
  mix_into(out, unit(highpass(noise_burst(0.05, 0.0002, 0.003, rng), 2500.0)), 0.0, 0.5);
  mix_into(out, crackle(0.12, 400.0, 0.03, rng), 0.01, 0.15);
  saturate(out, 1.4);
  return out;
}

// A bullet off rock: a sharp crack, a short stony ring and the whine of the ricochet.
Buffer impact_rock(Rng& rng) {
  Buffer out(samples(0.6), 0.0);
  mix_into(out, unit(highpass(noise_burst(0.06, 0.0001, 0.004, rng), 1800.0)), 0.0, 1.0);
  const Buffer chip = noise_burst(0.2, 0.0001, 0.01, rng);
  for (double hz : {1900.0, 3100.0, 4300.0})
    mix_into(out, unit(bandpass(chip, hz, 18.0)), 0.0, 0.35);
  // The ricochet flies off: its whine falls in pitch as it goes.
  Buffer whine = thump(0.5, 3600.0, 1500.0, 0.16);
  shape(whine, [](double t) { return std::min(1.0, t / 0.03); });
  mix_into(out, unit(whine), 0.02, 0.22);
  return out;
}

// A brassy note: a sawtooth whose lowpass opens at the attack ("wah") and closes on the sustain.
Buffer brass_note(double hz, double seconds, double bright_hz, double vibrato) {
  Buffer tone = saw(seconds, hz, vibrato, 5.5);
  const Curve wah = {{0.0, 1.5 * hz}, {0.05, bright_hz}, {0.3, 0.55 * bright_hz}};
  tone = filter(tone, Pass::low, wah, 0.9);
  shape(tone, [&](double t) {
    const double release = std::min(1.0, (seconds - t) / 0.08);
    return std::min(1.0, t / 0.02) * (0.75 + 0.25 * std::exp(-t / 0.15)) * std::max(0.0, release);
  });
  return tone;
}

// Mission failed: four falling notes, the last one held and wavering.
Buffer mission_failed(Rng&) {
  static constexpr std::array<double, 4> kNotesHz = {392.0, 370.0, 349.2, 329.6};
  Buffer out(samples(2.1), 0.0);
  for (size_t k = 0; k < kNotesHz.size(); ++k) {
    const bool last = k + 1 == kNotesHz.size();
    const double start = 0.34 * static_cast<double>(k);
    mix_into(out, brass_note(kNotesHz[k], last ? 1.0 : 0.32, 1500.0, last ? 0.012 : 0.0), start,
             1.0);
  }
  mix_into(out, reverb(out, 1.0, 1.0, 0.5), 0.0, 0.25);
  return out;
}

// Level clear: three quick rising notes, then a bright held chord.
Buffer level_clear(Rng&) {
  static constexpr std::array<double, 3> kRunHz = {523.25, 659.25, 783.99};
  static constexpr std::array<double, 3> kChordHz = {1046.5, 783.99, 659.25};
  Buffer out(samples(1.6), 0.0);
  for (size_t k = 0; k < kRunHz.size(); ++k) {
    mix_into(out, brass_note(kRunHz[k], 0.12, 3500.0, 0.0), 0.13 * static_cast<double>(k), 0.8);
  }
  for (double hz : kChordHz)
    mix_into(out, brass_note(hz, 1.05, 3500.0, 0.008), 0.4, 0.5);
  mix_into(out, bell(1.0, 2093.0, 0.3), 0.4, 0.3);
  mix_into(out, reverb(out, 1.0, 1.0, 0.5), 0.0, 0.25);
  return out;
}

// One file to write: its name, its seed and how to make it. keep_seam marks a loop whose end runs
// straight into its start (the wind), which must not be faded or filtered at its ends.
struct Sound {
  const char* file;
  uint64_t seed;
  Buffer (*make)(Rng&);
  bool keep_seam;
};

constexpr std::array<Sound, 28> kSounds = {{
    {"shot_pistol.wav", 101, shot_pistol, false},
    {"shot_rifle.wav", 102, shot_rifle, false},
    {"shot_sniper.wav", 103, shot_sniper, false},
    {"shot_shotgun.wav", 104, shot_shotgun, false},
    {"shot_gatling.wav", 105, shot_gatling, false},
    {"shot_grenade.wav", 106, shot_grenade, false},
    {"missile_launch.wav", 107, missile_launch, false},
    {"explosion_grenade.wav", 201, explosion_grenade, false},
    {"explosion_missile.wav", 202, explosion_missile, false},
    {"footsteps_snow.wav", 301, footsteps_snow, false},
    {"jump.wav", 302, jump, false},
    {"land.wav", 303, land, false},
    {"ui_click.wav", 401, ui_click, false},
    {"coins.wav", 402, coins, false},
    {"deer_call.wav", 501, deer_call, false},
    {"sheep_bleat.wav", 502, sheep_bleat, false},
    {"lion_roar.wav", 503, lion_roar, false},
    {"tiger_roar.wav", 504, tiger_roar, false},
    {"bear_growl.wav", 505, bear_growl, false},
    {"crow_caw.wav", 506, crow_caw, false},
    {"wind_loop.wav", 601, wind_loop, true},
    {"gun_reload.wav", 701, gun_reload, false},
    {"bullet_impact.wav", 702, bullet_impact, false},
    {"impact_snow.wav", 703, impact_snow, false},
    {"impact_wood.wav", 704, impact_wood, false},
    {"impact_rock.wav", 705, impact_rock, false},
    {"mission_failed.wav", 801, mission_failed, false},
    {"level_clear.wav", 802, level_clear, false},
}};

// Removes the DC offset a saturated, asymmetric sound can carry.
void block_dc(Buffer& b) {
  double x1 = 0.0;
  double y1 = 0.0;
  for (double& x : b) {
    const double y = x - x1 + 0.995 * y1;
    x1 = x;
    y1 = y;
    x = y;
  }
}

// Last touches before writing: sounds lose any DC and fade out over the last 10 ms so they end on
// silence; a loop's seam is left whole, or it would click. Then the peak goes to -1 dBFS.
void finish(Buffer& b, bool keep_seam) {
  if (!keep_seam) {
    block_dc(b);
    const size_t fade = std::min(b.size(), samples(0.01));
    for (size_t k = 0; k < fade; ++k)
      b[b.size() - 1 - k] *= static_cast<double>(k) / fade;
  }
  const double peak = peak_of(b);
  if (peak > 0.0) {
    for (double& x : b)
      x *= kPeak / peak;
  }
}

void put_u16(std::string& s, uint32_t v) {
  s.push_back(static_cast<char>(v & 0xff));
  s.push_back(static_cast<char>((v >> 8) & 0xff));
}
void put_u32(std::string& s, uint32_t v) {
  put_u16(s, v & 0xffff);
  put_u16(s, v >> 16);
}

// Mono 16-bit PCM WAV, written byte by byte so the output is little-endian on any host.
std::string wav_bytes(const Buffer& b) {
  const auto data_size = static_cast<uint32_t>(2 * b.size());
  std::string s = "RIFF";
  put_u32(s, 36 + data_size);
  s += "WAVEfmt ";
  put_u32(s, 16);
  put_u16(s, 1);
  put_u16(s, 1);
  put_u32(s, kRate);
  put_u32(s, 2 * kRate);
  put_u16(s, 2);
  put_u16(s, 16);
  s += "data";
  put_u32(s, data_size);
  for (double x : b) {
    const long v = std::clamp(std::lround(x * 32767.0), -32768l, 32767l);
    put_u16(s, static_cast<uint32_t>(v) & 0xffff);
  }
  return s;
}

bool write_file(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// One line of sounds.json: the file and an honest window (+-20%) around its real length, worked
// out in whole milliseconds so no rounding of the seconds can shift a bound.
std::string manifest_line(const char* file, double seconds) {
  const long ms = std::lround(seconds * 1000.0);
  const long min_ms = ms * 8 / 10;
  const long max_ms = (ms * 12 + 9) / 10;
  char line[160];
  std::snprintf(line, sizeof line,
                "  {\"file\": \"%s\", \"min_s\": %ld.%03ld, \"max_s\": %ld.%03ld}", file,
                min_ms / 1000, min_ms % 1000, max_ms / 1000, max_ms % 1000);
  return line;
}

int run(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  std::string manifest = "[\n";
  for (size_t k = 0; k < kSounds.size(); ++k) {
    const Sound& sound = kSounds[k];
    Rng rng(sound.seed);
    Buffer b = sound.make(rng);
    finish(b, sound.keep_seam);
    if (!write_file(folder / sound.file, wav_bytes(b))) {
      std::fprintf(stderr, "soundgen: cannot write %s\n", (folder / sound.file).c_str());
      return 1;
    }
    const double seconds = static_cast<double>(b.size()) / kRate;
    manifest += manifest_line(sound.file, seconds) + (k + 1 < kSounds.size() ? ",\n" : "\n");
    std::printf("%-24s %6.3f s\n", sound.file, seconds);
  }
  manifest += "]\n";
  if (!write_file(folder / "sounds.json", manifest)) {
    std::fprintf(stderr, "soundgen: cannot write %s\n", (folder / "sounds.json").c_str());
    return 1;
  }
  return 0;
}

}  // namespace soundgen

int main(int argc, char** argv) {
  return soundgen::run(argc > 1 ? argv[1] : "content/sounds");
}
