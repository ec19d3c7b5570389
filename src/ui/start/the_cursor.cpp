/*
 * Hands the pointer's picture and hot spot to the display once, on the first frame; with no
 * texture set the pointer is left as it is.
 */
#include "ui/start/the_cursor.h"

#include "engine/content/schema.h"
#include "engine/platform/display.h"

namespace Vessaro {

void TheCursor::Describe(Engine::Schema<TheCursor>& schema) {
  schema.Field("cursor_texture", &TheCursor::cursor_texture)
      .Field("cursor_mode", &TheCursor::cursor_mode)
      .Field("hot_spot", &TheCursor::hot_spot);
}

void TheCursor::OnFirstFrame() {
  if (cursor_texture.empty()) return;
  Engine::Display::SetCursor(cursor_texture.path, hot_spot,
                             cursor_mode == CursorMode::ForceSoftware);
}

}  // namespace Vessaro
