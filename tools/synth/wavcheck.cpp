// Checks the generated sounds the way the game will use them: readable
// 16-bit PCM, the expected lengths, audible (or silent) content, no click
// where a sound starts or ends, and a seamless seam on the music loop.
//
//   kelbo_wavcheck <sounds-dir>      exit code 0 = all good

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

struct Wav {
  int rate = 0, channels = 0, bits = 0, format = 0;
  std::vector<int> mono;  // channels averaged
};

uint32_t le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

bool readWav(const std::string& path, Wav& w, std::string& err) {
  std::ifstream in(path, std::ios::binary);
  if (!in) { err = "cannot open"; return false; }
  std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)), {});
  if (d.size() < 12 || std::string(d.begin(), d.begin() + 4) != "RIFF" || std::string(d.begin() + 8, d.begin() + 12) != "WAVE") {
    err = "not a RIFF/WAVE file"; return false;
  }
  if (le32(&d[4]) + 8 != d.size()) { err = "RIFF size does not match file size"; return false; }
  size_t pos = 12;
  bool haveFmt = false;
  while (pos + 8 <= d.size()) {
    std::string id(d.begin() + pos, d.begin() + pos + 4);
    uint32_t len = le32(&d[pos + 4]);
    size_t body = pos + 8;
    if (body + len > d.size()) { err = "chunk runs past end"; return false; }
    if (id == "fmt ") {
      w.format = le16(&d[body]); w.channels = le16(&d[body + 2]);
      w.rate = static_cast<int>(le32(&d[body + 4])); w.bits = le16(&d[body + 14]);
      haveFmt = true;
    } else if (id == "data") {
      if (!haveFmt) { err = "data before fmt"; return false; }
      size_t frames = len / (2 * static_cast<size_t>(w.channels));
      for (size_t f = 0; f < frames; ++f) {
        int sum = 0;
        for (int c = 0; c < w.channels; ++c)
          sum += static_cast<int16_t>(le16(&d[body + (f * w.channels + c) * 2]));
        w.mono.push_back(sum / w.channels);
      }
      return true;
    }
    pos = body + len + (len & 1);
  }
  err = "no data chunk"; return false;
}

int failures = 0;
void expect(bool ok, const std::string& file, const std::string& what) {
  if (!ok) { std::cerr << file << ": " << what << "\n"; ++failures; }
}

struct Expect {
  const char* name;
  double minSeconds, maxSeconds;
  bool silent;
  bool loop;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) { std::cerr << "usage: kelbo_wavcheck <sounds-dir>\n"; return 2; }
  const Expect table[] = {
    {"bgm_home.wav", 20.0, 120.0, false, true},
    {"bgm_none.wav", 0.5, 2.0, true, true},
    {"snd_hit1.wav", 0.05, 0.2, false, false},
    {"se_up.wav", 0.2, 0.45, false, false},
  };
  for (const auto& e : table) {
    std::string path = std::string(argv[1]) + "/" + e.name, err;
    Wav w;
    if (!readWav(path, w, err)) { expect(false, e.name, err); continue; }
    expect(w.format == 1 && w.bits == 16, e.name, "not 16-bit PCM");
    expect(w.rate == 44100 || w.rate == 22050, e.name, "unexpected sample rate " + std::to_string(w.rate));
    expect(w.channels == 1 || w.channels == 2, e.name, "unexpected channel count");
    if (w.mono.empty() || w.rate == 0) { expect(false, e.name, "no samples"); continue; }
    const auto& s = w.mono;
    double secs = static_cast<double>(s.size()) / w.rate;
    expect(secs >= e.minSeconds && secs <= e.maxSeconds, e.name, "length " + std::to_string(secs) + " s out of range");

    double sq = 0; int peak = 0;
    for (int v : s) { sq += double(v) * v; peak = std::max(peak, std::abs(v)); }
    double rms = std::sqrt(sq / s.size()) / 32768.0;
    if (e.silent) {
      expect(peak == 0, e.name, "should be silent");
      continue;
    }
    expect(rms > 0.02, e.name, "too quiet (rms " + std::to_string(rms) + ")");
    expect(peak < 32767, e.name, "clips at full scale");

    // Whatever happens in between, the first and last samples must sit near
    // zero, otherwise starting or cutting the sound pops.
    const int edge = 328;  // 1 % of full scale
    expect(std::abs(s.front()) <= edge, e.name, "starts with a click (" + std::to_string(s.front()) + ")");
    expect(std::abs(s.back()) <= edge, e.name, "ends with a click (" + std::to_string(s.back()) + ")");

    if (e.loop) {
      // The wrap from last sample to first must be no bigger a step than the
      // steps the music itself makes.
      long seam = std::labs(static_cast<long>(s.front()) - s.back());
      std::vector<long> steps;
      for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::labs(static_cast<long>(s[i]) - s[i - 1]));
      std::nth_element(steps.begin(), steps.begin() + steps.size() / 2, steps.end());
      long median = steps[steps.size() / 2];
      expect(seam <= std::max(median * 4, 60L), e.name, "loop seam jumps by " + std::to_string(seam));
      // Whole bars at 120 BPM (2 s) so the loop lands on the beat.
      expect(s.size() % static_cast<size_t>(2 * w.rate) == 0, e.name, "not a whole number of 2 s bars");
    }
  }
  if (failures) { std::cerr << failures << " problem(s)\n"; return 1; }
  std::cout << "sounds ok\n";
  return 0;
}
