// The UI module's entry point: makes its components known to a runtime by class name, so
// scene files can hold canvases, rects, images, texts, buttons and press/release events.
#pragma once

namespace engine {

class Runtime;

/// Registers Canvas, RectTransform, Image, Text, Button and PointerEvents. Call once per
/// runtime, before loading scenes that use them.
void RegisterUiModule(Runtime& runtime);

}  // namespace engine
