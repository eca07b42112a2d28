#include <gtest/gtest.h>

#include "display/display_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/sdl_audio_backend.h"
#include "platform/core/object.h"

namespace mc::test {

namespace {

using AudioDisplayTest = DisplayTest;

TEST_F(AudioDisplayTest, SourcesPlayThroughTheMixerAndAMissingFileIsSilent) {
  auto* mixer = dynamic_cast<SdlAudioBackend*>(AudioSystem::of(*world).backend());
  if (!mixer) GTEST_SKIP() << "no audio device";
  Object& o = world->createObject("Speaker");
  auto& source = o.addComponent<AudioSource>();
  source.clip.name = "engine";
  source.loop = true;
  source.play();
  source.playOneShot({"no_such_sound"});
  // Voices leave only in the frame's update, so both are there until a frame ends.
  EXPECT_EQ(mixer->voices(), 2);
  frames(1);
  EXPECT_EQ(world->log().count("Missing sound " + world->settings().assetsDir +
                               "/sounds/no_such_sound.wav: played silent"),
            1);
  // Stopping the source ends its loop; the silent one-shot ends on its own.
  source.stop();
  frames(3);
  SDL_Delay(100);
  frames(1);
  EXPECT_EQ(mixer->voices(), 0);
}

}  // namespace

}  // namespace mc::test
