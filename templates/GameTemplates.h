#pragma once

namespace glumhop {

// Registers the builders of the game's object templates with the
// TemplateRegistry. Called where the game is wired together (and by tests
// that build pieces of it); registering again replaces them with the same.
// Listed here rather than self-registered: object files of a static library
// that nothing references are dropped by the linker.
void RegisterGameTemplates();

}  // namespace glumhop
