#pragma once

namespace Engine {

/// Hands memory that the process has freed but still holds back to the system. Loading a scene
/// decodes pictures, models and content that are dropped once uploaded, and the allocator would
/// otherwise keep their pages resident for the rest of the run.
void ReleaseFreedMemory();

}  // namespace Engine
