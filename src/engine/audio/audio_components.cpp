// The content listings of the sound components, apart from their behaviour so that using a
// component does not require the content reader.
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/content/schema.h"

namespace Engine {

void AudioSource::Describe(Schema<AudioSource>& schema) {
  schema.Field("clip", &AudioSource::clip)
      .Field("stream", &AudioSource::stream)
      .Field("volume", &AudioSource::volume)
      .Field("loop", &AudioSource::loop)
      .Field("priority", &AudioSource::priority)
      .Field("pitch", &AudioSource::pitch)
      .Field("spatial", &AudioSource::spatial)
      .Field("min_distance", &AudioSource::min_distance)
      .Field("max_distance", &AudioSource::max_distance)
      .Field("play_on_start", &AudioSource::play_on_start)
      .Operation("Play", &AudioSource::Play)
      .Operation("Stop", &AudioSource::Stop);
}

void RegisterAudioTypes() {
  TypeRegistry::Global().Register<AudioSource>("AudioSource");
  TypeRegistry::Global().Register<AudioListener>("AudioListener");
}

}  // namespace Engine
