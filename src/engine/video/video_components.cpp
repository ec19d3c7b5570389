// The content listing of the film component, apart from its behaviour so that using the
// component does not require the content reader.
#include "engine/content/schema.h"
#include "engine/video/video_player.h"

namespace Engine {

void VideoPlayer::Describe(Schema<VideoPlayer>& schema) {
  schema.Field("clip", &VideoPlayer::clip)
      .Field("play_on_start", &VideoPlayer::play_on_start)
      .Field("volume", &VideoPlayer::volume)
      .Operation("Play", &VideoPlayer::Play)
      .Operation("Pause", &VideoPlayer::Pause)
      .Operation("Stop", &VideoPlayer::Stop)
      .Operation("Skip", &VideoPlayer::Skip);
}

void RegisterVideoTypes() { TypeRegistry::Global().Register<VideoPlayer>("VideoPlayer"); }

}  // namespace Engine
