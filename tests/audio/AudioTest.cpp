/*
 * Checks sound playback with assertions on computed numbers: clip time, mixer gain, distance gain,
 * file loading and real mixed output. The fixture-based tests drive a headless engine on a virtual
 * clock of 0.02 s a frame, so playback positions follow from counting frames. The loopback test
 * renders OpenAL output into memory and compares signal levels instead. Changes to sources or the
 * mixer are followed by a frame before gains or output are read. The file tests write their own
 * sounds into a temporary folder, while the last test reads the project's sound assets.
 */
#include "engine/audio/Audio.h"

#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/EngineFixture.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/audio/RolloffMode.h"
#include "engine/log/Log.h"

namespace {

namespace fs = std::filesystem;
using engine::Audio;
using engine::AudioClip;
using engine::AudioSource;
using engine::MixerGroup;

// Interleaved sine samples with the same value in every channel. The frame count is cut down to a
// whole number, so 22050 Hz for 0.25 s gives 5512 frames, not 5512.5. The peak of 12000 stays well
// inside the 16-bit range.
std::vector<std::int16_t> tone(int sampleRate, double seconds, int channels = 1, double hz = 440) {
  const int frames = static_cast<int>(sampleRate * seconds);
  std::vector<std::int16_t> s(static_cast<std::size_t>(frames * channels));
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      s[static_cast<std::size_t>(i * channels + c)] =
          static_cast<std::int16_t>(12000 * std::sin(2 * M_PI * hz * i / sampleRate));
  return s;
}

// The clip is built in memory at 8000 Hz, so 0.5 s is exactly 4000 frames and its end falls on a
// frame of the 0.02 s clock. A failure is reported here, but the null clip is still returned.
std::shared_ptr<const AudioClip> makeClip(double seconds, int channels = 1) {
  std::string error;
  auto clip = AudioClip::fromSamples("tone", channels, 8000, tone(8000, seconds, channels), error);
  EXPECT_NE(clip, nullptr) << error;
  return clip;
}

// Silences stderr and collects what was logged while it lives.
struct LogCapture {
  // Construction starts the capture and take() ends it. Only take() turns stderr back on, so a
  // test calls it before checking what was logged.
  LogCapture() {
    engine::log::setStderrEnabled(false);
    engine::log::startCapture();
  }
  std::vector<engine::log::Entry> take() {
    auto e = engine::log::stopCapture();
    engine::log::setStderrEnabled(true);
    return e;
  }
};

// Members are initialised in the order they are declared: the engine first, then Audio inside it,
// and the constructor body runs last. The empty first frame is therefore spent with Audio already
// in place, and N later frames add exactly N × 0.02 s.
class AudioTest : public ::testing::Test {
 protected:
  AudioTest() { fx.engine->runFrame(); }  // the clock's first frame has no length
  // playOnAwake is turned off before the clip is set, so a test decides itself when the sound
  // starts by calling play().
  AudioSource& makeSource(std::shared_ptr<const AudioClip> clip, const char* name = "Speaker") {
    auto& src = fx.world().createObject(name).addComponent<AudioSource>();
    src.playOnAwake = false;
    src.setClip(std::move(clip));
    return src;
  }

  zorvik_test::EngineFixture fx{0.02};  // 50 frames a second
  Audio& audio = fx.engine->addSystem(std::make_unique<Audio>(*fx.engine));
};

TEST_F(AudioTest, HeadlessRunsUseTheSilentBackend) {
  // No backend was handed to Audio by the fixture, so it has to choose the silent one. The world
  // must then hand out that same object as its audio service.
  EXPECT_TRUE(audio.silent());
  EXPECT_EQ(fx.world().service<Audio>(), &audio);
}

TEST_F(AudioTest, SilentSourcesPlayOnTheVirtualClockAndStopAtTheEnd) {
  AudioSource& src = makeSource(makeClip(0.5));
  src.play();
  EXPECT_TRUE(src.isPlaying());
  // 24 frames × 0.02 s = 0.48 s, just short of the 0.5 s clip. The 25th frame reaches the end,
  // which stops the source and puts its time back to 0.
  fx.engine->runFrames(24);
  EXPECT_TRUE(src.isPlaying());
  EXPECT_NEAR(src.time(), 0.48, 1e-6);
  fx.engine->runFrame();
  EXPECT_FALSE(src.isPlaying());
  EXPECT_EQ(src.time(), 0.0);
}

TEST_F(AudioTest, PitchLoopPauseAndTimeScale) {
  struct Case {
    const char* what;
    float pitch;
    bool loop;
    int frames;
    bool playing;
    double time;
  };
  // The expected time is frames × 0.02 × pitch, wrapped at 0.5 s when looping. 13 frames at pitch
  // 2 make 0.52 s, past the end; 30 at pitch 0.5 make 0.3 s; 30 looped make 0.6 s, which wraps to
  // 0.1. 500 frames are 10 s, exactly 20 rounds, so rounding errors that pile up and leave the
  // time just under 0.5 would fail.
  const Case cases[] = {
      {"double speed ends in half the time", 2.0f, false, 13, false, 0.0},
      {"half speed", 0.5f, false, 30, true, 0.3},
      {"a loop wraps and goes on", 1.0f, true, 30, true, 0.1},
      {"a loop goes on for long", 1.0f, true, 500, true, 0.0},
  };
  for (const Case& c : cases) {
    AudioSource& src = makeSource(makeClip(0.5));
    src.pitch = c.pitch;
    src.loop = c.loop;
    src.play();
    fx.engine->runFrames(c.frames);
    EXPECT_EQ(src.isPlaying(), c.playing) << c.what;
    EXPECT_NEAR(src.time(), c.time, 1e-6) << c.what;
    // All cases share one world, so a looping source is stopped here rather than left playing
    // through the next case.
    src.stop();
  }

  // Sounds run on real time: the game's time scale does not hold them.
  AudioSource& src = makeSource(makeClip(0.5));
  src.play();
  // With the time scale at 0, ten frames still move the sound on by 0.2 s. The ten paused frames
  // add nothing, and the five after unPause() go on from 0.2 to 0.3 instead of starting over.
  fx.engine->time().setTimeScale(0);
  fx.engine->runFrames(10);
  EXPECT_NEAR(src.time(), 0.2, 1e-6);
  src.pause();
  fx.engine->runFrames(10);
  EXPECT_TRUE(src.isPaused());
  EXPECT_FALSE(src.isPlaying());
  EXPECT_NEAR(src.time(), 0.2, 1e-6);
  src.unPause();
  fx.engine->runFrames(5);
  EXPECT_NEAR(src.time(), 0.3, 1e-6);
}

TEST_F(AudioTest, DisablingStopsAndPlayOnAwakePlaysOnEnable) {
  auto& o = fx.world().createObject("Ambience");
  // Clip and loop are set inside the batch, so the source is fully set up by the time endBatch()
  // returns and it is expected to be playing.
  fx.world().beginBatch();
  auto& src = o.addComponent<AudioSource>();
  src.setClip(makeClip(1.0));
  src.loop = true;
  fx.world().endBatch();
  EXPECT_TRUE(src.isPlaying());  // playOnAwake is on by default
  o.setActive(false);
  EXPECT_FALSE(src.isPlaying());
  o.setActive(true);
  EXPECT_TRUE(src.isPlaying());
  // The source is destroyed while still playing; the frame after it makes Audio update without
  // that source.
  fx.world().destroyImmediate(o);  // its voice goes with it
  fx.engine->runFrame();
}

TEST_F(AudioTest, DecibelParametersMapToGains) {
  struct Case {
    float db;
    float gain;
    float stored;
  };
  // Gain is 10^(dB/20): -20 dB gives 0.1 and -6.0206 dB gives 0.5. Levels under -80 are stored as
  // -80, which counts as silence, while positive levels are kept and amplify, 6.0206 dB giving 2.
  const Case cases[] = {{0, 1, 0},      {-6.0206f, 0.5f, -6.0206f}, {-20, 0.1f, -20}, {-80, 0, -80},
                        {-200, 0, -80}, {6.0206f, 2.0f, 6.0206f}};
  auto& mixer = audio.mixer();
  for (const Case& c : cases) {
    ASSERT_TRUE(mixer.setFloat("musicVol", c.db));
    // 99 is none of the stored values, so a getFloat() that returns true without writing would be
    // caught.
    float back = 99;
    ASSERT_TRUE(mixer.getFloat("musicVol", back));
    EXPECT_FLOAT_EQ(back, c.stored);
    EXPECT_NEAR(mixer.groupGain(MixerGroup::Music), c.gain, 1e-4) << c.db;
    EXPECT_NEAR(engine::AudioMixer::dbToGain(c.db), c.gain, 1e-4) << c.db;
  }
  // Groups multiply into Master; a source hears volume × group × master.
  mixer.setFloat("musicVol", -20);
  mixer.setFloat("masterVol", -6.0206f);
  mixer.setFloat("sfxVol", -80);
  AudioSource& music = makeSource(makeClip(1.0), "Music");
  music.output = MixerGroup::Music;
  music.volume = 0.5f;
  AudioSource& sfx = makeSource(makeClip(1.0), "Sfx");
  sfx.output = MixerGroup::Effects;
  music.play();
  sfx.play();
  fx.engine->runFrame();
  // Volume 0.5 × group 0.1 × master 0.5 = 0.025. The effects gain is compared exactly with 0,
  // which shows that -80 dB is true silence and not the 0.0001 the formula would give.
  EXPECT_NEAR(music.effectiveGain(), 0.5f * 0.1f * 0.5f, 1e-4);
  EXPECT_EQ(sfx.effectiveGain(), 0.0f);
  EXPECT_TRUE(sfx.isPlaying());  // silenced, still keeping time

  LogCapture capture;
  // A failed getFloat() must leave its output as it was, hence the marker value 7. Parameter names
  // have to match exactly, and NaN is refused without disturbing the stored -80. Each of the three
  // refusals logs one entry.
  float untouched = 7;
  EXPECT_FALSE(mixer.setFloat("musicVolume", 0));
  EXPECT_FALSE(mixer.getFloat("sfx", untouched));
  EXPECT_FALSE(mixer.setFloat("sfxVol", NAN));
  const auto logged = capture.take();
  EXPECT_EQ(untouched, 7);
  EXPECT_EQ(logged.size(), 3u);
  float sfxDb = 0;
  mixer.getFloat("sfxVol", sfxDb);
  EXPECT_EQ(sfxDb, -80);
}

TEST_F(AudioTest, DistanceRollOff) {
  using engine::RolloffMode;
  struct Case {
    RolloffMode mode;
    float distance, gain;
  };
  // With a minimum of 1 and a maximum of 30, logarithmic gain is min / distance, held at 1 inside
  // the minimum and at 1/30 beyond the maximum, so it never reaches zero. Linear gain is (30 -
  // distance) / 29: at 15.5 that is 14.5 / 29 = 0.5, and from 30 on it is 0.
  const Case cases[] = {
      {RolloffMode::Logarithmic, 0.5f, 1},  {RolloffMode::Logarithmic, 2, 0.5f},
      {RolloffMode::Logarithmic, 10, 0.1f}, {RolloffMode::Logarithmic, 60, 1.0f / 30},
      {RolloffMode::Linear, 1, 1},          {RolloffMode::Linear, 15.5f, 0.5f},
      {RolloffMode::Linear, 30, 0},         {RolloffMode::Linear, 45, 0},
      {RolloffMode::Custom, 15.5f, 0.5f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(engine::distanceGain(c.mode, c.distance, 1, 30), c.gain, 1e-5)
        << static_cast<int>(c.mode) << " at " << c.distance;

  // A 3D source as the crusher sets it up, heard from a listener 15.5 units away.
  auto& ears = fx.world().createObject("Camera");
  ears.addComponent<engine::AudioListener>();
  // At 15.5 units the distance gain is 0.5, so a volume of 0.5 comes out as 0.25. Once
  // spatialBlend is 0 the volume alone is left.
  ears.transform().setPosition({0, 0, -15.5f});
  AudioSource& crusher = makeSource(makeClip(1.0), "Crusher");
  crusher.spatialBlend = 1;
  crusher.minDistance = 1;
  crusher.maxDistance = 30;
  crusher.rolloffMode = RolloffMode::Custom;
  crusher.volume = 0.5f;
  crusher.play();
  fx.engine->runFrame();
  EXPECT_NEAR(crusher.effectiveGain(), 0.25f, 1e-4);
  crusher.spatialBlend = 0;  // 2D: distance no longer counts
  fx.engine->runFrame();
  EXPECT_NEAR(crusher.effectiveGain(), 0.5f, 1e-4);
}

class ClipFileTest : public AudioTest {
 protected:
  // The process id in the folder name keeps test processes running side by side apart. Each test
  // gets a new fixture, so the folder is made before it and removed with all its files after it.
  ClipFileTest() {
    dir = fs::temp_directory_path() / ("zorvik-audio-" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  ~ClipFileTest() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(ClipFileTest, AClipLoadsFromAWavWrittenWithSndfile) {
  const fs::path path = dir / "beep.wav";
  const auto samples = tone(22050, 0.25, 2);
  SF_INFO info{};
  info.samplerate = 22050;
  info.channels = 2;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
  // sf_writef_short counts frames, not samples, so the interleaved stereo total is halved. The
  // file has to be closed before it is loaded, since closing completes the header.
  ASSERT_EQ(sf_writef_short(f, samples.data(), static_cast<sf_count_t>(samples.size() / 2)),
            static_cast<sf_count_t>(samples.size() / 2));
  sf_close(f);

  auto clip = audio.loadClip(path.string());
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->sampleRate(), 22050);
  EXPECT_EQ(clip->frames(), 5512);
  EXPECT_NEAR(clip->length(), 0.25, 1e-3);
  // 16-bit PCM is stored without loss, so the samples must come back identical and not merely
  // close.
  EXPECT_EQ(clip->samples(), samples);
  EXPECT_EQ(audio.loadClip(path.string()), clip);  // cached by path

  AudioSource& src = makeSource(nullptr);
  ASSERT_TRUE(src.setClip(path.string()));
  src.play();
  // 5512 frames at 22050 Hz last just under 0.25 s: after 12 engine frames (0.24 s) the clip still
  // plays, and the 13th (0.26 s) passes its end.
  fx.engine->runFrames(12);
  EXPECT_TRUE(src.isPlaying());
  fx.engine->runFrames(1);
  EXPECT_FALSE(src.isPlaying());
}

TEST_F(ClipFileTest, MissingOrBadFilesLogAnErrorAndNothingPlays) {
  const fs::path junk = dir / "junk.ogg";
  { std::ofstream(junk) << "not a sound"; }
  LogCapture capture;
  EXPECT_EQ(audio.loadClip((dir / "missing.wav").string()), nullptr);
  EXPECT_EQ(audio.loadClip((dir / "missing.wav").string()), nullptr);  // reported once
  EXPECT_EQ(audio.loadClip(junk.string()), nullptr);
  AudioSource& src = makeSource(nullptr);
  // This is the third request for the missing file and still adds no error. With one more for the
  // junk file the total is 2, and the missing file's comes first because it was asked for first.
  EXPECT_FALSE(src.setClip((dir / "missing.wav").string()));
  src.play();
  fx.engine->runFrames(3);
  const auto logged = capture.take();
  EXPECT_FALSE(src.isPlaying());
  int errors = 0;
  for (const auto& e : logged) errors += e.level == engine::log::Level::Error;
  EXPECT_EQ(errors, 2);
  ASSERT_FALSE(logged.empty());
  EXPECT_NE(logged[0].message.find("missing.wav"), std::string::npos);
}

// Clips decode when first played; a file that went bad since it was loaded is logged then
// and the clip plays silence, keeping the length its header gave.
TEST_F(ClipFileTest, AFileSpoiledAfterLoadingLogsWhenDecodedAndStaysSilent) {
  const fs::path path = dir / "late.wav";
  const auto samples = tone(22050, 0.1, 1);
  SF_INFO info{};
  info.samplerate = 22050;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
  sf_writef_short(f, samples.data(), static_cast<sf_count_t>(samples.size()));
  sf_close(f);
  auto clip = audio.loadClip(path.string());
  ASSERT_NE(clip, nullptr);
  { std::ofstream(path, std::ios::trunc) << "spoiled"; }
  LogCapture capture;
  // Nothing before this line asks for the samples, so this call is what makes the clip read the
  // spoiled file, after the capture has begun.
  EXPECT_TRUE(clip->samples().empty());
  EXPECT_NEAR(clip->length(), 0.1, 1e-3);
  const auto logged = capture.take();
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0].level, engine::log::Level::Error);
  EXPECT_NE(logged[0].message.find("late.wav"), std::string::npos);
}

// Root mean square, used as a measure of loudness: a sine with a peak of 12000 gives about 8485.
// An empty buffer gives 0 instead of dividing by zero.
double rms(const std::vector<std::int16_t>& s) {
  double sum = 0;
  for (auto v : s) sum += static_cast<double>(v) * v;
  return s.empty() ? 0 : std::sqrt(sum / static_cast<double>(s.size()));
}

// The real OpenAL path, mixed into memory instead of a sound card.
TEST(OpenAlLoopbackTest, MixerLevelsReachTheOutput) {
  std::string error;
  auto backend = engine::OpenAlBackend::openLoopback(22050, error);
  if (!backend) GTEST_SKIP() << error;
  // The raw pointer is taken before the backend is moved into Audio, which owns it from then on.
  // The test still needs it to call render().
  engine::OpenAlBackend* al = backend.get();
  zorvik_test::EngineFixture fx{0.02};
  auto& audio = fx.engine->addSystem(std::make_unique<Audio>(*fx.engine, std::move(backend)));
  EXPECT_FALSE(audio.silent());
  fx.engine->runFrame();

  std::string why;
  auto clip = AudioClip::fromSamples("tone", 1, 22050, tone(22050, 1.0), why);
  auto& src = fx.world().createObject("Speaker").addComponent<AudioSource>();
  src.playOnAwake = false;
  // Looping keeps the tone sounding however much is rendered. One second of 440 Hz holds 440 whole
  // cycles, so the wave joins up with itself at the wrap.
  src.loop = true;
  src.output = MixerGroup::Effects;
  src.setClip(clip);
  src.play();
  fx.engine->runFrame();
  EXPECT_TRUE(src.isPlaying());
  const double loud = rms(al->render(2205));
  EXPECT_GT(loud, 1000);

  audio.mixer().setFloat("sfxVol", -80);
  fx.engine->runFrame();
  al->render(2205);  // let the gain change settle
  EXPECT_LT(rms(al->render(2205)), 1.0);

  audio.mixer().setFloat("sfxVol", -6.0206f);
  fx.engine->runFrame();
  al->render(2205);
  // The level is compared with the earlier loud one, so whatever fixed scaling the output path
  // applies cancels out. -6.0206 dB should halve it, within 0.05.
  EXPECT_NEAR(rms(al->render(2205)) / loud, 0.5, 0.05);
  src.stop();
  EXPECT_FALSE(src.isPlaying());
}

TEST(ShippedSoundsTest, EveryGeneratedSoundLoadsAndTheSetIsSmall) {
  // The test fails, rather than being skipped, when this variable is not set.
  const char* source = std::getenv("ZORVIK_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  const fs::path folder = fs::path(source) / "assets" / "sounds";
  ASSERT_TRUE(fs::is_directory(folder));
  std::uintmax_t total = 0;
  int count = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    // Files of other kinds count towards neither the number nor the total size. The limits are at
    // least 15 sounds in under 3,145,728 bytes together.
    if (entry.path().extension() != ".ogg" && entry.path().extension() != ".wav") continue;
    total += entry.file_size();
    std::string error;
    auto clip = AudioClip::load(entry.path().string(), error);
    ASSERT_NE(clip, nullptr) << entry.path() << ": " << error;
    EXPECT_GT(clip->length(), 0.02) << entry.path();
    ++count;
  }
  EXPECT_GE(count, 15);
  EXPECT_LT(total, 3u * 1024 * 1024);
}

}  // namespace
