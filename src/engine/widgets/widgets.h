#pragma once

// The interface toolkit in one include: canvases, layout, graphics, controls and the system
// that runs them.
#include "engine/widgets/canvas.h"
#include "engine/widgets/draw_list.h"
#include "engine/widgets/dropdown.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/label.h"
#include "engine/widgets/layout_group.h"
#include "engine/widgets/pointer.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text_field.h"
#include "engine/widgets/theme.h"
#include "engine/widgets/ui_system.h"

namespace Engine {

/// Makes every widget type known to content by name, with its authored fields and operations.
void RegisterWidgetTypes();

}  // namespace Engine
