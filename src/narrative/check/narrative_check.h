#pragma once

namespace Engine {
class ContentDatabase;
}

namespace Vessaro::Events {

/// Checks the story of every language: each choice leads to an event, each effect names what it
/// needs (an item, a quest, a region of a colony scene...), and the languages agree in everything
/// but their texts. The first mistake is raised as a content error.
void CheckNarrative(Engine::ContentDatabase& content);

}  // namespace Vessaro::Events
