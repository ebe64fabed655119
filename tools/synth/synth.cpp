// Kelbo sound generator: writes the game's music loop and effects as 16-bit
// PCM WAV files. Everything is computed from code (no samples, no random
// seeds from the clock) so every build produces the same bytes.
//
//   kelbo_synth <output-dir>
//
// The music loop is rendered into a buffer that is exactly a whole number of
// bars long; anything that would ring past the end is folded back onto the
// start, so the loop point is seamless even if a tail overlaps it.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// Small deterministic noise source (LCG); std::rand is implementation-defined.
struct Noise {
  uint32_t state;
  explicit Noise(uint32_t seed) : state(seed) {}
  double next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<double>(state >> 8) / 8388608.0 - 1.0;  // [-1, 1)
  }
};

double midiToHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// "C5", "F#4", "Bb3" -> midi number.
int noteNumber(const std::string& name) {
  static const int base[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  int semis = base[name[0] - 'A'];
  size_t i = 1;
  if (i < name.size() && name[i] == '#') { ++semis; ++i; }
  else if (i < name.size() && name[i] == 'b') { --semis; ++i; }
  int octave = std::stoi(name.substr(i));
  return 12 * (octave + 1) + semis;
}

struct Buffer {
  std::vector<double> s;
  bool wrap = false;  // fold writes past the end onto the start (loops)
  explicit Buffer(size_t n, bool w = false) : s(n, 0.0), wrap(w) {}
  void add(long i, double v) {
    if (i < 0) return;
    size_t n = s.size();
    if (static_cast<size_t>(i) >= n) {
      if (!wrap) return;
      i %= static_cast<long>(n);
    }
    s[static_cast<size_t>(i)] += v;
  }
};

// Attack / release ramp shared by the tonal voices; starting from zero keeps
// every note click-free.
double envelope(double t, double len, double attack, double release) {
  if (t < 0 || t >= len + release) return 0;
  double a = t < attack ? t / attack : 1.0;
  double r = t < len ? 1.0 : 1.0 - (t - len) / release;
  return a * r;
}

// Soft square lead: a few odd harmonics only, so it stays mellow.
void lead(Buffer& b, double start, double len, int midi, double amp) {
  double f = midiToHz(midi);
  const double release = 0.08;
  long i0 = std::lround(start * kRate);
  long n = std::lround((len + release) * kRate);
  for (long k = 0; k < n; ++k) {
    double t = static_cast<double>(k) / kRate;
    double vib = 1.0 + 0.004 * std::sin(2 * kPi * 5.5 * t) * std::min(1.0, t / 0.25);
    double ph = 2 * kPi * f * t * vib;
    double v = std::sin(ph) + std::sin(3 * ph) / 5.2 + std::sin(5 * ph) / 11.0 + std::sin(7 * ph) / 20.0;
    double decay = 0.75 + 0.25 * std::exp(-t * 6.0);
    b.add(i0 + k, amp * v * decay * envelope(t, len, 0.006, release));
  }
}

// Marimba-like bell: a sine with a quickly fading upper partial.
void mallet(Buffer& b, double start, double len, int midi, double amp) {
  double f = midiToHz(midi);
  long i0 = std::lround(start * kRate);
  long n = std::lround(len * kRate);
  for (long k = 0; k < n; ++k) {
    double t = static_cast<double>(k) / kRate;
    double env = std::exp(-t * 9.0) * envelope(t, len - 0.03, 0.002, 0.03);
    double v = std::sin(2 * kPi * f * t) + 0.35 * std::exp(-t * 30.0) * std::sin(2 * kPi * f * 3.93 * t);
    b.add(i0 + k, amp * env * v);
  }
}

// Plucked string (Karplus-Strong) for the offbeat chords.
void pluck(Buffer& b, double start, double len, int midi, double amp, uint32_t seed) {
  double f = midiToHz(midi);
  int period = std::max(2, static_cast<int>(std::lround(kRate / f)));
  std::vector<double> ring(static_cast<size_t>(period));
  Noise noise(seed);
  // Pre-smoothed excitation gives a softer, ukulele-like attack.
  double prev = 0;
  for (auto& x : ring) { double v = noise.next(); x = 0.5 * (v + prev); prev = v; }
  long i0 = std::lround(start * kRate);
  const double release = 0.03;
  long n = std::lround((len + release) * kRate);
  size_t pos = 0;
  for (long k = 0; k < n; ++k) {
    double t = static_cast<double>(k) / kRate;
    size_t nextPos = (pos + 1) % ring.size();
    double out = ring[pos];
    ring[pos] = 0.996 * 0.5 * (ring[pos] + ring[nextPos]);
    pos = nextPos;
    b.add(i0 + k, amp * out * envelope(t, len, 0.002, release));
  }
}

// Round triangle bass with a short pluck decay.
void bass(Buffer& b, double start, double len, int midi, double amp) {
  double f = midiToHz(midi);
  const double release = 0.04;
  long i0 = std::lround(start * kRate);
  long n = std::lround((len + release) * kRate);
  for (long k = 0; k < n; ++k) {
    double t = static_cast<double>(k) / kRate;
    // Sine plus a triangle built from asin(sin) so it starts at zero like the rest.
    double x = std::sin(2 * kPi * f * t);
    double v = 0.6 * x + 0.4 * (2.0 / kPi) * std::asin(x);
    double env = (0.55 + 0.45 * std::exp(-t * 8.0)) * envelope(t, len, 0.004, release);
    b.add(i0 + k, amp * v * env);
  }
}

void kick(Buffer& b, double start, double amp) {
  long i0 = std::lround(start * kRate);
  const double len = 0.18;
  long n = std::lround(len * kRate);
  double phase = 0;
  for (long k = 0; k < n; ++k) {
    double t = static_cast<double>(k) / kRate;
    double f = 50.0 + 110.0 * std::exp(-t * 30.0);
    phase += 2 * kPi * f / kRate;
    double env = std::exp(-t * 16.0) * std::min(1.0, t / 0.001) * (1.0 - t / len);
    b.add(i0 + k, amp * env * std::sin(phase));
  }
}

void snare(Buffer& b, double start, double amp, uint32_t seed) {
  Noise noise(seed);
  long i0 = std::lround(start * kRate);
  const double len = 0.16;
  long n = std::lround(len * kRate);
  double lp = 0;
  for (long k = 0; k < n; ++k) {
    double t = static_cast<double>(k) / kRate;
    double w = noise.next();
    lp += 0.45 * (w - lp);  // takes the hiss off the top
    double env = std::exp(-t * 22.0) * std::min(1.0, t / 0.001) * (1.0 - t / len);
    double body = 0.5 * std::sin(2 * kPi * 190.0 * t) * std::exp(-t * 35.0);
    b.add(i0 + k, amp * env * (0.7 * lp + body));
  }
}

void hat(Buffer& b, double start, double amp, uint32_t seed) {
  Noise noise(seed);
  long i0 = std::lround(start * kRate);
  const double len = 0.05;
  long n = std::lround(len * kRate);
  double prev = 0;
  for (long k = 0; k < n; ++k) {
    double t = static_cast<double>(k) / kRate;
    double w = noise.next();
    double hp = w - prev;  // crude high-pass: just the sizzle
    prev = w;
    double env = std::min(1.0, t / 0.001) * std::exp(-t * 70.0) * (1.0 - t / len);
    b.add(i0 + k, amp * env * hp * 0.5);
  }
}

// Scale so the loudest sample sits at `peak` of full scale.
void normalise(std::vector<double>& s, double peak) {
  double m = 0;
  for (double v : s) m = std::max(m, std::fabs(v));
  if (m <= 0) return;
  for (double& v : s) v *= peak / m;
}

bool writeWav(const std::string& path, const std::vector<double>& s) {
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  auto u32 = [&](uint32_t v) { char c[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; out.write(c, 4); };
  auto u16 = [&](uint16_t v) { char c[2] = {char(v), char(v >> 8)}; out.write(c, 2); };
  uint32_t dataBytes = static_cast<uint32_t>(s.size() * 2);
  out.write("RIFF", 4); u32(36 + dataBytes); out.write("WAVE", 4);
  out.write("fmt ", 4); u32(16); u16(1); u16(1); u32(kRate); u32(kRate * 2); u16(2); u16(16);
  out.write("data", 4); u32(dataBytes);
  for (double v : s) {
    long q = std::lround(std::clamp(v, -1.0, 1.0) * 32767.0);
    u16(static_cast<uint16_t>(static_cast<int16_t>(q)));
  }
  return static_cast<bool>(out);
}

// ---------------------------------------------------------------- music ----

constexpr double kBpm = 120.0;
constexpr double kBeat = 60.0 / kBpm;   // 0.5 s = 22050 samples, so bars are whole samples
constexpr double kEighth = kBeat / 2;
constexpr int kBars = 16;

struct Chord { int root; std::vector<int> tones; };

Chord chord(const std::string& root, std::vector<std::string> tones) {
  Chord c{noteNumber(root), {}};
  for (auto& t : tones) c.tones.push_back(noteNumber(t));
  return c;
}

// One string per bar, eight tokens of an eighth each: a note, "-" to hold the
// previous note, "." for a rest.
const char* kMelody[kBars] = {
  "E5 - G5 E5 C5 - D5 E5",
  "C5 - A4 - E5 - D5 C5",
  "A4 - C5 F5 - E5 D5 C5",
  "D5 - B4 G4 - . G4 .",
  "E5 - G5 E5 C6 - B5 A5",
  "G5 - E5 - A5 - G5 E5",
  "F5 - A5 F5 - E5 D5 C5",
  "D5 - E5 - D5 . B4 .",
  "A5 - - G5 F5 - A5 -",
  "G5 - - F5 D5 - B4 -",
  "E5 - G5 - B5 - A5 G5",
  "A5 - - - E5 . . .",
  "F5 - A5 - C6 - A5 F5",
  "G5 - B5 - D6 - B5 G5",
  "C6 - G5 E5 C5 - E5 G5",
  "C6 - - - . . . .",
};

std::vector<Chord> progression() {
  Chord C = chord("C3", {"C4", "E4", "G4"});
  Chord Am = chord("A2", {"A3", "C4", "E4"});
  Chord F = chord("F2", {"F3", "A3", "C4"});
  Chord G = chord("G2", {"G3", "B3", "D4"});
  Chord Em = chord("E2", {"E3", "G3", "B3"});
  return {C, Am, F, G, C, Am, F, G, F, G, Em, Am, F, G, C, C};
}

std::vector<std::string> tokens(const std::string& line) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : line) {
    if (c == ' ') { if (!cur.empty()) out.push_back(cur); cur.clear(); }
    else cur += c;
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

std::vector<double> homeLoop() {
  const double barLen = 4 * kBeat;
  size_t total = static_cast<size_t>(std::lround(kBars * barLen * kRate));
  Buffer mel(total, true), chords(total, true), low(total, true), drums(total, true), bells(total, true);
  auto prog = progression();

  for (int bar = 0; bar < kBars; ++bar) {
    double t0 = bar * barLen;
    const Chord& ch = prog[static_cast<size_t>(bar)];
    bool last = bar == kBars - 1;

    // Melody: join held eighths into one note.
    auto tk = tokens(kMelody[bar]);
    for (size_t i = 0; i < tk.size(); ++i) {
      if (tk[i] == "-" || tk[i] == ".") continue;
      size_t j = i + 1;
      while (j < tk.size() && tk[j] == "-") ++j;
      double len = (j - i) * kEighth * 0.92;
      lead(mel, t0 + i * kEighth, len, noteNumber(tk[i]), 0.22);
      // A mallet an octave up doubles the downbeats for sparkle.
      if (i % 4 == 0) mallet(bells, t0 + i * kEighth, 0.35, noteNumber(tk[i]) + 12, 0.07);
    }

    // Offbeat plucked chords (the bouncy "and"s); the last bar thins out
    // so the loop breathes before it starts again.
    for (int e = 1; e < 8; e += 2) {
      if (last && e > 3) break;
      uint32_t seed = 1000u + static_cast<uint32_t>(bar * 8 + e);
      for (size_t n = 0; n < ch.tones.size(); ++n)
        pluck(chords, t0 + e * kEighth + 0.006 * n, kEighth * 0.9, ch.tones[n], 0.10, seed + 97u * static_cast<uint32_t>(n));
    }

    // Bass: root on 1 and 3, octave bounce on 2 and 4.
    for (int beat = 0; beat < 4; ++beat) {
      if (last && beat > 1) break;
      int note = ch.root + ((beat % 2) ? 12 : 0);
      bass(low, t0 + beat * kBeat, kBeat * 0.7, note, 0.30);
    }

    // Drums.
    for (int e = 0; e < 8; ++e) {
      double t = t0 + e * kEighth;
      if (last && e >= 6) break;
      if (e == 0 || e == 4) kick(drums, t, 0.55);
      if (e == 2 || e == 6) snare(drums, t, 0.28, 5000u + static_cast<uint32_t>(bar * 8 + e));
      hat(drums, t, e % 2 ? 0.12 : 0.07, 9000u + static_cast<uint32_t>(bar * 8 + e));
    }
  }

  std::vector<double> mix(total);
  for (size_t i = 0; i < total; ++i)
    mix[i] = mel.s[i] + chords.s[i] + low.s[i] + drums.s[i] + bells.s[i];
  // Gentle saturation tames the odd peak without audible clipping.
  for (double& v : mix) v = std::tanh(v * 1.2);
  normalise(mix, 0.72);
  return mix;
}

// -------------------------------------------------------------- effects ----

// Soft tap: a small falling "pop" with a breath of noise.
std::vector<double> hitTap() {
  const double len = 0.1;
  Buffer b(static_cast<size_t>(std::lround(len * kRate)));
  Noise noise(77);
  double phase = 0, lp = 0;
  for (size_t k = 0; k < b.s.size(); ++k) {
    double t = static_cast<double>(k) / kRate;
    double f = 380.0 + 520.0 * std::exp(-t * 45.0);
    phase += 2 * kPi * f / kRate;
    double env = std::min(1.0, t / 0.002) * std::exp(-t * 38.0) * (1.0 - t / len);
    lp += 0.2 * (noise.next() - lp);
    double puff = lp * std::exp(-t * 120.0);
    b.s[k] = env * (std::sin(phase) + 0.6 * puff);
  }
  normalise(b.s, 0.6);
  return b.s;
}

// Rising chime: three quick bell notes climbing a major triad.
std::vector<double> riseChime() {
  const double len = 0.32;
  Buffer b(static_cast<size_t>(std::lround(len * kRate)));
  const int notes[] = {noteNumber("C6"), noteNumber("E6"), noteNumber("G6"), noteNumber("C7")};
  for (int n = 0; n < 4; ++n) {
    double start = 0.055 * n;
    double f = midiToHz(notes[n]);
    long i0 = std::lround(start * kRate);
    for (size_t k = static_cast<size_t>(i0); k < b.s.size(); ++k) {
      double t = static_cast<double>(static_cast<long>(k) - i0) / kRate;
      double tail = 1.0 - static_cast<double>(k) / b.s.size();  // whole sound fades to zero
      double env = std::min(1.0, t / 0.003) * std::exp(-t * 11.0) * tail;
      double v = std::sin(2 * kPi * f * t) + 0.25 * std::exp(-t * 25.0) * std::sin(2 * kPi * f * 2.76 * t);
      b.s[k] += (0.6 + 0.15 * n) * env * v;
    }
  }
  normalise(b.s, 0.6);
  return b.s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: kelbo_synth <output-dir>\n";
    return 2;
  }
  std::string dir = argv[1];
  struct Out { const char* name; std::vector<double> samples; };
  std::vector<Out> outs;
  outs.push_back({"bgm_home.wav", homeLoop()});
  outs.push_back({"bgm_none.wav", std::vector<double>(kRate, 0.0)});
  outs.push_back({"snd_hit1.wav", hitTap()});
  outs.push_back({"se_up.wav", riseChime()});
  for (auto& o : outs) {
    std::string path = dir + "/" + o.name;
    if (!writeWav(path, o.samples)) {
      std::cerr << "kelbo_synth: cannot write " << path << "\n";
      return 1;
    }
  }
  return 0;
}
