/*
 * Builds each clip from sines, harmonics and noise. Synthesize finds the recipe for a name, gives
 * it a silent Track of the clip's length, and scales the result to a common peak. Recipes add
 * their layers into the Track at any level, since only the final scaling sets the loudness. Where
 * pitch slides, they add up phase sample by sample instead of multiplying frequency by time.
 */
#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/audio/ClipLibrary.h"

namespace engine {
namespace {

constexpr float kTwoPi = 2.0F * std::numbers::pi_v<float>;

// A clip being written: sample buffer plus the helpers every recipe uses.
class Track {
 public:
  Track(std::size_t length, int rate) : samples_(length, 0.0F), rate_(static_cast<float>(rate)) {}

  std::size_t size() const { return samples_.size(); }
  float seconds(std::size_t i) const { return static_cast<float>(i) / rate_; }
  // Truncates, so the time of the returned sample can lie slightly before the time asked for.
  std::size_t index(float seconds) const { return static_cast<std::size_t>(seconds * rate_); }
  float rate() const { return rate_; }
  // Adds at i, wrapping past the end so tails of a loop fold back onto its start.
  void Add(std::size_t i, float value) { samples_[i % samples_.size()] += value; }
  std::vector<float>& samples() { return samples_; }

  float Noise() {
    // The seed is fixed and the arithmetic wraps at 32 bits, so a recipe makes the same noise on
    // every run.
    noise_ = noise_ * 1664525U + 1013904223U;
    // The top 24 bits fit a float exactly: 0 gives -1, 8388608 gives 0, and 16777215 gives just
    // under 1.
    return static_cast<float>(noise_ >> 8U) / 8388608.0F - 1.0F;
  }

  void Normalize(float peak) {
    float loudest = 0.0F;
    for (float s : samples_) loudest = std::max(loudest, std::fabs(s));
    // A silent track stays as it is, which also avoids dividing by zero.
    if (loudest <= 0.0F) return;
    for (float& s : samples_) s *= peak / loudest;
  }

 private:
  std::vector<float> samples_;
  float rate_;
  std::uint32_t noise_ = 22222U;
};

// One-pole low-pass; run twice over a loop so its state at the start matches the end.
void LowPass(std::vector<float>& samples, float cutoff, float rate, int passes) {
  // The share of the gap to the input closed per sample: 500 Hz at a rate of 44100 gives about
  // 0.069.
  const float a = 1.0F - std::exp(-kTwoPi * cutoff / rate);
  float state = 0.0F;
  // Every pass reads this untouched copy, so a second pass carries over just the filter state and
  // does not filter twice.
  std::vector<float> source = samples;
  for (int pass = 0; pass < passes; ++pass) {
    for (std::size_t i = 0; i < samples.size(); ++i) {
      state += a * (source[i] - state);
      samples[i] = state;
    }
  }
}

// Band-limited sawtooth from its harmonics.
float Saw(float phase, int harmonics) {
  float value = 0.0F;
  // Harmonic k has level 1/k. The count limits the highest frequency: 24 harmonics of 110 Hz end
  // at 2640 Hz.
  for (int k = 1; k <= harmonics; ++k)
    value += std::sin(phase * static_cast<float>(k)) / static_cast<float>(k);
  return value;
}

// Falls to about 0.37 when t equals time, and to about 0.05 at three times that.
float Decay(float t, float time) { return std::exp(-t / time); }

float NoteHz(int semitonesFromA4) {
  // Twelve semitones double the frequency, so -12 gives 220 Hz and -24 gives 110 Hz.
  return 440.0F * std::pow(2.0F, static_cast<float>(semitonesFromA4) / 12.0F);
}

void EngineLoop(Track& track) {
  // Whole cycles of every frequency within the loop keep it seamless.
  std::vector<float> rush(track.size());
  for (float& s : rush) s = track.Noise();
  LowPass(rush, 500.0F, track.rate(), 2);
  for (std::size_t i = 0; i < track.size(); ++i) {
    const float t = track.seconds(i);
    // The clip lasts 1.0 s, so 110, 55 and 9 Hz all end on a full cycle. A length of 1.05 s would
    // stop the 9 Hz throb at 9.45 cycles and make the loop jump.
    const float buzz = Saw(kTwoPi * 110.0F * t, 24) * 0.5F + std::sin(kTwoPi * 55.0F * t) * 0.45F;
    const float throb = 0.8F + 0.2F * std::sin(kTwoPi * 9.0F * t);
    track.Add(i, buzz * throb + rush[i] * 1.4F);
  }
  LowPass(track.samples(), 1800.0F, track.rate(), 2);
}

void Splash(Track& track) {
  for (std::size_t i = 0; i < track.size(); ++i) {
    const float t = track.seconds(i);
    const float attack = std::min(1.0F, t / 0.012F);
    track.Add(i, track.Noise() * attack * Decay(t, 0.22F));
  }
  // Filtered before the bubbles are added, so they keep their full brightness. One pass is enough
  // because this clip does not loop.
  LowPass(track.samples(), 2600.0F, track.rate(), 1);
  // Bubbles: short rising blips after the impact.
  constexpr std::array<float, 6> kStarts = {0.08F, 0.15F, 0.21F, 0.3F, 0.38F, 0.5F};
  for (std::size_t b = 0; b < kStarts.size(); ++b) {
    const float base = 380.0F + 90.0F * static_cast<float>(b);
    float phase = 0.0F;
    for (std::size_t i = track.index(kStarts[b]); i < track.index(kStarts[b] + 0.07F); ++i) {
      const float t = track.seconds(i) - kStarts[b];
      // The pitch rises by 42 percent over the 0.07 s blip: the first goes from 380 to about 540
      // Hz.
      phase += kTwoPi * base * (1.0F + 6.0F * t) / track.rate();
      track.Add(i, std::sin(phase) * 0.25F * Decay(t, 0.025F));
    }
  }
}

void Chime(Track& track) {
  constexpr std::array<std::pair<float, float>, 2> kNotes = {{{0.0F, 1046.5F}, {0.11F, 1568.0F}}};
  for (const auto& [start, hz] : kNotes) {
    for (std::size_t i = track.index(start); i < track.size(); ++i) {
      const float t = track.seconds(i) - start;
      // The overtone is not a whole multiple of the note, which sounds metallic, and it fades
      // sooner than the note itself.
      const float bell =
          std::sin(kTwoPi * hz * t) + 0.35F * std::sin(kTwoPi * hz * 2.76F * t) * Decay(t, 0.06F);
      track.Add(i, bell * Decay(t, 0.16F) * std::min(1.0F, t / 0.003F));
    }
  }
}

void Flash(Track& track) {
  float phase = 0.0F;
  for (std::size_t i = 0; i < track.size(); ++i) {
    const float t = track.seconds(i);
    const float click = t < 0.012F ? track.Noise() * (1.0F - t / 0.012F) : 0.0F;
    // Slides from 3200 Hz down to 800 Hz over 0.3 s, passing 2000 Hz at 0.15 s, and then holds.
    phase += kTwoPi * (3200.0F - 2400.0F * std::min(1.0F, t / 0.3F)) / track.rate();
    track.Add(i, click + 0.5F * std::sin(phase) * Decay(t, 0.09F) * std::min(1.0F, t / 0.01F));
  }
}

void Explosion(Track& track) {
  std::vector<float> rumble(track.size());
  for (std::size_t i = 0; i < track.size(); ++i) {
    const float t = track.seconds(i);
    rumble[i] = track.Noise() * std::min(1.0F, t / 0.005F) * Decay(t, 0.45F);
  }
  // Two separate calls, unlike one call with two passes, filter the filtered result again and so
  // cut the highs more steeply.
  LowPass(rumble, 900.0F, track.rate(), 1);
  LowPass(rumble, 900.0F, track.rate(), 1);
  float phase = 0.0F;
  for (std::size_t i = 0; i < track.size(); ++i) {
    const float t = track.seconds(i);
    phase += kTwoPi * (30.0F + 40.0F * Decay(t, 0.25F)) / track.rate();
    // Noise exceeds 0.995 about once in 400 samples, which makes sparse pops; a second draw sets
    // the height of each.
    const float crackle = track.Noise() > 0.995F ? track.Noise() * Decay(t, 0.5F) : 0.0F;
    track.Add(i, rumble[i] * 3.0F + std::sin(phase) * Decay(t, 0.4F) + crackle * 0.6F);
  }
}

// Four bars at 120 beats a minute over A minor, F, C and G: bass, pad, arpeggio and drums.
void Music(Track& track) {
  constexpr float kBeat = 0.5F;
  // Semitones from A4. The bass takes the first entry of each chord, so that must be the root.
  constexpr std::array<std::array<int, 3>, 4> kChords = {
      {{0, 3, 7}, {-4, 0, 3}, {3, 7, 10}, {-2, 2, 5}}};
  const auto note = [&track](float start, float length, float hz, float level, int harmonics) {
    for (std::size_t i = track.index(start); i < track.index(start + length + 0.05F); ++i) {
      const float t = track.seconds(i) - start;
      // Rises over 0.01 s, holds, then fades in the extra 0.05 s. The last arpeggio note runs from
      // 7.875 to 8.015 s, so Add folds its final 0.015 s onto the start of the loop.
      const float gate = t < length ? std::min(1.0F, t / 0.01F) : Decay(t - length, 0.015F);
      track.Add(i, Saw(kTwoPi * hz * t, harmonics) * level * gate);
    }
  };
  for (int bar = 0; bar < 4; ++bar) {
    const auto& chord = kChords[static_cast<std::size_t>(bar)];
    const float barStart = static_cast<float>(bar) * 4.0F * kBeat;
    for (int eighth = 0; eighth < 8; ++eighth) {
      note(barStart + static_cast<float>(eighth) * kBeat / 2.0F, 0.2F, NoteHz(chord[0] - 24), 0.32F,
           6);
    }
    // 1.95 s plus the 0.05 s tail fills the two-second bar exactly.
    for (int tone : chord) note(barStart, 4.0F * kBeat - 0.05F, NoteHz(tone - 12), 0.06F, 3);
    for (int step = 0; step < 16; ++step) {
      // Walks up the chord, then repeats it an octave higher: the first chord gives 0, 3, 7, 12,
      // 15, 19.
      const int tone = chord[static_cast<std::size_t>(step % 3)] + (step % 6 < 3 ? 12 : 24) - 12;
      note(barStart + static_cast<float>(step) * kBeat / 4.0F, 0.09F, NoteHz(tone), 0.07F, 4);
    }
  }
  for (int beat = 0; beat < 16; ++beat) {
    const float start = static_cast<float>(beat) * kBeat;
    float phase = 0.0F;
    for (std::size_t i = track.index(start); i < track.index(start + 0.25F); ++i) {
      const float t = track.seconds(i) - start;
      // The kick drops quickly from 135 Hz towards 45 Hz.
      phase += kTwoPi * (45.0F + 90.0F * Decay(t, 0.03F)) / track.rate();
      track.Add(i, std::sin(phase) * 0.9F * Decay(t, 0.12F));
    }
    const bool snare = beat % 2 == 1;
    const float hatStart = start + kBeat / 2.0F;
    for (std::size_t i = track.index(hatStart); i < track.index(hatStart + 0.05F); ++i) {
      track.Add(i, track.Noise() * 0.12F * Decay(track.seconds(i) - hatStart, 0.012F));
    }
    if (!snare) continue;
    for (std::size_t i = track.index(start); i < track.index(start + 0.2F); ++i) {
      const float t = track.seconds(i) - start;
      track.Add(i,
                (track.Noise() * 0.35F + std::sin(kTwoPi * 190.0F * t) * 0.3F) * Decay(t, 0.06F));
    }
  }
}

void Click(Track& track) {
  for (std::size_t i = 0; i < track.size(); ++i) {
    const float t = track.seconds(i);
    track.Add(i, std::sin(kTwoPi * 1400.0F * t) * Decay(t, 0.025F) * std::min(1.0F, t / 0.002F));
  }
}

using Recipe = void (*)(Track&);
constexpr std::array<std::pair<std::string_view, Recipe>, 7> kRecipes = {{
    {"engine", EngineLoop},
    {"splash", Splash},
    {"checkpoint", Chime},
    {"flash", Flash},
    {"explosion", Explosion},
    {"music", Music},
    {"button", Click},
}};

}  // namespace

std::vector<float> SoundSynth::Synthesize(std::string_view clip, int sampleRate) {
  const auto* recipe = std::find_if(kRecipes.begin(), kRecipes.end(),
                                    [clip](const auto& entry) { return entry.first == clip; });
  if (recipe == kRecipes.end() || !ClipLibrary::Knows(clip) || sampleRate <= 0) return {};
  // Rounded rather than truncated, so a product just under a whole number does not lose a sample:
  // 0.12 s at 44100 gives 5292.
  const auto length =
      static_cast<std::size_t>(std::lround(ClipLibrary::LengthSeconds(clip) * sampleRate));
  Track track(length, sampleRate);
  recipe->second(track);
  track.Normalize(0.85F);
  // samples() returns a reference, so without the move the whole buffer would be copied.
  return std::move(track.samples());
}

}  // namespace engine
